#pragma once
// The years in which a company kept a given kind of records. The company's activity history holds
// a row for each year its kind changed; a year without a row keeps the kind of the latest earlier
// one, so the years run from each row to the next one, the last row's up to the current year.

#include <QList>

class TADOConnection;

namespace dormo::database {

// recordKind: 1 ledger, 2 rental register, 3 flat-rate register. A year kept as a flat-rate
// register returned to the ledger (RC_XS) counts as a ledger year. lastYear: the last year the
// latest row reaches (unless the latest row is later).
QList<int> ActivityYears(TADOConnection& connection, int companyId, int recordKind, int lastYear);

// KP_LataDanejDzialalnosci (@IDFirmy, @KP_ID_Rodzaju): one row per year, column Rok, in order;
// the latest row reaches the current year.
void RegisterActivityYearProcedures();

} // namespace dormo::database
