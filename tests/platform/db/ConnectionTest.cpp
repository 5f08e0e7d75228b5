// Connections, transactions, commands and datasets over an SQLite file.
#include <cmath>
#include <functional>
#include <utility>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Session.h"
#include "platform/db/SqlFunctions.h"
#include "platform/grid/FirstPageReader.h"
#include "platform/grid/GridRows.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + QStringLiteral("/t.db");
        a.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_path);
        b.SetConnectionString(a.ConnectionString());
        a.Exec(QStringLiteral("create table T (ID integer primary key, NAZWA varchar(40) collate POLISH)"));
    }

    // Another process's view of the file: may it take the write lock right now?
    bool fileIsWritableByAnotherProcess()
    {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(m_path.toUtf8().constData(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 0);
        const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK;
    }

    int count() { return b.Scalar(QStringLiteral("select count(*) from T")).toInt(); }

    QTemporaryDir m_dir;
    QString m_path;
    TADOConnection a;
    TADOConnection b;
};

TEST_F(ConnectionTest, ConnectionsOfOneProcessShareOnePhysicalConnection)
{
    b.Open();
    EXPECT_EQ(a.session(), b.session());
    a.BeginTrans();
    a.Exec(QStringLiteral("insert into T values (1, 'a')"));
    EXPECT_EQ(count(), 1); // the editor's uncommitted row is visible to the lists
    a.RollbackTrans();
    EXPECT_EQ(count(), 0);
}

TEST_F(ConnectionTest, TransactionTakesTheFileLockOnlyAtItsFirstWrite)
{
    a.BeginTrans();
    EXPECT_TRUE(a.InTransaction());
    a.Scalar(QStringLiteral("select count(*) from T"));
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
    a.Exec(QStringLiteral("insert into T values (1, 'a')"));
    EXPECT_FALSE(fileIsWritableByAnotherProcess());
    a.CommitTrans();
    EXPECT_FALSE(a.InTransaction());
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
    EXPECT_EQ(count(), 1);
}

// A counter's write whose commit does not wait for the disk: committed at once for every other
// reader, commits wait for the disk again afterwards (also when it failed), and inside a running
// transaction it is part of that transaction.
TEST_F(ConnectionTest, AnUnsyncedWriteCommitsAtOnceAndLeavesCommitsSynced)
{
    const auto synchronous = [this] { return a.Scalar(QStringLiteral("PRAGMA synchronous")).toInt(); };
    const auto otherProcessCount = [this] {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(m_path.toUtf8().constData(), &other), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "select count(*) from T", -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(other);
        return n;
    };
    const auto insert = [this](int id) {
        int read = 0;
        a.session()->RunInOwnTransactionUnsynced(
            dormo::db::ParseSql(QStringLiteral("insert into T (ID, NAZWA) values (:id, 'a') returning ID")), {id},
            [&read](QSqlQuery& q) {
                ASSERT_TRUE(q.next());
                read = q.value(0).toInt();
            });
        return read;
    };
    a.Open();
    ASSERT_EQ(synchronous(), 2);
    EXPECT_EQ(insert(1), 1);
    EXPECT_EQ(otherProcessCount(), 1);
    EXPECT_EQ(synchronous(), 2);
    EXPECT_THROW(insert(1), EADOError);
    EXPECT_EQ(synchronous(), 2);

    a.BeginTrans();
    a.Exec(QStringLiteral("insert into T values (2, 'b')"));
    EXPECT_EQ(insert(3), 3);
    a.RollbackTrans();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(synchronous(), 2);
}

