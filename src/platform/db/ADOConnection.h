#pragma once
// A connection of the program to its database. Several connection objects of one process may
// share one physical connection (see Session); each keeps its own transactions.

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "platform/db/Cursor.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlText.h"

namespace dormo::db {
class Session;
class SessionInterrupt;
}

enum TConnectMode
{
    cmUnknown,
    cmRead,
    cmWrite,
    cmReadWrite,
    cmShareDenyNone
};

enum TIsolationLevel
{
    ilUnspecified,
    ilReadCommitted,
    ilRepeatableRead,
    ilSerializable
};

enum TCursorLocation
{
    clUseServer,
    clUseClient
};

class TADOConnection : public QObject
{
    Q_OBJECT
public:
    explicit TADOConnection(QObject* owner = nullptr);
    ~TADOConnection() override;

    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString& text);

    // Kept for the callers that set them; the engines decide their time-outs and prompts
    // themselves (the SQLite busy time-out, the server's statement time-out).
    int CommandTimeout = 30;
    int ConnectionTimeout = 15;
    bool LoginPrompt = false;
    TConnectMode Mode = cmUnknown;
    TIsolationLevel IsolationLevel = ilReadCommitted;
    TCursorLocation CursorLocation = clUseClient;
    // Opens a physical connection of its own, shared with no other connection object of the
    // process (a worker thread's connection); set before Open.
    bool OwnConnection = false;

    void Open();
    void Close();
    bool Connected() const { return m_session != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;
    // Runs the work in a transaction of its own (a savepoint inside one already open): kept when
    // the work returns true, undone when it returns false or raises (the error goes on).
    void RunInTransaction(const std::function<bool(TADOConnection&)>& work);

    // A statement text as it stands (no parameters); the rows when it is a query, null
    // otherwise. Raises EADOError on failure.
    dormo::db::Recordset Execute(const QString& sql);
    dormo::db::Recordset Execute(const QString& sql, int& rowsAffected);

    // A statement with named parameters bound from the map (":name" in the text).
    dormo::db::Recordset Query(const QString& sql, const QVariantMap& params = {});
    // Reads the rows of a query straight into the sink where the engine offers that (see
    // dormo::db::DirectReader), raising as Query does; false, with nothing read, where the
    // statement is left to Query.
    bool ReadRows(const QString& sql, const QVariantMap& params, dormo::db::RowSink& sink);
    int Exec(const QString& sql, const QVariantMap& params = {});
    // A write that joins the open transaction without starting it (a usage event): see
    // Session::RunWhenTransactionWrites.
    void ExecWhenTransactionWrites(const QString& sql, const QVariantMap& params,
                                   std::function<void(const QString& message)> onFailure);
    // The first column of the first row, or a null value when there is no row.
    QVariant Scalar(const QString& sql, const QVariantMap& params = {});
    // Whether the database holds the table (any case of its name); asked of the catalogue, so a
    // missing table raises no error.
    bool HasTable(const QString& name) const;
    // A registered procedure with its arguments in declaration order; its first row set.
    dormo::db::Recordset ExecProc(const QString& name, const QVariantList& args = {});

    // While the given connection's transaction is really open (it wrote or locked rows),
    // statements and transactions of this one run on it: they see its uncommitted rows and join
    // its transaction, as they do where all connections of a process share one physical
    // connection. The data module makes its browsing connection follow the editing one.
    void FollowTransactionsOf(TADOConnection* leader) { m_leader = leader; }

    // What stops this connection's statements from another thread (see SessionInterrupt);
    // raises when the connection is closed.
    std::shared_ptr<dormo::db::SessionInterrupt> Interrupter() const;

    const dormo::db::Dialect& dialect() const;
    // The session statements of this connection run on now (the leader's while it leads).
    std::shared_ptr<dormo::db::Session> session() const;
    dormo::db::SessionInfo DescribeSession() const;

    // Runs a statement with its values in the order of its parameters: the one path every
    // component executes through.
    dormo::db::Recordset Run(const QString& sql, const QVariantList& values, int* rowsAffected = nullptr);
    // The same with the text read already (ParseSql), for a statement run again and again: its
    // text is not looked up again at each run.
    dormo::db::Recordset Run(const dormo::db::ParsedSql& parsed, const QVariantList& values,
                             int* rowsAffected = nullptr);

private:
    dormo::db::Session& requireSession() const;
    // The session a statement or a new transaction of this connection runs on.
    std::shared_ptr<dormo::db::Session> activeSession() const;
    // The session that holds this connection's open transaction (its own when none is open).
    dormo::db::Session& transactionSession() const;

    QString m_connectionString;
    std::shared_ptr<dormo::db::Session> m_session;
    QPointer<TADOConnection> m_leader;
};
