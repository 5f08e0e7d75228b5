// Conversions of column values as fields read them.
#include <gtest/gtest.h>

#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

using namespace dormo::db;

namespace {

TEST(FieldConversions, Texts)
{
    EXPECT_EQ(VariantToString(QVariant()), QString());
    EXPECT_EQ(VariantToString(QVariant(qlonglong(12))), QStringLiteral("12"));
    EXPECT_EQ(VariantToString(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
    EXPECT_EQ(VariantToString(QVariant(true)), QStringLiteral("True"));
}

TEST(FieldConversions, Numbers)
{
    EXPECT_EQ(VariantToLargeInt(QVariant()), 0);
    EXPECT_EQ(VariantToLargeInt(QVariant(QStringLiteral(" 42 "))), 42);
    EXPECT_EQ(VariantToLargeInt(QVariant(2.6)), 3);
    EXPECT_EQ(VariantToLargeInt(QVariant(QStringLiteral("7.0"))), 7);
    EXPECT_THROW(VariantToLargeInt(QVariant(QStringLiteral("abc"))), EConvertError);
    EXPECT_DOUBLE_EQ(VariantToFloat(QVariant(QStringLiteral("12.25"))), 12.25);
    EXPECT_DOUBLE_EQ(VariantToFloat(QVariant(qlonglong(3))), 3.0);
    EXPECT_THROW(VariantToFloat(QVariant(QStringLiteral("12,25"))), EConvertError);
}

TEST(FieldConversions, Booleans)
{
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(), false},           {QVariant(qlonglong(1)), true}, {QVariant(qlonglong(0)), false},
        {QVariant(QStringLiteral("True")), true}, {QVariant(QStringLiteral("f")), false},
        {QVariant(QStringLiteral("Y")), true},    {QVariant(QStringLiteral("1")), true},
        {QVariant(QStringLiteral("0")), false},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(VariantToBoolean(value), expected) << value.toString().toStdString();
    EXPECT_THROW(VariantToBoolean(QVariant(QStringLiteral("maybe"))), EConvertError);
}

TEST(FieldConversions, Dates)
{
    EXPECT_TRUE(VariantToDateTime(QVariant()).IsEmpty());
    EXPECT_EQ(VariantToDateTime(QVariant(QStringLiteral("2024-02-29"))).Date(), QDate(2024, 2, 29));
    EXPECT_EQ(VariantToDateTime(QVariant(QStringLiteral("2024-02-29 13:45:10"))).ToQDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(VariantToDateTime(QVariant(2.0)).Date(), QDate(1900, 1, 1));
    EXPECT_THROW(VariantToDateTime(QVariant(QStringLiteral("31.01.2024"))), EConvertError);
}

} // namespace
