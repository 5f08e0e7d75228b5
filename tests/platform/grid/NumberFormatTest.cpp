// Numbers written by the lists' display formats, as Polish readers expect them.
#include <gtest/gtest.h>

#include "platform/grid/NumberFormat.h"

namespace {

TEST(NumberFormat, WritesByTheFormatWithADecimalCommaAndSpacedThousands)
{
    const QString space = QStringLiteral("\u00a0");
    const struct
    {
        double value;
        const char* format;
        QString text;
    } cases[] = {
        {1500.5, "#,##0.00", QStringLiteral("1") + space + QStringLiteral("500,50")},
        {1234567.891, "#,##0.00", QStringLiteral("1") + space + QStringLiteral("234") + space + QStringLiteral("567,89")},
        {-1500.5, "#,##0.00", QStringLiteral("-1") + space + QStringLiteral("500,50")},
        {0.004, "#,##0.00", QStringLiteral("0,00")},
        {-0.004, "#,##0.00", QStringLiteral("0,00")},
        {1500.5, "0.00", QStringLiteral("1500,50")},
        {100, "0.0000", QStringLiteral("100,0000")},
        {33.33336, "0.0000", QStringLiteral("33,3334")},
        {60, "#0.00 %", QStringLiteral("60,00 %")},
        {2.5, "0.0#", QStringLiteral("2,5")},
        {2, "0.##", QStringLiteral("2")},
        {2.126, "0.0#", QStringLiteral("2,13")},
        {7, "0", QStringLiteral("7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.format)), c.text);
    }
}

} // namespace
