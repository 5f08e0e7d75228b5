#include "dormo/framework/TextStatement.h"

#include <charconv>
#include <cmath>

#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "dormo/framework/Wyniki.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

QString Format(const QString& pattern, const QVariantList& args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        if (j < pattern.size() && pattern[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        const bool left = j < pattern.size() && pattern[j] == u'-';
        if (left)
            ++j;
        int width = 0;
        while (j < pattern.size() && pattern[j].isDigit())
            width = width * 10 + pattern[j++].digitValue();
        int precision = -1;
        if (j < pattern.size() && pattern[j] == u'.') {
            precision = 0;
            ++j;
            while (j < pattern.size() && pattern[j].isDigit())
                precision = precision * 10 + pattern[j++].digitValue();
        }
        if (j >= pattern.size())
            throw Exception(QStringLiteral("Niepełny wzorzec formatu \"%1\".").arg(pattern));
        const QChar type = pattern[j].toLower();
        if (next >= args.size())
            throw Exception(QStringLiteral("Wzorzec formatu \"%1\" wymaga więcej wartości niż podano.").arg(pattern));
        const QVariant& value = args[next++];
        QString text;
        if (type == u's') {
            text = value.toString();
        } else if (type == u'd') {
            bool ok = false;
            const qlonglong number = value.toLongLong(&ok);
            if (!ok && !value.isNull())
                throw Exception(QStringLiteral("Wartość \"%1\" nie jest liczbą całkowitą.").arg(value.toString()));
            text = QString::number(number);
        } else if (type == u'n') {
            // As "%f", with the program's thousands separators (the Polish layout whatever the
            // machine's locale): "%16.2n" of 2778.75 is "        2 778,75".
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok && !value.isNull())
                throw Exception(QStringLiteral("Wartość \"%1\" nie jest liczbą.").arg(value.toString()));
            const int places = precision < 0 ? 2 : precision;
            text = FormatFloat(places > 0 ? QStringLiteral("#,##0.") + QString(places, u'0') : QStringLiteral("#,##0"),
                               number);
        } else if (type == u'f') {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok && !value.isNull())
                throw Exception(QStringLiteral("Wartość \"%1\" nie jest liczbą.").arg(value.toString()));
            text = QString::number(number, 'f', precision < 0 ? 2 : precision);
            // A value that rounds to nothing is written without a sign.
            QString body = text.mid(1);
            body.remove(u'.');
            if (text.startsWith(u'-') && body.count(u'0') == body.size())
                text.remove(0, 1);
            text.replace(u'.', DecimalSeparator);
        } else {
            throw Exception(QStringLiteral("Nieznany znak \"%1\" we wzorcu formatu \"%2\".").arg(pattern[j], pattern));
        }
        if (text.size() < width)
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        i = j;
    }
    return out;
}

