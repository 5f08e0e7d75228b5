#pragma once
// What every benchmark program needs: a program context, a fresh database in a temporary folder
// with open connections, and the main that runs the benchmarks offscreen.

#include <cstdio>
#include <functional>
#include <utility>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/Formatka.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/SqlFunctions.h"
#include "platform/grid/WFDBGrid.h"

// Opens the program on a new database in folder; stops the benchmark when it cannot.
inline void OpenBenchProgram(const QString& folder)
{
    Ctx = new TContext();
    dormo::db::ConnectionSettings settings;
    settings.database = folder + QStringLiteral("/bench.db");
    if (!dormo::PrepareDatabase(settings)) qFatal("database not prepared");
    DataM = new TDataM();
    if (!DataM->OpenConnections()) qFatal("connections not opened");
}
inline void OpenBenchProgram(const QTemporaryDir& dir)
{
    OpenBenchProgram(dir.path());
}

// The program on a new database in a temporary folder, or in folder when one is given (kept
// there), filled once with the benchmark's rows.
class BenchProgram
{
public:
    explicit BenchProgram(const std::function<void(TADOConnection&)>& fill, const QString& folder = QString())
        : m_folder(folder.isEmpty() ? m_dir.path() : folder)
    {
        OpenBenchProgram(m_folder);
        fill(*DataM->EditConnection);
    }
    QString Folder() const { return m_folder; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// A list window of the declarations as its command opens it, with every year shown and its first
// page read.
template <class List> List* OpenEveryYearList()
{
    auto* w = new List();
    w->BRokFiltruj->setChecked(false);
    w->RefreshBrowser();
    w->DBGrid->Init();
    return w;
}

// What a user does in a list's tree: groups it by the automatic filter captioned filter, starting
// from "all", and finds the group captioned node (nullptr when the tree has none).
inline QTreeWidgetItem* GroupedTreeNode(TFBrowserTree& list, const QString& filter, const QString& node)
{
    QAction* grouping = nullptr;
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == filter)
            grouping = action;
    list.ProTree->setCurrentItem(list.AllNode());
    list.AutoFilterItemClick(grouping);
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItem* item : list.ProTree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive))
        found = item;
    return found;
}

// The ledger company the entry forms open in, as the user works in it: a VAT payer whose user
// books directly, in March 2026.
inline void EnterLedgerBenchCompany(int company)
{
    TAktualnaFirma::ID = company;
    TAktualnaFirma::IdRodzaju = 1;
    TAktualnaFirma::PlatnikVAT = true;
    TAktualnyUzytkownik::OperacjeBezposrednie = true;
    MiesiacAktualny = {3, 2026};
    DataMiesiacaAktualnego = TDateTime(QDate(2026, 3, 1));
    KoniecMiesiacaAktualnego = TDateTime(QDate(2026, 3, 31));
}

// Companies 1 … count ("Firma n"), each keeping a ledger from 2020 on; the flat-rate company (none
// when 0) keeps the flat-rate register instead.
inline void AddBenchCompanies(TADOConnection& c, int count, int flatRateCompany = 0)
{
    c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                          "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) select x, 'Firma ' || x, "
                          "'Firma ' || x, 1 from n"),
           {{QStringLiteral("n"), count}});
    c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) select ID_FIRMY, 2020, "
                          "case ID_FIRMY when :r then 3 else 1 end from FIRMA where ID_FIRMY > 0"),
           {{QStringLiteral("r"), flatRateCompany}});
}

