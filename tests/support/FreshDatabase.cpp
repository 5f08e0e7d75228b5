#include "support/FreshDatabase.h"
#include "support/SignInConnections.h"

#include <utility>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqlFunctions.h"

namespace {

QString schemaFingerprint(bool withServerFunctions);

// The folder of the SQLite template databases: the build tree's, unless DORMO_TEST_TEMPLATES
// names another.
QString templateFolder()
{
    const QString named = qEnvironmentVariable("DORMO_TEST_TEMPLATES");
    return named.isEmpty() ? QStringLiteral(DORMO_TEST_TEMPLATE_DIR) : named;
}

// The schema is applied once per build into a template file named after the scripts and the
// functions it was made from, which each test copies: a changed script names another template,
// so none is used stale. The test run makes it before the first test (the CTest fixture of the
// test programs); a test program run alone makes it when it is missing, and test programs
// starting together make it once.
QString templateDatabase()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString folder = templateFolder();
    // A file holds no functions (a connection registers them), so the test programs, which link
    // different sets of them, share one template.
    const QString fingerprint = schemaFingerprint(false);
    const QString candidate = folder + QStringLiteral("/dormo-") + fingerprint + QStringLiteral(".db");
    if (QFileInfo::exists(candidate))
        return path = candidate;
    if (!QDir().mkpath(folder)) {
        ADD_FAILURE() << "cannot create the folder of the test templates " << folder.toStdString();
        return {};
    }
    QLockFile lock(folder + QStringLiteral("/template.lock"));
    // Making it takes long on a loaded machine: a live maker's lock never goes stale (a dead
    // one's does at once).
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        ADD_FAILURE() << "cannot lock the folder of the test templates " << folder.toStdString();
        return {};
    }
    if (QFileInfo::exists(candidate))
        return path = candidate;
    // Made under a name of its own and renamed when complete: a template that exists is whole.
    const QString building =
        folder + QStringLiteral("/building-%1.db").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    dormo::db::ConnectionSettings settings;
    settings.database = building;
    const bool made = dormo::PrepareDatabase(settings);
    TConnectionString::Clear();
    if (!made || QFileInfo::exists(building + QStringLiteral("-wal")) || !QFile::rename(building, candidate)) {
        ADD_FAILURE() << "the test template " << candidate.toStdString() << " could not be made";
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(building + QLatin1String(suffix));
        return {};
    }
    QFile::remove(building + QStringLiteral("-shm"));
    // Templates of earlier schemas go; one a day old is no longer used by a run still going.
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& old : QDir(folder).entryInfoList({QStringLiteral("dormo-*.db")}, QDir::Files)) {
        if (old.absoluteFilePath() != QFileInfo(candidate).absoluteFilePath() && old.lastModified() < dayAgo)
            QFile::remove(old.absoluteFilePath());
    }
    return path = candidate;
}

// --- PostgreSQL ------------------------------------------------------------------------------
// With DORMO_TEST_ENGINE=PostgreSQL the tests run on the server that PGHOST, PGPORT and PGUSER
// name (scripts/test starts a throw-away one). The schema is applied once into a template
// database named after the scripts and functions it was built from, shared by every test
// program of the run; each test gets a database created from it and dropped afterwards.

QSqlDatabase serverAdministration()
{
    const QString name = QStringLiteral("dormo-test-administration");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setDatabaseName(QStringLiteral("postgres"));
    if (!db.open())
        ADD_FAILURE() << "no PostgreSQL server for the tests: " << db.lastError().text().toStdString();
    return db;
}

bool administer(const QString& sql)
{
    QSqlDatabase db = serverAdministration();
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return false;
}