namespace {

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#'; }

// The value's digits rounded half away from zero to the decimals, from its shortest decimal
// form: 1.005 is written 1.01 as the user typed it, not as its nearest binary value falls.
QString roundedDigits(double magnitude, int decimals)
{
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    if (written.ec != std::errc())
        throw Exception(QStringLiteral("Liczby %1 nie można zapisać.").arg(magnitude));
    QString digits = QString::fromLatin1(buffer, written.ptr - buffer);
    qsizetype dot = digits.indexOf(u'.');
    if (dot < 0) {
        dot = digits.size();
        digits += u'.';
    }
    digits += QString(decimals + 1, u'0');
    const bool up = digits[dot + decimals + 1] >= u'5';
    digits.truncate(dot + decimals + 1);
    if (up) {
        qsizetype i = digits.size() - 1;
        for (;; --i) {
            if (i < 0) {
                digits.prepend(u'1');
                break;
            }
            if (digits[i] == u'.')
                continue;
            if (digits[i] == u'9') {
                digits[i] = u'0';
                continue;
            }
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (decimals == 0)
        digits.chop(1);
    return digits;
}

} // namespace

QString FormatFloat(const QString& picture, double value)
{
    // The picture's parts: before the first full stop the integer places, after it the decimals.
    const qsizetype point = picture.indexOf(u'.');
    const QString whole = point < 0 ? picture : picture.left(point);
    const QString fraction = point < 0 ? QString() : picture.mid(point + 1);
    const bool grouped = picture.contains(u',');
    int decimals = 0, decimalsAlways = 0;
    for (QChar c : fraction) {
        if (isDigitPlace(c))
            ++decimals;
        if (c == u'0')
            decimalsAlways = decimals;
    }

    const QString digits = roundedDigits(std::fabs(value), decimals);
    const qsizetype dot = digits.indexOf(u'.');
    QString integer = dot < 0 ? digits : digits.left(dot);
    QString fractionDigits = dot < 0 ? QString() : digits.mid(dot + 1);
    // Decimals written only when significant go when they are trailing zeros.
    while (fractionDigits.size() > decimalsAlways && fractionDigits.endsWith(u'0'))
        fractionDigits.chop(1);
    const bool negative = value < 0 && (integer.count(u'0') != integer.size() || fractionDigits.count(u'0') != fractionDigits.size());
    if (integer == QStringLiteral("0"))
        integer.clear(); // a leading zero is written only by a "0" place

    // Integer places from the right: each takes the next digit from the right; the first place
    // takes whatever digits are left.
    int places = 0;
    for (QChar c : whole)
        if (isDigitPlace(c))
            ++places;
    QString written;
    qsizetype left = integer.size();
    int placeIndex = places;
    int groupCount = 0;
    const auto putDigit = [&](QChar d) {
        if (grouped && groupCount > 0 && groupCount % 3 == 0)
            written.prepend(ThousandSeparator);
        written.prepend(d);
        ++groupCount;
    };
    for (qsizetype i = whole.size() - 1; i >= 0; --i) {
        const QChar c = whole[i];
        if (c == u',')
            continue;
        if (!isDigitPlace(c)) {
            written.prepend(c);
            continue;
        }
        --placeIndex;
        if (placeIndex == 0) {
            // The first place: all digits left, or its own zero when none is left.
            if (left == 0 && c == u'0')
                putDigit(u'0');
            while (left > 0)
                putDigit(integer[--left]);
        } else if (left > 0) {
            putDigit(integer[--left]);
        } else if (c == u'0') {
            putDigit(u'0');
        }
    }
    if (places == 0)
        for (qsizetype i = integer.size(); i > 0; --i)
            putDigit(integer[i - 1]);

    QString tail;
    if (point >= 0) {
        qsizetype used = 0;
        for (QChar c : fraction) {
            if (c == u',')
                continue;
            if (isDigitPlace(c)) {
                if (used < fractionDigits.size())
                    tail += fractionDigits[used++];
            } else {
                tail += c;
            }
        }
        if (!fractionDigits.isEmpty())
            tail.prepend(DecimalSeparator);
    }
    return (negative ? QStringLiteral("-") : QString()) + written + tail;
}

TTextStatement::TTextStatement(TFWyniki& window, const QString& caption) : m_window(window)
{
    m_window.setWindowTitle(caption);
    m_window.Memo->clear();
    m_window.Memo->setReadOnly(true);
}

void TTextStatement::append(const QString& text, bool bold)
{
    QTextCursor cursor(m_window.Memo->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (m_points > 0)
        format.setFontPointSize(m_points);
    format.setForeground(m_window.Memo->palette().color(QPalette::WindowText));
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    if (m_first)
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block, format);
    m_first = false;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(plain, format);
}

void TTextStatement::Line(const QString& text) { append(text, m_bold); }

void TTextStatement::Title(const QString& text) { append(text, true); }

void TTextStatement::Rule(QChar sign, int length) { append(QString(length, sign), m_bold); }

void TTextStatement::SetEditable(bool editable) { m_window.Memo->setReadOnly(!editable); }

int TTextStatement::Show() { return m_window.ShowResults(); }

int TTextStatement::ShowWithRights(const QString& sendRight, const QString& saveRight, const QString& printRight)
{
    return m_window.ShowResultsWithRights(sendRight, saveRight, printRight);
}