// A plain Qt connection (named "plain") to the benchmark's file, with the Polish collation and the
// functions its columns and statements use.
// Company 7, a VAT payer keeping the ledger from 2022 to 2026, one of the companies 3 to 7 that
// share the entries (purchases of 2022 to 2026 in column 10 at 23 %).
inline void InsertLedgerBenchCompany(TADOConnection& c, int entries, int companies)
{
    c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, Platnik_VAT) values (7, 'Firma', "
                          "'Firma', 1, 1)"));
    for (int year = 2022; year <= 2026; ++year)
        c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, :r, 1)"),
               {{QStringLiteral("r"), year}});
    c.Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (7, '2022-01-01', "
                          "0, 0)"));
    c.Exec(QStringLiteral(
               "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
               "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
               "DATA_ODBIORU_FAKTURY, NR_ZAPISU_KSIEGI, KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, "
               "NR_DOKUMENTU, KWOTA_ZAPISU, WARTOSC, WARTOSC_NETTO, WARTOSC_VAT, KOD_STAWKI, n23, v23, typ_vat, "
               "Bez_VAT, STATUS, RENUMERUJ, KodOdliczeniaVAT) select x, 3 + x % :f, 3 + x % :f, 100, "
               "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
               "substr('0' || (1 + x / 3 % 28), -2), "
               "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
               "substr('0' || (1 + x / 3 % 28), -2), "
               "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
               "substr('0' || (1 + x / 3 % 28), -2), 1 + x / 25, 2, 10, (x % 1000) + 0.25, 'PLN', 'FV/' || x, "
               "(x % 1000) + 0.25, (x % 1000) * 1.23, x % 1000, (x % 1000) * 0.23, '23', x % 1000, "
               "(x % 1000) * 0.23, 4, 0, 0, 1, 1 from n"),
           {{QStringLiteral("n"), entries}, {QStringLiteral("f"), companies}});
}

// The entries a benchmark fills its company's table with: full, or DORMO_BENCH_ENTRIES when it is
// set, a smaller set-up whose filling callgrind gets through in minutes (for bench/count-instructions
// on the forms, whose work per opening or save does not grow with the table).
inline int BenchEntries(int full)
{
    const int small = qEnvironmentVariableIntValue("DORMO_BENCH_ENTRIES");
    return small > 0 ? small : full;
}

// The saves a save benchmark makes per iteration: full, or DORMO_BENCH_SAVES when it is set, fewer
// for bench/count-instructions, under which the full number takes too long (a save's work does not
// grow with their number).
inline int BenchSaves(int full)
{
    const int fewer = qEnvironmentVariableIntValue("DORMO_BENCH_SAVES");
    return fewer > 0 ? fewer : full;
}

inline QSqlDatabase PlainDatabase(const BenchProgram& program)
{
    const QString name = QStringLiteral("plain");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(program.Folder() + QStringLiteral("/bench.db"));
    if (!db.open())
        qFatal("plain connection not opened");
    const QVariant handle = db.driver()->handle();
    dormo::db::InstallSqliteExtensions(*static_cast<void* const*>(handle.data()));
    return db;
}

// A statement of a plain side, prepared the first time its text is asked for on its connection
// and kept for as long as the program runs, as the program keeps its statements prepared: a plain
// side asks for its statements before its timed loop, so that the loop runs them only.
inline QSqlQuery& PlainStatement(QSqlDatabase& db, const QString& sql)
{
    // Never freed: the queries would otherwise outlive their driver at exit.
    static auto* kept = new std::map<std::pair<QString, QString>, QSqlQuery*>();
    QSqlQuery*& q = (*kept)[{db.connectionName(), sql}];
    if (!q) {
        q = new QSqlQuery(db);
        if (!q->prepare(sql))
            qFatal("plain statement not prepared: %s\n%s", qPrintable(q->lastError().text()), qPrintable(sql));
    }
    return *q;
}

// Runs the prepared statement with its values bound in order and reads every value of every row,
// as a list reads them; the number of rows. A plain statement that fails would leave its side
// doing less than the program's: the benchmark stops.
inline int PlainRows(QSqlQuery& q, const QVariantList& values = {})
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        qFatal("plain statement failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(q.lastQuery()));
    int n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++n;
    }
    q.finish();
    return n;
}

// The same for a statement given by its text, prepared at its first run.
inline int PlainRows(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return PlainRows(PlainStatement(db, sql), values);
}

// Leaves a part of an iteration out of both its time and its count of instructions (callgrind's
// collection is switched off and on again; outside valgrind that does nothing).
inline void PauseMeasuring(benchmark::State& state)
{
    state.PauseTiming();
    CALLGRIND_TOGGLE_COLLECT;
}
inline void ResumeMeasuring(benchmark::State& state)
{
    CALLGRIND_TOGGLE_COLLECT;
    state.ResumeTiming();
}

// The next page of an open list, as scrolling past its last row reads it; once the list is read
// to its end it starts again from its first page, which is not counted.
inline void NextPagesOfList(benchmark::State& state, TWFDBGrid& grid)
{
    TWFGridModel* model = grid.Model();
    grid.RefreshIt();
    for (auto _ : state) {
        if (!model->canFetchMore({})) {
            PauseMeasuring(state);
            grid.RefreshIt();
            ResumeMeasuring(state);
        }
        model->fetchMore({});
    }
}

