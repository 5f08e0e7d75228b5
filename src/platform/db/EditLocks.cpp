#include "platform/db/EditLocks.h"

#include <csignal>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

#include <cerrno>
#include <sys/types.h>

namespace dormo::db::editlocks {

namespace {

const QString kRead = QStringLiteral(
    "select WLASCICIEL, HOST, PROCES, START_PROCESU, ZYWY from KP_BLOKADA_REKORDU "
    "where TABELA = :tabela and ID_REKORDU = :id");
const QString kInsert = QStringLiteral(
    "insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, START_PROCESU, ZYWY) "
    "values (:tabela, :id, :wlasciciel, :host, :proces, :start, :zywy)");
const QString kDelete = QStringLiteral(
    "delete from KP_BLOKADA_REKORDU where TABELA = :tabela and ID_REKORDU = :id and WLASCICIEL = :wlasciciel");
const QString kHeartbeat = QStringLiteral("update KP_BLOKADA_REKORDU set ZYWY = ? where WLASCICIEL = ?");

struct Holder
{
    QString token;
    QString host;
    qint64 process = 0;
    QString start;
    QDateTime heartbeat;
};

// The sessions of this process that took locks: connection name -> token, and how deep each of
// their locks is nested.
struct State
{
    std::map<QString, QString> tokens;
    std::map<std::tuple<QString, QString, QString>, int> depth;
    QPointer<QTimer> heartbeat;
};

State& state()
{
    static State s;
    return s;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString tokenOf(const QString& connection)
{
    QString& token = state().tokens[connection];
    if (token.isEmpty()) token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

QString tokenOf(Session& session)
{
    return tokenOf(session.database().connectionName());
}

// A token of this process whose session is still open.
bool isOwnLiveToken(const QString& token)
{
    for (const auto& [connection, own] : state().tokens) {
        if (own == token) return QSqlDatabase::database(connection, false).isOpen();
    }
    return false;
}

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat), empty
// when the process does not exist or the system does not say.
QString startOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = stat.readAll();
    // The command name (field 2) is in parentheses and may hold blanks: count after its end.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

bool processRunning(qint64 pid, const QString& start)
{
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // The id may have been given to a new process since: the start time tells.
    const QString current = startOf(pid);
    return start.isEmpty() || current.isEmpty() || current == start;
}

bool alive(const Holder& holder)
{
    if (holder.host == HostName()) {
        if (holder.process == ProcessId() && holder.start == ProcessStart()) return isOwnLiveToken(holder.token);
        return processRunning(holder.process, holder.start);
    }
    return holder.heartbeat.isValid() &&
           holder.heartbeat.secsTo(QDateTime::currentDateTimeUtc()) < kStaleAfterSeconds;
}

std::optional<Holder> holderOf(Session& session, const RowLockTarget& row)
{
    auto query = session.RunOutsideTransactions(ParseSql(kRead), {row.table.toUpper(), row.key.toString()});
    if (!query->next()) return std::nullopt;
    Holder holder{query->value(0).toString(), query->value(1).toString(), query->value(2).toLongLong(),
                  query->value(3).toString(),
                  QDateTime::fromString(query->value(4).toString(), Qt::ISODate)};
    return holder;
}

// The sessions that hold at least one lock now.
std::set<QString> lockingConnections()
{
    std::set<QString> connections;
    for (const auto& [key, depth] : state().depth)
        if (depth > 0) connections.insert(std::get<0>(key));
    return connections;
}

// Refreshes the rows of the sessions that hold locks. The beat never waits on a database
// another process is writing: it asks without the busy time-out, and a busy file only skips
// this beat (the rows stay alive for kStaleAfterSeconds, ten beats).
void refreshHeartbeats()
{
    for (const QString& connection : lockingConnections()) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (!db.isOpen()) continue;
        QSqlQuery query(db);
        const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
        int busyTimeout = 0;
        if (sqlite && query.exec(QStringLiteral("pragma busy_timeout")) && query.next()) {
            busyTimeout = query.value(0).toInt();
            query.finish();
            query.exec(QStringLiteral("pragma busy_timeout = 0"));
        }
        query.prepare(kHeartbeat);
        query.addBindValue(now());
        query.addBindValue(tokenOf(connection));
        if (!query.exec()) {
            const QString error = query.lastError().text();
            if (!error.contains(QLatin1String("locked"), Qt::CaseInsensitive) &&
                !error.contains(QLatin1String("busy"), Qt::CaseInsensitive))
                qWarning().noquote() << "KP_BLOKADA_REKORDU: the locks' heartbeat failed:" << error;
        }
        if (sqlite) query.exec(QStringLiteral("pragma busy_timeout = %1").arg(busyTimeout));
    }
}

// The beat runs only while this process holds a lock.
void startHeartbeat()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    if (!state().heartbeat) {
        auto* timer = new QTimer(application);
        timer->setInterval(kHeartbeatSeconds * 1000);
        QObject::connect(timer, &QTimer::timeout, timer, &refreshHeartbeats);
        state().heartbeat = timer;
    }
    if (!state().heartbeat->isActive()) state().heartbeat->start();
}

void stopHeartbeatWhenFree()
{
    if (state().heartbeat && lockingConnections().empty()) state().heartbeat->stop();
}

} // namespace

