#pragma once
// A delimited text kept together with its items, split and joined by these rules: outside double quotes a blank or control character separates items as
// the delimiter does; double-quoted items keep their blanks and delimiters ("" is one quote).

#include <QChar>
#include <QString>
#include <QStringList>

class TableString
{
public:
    TableString();
    TableString(const QString& text, QChar delimiter);

    QString Tekst;
    QStringList Lista;
    QChar Separator = u';';

    int Count() const { return int(Lista.size()); }
    // The item at a 0-based position; the empty text for a position outside the list.
    QString Item(int i) const;
    void SetText(const QString& text);
    // Appends the delimiter and the item to the text (an empty text gains an empty first item)
    // and splits it again.
    void Add(const QString& item);
    // The items joined by the delimiter, every delimiter then a line break ("\r\n").
    QString MultiLineText() const;
    void SetDelimiter(QChar delimiter);

    // Splits and joins by the rules above; JoinDelimited quotes an item with a blank, a quote or
    // the delimiter.
    static QStringList SplitDelimited(const QString& text, QChar delimiter);
    static QString JoinDelimited(const QStringList& items, QChar delimiter);
};
