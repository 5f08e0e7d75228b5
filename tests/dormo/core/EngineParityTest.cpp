// One SQL for both engines: what the program relies on behaves alike on SQLite and on a
// PostgreSQL server (the suite runs on each; DORMO_TEST_ENGINE picks the engine).
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/SqlErrors.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

using EngineParityTest = FreshDatabase;

// The message the user would see for a failing statement.
QString shownMessage(TADOConnection& c, const QString& sql)
{
    try {
        c.Exec(sql);
    } catch (EADOError& e) {
        TranslateSqlError(e);
        return e.Message;
    }
    return QStringLiteral("(no error)");
}

TEST_F(EngineParityTest, ConstraintViolationsReachTheUserAsTheirPolishMessages)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_ADRES (ID integer primary key, ID_URZEDU integer, "
                          "constraint FK_KP_ADRES_REF_7034_URZEDY foreign key (ID_URZEDU) references URZEDY "
                          "(ID_URZEDU))"));
    c.Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA) values (1001, 'Urząd Skarbowy w Demomieście')"));
    c.Exec(QStringLiteral("insert into T_ADRES (ID, ID_URZEDU) values (1, 1001)"));

    EXPECT_EQ(shownMessage(c, QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA) values (1002, 'Urząd Skarbowy w "
                                             "Demomieście')")),
              QStringLiteral("Istnieje już urząd skarbowy z taką nazwą!"));
    EXPECT_EQ(shownMessage(c, QStringLiteral("delete from URZEDY where ID_URZEDU = 1001")),
              QStringLiteral("Nie można usunąć tego Urzędu Skarbowego, gdyż jest on związany z co najmniej jednym "
                             "adresem udziałowca"));
    try {
        c.Exec(QStringLiteral("insert into T_ADRES (ID, ID_URZEDU) values (2, 9999)"));
        ADD_FAILURE() << "an address of a missing office was accepted";
    } catch (const EADOError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("FK_KP_ADRES_REF_7034_URZEDY"))) << e.Message.toStdString();
    }
}

TEST_F(EngineParityTest, AFailedStatementLeavesTheTransactionAroundItUsable)
{
    TADOConnection& c = Db();
    c.BeginTrans();
    c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (50, 'anna')"));
    EXPECT_THROW(c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (51, 'anna')")), EADOError);
    EXPECT_THROW(c.Exec(QStringLiteral("select x from NO_SUCH_TABLE")), EADOError);
    c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (52, 'beata')"));
    c.CommitTrans();
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where ID in (50, 51, 52)")).toInt(), 2);
}

// Statements stay prepared for their next run: two readers of one text at once keep their own
// rows, and a statement run again sees its table as it is now, whether the program changed it or
// another workstation did (a failing kept statement inside a transaction leaves it usable).
TEST_F(EngineParityTest, AStatementRunAgainReadsItsOwnRowsAndTheTableAsItIsNow)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("create table T_KEPT (ID integer primary key, A varchar(10))"));
    c.Exec(QStringLiteral("create table T_OTHER (ID integer primary key)"));
    c.Exec(QStringLiteral("insert into T_KEPT (ID, A) values (1, 'a'), (2, 'b'), (3, 'c')"));

    const QString from = QStringLiteral("select ID from T_KEPT where ID >= :od order by ID");
    auto first = c.Query(from, {{QStringLiteral("od"), 1}});
    auto second = c.Query(from, {{QStringLiteral("od"), 2}});
    QList<int> read;
    for (int i = 0; i < 2; ++i) {
        read << first->Value(0).toInt() << second->Value(0).toInt();
        first->Next();
        second->Next();
    }
    EXPECT_EQ(read, (QList<int>{1, 2, 2, 3}));
    first.reset();
    second.reset();

    const QString all = QStringLiteral("select * from T_KEPT order by ID");
    const QString named = QStringLiteral("select ID, A from T_KEPT where ID >= :od order by ID");
    const QVariantMap fromFirst{{QStringLiteral("od"), 1}};
    EXPECT_EQ(c.Query(all)->ColumnNames().size(), 2);
    c.Exec(QStringLiteral("alter table T_KEPT add column B varchar(10)"));
    EXPECT_EQ(c.Query(all)->ColumnNames().size(), 3);
    EXPECT_EQ(c.Query(named, fromFirst)->Value(1).toString(), QStringLiteral("a"));

    // Another workstation changes the table: more columns, and on the server a column's type.
    const QStringList changes =
        TestsRunOnServer() ? QStringList{QStringLiteral("alter table T_KEPT add column C varchar(10)"),
                                         QStringLiteral("alter table T_KEPT alter column A type text")}
                           : QStringList{QStringLiteral("alter table T_KEPT add column C varchar(10)")};
    if (TestsRunOnServer()) {
        TADOConnection other;
        other.SetConnectionString(c.ConnectionString());
        for (const QString& change : changes)
            other.Exec(change);
    } else {
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other workstation"));
            other.setDatabaseName(DatabasePath());
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            for (const QString& change : changes)
                ASSERT_TRUE(q.exec(change)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other workstation"));
    }
    c.BeginTrans();
    c.Exec(QStringLiteral("insert into T_OTHER (ID) values (1)"));
    EXPECT_EQ(c.Query(all)->ColumnNames().join(u',').toUpper(), QStringLiteral("ID,A,B,C"));
    auto rows = c.Query(named, fromFirst);
    EXPECT_EQ(rows->ColumnNames().join(u',').toUpper(), QStringLiteral("ID,A"));
    EXPECT_EQ(rows->Value(1).toString(), QStringLiteral("a"));
    rows.reset();
    c.CommitTrans();
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from T_OTHER")).toInt(), 1);
}

