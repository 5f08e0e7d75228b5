#pragma once
// Identifier counters: kp_max hands out the identifiers of new records, one counter per object
// type, so that no two callers, also in different processes, ever get the same one.

namespace dormo::database {

void RegisterIdentifierProcedures();

} // namespace dormo::database
