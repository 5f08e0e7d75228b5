// Markup pages: message styles and dataset tables, and how they show as rich text.
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "dormo/framework/Xaml.h"
#include "platform/base/Markup.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/FormatSettings.h"
#include "support/QtPrinters.h"

namespace {

// The markup as a list of its elements and texts, to check structure without the attributes'
// exact spelling.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
};

bool WellFormed(const QString& markup, QString* error = nullptr)
{
    QXmlStreamReader reader(QStringLiteral("<m>") + markup + QStringLiteral("</m>"));
    while (!reader.atEnd())
        reader.readNext();
    if (error) *error = reader.errorString();
    return !reader.hasError();
}

QList<Element> Elements(const QString& markup, const QString& name)
{
    QList<Element> found;
    QXmlStreamReader reader(QStringLiteral("<m>") + markup + QStringLiteral("</m>"));
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            found.append({name, reader.attributes()});
    return found;
}

// The texts of the TextBlocks in order (their content, or their Text attribute).
QStringList TextBlocks(const QString& markup)
{
    QStringList texts;
    QXmlStreamReader reader(QStringLiteral("<m>") + markup + QStringLiteral("</m>"));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QStringLiteral("TextBlock")) {
            const QString attribute = reader.attributes().value(QStringLiteral("Text")).toString();
            const QString content = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            texts.append(attribute.isEmpty() ? content : attribute);
        }
    }
    return texts;
}

class MessageStyles : public ::testing::TestWithParam<int>
{
};

TEST_P(MessageStyles, EveryStyleGivesWellFormedMarkupWithAllTheText)
{
    const QString markup = BuildXamlMessage(
        QStringLiteral("Nagłówek|Pierwszy akapit|Drugi <Bold>ważny</Bold> akapit"), GetParam());
    QString error;
    EXPECT_TRUE(WellFormed(markup, &error)) << error.toStdString() << "\n" << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("Nagłówek")));
    EXPECT_TRUE(markup.contains(QStringLiteral("Pierwszy akapit")));
    const QString shown = MarkupToRichText(markup);
    EXPECT_TRUE(shown.contains(QStringLiteral("Nagłówek")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>ważny</b>")) || GetParam() == 0 || GetParam() == 9)
        << shown.toStdString();
}

// Styles 0 and 9 put a paragraph in a Text attribute, where markup cannot stand.
INSTANTIATE_TEST_SUITE_P(Styles, MessageStyles, ::testing::Range(1, 9));

TEST(XamlMessage, StyleFourNumbersTheParagraphsOfAThreeLineTextOnItsGradientPage)
{
    const QString markup = BuildXamlMessage(QStringLiteral("Informacja|Pierwszy|Drugi"), 4);
    EXPECT_EQ(TextBlocks(markup), QStringList({"Informacja", "1. Pierwszy", "2. Drugi"}));
    const QList<Element> blocks = Elements(markup, QStringLiteral("TextBlock"));
    EXPECT_EQ(blocks[0].attributes.value(QStringLiteral("FontWeight")), QStringLiteral("Bold"));
    const QList<Element> stops = Elements(markup, QStringLiteral("GradientStop"));
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].attributes.value(QStringLiteral("Color")), QStringLiteral("#ffffff"));
    EXPECT_EQ(stops[1].attributes.value(QStringLiteral("Color")), QStringLiteral("#c9d9ef"));
    EXPECT_TRUE(markup.startsWith(
        QStringLiteral("<Page xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\" "
                       "xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\" "
                       "VerticalAlignment=\"Center\" HorizontalAlignment=\"Center\">")))
        << markup.toStdString();
}

struct NumberingCase
{
    const char* text;
    int style;
    QStringList blocks;
};

void PrintTo(const NumberingCase& c, std::ostream* os)
{
    *os << "[" << c.text << "] style " << c.style;
}

class Numbering : public ::testing::TestWithParam<NumberingCase>
{
};

