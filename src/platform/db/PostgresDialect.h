#pragma once

#include "platform/db/Dialect.h"

namespace dormo::db {

// PostgreSQL: a server shared by many workstations. Every connection of the program is a
// connection of its own; an editor's row is locked inside its transaction; the program's SQL
// functions, the Polish collation and a marker of the program's databases live in the
// database itself.
class PostgresDialect final : public Dialect
{
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString DriverName() const override { return QStringLiteral("QPSQL"); }
    QString ProviderName() const override { return QStringLiteral("PostgreSQL"); }
    QString ProviderVersion() const override;
    int ProviderKind() const override { return 2; }
    QString DatabaseKey(const ConnectionSettings& settings) const override;
    QString DatabaseLabel(const ConnectionSettings& settings) const override;
    QString ServerLabel(const ConnectionSettings& settings) const override;
    bool SharesPhysicalConnection() const override { return false; }
    void Configure(QSqlDatabase& db, const ConnectionSettings& settings) const override;
    void AfterOpen(QSqlDatabase& db, const ConnectionSettings& settings) const override;
    // The engine's spelling of a trigram index (see platform/db/TrigramIndex.h).
    QStringList CreateTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                      const QString& key) const;
    QStringList DropTrigramIndexSql(const QString& name, const QString& table) const;
    QString TrigramMatchSql(const QString& name, const QString& column, const QString& key,
                            const QString& value) const;
    // The server keeps its index current itself: nothing waits for it.
    QStringList RefreshTrigramIndexSql(const QString&, const QString&, const QString&, const QString&) const { return {}; }
    QStringList CatchUpTrigramIndexSql(const QString&, const QString&, const QString&, const QString&) const { return {}; }
    QString TrigramBacklogSql(const QString&, int) const { return {}; }
    QString TrigramWholeBacklogSql(const QString&, const QString&) const { return {}; }
    QStringList RebuildTrigramIndexSql(const QString&) const { return {}; }
    // The engine's spelling of a change counter (see platform/db/ChangeCounters.h).
    QStringList CreateChangeCounterSql(const QString& name, const QString& table, const QString& counterTable,
                                       const QStringList& companies) const;
    QStringList ChangeCounterTriggers(const QString& name) const;
    QString TriggersInForceSql() const;
    QString BeginTransactionSql() const override { return QStringLiteral("BEGIN"); }
    QString DescribeError(QSqlDatabase& db, const QSqlError& error, const ParsedSql& sql,
                          const QVariantList& values) const override;
    SessionInfo DescribeSession(QSqlDatabase& db) const override;
    std::function<void()> MakeInterrupt(QSqlDatabase& db) const override;
    QString DescribeOpenFailure(const ConnectionSettings& settings, const QSqlError& error) const override;

    QString Translate(const QString& statement) const override;
    bool FailedStatementAbortsTransaction() const override { return true; }
    bool StreamsRows() const override { return false; }
    bool PreparesEveryStatement() const override { return false; }
    QStringList ResultColumnNames(const QStringList& names, const QString& statement) const override;

    void BeginSchemaUpdate(QSqlDatabase& db) const override;
    void AfterSchemaScript(QSqlDatabase& db) const override;
    void EndSchemaUpdate(QSqlDatabase& db) const override;

    // Inside a transaction "SELECT … FOR NO KEY UPDATE NOWAIT": held until the transaction
    // ends, other connections' foreign-key inserts are not blocked, a second editor is refused
    // at once. Outside any transaction (nothing could hold a row lock) the lock table, as on
    // SQLite.
    bool LockRowForEdit(Session& session, const RowLockTarget& row) const override;
    void UnlockRowForEdit(Session& session, const RowLockTarget& row) const override;
    RowLockState RowLockStateOf(Session& session, const RowLockTarget& row) const override;

    // The statement as PostgreSQL runs it, without the cache (for tests).
    static QString TranslateStatement(const QString& statement);

    // How long a statement waits for a lock another workstation holds before it fails.
    static constexpr int kLockTimeoutMs = 15000;
    // The table whose presence (with the program's stamp) marks a database as one of ours.
    static constexpr const char* kMarkerTable = "DORMO_BAZA";
};

} // namespace dormo::db
