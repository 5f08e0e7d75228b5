// The where clause of a filter tree: the walk over the selection, custom filters, the year
// condition by list kind, and values that cannot change the query.
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterTreeWhere.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "FilterTestComponents.h"

namespace {

using namespace filtertest;

// The tree's clauses are run on a small table: what counts is which rows they select, not how
// their text is spaced.
class FilterTreeWhereTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        status = host.Add<Status>();
        year = host.Add<Year>();
        name = host.Add<Name>();
        statusHead = status->AddFlaggedValueNode(host.All, QStringLiteral("Status"), 0);
        status->FillTree(&host, statusHead, 0);
        open = statusHead->child(0);
        closed = statusHead->child(1);
        // A year filter placed under the value "Zamknięte".
        yearHead = year->AddFlaggedValueNode(closed, QStringLiteral("Rok"), 0);
        year->FillTree(&host, yearHead, 2024);
        for (const char* sql : {
                 "create table F (ID integer primary key, STATUS integer, ROK integer, NAZWA varchar(40), "
                 "ID_KONTRAHENTA integer)",
                 "create table KONTRAHENT_T (ID integer primary key, NAZWA_K varchar(40))",
                 "insert into F values (1, 1, 2024, 'abc', 42), (2, 2, 2024, 'xyz', 42), (3, 2, 2023, 'bar', 43), "
                 "(4, 1, 2023, 'qqq', 43), (5, 2, 2024, 'a_b', 0)",
                 "insert into KONTRAHENT_T values (42, 'ACME'), (43, 'Beta')",
             })
            Db().Exec(QString::fromLatin1(sql));
    }

    SQLInfo Where(QTreeWidgetItem* focused, const QList<QTreeWidgetItem*>& selected, const QString& mainId = {},
                  const QList<QVariant>& marked = {})
    {
        return BuildTreeCondition(focused, selected, host.Marked, &host, mainId, marked, SQLInfo());
    }

    // The ids of the rows of F the clause selects, in order.
    QString Rows(const SQLInfo& info)
    {
        QString sql = QStringLiteral("select F.ID from F ") + info.Join;
        if (!info.Condition.trimmed().isEmpty())
            sql += QStringLiteral(" where ") + info.Condition;
        QStringList ids;
        for (auto rows = Db().Query(sql + QStringLiteral(" order by F.ID"), info.Params); rows && !rows->AtEnd();
             rows->Next())
            ids.append(rows->Value(0).toString());
        return ids.join(u',');
    }

    Host host;
    Status* status;
    Year* year;
    Name* name;
    TFilterNode* statusHead;
    QTreeWidgetItem* open;
    QTreeWidgetItem* closed;
    TFilterNode* yearHead;
};

TEST_F(FilterTreeWhereTest, SelectionsGiveTheirConditions)
{
    QTreeWidgetItem* year2024 = yearHead->child(1);
    struct Case
    {
        const char* what;
        QTreeWidgetItem* focused;
        QList<QTreeWidgetItem*> selected;
        const char* rows;
    };
    const QList<Case> cases = {
        {"all rows", host.All, {host.All}, "1,2,3,4,5"},
        {"a filter head", statusHead, {statusHead}, "1,2,3,4,5"},
        {"one value", open, {open}, "1,4"},
        {"two siblings", open, {open, closed}, "1,2,3,4,5"},
        {"a value of a nested filter, then its ancestor", year2024, {year2024}, "2,5"},
        {"the head of a nested filter", yearHead, {yearHead}, "2,3,5"},
    };
    for (const Case& c : cases) {
        const SQLInfo where = Where(c.focused, c.selected);
        EXPECT_EQ(Rows(where), QString::fromLatin1(c.rows)) << c.what;
        EXPECT_TRUE(where.Join.isEmpty()) << c.what;
    }
    // The values are bound, never pasted into the text.
    EXPECT_FALSE(Where(year2024, {year2024}).Condition.contains(QStringLiteral("2024")));
}

TEST_F(FilterTreeWhereTest, MarkedRowsListTheirKeys)
{
    EXPECT_EQ(Rows(Where(host.Marked, {host.Marked}, QStringLiteral("F.ID"), {2, 4})), QStringLiteral("2,4"));
    EXPECT_EQ(Rows(Where(host.Marked, {host.Marked}, {}, {5, 7})), QStringLiteral("5"));
    EXPECT_EQ(Rows(Where(host.Marked, {host.Marked}, QStringLiteral("ID"))), QString());
    EXPECT_TRUE(Where(nullptr, {}).Condition.isEmpty());
}