// A write kept for the transaction (a usage event) takes no lock while the transaction has only
// read; it is made in the transaction at its first own write or at its commit, belongs to the
// level that kept it, and a failure of it is reported aside and spoils nothing of the caller's.
TEST_F(ConnectionTest, AWriteKeptForTheTransactionTakesNoLockUntilTheTransactionWrites)
{
    QStringList failures;
    const auto keep = [&](int id) {
        a.ExecWhenTransactionWrites(QStringLiteral("insert into T values (:id, 'kept')"), {{QStringLiteral("id"), id}},
                                    [&](const QString& message) { failures.append(message); });
    };
    const auto rows = [this] {
        QStringList ids;
        for (auto r = b.Query(QStringLiteral("select ID from T order by ID")); !r->AtEnd(); r->Next())
            ids.append(r->Value(0).toString());
        return ids.join(u',');
    };

    // Kept, then committed without another write: made at the commit.
    a.BeginTrans();
    keep(1);
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
    EXPECT_EQ(rows(), QString());
    a.CommitTrans();
    EXPECT_EQ(rows(), QStringLiteral("1"));

    // Kept in an inner level: its rollback drops it, its commit hands it to the outer level,
    // whose first own write makes it.
    a.BeginTrans();
    b.BeginTrans();
    keep(2);
    b.RollbackTrans();
    b.BeginTrans();
    keep(3);
    b.CommitTrans();
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
    a.Exec(QStringLiteral("insert into T values (10, 'own')"));
    EXPECT_EQ(rows(), QStringLiteral("1,3,10"));
    a.RollbackTrans();
    EXPECT_EQ(rows(), QStringLiteral("1"));

    // Outside a transaction it is made at once; a kept one that fails later is reported aside.
    keep(4);
    EXPECT_EQ(rows(), QStringLiteral("1,4"));
    a.BeginTrans();
    keep(1);
    a.Exec(QStringLiteral("insert into T values (11, 'own')"));
    a.CommitTrans();
    EXPECT_EQ(rows(), QStringLiteral("1,4,11"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive) ||
                failures[0].contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive))
        << failures[0].toStdString();
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
}

TEST_F(ConnectionTest, InnerTransactionsAreSavepointsOfTheOuterOne)
{
    a.BeginTrans();
    a.Exec(QStringLiteral("insert into T values (1, 'a')"));
    b.BeginTrans();
    b.Exec(QStringLiteral("insert into T values (2, 'b')"));
    b.RollbackTrans();
    EXPECT_EQ(count(), 1);
    b.BeginTrans();
    b.Exec(QStringLiteral("insert into T values (3, 'c')"));
    b.CommitTrans();
    EXPECT_EQ(count(), 2);
    a.RollbackTrans(); // undoes what the inner one committed too
    EXPECT_EQ(count(), 0);
}

