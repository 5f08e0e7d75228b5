#pragma once
// The change history of documents: "KP_UpdateHistory;1" writes one row of KP_HISTORIA in the
// caller's transaction, so a save that rolls back leaves no history behind.

namespace dormo::database {

void RegisterHistoryProcedures();

} // namespace dormo::database
