// The change history of documents, field lookups by object type, joined column values and the
// change stamps of cached tables.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "database/procedures/TableStamps.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

using HistoryTest = FreshDatabase;

int historyRows(TADOConnection& db)
{
    return db.Scalar(QStringLiteral("select count(*) from KP_HISTORIA")).toInt();
}

TEST_F(HistoryTest, ARowRecordsTheOperationTheDocumentAndItsOwner)
{
    // The sign-in leaves this session's process and host in the user's row.
    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set NAZWA = 'ADMIN', NR_SPID = :spid, HOSTPROCESS = :proces, "
                             "ADRES_IP = :host where ID = 1000001"),
              {{QStringLiteral("spid"), QCoreApplication::applicationPid()},
               {QStringLiteral("proces"), TAktualnePolaczenie::HostProcess},
               {QStringLiteral("host"), TAktualnePolaczenie::Host}});
    Ctx->SetState(TContext::Company);
    const QString longNumber = QString(60, u'9');
    DataM->UpdateHistory(8, 1, 501, longNumber, 17, -1, QStringLiteral("Firma O'Brien"), nullptr);

    auto row = Db().Query(
        QStringLiteral("select IDTypu, TypOperacji, IDOryginalu, NrDokumentu, IDWlasciciela, "
                       "TypWlasciciela, NazwaWlasciciela, ZapisDoBufora, IDUzytkownika, IDPrivFirmy, "
                       "DataModyfikacji from KP_HISTORIA"));
    ASSERT_FALSE(row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), 8);
    EXPECT_EQ(row->Value(1).toInt(), 1);
    EXPECT_EQ(row->Value(2).toInt(), 501);
    EXPECT_EQ(row->Value(3).toString(), QString(50, u'9'));
    EXPECT_EQ(row->Value(4).toInt(), 17);
    EXPECT_EQ(row->Value(5).toInt(), 1);
    EXPECT_EQ(row->Value(6).toString(), QStringLiteral("Firma O'Brien"));
    EXPECT_EQ(row->Value(7).toInt(), -1);
    EXPECT_EQ(row->Value(8).toInt(), 1000001);
    EXPECT_EQ(row->Value(9).toInt(), 17);
    EXPECT_TRUE(TDateTime::FromIsoText(row->Value(10).toString()).has_value());
}

TEST_F(HistoryTest, TheModeIsStoredAsTheHistoryKnowsIt)
{
    const QList<std::pair<int, int>> cases = {{1, 1}, {2, 0}, {5, 5}, {0, 0}};
    for (const auto& [mode, stored] : cases) {
        DataM->UpdateHistory(30, mode, mode, QStringLiteral("D/1"), 1, 0, QString(), nullptr);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select TypOperacji from KP_HISTORIA where IDOryginalu = :m"),
                              {{QStringLiteral("m"), mode}})
                      .toInt(),
                  stored)
            << mode;
    }
}

TEST_F(HistoryTest, APartnersDocumentIsOwnedByThePartner)
{
    Ctx->SetState(TContext::Partner);
    DataM->UpdateHistory(30, 1, 9, QStringLiteral("PIT"), 4, 0, QStringLiteral("Nowak Jan"), nullptr);
    auto row =
        Db().Query(QStringLiteral("select TypWlasciciela, IDPrivFirmy, IDUzytkownika from KP_HISTORIA"));
    ASSERT_FALSE(row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), 0);
    EXPECT_TRUE(row->Value(1).isNull());
    EXPECT_TRUE(row->Value(2).isNull()); // nobody signed in on this session
}

TEST_F(HistoryTest, HistoryOfASaveThatRollsBackIsGoneWithIt)
{
    TADOConnection& edit = *DataM->EditConnection;
    edit.BeginTrans();
    DataM->UpdateHistory(8, 2, 11, QStringLiteral("FV 1"), 3, 0, QStringLiteral("Firma"), nullptr);
    EXPECT_EQ(historyRows(edit), 1); // the save itself sees it
    edit.RollbackTrans();
    EXPECT_EQ(historyRows(Db()), 0);

    edit.BeginTrans();
    DataM->UpdateHistory(8, 2, 11, QStringLiteral("FV 1"), 3, 0, QStringLiteral("Firma"), nullptr);
    edit.CommitTrans();
    EXPECT_EQ(historyRows(Db()), 1);
}

class FieldLookupTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(
            QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, NAZWISKO, AKTYWNY) values "
                           "(1, 'ANNA', 'O''Brien', 1), (2, 'BOLEK', null, 0), (3, 'CELINA', 'Lis', 1)"));
    }
};

TEST_F(FieldLookupTest, AValueOfAnObjectByTypeAndId)
{
    const QVariant none = QStringLiteral("brak");
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NAZWISKO"), 18, 1, true, none),
              QVariant(QStringLiteral("O'Brien")));
    // Without the single-row flag the first matching row counts, also when it is the only one.
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NAZWISKO"), 18, 3, false, none),
              QVariant(QStringLiteral("Lis")));
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NAZWISKO"), 18, 2, true, none), none);  // NULL
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NAZWISKO"), 18, 99, true, none), none); // no row
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("AKTYWNY + 1"), 18, 1, true, 0).toInt(), 2);
    EXPECT_TRUE(Ui->Requests().isEmpty());

    Ui->ExpectMessage(QStringLiteral("Brak browsera ID = 37"));
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NAZWA"), 37, 1, true, none), none);
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Brak browsera ID = 37")});
}

TEST_F(FieldLookupTest, ATextIsTakenOnlyWhenTheRowsFitTheSingleRowFlag)
{
    struct Case
    {
        QString condition;
        QVariantMap values;
        bool single;
        QString expected;
    };
    const QList<Case> cases = {
        {QStringLiteral("ID = :id"), {{QStringLiteral("id"), 1}}, true, QStringLiteral("ANNA")},
        {QStringLiteral("ID = :id"), {{QStringLiteral("id"), 1}}, false, QStringLiteral("ANNA")},
        {QStringLiteral("AKTYWNY = 1"), {}, true, QString()},
        // Several rows in no set order: the text of one of them.
        {QStringLiteral("AKTYWNY = 1 and ID < 10"), {}, false, QStringLiteral("ANNA|CELINA")},
        {QStringLiteral("ID = :id"), {{QStringLiteral("id"), 99}}, true, QString()},
        {QStringLiteral("ID = :id"), {{QStringLiteral("id"), 99}}, false, QString()},
        // Outside input is bound, so an apostrophe is only a letter.
        {QStringLiteral("NAZWISKO = :nazwisko"),
         {{QStringLiteral("nazwisko"), QStringLiteral("O'Brien")}},
         true,
         QStringLiteral("ANNA")},
        {QStringLiteral("NAZWISKO = :nazwisko"),
         {{QStringLiteral("nazwisko"), QStringLiteral("x' or '1'='1")}},
         false,
         QString()},
    };
    for (const Case& c : cases) {
        const QString text = GetObjectFieldText(QStringLiteral("NAZWA"), 18, c.condition, c.single, c.values);
        EXPECT_TRUE(c.expected.split(u'|').contains(text))
            << c.condition.toStdString() << " single " << c.single << ": " << text.toStdString();
    }
    Ui->ExpectMessage(QStringLiteral("Brak browsera ID = 37"));
    EXPECT_EQ(GetObjectFieldText(QStringLiteral("NAZWA"), 37, QStringLiteral("1 = 1"), false), QString());
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Brak browsera ID = 37")});
    EXPECT_THROW(GetObjectFieldText(QStringLiteral("NAZWA"), 18, QStringLiteral("ID = :id"), true),
                 EADOError);
}

