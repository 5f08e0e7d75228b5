// The time of day of TDateTime values (days since 1899-12-30 with a fraction): kept across date
// changes, before the epoch too, and shown as the wall-clock time on the days the clocks change.
#include <cstdlib>
#include <ctime>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/vcl/DateTime.h"
#include "support/QtPrinters.h"

namespace {

TEST(DateTimeTest, TimeOfDayIsAPositiveFractionOnBothSidesOfTheEpoch)
{
    struct Case
    {
        double val;
        QDate date;
        double timeOfDay;
    };
    const Case cases[] = {
        {45292.75, QDate(2024, 1, 1), 0.75},
        {0.25, QDate(1899, 12, 30), 0.25},
        {-1.25, QDate(1899, 12, 29), 0.25},
        {-36157.5, QDate(1801, 1, 1), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        EXPECT_EQ(TDateTime(c.val).Date(), c.date);
        EXPECT_DOUBLE_EQ(TDateTime(c.val).TimeOfDay(), c.timeOfDay);
    }
}

TEST(DateTimeTest, WithDateKeepsTheTimeOfDayAcrossTheEpoch)
{
    EXPECT_DOUBLE_EQ(TDateTime(-1.25).WithDate(QDate(1900, 1, 1)).Val, 2.25);
    EXPECT_DOUBLE_EQ(TDateTime(2.25).WithDate(QDate(1899, 12, 29)).Val, -1.25);
    EXPECT_DOUBLE_EQ(TDateTime(45292.5).WithDate(QDate(2024, 2, 29)).Val, 45351.5);
}

// The test zone is Polish time, whose clocks move on 2024-03-31 and 2024-10-27.
class LocalTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Warsaw");
        tzset();
    }

    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_savedTz;
    bool m_hadTz = false;
};

TEST_F(LocalTimeTest, WallClockTimeSurvivesTheDaysTheClocksChange)
{
    for (const QDate& day : {QDate(2024, 3, 31), QDate(2024, 10, 27)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const TDateTime noon = TDateTime(day) + 0.5;
        EXPECT_EQ(noon.ToQDateTime(), QDateTime(day, QTime(12, 0)));
        EXPECT_EQ(noon.ToIsoText(), QString(day.toString(Qt::ISODate) + QStringLiteral(" 12:00:00")));
        EXPECT_DOUBLE_EQ(TDateTime(QDateTime(day, QTime(12, 0))).Val, noon.Val);
    }
}

TEST(DateTimeTest, AHairBeforeMidnightBecomesTheNextDay)
{
    const TDateTime late(45292.0 + 0.9999999999);
    EXPECT_EQ(late.ToQDateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
}

} // namespace

namespace {

TEST(DateTimeTest, IsoTextIsTheDateAloneAtMidnightAndTheSecondsOtherwise)
{
    const struct
    {
        double val;
        const char* text;
    } cases[] = {
        {45292.0, "2024-01-01"},
        {45292.0 + 0.5, "2024-01-01 12:00:00"},
        {45292.0 + 0.9999999999, "2024-01-02"},                  // a hair before midnight is the next day
        {45292.0 + (13 * 3600 + 5 * 60 + 9.4) / 86400.0, "2024-01-01 13:05:09"}, // milliseconds are not written
        {45292.0 + 0.4 / 86400.0, "2024-01-01 00:00:00"},         // past midnight, if only by a part of a second
        {0.0, "1899-12-30"},
        {-1.5, "1899-12-29 12:00:00"},
        {-693593.0, "0001-01-01"},
        {2958465.0, "9999-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TDateTime d(c.val);
        EXPECT_EQ(d.ToIsoText(), QString::fromLatin1(c.text));
        // The text reads back as the same day and whole second.
        const std::optional<TDateTime> back = TDateTime::FromIsoText(d.ToIsoText());
        ASSERT_TRUE(back.has_value());
        const QDateTime shown = d.ToQDateTime();
        EXPECT_EQ(back->ToQDateTime(), QDateTime(shown.date(), QTime(shown.time().hour(), shown.time().minute(),
                                                                     shown.time().second())));
    }
}

// A date bound to a statement is the text Qt's ISO form gives it, at the edges of four-digit
// years too.
TEST(DateTimeTest, IsoDateTextIsQtsIsoDate)
{
    const QDate dates[] = {QDate(2026, 3, 10), QDate(1899, 12, 30), QDate(1, 1, 1),   QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-5, 6, 7),     QDate(2024, 2, 29), QDate()};
    for (const QDate& date : dates) {
        SCOPED_TRACE(date.toString().toStdString());
        EXPECT_EQ(TDateTime::IsoDateText(date), date.toString(Qt::ISODate));
        EXPECT_EQ(TDateTime::IsoDateText(date).isNull(), date.toString(Qt::ISODate).isNull());
    }
}

} // namespace
