#pragma once
// Where the program's database is and how to reach it. Kept as a connection string of
// "key=value" pairs separated by semicolons, as the sign-in hands it to the connections:
//   Provider=SQLite;Data Source=/path/dormo.db
//   Provider=PostgreSQL;Data Source=dormo;Host=/run/dormo;Port=5432;User ID=kasia
// A password is never part of it: the engine's own password file or environment gives it.

#include <QString>

namespace dormo::db {

enum class Engine
{
    SQLite,
    PostgreSQL
};

struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString database;  // SQLite: the file; PostgreSQL: the database name
    QString host;      // PostgreSQL: host name or socket folder
    int port = 0;
    QString user;

    static ConnectionSettings Parse(const QString& connectionString);
    // A database as a user names it: a server address "postgresql://user@host:port/database"
    // (a socket folder as "postgresql:///database?host=/run/postgresql") or the path of a
    // database file. A password in the address is dropped (*hadPassword tells).
    static ConnectionSettings FromAddress(const QString& text, bool* hadPassword = nullptr);
    // The database as the user sees it named: the file's full path, or the name and server.
    QString DisplayName() const;
    QString ToConnectionString() const;
    // Identifies one database, for sharing one physical connection per database.
    QString Key() const;
    QString ProviderName() const;
};

} // namespace dormo::db