TEST_P(Numbering, DependsOnTheStyleAndTheNumberOfLines)
{
    EXPECT_EQ(TextBlocks(BuildXamlMessage(QString::fromUtf8(GetParam().text), GetParam().style)),
              GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Numbering,
    ::testing::Values(NumberingCase{"Nagłówek|Akapit", 4, {"Nagłówek", "Akapit"}},
                      NumberingCase{"Nagłówek|Akapit", 2, {"Nagłówek", "Akapit"}},
                      // An empty first line is no heading in the page styles: it is paragraph 0.
                      NumberingCase{"|Pierwszy|Drugi", 4, {"0. ", "1. Pierwszy", "2. Drugi"}},
                      NumberingCase{"|Pierwszy|Drugi", 2, {"0. ", "1. Pierwszy", "2. Drugi"}},
                      NumberingCase{"A|B|C", 0, {"A", "B", "C"}}, NumberingCase{"A|B|C", 9, {"A", "B", "C"}},
                      NumberingCase{"A|B\r\nC", 7, {"A", "1. B", "2. C"}},
                      NumberingCase{"Sam nagłówek", 5, {"Sam nagłówek"}}));

TEST(XamlMessage, StylesOutsideZeroToNineGiveNothing)
{
    EXPECT_EQ(BuildXamlMessage(QStringLiteral("A|B"), 10), QString());
    EXPECT_EQ(BuildXamlMessage(QStringLiteral("A|B"), -1), QString());
}

TEST(XamlMessage, StyleTwoUsesTheCallersFontSizes)
{
    const QString markup = BuildXamlMessageFromLines({"Tytuł", "Treść"}, 2, 18, 9);
    const QList<Element> blocks = Elements(markup, QStringLiteral("TextBlock"));
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].attributes.value(QStringLiteral("FontSize")), QStringLiteral("18"));
    EXPECT_EQ(blocks[1].attributes.value(QStringLiteral("FontSize")), QStringLiteral("9"));
}

TEST(XamlMessage, StylesOneAndThreeRunTheTextWithLineBreaks)
{
    const QString markup = BuildXamlMessage(QStringLiteral("Tytuł|a|b"), 1);
    EXPECT_TRUE(markup.contains(
        QStringLiteral("<Run FontSize=\"15\" Foreground=\"BLUE\">Tytuł</Run><LineBreak/><LineBreak/>1. "
                       "a<LineBreak/><LineBreak/>"
                       "2. b<LineBreak/><LineBreak/>")))
        << markup.toStdString();
}

// A dataset of rows held in memory, typed as the test wants.
class DataSetTables : public ::testing::Test
{
protected:
    void SetUp() override { ResetFormatSettings(); }

    void Fill(QStringList columns, std::vector<QVariantList> rows)
    {
        dormo::db::RowSet set{std::move(columns), std::move(rows)};
        m_dataSet.SetRecordset(std::make_shared<dormo::db::RowSetCursor>(std::move(set)));
    }

    TADODataSet m_dataSet;
};

TEST_F(DataSetTables, TwoRecordsOfThreeFieldsMakeAGridOfThreeColumnsAndThreeRows)
{
    Fill({"Nr", "Kwota", "Zapłacono"}, {{QVariant(1), QVariant(1234.5), QVariant(false)},
                                        {QVariant(22), QVariant(-0.005), QVariant(true)}});
    int counter = 0;
    const QString rows = BuildXamlDataSetRows(m_dataSet, counter);
    EXPECT_EQ(counter, 3);
    const QString grid =
        BuildXamlDataSetGrid(m_dataSet, rows, QStringLiteral("CENTER"), QStringLiteral("CENTER"));
    ASSERT_TRUE(WellFormed(grid));
    EXPECT_EQ(Elements(grid, QStringLiteral("ColumnDefinition")).size(), 3);
    EXPECT_EQ(Elements(grid, QStringLiteral("RowDefinition")).size(), 3);
    EXPECT_EQ(TextBlocks(grid),
              QStringList({"Nr", "Kwota", "Zapłacono", "1", "1 234,50", "NIE", "22", "-0,01", "TAK"}));

    const QList<Element> blocks = Elements(grid, QStringLiteral("TextBlock"));
    EXPECT_EQ(blocks[0].attributes.value(QStringLiteral("FontWeight")), QStringLiteral("Bold"));
    QStringList alignments;
    for (const Element& block : blocks)
        alignments.append(block.attributes.value(QStringLiteral("TextAlignment")).toString());
    EXPECT_EQ(alignments, QStringList({"CENTER", "CENTER", "CENTER", "RIGHT", "RIGHT", "CENTER", "RIGHT",
                                       "RIGHT", "CENTER"}));
    const QList<Element> cells = Elements(grid, QStringLiteral("Border"));
    EXPECT_EQ(cells[4].attributes.value(QStringLiteral("Grid.Row")), QStringLiteral("1"));
    EXPECT_EQ(cells[4].attributes.value(QStringLiteral("Grid.Column")), QStringLiteral("1"));
    EXPECT_TRUE(grid.contains(QStringLiteral("Grid.Column='1' Grid.Row='1'")));
}

