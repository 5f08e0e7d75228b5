#pragma once
// A substring index over one text column of a table (trigrams), for LIKE '%word%' searches, as
// each engine builds it: SQLite's FTS5 trigram table over the table's rows, kept current by
// triggers; PostgreSQL's GIN index of pg_trgm. The schema scripts name such an index as
// "create trigram index NAME on TABLE (COLUMN) key KEY". Each engine's spelling lives in its
// dialect class.

#include <QString>
#include <QStringList>

namespace dormo::db {

class Dialect;

// The statements that create the index (and fill it from the table's rows), and that drop it.
QStringList CreateTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table,
                                  const QString& column, const QString& key);
QStringList DropTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table);
// The condition "the column holds the LIKE pattern bound as value" answered from the index.
QString TrigramMatchSql(const Dialect& dialect, const QString& name, const QString& column, const QString& key,
                        const QString& value);

} // namespace dormo::db
