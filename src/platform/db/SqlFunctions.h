#pragma once
// Scalar functions the program's statements call inside their text. Each is written once in
// C++ and installed on every connection the engine lets us extend (on SQLite as application
// functions of the connection).

#include <deque>
#include <functional>

#include <QString>
#include <QVariantList>

namespace dormo::db {

struct SqlFunction
{
    QString name;
    int argumentCount = -1; // -1: any number
    std::function<QVariant(const QVariantList&)> body;
    bool deterministic = true;
    // The same function for engines that keep functions in the database: the whole
    // "create or replace function" statement, run when the schema is brought up to date.
    QString serverDefinition;
};

// Every registered function, in the order of registration.
const std::deque<SqlFunction>& RegisteredSqlFunctions();

// Registers (or replaces) a function; connections opened afterwards get it.
void RegisterSqlFunction(SqlFunction function);

// Installs every registered function and the Polish collation "POLISH" on an SQLite handle.
void InstallSqliteExtensions(void* sqliteHandle);

} // namespace dormo::db
