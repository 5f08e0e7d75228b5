// The fixed-asset list over 10,000 assets with 5,000,000 operations (500 each: the acceptance,
// monthly instalments made and planned, a few modernisations and decreases): its first page and
// Ctrl+End to its last page, with each asset's values at the end of the month, against plain SQL
// doing the same month-end sums for the same page on the same indexes; and the printed register
// ("Ewidencja środków trwałych") of all 10,000 assets, its rows fetched and laid out as the
// printout's text, against plain SQL reading the same values and year sums. Each pair prints its
// ratio.
#include <QDate>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/SrodekTrwalyDruk.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_assets {
namespace {

constexpr int kAssets = 10000;
constexpr int kOperationsPerAsset = 500;
constexpr int kCompany = 7;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, DATA_PRZYJECIA, DATA_NABYCIA, "
                   "ID_MIEJSCA) select x, 7, 'Środek ' || (x * 7919 % :n), x, '2010-01-01', '2010-01-01', -1 from n"),
               {{QStringLiteral("n"), kAssets}});
        // Per asset: operation 0 the acceptance, every 50th a modernisation or a decrease, the
        // rest monthly instalments from 2010 on, booked before 2040 and planned after.
        const int operations = BenchEntries(kAssets * kOperationsPerAsset);
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 0 union all select x + 1 from n where x < :n - 1) "
                   "insert into KP_ST_OPERACJA (ID, ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI) select x + 1, "
                   "1 + x % :a, case when x / :a = 0 then 1 when x / :a % 50 = 0 then 2 when x / :a % 50 = 25 then 9 "
                   "when x / :a < 360 then 3 else 4 end, "
                   "(2010 + x / :a / 12) || '-' || substr('0' || (1 + x / :a % 12), -2) || '-28', "
                   "case when x / :a = 0 then 120000 when x / :a % 50 = 0 then 500 when x / :a % 50 = 25 then -100 "
                   "else -200 end from n"),
               {{QStringLiteral("n"), operations}, {QStringLiteral("a"), kAssets}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        MiesiacAktualny = {6, 2026};
        DataMiesiacaAktualnego = TDateTime(QDate(2026, 6, 1));
    });
    return p;
}

TFSrodekTrwalyB& list()
{
    program();
    static TFSrodekTrwalyB* window = [] {
        auto* w = new TFSrodekTrwalyB();
        w->DBGrid->Init();
        return w;
    }();
    return *window;
}

// The page's assets in name order, and their month-end sums in one grouped pass over their
// operations: what a hand-written statement would do.
QString plainPage(bool last)
{
    return QStringLiteral(
               "with p as (select ID, NAZWA, NR_INWENTARZOWY, WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID_FIRMY = ? "
               "order by NAZWA %1, ID %1 limit %2) "
               "select p.ID, p.NAZWA, p.NR_INWENTARZOWY, "
               "coalesce(sum(case when O.RODZAJ = 1 then O.WARTOSC_OPERACJI end), p.WARTOSC_PRZYJECIA), "
               "sum(case when O.RODZAJ in (1, 2, 9) and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI else 0 end), "
               "-sum(case when O.RODZAJ in (3, 12, 13) and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI else 0 end), "
               "sum(case when O.RODZAJ in (1, 2, 3, 9, 12, 13) and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI else 0 end) "
               "from p left join KP_ST_OPERACJA O on O.ID_SRODKA = p.ID group by p.ID, p.NAZWA, p.NR_INWENTARZOWY, "
               "p.WARTOSC_PRZYJECIA order by p.NAZWA %1, p.ID %1")
        .arg(last ? QStringLiteral("desc") : QStringLiteral("asc"))
        .arg(kPage);
}

void page_Plain(benchmark::State& state, bool last)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString end = QStringLiteral("2026-07-01");
    for (auto _ : state)
        if (PlainRows(db, plainPage(last), {kCompany, end, end, end}) != kPage)
            state.SkipWithError("no page");
}

void FirstPage_Plain(benchmark::State& state) { page_Plain(state, false); }
void LastPage_Plain(benchmark::State& state) { page_Plain(state, true); }

