// The message markup shown as Qt rich text.
#include <QTextDocument>

#include <gtest/gtest.h>

#include "platform/base/Markup.h"
#include "support/QtPrinters.h"

namespace {

QString PlainOf(const QString& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

TEST(Markup, InlineElementsBecomeTheirRichTextCounterparts)
{
    const QString html = MarkupToRichText(QStringLiteral(
        "Czy kontynuować?<LineBreak/>Uwaga: <Bold>ważne</Bold> i <Run Foreground =\"RED\">czerwone</Run>"));
    EXPECT_TRUE(html.contains(QStringLiteral("Czy kontynuować?<br/>Uwaga: <b>ważne</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#ff0000")));
    EXPECT_EQ(PlainOf(html), QStringLiteral("Czy kontynuować?\nUwaga: ważne i czerwone"));
}

TEST(Markup, PlainTextKeepsItsLineBreaksAndTabs)
{
    EXPECT_EQ(PlainOf(MarkupToRichText(QStringLiteral("Pierwszy\r\n\tDrugi"))),
              QStringLiteral("Pierwszy\n\tDrugi"));
}

TEST(Markup, TextThatIsNotWellFormedShowsPlainWithoutItsTags)
{
    const QString html = MarkupToRichText(QStringLiteral("Kowalski & Syn<LineBreak/>a < b <Bold>tak</Bold>"));
    EXPECT_EQ(PlainOf(html), QStringLiteral("Kowalski & Syn\na < b tak"));
}

TEST(Markup, GridChildrenGoToTheirRowsAndColumns)
{
    const QString grid = QStringLiteral(
        "<Grid><Grid.ColumnDefinitions><ColumnDefinition/><ColumnDefinition/></Grid.ColumnDefinitions>"
        "<Grid.RowDefinitions><RowDefinition/><RowDefinition/></Grid.RowDefinitions>"
        "<TextBlock Grid.Row='1' Grid.Column='1'>d</TextBlock><TextBlock Grid.Row='0' "
        "Grid.Column='1'>b</TextBlock>"
        "<TextBlock Grid.Row='1' Grid.Column='0'>c</TextBlock><TextBlock>a</TextBlock></Grid>");
    QTextDocument document;
    document.setHtml(MarkupToRichText(grid));
    // Cells read row by row, tab-free plain text puts each cell on its own line.
    EXPECT_EQ(document.toPlainText().simplified(), QStringLiteral("a b c d"));
    EXPECT_EQ(MarkupToRichText(grid).count(QStringLiteral("<tr>")), 2);
}

TEST(Markup, AGradientShowsAsTheColourHalfwayBetweenItsEnds)
{
    const QString html = MarkupToRichText(QStringLiteral(
        "<Border><Border.Background><LinearGradientBrush StartPoint=\"0,0\" EndPoint=\"0,1\">"
        "<GradientStop Color=\"#ffffff\" Offset=\"0\"/><GradientStop Color=\"#c9d9ef\" Offset=\"1\"/>"
        "</LinearGradientBrush></Border.Background><TextBlock>x</TextBlock></Border>"));
    EXPECT_TRUE(html.contains(QStringLiteral("background-color:#e4ecf7"))) << html.toStdString();
}

TEST(Markup, ANamespacedPageShowsItsContent)
{
    const QString page =
        QStringLiteral("<Page xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\" "
                       "xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\"><StackPanel "
                       "TextBlock.FontFamily=\"Tahoma\">"
                       "<TextBlock FontWeight=\"Bold\">Informacja</TextBlock><TextBlock Padding=\"9, 6, 30, "
                       "7\">1. Pierwszy</TextBlock>"
                       "</StackPanel></Page>");
    const QString html = MarkupToRichText(page);
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold")));
    EXPECT_EQ(PlainOf(html).split(u'\n', Qt::SkipEmptyParts), QStringList({"Informacja", "1. Pierwszy"}));
}

} // namespace
