// Rounding of amounts, bit sets, file names, document numbers from templates and IN lists.
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

TEST(AlgoToolsRoundTest, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case
    {
        double value;
        double step;
        double expected;
    };
    const double sum = 0.1 + 0.2;        // 0.30000000000000004
    const double vat = 100 * 0.23;       // 23.000000000000004
    const double threeTimes = 19.99 * 3; // 59.97 a hair below
    const Case cases[] = {
        {1.005, 0.01, 1.01}, // stored as 1.00499999999999989...
        {2.675, 0.01, 2.68}, // stored as 2.67499999999999982...
        {-1.005, 0.01, -1.01},
        {-2.675, 0.01, -2.68},
        {0.285, 0.01, 0.29},
        {1.015, 0.01, 1.02},
        {1.0049999, 0.01, 1.00},
        {1.0050001, 0.01, 1.01},
        {sum, 0.01, 0.3},
        {vat, 0.01, 23.0},
        {threeTimes, 0.01, 59.97},
        {123456789012.345, 0.01, 123456789012.35},
        {100.0, 0.01, 100.0},
        {1.23455, 0.0001, 1.2346},
        {1234.5678, 0.0001, 1234.5678},
        {0.00005, 0.0001, 0.0001},
        {0.00004999, 0.0001, 0.0},
        {2.5, 1, 3}, // not to the even neighbour
        {-2.5, 1, -3},
        {0.5, 1, 1},
        {0.49, 1, 0},
        {12.5, 5, 15},
        {0.125, 0.05, 0.15},
        {0.124, 0.05, 0.1},
        {123456, 1000, 123000},
        {123500, 1000, 124000},
        {1e20, 0.01, 1e20},
        {1e-30, 0.01, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.step);
        // Exactly the double nearest to the decimal result, so comparisons with literals hold.
        EXPECT_EQ(TAlgoTools::Round(c.value, c.step), c.expected);
    }
}

TEST(AlgoToolsRoundTest, EveryHalfGroszRoundsAwayFromZero)
{
    // Every amount from 0.005 to 1000.005 that ends in half a grosz, as a double.
    for (int grosze = 0; grosze <= 100000; ++grosze) {
        const double half = (grosze * 10 + 5) / 1000.0;
        const double below = (grosze * 10 + 4) / 1000.0;
        ASSERT_EQ(TAlgoTools::Round(half, 0.01), (grosze + 1) / 100.0) << half;
        ASSERT_EQ(TAlgoTools::Round(-half, 0.01), -(grosze + 1) / 100.0) << -half;
        ASSERT_EQ(TAlgoTools::Round(below, 0.01), grosze / 100.0) << below;
    }
}

TEST(AlgoToolsRoundTest, ZeroIsNeverNegativeAndNonsenseIsLeftAlone)
{
    EXPECT_FALSE(std::signbit(TAlgoTools::Round(-0.004, 0.01)));
    EXPECT_FALSE(std::signbit(TAlgoTools::Round(-0.0, 0.01)));
    EXPECT_FALSE(std::signbit(TAlgoTools::Round(-0.0, 0.000001)));
    EXPECT_FALSE(std::signbit(TAlgoTools::Round(-0.0, 1e-30)));
    // A step too fine for any double to be between its multiples gives every value back as it is.
    EXPECT_TRUE(std::signbit(TAlgoTools::Round(-0.0, 1.23456789012345e-30)));
    EXPECT_EQ(TAlgoTools::Round(0.0, 0.01), 0.0);
    EXPECT_EQ(TAlgoTools::Round(1.234, 0), 1.234);
    EXPECT_EQ(TAlgoTools::Round(1.234, -0.01), 1.234);
    EXPECT_TRUE(std::isnan(TAlgoTools::Round(std::numeric_limits<double>::quiet_NaN(), 0.01)));
    EXPECT_EQ(TAlgoTools::Round(std::numeric_limits<double>::infinity(), 0.01),
              std::numeric_limits<double>::infinity());
}