TEST_F(DataSetTables, DatesAreCentredAsYearMonthDayAndTextsLeft)
{
    Fill({"Data", "Czas", "Opis", "Pusto"},
         {{QVariant(QStringLiteral("2024-03-05 10:11:12")), QVariant(QTime(8, 5, 0)),
           QVariant(QStringLiteral("Faktura 1/2024")), QVariant()}});
    int counter = 0;
    const QString rows = BuildXamlDataSetRows(m_dataSet, counter);
    EXPECT_EQ(TextBlocks(rows).mid(4), QStringList({"2024-03-05", "08:05:00", "Faktura 1/2024", ""}));
    QStringList alignments;
    for (const Element& block : Elements(rows, QStringLiteral("TextBlock")).mid(4))
        alignments.append(block.attributes.value(QStringLiteral("TextAlignment")).toString());
    EXPECT_EQ(alignments, QStringList({"CENTER", "CENTER", "LEFT", "LEFT"}));
}

TEST_F(DataSetTables, ValuesFromTheDataCannotBreakThePage)
{
    Fill({"Nazwa"}, {{QVariant(QStringLiteral("Kowalski & Syn <hurt>"))}});
    const QString table = BuildXamlBorderedTable(m_dataSet);
    ASSERT_TRUE(WellFormed(table));
    EXPECT_EQ(TextBlocks(table).last(), QStringLiteral("Kowalski & Syn <hurt>"));
    EXPECT_TRUE(MarkupToRichText(table).contains(QStringLiteral("Kowalski &amp; Syn &lt;hurt&gt;")));
}

TEST_F(DataSetTables, AnEmptyDatasetHasNoHeader)
{
    Fill({"A", "B"}, {});
    int counter = 0;
    EXPECT_EQ(BuildXamlDataSetRows(m_dataSet, counter), QString());
    EXPECT_EQ(counter, 0);
}

TEST_F(DataSetTables, TheTablePageHasTheHeadingAboveTheTableAndShowsAsRichText)
{
    Fill({"Firma", "Miesiąc"}, {{QVariant(QStringLiteral("Alfa")), QVariant(3)}});
    const QString page =
        BuildXamlTable(m_dataSet, QStringLiteral("Lista obiektów,<LineBreak/>które zostaną usunięte"));
    ASSERT_TRUE(WellFormed(page));
    const QStringList blocks = TextBlocks(page);
    EXPECT_TRUE(blocks.first().startsWith(QStringLiteral("Lista obiektów,")));
    EXPECT_TRUE(page.contains(QStringLiteral(">Alfa</TextBlock>")));
    const QString shown = MarkupToRichText(page);
    EXPECT_TRUE(shown.contains(QStringLiteral("Lista obiektów,<br/>które zostaną usunięte")))
        << shown.toStdString();
    EXPECT_LT(shown.indexOf(QStringLiteral("Firma")), shown.indexOf(QStringLiteral("Alfa")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<table")));
}

TEST(XamlBlocks, PageGridScrollBorderAndScrollPageWrapTheirContent)
{
    EXPECT_EQ(BuildXamlPage(QStringLiteral("x"), QStringLiteral("LEFT"), QStringLiteral("TOP")),
              QStringLiteral("<Page VerticalAlignment=\"TOP\" HorizontalAlignment=\"LEFT\">x</Page>"));
    EXPECT_EQ(BuildXamlScrollPage(QStringLiteral("x"), QStringLiteral("600"), QStringLiteral("200")),
              QStringLiteral("<ScrollViewer Width=\"600\" Height=\"200\" Margin=\"2\">x</ScrollViewer>"));
    const QString border =
        BuildXamlScrollBorder(QStringLiteral("x"), QStringLiteral("2, 2, 2, 2"), QStringLiteral("white"),
                              QStringLiteral("#16538c"), 2, QStringLiteral("4,4,4,4"));
    EXPECT_EQ(border,
              QStringLiteral("<Border Margin=\"2, 2, 2, 2\" Background=\"white\" BorderBrush=\"#16538c\" "
                             "BorderThickness=\"2\" CornerRadius=\"4,4,4,4\"><ScrollViewer MaxHeight=\"100\" "
                             "Margin=\"2\" HorizontalAlignment=\"CENTER\" VerticalAlignment=\"CENTER\">x"
                             "</ScrollViewer></Border>"));
    const QString grid = BuildXamlGrid(2, 3, QString(), QStringLiteral("CENTER"), QStringLiteral("LEFT"));
    EXPECT_EQ(Elements(grid, QStringLiteral("ColumnDefinition")).size(), 3);
    EXPECT_EQ(Elements(grid, QStringLiteral("RowDefinition")).size(), 3);
}

} // namespace
