#include "dormo/flattax/DateRCQuestion.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/core/FieldLookups.h"
#include "dormo/framework/FormDateEdit.h"
#include "platform/base/MsgBox.h"
#include "platform/tools/ListaParametrow.h"

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QString::number(i));
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    SetItemIndex(0);
    connect(m_buttons, &QButtonGroup::buttonClicked, this, [this] { Q_EMIT Clicked(); });
}

int TRadioGroup::ItemIndex() const { return m_buttons->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (QAbstractButton* button : m_buttons->buttons())
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (int i = 0; i < items.size(); ++i)
        if (QAbstractButton* button = m_buttons->button(i))
            button->setText(items[i]);
}

QRadioButton* TRadioGroup::Item(int index) const { return qobject_cast<QRadioButton*>(m_buttons->button(index)); }

namespace {

QDate quarterStart(const QDate& date) { return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1); }
QDate monthStart(const QDate& date) { return QDate(date.year(), date.month(), 1); }

} // namespace

TFDateRCQuestion::TFDateRCQuestion(QWidget* owner)
    : TFFormatka(owner), DataBazowa(QDate::currentDate())
{
    setObjectName(QStringLiteral("FDateRCQuestion"));
    setWindowTitle(QStringLiteral("Zakres dat"));
    Belka->hide();
    auto* layout = new QVBoxLayout(Client);
    auto* choices = new QHBoxLayout;
    gbPrzedzial = new TRadioGroup(QStringLiteral("   Rodzaj okresu   "),
                                  {QStringLiteral("Miesiąc"), QStringLiteral("Kwartał"), QStringLiteral("Pół roku"),
                                   QStringLiteral("Rok")},
                                  Client);
    gbPrzedzial->setObjectName(QStringLiteral("gbPrzedzial"));
    gbStart = new TRadioGroup(QStringLiteral("   Obliczenia   "),
                              {QStringLiteral("Za okres (zaliczkowe - PIT-RC)"),
                               QStringLiteral("Od początku roku (narastająco) - PIT-RCN)")},
                              Client);
    gbStart->setObjectName(QStringLiteral("gbStart"));
    choices->addWidget(gbPrzedzial);
    choices->addWidget(gbStart);
    layout->addLayout(choices);
    gbZakres = new QGroupBox(QStringLiteral("   Zakres dat   "), Client);
    gbZakres->setObjectName(QStringLiteral("gbZakres"));
    auto* days = new QFormLayout(gbZakres);
    dtDataOd = FormDateEdit(gbZakres, "dtDataOd");
    dtDataDo = FormDateEdit(gbZakres, "dtDataDo");
    days->addRow(QStringLiteral("Od dnia:"), dtDataOd);
    days->addRow(QStringLiteral("do dnia:"), dtDataDo);
    layout->addWidget(gbZakres);
    BOK->setText(QStringLiteral("Oblicz"));
    connect(gbStart, &TRadioGroup::Clicked, this, [this] { RunHandler([this] { gbStartClick(); }); });

    // Without the cumulative declaration the modes name no form.
    m_jest508 = !GetObjectFieldValue(QStringLiteral("TYP"), 151, 508, true, QVariant()).toString().isEmpty();
    if (!m_jest508)
        gbStart->SetItems({QStringLiteral("Za okres (zaliczkowe)"), QStringLiteral("Od początku roku (narastająco)")});
}

void TFDateRCQuestion::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    UstawZakresDat();
}

void TFDateRCQuestion::gbStartClick() { UstawZakresDat(); }

void TFDateRCQuestion::UstawZakresDat()
{
    const QDate d = DataBazowa;
    QDate od;
    QDate doDnia;
    switch (gbPrzedzial->ItemIndex()) {
    case 1:
        od = quarterStart(d);
        doDnia = od.addMonths(3).addDays(-1);
        break;
    case 2:
        od = QDate(d.year(), d.month() <= 6 ? 1 : 7, 1);
        doDnia = od.addMonths(6).addDays(-1);
        break;
    case 3:
        od = QDate(d.year(), 1, 1);
        doDnia = QDate(d.year(), 12, 31);
        break;
    default:
        od = monthStart(d);
        doDnia = od.addMonths(1).addDays(-1);
        break;
    }
    if (gbStart->ItemIndex() == 1)
        od = QDate(d.year(), 1, 1);
    if (ListaParametrow.GetParametr(QStringLiteral("DataOdPITRC")).isValid())
        od = GetParametrDate(ListaParametrow, QStringLiteral("DataOdPITRC"), TDateTime(od)).Date();
    if (ListaParametrow.GetParametr(QStringLiteral("DataDoPITRC")).isValid())
        doDnia = GetParametrDate(ListaParametrow, QStringLiteral("DataDoPITRC"), TDateTime(doDnia)).Date();
    dtDataOd->setDate(od);
    dtDataDo->setDate(doDnia);
}

bool TFDateRCQuestion::ZakresStandardowy() const
{
    const QDate od = dtDataOd->date();
    const QDate doDnia = dtDataDo->date();
    const bool oneMonth = monthStart(od) == monthStart(doDnia);
    const bool oneQuarter = quarterStart(od) == quarterStart(doDnia);
    return (oneMonth || oneQuarter) && gbStart->ItemIndex() != 1;
}

void TFDateRCQuestion::BOKClick()
{
    if (ZakresStandardowy())
        return;
    MsgBoxAlert(QStringLiteral("Zaliczka na podatek zryczałtowany, zgodnie z interpretacją organów skarbowych\r\n"
                               "może być naliczana wyłącznie w trybie 'za okres' przewidziany w przepisach, \r\n"
                               "a więc za miesiąc lub za kwartał. \r\n"
                               "JAKIKOLWIEK inny tryb naliczania zaliczki nie może być podstawą do wyznaczania "
                               "kwoty podlegającej wpłacie do Urzędu Skarbowego."));
    if (m_jest508)
        DeklaracjaNarastajaca = true;
}

#include "moc_DateRCQuestion.cpp"
