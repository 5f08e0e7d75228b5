#pragma once
// Identifier counters: kp_max hands out the identifiers of new records, one counter per object
// type, so that no two callers, also in different processes, ever get the same one, and never
// one that a table of the counter (KP_LICZNIK_TABELA) already holds.

#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// A key column whose values a counter hands out.
struct CounterKey
{
    QString table;
    QString column;
};

// Moves the counter on and returns the highest identifier in use (the caller adds one): above
// every identifier handed out before and every key of the counter's tables and of extra. The
// counter is taken outside the caller's pending transaction (see kp_max). Raises EADOError.
qint64 TakeIdentifier(TADOConnection& connection, qint64 counter, const QList<CounterKey>& extra = {});

void RegisterIdentifierProcedures();

} // namespace dormo::database