QString schemaFingerprint(bool withServerFunctions)
{
    dormo::database::RegisterDatabaseCode();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& script : dormo::database::SchemaScripts()) {
        QFile f(QStringLiteral(":/dormo/schema/") + script);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(QByteArray(script.toUtf8() + f.readAll()));
    }
    if (withServerFunctions) {
        for (const auto& function : dormo::db::RegisteredSqlFunctions())
            hash.addData(function.serverDefinition.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

dormo::db::ConnectionSettings serverSettings(const QString& database)
{
    dormo::db::ConnectionSettings settings;
    settings.engine = dormo::db::Engine::PostgreSQL;
    settings.database = database;
    settings.host = qEnvironmentVariable("PGHOST");
    settings.port = qEnvironmentVariableIntValue("PGPORT");
    settings.user = qEnvironmentVariable("PGUSER");
    return settings;
}

QString serverTemplate()
{
    static QString name;
    if (!name.isEmpty())
        return name;
    const QString candidate = QStringLiteral("dormo_template_") + schemaFingerprint(true);
    // One test program builds it; the others wait for it.
    if (!administer(QStringLiteral("select pg_advisory_lock(7340)")))
        return {};
    QSqlQuery exists(serverAdministration());
    exists.prepare(QStringLiteral("select 1 from pg_database where datname = ?"));
    exists.addBindValue(candidate);
    bool ready = exists.exec() && exists.next();
    if (!ready) {
        const QString building = candidate + QStringLiteral("_b");
        ready = administer(QStringLiteral("drop database if exists %1 with (force)").arg(building)) &&
                administer(QStringLiteral("create database %1").arg(building)) &&
                dormo::PrepareDatabase(serverSettings(building));
        TConnectionString::Clear();
        ready = ready && administer(QStringLiteral("alter database %1 rename to %2").arg(building, candidate));
    }
    administer(QStringLiteral("select pg_advisory_unlock(7340)"));
    if (ready)
        name = candidate;
    return name;
}

dormo::db::ConnectionSettings settingsFor(const QString& databasePath)
{
    if (TestsRunOnServer())
        return serverSettings(databasePath);
    dormo::db::ConnectionSettings settings;
    settings.database = databasePath;
    return settings;
}

bool createDatabase(const QString& databasePath)
{
    if (!TestsRunOnServer()) {
        const QString source = templateDatabase();
        return !source.isEmpty() && QFile::copy(source, databasePath);
    }
    const QString source = serverTemplate();
    return !source.isEmpty() &&
           administer(QStringLiteral("drop database if exists %1 with (force)").arg(databasePath)) &&
           // Copied by files: the default copy through the write-ahead log costs the server three
           // times the CPU for a database of this many small tables.
           administer(QStringLiteral("create database %1 template %2 strategy file_copy").arg(databasePath, source));
}

// freshCopy: the database was just copied from this build's template, which is in the shape the
// program's start leaves a database in (the template is named after the scripts and functions it
// was made from), so the start's schema check is not run on it again: on a server it costs a
// connection of its own and a score of statements in every test.
// openConnections: false leaves the data module's connections to the test, which signs in
// through the main window as the program does (and the sign-in opens them).
bool openProgram(const QString& databasePath, bool freshCopy, bool openConnections)
{
    const dormo::db::ConnectionSettings settings = settingsFor(databasePath);
    if (freshCopy) {
        dormo::database::RegisterDatabaseCode();
        TConnectionString::Set(settings);
    } else if (!dormo::PrepareDatabase(settings)) {
        return false;
    }
    DataM = new TDataM();
    if (openConnections && !DataM->OpenConnections())
        return false;
    // As the program runs after its sign-in: every record operation goes through the real
    // rights check, and the administrator of a new database is signed in.
    InstallRightsCheck();
    SignInAsAdministrator();
    return true;
}

} // namespace

bool TestsRunOnServer()
{
    return qEnvironmentVariable("DORMO_TEST_ENGINE").compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

bool WaitForKilledSessionsToEnd(TADOConnection& db)
{
    if (!TestsRunOnServer()) return true;
    QDeadlineTimer deadline(60000);
    while (db.Scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                    "and state like 'idle in transaction%'"))
               .toInt() > 0) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

namespace {
QString refusalTrigger(const QString& table, const QString& event)
{
    return QStringLiteral("odmowa_") + QString(event).replace(u' ', u'_') + u'_' + table;
}
} // namespace

void AllowWrites(TADOConnection& db, const QString& table, const QString& event)
{
    const QString trigger = refusalTrigger(table, event);
    db.Exec(TestsRunOnServer() ? QStringLiteral("drop trigger %1 on %2").arg(trigger, table)
                               : QStringLiteral("drop trigger %1").arg(trigger));
}

void RefuseWrites(TADOConnection& db, const QString& table, const QString& event)
{
    const QString trigger = refusalTrigger(table, event);
    if (!TestsRunOnServer()) {
        db.Exec(QStringLiteral("create trigger %1 before %2 on %3 begin select raise(abort, 'odmowa'); end")
                    .arg(trigger, event, table));
        return;
    }
    db.Exec(QStringLiteral("create or replace function %1() returns trigger language plpgsql as $$ "
                           "begin raise exception 'odmowa'; end $$")
                .arg(trigger));
    db.Exec(QStringLiteral("create trigger %1 before %2 on %3 for each row execute function %1()")
                .arg(trigger, event, table));
}

QString Joined(TADOConnection& db, const QString& sql)
{
    QStringList values;
    for (dormo::db::Recordset rows = db.Query(sql); rows && !rows->AtEnd(); rows->Next())
        values.append(rows->Value(0).toString());
    return values.join(u',');
}

void SignInAsAdministrator()
{
    TAktualnyUzytkownik::ID = kAdministrator;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("Administrator");
    TAktualnyUzytkownik::Grupa1 = true;
    TAktualnyUzytkownik::GrupaInna = false;
}

bool PrepareTestTemplate()
{
    ResetProgramState();
    Ctx = new TContext();
    const bool made = !(TestsRunOnServer() ? serverTemplate() : templateDatabase()).isEmpty();
    delete Ctx;
    Ctx = nullptr;
    ResetProgramState();
    return made;
}

namespace {
bool signInOpensConnections = false;

// Whether the fixture being set up signs in through the main window; asked once per set-up.
bool takeSignInOpensConnections()
{
    return std::exchange(signInOpensConnections, false);
}

bool startTestProgram(const QString& databasePath, bool openConnections)
{
    ResetProgramState();
    Ctx = new TContext();
    if (!createDatabase(databasePath))
        return false;
    return openProgram(databasePath, true, openConnections);
}
} // namespace

bool StartTestProgram(const QString& databasePath)
{
    return startTestProgram(databasePath, true);
}

void SignInWillOpenConnections()
{
    signInOpensConnections = true;
}

bool OpenTestProgram(const QString& databasePath)
{
    ResetProgramState();
    Ctx = new TContext();
    return openProgram(databasePath, false, true);
}

void StopTestProgram()
{
    SetObjectOperationCheck(nullptr);
    SetObjectEditCheck(nullptr);
    delete DataM.data();
    delete Ctx;
    Ctx = nullptr;
    TConnectionString::Clear();
    ResetProgramState();
}

void FreshDatabase::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // A home of its own for every test, so settings files one test writes (window positions,
    // list layouts) are not read by the next test of the same program.
    qputenv("HOME", m_dir.path().toUtf8());
    m_logEntriesAtStart = THandleException::ReadEventLog().size();
    Ui = std::make_unique<ScriptedUi>();
    ASSERT_TRUE(startTestProgram(DatabasePath(), !takeSignInOpensConnections()))
        << "the test database could not be prepared";
}

