#include "dormo/framework/MonthYearCombo.h"

#include <QDateTime>
#include <QCheckBox>
#include <QComboBox>

#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

const QStringList MonthNames = {
    QStringLiteral("styczeń"),  QStringLiteral("luty"),     QStringLiteral("marzec"),
    QStringLiteral("kwiecień"), QStringLiteral("maj"),      QStringLiteral("czerwiec"),
    QStringLiteral("lipiec"),   QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
    QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień"),
};

bool isZero(TDateTime date)
{
    return int(date.Val) == 0;
}

QDate firstDayOf(TDateTime date)
{
    const QDate day = date.Date();
    return QDate(day.year(), day.month(), 1);
}

} // namespace

TfrMonthYearCombo::TfrMonthYearCombo(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frMonthYearCombo"));
    resize(181, 34);
    setMinimumSize(181, 34);
    cbOkreslony = new QCheckBox(QStringLiteral("( nieokreślony )"), this);
    cbOkreslony->setObjectName(QStringLiteral("cbOkreslony"));
    cbOkreslony->setGeometry(5, 5, 164, 18);
    cbMiesiace = new QComboBox(this);
    cbMiesiace->setObjectName(QStringLiteral("cbMiesiace"));
    cbMiesiace->setGeometry(21, 4, 81, 21);
    cbMiesiace->addItems(MonthNames);
    cbMiesiace->setCurrentIndex(0);
    csRok = new TPBNumEdit(this);
    csRok->setObjectName(QStringLiteral("csRok"));
    csRok->setGeometry(106, 3, 66, 21);
    csRok->setAlignment(Qt::AlignRight);
    csRok->SetDecimals(0);
    csRok->SetValue(2014);
    cbMiesiace->hide();
    csRok->hide();
    connect(cbOkreslony, &QCheckBox::clicked, this, &TfrMonthYearCombo::cbOkreslonyClick);
}

void TfrMonthYearCombo::SetFirstMonth(TDateTime date)
{
    if (FirstMonth == date && isZero(date))
        return;
    if (isZero(date)) {
        // No earliest month: any month may be chosen by name and year (a zero date is not a
        // month of 1899 to offer).
        FirstMonth = TDateTime();
        SetListMode(false);
        fill();
        return;
    }
    FirstMonth = date;
    SetListMode(date < TDateTime::FromDate(2014, 1, 1));
    fill();
}

void TfrMonthYearCombo::SetListMode(bool listMode)
{
    if (listMode == ListMode)
        return;
    ListMode = listMode;
    fill();
}

void TfrMonthYearCombo::fill()
{
    if (ListMode)
        fillList();
    else
        fillNames();
}

void TfrMonthYearCombo::fillList()
{
    cbOkreslony->hide();
    csRok->hide();
    cbMiesiace->resize(150, cbMiesiace->height());
    cbMiesiace->show();
    cbMiesiace->clear();
    const QDate first = firstDayOf(FirstMonth);
    for (int i = 0; i < 3; ++i) {
        const QDate month = first.addMonths(i);
        cbMiesiace->addItem(FormatDateTime(QStringLiteral("mmmm yyyy"), month.startOfDay()),
                            int(TDateTime(month).Val));
    }
    cbMiesiace->setCurrentIndex(0);
}

void TfrMonthYearCombo::fillNames()
{
    cbOkreslony->show();
    const bool ticked = cbOkreslony->isChecked();
    csRok->setVisible(ticked);
    cbMiesiace->setVisible(ticked);
    cbMiesiace->resize(87, cbMiesiace->height());
    cbMiesiace->clear();
    cbMiesiace->addItems(MonthNames);
    cbMiesiace->setCurrentIndex(0);
    if (!isZero(FirstMonth)) {
        const QDate first = FirstMonth.Date();
        csRok->SetValue(first.year());
        cbMiesiace->setCurrentIndex(first.month() - 1);
    }
}

void TfrMonthYearCombo::SetDate(TDateTime date)
{
    if (!(date == Value) || !isZero(date)) {
        Value = date;
        if (isZero(date)) {
            cbOkreslony->setChecked(false);
            cbOkreslonyClick();
        } else {
            const QDate first = firstDayOf(date);
            if (ListMode) {
                const int index = cbMiesiace->findData(int(TDateTime(first).Val));
                if (index >= 0)
                    cbMiesiace->setCurrentIndex(index);
            } else {
                cbMiesiace->setCurrentIndex(first.month() - 1);
                csRok->SetValue(first.year());
            }
        }
    }
    csRok->setGeometry(csRok->x(), cbMiesiace->y(), csRok->width(), cbMiesiace->height());
}

int TfrMonthYearCombo::shownYear() const
{
    return int(csRok->Value());
}

TDateTime TfrMonthYearCombo::GetDate()
{
    const int year = shownYear();
    const QDate chosen(year, cbMiesiace->currentIndex() + 1, 1);
    if (cbOkreslony->isChecked() && !ListMode && chosen.isValid() && year >= 1900 && year <= 2900) {
        Value = TDateTime(chosen);
        return Value;
    }
    if (ListMode) {
        Value = TDateTime(cbMiesiace->currentData().toDouble());
        return Value;
    }
    Value = TDateTime();
    return Value;
}

void TfrMonthYearCombo::cbOkreslonyClick()
{
    const bool ticked = cbOkreslony->isChecked();
    cbMiesiace->setVisible(ticked);
    csRok->setVisible(ticked);
    const QDate shown(shownYear(), cbMiesiace->currentIndex() + 1, 1);
    Value = ticked && shown.isValid() ? TDateTime(shown) : TDateTime();
}

#include "moc_MonthYearCombo.cpp"
