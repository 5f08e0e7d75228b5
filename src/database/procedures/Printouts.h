#pragma once
// Procedures of the printouts: the column widths a user keeps for a report and a printer.

namespace dormo::database {

void RegisterPrintoutProcedures();

} // namespace dormo::database
