#pragma once
// Everything that differs between the database engines lives in one dialect class per engine;
// no other file branches on the engine.

#include <functional>
#include <memory>
#include <optional>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"

namespace dormo::db {

class Session;

// The row of an editor's lock: the table as the registry of object types names it (no alias)
// and the key's value; the key column is for engines that lock the row itself.
struct RowLockTarget
{
    QString table;
    QString keyColumn;
    QVariant key;
};

enum class RowLockState
{
    Free,
    HeldHere,      // by this session
    HeldElsewhere, // by another live session
};

// What the engine says about the program's own session (process, host, session number), read
// the way each engine offers it.
struct SessionInfo
{
    QString processId;   // the server process serving this session
    QString hostProcess; // the client process as the server sees it
    QString hostName;
    QString serverName;
    bool encrypted = false;
};

// Takes a query's rows value by value as the engine holds them, without a variant made for each.
// The values come column by column, a row at a time, each row closed by RowDone.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The result's column names, before the first row.
    virtual void Begin(const QStringList& columns) = 0;
    virtual void Text(const QChar* characters, qsizetype size) = 0;
    virtual void Integer(qlonglong value) = 0;
    virtual void Real(double value) = 0;
    // A null of any column: the data layer gives every null as a null text.
    virtual void Null() = 0;
    virtual void Bytes(const QByteArray& value) = 0;
    // The row is complete; false when no more rows are wanted (the statement is not asked for
    // another one).
    virtual bool RowDone() = 0;
};

// Reads a query's rows straight from the engine into a RowSink, on engines whose driver would
// otherwise make a variant of every value first. Belongs to one connection and its thread; keeps
// its statements prepared until it ends, which is before the connection closes.
class DirectReader
{
public:
    virtual ~DirectReader() = default;
    struct Outcome
    {
        // False: the statement or one of its values is left to the driver (nothing was read).
        bool read = false;
        // The engine's failure, as the driver would have reported it, once rows were asked for.
        std::optional<QSqlError> failure;
    };
    virtual Outcome Read(const QString& statement, const QVariantList& values, RowSink& sink) = 0;
};

class Dialect
{
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;
    virtual QString DriverName() const = 0;
    // The engine's name in connection strings and on the status bar.
    virtual QString ProviderName() const = 0;
    virtual QString ProviderVersion() const = 0;
    // The provider kind the program's date parameters depend on: 1 SQLite, 2 PostgreSQL (both
    // take dates as date values).
    virtual int ProviderKind() const = 0;
    // Identifies one database (for sharing one physical connection per database).
    virtual QString DatabaseKey(const ConnectionSettings& settings) const = 0;
    // The database and its server as the user sees them named.
    virtual QString DatabaseLabel(const ConnectionSettings& settings) const = 0;
    virtual QString ServerLabel(const ConnectionSettings& settings) const = 0;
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

    // What stops the statement running on the connection now, called from another thread (the
    // user's cancel of a long run); made on the connection's own thread right after it opened and
    // never called after the connection closed (see Session::Interrupt). Empty where the engine
    // offers no such call.
    virtual std::function<void()> MakeInterrupt(QSqlDatabase&) const { return {}; }
    // Has the engine ask overdue, every little while as a statement of the connection runs, and
    // stop the statement with an error once it answers yes; a null overdue ends that. False
    // where the engine offers no such check cheap enough to run inside a statement.
    virtual bool CheckWhileRunning(QSqlDatabase&, const std::function<bool()>* overdue) const
    {
        return overdue == nullptr;
    }
    // The connection's direct reader of rows (see DirectReader); none where the driver's own
    // reading is the only one.
    virtual std::unique_ptr<DirectReader> MakeDirectReader(QSqlDatabase&) const { return nullptr; }

    // Why the engine could not open the database, worded with the phrases the data module
    // recognises ("Specified SQL server not found", "Cannot open database"), so the sign-in
    // shows its Polish message for a missing server or database.
    virtual QString DescribeOpenFailure(const ConnectionSettings& settings, const QSqlError& error) const;
    // False when the database cannot be there nor be created (a file in a missing folder).
    virtual bool CanCreateAt(const ConnectionSettings&) const { return true; }

