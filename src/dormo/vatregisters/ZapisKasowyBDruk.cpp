// "Drukuj" of the register of the current period: the output or input register of the period,
// the documents paid through split payment and the JPK transaction list, each printed from the
// positions the window lists, in the window's order; in the OSS and IOSS views, their register of
// the period.

#include <QPushButton>
#include <QScopeGuard>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "platform/vcl/Exception.h"

namespace {

enum : int
{
    kOkresNalezny = 1,
    kOkresNaliczony = 2,
    kOkresPPNalezny = 7,
    kOkresPPNaliczony = 8,
    kOkresJPK = 9,
    kRejestrIOSS = 12,
    kRejestrOSS = 13,
};

const QString kUwagaKolejnosc = QStringLiteral(
    "Uwaga!|Kolejność sortowania na wydruku uruchomionym z tego miejsca zgodna z kolejnością sortowania wybraną "
    "przez użytkownika w przeglądarce!");
const QString kUwagaRenumeracja = QStringLiteral(
    "|Automatyczna renumeracja pozycji rejestrów jest wyłączona - zapisy nie będą więc miały przed wydrukowaniem "
    "aktualizowanych numerów w rejestrze VAT nadanych im podczas ich wprowadzania.");

TADOConnection& drukConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

} // namespace

void TFZapisKasowyB::UstawDrukowanie()
{
    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, nullptr, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
}

void TFZapisKasowyB::BDrukujClick()
{
    CheckAccess(QStringLiteral("KP.Rap.RejVAT.RejKas"), true, 0);
    // The collective views read no register: their renumbering stays off.
    Autorenumeracja = false;
    Marza = false;
    if (IDRejestru != 0) {
        const auto row = drukConnection().Query(
            QStringLiteral("select coalesce(AUTORENUMERACJA, 0), coalesce(MARZA, 0) from KP_REJESTR_VAT where ID = :id"),
            {{QStringLiteral("id"), IDRejestru}});
        if (row && !row->AtEnd()) {
            Autorenumeracja = row->Value(0).toInt() != 0;
            // The margin flag as the 0/1 it is.
            Marza = row->Value(1).toInt() != 0;
        }
    }
    if (MiesiacAktualny.Rok <= 2012) {
        // The printouts of the years before 2013 are not part of this version.
        ShowNotYetAvailable(QStringLiteral("Wydruk rejestru za bieżący okres sprzed 2013 roku"));
        return;
    }
    BDrukujNew();
}

