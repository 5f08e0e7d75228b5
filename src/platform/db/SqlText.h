#pragma once
// Reading of statement texts as the program writes them: named parameters (":name"), the
// table hints ("with (nolock)", "with (updlock)") that the program's statements carry and
// neither engine knows, so they are dropped, and whether a statement writes.

#include <QString>
#include <QStringList>

namespace dormo::db {

struct ParsedSql
{
    QString text;            // the statement with every ":name" replaced by "?"
    QStringList parameters;  // names in order of appearance; a name may repeat
    bool writes = false;     // the statement changes data (anything but a query)
};

// Splits out the named parameters and drops the table hints "with (nolock)", "with (updlock)"
// and their spellings. Quoted texts, quoted names and comments are left alone, and so are
// "::" casts.
ParsedSql ParseSql(const QString& sql);

// The parameter names of a statement text, each once, in order of first appearance.
QStringList ParameterNames(const QString& sql);

// The statement with its literal values masked (texts become '?', numbers ?), for logs: a
// failing statement is logged by its shape, never with the values a user typed.
QString StatementShape(const QString& sql);

// True when the first keyword of the statement is not one that only reads.
bool IsWritingStatement(QStringView sql);

// Whether a statement's result keeps its columns however its tables change: they are named, not
// taken with "*". count(*) counts, and the lists' own wrapper "select * from (…) q" takes exactly
// the columns named inside it.
bool NamesItsColumns(const QString& text);

} // namespace dormo::db
