// Reading rows into variables and controls by a pattern of type letters.
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Readers.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class ReadersTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("create table R (ID integer, NAZWA varchar(40), KWOTA numeric(15,2), "
                                 "FLAGA integer, DATA varchar(30))"));
        Db().Exec(QStringLiteral("insert into R values (1, '  Ala  ', 12.5, 1, '2024-02-29')"));
        Db().Exec(QStringLiteral("insert into R values (2, '   ', null, 0, null)"));
        Db().Exec(QStringLiteral("insert into R values (3, null, -3, null, '2024-01-31 10:30:00')"));
    }
};

TEST_F(ReadersTest, EveryLetterStoresItsKindOfValue)
{
    int id = 0, flagN = 0;
    QString name;
    double amount = 0;
    bool flagB = false;
    TDateTime date;
    QLineEdit edit;
    TPBNumEdit num;
    auto ds = GetSQLResults(nullptr, QStringLiteral("select ID, NAZWA, KWOTA, FLAGA, DATA, FLAGA, NAZWA, KWOTA from R order by ID"),
                            QStringLiteral("iSfBdNcV"), {&id, &name, &amount, &flagB, &date, &flagN, &edit, &num});
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, QStringLiteral("Ala"));
    EXPECT_DOUBLE_EQ(amount, 12.5);
    EXPECT_TRUE(flagB);
    EXPECT_EQ(date.Date(), QDate(2024, 2, 29));
    EXPECT_EQ(flagN, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("Ala"));
    EXPECT_DOUBLE_EQ(num.Value(), 12.5);

    ASSERT_TRUE(GetNextSQLResults(ds, QStringLiteral("iSfBdNcV"), {&id, &name, &amount, &flagB, &date, &flagN, &edit, &num}));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(name, QString()); // blanks only: trimmed to empty
    EXPECT_DOUBLE_EQ(amount, 0.0);
    EXPECT_FALSE(flagB);
    EXPECT_EQ(date.Date(), QDate(1900, 1, 1)); // NULL date
    EXPECT_EQ(flagN, 0);

    ASSERT_TRUE(GetNextSQLResults(ds, QStringLiteral("iSfBdNcV"), {&id, &name, &amount, &flagB, &date, &flagN, &edit, &num}));
    EXPECT_EQ(flagN, -1); // NULL with N
    EXPECT_EQ(date.ToQDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 30)));

    EXPECT_FALSE(GetNextSQLResults(ds, QStringLiteral("i"), {&id}));
    EXPECT_EQ(ds, nullptr);
}

TEST_F(ReadersTest, ShortPatternIgnoresTheRestAndNullIntegerIsZero)
{
    int id = -5;
    QString name = QStringLiteral("old");
    auto ds = GetSQLResults(nullptr, QStringLiteral("select FLAGA, NAZWA, ID from R where ID = 3"), QStringLiteral("ia"),
                            {&id, &name});
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(name, QString());
}

TEST_F(ReadersTest, PatternLongerThanTheRowNamesCountsAndPattern)
{
    int a = 0;
    QString b, c;
    const QString sql = QStringLiteral("select ID, NAZWA from R");
    try {
        GetSQLResults(nullptr, sql, QStringLiteral("iaa"), {&a, &b, &c});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Polecenie ") + sql + QStringLiteral("\nzwróciło 2 wartości a oczekiwano 3 (iaa)."));
    }
}

TEST_F(ReadersTest, UnknownLetterIsReportedWithItsPlace)
{
    int a = 0;
    const QString sql = QStringLiteral("select ID from R");
    try {
        GetSQLResults(nullptr, sql, QStringLiteral("X"), {&a});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Pobieranie parametru 1 (X) z wyniku polecenia ") + sql +
                                 QStringLiteral("\nzakończyło się niepowodzeniem.\nZły typ (X) wyjściowego parametru 1 "
                                                "dla polecenia ") +
                                 sql + u'.');
    }
}

TEST_F(ReadersTest, NoRowOrAFailingStatement)
{
    int a = 7;
    EXPECT_EQ(GetSQLResults(nullptr, QStringLiteral("select ID from R where ID = 99"), QStringLiteral("i"), {&a}), nullptr);
    EXPECT_EQ(a, 7);
    // A failing statement is no empty answer: its error reaches the caller.
    EXPECT_THROW(GetSQLResults(nullptr, QStringLiteral("selec ID frm R"), QStringLiteral("i"), {&a}), EADOError);
    EXPECT_EQ(a, 7);
    EXPECT_THROW(GetEditSQLResults(nullptr, QStringLiteral("selec ID frm R"), QStringLiteral("i"), {&a}), EADOError);
    EXPECT_EQ(GetEditSQLResults(nullptr, QStringLiteral("select ID from R where ID = 99"), QStringLiteral("i"), {&a}),
              nullptr);
}

TEST_F(ReadersTest, ConversionFailureNamesTheColumn)
{
    int a = 0;
    const QString sql = QStringLiteral("select 'abc'");
    try {
        GetSQLResults(nullptr, sql, QStringLiteral("I"), {&a});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Pobieranie parametru 1 (I) z wyniku polecenia select 'abc'\n")));
        EXPECT_TRUE(e.Message.endsWith(QStringLiteral("'abc' is not a valid integer value")));
    }
}

} // namespace