// A transaction whose begin another program's write lock refuses fails with the engine's cause
// and leaves nothing open; once the lock is gone transactions begin, nest, roll back and commit
// again, round after round, with the same statements.
TEST_F(ConnectionTest, ABeginRefusedWhileAnotherProgramWritesFailsAndTheNextTransactionsRun)
{
    a.Open();
    a.Exec(QStringLiteral("pragma busy_timeout = 20"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    a.BeginTrans();
    EXPECT_THROW(a.Exec(QStringLiteral("insert into T values (1, 'a')")), EADOError);
    a.RollbackTrans();
    EXPECT_FALSE(a.InTransaction());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        a.BeginTrans();
        a.Exec(QStringLiteral("insert into T values (:id, 'outer')"), {{QStringLiteral("id"), 10 + round}});
        b.BeginTrans();
        b.Exec(QStringLiteral("insert into T values (:id, 'undone')"), {{QStringLiteral("id"), 20 + round}});
        b.RollbackTrans();
        b.BeginTrans();
        b.Exec(QStringLiteral("insert into T values (:id, 'inner')"), {{QStringLiteral("id"), 30 + round}});
        b.CommitTrans();
        EXPECT_FALSE(fileIsWritableByAnotherProcess());
        a.CommitTrans();
        EXPECT_TRUE(fileIsWritableByAnotherProcess());
        EXPECT_EQ(count(), 2 * (round + 1));
    }
    a.BeginTrans();
    a.Exec(QStringLiteral("insert into T values (40, 'gone')"));
    a.RollbackTrans();
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(b.Scalar(QStringLiteral("select group_concat(ID) from (select ID from T order by ID)")).toString(),
              QStringLiteral("10,11,12,30,31,32"));
}

TEST_F(ConnectionTest, ClosingAConnectionRollsBackWhatItLeftOpen)
{
    {
        TADOConnection c;
        c.SetConnectionString(a.ConnectionString());
        c.BeginTrans();
        c.Exec(QStringLiteral("insert into T values (1, 'a')"));
    }
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(fileIsWritableByAnotherProcess());
    EXPECT_THROW(a.CommitTrans(), EADOError);
}

TEST_F(ConnectionTest, BoundValuesStayValues)
{
    const QString hostile = QStringLiteral("x'); delete from T; --");
    a.Exec(QStringLiteral("insert into T values (1, :n)"), {{QStringLiteral("n"), hostile}});
    a.Exec(QStringLiteral("insert into T values (2, :n)"), {{QStringLiteral("n"), QStringLiteral("100% O'Brien")}});
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(a.Scalar(QStringLiteral("select NAZWA from T where ID = :id"), {{QStringLiteral("ID"), 1}}).toString(),
              hostile);
    EXPECT_THROW(a.Exec(QStringLiteral("select :missing")), EADOError);
}

TEST_F(ConnectionTest, EngineErrorsNameTheConstraints)
{
    a.Exec(QStringLiteral("create table P (ID integer primary key, KOD varchar(5), "
                          "constraint CK_P_KOD_UPPER check (KOD = upper(KOD)))"));
    a.Exec(QStringLiteral("create unique index AK_P_KOD on P (KOD)"));
    a.Exec(QStringLiteral("create table C (ID integer primary key, ID_P integer constraint FK_C_P references P (ID))"));
    a.Exec(QStringLiteral("insert into P values (1, 'A')"));
    a.Exec(QStringLiteral("insert into C values (1, 1)"));
    const std::pair<QString, QString> cases[] = {
        {"insert into P values (2, 'A')", "AK_P_KOD"},
        {"insert into P values (3, 'b')", "CK_P_KOD_UPPER"},
        {"delete from P where ID = 1", "FK_C_P"},
        {"insert into C values (2, 99)", "FK_C_P"},
    };
    for (const auto& [sql, constraint] : cases) {
        try {
            a.Exec(sql);
            ADD_FAILURE() << "no error for " << sql.toStdString();
        } catch (const EADOError& e) {
            EXPECT_TRUE(e.Message.contains(constraint)) << e.Message.toStdString();
        }
    }
}

TEST_F(ConnectionTest, ProcedureRunsInTheCallersTransaction)
{
    dormo::db::RegisterProcedure({QStringLiteral("TEST_Dodaj"), {QStringLiteral("@ID"), QStringLiteral("@Nazwa")},
                                  [](dormo::db::ProcedureCall& call) {
                                      call.Connection.Exec(QStringLiteral("insert into T values (:id, :n)"),
                                                           {{QStringLiteral("id"), call.Arg(QStringLiteral("ID"))},
                                                            {QStringLiteral("n"), call.Arg(QStringLiteral("@Nazwa"))}});
                                      dormo::db::RowSet first{{QStringLiteral("X")}, {{1}}};
                                      dormo::db::RowSet second{{QStringLiteral("Y")}, {{2}, {3}}};
                                      call.Results = {first, second};
                                      call.ReturnValue = 5;
                                  }});
    a.BeginTrans();
    TADOCommand command;
    command.SetConnection(&a);
    command.CommandType = cmdStoredProc;
    command.SetCommandText(QStringLiteral("dbo.TEST_Dodaj;1"));
    command.Parameters()->CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {});
    command.Parameters()->CreateParameter(QStringLiteral("@ID"), ftInteger, pdInput, 0, 10);
    command.Parameters()->CreateParameter(QStringLiteral("@Nazwa"), ftString, pdInput, 0, QStringLiteral("z"));
    auto rows = command.Execute();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Value(0).toInt(), 1);
    auto more = command.NextRecordset();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->RowCount(), 2);
    EXPECT_EQ(command.Parameters()->ParamByName(QStringLiteral("RETURN_VALUE"))->Value.toInt(), 5);
    EXPECT_EQ(count(), 1);
    a.RollbackTrans();
    EXPECT_EQ(count(), 0);

    a.ExecProc(QStringLiteral("test_dodaj"), {11, QStringLiteral("y")});
    EXPECT_EQ(count(), 1);
    // A procedure nobody registered is refused, and the hook the tests fail on hears of it.
    QStringList missing;
    const auto kept = dormo::db::SetMissingProcedureHook([&missing](const QString& name) { missing << name; });
    EXPECT_THROW(a.ExecProc(QStringLiteral("NIE_MA")), EADOError);
    dormo::db::SetMissingProcedureHook(kept);
    EXPECT_EQ(missing, QStringList{QStringLiteral("NIE_MA")});
}