void TFZapisKasowyB::BDrukujNew()
{
    if (WariantWSTO > 0) {
        DrukujUE();
        return;
    }
    const QString word = DataOd.addMonths(1).addDays(-1) == DataDo ? QStringLiteral(" za miesiąc")
                                                                    : QStringLiteral(" za kwartał");
    ReportRecord record = NewReportRecord();
    record[12] = DataOd.toString(Qt::ISODate);
    record[10] = DataDo.toString(Qt::ISODate);
    QString side;
    if (RejestrZbiorowy != 0) {
        side = RejestrZbiorowy == 1 ? QStringLiteral(" należny ") : QStringLiteral(" naliczony ");
    } else if (WariantVAT7 == 1 || WariantVAT7 == 5) {
        side = QStringLiteral(" należny ");
        record[25] = 1;
    } else if (WariantVAT7 >= 2 && WariantVAT7 <= 4) {
        side = QStringLiteral(" naliczony ");
        record[25] = 2;
    }
    // The list's order, as column names.
    QVariantList order;
    for (const TWFADODataSet::SortKey& key : BrowseDataSet->SortKeys())
        order << QVariantMap{{QStringLiteral("Kolumna"), key.column}, {QStringLiteral("Malejaco"), key.descending}};
    record[37] = order;
    record[23] = RejestrZbiorowy != 0 ? 5 : 1;
    record[16] = RejestrZbiorowy != 0 ? QVariant(RejestrZbiorowy) : QVariant(QStringLiteral("DEFAULT"));
    record[20] = RejestrZbiorowy != 0 ? QStringLiteral("VAT") + side : NazwaRejestru;
    record[9] = IDRejestru;
    record[0] = TAktualnaFirma::ID;
    record[6] = IDUzytkownika;
    record[30] = true;
    record[31] = true;
    record[2] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[3] = TAktualnaFirma::NIP;
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(drukConnection(), TAktualnaFirma::ID, DataDo);
    record[1] = address.Found ? address.Adres : QString();
    record[15] = Marza;
    record[21] = WariantVAT7;
    // The list as the window reads it: its statement with the values it binds, never pasted.
    QVariantMap values = BrowseDataSet->Params();
    const QString list = BrowseDataSet->ViewSql(values);
    record[40] = QVariantMap{{QStringLiteral("Zapytanie"), list}, {QStringLiteral("Wartosci"), values}};
    QVariantList marked;
    for (const QString& key : DBGrid->MarkedKeys())
        marked << key.toInt();
    record[46] = marked;

    TFWybierzWydruk chooser(nullptr);
    chooser.RowsCarryIds = true;
    chooser.setWindowTitle(QStringLiteral("Wydruki rejestru."));
    chooser.LName->setText(QStringLiteral("Wydruki rejestru."));
    if (RejestrZbiorowy == 1) {
        chooser.AddReport(QStringLiteral("Rejestr VAT należny ") + word, kOkresNalezny);
        chooser.AddReport(QStringLiteral("Dokumenty zapłacone przez VAT PP") + word, kOkresPPNalezny);
        record[25] = 1;
    } else if (RejestrZbiorowy == 2) {
        chooser.AddReport(QStringLiteral("Rejestr VAT naliczony ") + word, kOkresNaliczony);
        chooser.AddReport(QStringLiteral("Dokumenty zapłacone przez VAT PP") + word, kOkresPPNaliczony);
        record[25] = 2;
    } else if (WariantVAT7 == 1) {
        chooser.AddReport(QStringLiteral("Rejestr VAT należny ") + word, kOkresNalezny);
    } else if (WariantVAT7 == 2 || WariantVAT7 == 3) {
        chooser.AddReport(QStringLiteral("Rejestr VAT naliczony ") + word, kOkresNaliczony);
    } else if (WariantVAT7 == 4 || WariantVAT7 == 5) {
        if (TrybRejestruOO != 2)
            chooser.AddReport(QStringLiteral("Rejestr VAT należny ") + word, kOkresNalezny);
        if (TrybRejestruOO != 1)
            chooser.AddReport(QStringLiteral("Rejestr VAT naliczony ") + word, kOkresNaliczony);
    }
    chooser.AddReport(QStringLiteral("Lista transakcji JPK ") + word, kOkresJPK);

    int choice = 0;
    if (chooser.ReportsProTree->topLevelItemCount() == 1)
        choice = kOkresJPK;
    else if (chooser.ShowModal() == int(mrOk))
        choice = chooser.Tag();

    const bool bothSides = RejestrZbiorowy == 0 && (WariantVAT7 == 4 || WariantVAT7 == 5);
    if (bothSides && choice == kOkresNalezny) {
        record[16] = QStringLiteral("1");
        record[22] = QStringLiteral("1");
        record[25] = 1;
    } else if (bothSides && choice == kOkresNaliczony) {
        record[38] = QStringLiteral("NR_ZAPISU_REJESTRU_TP");
        record[25] = 2;
    }
    if (choice == kOkresJPK)
        record[27] = MsgBoxYesNo(QStringLiteral("Czy wydrukować tylko pozycje posiadające kody rodzajów transakcji "
                                                "handlowych?"));

    QString note;
    if (MiesiacAktualny.Rok >= 2015)
        note = kUwagaKolejnosc + (Autorenumeracja ? QString() : kUwagaRenumeracja);
    // The note belongs to this printout only.
    const auto clear = qScopeGuard([] { PrintDialog().ShowExtraInfo(QString()); });
    switch (choice) {
    case kOkresNalezny:
    case kOkresNaliczony:
        if (!note.isEmpty())
            PrintDialog().ShowExtraInfo(note);
        DataM->RunReport(choice == kOkresNalezny ? QStringLiteral("RejestrSprzedazyVAT_201401")
                                            : QStringLiteral("RejestrZakupuVAT_201401"),
                         3, record, true);
        break;
    case kOkresPPNalezny:
    case kOkresPPNaliczony:
        DataM->RunReport(QStringLiteral("ListaTransakcjiVAT_PP"), 1, record, true);
        break;
    case kOkresJPK:
        DataM->RunReport(QStringLiteral("ListaTransakcjiJPK"), 1, record, true);
        break;
    default:
        break;
    }
}

