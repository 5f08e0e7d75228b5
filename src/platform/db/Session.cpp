#include "platform/db/Session.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include <QDebug>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QWeakPointer>

#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

namespace {

QHash<QString, std::weak_ptr<Session>>& liveSessions()
{
    static QHash<QString, std::weak_ptr<Session>> sessions;
    return sessions;
}

int nextConnectionNumber()
{
    // Connections are also opened on worker threads.
    static std::atomic<int> number{0};
    return ++number;
}

QString savepointName(size_t level)
{
    return QStringLiteral("dormo_sp%1").arg(level);
}

// A statement that creates, changes or drops a table, view, index or trigger.
bool ChangesSchema(const QString& text)
{
    const QStringView start = QStringView(text).trimmed();
    for (const char* verb : {"create", "alter", "drop"}) {
        if (start.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// A statement's text hashed by its length and its two ends, compared whole when equal: the texts
// of a program's statements differ near their start or their end, and the pool hashes a text twice
// at every run (taken, given back), which for a statement of a few thousand characters (the search
// base's row of a document) cost as much as the engine's work for a short one.
struct StatementTextHash
{
    size_t operator()(const QString& text) const noexcept
    {
        constexpr qsizetype kEnd = 160;
        const QStringView whole(text);
        if (whole.size() <= 2 * kEnd)
            return qHash(whole);
        return qHashMulti(0, whole.size(), qHash(whole.first(kEnd)), qHash(whole.last(kEnd)));
    }
};

class StatementPool
{
public:
    // A statement prepared and not in use, with the columns its rows were read with.
    struct Idle
    {
        std::unique_ptr<QSqlQuery> query;
        std::shared_ptr<const ResultColumns> columns;
    };

    // A prepared statement of this text not in use, taken out of the pool; an empty one when
    // none is. The text's slot stays (empty) for the statement's return, so a statement run
    // over and over costs no allocation of the pool's own.
    Idle Take(const QString& text)
    {
        auto it = m_slots.find(text);
        if (it == m_slots.end())
            return {};
        return std::move(it->second);
    }

    // Keeps the statement for the next run of its text; one kept already is enough.
    void Put(const QString& text, Idle idle)
    {
        auto it = m_slots.find(text);
        if (it != m_slots.end()) {
            if (!it->second.query)
                it->second = std::move(idle);
            return;
        }
        if (m_slots.size() >= kMostKept)
            m_slots.clear();
        m_slots.emplace(text, std::move(idle));
    }

    // Drops every kept statement and what was known of its columns (the schema changed).
    void Clear() { m_slots.clear(); }

private:
    // A program runs a few hundred distinct statements; past this many the pool starts over.
    static constexpr size_t kMostKept = 256;
    std::unordered_map<QString, Idle, StatementTextHash> m_slots;
};

// Whether a value bound to a kept statement can stay for its next run: the same type, null-ness
// and value (an integer 1 and a real 1.0 are told apart, as the engines store them apart).
static bool SameBinding(const QVariant& bound, const QVariant& value)
{
    if (bound.metaType() != value.metaType() || bound.isNull() != value.isNull())
        return false;
    return bound.isNull() || bound == value;
}

void ReturnStatement::operator()(QSqlQuery* query) const
{
    std::unique_ptr<QSqlQuery> owned(query);
    const std::shared_ptr<StatementPool> kept = pool.lock();
    if (!owned || !kept || owned->lastError().isValid())
        return;
    owned->finish(); // the engine's read snapshot is let go while the statement waits
    kept->Put(text, {std::move(owned), columns});
}

QVariant ToEngineValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return value;
    if (value.metaType() == QMetaType::fromType<TDateTime>())
        return value.value<TDateTime>().ToIsoText();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return TDateTime::IsoDateText(value.toDate());
    case QMetaType::QDateTime:
        return TDateTime(value.toDateTime()).ToIsoText();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

std::shared_ptr<Session> Session::Open(const ConnectionSettings& settings, bool shared)
{
    const Dialect& dialect = Dialect::For(settings.engine);
    const bool share = shared && dialect.SharesPhysicalConnection();
    const QString key = settings.Key();
    if (share) {
        if (auto live = liveSessions().value(key).lock())
            return live;
    }
    std::shared_ptr<Session> session(new Session(settings, dialect));
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.DriverName(), session->m_name);
    dialect.Configure(db, settings);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        // Worded as servers word it, so the sign-in shows its message for a missing database.
        throw EADOError(dialect.DescribeOpenFailure(settings, error));
    }
    dialect.AfterOpen(db, settings); // raises for a database that is not ours
    session->m_interrupt->m_engine = dialect.MakeInterrupt(db);
    // Kept by the session for its statements, rather than looked up by name for each of them.
    session->m_db = db;
    if (share)
        liveSessions().insert(key, session);
    return session;
}

Session::Session(const ConnectionSettings& settings, const Dialect& dialect)
    : m_settings(settings)
    , m_dialect(&dialect)
    , m_name(QStringLiteral("dormo-%1").arg(nextConnectionNumber()))
    , m_statements(std::make_shared<StatementPool>())
    , m_interrupt(std::make_shared<SessionInterrupt>())
{
}

Session::~Session()
{
    {
        const std::lock_guard lock(m_interrupt->m_lock);
        m_interrupt->m_engine = {};
    }
    m_companion.reset();
    m_statements.reset(); // the kept statements end before their connection does
    m_direct.reset();
    m_controls.clear();
    {
        // A session whose open failed never kept its database: found by its name.
        QSqlDatabase db = m_db.isValid() ? m_db : QSqlDatabase::database(m_name, false);
        m_db = QSqlDatabase();
        if (db.isOpen()) {
            if (WriteTransactionOpen())
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

static Session::WriteObserver& writeObserver()
{
    static Session::WriteObserver observer;
    return observer;
}

void Session::SetWriteObserver(WriteObserver observer)
{
    writeObserver() = std::move(observer);
}

Statement Session::Run(const ParsedSql& sql, const QVariantList& values)
{
    if (sql.writes)
        startPending();
    return exec(sql, values);
}

Statement Session::RunOutsideTransactions(const ParsedSql& sql, const QVariantList& values)
{
    return exec(sql, values);
}

Statement Session::RunInOwnTransaction(const ParsedSql& sql, const QVariantList& values)
{
    if (!m_dialect->SharesPhysicalConnection() && WriteTransactionOpen())
        return Companion().RunOutsideTransactions(sql, values);
    return RunOutsideTransactions(sql, values);
}

void Session::RunInOwnTransactionUnsynced(const ParsedSql& sql, const QVariantList& values,
                                          const std::function<void(QSqlQuery&)>& read)
{
    const bool unsynced = !WriteTransactionOpen() && !m_dialect->UnsyncedCommitSql().isEmpty();
    if (unsynced)
        execControl(m_dialect->UnsyncedCommitSql());
    try {
        Statement query = RunInOwnTransaction(sql, values);
        read(*query);
        query.reset(); // finished: the write commits now
    } catch (...) {
        // The write's own failure is the one the caller hears of; a failed switch back is logged.
        if (unsynced) {
            try {
                execControl(m_dialect->SyncedCommitSql());
            } catch (const Exception& e) {
                qWarning().noquote() << "Making commits wait for the disk again failed:" << e.Message;
            }
        }
        throw;
    }
    if (unsynced)
        execControl(m_dialect->SyncedCommitSql());
}

Session& Session::Companion()
{
    if (m_dialect->SharesPhysicalConnection())
        return *this;
    if (!m_companion)
        m_companion = Open(m_settings, false);
    return *m_companion;
}

Statement Session::prepared(const QString& text, bool& reused)
{
    StatementPool::Idle idle = m_statements->Take(text);
    reused = idle.query != nullptr;
    Statement query(reused ? idle.query.release() : new QSqlQuery(database()),
                    ReturnStatement{m_statements, text, std::move(idle.columns)});
    if (!reused)
        query->setForwardOnly(m_dialect->StreamsRows());
    return query;
}

namespace {
std::atomic<qint64> executedStatements{0};
} // namespace

qint64 Session::ExecutedStatements()
{
    return executedStatements.load();
}

void SessionInterrupt::Interrupt()
{
    m_requested = true;
    const std::lock_guard lock(m_lock);
    if (m_engine)
        m_engine();
}

SessionDeadline::SessionDeadline(Session& session, std::chrono::steady_clock::duration within)
    : m_session(session)
    , m_until(std::chrono::steady_clock::now() + within)
{
    m_overdue = [this] {
        if (std::chrono::steady_clock::now() < m_until)
            return false;
        m_passed = true;
        return true;
    };
    QSqlDatabase db = m_session.database();
    m_bounded = m_session.dialect().CheckWhileRunning(db, &m_overdue);
}

SessionDeadline::~SessionDeadline()
{
    if (!m_bounded)
        return;
    QSqlDatabase db = m_session.database();
    m_session.dialect().CheckWhileRunning(db, nullptr);
}

QString SessionInterrupt::Text()
{
    return QStringLiteral("Wykonywanie przerwane na żądanie użytkownika.");
}

Statement Session::exec(const ParsedSql& sql, const QVariantList& values)
{
    if (m_interrupt->Requested())
        throw EADOError(SessionInterrupt::Text());
    ++executedStatements;
    QSqlDatabase db = database();
    const QString text = m_dialect->Translate(sql.text);
    // A statement is kept prepared for its next run when its columns are named, except one that
    // changes the schema: the statements kept are dropped after it.
    const bool changesSchema = ChangesSchema(text);
    // (The driver reads a kept statement's rows with the column count it first had, so one that
    // another connection's change of a table could give more columns is not kept.)
    const bool keep = !changesSchema && (!values.isEmpty() || m_dialect->PreparesEveryStatement()) &&
                      NamesItsColumns(text);
    // A failure must not spoil the transaction around the statement (see the dialect).
    const bool guarded = m_dialect->FailedStatementAbortsTransaction() && WriteTransactionOpen();
    if (guarded)
        execControl(m_dialect->SavepointSql(QStringLiteral("dormo_stmt")));
    bool reused = false;
    Statement query = keep ? prepared(text, reused) : Statement(new QSqlQuery(db), ReturnStatement{});
    if (!keep)
        query->setForwardOnly(m_dialect->StreamsRows());
    const auto run = [&] {
        if (!keep && values.isEmpty())
            return query->exec(text);
        if (!reused && !query->prepare(text))
            return false;
        // A kept statement still holds the values of its last run; only those that changed are
        // bound again (binding names each placeholder, which costs more than the comparison).
        for (int i = 0; i < values.size(); ++i) {
            QVariant value = ToEngineValue(values[i]);
            if (!reused || !SameBinding(query->boundValue(i), value))
                query->bindValue(i, std::move(value));
        }
        return query->exec();
    };
    bool ok = run();
    if (!ok && reused) {
        // A kept statement can go stale (the schema changed under it on another connection):
        // it is prepared afresh once before its failure counts.
        if (guarded)
            execControl(m_dialect->RollbackToSql(QStringLiteral("dormo_stmt")));
        query = prepared(text, reused);
        ok = run();
    }
    if (!ok) {
        const QString message = DescribeFailure(query->lastError(), sql, values);
        if (guarded) {
            try {
                execControl(m_dialect->RollbackToSql(QStringLiteral("dormo_stmt")));
                execControl(m_dialect->ReleaseSql(QStringLiteral("dormo_stmt")));
            } catch (const Exception& e) {
                // The statement's own error is the one raised; the failed clean-up is logged.
                qWarning().noquote() << "Undoing a failed statement failed too:" << e.Message;
            }
        }
        throw EADOError(message);
    }
    if (guarded)
        execControl(m_dialect->ReleaseSql(QStringLiteral("dormo_stmt")));
    if (changesSchema) {
        m_statements->Clear();
        m_selectLists.clear();
    }
    if (sql.writes && writeObserver())
        writeObserver()(*this, sql);
    return query;
}

bool Session::ReadRows(const ParsedSql& sql, const QVariantList& values, RowSink& sink)
{
    if (sql.writes)
        return false;
    if (!m_directMade) {
        m_directMade = true;
        m_direct = m_dialect->MakeDirectReader(m_db);
    }
    if (!m_direct)
        return false;
    if (m_interrupt->Requested())
        throw EADOError(SessionInterrupt::Text());
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& value : values)
        bound.append(ToEngineValue(value));
    const DirectReader::Outcome outcome = m_direct->Read(m_dialect->Translate(sql.text), bound, sink);
    if (!outcome.read)
        return false;
    ++executedStatements;
    if (outcome.failure)
        throw EADOError(DescribeFailure(*outcome.failure, sql, values));
    return true;
}

QString Session::DescribeFailure(const QSqlError& error, const ParsedSql& sql, const QVariantList& values)
{
    return m_interrupt->Requested() ? SessionInterrupt::Text() : m_dialect->DescribeError(m_db, error, sql, values);
}

QString Session::SelectListOf(const QString& table)
{
    if (const auto it = m_selectLists.constFind(table); it != m_selectLists.constEnd())
        return it.value();
    // What "*" stands for is asked of the engine itself, so the list holds exactly its columns,
    // spelled as it gives them.
    const Statement probe = Run(ParseSql(QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0")), {});
    const QSqlRecord columns = probe->record();
    const QSqlDriver* driver = database().driver();
    QString list;
    for (int i = 0; i < columns.count(); ++i) {
        if (i > 0)
            list += QStringLiteral(", ");
        list += driver->escapeIdentifier(columns.fieldName(i), QSqlDriver::FieldName);
    }
    m_selectLists.insert(table, list);
    return list;
}

int Session::Begin(const void* owner)
{
    m_levels.push_back({owner, false});
    // Inside a running engine transaction a new level is a savepoint at once, so a later
    // rollback of it undoes exactly its own writes.
    if (m_levels.size() > 1 && m_levels[m_levels.size() - 2].started) {
        execControl(m_dialect->SavepointSql(savepointName(m_levels.size() - 1)));
        m_levels.back().started = true;
    }
    return int(m_levels.size());
}

void Session::startPending()
{
    for (size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i].started)
            continue;
        execControl(i == 0 ? m_dialect->BeginTransactionSql() : m_dialect->SavepointSql(savepointName(i)));
        m_levels[i].started = true;
        runKept(i);
    }
}

void Session::RunWhenTransactionWrites(const ParsedSql& sql, const QVariantList& values, FailureHandler onFailure)
{
    if (m_levels.empty() || WriteTransactionOpen()) {
        Run(sql, values);
        return;
    }
    m_kept.push_back({m_levels.size() - 1, sql, values, std::move(onFailure)});
}

// Runs the statements kept for a level that has just started, in the order they came.
void Session::runKept(size_t level)
{
    std::vector<Kept> due;
    std::vector<Kept> later;
    for (Kept& kept : m_kept)
        (kept.level == level ? due : later).push_back(std::move(kept));
    m_kept = std::move(later);
    for (const Kept& kept : due) {
        try {
            exec(kept.sql, kept.values);
        } catch (const EADOError& e) {
            kept.onFailure(e.Message);
        }
    }
}

int Session::levelOf(const void* owner) const
{
    for (int i = int(m_levels.size()) - 1; i >= 0; --i) {
        if (m_levels[size_t(i)].owner == owner)
            return i;
    }
    return -1;
}

bool Session::InTransaction(const void* owner) const
{
    return levelOf(owner) >= 0;
}

void Session::Commit(const void* owner)
{
    const int level = levelOf(owner);
    if (level < 0)
        throw EADOError(QStringLiteral("No transaction is active."));
    // Levels opened above this one are part of it and end with it.
    const size_t target = size_t(level);
    bool started = m_levels[target].started;
    if (!started && !m_kept.empty()) {
        if (target == 0) {
            // The writes kept for this transaction are made now, in it. When the database does
            // not let them in (another workstation writes), they are given up and said so: the
            // transaction wrote nothing of its own, so its commit has nothing else to lose.
            try {
                startPending();
                started = true;
            } catch (const EADOError& e) {
                for (const Kept& kept : m_kept)
                    kept.onFailure(e.Message);
                m_kept.clear();
                const bool begun = m_levels.front().started;
                m_levels.resize(target);
                if (begun)
                    execControl(QStringLiteral("ROLLBACK"));
                return;
            }
        } else {
            for (Kept& kept : m_kept)
                kept.level = std::min(kept.level, target - 1);
        }
    }
    if (started) {
        if (target == 0)
            execControl(QStringLiteral("COMMIT"));
        else
            execControl(m_dialect->ReleaseSql(savepointName(target)));
    }
    m_levels.resize(target);
}

void Session::Rollback(const void* owner)
{
    const int level = levelOf(owner);
    if (level < 0)
        throw EADOError(QStringLiteral("No transaction is active."));
    const size_t target = size_t(level);
    const bool started = m_levels[target].started;
    m_levels.resize(target);
    std::erase_if(m_kept, [target](const Kept& kept) { return kept.level >= target; });
    if (started) {
        if (target == 0) {
            execControl(QStringLiteral("ROLLBACK"));
        } else {
            execControl(m_dialect->RollbackToSql(savepointName(target)));
            execControl(m_dialect->ReleaseSql(savepointName(target)));
        }
    }
}

void Session::execControl(const QString& sql)
{
    QSqlDatabase db = database();
    const auto fail = [&](const QSqlQuery& q) {
        ParsedSql parsed;
        parsed.text = sql;
        return EADOError(m_dialect->DescribeError(db, q.lastError(), parsed, {}));
    };
    if (!m_dialect->PreparesEveryStatement()) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw fail(q);
        return;
    }
    // Where every statement is prepared anyway, the few a transaction is run with (its begin and
    // commit, the savepoints of its levels) are prepared once and run again: a save runs half a
    // dozen. One that failed is prepared afresh the next time.
    std::unique_ptr<QSqlQuery>& kept = m_controls[sql];
    if (!kept) {
        auto q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(sql))
            throw fail(*q);
        kept = std::move(q);
    }
    if (!kept->exec()) {
        const EADOError error = fail(*kept);
        m_controls.erase(sql);
        throw error;
    }
}

} // namespace dormo::db