// The plain side of it: q, prepared once, reads the page after its two bound values (the last
// row's sort value, from column sortColumn, and its id, from column 0), every value of every row;
// after the last page it starts again from start.
inline void PlainNextPages(benchmark::State& state, QSqlQuery& q, int sortColumn, const QVariant& start, int page)
{
    QVariant lastSort = start;
    int lastId = 0;
    const auto readPage = [&] {
        q.addBindValue(lastSort);
        q.addBindValue(lastId);
        if (!q.exec())
            state.SkipWithError("plain page failed");
        int n = 0;
        const int columns = q.record().count();
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
            lastSort = q.value(sortColumn);
            lastId = q.value(0).toInt();
            ++n;
        }
        return n;
    };
    for (auto _ : state) {
        int n = readPage();
        // A register of a whole number of pages ends with a full page: the next one is empty, and
        // the reading starts over at the top.
        if (n == 0 && lastId != 0) {
            lastSort = start;
            lastId = 0;
            n = readPage();
        }
        if (n == 0)
            state.SkipWithError("no next page");
        if (n < page) {
            lastSort = start;
            lastId = 0;
        }
    }
}

// The goal of each pair: the most its program side may take, as a multiple of its plain side.
inline std::map<std::string, double>& PairGoals()
{
    static std::map<std::string, double> goals;
    return goals;
}

// Registers one benchmark, run for minTime seconds, or (minTime 0) always counted times. Google
// Benchmark runs a function more than once while it finds how many iterations fill the time, and
// a count of instructions would take in those runs too: when counting (DORMO_BENCH_ITERATIONS,
// set by count-instructions) each runs once, that many times, or counted times when it is 0.
inline benchmark::internal::Benchmark* RegisterBench(const std::string& name, void (*function)(benchmark::State&),
                                                     benchmark::TimeUnit unit, double minTime, int counted = 10)
{
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), function)->Unit(unit);
    const int iterations = qEnvironmentVariableIntValue("DORMO_BENCH_ITERATIONS");
    if (iterations > 0)
        b->Iterations(iterations);
    else if (minTime <= 0 || qEnvironmentVariableIsSet("DORMO_BENCH_ITERATIONS"))
        b->Iterations(counted);
    else
        b->MinTime(minTime);
    return b;
}

// Registers the pair Name_Plain and Name_Program with its goal; both sides alike.
inline void RegisterPair(const std::string& name, void (*plain)(benchmark::State&),
                         void (*program)(benchmark::State&), double goal, benchmark::TimeUnit unit, double minTime,
                         int counted = 10)
{
    PairGoals()[name] = goal;
    benchmark::AddCustomContext("goal " + name, std::to_string(goal));
    RegisterBench(name + "_Plain", plain, unit, minTime, counted);
    RegisterBench(name + "_Program", program, unit, minTime, counted);
}

// The goals of benchmarks measured on their own, not against a plain side: the most milliseconds
// an iteration may take (its manual time when it sets one, as a CPU time).
inline std::map<std::string, double>& TimeGoals()
{
    static std::map<std::string, double> goals;
    return goals;
}

// The memory goals of pairs that report their peak memory (counter MB_peak): the most megabytes
// the program side may take over the plain side.
inline std::map<std::string, double>& PairMemoryGoals()
{
    static std::map<std::string, double> goals;
    return goals;
}

