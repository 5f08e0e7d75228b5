#pragma once

#include "platform/db/Dialect.h"

namespace dormo::db {

// SQLite: one file per database; all connections of one process share one physical
// connection (one writer per file), WAL journal, a busy timeout for other processes.
class SqliteDialect final : public Dialect
{
public:
    Engine engine() const override { return Engine::SQLite; }
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }
    QString ProviderName() const override { return QStringLiteral("SQLite"); }
    QString ProviderVersion() const override;
    int ProviderKind() const override { return 1; }
    QString DatabaseKey(const ConnectionSettings& settings) const override;
    QString DatabaseLabel(const ConnectionSettings& settings) const override;
    QString ServerLabel(const ConnectionSettings& settings) const override;
    bool SharesPhysicalConnection() const override { return true; }
    void Configure(QSqlDatabase& db, const ConnectionSettings& settings) const override;
    void AfterOpen(QSqlDatabase& db, const ConnectionSettings& settings) const override;
    // The engine's spelling of a trigram index (see platform/db/TrigramIndex.h).
    QStringList CreateTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                      const QString& key) const;
    QStringList DropTrigramIndexSql(const QString& name, const QString& table) const;
    QString TrigramMatchSql(const QString& name, const QString& column, const QString& key,
                            const QString& value) const;
    QStringList RefreshTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                       const QString& key) const;
    QStringList CatchUpTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                       const QString& key) const;
    QString TrigramBacklogSql(const QString& name, int rows) const;
    QString TrigramWholeBacklogSql(const QString& name, const QString& table) const;
    QStringList RebuildTrigramIndexSql(const QString& name) const;
    // The engine's spelling of a change counter (see platform/db/ChangeCounters.h).
    QStringList CreateChangeCounterSql(const QString& name, const QString& table, const QString& counterTable,
                                       const QStringList& companies) const;
    QStringList ChangeCounterTriggers(const QString& name) const;
    QString TriggersInForceSql() const;
    QString BeginTransactionSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // In WAL mode a commit under NORMAL is written to the log, which the next commit under FULL
    // brings to the disk together with everything written before it.
    QString UnsyncedCommitSql() const override { return QStringLiteral("PRAGMA synchronous = NORMAL"); }
    QString SyncedCommitSql() const override { return QStringLiteral("PRAGMA synchronous = FULL"); }
    QString DescribeError(QSqlDatabase& db, const QSqlError& error, const ParsedSql& sql,
                          const QVariantList& values) const override;
    SessionInfo DescribeSession(QSqlDatabase& db) const override;
    std::function<void()> MakeInterrupt(QSqlDatabase& db) const override;
    bool CheckWhileRunning(QSqlDatabase& db, const std::function<bool()>* overdue) const override;
    std::unique_ptr<DirectReader> MakeDirectReader(QSqlDatabase& db) const override;
    QString DescribeOpenFailure(const ConnectionSettings& settings, const QSqlError& error) const override;
    bool CanCreateAt(const ConnectionSettings& settings) const override;
    // The declared types of the columns (through subqueries and views), as the statement's
    // tables give them; expressions have none.
    QList<ColumnKind> ResultColumnKinds(const QSqlQuery& query) const override;
    // SQLite prepares a statement again when the schema changed under it and runs it on.
    int TimesPreparedAgain(const QSqlQuery& query) const override;
    // A null is less than any value to SQLite.
    bool IndexesKeepNullsFirst() const override { return true; }
    // In the lock table (EditLocks.h), each in a short write of its own.
    bool LockRowForEdit(Session& session, const RowLockTarget& row) const override;
    void UnlockRowForEdit(Session& session, const RowLockTarget& row) const override;
    RowLockState RowLockStateOf(Session& session, const RowLockTarget& row) const override;

    // How long a statement waits for another process's write lock before it fails.
    static constexpr int kBusyTimeoutMs = 15000;
};

} // namespace dormo::db
