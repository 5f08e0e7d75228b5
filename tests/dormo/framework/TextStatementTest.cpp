// Fixed-width statements: the printf-like and picture patterns their rows are laid out with, and
// the lines they write into the results window.
#include <QFontComboBox>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/framework/FormTools.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace {



TEST(TextStatementPatterns, FormatAlignsTextsIntegersAndNumbers)
{
    const struct
    {
        const char* pattern;
        QVariantList args;
        QString expected;
    } cases[] = {
        {"%-10s|", {QStringLiteral("Styczeń")}, QStringLiteral("Styczeń   |")},
        {"%13s|", {QStringLiteral("Razem")}, QStringLiteral("        Razem|")},
        {"%3s|", {QStringLiteral("Dłuższy tekst")}, QStringLiteral("Dłuższy tekst|")}, // written whole
        {"%15d", {1234567}, QStringLiteral("        1234567")},
        {"%-5d|%d", {-12, 7}, QStringLiteral("-12  |7")},
        {"%8.2f%%", {19.0}, QStringLiteral("   19,00%")},
        {"%8.2f", {-0.004}, QStringLiteral("    0,00")},
        {"%f", {2.5}, QStringLiteral("2,50")},
        {"%s", {QStringLiteral("a"), QStringLiteral("ignored")}, QStringLiteral("a")},
        {"bez pól", {1}, QStringLiteral("bez pól")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), c.args), c.expected) << c.pattern;
    // Too few values or an unknown letter is a fault of the caller, not a blank in a statement.
    EXPECT_THROW(Format(QStringLiteral("%s %s"), {QStringLiteral("a")}), Exception);
    EXPECT_THROW(Format(QStringLiteral("%x"), {1}), Exception);
    EXPECT_THROW(Format(QStringLiteral("%d"), {QStringLiteral("abc")}), Exception);
}

