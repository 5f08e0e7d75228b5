// The search base of the document search over 1,000,000 ledger entries, each already described.
// Prints the ratio and its goal:
//   Przebudowa  the update window's rebuild of the ledger kind from the start: the search indexes
//               dropped, the kind's rows removed and made again in one transaction, the indexes
//               made again; against the plain INSERT...SELECT of the same rows (the same statement
//               and values through QSqlQuery) into the emptied table, its indexes kept in place as
//               a rebuild without the update window would run. One run each; goal 1.5x.
//   Zapis1000   1,000 entries saved, each in its transaction, with the entry's metric row written
//               as the save paths write it (the history of entries not monitored, the default);
//               against the same saves without it. Goal 1.1x.
//   Szukaj_*    the document search's window: from the timer's firing after the conditions were
//               typed (the typing itself, which the box takes key by key before the timer starts,
//               is left out), until the list holds its first rows (50 or all there are); against
//               the plain statement of the same condition (the same SQL and bound values, the same
//               indexes) reading its first 50 rows in the list's order. Five runs each; goal 1.5x.
//               The conditions: «faktura», «(XR) N100 #FV», «!storno», «*adm». Between two runs
//               both sides search another condition in a window (outside the time), so both start
//               from the caches that search leaves; both statements are prepared before the runs.
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/SearchBase.h"
#include "dormo/core/Data.h"
#include "dormo/core/DocumentSaves.h"
#include "dormo/core/Globals.h"
#include "dormo/maintenance/SzukanieZaginionychB.h"
#include "dormo/maintenance/WarunkiSzukania.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TrigramIndex.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/vcl/DateTime.h"

namespace bench_search_base {
namespace {

const int kEntries = BenchEntries(1000000);
const int kSaves = BenchSaves(1000);
constexpr int kCompany = 1;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        TAktualnyUzytkownik::ID = 1000001;
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Hurtownia Wiślana')"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, NR_DOKUMENTU, DATA_ZAPISU, KOLUMNA, KIERUNEK, "
                   "KONTRAHENT_NAZWA, KONTRAHENT_NIP, OPIS_ZDARZENIA, WARTOSC_NETTO, WARTOSC_VAT, KWOTA_ZAPISU) "
                   "select x, 1, 1, 'FV ' || x || '/2024', date('2020-01-01', '+' || (x % 1800) || ' days'), 10, 2, "
                   "'Dostawca ' || (x % 5000), '52602' || (x % 99999), 'Zakup towarów ' || (x % 97), "
                   "100 + x % 900, round((100 + x % 900) * 0.23, 2), 100 + x % 900 from n"),
               {{QStringLiteral("rows"), kEntries}});
        c.ExecProc(QStringLiteral("KP_MetrykaObiektow"), {8, QStringLiteral("19000101")});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void stopOnFailure(benchmark::State& state, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void Przebudowa_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state) {
        PauseMeasuring(state);
        stopOnFailure(state, [&] { c.Exec(QStringLiteral("delete from KP_HISTORIA_2")); });
        QSqlQuery q(db);
        if (!q.prepare(dormo::database::KindInsertSql(8))) state.SkipWithError("plain insert not prepared");
        q.bindValue(QStringLiteral(":od"), QStringLiteral("1900-01-01"));
        q.bindValue(QStringLiteral(":typ"), 8);
        q.bindValue(QStringLiteral(":teraz"), TDateTime::Now().ToQDateTime().toString(Qt::ISODate));
        ResumeMeasuring(state);
        db.transaction();
        if (!q.exec()) state.SkipWithError(qPrintable(q.lastError().text()));
        db.commit();
        PauseMeasuring(state);
        if (q.numRowsAffected() != kEntries) state.SkipWithError("not every entry described");
        q.finish();
        ResumeMeasuring(state);
    }
}

void Przebudowa_Program(benchmark::State& state)
{
    program();
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state) {
        stopOnFailure(state, [&] {
            dormo::database::DropSearchIndexes(c);
            c.BeginTrans();
            dormo::database::DeleteKindMetrics(c, 8, QDate(1900, 1, 1));
            c.ExecProc(QStringLiteral("KP_MetrykaObiektow"), {8, QStringLiteral("19000101")});
            c.CommitTrans();
            dormo::database::CreateSearchIndexes(c);
        });
    }
    if (c.Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2")).toInt() != kEntries)
        state.SkipWithError("not every entry described");
}

// Saves kSaves entries, each in its transaction as the entry form saves one with the history of
// entries not monitored (the default): with its metric row, or without it.
void saves(benchmark::State& state, bool described)
{
    program();
    TADOConnection& c = *DataM->EditConnection;
    static int next = kEntries + 1;
    for (auto _ : state) {
        stopOnFailure(state, [&] {
            for (int i = 0; i < kSaves; ++i, ++next) {
                c.BeginTrans();
                c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, NR_DOKUMENTU, DATA_ZAPISU, "
                                      "KOLUMNA, KIERUNEK, KONTRAHENT_NAZWA, WARTOSC_NETTO, WARTOSC_VAT, KWOTA_ZAPISU) "
                                      "values (:id, 1, 1, :nr, '2026-03-10', 10, 2, 'Hurtownia', 100, 23, 100)"),
                       {{QStringLiteral("id"), next}, {QStringLiteral("nr"), QStringLiteral("FV/B/%1").arg(next)}});
                if (described)
                    RecordDocumentSave(c, false, 8, 1, next, QStringLiteral("FV/B/%1").arg(next), kCompany, 1,
                                       QString(), nullptr);
                c.CommitTrans();
            }
        });
    }
}