TEST_F(ConnectionTest, ProgramFunctionsAndPolishOrderInSql)
{
    dormo::db::RegisterSqlFunction({QStringLiteral("TEST_DWA_RAZY"), 1,
                                    [](const QVariantList& args) { return QVariant(args.at(0).toInt() * 2); }});
    TADOConnection c; // functions are installed on connections opened after registration
    c.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/f.db"));
    EXPECT_EQ(c.Scalar(QStringLiteral("select TEST_DWA_RAZY(21)")).toInt(), 42);

    int id = 0;
    for (const char* name : {"Żak", "Łukasz", "Lucyna", "zenon", "Marek", "ósemka", "Oskar", "Ćma", "Cezary"})
        a.Exec(QStringLiteral("insert into T values (:id, :n)"), {{QStringLiteral("id"), ++id}, {QStringLiteral("n"), QString::fromUtf8(name)}});
    QStringList sorted;
    auto rows = a.Query(QStringLiteral("select NAZWA from T order by NAZWA"));
    for (; !rows->AtEnd(); rows->Next())
        sorted.append(rows->Value(0).toString());
    EXPECT_EQ(sorted, QStringList({"Cezary", "Ćma", "Lucyna", "Łukasz", "Marek", "Oskar", "ósemka", "zenon", "Żak"}));
}

// Each column reads with the kind its declared type names, however often the type recurs and
// whichever statement named it first.
TEST_F(ConnectionTest, ColumnsReadWithTheKindsOfTheirDeclaredTypes)
{
    using dormo::db::ColumnKind;
    a.Exec(QStringLiteral("create table K (A integer, B numeric(15,2), C varchar(30), D date, E numeric(15,2), "
                          "F INTEGER, G timestamp, H bit, I)"));
    a.Exec(QStringLiteral("create table L (A date, B varchar(30), C integer, D numeric(15,2))"));
    const QList<ColumnKind> k{ColumnKind::Integer, ColumnKind::Number,   ColumnKind::Text,
                              ColumnKind::Date,    ColumnKind::Number,   ColumnKind::Integer,
                              ColumnKind::DateTime, ColumnKind::Boolean, ColumnKind::Unknown};
    const QList<ColumnKind> l{ColumnKind::Date, ColumnKind::Text, ColumnKind::Integer, ColumnKind::Number};
    const std::pair<const char*, QList<ColumnKind>> cases[] = {
        {"select * from K", k}, {"select * from L", l}, {"select * from K", k}, {"select D, A from L", {l[3], l[0]}}};
    for (const auto& [sql, kinds] : cases)
        EXPECT_EQ(a.Execute(QString::fromLatin1(sql))->ColumnKinds(), kinds) << sql;
}

