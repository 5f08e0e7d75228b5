#pragma once
// Invoices unpaid too long (arts. 89a and 89b of the VAT act): a seller may lower its VAT due for
// a sales invoice still unpaid the given number of days after its payment date, and a buyer must
// lower its input VAT for a purchase invoice it has not paid in that time. The list of a VAT period
// holds the invoices whose day passes within it, with what earlier corrections already took and
// what is still to take of the unpaid part.

#include <QDate>

class TADOConnection;

namespace dormo::database {

// The days after the payment date: 150 for periods before 2020, 90 from 1 January 2020.
int DniPrzeterminowania(const QDate& okres);

// The VAT period of the company holding the day: its month, or its quarter while the company
// settles VAT by quarters.
struct TOkresZleDlugi
{
    QDate Od;
    QDate Do;
};
TOkresZleDlugi OkresVATZleDlugi(TADOConnection& connection, int companyId, const QDate& day);

// KP_VAT_UZD_POZYCJE @pIDFirmy, @pDataOkresu, @pNaleznyNaliczony (1 VAT due, 2 input VAT),
// @pOkresVAT150 (the days; 0 or none takes those of the period): the invoices, then one row with
// BeginData and EndData of the period.
void RegisterBadDebtProcedures();

} // namespace dormo::database
