// The month and year chooser: names mode, list mode before 2014, no month at all.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "dormo/framework/MonthYearCombo.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/QtPrinters.h"

namespace {

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

TDateTime Day(int y, int m, int d)
{
    return TDateTime::FromDate(y, m, d);
}

TEST(MonthYearComboTest, AFirstMonthBefore2014OffersThreeMonths)
{
    TfrMonthYearCombo frame;
    frame.SetFirstMonth(Day(2013, 11, 15));
    EXPECT_TRUE(frame.IsListMode());
    EXPECT_EQ(Items(*frame.cbMiesiace), (QStringList{"listopad 2013", "grudzień 2013", "styczeń 2014"}));
    EXPECT_TRUE(frame.cbOkreslony->isHidden());
    EXPECT_TRUE(frame.csRok->isHidden());
    EXPECT_EQ(frame.GetDate(), Day(2013, 11, 1));
    frame.cbMiesiace->setCurrentIndex(2);
    EXPECT_EQ(frame.GetDate(), Day(2014, 1, 1));

    frame.SetDate(Day(2013, 12, 20));
    EXPECT_EQ(frame.cbMiesiace->currentIndex(), 1);
    frame.SetDate(Day(2014, 5, 3)); // outside the three months: the selection stays
    EXPECT_EQ(frame.cbMiesiace->currentIndex(), 1);
}

TEST(MonthYearComboTest, ALaterFirstMonthKeepsNamesAndYear)
{
    TfrMonthYearCombo frame;
    frame.SetFirstMonth(Day(2015, 3, 3));
    EXPECT_FALSE(frame.IsListMode());
    EXPECT_EQ(frame.cbMiesiace->count(), 12);
    EXPECT_EQ(frame.cbMiesiace->currentText(), QStringLiteral("marzec"));
    EXPECT_EQ(frame.csRok->Value(), 2015.0);

    frame.cbOkreslony->setChecked(true);
    frame.cbOkreslonyClick();
    frame.csRok->SetValue(2024);
    frame.cbMiesiace->setCurrentIndex(1);
    EXPECT_EQ(frame.GetDate(), Day(2024, 2, 1));
}

TEST(MonthYearComboTest, AZeroFirstMonthMeansNoEarliestMonth)
{
    TfrMonthYearCombo fresh;
    fresh.SetFirstMonth(TDateTime());
    EXPECT_FALSE(fresh.IsListMode());
    EXPECT_EQ(fresh.cbMiesiace->count(), 12);

    TfrMonthYearCombo frame;
    frame.SetFirstMonth(Day(2013, 11, 15));
    frame.SetFirstMonth(TDateTime()); // not December 1899 and the two months after it
    EXPECT_FALSE(frame.IsListMode());
    EXPECT_EQ(frame.FirstMonth, TDateTime());
    EXPECT_EQ(frame.cbMiesiace->count(), 12);
    EXPECT_FALSE(frame.cbOkreslony->isHidden());
}

TEST(MonthYearComboTest, AZeroDateClearsTheChoice)
{
    TfrMonthYearCombo frame;
    frame.cbOkreslony->setChecked(true);
    frame.cbOkreslonyClick();
    frame.SetDate(Day(2020, 6, 10));
    EXPECT_EQ(frame.GetDate(), Day(2020, 6, 1));
    frame.SetDate(TDateTime());
    EXPECT_FALSE(frame.cbOkreslony->isChecked());
    EXPECT_TRUE(frame.cbMiesiace->isHidden());
    EXPECT_EQ(frame.GetDate(), TDateTime());
}

} // namespace
