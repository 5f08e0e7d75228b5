#pragma once
// The euro rate that converts limits of the income-tax act set in euro for a year: NBP's average
// rate (bank 0) of the first working day of October of the year before, read from the first
// table of that bank holding the euro from 1 October on.

#include <QVariant>

class TADOConnection;

namespace dormo::database {

// The rate for the year: złoty per euro to four decimals; null when no table of October's first
// ten days holds the euro.
QVariant KursSredniEURNa1001(TADOConnection& connection, int year);

// KP_PIT_KursSredniEURNa1001 year: one row with the rate in column KS, none without a rate.
void RegisterEuroLimitRateProcedures();

} // namespace dormo::database
