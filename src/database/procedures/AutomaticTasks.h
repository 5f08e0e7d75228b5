#pragma once
// The tasks of the maker's services manager that this program sets: the automatic downloads of
// the NBP and ECB exchange-rate tables (rows of ZADANIA_AUTO_CZYNNOSCI added or removed, the new
// task ids returned for their keys) and the business-link platform's automatic actions, which
// the services manager itself creates on its next run.

namespace dormo::database {

void RegisterAutomaticTaskProcedures();

} // namespace dormo::database
