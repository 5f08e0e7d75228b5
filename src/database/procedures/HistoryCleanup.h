#pragma once
// KP_UsunHistorie: removes change-history rows older than the given number of months, run once
// per sign-in.

#include <QtGlobal>

class TADOConnection;

namespace dormo::database {

void RegisterHistoryCleanupProcedures();
// Whether KP_UsunHistorie with the months would remove any row.
bool OldHistoryExists(TADOConnection& connection, qint64 months);

} // namespace dormo::database
