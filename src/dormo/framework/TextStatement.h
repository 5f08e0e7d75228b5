#pragma once
// Fixed-width text statements: rows laid out with printf-like and picture patterns, written line
// by line into the results window, which the user reads, completes, prints, saves or sends.
//
// Format patterns: "%s" a text, "%d" an integer, "%f" a number, "%n" a number with thousands
// separators; a "-" after the percent sign
// aligns left, a width pads with blanks to that many characters (a longer value is written
// whole), ".n" gives a number n decimals (2 by default) and "%%" writes a percent sign. Arguments
// beyond the pattern are ignored; a pattern asking for more than it is given raises.
//
// FormatFloat pictures ("### ##0.00", "#,##0.00", "#0.0000"): a "0" is a digit always written,
// a "#" a digit written only when significant; the full stop stands for the decimal separator
// and the places after it give the decimals (rounded); a comma anywhere asks for thousands
// separators; any other character is copied as it stands, also where no digit stands to its
// left. Integer digits beyond the picture's places are written at its first place; a negative
// value begins with a minus sign. Separators are the program's (FormatSettings.h).

#include <QString>
#include <QVariantList>

class TFWyniki;

QString Format(const QString& pattern, const QVariantList& args);
QString FormatFloat(const QString& picture, double value);

class TTextStatement
{
public:
    // Starts a statement in the window: its caption set, its text emptied, the text read-only.
    TTextStatement(TFWyniki& window, const QString& caption);

    // Appends one line in the window-text colour, left-aligned, with the current weight and
    // size. An embedded CR LF (or LF) starts a further line.
    void Line(const QString& text = QString());
    // A title line: bold, whatever the current weight.
    void Title(const QString& text);
    // A rule of the sign, the length long.
    void Rule(QChar sign, int length);
    // The weight and size of the lines appended from now on (0: the window's own size).
    void SetBold(bool bold) { m_bold = bold; }
    void SetPointSize(int points) { m_points = points; }
    // Lets the user change the text before printing, saving or sending it.
    void SetEditable(bool editable);

    // Shows the window modally; with rights, the send, save and print buttons follow them.
    int Show();
    int ShowWithRights(const QString& sendRight, const QString& saveRight, const QString& printRight);

    TFWyniki& Window() const { return m_window; }

private:
    void append(const QString& text, bool bold);

    TFWyniki& m_window;
    bool m_bold = false;
    int m_points = 0;
    bool m_first = true;
};
