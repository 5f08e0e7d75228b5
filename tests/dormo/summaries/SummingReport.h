#pragma once
// A summing report as the results window shows it: its caption and its lines, the bold ones and
// the shaded ones apart. Amounts group their thousands with a no-break space; read as a plain one.

#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>

#include "dormo/framework/Wyniki.h"

struct SummingReport
{
    QString caption;
    QStringList lines;
    QStringList bold;   // the lines written in bold
    QStringList filled; // the lines with a shaded background
};

inline SummingReport ReadSummingLines(QTextEdit& memo)
{
    SummingReport report;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().replace(QChar(0x00A0), u' ');
        report.lines << text;
        // The written text's format; an empty line has only its paragraph's.
        const QTextCharFormat format =
            block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
        if (format.fontWeight() == QFont::Bold)
            report.bold << text;
        if (block.blockFormat().background().style() != Qt::NoBrush ||
            block.charFormat().background().style() != Qt::NoBrush)
            report.filled << text;
    }
    return report;
}

inline SummingReport ReadSummingReport(TFWyniki& window)
{
    SummingReport report = ReadSummingLines(*window.Memo);
    report.caption = window.windowTitle();
    return report;
}
