#include "dormo/framework/FormTools.h"

#include <QColor>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Marks a paragraph that holds a written line: an emptied memo's one paragraph has none, so an
// empty first line still counts as written and the next line gets a paragraph of its own.
constexpr int kWrittenLine = 1;

void addLine(QTextEdit* memo, const QString& text, const QColor& colour, int style, Qt::Alignment alignment,
             const QColor& background)
{
    QTextDocument* document = memo->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight((style & TFormTools::fsBold) != 0 ? QFont::Bold : QFont::Normal);
    format.setFontItalic((style & TFormTools::fsItalic) != 0);
    format.setFontUnderline((style & TFormTools::fsUnderline) != 0);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    if (background.isValid())
        block.setBackground(background);
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& line : lines) {
        const QTextBlock first = document->firstBlock();
        const bool emptied = document->blockCount() == 1 && first.length() <= 1 && first.userState() != kWrittenLine;
        if (emptied) {
            cursor.setBlockFormat(block);
            cursor.setCharFormat(format);
        } else {
            cursor.insertBlock(block, format);
        }
        cursor.insertText(line, format);
        cursor.block().setUserState(kWrittenLine);
    }
}

} // namespace

void TFormTools::REAddLine(QTextEdit* memo, const QString& text, const QColor& colour, int style,
                           Qt::Alignment alignment)
{
    addLine(memo, text, colour, style, alignment, QColor());
}

void TFormTools::REFillLine(QTextEdit* memo, const QString& text, int fill, const QColor& colour, int style)
{
    addLine(memo, text, colour, style, Qt::AlignLeft,
            fill != 0 ? memo->palette().color(QPalette::Base).darker(115) : QColor());
}
