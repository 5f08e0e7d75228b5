// The tools library's date operations: SQL and display texts, month, quarter and year bounds,
// moves by months and years, and the Clarion numbers.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/tools/DataCzas.h"
#include "support/QtPrinters.h"

namespace {

TDateTime At(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return TDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s, ms)));
}

QDate D(int y, int m, int d)
{
    return QDate(y, m, d);
}

TEST(DataCzasTest, SqlTextsAreQuotedIsoDatesThatDropTheTime)
{
    EXPECT_EQ(TDataCzas::SQL(At(2024, 1, 31)), QStringLiteral("'2024-01-31'"));
    EXPECT_EQ(TDataCzas::SQL(At(2024, 1, 31), true), QStringLiteral("'2024-01-31'"));
    EXPECT_EQ(TDataCzas::SQL(At(2024, 1, 31, 23, 59, 59)), QStringLiteral("'2024-01-31'"));
    EXPECT_EQ(TDataCzas::SQL(At(2024, 3, 1), false), QStringLiteral("2024-03-01"));
    EXPECT_EQ(TDataCzas::SQL(TDateTime()), QStringLiteral("'1899-12-30'"));
    EXPECT_EQ(TDataCzas::SQL(At(1850, 6, 1, 12)), QStringLiteral("'1850-06-01'"));
    EXPECT_EQ(TDataCzas::SQL(At(2099, 12, 31)), QStringLiteral("'2099-12-31'"));

    EXPECT_EQ(TDataCzas::SQLDateTime(At(2024, 1, 31, 14, 5, 9)), QStringLiteral("'2024-01-31 14:05:09'"));
    EXPECT_EQ(TDataCzas::SQLDateTime(At(2024, 1, 31)), QStringLiteral("'2024-01-31 00:00:00'"));
    EXPECT_EQ(TDataCzas::SQLDateTime(At(2024, 1, 31, 12, 0, 0, 600)),
              QStringLiteral("'2024-01-31 12:00:01'"));
    EXPECT_EQ(TDataCzas::SQLDateTime(At(2024, 12, 31, 23, 59, 59, 700)),
              QStringLiteral("'2025-01-01 00:00:00'"));

    EXPECT_EQ(TDataCzas::PL(At(2024, 3, 5, 10)), QStringLiteral("05.03.2024"));
}

TEST(DataCzasTest, MonthAndYearBoundsAreWholeDays)
{
    struct Case
    {
        TDateTime date;
        QDate monthStart, monthEnd, yearStart, yearEnd;
        int month, day;
    };
    const Case cases[] = {
        {At(2024, 2, 15, 10, 30), D(2024, 2, 1), D(2024, 2, 29), D(2024, 1, 1), D(2024, 12, 31), 2, 15},
        {At(2023, 2, 15), D(2023, 2, 1), D(2023, 2, 28), D(2023, 1, 1), D(2023, 12, 31), 2, 15},
        {At(1900, 2, 10), D(1900, 2, 1), D(1900, 2, 28), D(1900, 1, 1), D(1900, 12, 31), 2, 10},
        {At(2000, 2, 10), D(2000, 2, 1), D(2000, 2, 29), D(2000, 1, 1), D(2000, 12, 31), 2, 10},
        {At(2024, 12, 31, 23, 59), D(2024, 12, 1), D(2024, 12, 31), D(2024, 1, 1), D(2024, 12, 31), 12, 31},
        {At(2024, 1, 1), D(2024, 1, 1), D(2024, 1, 31), D(2024, 1, 1), D(2024, 12, 31), 1, 1},
        {At(1899, 12, 29, 6), D(1899, 12, 1), D(1899, 12, 31), D(1899, 1, 1), D(1899, 12, 31), 12, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToIsoText().toStdString());
        EXPECT_EQ(TDataCzas::PoczatekMiesiaca(c.date), TDateTime(c.monthStart));
        EXPECT_EQ(TDataCzas::KoniecMiesiaca(c.date), TDateTime(c.monthEnd));
        EXPECT_EQ(TDataCzas::PoczatekRoku(c.date), TDateTime(c.yearStart));
        EXPECT_EQ(TDataCzas::KoniecRoku(c.date), TDateTime(c.yearEnd));
        EXPECT_EQ(TDataCzas::NrMiesiaca(c.date), c.month);
        EXPECT_EQ(TDataCzas::NrDnia(c.date), c.day);
    }
}