TEST_F(FilterTreeWhereTest, CustomFilterLinesJoinWithoutParenthesesAndCarryTheirJoins)
{
    auto* contractor = host.Add<Contractor>();
    TFilterNode* custom = TFilterComponent::AddCustomFilterNode(&host.Holder, host.All, QStringLiteral("Mój"), QStringLiteral("Mój"));
    custom->Data()->Lines = {{0, status->Id, 0, QStringLiteral("1"), 0},
                             {1, contractor->Id, 1, QStringLiteral("ACME"), 42},
                             {2, name->Id, 6, QStringLiteral("a"), 0}};
    SQLInfo out;
    TFFilter::BuildCustomFilterSql(&host, custom, out);
    // "and" binds before "or": status 1, or another contractor than 42 with an "a" in the name;
    // the contractor's join leaves out the row without a contractor (5).
    EXPECT_EQ(Rows(out), QStringLiteral("1,3,4"));

    // In the tree the whole custom filter is one group, and its joins reach the clause.
    EXPECT_EQ(Rows(Where(custom, {custom})), QStringLiteral("1,3,4"));

    // A line of a column the list no longer has selects nothing.
    custom->Data()->Lines = {{0, 77, 0, QStringLiteral("1"), 0}};
    SQLInfo gone;
    TFFilter::BuildCustomFilterSql(&host, custom, gone);
    EXPECT_EQ(Rows(gone), QString());
}

TEST(FilterYearTest, YearConditionByKind)
{
    struct Case
    {
        int kind;
        bool down;
        QString condition;
    };
    const QList<Case> cases = {
        {93, true, "(DataModyfikacji >= '2026-01-01' and DataModyfikacji < '2027-01-01')"},
        {98, true, "(DATA >= '2019-01-01' and DATA < '2020-01-01')"},
        {45, true, "(zatrudnienie_data is null or zatrudnienie_data < '2025-01-01') and "
                   "(zwolnienie_data is null or zwolnienie_data >= '2024-01-01')"},
        {59, true, "(data_nabycia is null or data_nabycia < '2025-01-01') and "
                   "(data_likwidacji is null or data_likwidacji >= '2024-01-01')"},
        {146, true, "(DATA_OD >= '2019-01-01' and DATA_OD < '2020-01-01')"},
        {12, true, "(DATA >= '2024-01-01' and DATA < '2025-01-01')"},
        {12, false, ""},
    };
    for (const Case& c : cases) {
        TYearFilterInput input{.Kind = c.kind, .YearColumn = QStringLiteral("DATA"), .YearButtonVisible = true,
                               .YearButtonDown = c.down, .Today = 2026, .CurrentMonthYear = 2024, .ListYear = 2019};
        const TYearFilter filter = BuildYearFilter(input, {});
        EXPECT_EQ(filter.Condition, c.condition) << c.kind;
        EXPECT_FALSE(filter.ShowInfo);
        EXPECT_TRUE(filter.Info.isEmpty());
    }
    // A hidden button or no year column: no year condition.
    EXPECT_TRUE(BuildYearFilter({.Kind = 12, .YearColumn = "DATA", .YearButtonDown = true}, {}).Condition.isEmpty());
    EXPECT_TRUE(BuildYearFilter({.Kind = 12, .YearButtonVisible = true, .YearButtonDown = true}, {}).Condition.isEmpty());
}