TEST(TextStatementPatterns, FormatFloatWritesDigitPlacesSeparatorsAndLiterals)
{
    const QString nbsp(ThousandSeparator);
    const struct
    {
        const char* picture;
        double value;
        QString expected;
    } cases[] = {
        {"#,##0.00", 0.0, QStringLiteral("0,00")},
        {"#,##0.00", 1234.5, QStringLiteral("1") + nbsp + QStringLiteral("234,50")},
        {"#,##0.00", 1234567.891, QStringLiteral("1") + nbsp + QStringLiteral("234") + nbsp + QStringLiteral("567,89")},
        {"#,##0.00", -987.654, QStringLiteral("-987,65")},
        {"#,##0.00", -0.001, QStringLiteral("0,00")},
        {"#,##0.00", 0.125, QStringLiteral("0,13")},
        // Blanks are copied as they stand, also with no digit to their left.
        {"### ##0.00", 1234.5, QStringLiteral("1 234,50")},
        {"### ##0.00", 5.5, QStringLiteral(" 5,50")},
        {"# ##0.00", 12.0, QStringLiteral(" 12,00")},
        {"### ### ### ##0.00", 1234567.0, QStringLiteral(" 1 234 567,00")},
        // Digits beyond the places go to the first place.
        {"### ##0.00", 1234567.0, QStringLiteral("1234 567,00")},
        {"#0.0000", 3.14159265, QStringLiteral("3,1416")},
        {"#0.0000", 0.5, QStringLiteral("0,5000")},
        {"0.##", 2.5, QStringLiteral("2,5")},
        {"0.##", 2.0, QStringLiteral("2")},
        {"**#0.00**", 7.0, QStringLiteral("**7,00**")},
        {"0", 2.5, QStringLiteral("3")},
        {"#,##0.00", 1.005, QStringLiteral("1,01")},
        {"#,##0.00", 999.995, QStringLiteral("1") + nbsp + QStringLiteral("000,00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), c.expected) << c.picture << " " << c.value;
}

TEST(TextStatementWindow, LinesRulesAndTitlesReachTheResultsWindow)
{
    TFWyniki window;
    window.Memo->setPlainText(QStringLiteral("poprzednie zestawienie"));
    window.Memo->setReadOnly(false);
    TTextStatement text(window, QStringLiteral("Zestawienie"));
    EXPECT_TRUE(window.Memo->isReadOnly());
    text.Title(QStringLiteral("Udziałowiec Kowalski Jan"));
    text.Rule(u'=', 12);
    text.Line(Format(QStringLiteral("%-10s%13s"), {QStringLiteral("Styczeń"), FormatFloat(QStringLiteral("### ##0.00"), 1500)}));
    text.SetBold(true);
    text.SetPointSize(12);
    text.Line(QStringLiteral("dwie\r\nlinie"));
    text.Line();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zestawienie"));
    EXPECT_EQ(window.Memo->toPlainText(), QStringLiteral("Udziałowiec Kowalski Jan\n============\nStyczeń        1 500,00\n"
                                                         "dwie\nlinie\n"));
    const QTextDocument& document = *window.Memo->document();
    const auto weight = [&](int block) { return document.findBlockByNumber(block).begin().fragment().charFormat().fontWeight(); };
    EXPECT_EQ(weight(0), QFont::Bold);
    EXPECT_EQ(weight(1), QFont::Normal);
    EXPECT_EQ(weight(2), QFont::Normal);
    EXPECT_EQ(weight(3), QFont::Bold);
    EXPECT_EQ(weight(4), QFont::Bold);
    EXPECT_EQ(document.findBlockByNumber(4).begin().fragment().charFormat().fontPointSize(), 12);
    text.SetEditable(true);
    EXPECT_FALSE(window.Memo->isReadOnly());
}

// Reports write their lines one paragraph each: an emptied memo's first line may be empty and
// still counts as written, a line of sums is shaded, a CR LF pair starts a line in the same style.
TEST(TextStatementWindow, ReportLinesAreParagraphsInTheirStyleWithFilledLinesShaded)
{
    TFWyniki window;
    QTextEdit* memo = window.Memo;
    memo->setPlainText(QStringLiteral("poprzedni raport"));
    memo->clear();
    const QColor text = memo->palette().color(QPalette::WindowText);
    TFormTools::REAddLine(memo, QString(), text);
    TFormTools::REAddLine(memo, QStringLiteral("Nagłówek"), text, TFormTools::fsBold);
    TFormTools::REFillLine(memo, QStringLiteral("Razem"), 1, text, TFormTools::fsBold);
    TFormTools::REAddLine(memo, QStringLiteral("dwie\r\nlinie"), Qt::red, TFormTools::fsUnderline);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nNagłówek\nRazem\ndwie\nlinie"));
    const QTextDocument& document = *memo->document();
    const auto format = [&](int block) { return document.findBlockByNumber(block).begin().fragment().charFormat(); };
    EXPECT_EQ(format(1).fontWeight(), QFont::Bold);
    EXPECT_EQ(format(2).fontWeight(), QFont::Bold);
    EXPECT_FALSE(format(1).fontUnderline());
    for (int block : {3, 4}) {
        EXPECT_TRUE(format(block).fontUnderline()) << block;
        EXPECT_EQ(format(block).foreground().color(), QColor(Qt::red)) << block;
    }
    const auto shaded = [&](int block) { return document.findBlockByNumber(block).blockFormat().background().style() != Qt::NoBrush; };
    EXPECT_TRUE(shaded(2));
    EXPECT_FALSE(shaded(1));
    EXPECT_FALSE(shaded(3));
}

// Where Courier New is not installed the window must still show a fixed-pitch font: the font
// box always shows some family, mostly a proportional one, and the columns would stray under it.
TEST(TextStatementWindow, ResultsShowInFixedPitchFontWhereCourierNewIsMissing)
{
    TFWyniki window;
    window.LoadFontSettings();
    EXPECT_TRUE(TFWyniki::IsFixedPitchFont(window.Memo->document()->defaultFont()))
        << window.Memo->document()->defaultFont().family().toStdString();
    {
        // A proportional font shown, as the box shows its first family (quietly: chosen by the
        // user it would be questioned).
        const QSignalBlocker quiet(window.FontBox);
        window.FontBox->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    }
    window.EnsureFontSelected(QStringLiteral("Czcionka Której Nie Ma"));
    EXPECT_TRUE(TFWyniki::IsFixedPitchFont(window.FontBox->currentFont())) << window.FontBox->currentFont().family().toStdString();
}

} // namespace