TEST(DataCzasTest, QuartersAreCalendarQuartersForVatToo)
{
    struct Case
    {
        int year, month;
        QDate start, stop, next;
        int id;
        const char* roman;
    };
    const Case cases[] = {
        {2024, 1, D(2024, 1, 1), D(2024, 3, 31), D(2024, 4, 1), 1, "I"},
        {2024, 2, D(2024, 1, 1), D(2024, 3, 31), D(2024, 4, 1), 1, "I"},
        {2024, 3, D(2024, 1, 1), D(2024, 3, 31), D(2024, 4, 1), 1, "I"},
        {2024, 4, D(2024, 4, 1), D(2024, 6, 30), D(2024, 7, 1), 2, "II"},
        {2024, 9, D(2024, 7, 1), D(2024, 9, 30), D(2024, 10, 1), 3, "III"},
        {2024, 10, D(2024, 10, 1), D(2024, 12, 31), D(2025, 1, 1), 4, "IV"},
        {2024, 12, D(2024, 10, 1), D(2024, 12, 31), D(2025, 1, 1), 4, "IV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const TDateTime inMonth = At(c.year, c.month, 15, 9);
        EXPECT_EQ(TDataCzas::KwartalStart(c.year, c.month), TDateTime(c.start));
        EXPECT_EQ(TDataCzas::KwartalStop(c.year, c.month), TDateTime(c.stop));
        EXPECT_EQ(TDataCzas::KwartalStart(inMonth), TDateTime(c.start));
        EXPECT_EQ(TDataCzas::KwartalStop(inMonth), TDateTime(c.stop));
        EXPECT_EQ(TDataCzas::KwartalVATStart(c.year, c.month), TDateTime(c.start));
        EXPECT_EQ(TDataCzas::KwartalVATStop(c.year, c.month), TDateTime(c.stop));
        EXPECT_EQ(TDataCzas::NextKwartalStart(c.year, c.month), TDateTime(c.next));
        EXPECT_EQ(TDataCzas::KwartalVATID(inMonth), c.id);
        EXPECT_EQ(TDataCzas::RQuarter(inMonth, QString(), QString()), QString::fromLatin1(c.roman));
    }
    EXPECT_EQ(TDataCzas::RQuarter(At(2024, 5, 10), QStringLiteral("\r\n"), QStringLiteral(".kw")),
              QStringLiteral("\r\nII.kw"));

    // A declaration is for a whole quarter when its end is the quarter's end and its date the
    // quarter's start: a date in the IV quarter with an end in September is not.
    const TDateTime date = At(2024, 10, 1);
    const TDateTime end = At(2024, 9, 30);
    EXPECT_FALSE(end == TDataCzas::KwartalStop(date) && date == TDataCzas::KwartalStart(end));
    EXPECT_TRUE(At(2024, 12, 31) == TDataCzas::KwartalStop(date) &&
                date == TDataCzas::KwartalStart(At(2024, 12, 31)));
}

TEST(DataCzasTest, MovesKeepTheTimeAndEndOnTheLastDayOfAShorterMonth)
{
    struct Case
    {
        const char* name;
        TDateTime result;
        TDateTime expected;
    };
    const Case cases[] = {
        {"31 Jan + 1 month in a leap year", TDataCzas::AddMonth(At(2024, 1, 31), 1), At(2024, 2, 29)},
        {"31 Jan + 1 month in a common year", TDataCzas::AddMonth(At(2023, 1, 31), 1), At(2023, 2, 28)},
        {"31 Mar - 1 month", TDataCzas::AddMonth(At(2024, 3, 31), -1), At(2024, 2, 29)},
        {"over the year end", TDataCzas::AddMonth(At(2024, 12, 15), 1), At(2025, 1, 15)},
        {"time kept", TDataCzas::AddMonth(At(2024, 1, 15, 13, 30), 1), At(2024, 2, 15, 13, 30)},
        {"before 1900 with a time", TDataCzas::AddMonth(At(1899, 12, 29, 6), 1), At(1900, 1, 29, 6)},
        {"quarter", TDataCzas::AddQuarter(At(2024, 11, 30), 1), At(2025, 2, 28)},
        {"quarter back", TDataCzas::AddQuarter(At(2024, 5, 31), -1), At(2024, 2, 29)},
        {"29 Feb + 1 year", TDataCzas::AddYear(At(2024, 2, 29, 8), 1), At(2025, 2, 28, 8)},
        {"29 Feb + 4 years", TDataCzas::AddYear(At(2024, 2, 29), 4), At(2028, 2, 29)},
        {"SetRok keeps day and month", TDataCzas::SetRok(At(2021, 3, 5), 2020), At(2020, 3, 5)},
        {"SetRok from 29 Feb", TDataCzas::SetRok(At(2024, 2, 29), 2023), At(2023, 2, 28)},
        {"SetRok to 1900", TDataCzas::SetRok(At(2024, 2, 29), 1900), At(1900, 2, 28)},
        {"later of two", TDataCzas::MaxData(At(2026, 1, 31), At(2026, 2, 1)), At(2026, 2, 1)},
        {"later of two reversed", TDataCzas::MaxData(At(2026, 2, 1), At(2026, 1, 31)), At(2026, 2, 1)},
        {"later by the time", TDataCzas::MaxData(At(2026, 2, 1, 10), At(2026, 2, 1)), At(2026, 2, 1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.result.Val, c.expected.Val) << c.result.ToIsoText().toStdString();
    }
}

TEST(DataCzasTest, ClarionNumbersOfDatesAndTimes)
{
    EXPECT_EQ(TDataCzas::ClarionDateToSQL(81453), TDateTime(D(2024, 1, 1)));
    EXPECT_EQ(TDataCzas::ClarionDateToSQL(36163), TDateTime(D(1900, 1, 1)));
    EXPECT_EQ(TDataCzas::ClarionDateToSQL(4), TDateTime(D(1801, 1, 1)));
    // A column without a date (0) shows as Clarion day 0.
    EXPECT_EQ(TDataCzas::ClarionDateToSQL(0), TDateTime(D(1800, 12, 28)));
    EXPECT_EQ(TDataCzas::SQLToClarionDate(At(2024, 1, 1, 15)), 81453);
    EXPECT_EQ(TDataCzas::SQLToClarionDate(At(1899, 12, 29, 12)), 36160);

    struct Case
    {
        TDateTime moment;
        int clarionTime;
    };
    const Case cases[] = {
        {At(2024, 1, 1), 1},
        {At(2024, 1, 1, 0, 0, 0, 10), 2},
        {At(2024, 1, 1, 12), 4320001},
        {At(2024, 1, 1, 10, 15, 30, 250), 3693026},
        {At(2024, 1, 1, 23, 59, 59, 990), 8640000},
        {At(2024, 1, 1, 23, 59, 59, 999), 8640000}, // never past the day's last hundredth
        {At(1899, 12, 29, 6), 2160001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.ToQDateTime().toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(TDataCzas::SQLToClarionTime(c.moment), c.clarionTime);
        EXPECT_EQ(TDataCzas::SQLToClarionDate(c.moment), TDataCzas::SQLToClarionDate(c.moment.DatePart()));
    }
}

TEST(DataCzasTest, IsTheSameValueAsTheClassLibraryDate)
{
    // Fields of the program's records hold TDataCzas and take the results of the operations.
    TDataCzas value;
    EXPECT_TRUE(value.IsEmpty());
    value = TDataCzas::KoniecMiesiaca(D(2024, 2, 10));
    EXPECT_EQ(value, TDateTime(D(2024, 2, 29)));
    EXPECT_LT(value, TDataCzas(D(2024, 3, 1)));
    EXPECT_EQ(TDataCzas::SQL(value), QStringLiteral("'2024-02-29'"));
}

} // namespace
