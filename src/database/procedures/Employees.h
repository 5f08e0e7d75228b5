#pragma once
// Questions about employees that the payroll asks by name.

#include <optional>

#include <QDate>

class TADOConnection;

namespace dormo::database {

// Whole years of a person born on `born` on `day`: a birthday that the year has no day for
// (29 February in a common year) falls on the last day of its month, as a term counted in years
// ends under art. 112 of the Civil Code. No age without a birth date or before it.
std::optional<int> AgeOnDay(const QDate& born, const QDate& day);

// The employee's age on the day; none when he has no birth date or there is no such employee.
// Raises on a database error.
std::optional<int> EmployeeAge(TADOConnection& connection, int employee, const QDate& day);

// Whether a period of the exemption kind on the employee's card covers the day (its first and
// last day included).
bool EmployeeExemptionPeriod(TADOConnection& connection, int employee, int kind, const QDate& day);
// The exemption kinds (0 to 31) whose periods on the employee's card cover the day, as bits
// (kind k: bit k), in one read; the same periods EmployeeExemptionPeriod asks one kind at a time.
quint32 EmployeeExemptionKinds(TADOConnection& connection, int employee, const QDate& day);

// KP_WiekPracownika (@ID_PRACOWNIKA, @DATA): one row, column WIEK, NULL when the age is not known.
void RegisterEmployeeProcedures();

} // namespace dormo::database