void FirstPage_Program(benchmark::State& state)
{
    TFSrodekTrwalyB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void press(TWFDBGrid* grid, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(grid, &down);
}

void LastPage_Program(benchmark::State& state)
{
    TFSrodekTrwalyB& l = list();
    for (auto _ : state) {
        PauseMeasuring(state);
        press(l.DBGrid, Qt::Key_Home);
        ResumeMeasuring(state);
        press(l.DBGrid, Qt::Key_End);
    }
    if (l.DBGrid->CurrentRow() != l.DBGrid->Model()->rowCount() - 1)
        state.SkipWithError("not on the last row");
}

// The register's values of every asset at the end of June 2026 in one grouped pass over the
// operations, in ordinal order.
const char* kPlainRegister =
    "select S.LICZBA_PORZADKOWA, S.DATA_NABYCIA, S.DATA_PRZYJECIA, S.NR_DOKUMENTU_NABYCIA, S.NAZWA, S.KOD_KST, "
    "coalesce(sum(case when O.RODZAJ = 1 then O.WARTOSC_OPERACJI end), S.WARTOSC_PRZYJECIA), "
    "-sum(case when O.RODZAJ in (3, 12, 13) and O.DATA_OPERACJI >= ? and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI "
    "else 0 end), "
    "-sum(case when O.RODZAJ in (3, 12, 13) and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI else 0 end), "
    "sum(case when O.RODZAJ in (1, 2, 9) and O.DATA_OPERACJI < ? then O.WARTOSC_OPERACJI else 0 end), "
    "S.DATA_WYKRESLENIA, S.PRZYCZYNA_WYKRESLENIA "
    "from KP_SRODEK_TRWALY S left join KP_ST_OPERACJA O on O.ID_SRODKA = S.ID where S.ID_FIRMY = ? "
    "group by S.ID, S.LICZBA_PORZADKOWA, S.DATA_NABYCIA, S.DATA_PRZYJECIA, S.NR_DOKUMENTU_NABYCIA, S.NAZWA, "
    "S.KOD_KST, S.WARTOSC_PRZYJECIA, S.DATA_WYKRESLENIA, S.PRZYCZYNA_WYKRESLENIA order by S.LICZBA_PORZADKOWA, S.ID";

void Register_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString end = QStringLiteral("2026-07-01");
    for (auto _ : state)
        if (PlainRows(db, QString::fromLatin1(kPlainRegister),
                      {QStringLiteral("2026-01-01"), end, end, end, kCompany}) != kAssets)
            state.SkipWithError("not every asset");
}

void Register_Program(benchmark::State& state)
{
    TFSrodekTrwalyB& l = list();
    RegisterAssetPrintouts();
    const ReportPlugin* plugin = FindReportPlugin(QString::fromLatin1(WykazReportName));
    ReportRecord record = NewReportRecord();
    record[AssetPrintSlot::Company] = kCompany;
    record[AssetPrintSlot::Year] = 2026;
    record[AssetPrintSlot::MonthEnd] = QDate(2026, 6, 30);
    record[AssetPrintSlot::ListQuery] = QVariantMap{{QStringLiteral("Warunek"), l.BrowseDataSet->WhereSql()},
                                                    {QStringLiteral("Wartosci"), l.BrowseDataSet->Params()}};
    PrintParameters layout(ReportSlotCount);
    layout[PrintSlot::OutputKind] = OutputPreview;
    TPrinter printer;
    for (auto _ : state) {
        QString text;
        plugin->PrintReport2(1, DataM->BrowseConnection, 0, 0, false, record, layout, text, printer);
        if (!text.contains(QStringLiteral("Środek 9999")))
            state.SkipWithError("not every asset laid out");
    }
}

} // namespace
} // namespace bench_assets

int RunAssetsBenchmarks(int argc, char** argv)
{
    using namespace bench_assets;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("LastPage", LastPage_Plain, LastPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Register", Register_Plain, Register_Program, 1.5, benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
