#include "dormo/contracts/RachunkiPrzelewy.h"

#include <vector>

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/ListaPlacKsiegowanie.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

constexpr int kTransferFinancialDocumentKind = 36;

} // namespace

TFRachunkiPrzelewy::TFRachunkiPrzelewy(QWidget* owner)
    : TFMonthBills(owner,
                   QStringLiteral("B.NA_KONTO_OSOBISTE as Na_Konto_Osobiste, B.PRZELEW as Przelew"),
                   QStringLiteral("B.NA_KONTO_OSOBISTE > 0"))
{
    setObjectName(QStringLiteral("FRachunkiPrzelewy"));
    setWindowTitle(QStringLiteral("Tworzenie przelewów do rachunków"));
    setMinimumSize(590, 370);
    addColumns(QStringLiteral("Na_Konto_Osobiste"), QStringLiteral("Przelew"), QStringLiteral("Przelew"));

    BGeneruj = addButton("BGeneruj", QStringLiteral("&Generuj"), QStringLiteral("Ctrl+G"));
    BGenerujWszystkie = addButton("BGenerujWszystkie", QStringLiteral("Generuj &wszystkie"), QStringLiteral("Ctrl+W"));
    for (QPushButton* button : {BGeneruj, BGenerujWszystkie})
        connect(button, &QPushButton::clicked, this, [this, button] { RunHandler([this, button] { GenerujClick(button); }); });
    BZatwierdzaj = new QCheckBox(QStringLiteral("Zatwierdzaj formatką"), Client);
    BZatwierdzaj->setObjectName(QStringLiteral("BZatwierdzaj"));
    BZatwierdzaj->setChecked(true);
    static_cast<QVBoxLayout*>(Client->layout())->addWidget(BZatwierdzaj);

    DBGrid->SetDataSet(BrowseDataSet);
    DBGrid->Init();
}

void TFRachunkiPrzelewy::GenerujClick(QObject* sender)
{
    TADOCommand* command = DataM->EditCommand;
    TADOConnection& connection = *command->Connection();
    // The rates of the month; without them nothing can be compared, so nothing is paid.
    if (Dormos::WczytajStawkiZUS(TDateTime(Month())) == 0) return;
    const bool jeden = sender == BGeneruj;
    const int id = jeden && DBGrid->HasRows() ? DBGrid->CurrentKey().toInt() : 0;
    if (jeden && id == 0) return;
    const QString wybor = jeden ? QStringLiteral(" and B.ID = :id") : QStringLiteral(" and B.PRZELEW = 0");
    const QString filtr = QLatin1String(MonthBillsFrom) + QLatin1String(MonthBillsWhere) +
                          QStringLiteral(" and B.NA_KONTO_OSOBISTE > 0");

    // Only the bills without a transfer are checked.
    QVariantMap params = MonthBillsParams(Month());
    if (jeden) params.insert(QStringLiteral("id"), id);
    QStringList outdated;
    for (auto rows = connection.Query(QStringLiteral("select B.RACHUNEK_NUMER") + filtr + wybor +
                                          QStringLiteral(" and B.PRZELEW = 0 and ") +
                                          OutdatedRatesCondition(StawkiZUS, params) +
                                          QStringLiteral(" order by B.RACHUNEK_NUMER, B.ID"),
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        outdated << rows->Value(0).toString();
    if (!outdated.isEmpty()) {
        MsgBoxAlert(jeden ? QStringLiteral("Rachunek o numerze :\n") + outdated.first() +
                                QStringLiteral("\nzostał utworzony dla innych stawek niż obowiązujące obecnie.\nNależy "
                                               "go poprawić przed utworzeniem przelewu.")
                          : QStringLiteral("Rachunki o numerach :\n") + BillNumbersText(outdated) +
                                QStringLiteral("\nzostały utworzone dla innych stawek niż obowiązujące obecnie.\nNależy "
                                               "je poprawić przed utworzeniem przelewów."));
        return;
    }

    struct Bill
    {
        int id;
        int pracownik;
        QString numer;
        bool przelew;
        double kwota;
        double ekwiwalent;
    };
    std::vector<Bill> bills;
    for (auto rows = connection.Query(QStringLiteral("select B.ID, P.ID_PRACOWNIKA, B.RACHUNEK_NUMER, B.PRZELEW, "
                                                     "B.NA_KONTO_OSOBISTE, B.EKWIWALENT") +
                                          filtr + wybor + QStringLiteral(" order by B.RACHUNEK_NUMER, B.ID"),
                                      params);
         rows && !rows->AtEnd(); rows->Next())
        bills.push_back({rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toString(),
                         rows->Value(3).toInt() == 1, rows->Value(4).toDouble(), rows->Value(5).toDouble()});
    if (bills.empty()) {
        MsgBoxAlert(QStringLiteral("Brak rachunków do których nie wygenerowano przelewów"));
        return;
    }

    const bool formatka = BZatwierdzaj->isChecked();
    const QDate today = QDate::currentDate();
    for (const Bill& bill : bills) {
        if (bill.przelew &&
            !MsgBoxYesNo(QStringLiteral("Dla tego rachunku został już utworzony przelew.\nCzy chcesz utworzyć następny?")))
            return;
        QString tytul = QStringLiteral("Przelew do rachunku nr ") + bill.numer;
        if (bill.ekwiwalent != 0)
            tytul += QStringLiteral(" - w tym ekwiwalent (") + FormatNumber(bill.ekwiwalent, QStringLiteral("#,##0.00")) +
                     QStringLiteral(" zł)");
        // The transfer and the bill's mark are written together.
        const auto mark = [&](TADOConnection& db, int document) {
            db.Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set PRZELEW = 1, ID_DOKUMENTU_FINANSOWEGO = :dok where "
                                   "ID = :id"),
                    {{QStringLiteral("dok"), document}, {QStringLiteral("id"), bill.id}});
        };
        if (formatka) {
            const int document =
                UtworzPrzelew(bill.pracownik, QStringLiteral("P"), tytul, command, false, true, QString(), bill.kwota, today);
            if (document > 0) mark(connection, document);
        } else {
            connection.RunInTransaction([&](TADOConnection& db) {
                mark(db, UtworzPrzelew(bill.pracownik, QStringLiteral("P"), tytul, command, false, false, QString(),
                                       bill.kwota, today));
                return true;
            });
        }
    }
    DataM->RefreshBrowsers(true, {kTransferFinancialDocumentKind});
    if (!formatka)
        MsgBox(jeden ? QStringLiteral("Przelew został utworzony") : QStringLiteral("Przelewy zostały utworzone"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
    DBGrid->RefreshIt();
}

#include "moc_RachunkiPrzelewy.cpp"
