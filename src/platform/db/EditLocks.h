#pragma once
// Row locks of open editors kept in the lock table KP_BLOKADA_REKORDU, for engines whose write
// transactions cannot stay open while a user types (SQLite: one writer per file). Each lock is
// taken and given back in a short write of its own. A lock row names its holder: the session's
// token, the host, the process id and the process's start time; a live holder keeps its rows'
// heartbeat fresh. A lock is dead, and is taken over, when its holder on this host is no longer
// running (or the process id now belongs to another process), when it belongs to a session of
// this process that has closed, or, for a holder on another host, when its heartbeat is older
// than kStaleAfterSeconds.

#include <QString>

#include "platform/db/Dialect.h"

namespace dormo::db {

class Session;

namespace editlocks {

bool Lock(Session& session, const RowLockTarget& row);
void Unlock(Session& session, const RowLockTarget& row);
RowLockState StateOf(Session& session, const RowLockTarget& row);

// The holder's identity as this process writes it.
QString HostName();
qint64 ProcessId();
QString ProcessStart();

// A holder on another host that has not refreshed its rows for this long is gone.
inline constexpr int kStaleAfterSeconds = 600;
// How often a holder refreshes its rows, while it holds any.
inline constexpr int kHeartbeatSeconds = 60;

// Whether the beat is running (only while a lock is held), and one beat now: the rows of every
// session that holds locks get the current time, a busy database is skipped without waiting.
bool HeartbeatRunning();
void RefreshHeartbeats();

} // namespace editlocks
} // namespace dormo::db
