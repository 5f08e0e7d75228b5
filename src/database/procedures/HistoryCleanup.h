#pragma once
// KP_UsunHistorie: removes change-history rows older than the given number of months, run once
// per sign-in.

namespace dormo::database {

void RegisterHistoryCleanupProcedures();

} // namespace dormo::database
