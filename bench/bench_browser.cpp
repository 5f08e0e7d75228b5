// The remarks list over 1,000,000 rows as a user meets it, against plain Qt: a QSqlQuery on a
// connection of its own to the same file (with the Polish collation the file's columns use) and a
// bare QTableView showing the same 200 rows, painted offscreen. Each pair prints its ratio and goal:
//   FirstPage   opening the list (the rights check for the signed-in user, the window built, the
//               first page painted) against a new plain view of the same page; goal 1.3x;
//   LastPage    Ctrl+End in the open list (the last 200 rows read and painted) against the last
//               page read into a plain view kept from run to run; goal 1.3x;
//   SortByText  the open list sorted by "Treść", first page read and painted, against the same
//               page into a kept plain view; goal 1.3x;
//   SortAsciiNames, SortPolishNames, SortQuotedNames  1,000,000 names sorted by the Polish
//               collation against the binary order, in one table without an index: names of
//               plain ASCII letters, Polish names (ą…ż, capitals, digits, blanks), and firm names
//               in „ ” quotes; goal 1.3x each;
// and ScrollAllRows/by:0, /by:1, /by:2 scroll the shown list from its first row to its last (all
// 1,000,000 rows) by dragging the scroll bar's thumb, by the mouse wheel and by PageDown, reporting
// the last row reached (reached_row, 999999 at the end; stalled 1 when the steps stopped moving
// before it), the steps taken and how far memory grew.
#include <fstream>
#include <memory>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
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
#include "platform/grid/ListScrollBar.h"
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

// The program on its database, signed in.
BenchProgram& database()
{
    static BenchProgram p([](TADOConnection&) {
        RegisterStandardRemarks();
        // As after the sign-in: the real rights check installed and a user signed in, so that
        // opening a list asks the database for the user's right.
        InstallRightsCheck();
        if (!DataM->LoadCurrentUser(QStringLiteral("Administrator"), QString()))
            qFatal("user not signed in");
        SetRightUseReport([](const QString&) { ++rightsAsked(); });
    });
    return p;
}

// The database with its 1,000,000 remarks. (Never inlined: count-instructions takes its count off.)
[[gnu::noinline]] BenchProgram& program()
{
    BenchProgram& p = database();
    static const bool filled = [] {
        DataM->EditConnection->Exec(
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                           "insert into KP_UWAGI (Akronim, Tekst) select printf('U%07d', (x * 7919) % :rows), "
                           "'Uwaga numer ' || ((x * 104729) % :rows) from n"),
            {{QStringLiteral("rows"), kRows}});
        return true;
    }();
    (void)filled;
    return p;
}

// A plain Qt connection to the benchmark's file, with the collation its columns are declared with.
QSqlDatabase plainDatabase()
{
    return PlainDatabase(program());
}