TEST(FilterYearTest, LedgerTakesTheYearsOfActivity)
{
    TYearFilterInput input{.Kind = 8, .YearColumn = QStringLiteral("DATA"), .YearButtonVisible = true,
                           .YearButtonDown = false, .CurrentMonthYear = 2023, .CompanyId = 5, .RecordKind = 2};
    int askedCompany = 0, askedKind = 0;
    TYearFilter filter = BuildYearFilter(input, [&](int company, int kind) {
        askedCompany = company;
        askedKind = kind;
        return QStringList{QStringLiteral("2021"), QStringLiteral("2022")};
    });
    EXPECT_EQ(askedCompany, 5);
    EXPECT_EQ(askedKind, 2);
    EXPECT_EQ(filter.Condition, QStringLiteral("CAST(substr(DATA,1,4) AS INTEGER) in (2021, 2022)"));
    EXPECT_EQ(filter.Info, QStringLiteral("Filtr obejmuje lata: 2021, 2022"));
    EXPECT_TRUE(filter.ShowInfo);

    // No years: the subquery stays and the label keeps its bare caption.
    filter = BuildYearFilter(input, [](int, int) { return QStringList(); });
    EXPECT_EQ(filter.Condition, QStringLiteral("CAST(substr(DATA,1,4) AS INTEGER) in (select Rok from KP_HISTORIA_DZIALALNOSCI with (nolock) "
                                               "where IDFIRMY = 5 and KP_ID_RODZAJU = 2)"));
    EXPECT_EQ(filter.Info, QStringLiteral("Filtr obejmuje lata: "));
    EXPECT_FALSE(filter.ShowInfo);

    input.RecordKind = 1;
    input.CurrentMonthYear = 2022;
    filter = BuildYearFilter(input, {});
    EXPECT_EQ(filter.Condition, QStringLiteral("CAST(substr(DATA,1,4) AS INTEGER) in (select Rok from KP_HISTORIA_DZIALALNOSCI with (nolock) "
                                               "where IDFIRMY = 5 and (KP_ID_RODZAJU = 1 or (KP_ID_RODZAJU = 3 and "
                                               "COALESCE(RC_XS,0) = 1)))"));
    // With the button down the ledger takes the plain year of the current month.
    input.YearButtonDown = true;
    EXPECT_EQ(BuildYearFilter(input, {}).Condition, QStringLiteral("(DATA >= '2022-01-01' and DATA < '2023-01-01')"));
}

TEST(FilterYearTest, ListFilterJoinsItsParts)
{
    EXPECT_EQ(CombineListFilter("W", "M", "Y"), QStringLiteral("W and M and Y"));
    EXPECT_EQ(CombineListFilter("W", "", "Y"), QStringLiteral("W and Y"));
    EXPECT_EQ(CombineListFilter("", "M", ""), QStringLiteral("M"));
    EXPECT_EQ(CombineListFilter("", "", "Y"), QStringLiteral("Y"));
    EXPECT_EQ(CombineListFilter("", "", ""), QString());
}

class FilterValueSafetyTest : public FreshDatabase
{
};

TEST_F(FilterValueSafetyTest, TypedValuesAreBoundAndCannotChangeTheQuery)
{
    Db().Exec(QStringLiteral("create table FT_ROW (ID integer primary key, NAZWA varchar(40), STATUS integer)"));
    const QStringList names = {QStringLiteral("O'Brien"), QStringLiteral("100% pewne"), QStringLiteral("Zwykły"),
                               QStringLiteral("x' or '1'='1")};
    for (int i = 0; i < names.size(); ++i)
        Db().Exec(QStringLiteral("insert into FT_ROW values (:id, :name, 1)"), {{"id", i + 1}, {"name", names[i]}});

    Host host;
    auto* name = host.Add<Name>();
    auto rowsFor = [&](int op, const QString& value) {
        TFilterNode* custom =
            TFilterComponent::AddCustomFilterNode(&host.Holder, host.All, QStringLiteral("f"), QStringLiteral("f"));
        custom->Data()->Lines = {{0, name->Id, op, value, 0}};
        const SQLInfo where = BuildTreeCondition(custom, {custom}, host.Marked, &host, {}, {}, SQLInfo());
        delete custom;
        if (value.size() > 1) {
            EXPECT_FALSE(where.Condition.contains(value)) << "the value is in the statement text";
        }
        QList<int> ids;
        auto rows = Db().Query(QStringLiteral("select ID from FT_ROW where ") + where.Condition + QStringLiteral(" order by ID"),
                               where.Params);
        for (; rows && !rows->AtEnd(); rows->Next())
            ids.append(rows->Value(0).toInt());
        return ids;
    };
    EXPECT_EQ(rowsFor(6, QStringLiteral("'")), (QList<int>{1, 4}));
    EXPECT_EQ(rowsFor(0, QStringLiteral("O'Brien")), (QList<int>{1}));
    EXPECT_EQ(rowsFor(6, QStringLiteral("%")), (QList<int>{2}));
    EXPECT_EQ(rowsFor(0, QStringLiteral("x' or '1'='1")), (QList<int>{4}));
    EXPECT_EQ(rowsFor(0, QStringLiteral("'; delete from FT_ROW; --")), (QList<int>{}));
    EXPECT_EQ(rowsFor(7, QStringLiteral("Zw")), (QList<int>{3}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from FT_ROW")).toInt(), 4);
}

} // namespace