TEST_F(EngineParityTest, TextsCompareAndSortAsTheProgramExpects)
{
    TADOConnection& c = Db();
    int id = 100;
    for (const char* name : {"Żak", "Zenon", "Ćma", "cebula", "Adam", "Kowalski"})
        c.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (:id, :n)"),
               {{QStringLiteral("id"), ++id}, {QStringLiteral("n"), QString::fromUtf8(name)}});
    // Polish order, capitals among the small letters.
    QStringList names;
    for (auto rows = c.Query(QStringLiteral("select NAZWA from KP_UZYTKOWNIK where ID between 101 and 200 order by NAZWA"));
         !rows->AtEnd(); rows->Next())
        names.append(rows->Value(0).toString());
    EXPECT_EQ(names, QStringList({QStringLiteral("Adam"), QStringLiteral("cebula"), QStringLiteral("Ćma"),
                                  QStringLiteral("Kowalski"), QStringLiteral("Zenon"), QStringLiteral("Żak")}));
    // A pattern ignores the case of letters.
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK where NAZWA like :p"),
                       {{QStringLiteral("p"), QStringLiteral("kow%")}})
                  .toInt(),
              1);
    // The current time is ISO text.
    const QString now = c.Scalar(QStringLiteral("select CURRENT_TIMESTAMP")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(now).hasMatch())
        << now.toStdString();
    // The program's own SQL functions run inside query text.
    EXPECT_EQ(c.Scalar(QStringLiteral("select NEWID()")).toString().size(), 38);
}

TEST_F(EngineParityTest, ARowAddedWithoutAnIdentifierNeverTakesOneInUse)
{
    TADOConnection& c = Db();
    c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (ID, NazwaOpcji) values (5000, 'a')"));
    c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji) values ('b')"));
    EXPECT_EQ(c.Scalar(QStringLiteral("select ID from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'b'")).toInt(), 5001);
}

TEST_F(EngineParityTest, ADatabaseOnTheServerThatIsNotOursIsRefusedUntouched)
{
    if (!TestsRunOnServer())
        GTEST_SKIP() << "a server's database; files that are not ours: DatabaseSetup.FilesThatAreNotOurDatabaseAreRefusedUntouched";
    const QString foreign = DatabasePath() + QStringLiteral("_obca");
    Db().Exec(QStringLiteral("create database ") + foreign);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("create table faktury (id integer)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));

    dormo::db::ConnectionSettings settings = TConnectionString::Settings();
    settings.database = foreign;
    const qsizetype shownBefore = Ui->Messages().size();
    Ui->ExpectMessage(QStringLiteral("nie jest bazą danych programu Velmo Dormo"));
    EXPECT_FALSE(dormo::PrepareDatabase(settings));
    ASSERT_EQ(Ui->Messages().size(), shownBefore + 1);
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("nie jest bazą danych programu Velmo Dormo")))
        << Ui->Messages().last().toStdString();

    // Nothing was added to it.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from pg_tables where schemaname = 'public'")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    Db().Exec(QStringLiteral("drop database %1 with (force)").arg(foreign));
}

} // namespace
