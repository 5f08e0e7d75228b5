#pragma once
// The program's database schema: DDL scripts per area applied in order to an empty database,
// then every script added later; the table SCHEMA_VERSION names each script that ran.

#include <QStringList>

class TADOConnection;

namespace dormo::database {

// The scripts the program ships, in the order they apply.
QStringList SchemaScripts();

// Applies every script the database has not run yet, each in one transaction. A database
// created by a newer program (scripts unknown here) is refused with a message.
// Returns the number of scripts applied.
int ApplySchema(TADOConnection& connection);

// The scripts recorded as applied, in order.
QStringList AppliedScripts(TADOConnection& connection);

// Splits a script into statements (at semicolons outside quotes and comments).
QStringList SplitStatements(const QString& script);

} // namespace dormo::database
