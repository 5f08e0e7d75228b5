#include "dormo/access/DniWolne.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

TFDniWolne::TFDniWolne(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDniWolne"));
    setWindowTitle(QStringLiteral("Dzień wolny"));
    LabelName->setText(QStringLiteral("Dzień wolny"));
    LName->setText(LabelName->text());
    auto* layout = new QFormLayout(Client);
    EDataWolna = new QDateEdit(Client);
    EDataWolna->setObjectName(QStringLiteral("EDataWolna"));
    EDataWolna->setCalendarPopup(true);
    EDataWolna->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EDataWolna->setMinimumDate(QDate(RecurringYear, 1, 2));
    cbCoRoku = new QCheckBox(QStringLiteral("Dzień wolny co roku"), Client);
    cbCoRoku->setObjectName(QStringLiteral("cbCoRoku"));
    layout->addRow(QStringLiteral("Data dnia wolnego"), EDataWolna);
    layout->addRow(QString(), cbCoRoku);

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
}

QDate TFDniWolne::DateInYear(bool recurring, const QDate& date)
{
    // Outside a company there is no accounting month; the calendar's year stands in for it.
    const int accountingYear = MiesiacAktualny.Rok != 0 ? int(MiesiacAktualny.Rok) : QDate::currentDate().year();
    const int year = recurring ? RecurringYear : accountingYear;
    const int day = std::min(date.day(), QDate(year, date.month(), 1).daysInMonth());
    return QDate(year, date.month(), day);
}

void TFDniWolne::PrepareForm(bool /*prepare*/)
{
    m_storedRecurring = {};
    m_shownForRecurring = {};
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodanie daty"));
        EDataWolna->setDate(QDate::currentDate());
        cbCoRoku->setChecked(false);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja daty"));
        const QDate stored = RowData->FieldByName(QStringLiteral("DataWolna"))->AsDateTime().Date();
        const bool recurring = stored.year() == RecurringYear;
        QDate shown = stored;
        if (recurring) {
            shown = DateInYear(false, stored);
            m_storedRecurring = stored;
            m_shownForRecurring = shown;
        }
        EDataWolna->setDate(shown);
        cbCoRoku->setChecked(recurring);
    }
    EDataWolna->setFocus();
}

void TFDniWolne::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("parID"))->Value = GetObjectID();
    QDate date = EDataWolna->date();
    if (cbCoRoku->isChecked()) {
        // A recurring day saved as it was shown keeps its stored day and month.
        date = m_storedRecurring.isValid() && date == m_shownForRecurring ? m_storedRecurring
                                                                          : DateInYear(true, date);
    }
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("parDataWolna")), TDateTime(date));
}

#include "moc_DniWolne.cpp"