bool HeartbeatRunning()
{
    return state().heartbeat && state().heartbeat->isActive();
}

void RefreshHeartbeats()
{
    refreshHeartbeats();
}

QString HostName()
{
    static const QString host = QSysInfo::machineHostName();
    return host;
}

qint64 ProcessId()
{
    return QCoreApplication::applicationPid();
}

QString ProcessStart()
{
    static const QString start = startOf(ProcessId());
    return start;
}

bool Lock(Session& session, const RowLockTarget& row)
{
    const QString token = tokenOf(session);
    const QString table = row.table.toUpper();
    const QString key = row.key.toString();
    int& depth = state().depth[{session.database().connectionName(), table, key}];
    if (depth > 0) {
        ++depth;
        return true;
    }
    if (const auto holder = holderOf(session, row)) {
        if (holder->token != token) {
            if (alive(*holder)) return false;
            // Its holder is gone: the row is free again.
            session.RunOutsideTransactions(ParseSql(kDelete), {table, key, holder->token});
        }
    }
    try {
        session.RunOutsideTransactions(ParseSql(kInsert), {table, key, token, HostName(), ProcessId(),
                                                           ProcessStart(), now()});
    } catch (const EADOError&) {
        // Another session took it between the look and the insert.
        const auto holder = holderOf(session, row);
        if (!holder) throw;
        if (holder->token != token) return false;
    }
    depth = 1;
    startHeartbeat();
    return true;
}

void Unlock(Session& session, const RowLockTarget& row)
{
    const QString table = row.table.toUpper();
    const QString key = row.key.toString();
    auto found = state().depth.find({session.database().connectionName(), table, key});
    if (found == state().depth.end()) return;
    if (--found->second > 0) return;
    state().depth.erase(found);
    stopHeartbeatWhenFree();
    session.RunOutsideTransactions(ParseSql(kDelete), {table, key, tokenOf(session)});
}

RowLockState StateOf(Session& session, const RowLockTarget& row)
{
    const auto holder = holderOf(session, row);
    if (!holder) return RowLockState::Free;
    if (holder->token == tokenOf(session)) return RowLockState::HeldHere;
    if (alive(*holder)) return RowLockState::HeldElsewhere;
    // Its holder is gone: the entry goes, so a dead program leaves nothing behind in the table.
    session.RunOutsideTransactions(ParseSql(kDelete), {row.table.toUpper(), row.key.toString(), holder->token});
    return RowLockState::Free;
}

} // namespace dormo::db::editlocks
