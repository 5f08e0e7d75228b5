#include "support/FreshDatabase.h"

#include <QDir>
#include <QFile>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ConnectionString.h"

namespace {

// The schema is applied once per test program into a template file, which each test copies.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString candidate = dir.path() + QStringLiteral("/template.db");
        dormo::db::ConnectionSettings settings;
        settings.database = candidate;
        if (dormo::PrepareDatabase(settings))
            path = candidate;
        TConnectionString::Clear();
    }
    return path;
}

bool openProgram(const QString& databasePath)
{
    dormo::db::ConnectionSettings settings;
    settings.database = databasePath;
    if (!dormo::PrepareDatabase(settings))
        return false;
    DataM = new TDataM();
    return DataM->OpenConnections();
}

} // namespace

bool StartTestProgram(const QString& databasePath)
{
    ResetProgramState();
    Ctx = new TContext();
    const QString source = templateDatabase();
    if (source.isEmpty() || !QFile::copy(source, databasePath))
        return false;
    return openProgram(databasePath);
}

bool OpenTestProgram(const QString& databasePath)
{
    ResetProgramState();
    Ctx = new TContext();
    return openProgram(databasePath);
}

void StopTestProgram()
{
    delete DataM.data();
    delete Ctx;
    Ctx = nullptr;
    TConnectionString::Clear();
    ResetProgramState();
}

void FreshDatabase::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_logEntriesAtStart = THandleException::ReadEventLog().size();
    Ui = std::make_unique<ScriptedUi>();
    ASSERT_TRUE(StartTestProgram(DatabasePath())) << "the test database could not be prepared";
}

void FreshDatabase::TearDown()
{
    StopTestProgram();
    Ui.reset();
}

QString FreshDatabase::DatabasePath() const
{
    return m_dir.path() + QStringLiteral("/dormo.db");
}

TADOConnection& FreshDatabase::Db()
{
    return *DataM->EditConnection;
}

QStringList FreshDatabase::NewLogLines() const
{
    QStringList lines;
    const auto entries = THandleException::ReadEventLog();
    for (qsizetype i = m_logEntriesAtStart; i < entries.size(); ++i)
        lines.append(entries[i].text);
    return lines;
}
