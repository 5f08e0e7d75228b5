#include "platform/grid/NumberFormat.h"

#include <QLocale>

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

} // namespace

QString FormatNumber(double value, const QString& format)
{
    qsizetype first = 0;
    while (first < format.size() && !isPlaceholder(format[first]))
        ++first;
    qsizetype end = first;
    while (end < format.size() && isPlaceholder(format[end]))
        ++end;
    const QString number = format.mid(first, end - first);
    const qsizetype point = number.indexOf(u'.');
    const QString whole = point < 0 ? number : number.left(point);
    const QString decimals = point < 0 ? QString() : number.mid(point + 1);
    const int always = int(decimals.count(u'0'));
    const int most = always + int(decimals.count(u'#'));

    // Thousands are grouped by hand: the locale leaves a four-digit number ungrouped, where
    // amounts in accounts are grouped from the thousands on.
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = polish.toString(value, 'f', most);
    const QString comma = polish.decimalPoint();
    if (whole.contains(u',')) {
        const qsizetype digitsStart = text.startsWith(u'-') ? 1 : 0;
        qsizetype at = text.indexOf(comma);
        if (at < 0)
            at = text.size();
        for (at -= 3; at > digitsStart; at -= 3)
            text.insert(at, QChar(0x00a0));
    }
    if (most > always) {
        const qsizetype at = text.lastIndexOf(comma);
        qsizetype keep = text.size();
        while (keep - at - 1 > always && text[keep - 1] == u'0')
            --keep;
        text.truncate(keep - at - 1 == 0 ? at : keep);
    }
    // A value that rounds to nothing is written without a sign.
    if (text.startsWith(u'-') && text.count(u'0') + text.count(comma) + 1 == text.size())
        text.remove(0, 1);
    return format.left(first) + text + format.mid(end);
}