// The plain side: the statement's rows into a bare table view, painted; a new view each time,
// or (keep) one view and model kept from run to run, as an open list keeps its window.
void plainPage(benchmark::State& state, const QString& sql, bool keep)
{
    QSqlDatabase db = plainDatabase();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        state.SkipWithError("plain query not prepared");
    std::unique_ptr<QStandardItemModel> keptModel;
    std::unique_ptr<QTableView> keptView;
    for (auto _ : state) {
        if (!q.exec())
            state.SkipWithError("plain query failed");
        if (!keep || !keptModel) {
            keptView.reset();
            keptModel = std::make_unique<QStandardItemModel>(0, 2);
        } else {
            keptModel->removeRows(0, keptModel->rowCount());
        }
        QStandardItemModel& model = *keptModel;
        while (q.next())
            model.appendRow({new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString())});
        q.finish();
        if (model.rowCount() != kPage)
            state.SkipWithError("not a whole page");
        if (!keptView) {
            keptView = std::make_unique<QTableView>();
            keptView->setModel(&model);
            keptView->resize(800, 600);
        }
        benchmark::DoNotOptimize(keptView->grab());
        if (!keep) {
            keptView.reset();
            keptModel.reset();
        }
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
    plainPage(state, QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Akronim, ID limit 200"), false);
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
              QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Akronim desc, ID desc limit 200"), true);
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
        PauseMeasuring(state);
        pressOn(grid, Qt::Key_Home, Qt::ControlModifier);
        ResumeMeasuring(state);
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
    plainPage(state, QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI order by Tekst, ID limit 200"), true);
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

// Names for sorting: Polish surnames and first names, some in capitals, and the same folded to
// plain ASCII letters.
const char16_t* const kSurnames[] = {
    u"Nowak", u"Kowalski", u"Wiśniewski", u"Wójcik", u"Kowalczyk", u"Kamiński", u"Lewandowski", u"Zieliński",
    u"Szymański", u"Woźniak", u"Dąbrowski", u"Kozłowski", u"Jankowski", u"Mazur", u"Kwiatkowski", u"Krawczyk",
    u"Piotrowski", u"Grabowski", u"Nowakowski", u"Pawłowski", u"Michalski", u"Nowicki", u"Adamczyk", u"Dudek",
    u"Zając", u"Wieczorek", u"Jabłoński", u"Król", u"Majewski", u"Olszewski", u"Jaworski", u"Wróbel",
    u"Malinowski", u"Pawlak", u"Witkowski", u"Walczak", u"Stępień", u"Górski", u"Rutkowski", u"Michalak",
    u"Sikora", u"Ostrowski", u"Baran", u"Duda", u"Szewczyk", u"Tomaszewski", u"Pietrzak", u"Marciniak",
    u"Wróblewski", u"Zalewski", u"Jakubowski", u"Jasiński", u"Zawadzki", u"Sadowski", u"Bąk", u"Chmielewski",
    u"Włodarczyk", u"Borkowski", u"Czarnecki", u"Sawicki", u"Sokołowski", u"Urbański", u"Kubiak", u"Maciejewski",
    u"Szczepański", u"Kucharski", u"Wilk", u"Kalinowski", u"Lis", u"Mazurek", u"Wysocki", u"Adamski",
    u"Kaźmierczak", u"Wasilewski", u"Sobczak", u"Czerwiński", u"Andrzejewski", u"Cieślak", u"Głowacki",
    u"Zakrzewski", u"Kołodziej", u"Sikorski", u"Krajewski", u"Gajewski", u"Szymczak", u"Szulc", u"Baranowski",
    u"Laskowski", u"Brzeziński", u"Makowski", u"Ziółkowski", u"Przybylski", u"Łuczak", u"Żak", u"Śliwa",
    u"Ćwik", u"Łukasik", u"Żmuda", u"Ścibor", u"Źrałek"};
const char16_t* const kFirstNames[] = {
    u"Anna", u"Łukasz", u"Małgorzata", u"Józef", u"Agnieszka", u"Paweł", u"Krystyna", u"Michał", u"Barbara",
    u"Grzegorz", u"Ewa", u"Tomasz", u"Elżbieta", u"Jarosław", u"Zofia", u"Stanisław", u"Teresa", u"Mirosław",
    u"Joanna", u"Zbigniew", u"Magdalena", u"Jędrzej", u"Monika", u"Wojciech", u"Jadwiga", u"Bożena", u"Maciej",
    u"Danuta", u"Mikołaj", u"Halina", u"Przemysław", u"Irena", u"Sławomir", u"Beata", u"Dariusz", u"Grażyna",
    u"Łucja", u"Żaneta", u"Ścisław", u"Ćwierdzisław"};

QString asciiFolded(QString text)
{
    static const QString polish = QStringLiteral(u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString plain = QStringLiteral("acelnoszzACELNOSZZ");
    for (QChar& c : text) {
        const qsizetype at = polish.indexOf(c);
        if (at >= 0)
            c = plain.at(at);
    }
    return text;
}

// The names sorted: 1,000,000, or DORMO_BENCH_NAMES (a smaller table counts in instructions in a
// fraction of the time under callgrind).
int nameRows()
{
    static const int rows = qEnvironmentVariableIntValue("DORMO_BENCH_NAMES") > 0
                                ? qEnvironmentVariableIntValue("DORMO_BENCH_NAMES")
                                : kRows;
    return rows;
}

// A table of names in three forms, without an index: each sort reads the whole table and sorts it.
void fillNames(TADOConnection& c)
{
    c.Exec(QStringLiteral("create table BENCH_WORDS (KIND integer, N integer, WORD varchar(40), ASCII varchar(40), "
                          "primary key (KIND, N))"));
    const auto add = [&](int kind, int n, const QString& word) {
        c.Exec(QStringLiteral("insert into BENCH_WORDS values (:k, :n, :w, :a)"),
               {{QStringLiteral("k"), kind}, {QStringLiteral("n"), n}, {QStringLiteral("w"), word},
                {QStringLiteral("a"), asciiFolded(word)}});
    };
    int surnames = 0;
    for (const char16_t* word : kSurnames) {
        const QString surname = QString::fromUtf16(word);
        add(1, surnames++, surname);
        add(1, surnames++, surname.toUpper()); // a name typed in capitals
    }
    int firstNames = 0;
    for (const char16_t* word : kFirstNames)
        add(2, firstNames++, QString::fromUtf16(word));
    c.Exec(QStringLiteral("create table BENCH_NAMES (ID integer primary key, ASCII_NAME varchar(80), "
                          "POLISH_NAME varchar(80), QUOTED_NAME varchar(120))"));
    c.Exec(QStringLiteral(
               "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
               "insert into BENCH_NAMES select x, "
               "s.ASCII || ' ' || f.ASCII || case when x % 5 = 0 then ' ' || (x % 997) else '' end, "
               "s.WORD || ' ' || f.WORD || case when x % 5 = 0 then ' ' || (x % 997) else '' end, "
               "case x % 4 when 0 then 'Przedsiębiorstwo „' || s.WORD || '” Sp. z o.o.' "
               "when 1 then '„' || s.WORD || '” ' || f.WORD || ' ' || (x % 97) "
               "when 2 then 'Zakład „' || f.WORD || ' i ' || s.WORD || '” s.c.' "
               "else s.WORD || ' „' || f.WORD || '”' end "
               "from n join BENCH_WORDS s on s.KIND = 1 and s.N = (x * 7919) % :surnames "
               "join BENCH_WORDS f on f.KIND = 2 and f.N = (x * 104729) % :firstNames"),
           {{QStringLiteral("rows"), nameRows()}, {QStringLiteral("surnames"), surnames},
            {QStringLiteral("firstNames"), firstNames}});
}

// The database with its 1,000,000 names (count-instructions takes this set-up off:
//   bench/count-instructions build/bench/bench_browser SortPolishNames '(anonymous namespace)::namesProgram()').
[[gnu::noinline]] BenchProgram& namesProgram()
{
    BenchProgram& p = database();
    static const bool filled = [] {
        fillNames(*DataM->EditConnection);
        return true;
    }();
    (void)filled;
    return p;
}

// Every name of a column sorted, the last one read: the same statement on both sides but for the
// collation.
void sortNames(benchmark::State& state, const char* column, const char* collation)
{
    QSqlDatabase db = PlainDatabase(namesProgram());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select %1 from BENCH_NAMES order by %1 collate %2 limit 1 offset %3")
                       .arg(QLatin1String(column), QLatin1String(collation))
                       .arg(nameRows() - 1)))
        state.SkipWithError("sort not prepared");
    for (auto _ : state) {
        if (!q.exec() || !q.next())
            state.SkipWithError("sort failed");
        benchmark::DoNotOptimize(q.value(0));
        q.finish();
    }
}

void SortAsciiNames_Plain(benchmark::State& state) { sortNames(state, "ASCII_NAME", "BINARY"); }
void SortAsciiNames_Program(benchmark::State& state) { sortNames(state, "ASCII_NAME", "POLISH"); }
void SortPolishNames_Plain(benchmark::State& state) { sortNames(state, "POLISH_NAME", "BINARY"); }
void SortPolishNames_Program(benchmark::State& state) { sortNames(state, "POLISH_NAME", "POLISH"); }
void SortQuotedNames_Plain(benchmark::State& state) { sortNames(state, "QUOTED_NAME", "BINARY"); }
void SortQuotedNames_Program(benchmark::State& state) { sortNames(state, "QUOTED_NAME", "POLISH"); }

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// How the user scrolls.
enum class Scrolling { Thumb, Wheel, PageDown };

// The position in the whole list of the last row in view.
int lastRowInView(TWFDBGrid* grid)
{
    const int row = grid->rowAt(grid->viewport()->height() - 1);
    const int held = row >= 0 ? row : grid->Model()->rowCount() - 1;
    return std::max(0, grid->Model()->RowsBefore()) + held;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// One step of the user's scrolling down: the thumb dragged a 25th of the bar's height (pressed,
// moved a few pixels at a time, each move shown, let go), 20 notches of the wheel turned fast
// (one event each, shown together), or one PageDown.
void scrollStep(TWFDBGrid* grid, Scrolling scrolling)
{
    switch (scrolling) {
    case Scrolling::Thumb: {
        auto* bar = static_cast<TWFListScrollBar*>(grid->verticalScrollBar());
        const QPoint grab = bar->ThumbRect().center();
        const int distance = std::max(1, bar->height() / 25);
        sendMouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        for (int moved = 4; moved < distance; moved += 4) {
            sendMouse(bar, QEvent::MouseMove, grab + QPoint(0, moved), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        sendMouse(bar, QEvent::MouseButtonRelease, grab + QPoint(0, distance), Qt::NoButton);
        break;
    }
    case Scrolling::Wheel: {
        const QPoint at = grid->viewport()->rect().center();
        for (int notch = 0; notch < 20; ++notch) {
            QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        }
        break;
    }
    case Scrolling::PageDown: pressOn(grid, Qt::Key_PageDown, Qt::NoModifier); break;
    }
    QCoreApplication::processEvents(); // the view lays the new rows out and paints them
}

// Scrolling the shown list (1366x768) from its first row to its last, the way the user does it;
// a step that no longer moves the view three times running ends it early (stalled 1).
void ScrollAllRows(benchmark::State& state)
{
    program();
    const auto scrolling = Scrolling(state.range(0));
    for (auto _ : state) {
        TFBrowser* browser = openRemarks();
        if (!browser) {
            state.SkipWithError("list not opened through the rights check");
            return;
        }
        browser->resize(1366, 768);
        browser->show();
        TWFDBGrid* grid = browser->DBGrid;
        grid->setFocus();
        QCoreApplication::processEvents();
        const double first = residentMegabytes();
        double most = first;
        int reached = lastRowInView(grid);
        int still = 0;
        int steps = 0;
        while (reached < kRows - 1 && still < 3) {
            scrollStep(grid, scrolling);
            ++steps;
            const int now = lastRowInView(grid);
            still = now > reached ? 0 : still + 1;
            reached = std::max(reached, now);
            most = std::max(most, residentMegabytes());
        }
        state.counters["reached_row"] = reached;
        state.counters["stalled"] = still >= 3 ? 1 : 0;
        state.counters["steps"] = steps;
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
    using namespace bench_browser;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.3, benchmark::kMicrosecond, 1.0);
    RegisterPair("LastPage", LastPage_Plain, LastPage_Program, 1.3, benchmark::kMicrosecond, 1.0);
    RegisterPair("SortByText", SortByText_Plain, SortByText_Program, 1.3, benchmark::kMicrosecond, 1.0);
    RegisterPair("SortAsciiNames", SortAsciiNames_Plain, SortAsciiNames_Program, 1.3, benchmark::kMillisecond, 0, 2);
    RegisterPair("SortPolishNames", SortPolishNames_Plain, SortPolishNames_Program, 1.3, benchmark::kMillisecond, 0, 2);
    RegisterPair("SortQuotedNames", SortQuotedNames_Plain, SortQuotedNames_Program, 1.3, benchmark::kMillisecond, 0, 2);
    RegisterBench("ScrollAllRows", ScrollAllRows, benchmark::kMillisecond, 0, 1)
        ->ArgName("by")
        ->Arg(int(Scrolling::Thumb))
        ->Arg(int(Scrolling::Wheel))
        ->Arg(int(Scrolling::PageDown));
    return RunBenchmarks(argc, argv);
}
