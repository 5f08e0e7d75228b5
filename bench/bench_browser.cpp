// The remarks list over 1,000,000 rows as a user meets it, against plain Qt: a QSqlQuery on a
// connection of its own to the same file (with the Polish collation the file's columns use) and a
// bare QTableView showing the same 200 rows, painted offscreen. Each pair prints its ratio:
//   FirstPage  opening the list (the rights check for the signed-in user, the window built, the
//              first page painted);
//   LastPage   Ctrl+End (the last 200 rows read and painted);
//   SortByText the first page sorted by "Treść";
//   SortTexts  a sort of 1,000,000 texts by the Polish collation against the binary one;
// and ScrollAllRows reports how far memory grows while the list is scrolled to its end.
#include <fstream>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/UwagiB.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/db/SqlFunctions.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_browser {
namespace {

constexpr int kRows = 1000000;
constexpr int kPage = TWFGridModel::DefaultPageSize;

// Codes the rights check decided on since the last look.
int& rightsAsked()
{
    static int asked = 0;
    return asked;
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterStandardRemarks();
        // As after the sign-in: the real rights check installed and a user signed in, so that
        // opening a list asks the database for the user's right.
        InstallRightsCheck();
        if (!DataM->LoadCurrentUser(QStringLiteral("Administrator"), QString()))
            qFatal("user not signed in");
        SetRightUseReport([](const QString&) { ++rightsAsked(); });
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                   "insert into KP_UWAGI (Akronim, Tekst) select printf('U%07d', (x * 7919) % :rows), "
                   "'Uwaga numer ' || ((x * 104729) % :rows) from n"),
               {{QStringLiteral("rows"), kRows}});
    });
    return p;
}

// A plain Qt connection to the benchmark's file, with the collation its columns are declared with.
QSqlDatabase plainDatabase()
{
    return PlainDatabase(program());
}

// The plain side: the statement's rows into a bare table view, painted.
void plainPage(benchmark::State& state, const QString& sql)
{
    QSqlDatabase db = plainDatabase();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            state.SkipWithError("plain query failed");
        QStandardItemModel model(0, 2);
        while (q.next())
            model.appendRow({new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString())});
        if (model.rowCount() != kPage)
            state.SkipWithError("not a whole page");
        QTableView view;
        view.setModel(&model);
        view.resize(800, 600);
        benchmark::DoNotOptimize(view.grab());
    }
}

// Opens the list as its menu command does; null when the rights check was not asked or refused.
TFBrowser* openRemarks()
{
    rightsAsked() = 0;
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(TFUwagiB::RemarksKind));
    if (rightsAsked() == 0) {
        delete browser;
        return nullptr;
    }
    if (browser)
        browser->resize(800, 600);
    return browser;
}

void pressOn(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

void FirstPage_Plain(benchmark::State& state)
{
    program();
    plainPage(state, QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Akronim, ID limit 200"));
}

// What the menu command does: the rights check, the window built, its first page read, painted.
void FirstPage_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        TFBrowser* browser = openRemarks();
        if (!browser) {
            state.SkipWithError("list not opened through the rights check");
            return;
        }
        if (browser->DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("first page not shown");
        benchmark::DoNotOptimize(browser->grab());
        delete browser;
    }
}

void LastPage_Plain(benchmark::State& state)
{
    program();
    plainPage(state,
              QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Akronim desc, ID desc limit 200"));
}

// Ctrl+End in an open list, and its painting; Ctrl+Home between the presses is not counted.
void LastPage_Program(benchmark::State& state)
{
    program();
    TFBrowser* browser = openRemarks();
    if (!browser) {
        state.SkipWithError("list not opened through the rights check");
        return;
    }
    TWFDBGrid* grid = browser->DBGrid;
    for (auto _ : state) {
        state.PauseTiming();
        pressOn(grid, Qt::Key_Home, Qt::ControlModifier);
        state.ResumeTiming();
        pressOn(grid, Qt::Key_End, Qt::ControlModifier);
        benchmark::DoNotOptimize(browser->grab());
    }
    if (grid->CurrentRow() != grid->Model()->rowCount() - 1)
        state.SkipWithError("not on the last row");
    delete browser;
}

void SortByText_Plain(benchmark::State& state)
{
    program();
    plainPage(state, QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Tekst, ID limit 200"));
}

// The list sorted by its text column, first page read and painted.
void SortByText_Program(benchmark::State& state)
{
    program();
    TFBrowser* browser = openRemarks();
    if (!browser) {
        state.SkipWithError("list not opened through the rights check");
        return;
    }
    for (auto _ : state) {
        browser->BrowseDataSet->SetUserSort(QStringLiteral("Tekst"), false);
        browser->DBGrid->RefreshIt();
        benchmark::DoNotOptimize(browser->grab());
    }
    browser->BrowseDataSet->SetUserSort({}, false);
    delete browser;
}

// Sorting every text of the table, with no index to help: the engine compares about 20 million
// pairs. The plain side sorts by the binary collation.
void sortTexts(benchmark::State& state, const char* collation)
{
    program();
    QSqlDatabase db = plainDatabase();
    const QString sql = QStringLiteral("select Tekst from KP_UWAGI order by Tekst || '' collate %1 limit 1 offset %2")
                            .arg(QLatin1String(collation))
                            .arg(kRows - 1);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql) || !q.next())
            state.SkipWithError("sort failed");
        benchmark::DoNotOptimize(q.value(0));
    }
}

void SortTexts_Plain(benchmark::State& state) { sortTexts(state, "BINARY"); }
void SortTexts_Program(benchmark::State& state) { sortTexts(state, "POLISH"); }

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Scrolling the open list from its first row to its last with the scroll bar.
void ScrollAllRows(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        TFBrowser* browser = openRemarks();
        if (!browser) {
            state.SkipWithError("list not opened through the rights check");
            return;
        }
        TWFDBGrid* grid = browser->DBGrid;
        QCoreApplication::processEvents();
        const double first = residentMegabytes();
        double most = first;
        QScrollBar* bar = grid->verticalScrollBar();
        while (grid->Model()->canFetchMore({})) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents(); // the view lays the new rows out
            most = std::max(most, residentMegabytes());
        }
        state.counters["MB_after_first_page"] = first;
        state.counters["MB_growth"] = most - first;
        state.counters["rows_held"] = grid->Model()->rowCount();
        delete browser;
    }
}

} // namespace
} // namespace bench_browser

int RunBrowserBenchmarks(int argc, char** argv)
{
    benchmark::RegisterBenchmark("FirstPage_Plain", bench_browser::FirstPage_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("FirstPage_Program", bench_browser::FirstPage_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("LastPage_Plain", bench_browser::LastPage_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("LastPage_Program", bench_browser::LastPage_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("SortByText_Plain", bench_browser::SortByText_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("SortByText_Program", bench_browser::SortByText_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("SortTexts_Plain", bench_browser::SortTexts_Plain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("SortTexts_Program", bench_browser::SortTexts_Program)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("ScrollAllRows", bench_browser::ScrollAllRows)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return RunBenchmarks(argc, argv);
}
