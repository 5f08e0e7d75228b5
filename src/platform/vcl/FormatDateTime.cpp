#include "platform/vcl/FormatDateTime.h"

#include <algorithm>

#include <QDateTime>
#include <QLocale>

#include "platform/vcl/FormatSettings.h"

namespace {

// Literal text in Qt's format: quoted, a quote doubled.
QString qtLiteral(const QString& text)
{
    if (text.isEmpty()) return {};
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Qt reads letters as format letters; other characters stand for themselves.
void appendLiteral(QString& out, QChar c)
{
    if (c.isLetter() || c == u'\'')
        out += qtLiteral(QString(c));
    else
        out += c;
}

// How many times c repeats at position i (case-insensitive).
qsizetype runOf(const QString& format, qsizetype i)
{
    const QChar c = format[i].toLower();
    qsizetype n = 1;
    while (i + n < format.size() && format[i + n].toLower() == c)
        ++n;
    return n;
}

bool startsWithAt(const QString& format, qsizetype i, QLatin1StringView word)
{
    return QStringView(format).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows anywhere: hours then count 1-12.
bool hasAmPm(const QString& format)
{
    return format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

// The converted format; standalone marks where a month name without a day stands, as the
// placeholder \x{E000} (FormatDateTime puts the nominative there).
QString convertFormat(const QString& format, bool standaloneMonth)
{
    QString out;
    const bool twelveHours = hasAmPm(format);
    const bool hasDay = [&] {
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format[i];
            if (c == u'\'' || c == u'"') {
                const qsizetype end = format.indexOf(c, i + 1);
                i = end < 0 ? format.size() : end;
            } else if (c.toLower() == u'd' && runOf(format, i) <= 2) {
                return true;
            } else if (c.toLower() == u'd') {
                i += runOf(format, i) - 1;
            }
        }
        return false;
    }();
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == u'\'' || c == u'"') {
            qsizetype end = format.indexOf(c, i + 1);
            if (end < 0) end = format.size();
            out += qtLiteral(format.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (startsWithAt(format, i, QLatin1StringView("am/pm")) || startsWithAt(format, i, QLatin1StringView("ampm"))) {
            out += QStringLiteral("AP");
            i += startsWithAt(format, i, QLatin1StringView("am/pm")) ? 5 : 4;
            continue;
        }
        if (startsWithAt(format, i, QLatin1StringView("a/p"))) {
            out += QStringLiteral("AP");
            i += 3;
            continue;
        }
        const qsizetype n = runOf(format, i);
        switch (lower.unicode()) {
        case u'd':
            if (n <= 4)
                out += QString(n, u'd');
            else if (n == 5)
                out += ShortDateFormat;
            else
                out += QStringLiteral("d MMMM yyyy");
            afterHour = false;
            break;
        case u'm':
            if (afterHour && n <= 2) {
                out += QString(n, u'm');
            } else if (n <= 3) {
                out += QString(n, u'M');
            } else {
                out += standaloneMonth && !hasDay ? QString(QChar(0xE000)) : QStringLiteral("MMMM");
            }
            afterHour = false;
            break;
        case u'y':
            out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            afterHour = false;
            break;
        case u'h':
            out += QString(std::min<qsizetype>(n, 2), twelveHours ? u'h' : u'H');
            afterHour = true;
            break;
        case u'n':
            out += QString(std::min<qsizetype>(n, 2), u'm');
            afterHour = false;
            break;
        case u's':
            out += QString(std::min<qsizetype>(n, 2), u's');
            afterHour = false;
            break;
        case u'z':
            out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            afterHour = false;
            break;
        case u't':
            out += n >= 2 ? LongTimeFormat : QStringLiteral("H:mm");
            afterHour = false;
            break;
        case u'c':
            out += ShortDateFormat + u' ' + LongTimeFormat;
            afterHour = false;
            break;
        case u'/':
            out += QString(n, DateSeparator);
            break;
        case u':':
            out += QString(n, u':');
            break;
        default:
            for (qsizetype k = 0; k < n; ++k)
                appendLiteral(out, format[i + k]);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace

QString ToQtDateTimeFormat(const QString& format)
{
    return convertFormat(format, false);
}

QString FormatDateTime(const QString& format, const QDateTime& moment)
{
    const QLocale polish(QLocale::Polish);
    QString qt = convertFormat(format, true);
    if (qt.contains(QChar(0xE000)))
        qt.replace(QChar(0xE000), qtLiteral(polish.standaloneMonthName(moment.date().month(), QLocale::LongFormat)));
    return polish.toString(moment, qt);
}
