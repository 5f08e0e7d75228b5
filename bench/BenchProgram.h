#pragma once
// What every benchmark program needs: a program context, a fresh database in a temporary folder
// with open connections, and the main that runs the benchmarks offscreen.

#include <functional>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "platform/base/Context.h"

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

inline int RunBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete DataM.data();
    return 0;
}
