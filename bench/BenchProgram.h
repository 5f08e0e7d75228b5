#pragma once
// What every benchmark program needs: a program context, a fresh database in a temporary folder
// with open connections, and the main that runs the benchmarks offscreen.

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/framework/BrowserTree.h"
#include "platform/base/Context.h"
#include "platform/db/SqlFunctions.h"

// Opens the program on a new database in dir; stops the benchmark when it cannot.
inline void OpenBenchProgram(const QTemporaryDir& dir)
{
    Ctx = new TContext();
    dormo::db::ConnectionSettings settings;
    settings.database = dir.path() + QStringLiteral("/bench.db");
    if (!dormo::PrepareDatabase(settings)) qFatal("database not prepared");
    DataM = new TDataM();
    if (!DataM->OpenConnections()) qFatal("connections not opened");
}

// The program on a new database in a temporary folder, filled once with the benchmark's rows.
class BenchProgram
{
public:
    explicit BenchProgram(const std::function<void(TADOConnection&)>& fill)
    {
        OpenBenchProgram(m_dir);
        fill(*DataM->EditConnection);
    }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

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

// A plain Qt connection (named "plain") to the benchmark's file, with the Polish collation and the
// functions its columns and statements use.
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

// Pairs of benchmarks named Something_Plain and Something_Program: after the runs, the ratio of
// each pair (the program's time over the plain one's) is printed under the table. With
// repetitions the medians are compared; on a shared machine run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// (and see count-instructions for a ratio that does not depend on the machine's load).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = run.GetAdjustedRealTime();
                m_medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !m_medians.count(name)) {
                m_times[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        const std::string plain = "_Plain";
        for (const auto& [name, time] : m_times) {
            const auto at = name.find(plain);
            if (at == std::string::npos)
                continue;
            std::string program = name;
            program.replace(at, plain.size(), "_Program");
            const auto other = m_times.find(program);
            if (other != m_times.end() && time > 0)
                std::printf("ratio %-50s %6.2fx\n", name.substr(0, at).c_str(), other->second / time);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians; // names whose time is a median of repetitions
};

inline int RunBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete DataM.data();
    return 0;
}
