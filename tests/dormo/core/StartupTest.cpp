// Start-up and exit of the program: the context, the last report of an exception, the
// database made ready.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <iostream>
#include <grp.h>
#include <unistd.h>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "database/procedures/TableStamps.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Startup.h"
#include "platform/base/Context.h"
#include "platform/vcl/Exception.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

// What a database file holds, byte for byte (empty when it cannot be read).
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Preparing the database at the path fails with one message containing the text, and the file
// stays as it was; gives the message.
QString refusedUntouched(const QString& path, const QString& text)
{
    const QByteArray bytes = fileBytes(path);
    EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
    ScriptedUi ui;
    ui.ExpectMessage(text);
    dormo::db::ConnectionSettings s;
    s.database = path;
    EXPECT_FALSE(dormo::PrepareDatabase(s));
    const QStringList shown = ui.Messages();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(fileBytes(path), bytes) << path.toStdString();
    EXPECT_EQ(TConnectionString::GetConnectionString(), QString()) << "a refused database is not used";
    return shown.value(0);
}

// Root writes any file whatever its permissions, so the read-only case runs in this test program
// started again as the unprivileged user "nobody", on a copy in a folder that user can read but
// not write.
void readOnlyAsAnotherUser(const QString& source)
{
    QTemporaryDir shared(QStringLiteral("/tmp/dormo-tylko-odczyt-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    const QString path = shared.path() + QStringLiteral("/tylko-odczyt.db");
    ASSERT_TRUE(QFile::copy(source, path));
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readable));
    ASSERT_TRUE(QFile::setPermissions(shared.path(), readable | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                                         QFileDevice::ExeGroup | QFileDevice::ExeOther |
                                                         QFileDevice::WriteOwner | QFileDevice::WriteUser));
    constexpr int cannotDrop = 77;
    QProcess helper;
    helper.setChildProcessModifier([] {
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(cannotDrop);
    });
    ASSERT_TRUE(StartHelperTest(helper, "DatabaseSetupHelper.DISABLED_AReadOnlyDatabaseIsReportedAsSuch",
                                {{QStringLiteral("DORMO_READONLY_DB"), path}, {QStringLiteral("TMPDIR"), QStringLiteral("/tmp")}}));
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(-1));
    const QString output = QString::fromUtf8(helper.readAllStandardOutput() + helper.readAllStandardError());
    if (helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == cannotDrop) {
        std::cout << "[   NOTE   ] this system does not let the tests become another user: read-only case skipped\n";
        return;
    }
    EXPECT_EQ(helper.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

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
    ui.ExpectMessage(QStringLiteral("Brak pamięci"));
    ASSERT_EQ(Ctx, nullptr);
    ReportStartupException(std::make_exception_ptr(Exception(QStringLiteral("Brak pamięci"))));
    ASSERT_EQ(ui.Requests().size(), 1);
    EXPECT_EQ(ui.Requests()[0].caption, QStringLiteral("Problem"));
    EXPECT_EQ(ui.Requests()[0].text, QStringLiteral("Brak pamięci"));
    EXPECT_EQ(ui.Requests()[0].flags, 16);
}

TEST(Startup, ForeignObjectIsReportedThroughTheContextWithTheGeneralText)
{
    ScriptedUi ui;
    ui.ExpectMessage(QString());
    ui.ExpectMessage(QString());
    Ctx = new TContext();
    ReportStartupException(std::make_exception_ptr(42));
    ReportStartupException(std::make_exception_ptr(std::runtime_error("x")));
    delete Ctx;
    Ctx = nullptr;
    ASSERT_EQ(ui.Requests().size(), 2);
    // Neither is an exception of the program: what they carry is not shown to the user.
    for (const auto& shown : ui.Requests())
        EXPECT_EQ(shown.text, QStringLiteral("Wystąpił nieoczekiwany błąd."));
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
    ui.ExpectMessage(QStringLiteral("zepsute"));
    EXPECT_FALSE(CreateLongLivedWindows());
    EXPECT_EQ(made, QStringList({"A", "B"}));
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_EQ(ui.Messages()[0], QStringLiteral("zepsute"));
    for (int order : {1, 2, 5, 9})
        RegisterLongLivedWindow(order, QString(), nullptr);
}