// A record is read with its columns written out (so the statement stays prepared): the list
// gives what "select *" gives, names the engine would read as keywords included, and follows a
// column this connection adds.
TEST_F(ConnectionTest, TheSelectListOfATableReadsWhatTheStarReads)
{
    a.Exec(QStringLiteral("create table R (ID integer primary key, \"Order\" varchar(10), Kwota numeric(15,2), "
                          "\"GROUP\" integer, D date)"));
    a.Exec(QStringLiteral("insert into R values (1, 'x', 12.5, 3, '2026-12-01')"));
    const auto session = a.session();
    const auto sameAsStar = [&](const char* step) {
        const QString list = session->SelectListOf(QStringLiteral("R"));
        const auto named = a.Execute(QStringLiteral("select ") + list + QStringLiteral(" from R where ID = 1"));
        const auto star = a.Execute(QStringLiteral("select * from R where ID = 1"));
        EXPECT_EQ(named->ColumnNames(), star->ColumnNames()) << step;
        EXPECT_EQ(named->ColumnKinds(), star->ColumnKinds()) << step;
        for (int i = 0; i < star->ColumnNames().size(); ++i)
            EXPECT_EQ(named->Value(i), star->Value(i)) << step << " " << star->ColumnNames()[i].toStdString();
    };
    sameAsStar("as made");
    a.Exec(QStringLiteral("alter table R add column UWAGI varchar(20)"));
    a.Exec(QStringLiteral("update R set UWAGI = 'u'"));
    sameAsStar("after a column was added");
    EXPECT_TRUE(session->SelectListOf(QStringLiteral("R")).contains(QStringLiteral("UWAGI")));
    EXPECT_THROW(session->SelectListOf(QStringLiteral("NO_SUCH_TABLE")), EADOError);
}

TEST_F(ConnectionTest, DataSetReadsCountsAndGoesBack)
{
    for (int i = 1; i <= 5; ++i)
        a.Exec(QStringLiteral("insert into T values (:i, :n)"), {{QStringLiteral("i"), i}, {QStringLiteral("n"), QString::number(i * 10)}});
    TADODataSet ds;
    ds.SetConnection(&a);
    ds.SetCommandText(QStringLiteral("select ID, NAZWA from T where ID >= :od order by ID"));
    ds.Parameters()->ParamByName(QStringLiteral("od"))->Value = 2;
    ds.Open();
    ds.Next();
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 4);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 4); // counting keeps the place
    ds.First();
    EXPECT_EQ(ds.Fields(1)->AsString(), QStringLiteral("20"));
    ds.Last();
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 5);
    EXPECT_EQ(ds.FindField(QStringLiteral("NIE")), nullptr);

    TADODataSet update;
    update.SetConnection(&a);
    update.SetCommandText(QStringLiteral("update T set NAZWA = 'x'"));
    try {
        update.Open();
        FAIL();
    } catch (const EADOError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("CommandText does not return a result set"));
    }
    EXPECT_FALSE(update.Active());
    EXPECT_EQ(a.Scalar(QStringLiteral("select count(*) from T where NAZWA = 'x'")).toInt(), 5);
}

