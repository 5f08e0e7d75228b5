// The operation history over 1,000,000 history rows as the administrator opens it from the menu,
// against plain Qt: a QSqlQuery on a connection of its own reading the same 200 rows in the same
// order from the same view, shown in a bare QTableView painted offscreen (each side's window freed
// outside the measure). Prints the ratio and its goal:
//   FirstPage  the list window built, its filters read, its first page read and painted; goal 1.3x.
#include <memory>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_history {
namespace {

constexpr int kHistoryRows = 1000000;
constexpr int kHistoryPage = TWFGridModel::DefaultPageSize;
constexpr int kHistoryColumns = 7;

BenchProgram& historyProgram()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterOperationHistory();
        TAktualnyUzytkownik::ID = 1000001;
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 40) "
                              "insert into FIRMA (ID_FIRMY, NAZWA) select x, 'Firma ' || x from n"));
        // Changes of ledger entries, VAT entries, companies and sign-ins of a few users, one a
        // minute, with buffer entries and owners among them.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                   "insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, NrDokumentu, IDWlasciciela, "
                   "TypWlasciciela, NazwaWlasciciela, ZapisDoBufora, IDUzytkownika, DataModyfikacji, IDPrivFirmy) "
                   "select case x % 4 when 0 then 8 when 1 then 102 when 2 then 3 else 18 end, (x % 3) - 1, "
                   "x % 50000, 'D/' || (x % 9973), 1 + x % 40, 1, 'Firma ' || (1 + x % 40), "
                   "case when x % 7 = 0 then -1 else 0 end, 1000001, "
                   "datetime('2020-01-01', '+' || x || ' minutes'), 1 + x % 40 from n"),
               {{QStringLiteral("rows"), kHistoryRows}});
    });
    return p;
}

void FirstPage_Plain(benchmark::State& state)
{
    historyProgram();
    QSqlDatabase db = PlainDatabase(historyProgram());
    const QString sql = QStringLiteral(
        "select ID, NAZWA, Dotyczy, NrDokumentu, DataModyfikacji, TypOpis, NazwaWlasciciela, ZapisDoBufora "
        "from KP_V_HISTORIA order by DataModyfikacji desc, ID desc limit 200");
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) state.SkipWithError("plain query failed");
        auto model = std::make_unique<QStandardItemModel>(0, kHistoryColumns);
        while (q.next()) {
            QList<QStandardItem*> items;
            for (int column = 1; column <= kHistoryColumns; ++column)
                items << new QStandardItem(q.value(column).toString());
            model->appendRow(items);
        }
        if (model->rowCount() != kHistoryPage) state.SkipWithError("not a whole page");
        auto view = std::make_unique<QTableView>();
        view->setModel(model.get());
        view->resize(800, 600);
        benchmark::DoNotOptimize(view->grab());
        // Freeing the view is left out, as the program's closing is.
        PauseMeasuring(state);
        view.reset();
        model.reset();
        ResumeMeasuring(state);
    }
}

// What the menu command does once its right is granted: the window built with its filter
// components, its first page read, painted.
void FirstPage_Program(benchmark::State& state)
{
    historyProgram();
    for (auto _ : state) {
        auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(TFHistoriaZapisowB::HistoryKind));
        if (!browser || browser->DBGrid->Model()->rowCount() != kHistoryPage) {
            state.SkipWithError("first page not shown");
            break;
        }
        browser->resize(800, 600);
        benchmark::DoNotOptimize(browser->grab());
        // Closing (the window keeps its position and filter tree) is not part of opening.
        PauseMeasuring(state);
        delete browser;
        ResumeMeasuring(state);
    }
}

} // namespace
} // namespace bench_history

int RunHistoryBenchmarks(int argc, char** argv)
{
    RegisterPair("FirstPage", bench_history::FirstPage_Plain, bench_history::FirstPage_Program, 1.3,
                 benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
