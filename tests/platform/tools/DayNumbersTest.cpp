// The three day numberings of the data, converted through one helper.
#include <QDate>

#include <gtest/gtest.h>

#include "platform/tools/DayNumbers.h"
#include "support/QtPrinters.h"

namespace {

struct Day
{
    QDate date;
    int classLibrary;
    int sql;
    int clarion;
};

const Day kDays[] = {
    {QDate(1800, 12, 28), -36161, -36163, 0},  {QDate(1801, 1, 1), -36157, -36159, 4},
    {QDate(1899, 12, 30), 0, -2, 36161},       {QDate(1900, 1, 1), 2, 0, 36163},
    {QDate(1900, 2, 28), 60, 58, 36221}, // 1900 has no 29 February
    {QDate(1900, 3, 1), 61, 59, 36222},        {QDate(2000, 2, 29), 36585, 36583, 72746},
    {QDate(2000, 3, 1), 36586, 36584, 72747},  {QDate(2024, 1, 1), 45292, 45290, 81453},
    {QDate(2024, 2, 29), 45351, 45349, 81512}, {QDate(2100, 3, 1), 73110, 73108, 109271},
};

TEST(DayNumbersTest, EveryNumberingGivesTheSameDay)
{
    for (const Day& d : kDays) {
        SCOPED_TRACE(d.date.toString(Qt::ISODate).toStdString());
        const std::pair<DayCount, int> numbers[] = {
            {DayCount::ClassLibrary, d.classLibrary}, {DayCount::Sql, d.sql}, {DayCount::Clarion, d.clarion}};
        for (const auto& [count, number] : numbers) {
            EXPECT_EQ(DayNumber(TDateTime(d.date), count), number);
            EXPECT_EQ(DateOfDay(number, count).Date(), d.date);
            EXPECT_DOUBLE_EQ(DateOfDay(number, count).Val, double(d.classLibrary)) << "at midnight";
            for (const auto& [other, otherNumber] : numbers)
                EXPECT_EQ(ConvertDay(number, count, other), otherNumber);
        }
    }
}

TEST(DayNumbersTest, TheTimeOfDayIsCutOffTowardZero)
{
    // 2024-01-01 18:00 and 1899-12-29 12:00 (a negative day with a positive fraction: -1.5).
    EXPECT_EQ(DayNumber(TDateTime(45292.75), DayCount::Sql), 45290);
    EXPECT_EQ(DayNumber(TDateTime(-1.5), DayCount::ClassLibrary), -1);
    EXPECT_EQ(DayNumber(TDateTime(-1.5), DayCount::Clarion), 36160);
}

} // namespace