// Counting or going back after rows were read gives every row; a statement that writes never
// runs a second time for it, one that only reads may.
TEST_F(ConnectionTest, CountingAfterReadingNeverRunsAWritingStatementAgain)
{
    const struct
    {
        const char* sql;
        int rows;       // the rows the statement gives
        int tableRows;  // the rows of T afterwards
    } cases[] = {
        {"insert into T (ID, NAZWA) values (1, 'a'), (2, 'b'), (3, 'c') returning ID", 3, 3},
        {"update T set NAZWA = NAZWA || 'x' returning ID", 3, 3},
        {"select ID from T order by ID", 3, 3},
        {"with W as (select ID from T) select ID from W order by ID", 3, 3},
        {"delete from T where ID >= 2 returning ID", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        dormo::db::Recordset rows = a.Query(QString::fromLatin1(c.sql));
        ASSERT_TRUE(rows);
        const int first = rows->Value(0).toInt();
        rows->Next();
        EXPECT_EQ(rows->RowCount(), c.rows);
        EXPECT_EQ(rows->Position(), 1);
        rows->First();
        EXPECT_EQ(rows->Value(0).toInt(), first);
        EXPECT_EQ(count(), c.tableRows);
    }
    EXPECT_EQ(b.Scalar(QStringLiteral("select group_concat(NAZWA) from T")), QVariant(QStringLiteral("ax")));
}

TEST_F(ConnectionTest, OnlyStatementsThatChangeNothingCountAsReading)
{
    const struct
    {
        const char* sql;
        bool reading;
    } cases[] = {
        {"select * from T", true},
        {"  (select 1)", true},
        {"values (1)", true},
        {"with W as (select 1) select * from W", true},
        {"with W as (delete from T returning ID) select * from W", false},
        {"insert into T values (1, 'a') returning ID", false},
        {"update T set NAZWA = 'a' returning ID", false},
        {"select NEWID()", false},
        {"select x.newid (  ) from T x", false},
        {"select MYNEWID, NEWIDS from T", true},
        {"exec KP_Cos 1", false},
    };
    dormo::db::RegisterSqlFunction({.name = QStringLiteral("NEWID"), .argumentCount = 0,
                                    .body = [](const QVariantList&) { return QVariant(1); }, .deterministic = false});
    for (const auto& c : cases)
        EXPECT_EQ(dormo::db::IsReadingStatement(QString::fromLatin1(c.sql)), c.reading) << c.sql;
}


// A list's page is read straight from the engine, without the driver's variants: every cell, every
// column name and every bound value must come out as the driver's own reading gives them.
class DirectPageTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        a.Exec(QStringLiteral("create table V (ID integer primary key, I integer, R real, S varchar(20), B blob, "
                              "N numeric(15,2), D date)"));
        const QVariant null;
        const QVariantList rows[] = {
            {1, 42, 1234.25, QStringLiteral("Zażółć"), QByteArray("\x00\x01", 2), 12.5, QStringLiteral("2026-03-31")},
            {2, null, null, null, null, null, null},
            {3, qlonglong(-9000000000000LL), -0.0, QStringLiteral(""), QByteArray(""), 7, QStringLiteral("")},
            {4, 0, 1e300, QString(5000, u'x'), null, QStringLiteral("abc"), null},
        };
        for (const QVariantList& row : rows)
            a.Run(QStringLiteral("insert into V values (?, ?, ?, ?, ?, ?, ?)"), row);
    }

    // The page as the driver's cursor gives it, row by row.
    dormo::grid::GridPage driverPage(const QString& sql, const QVariantMap& params)
    {
        const dormo::db::Recordset rows = a.Query(sql, params);
        dormo::grid::GridPage page(rows->ColumnNames(), 50);
        for (; !rows->AtEnd(); rows->Next())
            page.AddRow(*rows);
        return page;
    }

    void expectSamePages(const QString& sql, const QVariantMap& params)
    {
        SCOPED_TRACE(sql.toStdString());
        const dormo::grid::GridPage direct = dormo::grid::ReadPage(a, sql, params, 50);
        const dormo::grid::GridPage driver = driverPage(sql, params);
        EXPECT_EQ(direct.ColumnNames(), driver.ColumnNames());
        ASSERT_EQ(direct.RowCount(), driver.RowCount());
        for (int row = 0; row < driver.RowCount(); ++row)
            for (int column = 0; column < driver.ColumnCount(); ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                const QVariant read = direct.Value(row, column);
                const QVariant expected = driver.Value(row, column);
                EXPECT_EQ(read.typeId(), expected.typeId());
                EXPECT_EQ(read.isNull(), expected.isNull());
                EXPECT_EQ(read, expected);
                if (expected.typeId() == QMetaType::Double) {
                    EXPECT_EQ(std::signbit(read.toDouble()), std::signbit(expected.toDouble()));
                }
            }
    }

    // Whether the statement is read straight from the engine at all.
    bool readDirectly(const QString& sql, const QVariantMap& params = {})
    {
        struct Counting final : dormo::db::RowSink
        {
            void Begin(const QStringList&) override {}
            void Text(const QChar*, qsizetype) override {}
            void Integer(qlonglong) override {}
            void Real(double) override {}
            void Null() override {}
            void Bytes(const QByteArray&) override {}
            bool RowDone() override { return true; }
        } sink;
        return a.ReadRows(sql, params, sink);
    }
};

