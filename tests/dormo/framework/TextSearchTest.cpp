// Typed text finds the same rows on every engine: the grid's search and locator and the text
// conditions of custom filters, with Polish letters in either case and "%" and "_" typed as
// themselves.
#include <gtest/gtest.h>

#include "dormo/framework/FilterComponent.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class TextSearchTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("create table T_TEKSTY (ID integer primary key, NAZWA varchar(40) collate POLISH)"));
        const QStringList names = {QStringLiteral("Łódź"),      QStringLiteral("Zakład ŁÓDŹ"), QStringLiteral("Rabat 50%"),
                                   QStringLiteral("Rabat 500"), QStringLiteral("a_b"),         QStringLiteral("axb"),
                                   QStringLiteral("Kowal"),     QStringLiteral("Kowalski"),    QStringLiteral("Zenon")};
        for (int i = 0; i < names.size(); ++i)
            Db().Exec(QStringLiteral("insert into T_TEKSTY (ID, NAZWA) values (:i, :n)"),
                      {{QStringLiteral("i"), i + 1}, {QStringLiteral("n"), names[i]}});
        dataSet.SetConnection(&Db());
        dataSet.SqlSource = QStringLiteral("select ID, NAZWA from T_TEKSTY");
        dataSet.SqlMainID = QStringLiteral("ID");
        dataSet.SqlOrder = QStringLiteral("ID");
        grid.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
        grid.SetDataSet(&dataSet);
    }

    QStringList Shown()
    {
        TWFGridModel* model = grid.Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList names;
        for (int r = 0; r < model->rowCount(); ++r)
            names.append(model->Value(r, QStringLiteral("NAZWA")).toString());
        return names;
    }

    QStringList Matching(const QString& operatorSql, const QString& value)
    {
        SQLInfo info;
        const QString condition = TextCondition(QStringLiteral("NAZWA"), operatorSql, value, info);
        QStringList names;
        for (auto rows = Db().Query(QStringLiteral("select NAZWA from T_TEKSTY where ") + condition +
                                        QStringLiteral(" order by ID"),
                                    info.Params);
             rows && !rows->AtEnd(); rows->Next())
            names.append(rows->Value(0).toString());
        return names;
    }

    TWFADODataSet dataSet;
    TWFDBGrid grid;
};

struct MatchCase
{
    const char* operatorSql;
    const char* value;
    QStringList expected;
};

TEST_F(TextSearchTest, CustomFilterTextConditionsMatchAlikeOnEveryEngine)
{
    const MatchCase cases[] = {
        {" like ", "łódź", {"Łódź", "Zakład ŁÓDŹ"}},
        {" like ", "ŁÓDŹ", {"Łódź", "Zakład ŁÓDŹ"}},
        {" LIKE ", "łó", {"Łódź"}},
        {" like ", "50%", {"Rabat 50%"}},
        {" like ", "a_b", {"a_b"}},
        {" like ", "!", {}},
        {" LIKE ", "rabat", {"Rabat 50%", "Rabat 500"}},
        // "=" and the comparisons take the value as typed, letter case included.
        {"=", "Łódź", {"Łódź"}},
        {"=", "łódź", {}},
        {"<>", "Łódź", {"Zakład ŁÓDŹ", "Rabat 50%", "Rabat 500", "a_b", "axb", "Kowal", "Kowalski", "Zenon"}},
        {"=", "a_b", {"a_b"}},
        {" nie ", "x", {}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.operatorSql) + c.value);
        EXPECT_EQ(Matching(QString::fromUtf8(c.operatorSql), QString::fromUtf8(c.value)), c.expected);
    }
}

TEST_F(TextSearchTest, TheGridsSearchFindsPolishTextInAnyCaseAndTypedWildcardsAsThemselves)
{
    grid.Init();
    grid.SetIntuitiveSearch(true);
    const MatchCase cases[] = {
        {"", "łódź", {"Łódź", "Zakład ŁÓDŹ"}},
        {"", "Łódź", {"Łódź", "Zakład ŁÓDŹ"}},
        {"", "%", {"Rabat 50%"}},
        {"", "_", {"a_b"}},
        {"", "50%", {"Rabat 50%"}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.value);
        grid.SetSearchText(QString::fromUtf8(c.value));
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(dataSet.CountRows(), c.expected.size());
    }
}

TEST_F(TextSearchTest, TheLocatorFindsTheRowInEitherOrder)
{
    struct Case
    {
        const char* order;
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"NAZWA", "kow", "Kowal"},
        {"NAZWA desc", "kow", "Kowalski"},
        {"NAZWA desc", "Kowal", "Kowalski"},
        {"NAZWA desc", "Kowalz", "Kowalski"}, // nothing begins with it: the next row down
        {"NAZWA desc", "Zen", "Zenon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.text);
        dataSet.SqlOrder = QString::fromUtf8(c.order);
        grid.Init();
        ASSERT_TRUE(grid.Locate(QString::fromUtf8(c.text)));
        EXPECT_EQ(grid.CurrentValue(QStringLiteral("NAZWA")).toString(), QString::fromUtf8(c.found));
    }
}

} // namespace
