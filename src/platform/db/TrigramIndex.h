#pragma once
// A substring index over one text column of a table (trigrams), for LIKE '%word%' searches, as
// each engine builds it: SQLite's FTS5 trigram table over the table's rows, kept current by
// triggers that note the changed rows, the index taking them in batches (CatchUpTrigramIndex);
// PostgreSQL's GIN index of pg_trgm, which the server keeps current itself. The schema scripts name such an index as
// "create trigram index NAME on TABLE (COLUMN) key KEY". Each engine's spelling lives in its
// dialect class.

#include <QString>
#include <QStringList>

class TADOConnection;

namespace dormo::db {

class Dialect;

// The statements that create the index (and fill it from the table's rows), and that drop it.
QStringList CreateTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table,
                                  const QString& column, const QString& key);
QStringList DropTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table);
// The condition "the column holds the LIKE pattern bound as value" answered from the index.
QString TrigramMatchSql(const Dialect& dialect, const QString& name, const QString& column, const QString& key,
                        const QString& value);
// The statements that move an index made by an earlier version to the current way of keeping it
// (the schema scripts' "refresh trigram index NAME on TABLE (COLUMN) key KEY").
QStringList RefreshTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table,
                                   const QString& column, const QString& key);

// Brings the index up to the table's rows when at least `waiting` changed rows wait for it, in one
// transaction of its own (a savepoint inside an open one); true when it did. A search calls it with
// 1 before it reads the index, a save with a larger number, so the index's writes come in batches.
// When as many rows wait as half the table holds (tens of thousands at least), the index is built
// anew instead.
bool CatchUpTrigramIndex(TADOConnection& connection, const QString& name, const QString& table,
                         const QString& column, const QString& key, int waiting);

} // namespace dormo::db
