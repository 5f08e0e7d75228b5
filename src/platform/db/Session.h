#pragma once
// One physical connection to the database and its stack of transactions.
//
// A transaction the program opens is logical until its first write: only then the engine's
// transaction starts (on SQLite "BEGIN IMMEDIATE", which takes the file's write lock), so a
// window that merely opened a transaction and waits for the user holds no lock. A transaction
// opened inside another becomes a savepoint of it.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

namespace dormo::db {

// Stops a session's work from another thread: the statement it runs now through the engine's
// own call, and every later statement of it by refusing to start it (so work between two
// statements stops too). Its transactions' rollbacks still run. Once asked, for good.
class SessionInterrupt
{
public:
    void Interrupt();
    bool Requested() const { return m_requested.load(); }
    // The failure a stopped statement raises, whatever the engine said.
    static QString Text();

private:
    friend class Session;
    std::atomic<bool> m_requested{false};
    std::mutex m_lock; // the engine's call never meets the connection closing
    std::function<void()> m_engine;
};

// While it lives, a statement of the session that is still running when the time given has
// passed stops with the engine's error, on engines that can check the time while a statement runs
// (Bounded); the session stays usable, unlike after an interrupt. Passed tells whether a
// statement was stopped for it. One at a time on a session, on the session's own thread.
class SessionDeadline
{
public:
    SessionDeadline(Session& session, std::chrono::steady_clock::duration within);
    ~SessionDeadline();
    SessionDeadline(const SessionDeadline&) = delete;
    SessionDeadline& operator=(const SessionDeadline&) = delete;

    bool Bounded() const { return m_bounded; }
    bool Passed() const { return m_passed; }

private:
    Session& m_session;
    std::chrono::steady_clock::time_point m_until;
    bool m_bounded = false;
    bool m_passed = false;
    std::function<bool()> m_overdue;
};

class Session
{
public:
    // A session on the database; on engines whose dialect shares the physical connection, the
    // live session of this database is returned when there is one. Raises EADOError when the
    // database cannot be opened.
    static std::shared_ptr<Session> Open(const ConnectionSettings& settings, bool shared = true);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Dialect& dialect() const { return *m_dialect; }
    const ConnectionSettings& settings() const { return m_settings; }
    QSqlDatabase database() const { return m_db; }

    // Prepares, binds and runs one statement; raises EADOError with the dialect's description
    // of the engine's error. A writing statement first starts any pending transaction.
    Statement Run(const ParsedSql& sql, const QVariantList& values);
    // Reads a query's rows into the sink through the dialect's direct reader, raising as Run
    // does; false, with nothing read, where there is none or it leaves the statement to Run.
    bool ReadRows(const ParsedSql& sql, const QVariantList& values, RowSink& sink);
    // The message a failure of the statement raises: the dialect's words for the engine's error,
    // or the interrupt's once the session was stopped.
    QString DescribeFailure(const QSqlError& error, const ParsedSql& sql, const QVariantList& values);
    // Runs a statement without starting pending transactions (the identifier counters, the
    // change stamp that follows a write): on its own while the engine has no transaction open,
    // so no lock is taken for them; inside the open one otherwise (one physical connection
    // cannot do better, and no other writer can interleave).
    Statement RunOutsideTransactions(const ParsedSql& sql, const QVariantList& values);
    // Runs a statement in a transaction of its own that commits at once (identifier counters,
    // document numbers): where connections are separate and this one is inside a running
    // transaction, on a companion connection, so no lock of it waits for this transaction to
    // end; otherwise as RunOutsideTransactions.
    Statement RunInOwnTransaction(const ParsedSql& sql, const QVariantList& values);
    // As RunInOwnTransaction, handing the statement's rows to read before it ends, but its own
    // commit does not wait for the disk where the engine allows it: it reaches the disk with the
    // next commit that does. For a write whose loss in a crash costs nothing while no later
    // commit depends on it: an identifier taken from a counter is held by nothing until the
    // record that uses it is saved, and that save's commit brings the counter's with it. Inside
    // a running transaction the write is part of it and commits with it, as before.
    void RunInOwnTransactionUnsynced(const ParsedSql& sql, const QVariantList& values,
                                     const std::function<void(QSqlQuery&)>& read);
    // A write that belongs to the open transaction but is no reason to start it (the usage
    // event of a rights check in a window that has only read so far): while the transaction is
    // pending the statement is kept and runs when the transaction starts for a write of its own,
    // or when it commits; a rollback of its level drops it. So a window that merely opened a
    // transaction still holds no lock (on SQLite, no write lock on the whole file). Without a
    // transaction, or with the engine's transaction open, it runs at once and raises as Run
    // does. A kept statement that fails when it runs later is handed to onFailure, never to
    // the write or commit that ran it.
    using FailureHandler = std::function<void(const QString& message)>;
    void RunWhenTransactionWrites(const ParsedSql& sql, const QVariantList& values, FailureHandler onFailure);
    // What stops this session's statements from another thread; valid after the session ended.
    std::shared_ptr<SessionInterrupt> Interrupter() const { return m_interrupt; }