// Pairs of benchmarks named Something_Plain and Something_Program (with the same arguments, if
// any): after the runs, the ratio of each pair (the program's time over the plain one's) is
// printed under the table with its goal, and for pairs counting MB_peak the program's memory over
// the plain one's. With repetitions the medians are compared; on a shared machine run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// (and see count-instructions for a ratio that does not depend on the machine's load).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                m_failed = true;
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_medians.count(name))) {
                m_times[name] = run.GetAdjustedRealTime();
                const auto peak = run.counters.find("MB_peak");
                if (peak != run.counters.end())
                    m_peaks[name] = peak->second.value;
                if (median)
                    m_medians.insert(name);
            }
        }
    }
    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        for (const auto& [name, goal] : TimeGoals()) {
            const auto time = m_times.find(name);
            if (time == m_times.end())
                continue;
            std::printf("time  %-40s %8.1f ms  goal <= %.0f ms  %s\n", name.c_str(), time->second, goal,
                        time->second <= goal ? "met" : "NOT MET");
        }
        // A second baseline, Something_Bare, doing less than the plain side: the program over it,
        // without a goal.
        const std::string bare = "_Bare";
        for (const auto& [name, time] : m_times) {
            const auto at = name.find(bare);
            if (at == std::string::npos || time <= 0)
                continue;
            std::string program = name;
            program.replace(at, bare.size(), "_Program");
            const auto other = m_times.find(program);
            if (other != m_times.end())
                std::printf("ratio %-40s %6.2fx  over the bare baseline\n", name.substr(0, at).c_str(),
                            other->second / time);
        }
        const std::string plain = "_Plain";
        for (const auto& [name, time] : m_times) {
            const auto at = name.find(plain);
            if (at == std::string::npos)
                continue;
            std::string program = name;
            program.replace(at, plain.size(), "_Program");
            std::string pair = name;
            pair.erase(at, plain.size());
            const std::string function = name.substr(0, at);
            const auto peak = m_peaks.find(name);
            const auto otherPeak = m_peaks.find(program);
            if (peak != m_peaks.end() && otherPeak != m_peaks.end()) {
                const double over = otherPeak->second - peak->second;
                const auto goal = PairMemoryGoals().find(function);
                std::printf("memory %-39s %+7.1f MB over plain (%.1f MB against %.1f MB)", pair.c_str(), over,
                            otherPeak->second, peak->second);
                if (goal != PairMemoryGoals().end())
                    std::printf("  goal <= %+.1f MB  %s", goal->second, over <= goal->second ? "met" : "NOT MET");
                std::printf("\n");
                continue;
            }
            const auto other = m_times.find(program);
            if (other == m_times.end() || time <= 0)
                continue;
            const double ratio = other->second / time;
            const auto goal = PairGoals().find(function);
            std::printf("ratio %-40s %6.2fx", pair.c_str(), ratio);
            if (goal != PairGoals().end())
                std::printf("  goal <= %.2fx  %s", goal->second, ratio <= goal->second ? "met" : "NOT MET");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_peaks;
    std::set<std::string> m_medians; // names whose time is a median of repetitions
};

// The plain side of a save benchmark: saves saves per iteration, each in its own transaction
// under the next free entry id; save(db, id, n) runs its statements for the n-th save.
// Its statements are prepared before the loop by one save that is undone.
inline void RunPlainSaves(benchmark::State& state, QSqlDatabase& db, int saves, void (*save)(QSqlDatabase&, int, int))
{
    QSqlQuery& top = PlainStatement(db, QStringLiteral("select max(ID) from KP_ZAPIS"));
    const auto nextId = [&top] {
        if (!top.exec() || !top.next())
            qFatal("plain top id not read: %s", qPrintable(top.lastError().text()));
        const int id = top.value(0).toInt() + 1;
        top.finish();
        return id;
    };
    db.transaction();
    save(db, nextId(), 0);
    db.rollback();
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < saves; ++i) {
            db.transaction();
            save(db, nextId(), ++n);
            db.commit();
        }
    }
}

// Runs a prepared writing statement of a plain side, which must not fail.
inline void PlainWrite(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("plain statement failed: %s", qPrintable(q.lastError().text()));
}

// A statement of a plain side prepared once (see PlainStatement).
inline QSqlQuery* PreparedOnce(QSqlDatabase& db, const QString& sql)
{
    return &PlainStatement(db, sql);
}