TEST(Startup, QtsOwnDialogsAndButtonsSpeakPolish)
{
    ASSERT_TRUE(InstallQtTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    const struct
    {
        QAbstractButton* button;
        const char* text;
    } cases[] = {
        {box.button(QMessageBox::Yes), "Tak"},
        {box.button(QMessageBox::No), "Nie"},
        {box.button(QMessageBox::Cancel), "Anuluj"},
        {buttons.button(QDialogButtonBox::Close), "Zamknij"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.text;
        EXPECT_EQ(c.button->text().remove(u'&'), QString::fromUtf8(c.text));
    }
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

// The program keeps change stamps of some tables from its start, before it builds a new database:
// the seeds' writes to those tables are stamped, and the seeds' own stamps must not collide.
TEST(DatabaseSetup, ANewDatabaseIsBuiltWhileTheStampedTablesAreWatched)
{
    ScriptedUi ui;
    dormo::database::RegisterTableStamps();
    dormo::database::RegisterStampedTable(QStringLiteral("KRAJE"));
    QTemporaryDir dir;
    dormo::db::ConnectionSettings settings;
    settings.database = dir.path() + QStringLiteral("/stamped.db");
    ASSERT_TRUE(dormo::PrepareDatabase(settings));
    TADOConnection c;
    c.SetConnectionString(settings.ToConnectionString());
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from KP_ZMIANA_TABELI where TABELA = 'KRAJE'")).toInt(), 1);
    c.Close();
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
        refusedUntouched(path, QStringLiteral("nie jest bazą danych programu Velmo Dormo"));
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
    ui.ExpectMessage(QStringLiteral("nowszej wersji programu"));
    EXPECT_FALSE(dormo::PrepareDatabase(s));
    EXPECT_EQ(ui.Messages().size(), 1);
    TConnectionString::Clear();
}

// A database of ours that is damaged or cannot be written is reported in the engine's words,
// never as a file of another program, and the file stays as it was.
TEST(DatabaseSetup, ADamagedOrReadOnlyDatabaseIsReportedAsSuchAndLeftUntouched)
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/zrodlo.db");
    {
        ScriptedUi ui;
        dormo::db::ConnectionSettings s;
        s.database = source;
        ASSERT_TRUE(dormo::PrepareDatabase(s));
        TConnectionString::Clear();
    }
    const struct
    {
        const char* name;
        qint64 at;        // where the damage starts (-1: none)
        qint64 length;
        bool readOnly;
        const char* said;
    } cases[] = {
        {"naglowek", 16, 80, false, "plik bazy danych jest uszkodzony"},
        {"katalog", 100, 3900, false, "plik bazy danych jest uszkodzony"},
        {"tylko-odczyt", -1, 0, true, "tylko do odczytu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && ::geteuid() == 0) {
            readOnlyAsAnotherUser(source);
            continue;
        }
        const QString path = dir.path() + u'/' + QString::fromLatin1(c.name) + QStringLiteral(".db");
        ASSERT_TRUE(QFile::copy(source, path));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            if (c.at >= 0) {
                file.seek(c.at);
                file.write(QByteArray(c.length, '\x5a'));
            }
        }
        if (c.readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        const QString shown = refusedUntouched(path, QStringLiteral("Nie można otworzyć bazy danych"));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.said))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("nie jest bazą danych programu"))) << shown.toStdString();
    }
}

// A folder named as the database file cannot be opened as one: the message says why in the
// program's own words, and nothing is made in the folder.
TEST(DatabaseSetup, AFolderNamedAsTheDatabaseIsReportedAsAFolder)
{
    QTemporaryDir dir;
    ScriptedUi ui;
    ui.ExpectMessage(QStringLiteral("Nie można otworzyć bazy danych"));
    dormo::db::ConnectionSettings s;
    s.database = dir.path();
    EXPECT_FALSE(dormo::PrepareDatabase(s));
    const QStringList shown = ui.Messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("podana ścieżka jest folderem, a nie plikiem bazy danych")))
        << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains(QStringLiteral("Cannot open database"))) << shown[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(TConnectionString::GetConnectionString(), QString());
}

// The read-only file as a user who may not write it, in this test program run again.
TEST(DatabaseSetupHelper, DISABLED_AReadOnlyDatabaseIsReportedAsSuch)
{
    const QString path = qEnvironmentVariable("DORMO_READONLY_DB");
    if (path.isEmpty()) GTEST_SKIP() << "run by ADamagedOrReadOnlyDatabaseIsReportedAsSuchAndLeftUntouched";
    ASSERT_NE(::geteuid(), 0u);
    const QString shown = refusedUntouched(path, QStringLiteral("Nie można otworzyć bazy danych"));
    EXPECT_TRUE(shown.contains(QStringLiteral("tylko do odczytu"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("nie jest bazą danych programu"))) << shown.toStdString();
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