    // The statement as this engine spells it: the program writes one SQL for both engines, and
    // the few constructs they spell apart (types and keys in DDL, the text of the current time,
    // names that must keep their case) are rewritten here. The default changes nothing.
    virtual QString Translate(const QString& statement) const { return statement; }
    // True when a failing statement spoils the whole transaction around it. The session then
    // runs each statement inside an open transaction under a savepoint of its own, so that a
    // failure the program logs and goes on from leaves the transaction as the others do.
    virtual bool FailedStatementAbortsTransaction() const { return false; }
    // The statements that let a commit outside any transaction return before its changes reach
    // the disk, and that make commits wait for the disk again; empty where the engine has no
    // such switch of its connection.
    virtual QString UnsyncedCommitSql() const { return {}; }
    virtual QString SyncedCommitSql() const { return {}; }
    // True when a query's rows are read from the engine as they are passed (forward only) while
    // other statements run on the same connection; false when the driver can keep only one
    // streaming result per connection, so rows are fetched whole.
    virtual bool StreamsRows() const { return true; }
    // True when the driver prepares a statement even when it has no values to bind, so a
    // statement without values may be prepared once and run again like one with values. False
    // where such a statement is sent as it stands (it may then hold several statements).
    virtual bool PreparesEveryStatement() const { return true; }
    // The names of a query's columns as the statement spells them (an engine that folds
    // unquoted names to lower case gives them back folded).
    virtual QStringList ResultColumnNames(const QStringList& names, const QString&) const { return names; }
    // The declared kinds of a query's columns (not guessed from its rows). The default reads the
    // types the driver reports for the result.
    virtual QList<ColumnKind> ResultColumnKinds(const QSqlQuery& query) const;
    // How many times the engine has prepared the statement again by itself since the program
    // prepared it (another connection changed a table it reads): its columns read before then
    // may no longer hold. 0 where the engine never does so unseen (a server refuses to run a
    // prepared statement whose columns changed, and the session prepares it afresh).
    virtual int TimesPreparedAgain(const QSqlQuery&) const { return 0; }
    // Whether the engine's indexes keep nulls before every value (going up; after every value
    // going down), the order a list places them in: such a list is read along an index from its
    // first row, where an engine keeping nulls the other way sorts the rows first.
    virtual bool IndexesKeepNullsFirst() const { return false; }

    // Schema updates: BeginSchemaUpdate runs before the applied scripts are read (it may wait
    // for another workstation updating the same database and prepares what the scripts rely
    // on: collations, the program's SQL functions), AfterSchemaScript inside each script's
    // transaction, EndSchemaUpdate at the end, also after a failure.
    virtual void BeginSchemaUpdate(QSqlDatabase&) const {}
    virtual void AfterSchemaScript(QSqlDatabase&) const {}
    virtual void EndSchemaUpdate(QSqlDatabase&) const {}

    // Row locks of open editors (what the statements' "with (updlock)" hint asks for: the row
    // held for the edit transaction). An editor takes its row right before it reads it and gives it back when its
    // transaction has ended; a second session's editor is refused meanwhile, never made to
    // wait. Nothing outside the dialect knows how the lock is held: SQLite keeps it in the lock
    // table KP_BLOKADA_REKORDU (a lock whose holder died is taken over); a server engine may
    // lock the row itself inside the edit transaction (Session::Run with a statement marked as
    // writing starts a pending transaction) and make the release a no-op. The defaults raise.
    //
    // Takes the row for this session; true when it is now held here (also when it already
    // was: the locks of one session nest), false when another live session holds it.
    virtual bool LockRowForEdit(Session& session, const RowLockTarget& row) const;
    // Gives back one nesting of the session's lock; nothing when the session holds none.
    virtual void UnlockRowForEdit(Session& session, const RowLockTarget& row) const;
    // Who holds the row now; a lock of a dead holder reads as free.
    virtual RowLockState RowLockStateOf(Session& session, const RowLockTarget& row) const;

    static const Dialect& For(Engine engine);
};

// The stamp an SQLite file of the program carries in its header, so a foreign file is never
// taken for ours.
inline constexpr int kSqliteApplicationId = 0x446f726d;

} // namespace dormo::db
