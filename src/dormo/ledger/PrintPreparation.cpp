#include "dormo/ledger/PrintPreparation.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/procedures/LedgerTemplates.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

TFZakresDat::TFZakresDat(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FZakresDat"));
    setWindowTitle(QStringLiteral("Zakres dat"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EDataOd = new QDateEdit(this);
    EDataOd->setObjectName(QStringLiteral("EDataOd"));
    EDataOd->setCalendarPopup(true);
    EDataOd->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EDataDo = new QDateEdit(this);
    EDataDo->setObjectName(QStringLiteral("EDataDo"));
    EDataDo->setCalendarPopup(true);
    EDataDo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Od dnia"), EDataOd);
    form->addRow(QStringLiteral("Do dnia"), EDataDo);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    buttons->addWidget(BOK);
    buttons->addWidget(BAnuluj);
    layout->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &TFZakresDat::BOKClick);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFZakresDat::SetDateParams(int /*owner*/, int year, const TOkresWydruku& range)
{
    m_year = year;
    EDataOd->setDate(range.Od);
    EDataDo->setDate(range.Do);
}

TOkresWydruku TFZakresDat::Okres() const
{
    return {EDataOd->date(), EDataDo->date()};
}

void TFZakresDat::BOKClick()
{
    const TOkresWydruku range = Okres();
    if (range.Od > range.Do) {
        MsgBoxAlert(QStringLiteral("Data początkowa nie może być późniejsza niż data końcowa."));
        EDataOd->setFocus();
        return;
    }
    if (m_year > 0 && (range.Od.year() != m_year || range.Do.year() != m_year)) {
        MsgBoxAlert(QStringLiteral("Zakres dat musi obejmować dni roku %1.").arg(m_year));
        EDataOd->setFocus();
        return;
    }
    accept();
}

bool AskDateRange(int owner, int year, TOkresWydruku& okres, int szablon)
{
    TOkresWydruku shown{QDate(year, 1, 1), QDate(year, 12, 31)};
    if (szablon != 0) {
        const int month = MiesiacAktualny.Rok == year && MiesiacAktualny.Miesiac >= 1 ? MiesiacAktualny.Miesiac : 1;
        shown.Od = QDate(year, month, 1);
        shown.Do = shown.Od.addMonths(1).addDays(-1);
    }
    TFZakresDat dialog;
    dialog.SetDateParams(owner, year, shown);
    if (UiService::Current().RunModal(dialog) != QDialog::Accepted)
        return false;
    okres = dialog.Okres();
    return true;
}

namespace {

void runPrintPreparation(const QString& procedure, const QVariantList& args)
{
    QStringList shown;
    for (const QVariant& arg : args)
        shown << (arg.typeId() == QMetaType::QDate ? QStringLiteral("'") + arg.toDate().toString(Qt::ISODate) + QStringLiteral("'") : arg.toString());
    const QString statement = QStringLiteral(" exec ") + procedure + u' ' + shown.join(u',');
    try {
        DataM->EditConnection->ExecProc(procedure, args);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas wykonywania procedury \r\n") + statement +
                        QStringLiteral(".\n") + e.Message);
    }
}

} // namespace

bool AktualizujIPrzenumerujX(int owner, const QDate& od, const QDate& doDnia)
{
    runPrintPreparation(QStringLiteral("KP_X_Update"), {owner, QDate(od.year(), 1, 1), doDnia, 1});
    runPrintPreparation(QStringLiteral("KP_X_Renumeracja"), {owner, od, doDnia});
    return true;
}

bool AktualizujIPrzenumerujRC(int owner, const QDate& od, const QDate& doDnia)
{
    runPrintPreparation(QStringLiteral("KP_RC_Update"), {owner, od, doDnia, 1});
    runPrintPreparation(QStringLiteral("KP_RC_Renumeracja"), {owner, od, doDnia});
    return true;
}

int PobierzBaseCol(int column, int year)
{
    return dormo::database::BaseColumn(column, WersjaWzoruKPiRWydruku(year));
}

int PobierzInYearCol(int column, int year)
{
    return dormo::database::InYearColumn(column, WersjaWzoruKPiRWydruku(year));
}

void PobierzNrKsiegowania(int companyId, int registerId, int carId, const TDateTime& date1, const TDateTime& date2,
                          const TDateTime& date3, const TDateTime& date4, int& number1, int& number2,
                          TADOConnection* connection)
{
    const auto date = [](const TDateTime& d) { return d.IsEmpty() ? QVariant() : QVariant(d.Date()); };
    auto rows = (connection ? connection : DataM->EditConnection)->ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                                {companyId, registerId, carId, date(date1), date(date2), date(date3),
                                                 date(date4)});
    if (rows && !rows->AtEnd()) {
        number1 = rows->Value(0).toInt();
        number2 = rows->Value(1).toInt();
    }
}

} // namespace Dormos

#include "moc_PrintPreparation.cpp"
