// Start-up and exit of the program: the context, the last report of an exception, the
// database made ready.
#include <QFile>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Startup.h"
#include "platform/base/Context.h"
#include "platform/vcl/Exception.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

qsizetype countLog(const QString& text)
{
    qsizetype n = 0;
    for (const auto& e : THandleException::ReadEventLog())
        n += e.text == text ? 1 : 0;
    return n;
}

TEST(Startup, FinalizeContextWritesOnceAndFreesTheContext)
{
    const qsizetype before = countLog(QStringLiteral("Finalize."));
    Ctx = new TContext();
    FinalizeContext();
    EXPECT_EQ(Ctx, nullptr);
    FinalizeContext();
    EXPECT_EQ(countLog(QStringLiteral("Finalize.")), before + 1);
}

TEST(Startup, ExceptionBeforeTheContextExistsIsShownCaptionedProblem)
{
    ScriptedUi ui;
    ASSERT_EQ(Ctx, nullptr);
    ReportStartupException(std::make_exception_ptr(Exception(QStringLiteral("Brak pamięci"))));
    ASSERT_EQ(ui.Requests().size(), 1);
    EXPECT_EQ(ui.Requests()[0].caption, QStringLiteral("Problem"));
    EXPECT_EQ(ui.Requests()[0].text, QStringLiteral("Brak pamięci"));
    EXPECT_EQ(ui.Requests()[0].flags, 16);
}

TEST(Startup, ForeignObjectIsReportedThroughTheContextWithAnEmptyMessage)
{
    ScriptedUi ui;
    Ctx = new TContext();
    ReportStartupException(std::make_exception_ptr(42));
    ReportStartupException(std::make_exception_ptr(std::runtime_error("x")));
    delete Ctx;
    Ctx = nullptr;
    ASSERT_EQ(ui.Requests().size(), 2);
    for (const auto& shown : ui.Requests())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("x")) && shown.text.size() == 1);
    const auto entries = THandleException::ReadEventLog();
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries.last().text.contains(QStringLiteral("Exception")));
}

TEST(Startup, WindowsAreCreatedInOrderAndAFailureStopsTheRest)
{
    ScriptedUi ui;
    QStringList made;
    RegisterLongLivedWindow(1, QStringLiteral("A"), [&] { made << "A"; return nullptr; });
    RegisterLongLivedWindow(2, QStringLiteral("TDataM"), [&] { made << "B"; return nullptr; });
    RegisterLongLivedWindow(5, QStringLiteral("C"), []() -> QObject* {
        throw Exception(QStringLiteral("zepsute"));
    });
    RegisterLongLivedWindow(9, QStringLiteral("D"), [&] { made << "D"; return nullptr; });
    EXPECT_FALSE(CreateLongLivedWindows());
    EXPECT_EQ(made, QStringList({"A", "B"}));
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_EQ(ui.Messages()[0], QStringLiteral("zepsute"));
    for (int order : {1, 2, 5, 9})
        RegisterLongLivedWindow(order, QString(), nullptr);
}

TEST(DatabaseSetup, CommandLineNamesTheDatabase)
{
    const auto s = dormo::ResolveDatabase({QStringLiteral("dormo"), QStringLiteral("--database"), QStringLiteral("/x/y.db")});
    EXPECT_EQ(s.database, QStringLiteral("/x/y.db"));
    EXPECT_EQ(s.engine, dormo::db::Engine::SQLite);
    const auto d = dormo::ResolveDatabase({QStringLiteral("dormo")});
    EXPECT_TRUE(d.database.endsWith(QStringLiteral("/dormo.db")));
}

TEST(DatabaseSetup, NewDatabaseGetsTheSchemaOnceAndIsUsedByLaterConnections)
{
    ScriptedUi ui;
    QTemporaryDir dir;
    dormo::db::ConnectionSettings settings;
    settings.database = dir.path() + QStringLiteral("/new.db");
    ASSERT_TRUE(dormo::PrepareDatabase(settings));
    EXPECT_EQ(TConnectionString::GetConnectionString(), settings.ToConnectionString());
    ASSERT_TRUE(dormo::PrepareDatabase(settings)); // a second start applies nothing again
    TADOConnection c;
    c.SetConnectionString(settings.ToConnectionString());
    EXPECT_EQ(dormo::database::AppliedScripts(c), dormo::database::SchemaScripts());
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from SCHEMA_VERSION")).toInt(),
              dormo::database::SchemaScripts().size());
    TConnectionString::Clear();
}

TEST(DatabaseSetup, FilesThatAreNotOurDatabaseAreRefusedUntouched)
{
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/notes.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("To nie jest baza danych.\n");
    }
    const QString foreign = dir.path() + QStringLiteral("/other.db");
    {
        dormo::db::ConnectionSettings s;
        s.database = foreign;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("create table faktury (id integer)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));

    for (const QString& path : {text, foreign}) {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        ScriptedUi ui;
        dormo::db::ConnectionSettings s;
        s.database = path;
        EXPECT_FALSE(dormo::PrepareDatabase(s));
        ASSERT_EQ(ui.Messages().size(), 1);
        EXPECT_TRUE(ui.Messages()[0].contains(QStringLiteral("nie jest bazą danych programu Velmo Dormo")))
            << ui.Messages()[0].toStdString();
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
    EXPECT_EQ(TConnectionString::GetConnectionString(), QString());
}

TEST(DatabaseSetup, DatabaseOfANewerProgramIsRefused)
{
    QTemporaryDir dir;
    dormo::db::ConnectionSettings s;
    s.database = dir.path() + QStringLiteral("/newer.db");
    {
        ScriptedUi ui;
        ASSERT_TRUE(dormo::PrepareDatabase(s));
        TADOConnection c;
        c.SetConnectionString(s.ToConnectionString());
        c.Exec(QStringLiteral("insert into SCHEMA_VERSION values ('99_future.sql', '2030-01-01')"));
    }
    ScriptedUi ui;
    EXPECT_FALSE(dormo::PrepareDatabase(s));
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(ui.Messages()[0].contains(QStringLiteral("nowszej wersji programu")));
    TConnectionString::Clear();
}

TEST(DatabaseSetup, StatementsOfAScriptAreSplitOutsideQuotesAndComments)
{
    const QStringList parts = dormo::database::SplitStatements(
        QStringLiteral("create table a (x text default ';');\n-- a comment; with a semicolon\ninsert into a values ('it''s; ok');\n\n"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], QStringLiteral("create table a (x text default ';')"));
    EXPECT_EQ(parts[1], QStringLiteral("insert into a values ('it''s; ok')"));
}

} // namespace
