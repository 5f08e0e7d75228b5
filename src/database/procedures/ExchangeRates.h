#pragma once
// The rate tables' procedures and functions: the previous working day over the calendar of days
// off, and one rate added to a bank's table of a day.

#include <QDate>
#include <QSet>

class TADOConnection;

namespace dormo::database {

// The days off between two days inclusive (weekends not included): the dated rows of
// KP_DNI_WOLNE and, for every year of the range, the rows dated 1980.
QSet<QDate> DaysOff(TADOConnection& connection, const QDate& from, const QDate& to);
// The last working day on or before the day, looking back at most maxDaysBack days; an invalid
// date when there is none that close.
QDate PreviousWorkingDay(TADOConnection& connection, const QDate& day, int maxDaysBack);

void RegisterExchangeRateProcedures();

} // namespace dormo::database