void FreshDatabase::TearDown()
{
    StopTestProgram();
    RestoreRegistrations(std::move(m_registrations));
    Ui.reset();
    if (TestsRunOnServer())
        administer(QStringLiteral("drop database if exists %1 with (force)").arg(DatabasePath()));
}

QString FreshDatabase::DatabasePath() const
{
    if (TestsRunOnServer()) {
        // A name of its own for every test of every test program running at once.
        static int number = 0;
        if (m_serverName.isEmpty())
            m_serverName = QStringLiteral("dormo_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++number);
        return m_serverName;
    }
    return m_dir.path() + QStringLiteral("/dormo.db");
}

TADOConnection& FreshDatabase::Db()
{
    return *DataM->EditConnection;
}

QVariant FreshDatabase::CommittedScalar(const QString& sql, const QVariantMap& params)
{
    if (TestsRunOnServer()) {
        TADOConnection other;
        other.SetConnectionString(Db().ConnectionString());
        return other.Scalar(sql, params);
    }
    // On a file the program's own connections share one handle: a second handle of the file.
    QVariant value;
    const QString name = QStringLiteral("another workstation");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(DatabasePath());
        EXPECT_TRUE(other.open()) << other.lastError().text().toStdString();
        dormo::db::InstallSqliteExtensions(*static_cast<void**>(other.driver()->handle().data()));
        QSqlQuery q(other);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        if (q.next()) value = q.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

QStringList FreshDatabase::NewLogLines() const
{
    QStringList lines;
    const auto entries = THandleException::ReadEventLog();
    for (qsizetype i = m_logEntriesAtStart; i < entries.size(); ++i)
        lines.append(entries[i].text);
    return lines;
}
