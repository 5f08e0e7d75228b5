// Opening the remarks list over 1,000,000 rows and reading its first page, against a plain
// "select … limit 200" of the same table on the same connection, in one run: the list should
// cost at most twice the plain read however long the table is.
//
// Two plain reads stand beside the list: the first 200 rows the table happens to give (no order,
// the cheapest read there is), and the very rows the list shows, in its order (the same read as
// the list's first page, written by hand).
#include "BenchProgram.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/UwagiB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterStandardRemarks();
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                   "insert into KP_UWAGI (Akronim, Tekst) select printf('U%07d', (x * 7919) % :rows), "
                   "'Uwaga numer ' || x from n"),
               {{QStringLiteral("rows"), kRows}});
    });
    return p;
}

// The list window as a user opens it: created, its first page read in acronym order, shown.
void OpenRemarksList(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(TFUwagiB::RemarksKind));
        if (!browser || browser->DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("first page not shown");
        benchmark::DoNotOptimize(browser->DBGrid->CurrentKey());
        delete browser;
    }
    state.SetItemsProcessed(state.iterations() * kPage);
}

// The list's dataset and model as the window has them.
struct RemarksList
{
    RemarksList()
    {
        dataSet.SetConnection(DataM->BrowseConnection);
        dataSet.SqlSource = QString::fromLatin1(TFUwagiB::ListSource);
        dataSet.SqlOrder = QString::fromLatin1(TFUwagiB::ListOrder);
        dataSet.SqlMainID = QString::fromLatin1(TFUwagiB::ListKey);
    }
    TWFADODataSet dataSet;
    QList<TWFColumn> columns{{QStringLiteral("Akronim"), QStringLiteral("Akronim"), 100, 100},
                             {QStringLiteral("Tekst"), QStringLiteral("Treść"), 100, 100}};
    TWFGridModel model{&dataSet, &columns, nullptr};
};

// The list's first page through its dataset: what opening reads.
void ReadFirstPageOfList(benchmark::State& state)
{
    program();
    RemarksList list;
    for (auto _ : state) {
        list.model.Reload();
        benchmark::DoNotOptimize(list.model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kPage);
}

// The first page and the next one (what scrolling reads on top of opening).
void ReadFirstPagesOfList(benchmark::State& state)
{
    program();
    RemarksList list;
    for (auto _ : state) {
        list.model.Reload();
        list.model.fetchMore({});
        benchmark::DoNotOptimize(list.model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPage);
}

// A plain read of 200 rows of the table with the statement given, each value taken as text.
void PlainRead(benchmark::State& state, const QString& sql)
{
    program();
    TADOConnection& c = *DataM->BrowseConnection;
    for (auto _ : state) {
        int rows = 0;
        qsizetype chars = 0;
        auto q = c.Query(sql);
        for (; q && !q->AtEnd(); q->Next()) {
            chars += q->Value(1).toString().size() + q->Value(2).toString().size();
            ++rows;
        }
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kPage);
}

// The first 200 rows the table gives.
void PlainSelectLimit200(benchmark::State& state)
{
    PlainRead(state, QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI limit 200"));
}

// The 200 rows the list shows first, in its order.
void PlainSelectSameRowsLimit200(benchmark::State& state)
{
    PlainRead(state,
              QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Akronim, ID limit 200"));
}

BENCHMARK(PlainSelectLimit200)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(PlainSelectSameRowsLimit200)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(ReadFirstPageOfList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(ReadFirstPagesOfList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(OpenRemarksList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
