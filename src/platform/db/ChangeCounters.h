#pragma once
// A change counter: triggers on a table that move a counter on for every company whose rows a
// statement inserted, changed or deleted, in the writer's own transaction, whoever the writer is
// (this program, another workstation, a tool). The counter table has the columns ID_Firmy (its
// key), Zmiany, and OdbudowaZmiany, the count a reader noted to compare with later (null while no
// reader trusts the company's count: on SQLite, whose writers take turns, the writes of such a
// company are not counted). The schema scripts name such a counter as
//
//     create change counter NAME on TABLE in COUNTERTABLE company EXPRESSION [company EXPRESSION ...]
//
// where each expression gives a company a written row concerns; it reads the row as "row."
// (row.ID_FIRMY, or a look-up of the row's parent); a null company is passed by.
// Each engine's spelling lives in its dialect class: SQLite's row triggers of each kind of
// write, PostgreSQL's statement triggers over the statement's changed rows (and TRUNCATE, which
// moves every counter on).

#include <QString>
#include <QStringList>

class TADOConnection;

namespace dormo::db {

class Dialect;

// The statements that create the counter's triggers.
QStringList CreateChangeCounterSql(const Dialect& dialect, const QString& name, const QString& table,
                                   const QString& counterTable, const QStringList& companies);

// A company's expression reading the written row under the alias given ("new", "old", a table's
// alias) instead of "row.".
QString CompanyOfRow(const QString& company, const QString& alias);

// Whether every trigger of the named counters is in the database and in force. A counter whose
// trigger was dropped (SQLite drops a table's triggers with the table) or switched off counts
// nothing, so a reader trusting it must not trust it then.
bool ChangeCountersInForce(TADOConnection& connection, const QStringList& names);

} // namespace dormo::db
