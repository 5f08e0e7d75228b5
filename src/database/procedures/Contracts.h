#pragma once
// What the civil-law contracts ask the database by name.

#include <QDate>

class TADOConnection;

namespace dormo::database {

// The partner (the natural person) who keeps the company at the date: the partner of the
// company's latest stock-taking of shares not after the date, the first share row when there are
// several; 0 when the company has no shares then.
int CompanyPersonAt(TADOConnection& connection, int company, const QDate& date);

// Whether the employee's income has the relief of the kind at the date: 0 the young (under 26),
// 1 returning from abroad, 2 working pensioners, 3 parents of four children: the first by the
// age unless a period of kind 0 renounces it, the other three through a period of their kind.
bool EmployeeRelief(TADOConnection& connection, int employee, const QDate& date, int kind);

// KP_P_CzyUlga (@ID_PRACOWNIKA, @DATA, @RODZAJ): one row, column ULGA, 1 when the relief applies.
// KP_DN_GetIDOsFiz (@IDFirmy, @Data): one row, column ID_UDZIALOWCA, NULL when there is none.
void RegisterContractProcedures();

} // namespace dormo::database