// The look-ups of the OK checks both entry forms run before their save, run plainly for company
// on the document's date (an ISO date) with the new entry's id: the small-taxpayer status, the
// right to edit locked periods, the company's period locks, suspensions, its VAT group and whether
// the id is still free.
inline void PlainCheckLookups(QSqlDatabase& db, int company, const QString& date, int id)
{
    PlainRows(db, QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = ? and kp_data_od <= ? "
                                 "order by kp_data_od desc limit 1"),
              {company, date});
    const QString right = QStringLiteral("KP.Narz.EdyOkrZablok");
    PlainRows(db, QStringLiteral(
        "select case when (exists (select 1 from KP_DOSTEP D join KP_GRUPA_UZYTKOWNIK GU on GU.ID_GRUPY = D.ID_GRUPY "
        "where GU.ID_UZYTKOWNIKA = ? and upper(D.KOD) = upper(?) and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 1) or exists "
        "(select 1 from KP_DOSTEP D join KP_GRUPA_UZYTKOWNIK GU on GU.ID_GRUPY = D.ID_GRUPY where GU.ID_UZYTKOWNIKA = "
        "? and upper(D.KOD) = upper(?) and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 2 and exists (select 1 from KP_DOSTEP W "
        "where W.KOD = D.KOD and W.ID_GRUPY = D.ID_GRUPY and W.RODZAJ_DOSTEPU = 2 and (W.ID2 = -1 or (W.ID2 <> 0 and "
        "W.ID2 = 0))))) then 1 else 0 end"),
              {0, right, 0, right});
    PlainRows(db,
              QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where CzyFirma = 0 and IDFirmy = ? order by Data"),
              {company});
    const QDate day = QDate::fromString(date, Qt::ISODate);
    PlainRows(db, QStringLiteral("select 1 from KP_ZAWIESZ where ID_FIRMY = ? and DataOd < ? and "
                                 "coalesce(DataDo, '9999-12-31') >= ?"),
              {company, day.addDays(1).toString(Qt::ISODate), date});
    PlainRows(db, QStringLiteral("select 1 from KONTRAHENT_GRUPAVAT A join KONTRAHENT_GRUPAVAT B on B.ID_KONTRAHENTA = "
                                 "A.ID_KONTRAHENTA and B.DATA_OD = A.DATA_OD and B.DATA_DO = A.DATA_DO where ? between "
                                 "A.DATA_OD and coalesce(A.DATA_DO, '2200-01-01') and A.TYP_POWIAZANIA = 'f' and "
                                 "A.ID_POWIAZANIA = ? and B.TYP_POWIAZANIA = 'k' and B.ID_POWIAZANIA = 0 limit 1"),
              {date, company});
    PlainRows(db, QStringLiteral("select 1 from KP_ZAPIS where ID >= ?"), {id});
}

// Runs the prepared writing statement with values bound in order.
inline void PlainInsert(QSqlQuery& insert, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, values[i]);
    PlainWrite(insert);
}

// The numbering of a save, run plainly for company in 2026 with the register: the register's
// numbering, the company's numbering lock, its ledger numbering and the ledger's next number in the
// month from monthStart to monthEnd (ISO dates).
inline void PlainLedgerNumbering(QSqlDatabase& db, int company, int registerId, const QString& monthStart,
                                 const QString& monthEnd)
{
    PlainRows(db, QStringLiteral("select WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY from KP_REJESTR_VAT where ID = ?"),
              {registerId});
    PlainInsert(PlainStatement(db, QStringLiteral("insert into KP_NUMERACJA_ZAPISOW_BLOKADA (ID_FIRMY, ROK, LICZNIK) "
                                                  "values (?, 2026, 1) on conflict (ID_FIRMY, ROK) do update set "
                                                  "LICZNIK = KP_NUMERACJA_ZAPISOW_BLOKADA.LICZNIK + 1")),
                {company});
    PlainRows(db, QStringLiteral("select TRYB_NUMERACJI from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = ? and "
                                 "IDRejestruVAT = 0 and ROK <= 2026 order by ROK desc limit 1"),
              {company});
    PlainRows(db, QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ID_FIRMY = ? and "
                                 "IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU <= ?"),
              {company, monthStart, monthEnd});
}

// The remaining amount of a new PLN entry with no settlements, in both currencies, worked out
// plainly.
inline void PlainRemaining(QSqlDatabase& db, int id)
{
    PlainInsert(PlainStatement(db, QStringLiteral("update KP_ZAPIS set (Pozostalo_WAL, Pozostalo) = (select WARTOSC - "
                                                  "coalesce(sum(KWOTA), 0), WARTOSC - coalesce(sum(KWOTA), 0) from "
                                                  "KP_ROZRACHUNEK where ID_ZAPISU = ?) where ID = ?")),
                {id, id});
}