    // A second connection to the same database, opened on first use and closed with this one.
    // On engines that share the physical connection it is this session itself.
    Session& Companion();

    // Called after every statement that changed data, on the session that ran it, so the
    // database layer can keep its change stamps in the same transaction.
    using WriteObserver = std::function<void(Session&, const ParsedSql&)>;
    static void SetWriteObserver(WriteObserver observer);
    // How many statements the program's sessions have run since it started (benchmarks report
    // the statements an operation costs).
    static qint64 ExecutedStatements();

    // The columns "select *" gives for a table or view, written out as a select list in their
    // order ("A", "B", ...): a statement that names its columns is kept prepared for its next
    // run, one with "*" is prepared at every run. Read once per table, and again after this
    // connection changed the schema; raises as Run does when the table cannot be read.
    QString SelectListOf(const QString& table);

    // Transactions, owned by the connection object that opened them.
    int Begin(const void* owner);
    void Commit(const void* owner);
    void Rollback(const void* owner);
    bool InTransaction(const void* owner) const;
    int Depth() const { return int(m_levels.size()); }
    // True while the engine's transaction is really open.
    bool WriteTransactionOpen() const { return !m_levels.empty() && m_levels.front().started; }

private:
    Session(const ConnectionSettings& settings, const Dialect& dialect);
    void startPending();
    Statement prepared(const QString& text, bool& reused);
    Statement exec(const ParsedSql& sql, const QVariantList& values);
    void execControl(const QString& sql);
    int levelOf(const void* owner) const;

    struct Level
    {
        const void* owner;
        bool started;
    };
    // A statement of RunWhenTransactionWrites waiting for its level's transaction to start.
    struct Kept
    {
        size_t level;
        ParsedSql sql;
        QVariantList values;
        FailureHandler onFailure;
    };
    void runKept(size_t level);

    ConnectionSettings m_settings;
    const Dialect* m_dialect;
    QString m_name;
    QSqlDatabase m_db;
    std::vector<Level> m_levels;
    std::vector<Kept> m_kept;
    std::shared_ptr<Session> m_companion;
    // Statements prepared on this connection and not in use, by their text.
    std::shared_ptr<StatementPool> m_statements;
    // The dialect's direct reader of rows, made at the first read that could use it.
    std::unique_ptr<DirectReader> m_direct;
    bool m_directMade = false;
    // The transactions' own statements kept prepared, by their text (see execControl).
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_controls;
    // SelectListOf's lists by table name (as given), dropped with the kept statements.
    QHash<QString, QString> m_selectLists;
    std::shared_ptr<SessionInterrupt> m_interrupt;
};

// Binds a program value for the engine: dates as ISO text, booleans as 0/1.
QVariant ToEngineValue(const QVariant& value);

} // namespace dormo::db