TEST_F(FieldLookupTest, AFailingLookupIsLoggedAndReadsAsTheDefault)
{
    EXPECT_EQ(GetObjectFieldValue(QStringLiteral("NO_SUCH_COLUMN"), 18, 1, true, 5), QVariant(5));
    EXPECT_EQ(GetObjectFieldText(QStringLiteral("NO_SUCH_COLUMN"), 18, QStringLiteral("1 = 1"), false),
              QString());
    EXPECT_EQ(NewLogLines().filter(QStringLiteral("NO_SUCH_COLUMN")).size(), 2);
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(FieldLookupTest, IdListsBecomeStatementsOnlyWhenEveryIdIsANumber)
{
    EXPECT_EQ(DataM->BuildIdListSQL(18, QStringLiteral("1, 2,3")),
              QStringLiteral("select id from KP_uzytkownik where id in ( 1,2,3)"));
    EXPECT_EQ(DataM->BuildIdListSQL(1, QStringLiteral("7")),
              QStringLiteral("select U.id from KP_udzialowiec U where U.id in ( 7)"));
    const auto rows =
        Db().Query(DataM->BuildIdListSQL(18, QStringLiteral("3,1,99")) + QStringLiteral(" order by id"));
    ASSERT_FALSE(rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 1);

    for (const QString& bad :
         {QStringLiteral("1) or (1=1"), QStringLiteral("1,,2"), QString(), QStringLiteral("1;")})
        EXPECT_EQ(DataM->BuildIdListSQL(18, bad), QString()) << bad.toStdString();
    EXPECT_TRUE(Ui->Requests().isEmpty());
    Ui->ExpectMessage(QStringLiteral("Brak browsera ID = 37"));
    EXPECT_EQ(DataM->BuildIdListSQL(37, QStringLiteral("1")), QString());
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Brak browsera ID = 37")});
}

class JoinFieldValuesTest : public FreshDatabase
{
protected:
    TADODataSet& Rows(const QString& sql)
    {
        m_rows.SetRecordset(Db().Query(sql));
        return m_rows;
    }

private:
    TADODataSet m_rows;
};

TEST_F(JoinFieldValuesTest, NumbersMakeAnInListEvenWhenThereAreNone)
{
    const QString prefix = QStringLiteral("(0");
    const QString comma = QStringLiteral(",");
    const QString suffix = QStringLiteral(")");
    EXPECT_EQ(DataM->JoinFieldValues(&Rows(QStringLiteral("select 1 as ID where 1 = 0")),
                                     QStringLiteral("ID"), prefix, comma, suffix, QString()),
              QStringLiteral("(0)"));
    TADODataSet& numbers = Rows(QStringLiteral("select 12 as ID union all select null union all select 15"));
    numbers.Last();
    EXPECT_EQ(DataM->JoinFieldValues(&numbers, QStringLiteral("ID"), prefix, comma, suffix, QString()),
              QStringLiteral("(0,12,15)"));
    EXPECT_TRUE(numbers.Eof());
}

TEST_F(JoinFieldValuesTest, DatesAreFormattedWithTheSeparatorOnlyBetweenThem)
{
    const QString months =
        QStringLiteral("select '2024-03-01' as D union all select null union all select '2024-04-01'");
    EXPECT_EQ(DataM->JoinFieldValues(&Rows(months), QStringLiteral("D"), QString(), QStringLiteral(","),
                                     QString(), QStringLiteral("mmmm yyyy")),
              QStringLiteral("marzec 2024,kwiecień 2024"));
    EXPECT_EQ(DataM->JoinFieldValues(&Rows(months), QStringLiteral("D"), QStringLiteral("["),
                                     QStringLiteral("; "), QStringLiteral("]"),
                                     QStringLiteral("d mmmm yyyy")),
              QStringLiteral("[1 marca 2024; 1 kwietnia 2024]"));
}

TEST_F(JoinFieldValuesTest, ListedValuesStartAtTheCurrentRowAndNameTheMissingNumber)
{
    TADODataSet& rows = Rows(QStringLiteral(
        "select 'FV 1' as NR union all select '' union all select null union all select 'FV 3'"));
    QStringList list{QStringLiteral("before")};
    DataM->FieldValuesToList(&rows, QStringLiteral("NR"), list);
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("before"), QStringLiteral("FV 1"), QStringLiteral("[brak numeru]"),
                           QStringLiteral("[brak numeru]"), QStringLiteral("FV 3")}));

    TADODataSet& again = Rows(QStringLiteral("select 'A' as NR union all select 'B'"));
    again.Next();
    QStringList rest;
    DataM->FieldValuesToList(&again, QStringLiteral("NR"), rest);
    EXPECT_EQ(rest, QStringList{QStringLiteral("B")});
}

class TableStampTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        dormo::database::RegisterStampedTable(QStringLiteral("Test_Stamped"));
        Db().Exec(QStringLiteral("create table TEST_STAMPED (ID integer)"));
        Db().Exec(QStringLiteral("create table TEST_PLAIN (ID integer)"));
    }
};

TEST_F(TableStampTest, EveryWriteOfAStampedTableMovesItsStampOn)
{
    EXPECT_EQ(GetTableLastUpdate(QStringLiteral("TEST_STAMPED")), TDateTime());
    Db().Exec(QStringLiteral("insert into TEST_STAMPED (ID) values (1)"));
    const TDateTime inserted = GetTableLastUpdate(QStringLiteral("test_stamped"));
    EXPECT_FALSE(inserted.IsEmpty());
    // Writes one right after another still give different stamps.
    Db().Exec(QStringLiteral("update TEST_STAMPED set ID = 2"));
    const TDateTime updated = GetTableLastUpdate(QStringLiteral("TEST_STAMPED"));
    EXPECT_GT(updated, inserted);
    Db().Exec(QStringLiteral("delete from TEST_STAMPED"));
    const TDateTime deleted = GetTableLastUpdate(QStringLiteral("TEST_STAMPED"));
    EXPECT_GT(deleted, updated);

    Db().Exec(QStringLiteral("insert into TEST_PLAIN (ID) values (1)"));
    EXPECT_EQ(GetTableLastUpdate(QStringLiteral("TEST_PLAIN")), TDateTime());
    EXPECT_EQ(GetTableLastUpdate(QStringLiteral("  ")), TDateTime());
    EXPECT_EQ(GetTableLastUpdate(QStringLiteral("TEST_STAMPED")), deleted);
}

TEST_F(TableStampTest, AWriteThatRollsBackLeavesTheStampAsItWas)
{
    Db().Exec(QStringLiteral("insert into TEST_STAMPED (ID) values (1)"));
    const TDateTime before = GetTableLastUpdate(QStringLiteral("TEST_STAMPED"));
    Db().BeginTrans();
    Db().Exec(QStringLiteral("insert into TEST_STAMPED (ID) values (2)"));
    EXPECT_GT(GetTableLastUpdate(QStringLiteral("TEST_STAMPED")), before);
    Db().RollbackTrans();
    EXPECT_EQ(GetTableLastUpdate(QStringLiteral("TEST_STAMPED")), before);
}

TEST(WrittenTableTest, TheTableOfEveryWritingStatement)
{
    const QList<std::pair<const char*, const char*>> cases = {
        {"insert into KRAJE (SYM_KRAJU) values (:s)", "KRAJE"},
        {"  INSERT INTO kraje(SYM_KRAJU) values ('PL')", "KRAJE"},
        {"insert or replace into Kraje values (1)", "KRAJE"},
        {"replace into KRAJE values (1)", "KRAJE"},
        {"update STAWKA_VAT_UE set STAWKA = 1", "STAWKA_VAT_UE"},
        {"update or ignore STAWKA_VAT_UE set STAWKA = 1", "STAWKA_VAT_UE"},
        {"update ORDERS set X = 1", "ORDERS"},
        {"delete from dbo.KRAJE where 1 = 1", "KRAJE"},
        {"delete KRAJE where SYM_KRAJU = 'PL'", "KRAJE"},
        {"delete from \"KRAJE\"", "KRAJE"},
        {"select * from KRAJE", ""},
        {"\n\tupdate\tKRAJE set X = 1", "KRAJE"},
        {"delete FROMAGE where 1 = 1", "FROMAGE"},
        {"update or X", "OR"},
        {"insert into dbo.KRAJE values (1)", "KRAJE"},
        {"insert into dbo values (1)", "DBO"},
        {"insert into \"dbo.\" values (1)", "DBO"},
        {"updates KRAJE set X = 1", ""},
        {"insert KRAJE values (1)", ""},
        {"delete from", "FROM"},
        {"deleted from KRAJE", ""},
        {"create table KRAJE (X integer)", ""},
    };
    for (const auto& [sql, table] : cases)
        EXPECT_EQ(dormo::database::WrittenTable(QString::fromUtf8(sql)), QString::fromUtf8(table)) << sql;
}

} // namespace