TEST(AlgoToolsTest, BitsAreNumberedFromZero)
{
    // Tags of buttons: 2 shows in mode 1, 4 in mode 2, 6 in both, 1 in plain dialogs (mode 0).
    EXPECT_TRUE(TAlgoTools::GetBit(2, 1));
    EXPECT_FALSE(TAlgoTools::GetBit(2, 2));
    EXPECT_TRUE(TAlgoTools::GetBit(4, 2));
    EXPECT_TRUE(TAlgoTools::GetBit(6, 1) && TAlgoTools::GetBit(6, 2));
    EXPECT_FALSE(TAlgoTools::GetBit(6, 0));
    EXPECT_TRUE(TAlgoTools::GetBit(1, 0));
    EXPECT_TRUE(TAlgoTools::GetBit(-1, 31));
    EXPECT_FALSE(TAlgoTools::GetBit(-1, 32));
    EXPECT_FALSE(TAlgoTools::GetBit(-1, -1));

    EXPECT_EQ(TAlgoTools::SetBit(0, 2), 4);
    EXPECT_EQ(TAlgoTools::SetBit(4, 2), 4);
    EXPECT_EQ(TAlgoTools::SetBit(1, 8), 257);
    EXPECT_EQ(TAlgoTools::SetBit(0, 31), INT_MIN);
    EXPECT_EQ(TAlgoTools::SetBit(5, 32), 5);
    EXPECT_EQ(TAlgoTools::SetBit(5, -1), 5);
    int months = 0;
    for (int month = 0; month < 12; ++month)
        months = TAlgoTools::SetBit(months, month);
    EXPECT_EQ(months, 4095);
}

TEST(AlgoToolsTest, FileNamesLoseTheCharactersFilesCannotHold)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Jan Kowalski - LP numer 1/2024 za 2024-01-01 - 2024-01-31.html"),
         QStringLiteral("Jan Kowalski - LP numer 12024 za 2024-01-01 - 2024-01-31.html")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i"), QStringLiteral("abcdefghi")},
        {QStringLiteral("  Deklaracja\tVAT-7\n "), QStringLiteral("DeklaracjaVAT-7")},
        {QStringLiteral("Zażółć gęślą jaźń.pdf"), QStringLiteral("Zażółć gęślą jaźń.pdf")},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TAlgoTools::RemoveIllegalCharacters(text), expected);
        EXPECT_EQ(TAlgoTools::CreateValidFileName(text), expected);
    }
}

TEST(AlgoToolsTest, DocumentNumbersFollowTheirTemplate)
{
    struct Case
    {
        const char* pattern;
        int month, year, number;
        const char* expected;
    };
    const Case cases[] = {
        {"LP #/$$$$", 0, 2024, 5, "LP 5/2024"},
        {"ZUS/P/#/$$$$", 0, 2024, 123, "ZUS/P/123/2024"},
        {"####/@@/$$", 3, 2024, 7, "0007/03/24"},
        {"DW #/@/$$$$", 11, 2024, 1, "DW 1/11/2024"},
        {"##", 0, 2024, 12345, "12345"}, // a longer number is never cut
        {"#/$", 0, 2024, 1, "1/4"},
        {"#/$$$", 0, 2024, 1, "1/024"},
        {"#/$$", 0, 2005, 1, "1/05"},
        {"#/@@", 0, 2024, 1, "1/00"},
        {"@@/$$$$", 3, 2024, 1, ""}, // no number: cannot number documents
        {"", 3, 2024, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TAlgoTools::MakeDocumentNumber(QString::fromUtf8(c.pattern), c.month, c.year, c.number),
                  QString::fromUtf8(c.expected));
    }
}

TEST(AlgoToolsTest, InListsCarryTheirValuesAsParameters)
{
    const TInClause clause = TAlgoTools::MakeInClause(
        {QStringLiteral("Zakup paliwa"), QStringLiteral("O'Brien') or 1=1 --")}, QStringLiteral("opis"));
    EXPECT_EQ(clause.Sql, QStringLiteral(":opis0,:opis1"));
    ASSERT_EQ(clause.Params.size(), 2);
    EXPECT_EQ(clause.Params[0].first, QStringLiteral("opis0"));
    EXPECT_EQ(clause.Params[0].second, QVariant(QStringLiteral("Zakup paliwa")));
    EXPECT_EQ(clause.Params[1].first, QStringLiteral("opis1"));
    EXPECT_EQ(clause.Params[1].second, QVariant(QStringLiteral("O'Brien') or 1=1 --")));

    const TInClause empty = TAlgoTools::MakeInClause({});
    EXPECT_EQ(empty.Sql, QStringLiteral("NULL"));
    EXPECT_TRUE(empty.Params.isEmpty());
}

TEST(AlgoToolsTest, NumbersForSqlUseADotAndNoExponent)
{
    const std::pair<double, const char*> cases[] = {
        {1234.5, "1234.5"},
        {0.1, "0.1"},
        {-3.0, "-3"},
        {123456.78, "123456.78"},
        {1e20, "100000000000000000000"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TAlgoTools::FloatToDotStr(value), QString::fromLatin1(expected));
    EXPECT_THROW(TAlgoTools::FloatToDotStr(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(TAlgoTools::FloatToDotStr(std::numeric_limits<double>::infinity()), EConvertError);
}

} // namespace
