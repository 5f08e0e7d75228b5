#include "dormo/framework/RichText.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

void AppendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(code);
        } else if (c == QLatin1Char('\t')) {
            out += "\\tab ";
        } else if (code == QChar::LineSeparator || code == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (code >= 32 && code < 127) {
            out += char(code);
        } else if (code >= 32) {
            // Readers without the character show the question mark.
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        }
    }
}

template <class T> int IndexOf(QList<T>& list, const T& value)
{
    qsizetype index = list.indexOf(value);
    if (index < 0) {
        list.append(value);
        index = list.size() - 1;
    }
    return int(index);
}

} // namespace

QByteArray DocumentToRtf(const QTextDocument& document)
{
    QStringList fonts{document.defaultFont().family()};
    QList<QRgb> colours{qRgb(0, 0, 0)};
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        const Qt::Alignment align = block.blockFormat().alignment();
        body += align & Qt::AlignHCenter ? "\\qc" : align & Qt::AlignRight ? "\\qr" : "\\ql";
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            const QFont font = format.font();
            const int fontIndex = IndexOf(fonts, font.family());
            const QColor colour = format.foreground().color();
            const int colourIndex = IndexOf(colours, colour.isValid() ? colour.rgb() : qRgb(0, 0, 0));
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
            body += "{\\f" + QByteArray::number(fontIndex) + "\\fs" + QByteArray::number(qRound(points * 2)) +
                    "\\cf" + QByteArray::number(colourIndex + 1);
            if (font.bold()) body += "\\b";
            if (font.italic()) body += "\\i";
            if (font.underline()) body += "\\ul";
            body += ' ';
            AppendText(body, fragment.text());
            body += '}';
        }
        body += "\\par\n";
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        AppendText(out, fonts.at(i));
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (QRgb rgb : colours)
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
               QByteArray::number(qBlue(rgb)) + ';';
    out += "}\n" + body + "}\n";
    return out;
}