TEST_F(DirectPageTest, CellsNamesAndBoundValuesComeOutAsTheDriverGivesThem)
{
    const QString all = QStringLiteral("select ID, I, R, S, B, N, D, I * 2 as \"Dwa razy\", S || '!', null as E "
                                       "from V where ID >= :od order by ID");
    EXPECT_TRUE(readDirectly(all, {{QStringLiteral("od"), 1}}));
    expectSamePages(all, {{QStringLiteral("od"), 1}});
    // Each kind of bound value finds the same rows both ways (dates go as the engine's texts; a
    // value of a kind left to the driver is read by the driver).
    const QString matching = QStringLiteral("select ID from V where I is :v or R is :v or S is :v or B is :v "
                                            "or N is :v or D is :v order by ID");
    const struct
    {
        const char* what;
        QVariant value;
        bool found;
    } values[] = {
        {"text", QStringLiteral("Zażółć"), true},
        {"empty text", QStringLiteral(""), true},
        {"null text", QVariant(QString()), true},
        {"invalid", QVariant(), true},
        {"int", 42, true},
        {"true", true, false},
        {"long long", qlonglong(-9000000000000LL), true},
        {"double", 1234.25, true},
        {"bytes", QByteArray("\x00\x01", 2), true},
        {"date", QDate(2026, 3, 31), true},
        {"unsigned", 7U, true},
        {"float (the driver's)", QVariant(1.5F), false},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.what);
        const QVariantMap params{{QStringLiteral("v"), v.value}};
        expectSamePages(matching, params);
        EXPECT_EQ(dormo::grid::ReadPage(a, matching, params, 50).RowCount() > 0, v.found);
    }
    // A page stops at its limit: the engine is not asked for more.
    EXPECT_EQ(dormo::grid::ReadPage(a, all, {{QStringLiteral("od"), 1}}, 3).RowCount(), 3);
}

TEST_F(DirectPageTest, StatementsLeftToTheDriverAndFailuresAreTheDriversOwn)
{
    // Writes, several statements and texts the engine refuses are left to the driver.
    EXPECT_FALSE(readDirectly(QStringLiteral("delete from V")));
    EXPECT_FALSE(readDirectly(QStringLiteral("select 1; delete from V")));
    EXPECT_EQ(a.Scalar(QStringLiteral("select count(*) from V")).toInt(), 4);
    const auto failure = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const EADOError& e) {
            return e.Message;
        }
        return QString();
    };
    // A failure while the rows come (an overflow in the last row) and one of the text itself
    // raise the driver's message.
    for (const char* sql : {"select ID, abs(I - 9223372036854775807 - 1) from V order by ID",
                            "select NIEMA from V"}) {
        SCOPED_TRACE(sql);
        const QString direct = failure([&] { dormo::grid::ReadPage(a, QString::fromLatin1(sql), {}, 50); });
        EXPECT_FALSE(direct.isEmpty());
        EXPECT_EQ(direct, failure([&] { driverPage(QString::fromLatin1(sql), {}); }));
    }
    // A stopped session reads nothing more.
    a.session()->Interrupter()->Interrupt();
    EXPECT_EQ(failure([&] { dormo::grid::ReadPage(a, QStringLiteral("select ID from V"), {}, 50); }),
              dormo::db::SessionInterrupt::Text());
}

} // namespace
