// The tests of locked months as the editing forms and delete commands run them: a clerk without
// the lifting right is refused, a holder passes the lifted tests, and company and partner locks
// of one id stay apart.
#include <functional>

#include <QDate>

#include <gtest/gtest.h>

#include "PeriodsFixture.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "support/QtPrinters.h"

namespace {

TDateTime day(int year, int month, int dayOfMonth)
{
    return TDateTime(QDate(year, month, dayOfMonth));
}

// "locked" for true, "free" for false; a raising test gives its text.
QString outcome(const std::function<bool()>& test)
{
    try {
        return test() ? QStringLiteral("locked") : QStringLiteral("free");
    } catch (const EQuenta& e) {
        return e.Message;
    }
}

class PeriodLocksTest : public PeriodsFixture
{
protected:
    void SetUp() override
    {
        PeriodsFixture::SetUp();
        // Id 10 is a company with March 2024 locked and a partner with May 2024 locked.
        AddCompany(10, QStringLiteral("Zablokowana"), {kAdministrator, Clerk});
        AddPartner(10, QStringLiteral("Zablokowany"), {kAdministrator, Clerk});
        Lock(10, 1, QStringLiteral("2024-03-01"));
        Lock(10, 0, QStringLiteral("2024-05-01"));
        Lock(11, 1, QStringLiteral("2024-04-01"));
        EnterCompany(10);
        AsClerk();
    }

    struct Case
    {
        const char* name;
        std::function<bool()> test;
        QString expected;      // for a clerk without the right
        QString expectedLifted; // for a holder of the right
    };
    std::vector<Case> Cases()
    {
        const QString locked = QStringLiteral("locked");
        const QString free = QStringLiteral("free");
        return {
            {"range on the last day of a locked month", [] { return IsRangeLocked(10, true, day(2024, 3, 31), day(2024, 3, 31)); },
             locked, locked},
            {"range from the first day of the next month", [] { return IsRangeLocked(10, true, day(2024, 4, 1), day(2024, 12, 31)); },
             free, free},
            {"reversed range over a locked month", [] { return IsRangeLocked(10, true, day(2024, 4, 30), day(2024, 2, 1)); },
             free, free},
            {"the company's month is not the partner's", [] { return IsRangeLocked(10, false, day(2024, 3, 1), day(2024, 3, 31)); },
             free, free},
            {"the partner's month", [] { return IsRangeLocked(10, false, day(2024, 5, 10), day(2024, 5, 10)); }, locked, locked},
            {"two ranges, the first locked",
             [] { CheckRangesNotLocked(10, day(2024, 3, 31), day(2024, 3, 31), TDateTime(), TDateTime()); return false; },
             TekstOkresZablokowany, free},
            {"two ranges, the second locked",
             [] { CheckRangesNotLocked(10, day(2024, 6, 1), day(2024, 6, 30), day(2024, 1, 1), day(2024, 3, 1)); return false; },
             TekstOkresZablokowany, free},
            {"two free ranges, the second empty",
             [] { CheckRangesNotLocked(10, day(2024, 4, 1), day(2024, 4, 30), TDateTime(), TDateTime()); return false; },
             free, free},
            {"reversed first range over a locked month",
             [] { CheckRangesNotLocked(10, day(2024, 4, 30), day(2024, 2, 1), TDateTime(), TDateTime()); return false; },
             free, free},
            {"months: new date in a locked month",
             [] { CheckMonthsNotLocked(10, -1, day(2024, 4, 2), day(2024, 3, 31)); return false; }, TekstOkresZablokowany, free},
            {"months: both free", [] { CheckMonthsNotLocked(10, -1, day(2024, 4, 1), day(2024, 2, 29)); return false; },
             free, free},
            {"months: kind 1 tests the partner in a company context",
             [] { CheckMonthsNotLocked(10, 1, day(2024, 3, 15), day(2024, 3, 15)); return false; }, free, free},
            {"months: kind 1 finds the partner's month",
             [] { CheckMonthsNotLocked(10, 1, day(2024, 5, 15), day(2024, 5, 15)); return false; }, TekstOkresZablokowany, free},
            {"months: kind 2 is the company",
             [] { CheckMonthsNotLocked(10, 2, day(2024, 3, 15), day(2024, 3, 15)); return false; }, TekstOkresZablokowany, free},
            {"month not locked: locked month", [] { return !IsMonthNotLocked(10, day(2024, 3, 31)); }, locked, free},
            {"month not locked: next month", [] { return !IsMonthNotLocked(10, day(2024, 4, 1)); }, free, free},
            {"record delete in a locked month", [] { CheckRecordDeleteNotLocked(10, day(2024, 3, 15)); return false; },
             TekstUsuwanyZablokowany, free},
            {"range delete over a locked month",
             [] { CheckRangeDeleteNotLocked(QStringLiteral("01.01.2024"), QStringLiteral("31.03.2024"), 10); return false; },
             TekstUsuwanieZOkresuZablokowanego, free},
            {"reversed range delete",
             [] { CheckRangeDeleteNotLocked(QStringLiteral("31.03.2024"), QStringLiteral("01.01.2024"), 10); return false; },
             free, free},
            {"another company's lock", [] { return !IsMonthNotLocked(11, day(2024, 3, 1)); }, free, free},
        };
    }
};

TEST_F(PeriodLocksTest, EachTestFindsExactlyTheLockedMonthsOfItsOwner)
{
    for (const Case& c : Cases())
        EXPECT_EQ(outcome(c.test), c.expected) << c.name;
}

TEST_F(PeriodLocksTest, AHolderOfTheLiftingRightPassesWhileTheRangeTestStillReports)
{
    GrantClerk(QString::fromLatin1(kLiftLocksRight));
    for (const Case& c : Cases())
        EXPECT_EQ(outcome(c.test), c.expectedLifted) << c.name;
}

TEST_F(PeriodLocksTest, TheListFormTestsDatesInMemoryAgainstTheContextOwner)
{
    Lock(10, 1, QStringLiteral("2024-01-01"));
    QList<int> months;
    GetLockedMonths(10, months);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0], int(day(2024, 1, 1).Val));
    EXPECT_EQ(months[1], int(day(2024, 3, 1).Val));
    EXPECT_TRUE(IsMonthInList(months, day(2024, 3, 31)));
    EXPECT_FALSE(IsMonthInList(months, day(2024, 4, 1)));
    EXPECT_EQ(outcome([&] { CheckDateChangeAllowed(months, day(2024, 2, 1), day(2024, 1, 31)); return false; }),
              TekstOkresZablokowany);
    EXPECT_EQ(outcome([&] { CheckDateChangeAllowed(months, day(2024, 2, 1), day(2024, 4, 1)); return false; }),
              QStringLiteral("free"));
    // A partner context reads the partner's months.
    EnterPartner(10);
    QList<int> partner;
    GetLockedMonths(10, partner);
    EXPECT_EQ(partner, QList<int>{int(day(2024, 5, 1).Val)});
}