void TFZapisKasowyB::DrukujUE()
{
    // The view's period: the month of IOSS, the VAT quarter of OSS.
    const bool ioss = WariantWSTO == 1;
    const QString word = ioss ? QStringLiteral(" za miesiąc") : QStringLiteral(" za kwartał");
    ReportRecord record = NewReportRecord();
    record[12] = DataOd.toString(Qt::ISODate);
    record[10] = DataDo.toString(Qt::ISODate);
    // The print button starts it (its multiplier is 0).
    record[9] = 0;
    record[16] = QStringLiteral("DEFAULT");
    record[0] = TAktualnaFirma::ID;
    record[2] = TAktualnaFirma::NazwaPelna.isEmpty() ? TAktualnaFirma::Nazwa : TAktualnaFirma::NazwaPelna;
    record[3] = TAktualnaFirma::NIP;
    const Dormos::TAdresFirmy address = Dormos::AdresFirmy(drukConnection(), TAktualnaFirma::ID, DataDo);
    record[1] = address.Found ? address.Adres : QString();
    record[20] = IDRejestru != 0 ? NazwaRejestru : ioss ? QStringLiteral("zbiorczy IOSS") : QStringLiteral("zbiorczy OSS");
    record[37] = QStringLiteral("NR_ZAPISU_REJESTRU");
    // The positions the view lists, filters included, with the values it binds.
    QVariantMap values = BrowseDataSet->Params();
    const QString list = BrowseDataSet->ViewSql(values);
    record[40] = QVariantMap{{QStringLiteral("Zapytanie"), list}, {QStringLiteral("Wartosci"), values}};
    record[50] = QStringLiteral(" od ") + DataOd.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" do ") +
                 DataDo.toString(QStringLiteral("yyyy.MM.dd"));

    TFWybierzWydruk chooser(nullptr);
    chooser.RowsCarryIds = true;
    chooser.setWindowTitle(QStringLiteral("Wydruki rejestru."));
    chooser.LName->setText(QStringLiteral("Wydruki rejestru."));
    if (ioss)
        chooser.AddReport(QStringLiteral("Rejestr IOSS za bieżący okres") + word, kRejestrIOSS);
    else
        chooser.AddReport(QStringLiteral("Rejestr OSS za bieżący okres") + word, kRejestrOSS);

    // What is printed of a locked month is what the register held when it was locked.
    if (IsRangeLocked(TAktualnaFirma::ID, true, DataOd, DataDo)) {
        MsgBox(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT\nOkres, za który chcesz sporządzić wydruk "
                              "zawiera miesiące zablokowane\ni nie można zmieniać jego zawartości - wyświetlone zostaną "
                              "pozycje,\nktóre znajdowały się w nim przed zablokowaniem"),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        record[6] = Dormos::UsunUzytkownikowZRejestruVAT(IDRejestru, TAktualnyUzytkownik::ID, DataOd, DataDo);
    }

    // Shown even with its single item: cancelling prints nothing.
    if (chooser.ShowModal() != int(mrOk))
        return;
    const int choice = chooser.Tag();
    if (choice != kRejestrIOSS && choice != kRejestrOSS)
        return;
    record[47] = choice;
    DataM->RunReport(QStringLiteral("WSTO"), 3, record, true);
}