// The scripted user of the program side: fills each form of the type the program shows (the
// fill step gets the number of this save, from 1) and presses "Zapisz". Only the save is measured:
// from the click on "Zapisz" (the OK checks, the save, the commit and what the data module does to
// finish it) to the end of the command; opening, showing and filling the form are not. Any other
// form is cancelled; a box is counted and answered OK.
template <class Form>
class SavingUser final : public UiService
{
public:
    using Fill = std::function<void(Form&, int saved)>;
    explicit SavingUser(Fill fill) : m_fill(std::move(fill)) {}

    benchmark::State* Measured = nullptr;
    int Saved = 0;
    int Boxes = 0;
    QString LastBox;

    // Switches the measuring of Measured off or on; either twice in a row does nothing.
    void Measure(bool on)
    {
        if (!Measured || on == m_measuring)
            return;
        if (on)
            ResumeMeasuring(*Measured);
        else
            PauseMeasuring(*Measured);
        m_measuring = on;
    }
    // Measured runs from here, its measuring on.
    void Start(benchmark::State& state)
    {
        Measured = &state;
        m_measuring = true;
    }

protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (request.kind != UiKind::ModalForm || !request.form) {
            ++Boxes;
            LastBox = request.text;
            return {.result = IDOK};
        }
        auto* form = qobject_cast<Form*>(request.form);
        if (!form)
            return {.result = mrCancel};
        // A form shown again after a refused save is opened again, not measured.
        Measure(false);
        bool closed = false;
        const auto done = QObject::connect(form, &QDialog::finished, [&closed] { closed = true; });
        form->setResult(0);
        form->show();
        ++Saved;
        m_fill(*form, Saved);
        Measure(true);
        form->BOK->click();
        QObject::disconnect(done);
        if (!closed) {
            form->hide();
            return {.result = mrCancel};
        }
        return {.result = form->result()};
    }

private:
    Fill m_fill;
    bool m_measuring = true;
};

// The program side: "Dodaj" of the kind saves times per iteration, the user answering each form
// (with Measured, Saved, Boxes and LastBox); a box the user met fails the benchmark. The rights
// check, making, loading, showing and filling the form are not measured, nor the posted events
// and the deletion of the closed form after the command.
template <class User>
void RunProgramSaves(benchmark::State& state, User& user, int kind, int saves)
{
    user.Start(state);
    for (auto _ : state)
        for (int i = 0; i < saves; ++i) {
            user.Measure(false);
            DataM->InsertRecord(kind, nullptr, DataM->EditCommand, true, false);
            user.Measure(false);
            // The program's event loop delivers what the command posted and deletes the closed
            // form (deleteLater) after it; without it every form and event stays queued and each
            // next form opens slower.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            user.Measure(true);
        }
    user.Measured = nullptr;
    if (user.Saved == 0 || user.Boxes != 0)
        state.SkipWithError(("the entries were not saved alone: " + user.LastBox.toStdString()).c_str());
    state.counters["saved"] = double(user.Saved);
}

inline int RunBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete DataM.data();
    // A benchmark that stopped (its set-up failed, or it found a wrong answer) measured nothing:
    // the program says so to whatever runs it.
    return reporter.Failed() ? 1 : 0;
}

// Ends the message loop once it has painted the window (the paint event reaches the window first,
// its children after it within the same pass; the queued exit runs when the pass is over).
// ready tells whether the window is the one start-up is waiting for; then is run before the exit.
class FirstPaint final : public QObject
{
public:
    FirstPaint(std::function<QWidget*()> window, std::function<void()> then)
        : m_window(std::move(window)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done && watched == m_window()) {
            m_done = true;
            QMetaObject::invokeMethod(
                qApp, [this] { m_then(); QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<QWidget*()> m_window;
    std::function<void()> m_then;
    bool m_done = false;
};

// The counted part of a benchmark whose set-up is too slow to fill under callgrind's
// instrumentation: made just before the timed loop and gone after it. count-instructions with
// DORMO_COUNT_LOOP_ONLY=1 runs callgrind uninstrumented until here and counts only what runs
// while it lives (outside valgrind it does nothing).
class CountedLoop
{
public:
    CountedLoop() { CALLGRIND_START_INSTRUMENTATION; }
    ~CountedLoop() { CALLGRIND_STOP_INSTRUMENTATION; }
    CountedLoop(const CountedLoop&) = delete;
    CountedLoop& operator=(const CountedLoop&) = delete;
};
