#include "dormo/core/TableString.h"

#include <algorithm>

namespace {

constexpr QChar quote = u'"';

bool IsBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

// A quoted item from the opening quote at pos; pos ends after the closing quote. An item
// without its closing quote runs to the end of the text.
QString QuotedItem(const QString& text, qsizetype& pos)
{
    QString item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == quote) {
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                item += quote;
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item += text[pos++];
    }
    return item;
}

} // namespace

TableString::TableString() = default;

TableString::TableString(const QString& text, QChar delimiter) : Separator(delimiter)
{
    SetText(text);
}

QString TableString::Item(int i) const
{
    return i >= 0 && i < Count() ? Lista[i] : QString();
}

void TableString::SetText(const QString& text)
{
    Tekst = text;
    Lista = SplitDelimited(Tekst, Separator);
}

void TableString::Add(const QString& item)
{
    SetText(Tekst + Separator + item);
}

QString TableString::MultiLineText() const
{
    return JoinDelimited(Lista, Separator).replace(Separator, QStringLiteral("\r\n"));
}

void TableString::SetDelimiter(QChar delimiter)
{
    Separator = delimiter;
}

QStringList TableString::SplitDelimited(const QString& text, QChar delimiter)
{
    QStringList items;
    qsizetype pos = 0;
    const qsizetype end = text.size();
    auto skipBlanks = [&] {
        while (pos < end && IsBlankOrControl(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < end && !text[pos].isNull()) {
        if (text[pos] == quote) {
            items.append(QuotedItem(text, pos));
        } else {
            const qsizetype start = pos;
            while (pos < end && text[pos].unicode() > ' ' && text[pos] != delimiter)
                ++pos;
            items.append(text.mid(start, pos - start));
        }
        skipBlanks();
        if (pos < end && text[pos] == delimiter) {
            if (pos + 1 == end) items.append(QString());
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

QString TableString::JoinDelimited(const QStringList& items, QChar delimiter)
{
    if (items.size() == 1 && items.first().isEmpty()) return QString(2, quote);
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        const bool needsQuotes = std::any_of(item.begin(), item.end(), [delimiter](QChar c) {
            return c.unicode() <= ' ' || c == quote || c == delimiter;
        });
        if (needsQuotes)
            parts.append(quote + QString(item).replace(quote, QStringLiteral("\"\"")) + quote);
        else
            parts.append(item);
    }
    return parts.join(delimiter);
}