void Zapis1000_Plain(benchmark::State& state)
{
    saves(state, false);
}

void Zapis1000_Program(benchmark::State& state)
{
    saves(state, true);
}

// The search's conditions by the name of their benchmark.
QString searched(int which)
{
    static const QString conditions[] = {QStringLiteral("faktura"), QStringLiteral("(XR) N100 #FV"),
                                         QStringLiteral("!storno"), QStringLiteral("*adm")};
    return conditions[which];
}

// A search window over every year, its first page read.
TFSzukanieZaginionychB* openSearch()
{
    auto* w = new TFSzukanieZaginionychB();
    w->BRokFiltruj->setChecked(false);
    w->RefreshBrowser();
    return w;
}

// The window the plain side searches the condition in between in (the program side's own
// window is another).
TFSzukanieZaginionychB& otherWindow()
{
    static TFSzukanieZaginionychB* other = openSearch();
    return *other;
}

// Another condition searched between two runs, so that every run of the window starts from a
// list of other rows: a scan of the whole base on the search's own connection.
void searchBetween(TFSzukanieZaginionychB& search)
{
    search.mWarunki->setPlainText(QStringLiteral("#KP"));
    search.TimerTimer();
    search.WaitForSearch();
}

void Szukaj_Plain(benchmark::State& state, int which)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    const QString match =
        dormo::db::TrigramMatchSql(DataM->EditConnection->dialect(), QStringLiteral("IX_Metryka"),
                                   QStringLiteral("MetrykaNorm"), QStringLiteral("ID"), QStringLiteral("%1"));
    const TWarunekSzukania condition = BudujWarunki(searched(which).split(u'\n'), QLocale(), match);
    const QString sql = QString::fromLatin1(TFSzukanieZaginionychB::ListSource) + QStringLiteral(" where ") +
                        condition.Sql + QStringLiteral(" order by ID desc limit 50");
    QSqlQuery& q = PlainStatement(db, sql);
    int rows = 0;
    for (auto _ : state) {
        PauseMeasuring(state);
        // The same condition in between as the window's runs search, outside the time, so that
        // both sides start from the same state of the processor's caches.
        searchBetween(otherWindow());
        ResumeMeasuring(state);
        for (auto it = condition.Values.cbegin(); it != condition.Values.cend(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        rows = PlainRows(q);
    }
    state.counters["rows"] = rows;
}

void Szukaj_Program(benchmark::State& state, int which)
{
    program();
    static TFSzukanieZaginionychB* search = openSearch();
    // The condition searched once before the timed runs, as the plain side prepares its statement
    // before its own: the window's statement of it is prepared then (the engine's connection keeps
    // it), and its first timed run does not pay for it.
    search->mWarunki->setPlainText(searched(which));
    search->TimerTimer();
    search->WaitForSearch();
    int rows = 0;
    for (auto _ : state) {
        PauseMeasuring(state);
        searchBetween(*search);
        // The condition typed: the box takes it as the user types, 750 ms before the search
        // starts, so the search's time starts when the timer fires.
        search->mWarunki->setPlainText(searched(which));
        ResumeMeasuring(state);
        search->TimerTimer();
        // The page is read on the search's own connection; the time runs until the list shows it.
        search->WaitForSearch();
        rows = search->DBGrid->Model()->rowCount();
    }
    state.counters["rows"] = std::min(rows, 50);
}

#define DORMO_SEARCH_PAIR(name, which)                                                                            \
    void Szukaj##name##_Plain(benchmark::State& state) { Szukaj_Plain(state, which); }                           \
    void Szukaj##name##_Program(benchmark::State& state) { Szukaj_Program(state, which); }
DORMO_SEARCH_PAIR(Faktura, 0)
DORMO_SEARCH_PAIR(XrN100FV, 1)
DORMO_SEARCH_PAIR(BezStorno, 2)
DORMO_SEARCH_PAIR(Uzytkownik, 3)
#undef DORMO_SEARCH_PAIR

} // namespace
} // namespace bench_search_base

int RunSearchBaseBenchmarks(int argc, char** argv)
{
    using namespace bench_search_base;
    RegisterPair("Przebudowa", Przebudowa_Plain, Przebudowa_Program, 1.5, benchmark::kSecond, 0, 1);
    RegisterPair("Zapis1000", Zapis1000_Plain, Zapis1000_Program, 1.1, benchmark::kMillisecond, 0, 5);
    RegisterPair("SzukajFaktura", SzukajFaktura_Plain, SzukajFaktura_Program, 1.5, benchmark::kMillisecond, 0, 5);
    RegisterPair("SzukajXrN100FV", SzukajXrN100FV_Plain, SzukajXrN100FV_Program, 1.5, benchmark::kMillisecond, 0, 5);
    RegisterPair("SzukajBezStorno", SzukajBezStorno_Plain, SzukajBezStorno_Program, 1.5, benchmark::kMillisecond, 0, 5);
    RegisterPair("SzukajUzytkownik", SzukajUzytkownik_Plain, SzukajUzytkownik_Program, 1.5, benchmark::kMillisecond, 0,
                 5);
    return RunBenchmarks(argc, argv);
}
