#pragma once
// Everything that differs between the database engines lives in one dialect class per engine;
// no other file branches on the engine.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/SqlText.h"

namespace dormo::db {

// What the server says about the program's own session, in place of the original server's
// system views.
struct SessionInfo
{
    QString processId;   // the server process serving this session
    QString hostProcess; // the client process as the server sees it
    QString hostName;
    QString serverName;
    bool encrypted = false;
};

class Dialect
{
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;
    virtual QString DriverName() const = 0;
    virtual QString ProviderVersion() const = 0;
    // True when all connections of one process to one database share one physical connection.
    virtual bool SharesPhysicalConnection() const = 0;

    virtual void Configure(QSqlDatabase& db, const ConnectionSettings& settings) const = 0;
    // Runs right after the engine opened the connection: checks that the database is one of
    // ours (or empty), sets the session up and installs the program's SQL functions.
    virtual void AfterOpen(QSqlDatabase& db, const ConnectionSettings& settings) const = 0;

    virtual QString BeginTransactionSql() const = 0;
    virtual QString SavepointSql(const QString& name) const;
    virtual QString ReleaseSql(const QString& name) const;
    virtual QString RollbackToSql(const QString& name) const;

    // The engine's error as the program shows it: constraint violations name the constraint
    // (so the translation to Polish messages finds it), a busy database reads as a timeout.
    virtual QString DescribeError(QSqlDatabase& db, const QSqlError& error, const ParsedSql& sql,
                                  const QVariantList& values) const = 0;

    virtual SessionInfo DescribeSession(QSqlDatabase& db) const = 0;

    static const Dialect& For(Engine engine);
};

// The stamp an SQLite file of the program carries in its header, so a foreign file is never
// taken for ours.
inline constexpr int kSqliteApplicationId = 0x446f726d;

} // namespace dormo::db
