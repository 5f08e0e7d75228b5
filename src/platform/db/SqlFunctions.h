#pragma once
// Scalar functions the program's statements call inside their text. Each is written once in
// C++ and installed on every connection the engine lets us extend (on SQLite as application
// functions of the connection).

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include <QString>
#include <QVariantList>

namespace dormo::db {

// One argument as SQLite hands it over, for a function's UTF-8 form (SqlFunction::utf8Body).
struct SqlArgument
{
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    std::string_view text; // the UTF-8 bytes of a text
};

// What a function's UTF-8 form made of its argument: its result's text (written to the string it
// was given), null, or nothing: the call is then left to the function's body.
enum class SqlUtf8Result { Text, Null, Declined };

struct SqlFunction
{
    QString name;
    int argumentCount = -1; // -1: any number
    std::function<QVariant(const QVariantList&)> body;
    bool deterministic = true;
    // The same function for engines that keep functions in the database: the whole
    // "create or replace function" statement, run when the schema is brought up to date.
    QString serverDefinition;
    // Optional, for a one-argument function that statements call at every row of many rows: the
    // same function over the argument as SQLite holds it, writing its result as UTF-8, without the
    // argument and the result made QString and QVariant and back (the most of such a call's cost).
    // It gives the body's result exactly, or declines and leaves the call to the body.
    std::function<SqlUtf8Result(const SqlArgument&, std::string&)> utf8Body;
};

// Every registered function, in the order of registration.
const std::deque<SqlFunction>& RegisteredSqlFunctions();

// Registers (or replaces) a function; connections opened afterwards get it.
void RegisterSqlFunction(SqlFunction function);

// Installs every registered function and the Polish collation "POLISH" on an SQLite handle.
void InstallSqliteExtensions(void* sqliteHandle);

} // namespace dormo::db