TEST_F(PeriodLocksTest, MarkedRowsAreTestedInsteadOfTheCurrentOne)
{
    Db().Exec(QStringLiteral("create table T_PRZEJAZD (ID integer primary key, ID_FIRMY integer, DATA varchar(10))"));
    Db().Exec(QStringLiteral("insert into T_PRZEJAZD values (1, 10, '2024-03-31'), (2, 10, '2024-04-01'), "
                             "(3, 10, '2024-04-15'), (4, 11, '2024-03-10')"));
    TWFADODataSet rows;
    rows.SetConnection(&Db());
    rows.SqlSource = QStringLiteral("select ID, ID_FIRMY, DATA from T_PRZEJAZD");
    rows.SqlOrder = QStringLiteral("ID");
    rows.SqlMainID = QStringLiteral("ID");
    TWFDBGrid grid;
    grid.AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    grid.SetDataSet(&rows);
    grid.Init(QString());
    const auto check = [&](int current, const QStringList& marked) {
        EXPECT_TRUE(grid.LocateKey(current));
        grid.SetMarkedKeys(marked);
        return outcome([&] {
            CheckGridRowsNotLocked(&grid, QStringLiteral("DATA"), QStringLiteral("T_PRZEJAZD"), 10);
            return false;
        });
    };
    EXPECT_EQ(check(2, {}), QStringLiteral("free"));
    EXPECT_EQ(check(1, {}), TekstBiezacyZablokowany);
    EXPECT_EQ(check(1, {QStringLiteral("2"), QStringLiteral("3")}), QStringLiteral("free"));
    EXPECT_EQ(check(2, {QStringLiteral("3"), QStringLiteral("1")}), TekstZaznaczoneZablokowane);
    // Another company's row is not this company's to test.
    EXPECT_EQ(check(2, {QStringLiteral("4")}), QStringLiteral("free"));
    // Only the program's own names reach the statement.
    EXPECT_THROW(CheckGridRowsNotLocked(&grid, QStringLiteral("DATA"), QStringLiteral("T_PRZEJAZD; drop table X"), 10),
                 EQuenta);
}

} // namespace
