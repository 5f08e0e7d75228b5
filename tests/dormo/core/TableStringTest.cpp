// The delimited list: split and joined with blanks as separators and double quotes kept together.
#include <gtest/gtest.h>

#include "dormo/core/TableString.h"
#include "support/QtPrinters.h"

namespace {

struct SplitCase
{
    const char* text;
    char delimiter;
    QStringList items;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << "[" << c.text << "] by '" << c.delimiter << "'";
}

class DelimitedText : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(DelimitedText, SplitsAsTheClassLibraryDoes)
{
    const SplitCase& c = GetParam();
    const TableString list(QString::fromUtf8(c.text), QChar::fromLatin1(c.delimiter));
    EXPECT_EQ(list.Lista, c.items);
    EXPECT_EQ(list.Count(), c.items.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, DelimitedText,
                         ::testing::Values(SplitCase{"a;b;c", ';', {"a", "b", "c"}},
                                           // Outside quotes a blank separates as the delimiter does.
                                           SplitCase{"a b;c", ';', {"a", "b", "c"}},
                                           SplitCase{"\"a b\";c", ';', {"a b", "c"}},
                                           SplitCase{"\"x;\"\"y\"\"\",z", ',', {"x;\"y\"", "z"}},
                                           SplitCase{"  a ;  b  ", ';', {"a", "b"}},
                                           SplitCase{";a", ';', {"", "a"}}, SplitCase{"a;", ';', {"a", ""}},
                                           SplitCase{"a;;b", ';', {"a", "", "b"}}, SplitCase{"", ';', {}},
                                           SplitCase{"\"\"", ';', {""}}, SplitCase{"\"open", ';', {"open"}},
                                           SplitCase{"a|b c", '|', {"a", "b", "c"}}));

TEST(TableString, ItemsOutsideTheListAreEmpty)
{
    const TableString list(QStringLiteral("a;b;c"), u';');
    EXPECT_EQ(list.Item(2), QStringLiteral("c"));
    EXPECT_EQ(list.Item(3), QString());
    EXPECT_EQ(list.Item(-1), QString());
}

TEST(TableString, AddAppendsToTheTextSoAnEmptyListGainsAnEmptyFirstItem)
{
    TableString list;
    EXPECT_EQ(list.Separator, u';');
    list.Add(QStringLiteral("x"));
    EXPECT_EQ(list.Tekst, QStringLiteral(";x"));
    EXPECT_EQ(list.Lista, QStringList({"", "x"}));
    list.Add(QStringLiteral("y z"));
    EXPECT_EQ(list.Lista, QStringList({"", "x", "y", "z"}));
}

TEST(TableString, MultiLineTextPutsALineBreakForEveryDelimiter)
{
    EXPECT_EQ(TableString(QStringLiteral("a;b"), u';').MultiLineText(), QStringLiteral("a\r\nb"));
    // Items are quoted where the delimited form needs it, before the delimiters become breaks.
    EXPECT_EQ(TableString(QStringLiteral("\"a b\";c"), u';').MultiLineText(), QStringLiteral("\"a b\"\r\nc"));
}

TEST(TableString, JoiningQuotesWhatSplittingWouldOtherwiseTearApart)
{
    const QStringList items{"plain", "with blank", "semi;colon", "say \"hi\"", ""};
    const QString joined = TableString::JoinDelimited(items, u';');
    EXPECT_EQ(joined, QStringLiteral("plain;\"with blank\";\"semi;colon\";\"say \"\"hi\"\"\";"));
    EXPECT_EQ(TableString::SplitDelimited(joined, u';'), items);
    EXPECT_EQ(TableString::JoinDelimited({QString()}, u';'), QStringLiteral("\"\""));
}

TEST(TableString, SetDelimiterSplitsLaterTextsByTheNewDelimiter)
{
    TableString list(QStringLiteral("a,b"), u';');
    EXPECT_EQ(list.Count(), 1);
    list.SetDelimiter(u',');
    list.SetText(QStringLiteral("a,b"));
    EXPECT_EQ(list.Lista, QStringList({"a", "b"}));
}

} // namespace
