// "Zapisy - rozliczenia" over a company of 1,000,000 entries, 200,000 of them open (a fifth, a
// third of those in EUR): the first page by issue date filtered "Stan Rozliczenia" = "Nie
// rozliczone" and the totals per currency of that filter, each against plain SQL reading the same
// rows from the entries table; the payment summary of an entry paid by 100 documents against a
// plain indexed join. Each pair prints its ratio; the goal is 1.5x.
#include <QAction>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_settlements_browser {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompany = 7;
constexpr int kPaidEntry = 5; // open: x % 5 = 0
constexpr int kPayments = 100;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
                   "Data_Platnosci, NR_DOKUMENTU, KIERUNEK, SYM_WALUTY, Wartosc, WARTOSC_WAL, KWOTA_ZAPISU, "
                   "Pozostalo, Pozostalo_WAL, nie_rozliczaj, KONTRAHENT_NAZWA, KONTRAHENT_NIP, ID_KONTRAHENTA, "
                   "Typ_Kontrahenta, KURS_PD, PRZELICZNIK_KURSU_PD) select x, 7, 7, "
                   "(2021 + x / 7 % 5) || '-' || substr('0' || (1 + x / 3 % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                   "(2021 + x / 7 % 5) || '-' || substr('0' || (1 + x / 3 % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                   "(2021 + x / 7 % 5) || '-' || substr('0' || (1 + x / 3 % 12), -2) || '-28', "
                   "'FV/' || x, 1 + x % 2, case when x % 3 = 0 then 'EUR' else 'PLN' end, "
                   "1000 + x % 997, case when x % 3 = 0 then (1000 + x % 997) / 4.0 end, 1000 + x % 997, "
                   "case when x % 5 = 0 then 1000 + x % 997 else 0 end, "
                   "case when x % 3 = 0 then case when x % 5 = 0 then (1000 + x % 997) / 4.0 else 0 end end, 0, "
                   "'Kontrahent ' || (x % 5000), '1234563218', x % 5000, 'K', case when x % 3 = 0 then 4 end, 1 from n"),
               {{QStringLiteral("n"), kEntries}});
        // One entry paid by 100 documents.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, ID_Platnika, "
                   "Data, Kwota, SYM_WALUTY, Numer, ID_TYPU, Ukryty) select x, 7, 'K', 5, '2025-03-01', 10, 'PLN', "
                   "'DF/' || x, 101, 0 from n"),
               {{QStringLiteral("n"), kPayments}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ROZRACHUNEK (ID, ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, NUMER, DATA) "
                   "select x, :zapis, x, 10, 'DF/' || x, '2025-03-01' from n"),
               {{QStringLiteral("n"), kPayments}, {QStringLiteral("zapis"), kPaidEntry}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2025};
    });
    return p;
}

// The list as the menu opens it, "Stan Rozliczenia" = "Nie rozliczone" chosen in its tree.
TFZapisRozliczeniaB& list()
{
    program();
    static TFZapisRozliczeniaB* window = [] {
        auto* w = new TFZapisRozliczeniaB();
        w->PrepareBrowse(nullptr);
        w->DBGrid->Init();
        QTreeWidgetItem* open = GroupedTreeNode(*w, QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie rozliczone"));
        w->ProTree->clearSelection();
        w->ProTree->setCurrentItem(open);
        w->ProTreeChange();
        w->BShowSum->setChecked(true);
        return w;
    }();
    return *window;
}

// The same rows from the entries table, the conditions written out.
const QString kOpen = QStringLiteral(
    " from KP_ZAPIS where ID_FIRMY = 7 and IDDokumentuNadrzednego = 0 and ID_REJESTRU_VAT not in (select ID from "
    "KP_REJESTR_VAT where Struktura = 1) and nie_rozliczaj = 0 and (case when coalesce(SYM_WALUTY, 'PLN') = 'PLN' "
    "then coalesce(Pozostalo, 0) else coalesce(Pozostalo_WAL, 0) end) <> 0");

void OpenFirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral(
                            "select ID, NR_DOKUMENTU, DATA_WYSTAWIENIA_FAKTURY, KONTRAHENT_NAZWA, KONTRAHENT_NIP, "
                            "SYM_WALUTY, Wartosc, WARTOSC_WAL, coalesce(Pozostalo_WAL, Pozostalo), KIERUNEK, ID_Samochodu, "
                            "Bez_VAT, MP, nie_rozliczaj, Data_Platnosci, KWOTA_ZAPISU, KWOTA_ZAPISU_WAL, WARTOSC_NETTO, "
                            "WARTOSC_NETTO_WAL, julianday(Data_Platnosci) - julianday('now'), KONTRAHENT_KOD_KRAJU") +
                        kOpen + QStringLiteral(" order by DATA_WYSTAWIENIA_FAKTURY, ID limit ") + QString::number(kPage);
    for (auto _ : state)
        if (PlainRows(db, sql) != kPage) state.SkipWithError("no first page");
}

void OpenFirstPage_Program(benchmark::State& state)
{
    TFZapisRozliczeniaB& l = list();
    l.BShowSum->setChecked(false);
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage) state.SkipWithError("no first page");
    }
}

void CurrencyTotals_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral("select coalesce(SYM_WALUTY, 'PLN'), sum(case when coalesce(SYM_WALUTY, 'PLN') = "
                                       "'PLN' then Wartosc else WARTOSC_WAL end)") +
                        kOpen + QStringLiteral(" group by coalesce(SYM_WALUTY, 'PLN')");
    for (auto _ : state)
        if (PlainRows(db, sql) != 2) state.SkipWithError("no totals");
}

void CurrencyTotals_Program(benchmark::State& state)
{
    TFZapisRozliczeniaB& l = list();
    l.BShowSum->setChecked(true);
    for (auto _ : state) {
        l.DBGridReload();
        if (l.GridBS3->rowCount() != 2) state.SkipWithError("no totals");
    }
}

void PaymentSummary_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral(
        "select R.ID, D.ID_TYPU, D.Numer, D.Data, R.KWOTA_WAL, D.SYM_WALUTY, D.KURS, R.KWOTA, R.ROZNICA_KURSOWA_BRUTTO, "
        "R.ROZNICA_KURSOWA_NETTO from KP_ROZRACHUNEK R join KP_DOKUMENT_FINANSOWY D on D.ID_Dokumentu_Finansowego = "
        "R.ID_DOKUMENTU_FINANSOWEGO where R.ID_ZAPISU = ? order by D.Data, R.ID");
    for (auto _ : state)
        if (PlainRows(db, sql, {kPaidEntry}) != kPayments) state.SkipWithError("no payments");
}

void PaymentSummary_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        TADOCommand command;
        command.SetConnection(DataM->BrowseConnection);
        command.CommandType = cmdStoredProc;
        command.SetCommandText(QStringLiteral("KP_W_ZestawienieRozliczen"));
        command.Parameters()->CreateParameter(QStringLiteral("@ID"), ftInteger, pdInput, 0, kPaidEntry);
        int n = 0;
        for (auto rows = command.Execute(); rows && !rows->AtEnd(); rows->Next())
            ++n;
        if (n != kPayments + 1) state.SkipWithError("no payments");
    }
}

} // namespace
} // namespace bench_settlements_browser

int RunSettlementsBrowserBenchmarks(int argc, char** argv)
{
    using namespace bench_settlements_browser;
    RegisterPair("OpenFirstPage", OpenFirstPage_Plain, OpenFirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("CurrencyTotals", CurrencyTotals_Plain, CurrencyTotals_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("PaymentSummary", PaymentSummary_Plain, PaymentSummary_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
