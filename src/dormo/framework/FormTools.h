#pragma once
// Lines of a rich-text report (the results window's Memo): each appended as its own paragraph in
// a colour and a font style, so fixed-width reports keep their columns and their bold headings.

#include <Qt>

class QColor;
class QString;
class QTextEdit;

class TFormTools
{
public:
    // Font styles, combined as bits.
    enum TFontStyle
    {
        fsBold = 1,
        fsItalic = 2,
        fsUnderline = 4,
    };

    // Appends the text as a new line of the memo (the first line of an emptied memo takes its
    // first paragraph). An embedded CR LF or LF pair starts a further line in the same style.
    static void REAddLine(QTextEdit* memo, const QString& text, const QColor& colour, int style = 0,
                          Qt::Alignment alignment = Qt::AlignLeft);
    // The same with the line's background shaded when fill is not 0, so that the line stands
    // out from plain and bold lines (sums inside a report).
    static void REFillLine(QTextEdit* memo, const QString& text, int fill, const QColor& colour, int style = 0);
};
