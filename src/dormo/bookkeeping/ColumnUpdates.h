#pragma once
// Changes of one column over many records at once, by their keys: the workhorse of the group
// changes, with the small list helpers around it. Nothing a user typed becomes SQL text here:
// values are bound, a column is written only when it is one of the columns these changes may
// write and the table has it, keys are integers carried in a temporary table, and any further
// condition is one of the program's own texts with its values bound.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TADOConnection;
class TADODataSet;

namespace Dormos {

// An SQL text of the program's own, fixed when it is compiled (never built from input).
struct TSqlText
{
    consteval TSqlText(const char* text)
        : Text(text)
    {
    }
    const char* Text;
};

// The value a column gets: bound, NULL, or one of the program's own SQL expressions (a look-up
// of another column, for instance), which may read bound values of its own.
struct TColumnValue
{
    static TColumnValue Bound(const QVariant& value) { return {value, nullptr, {}}; }
    static TColumnValue Null() { return {QVariant(), nullptr, {}}; }
    static TColumnValue Expression(TSqlText sql, const QVariantMap& values = {}) { return {{}, sql.Text, values}; }

    QVariant Value;
    const char* Sql = nullptr;
    QVariantMap Values;

    bool IsNull() const { return !Sql && (Value.isNull() || !Value.isValid()); }
};

// A condition added to the change: " and …" parts in the program's own words, their values bound
// (their names must not begin with "zmiana_").
struct TColumnCondition
{
    TColumnCondition() = default;
    TColumnCondition(TSqlText sql, const QVariantMap& values = {})
        : Parts{sql.Text}
        , Values(values)
    {
    }
    // Both conditions; a value of the other of the same name replaces this one's.
    TColumnCondition And(const TColumnCondition& other) const
    {
        TColumnCondition both = *this;
        both.Parts += other.Parts;
        for (auto it = other.Values.begin(); it != other.Values.end(); ++it)
            both.Values.insert(it.key(), it.value());
        return both;
    }
    bool IsEmpty() const { return Parts.isEmpty(); }

    QList<const char*> Parts;
    QVariantMap Values;
};

// The keys of a marked-key list ("1,2,3", "(1,2,3)", with blanks or not); raises EQuenta when an
// item is not a whole number, so nothing but numbers ever reaches a statement.
QList<int> ParseIdList(const QString& ids);

// Puts the keys (each once) into the connection's temporary key table and returns the condition
// that reads them: " in (select ID from …)". The table belongs to the connection's session, so
// another workstation's keys never mix with these; the next call replaces them.
QString FillKeyTable(TADOConnection& connection, const QList<int>& keys);

// Sets the column of the kind's table to the value in the listed rows whose value differs (or is
// NULL; a NULL value writes every listed row), under the extra condition. A kind without a
// registry row shows "Nie odnaleziono tabeli o identyfikatorze " + kind; a column these changes
// may not write, or that the table lacks, shows "Brak kolumny " + column; a failing statement
// shows "Wystąpił błąd podczas zmieniania wartości kolumny …". Each of those returns -1 with
// nothing changed. Otherwise the number of rows changed, also shown when showCount. Runs on the
// connection given, else on the data module's edit connection.
int UpdateColumnChecked(int kind, const QString& column, const TColumnValue& value, bool showCount,
                        const TColumnCondition& extra, const QString& ids, TADOConnection* connection = nullptr);
int UpdateColumnChecked(int kind, const QString& column, const TColumnValue& value, bool showCount,
                        const TColumnCondition& extra, const QList<int>& keys, TADOConnection* connection = nullptr);

// Sets the column of the kind's table to the value where the condition holds (every row when the
// condition has no text). False, after the registry's own message or "Wystąpił błąd podczas
// zmiany wartości kolumny …" in a box captioned "Błąd", when nothing was written.
bool UpdateColumnValue(int kind, const QString& column, const TColumnValue& value, const TColumnCondition& condition,
                       TADOConnection* connection = nullptr);

// Zeroes the amounts of an entry: the amount and its kind always, the ledger columns and the
// currency amount where they hold a value (an empty one stays empty). Raises when it fails.
void WyzerujZapis(int idZapisu, TADOConnection* connection = nullptr);

// The column's values from the data set's current row to its end, joined by the separator, which
// goes before a value only once the text is no longer empty; the data set is left at its end.
// Raises "Brak pola " + column + " w tabeli." when the data set has no such column.
QString JoinColumnValues(TADODataSet& dataSet, const QString& column, const QString& separator);

// The list without the items to remove (each removes its first equal item, when there is one).
// The first character of delimiters splits the list, the second the items to remove.
QString DelimitedTextWithout(const QString& list, const QString& remove, const QString& delimiters);

} // namespace Dormos
