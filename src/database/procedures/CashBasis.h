#pragma once
// Cash-basis income tax (from 2025): whether a company settles on a cash basis at a day, whether a
// contractor is linked with the company then, and the cash-basis ledger (KP_X) and flat-rate
// register (KP_RC) of a range rebuilt from the entries and their settlements.
//
// The rebuild follows the cash method of the income-tax and flat-rate acts as amended for 2025:
// an entry marked "PIT kasowy" counts at each payment's day for the part that payment settles,
// and what is still unpaid two years after the invoice was issued counts on that day; an unmarked
// entry counts whole at its own date (the revenue date in the flat-rate register). The positions
// of a range are numbered 1, 2, ... by date.

#include <QDate>
#include <QString>

class TADOConnection;

namespace dormo::database {

// An SQL expression worth 1 when the company (an SQL expression) settles income tax on a cash
// basis on the day (an SQL expression of ISO text), else 0: the year's "PIT kasowy" option (the
// latest activity row up to the year) and a criteria record of that very year marked as met
// (ticked by the user or confirmed outside the program). The one answer every caller uses.
QString CzyPITKasowySql(const QString& company, const QString& day);
bool CzyPITKasowy(TADOConnection& connection, int companyId, const QDate& day);

// The contractor is linked with the company on the day: the status recorded last on or before it.
// As an SQL expression worth 1 or 0 of the contractor and the day (SQL expressions).
QString CzyKontrahentPowiazanySql(const QString& contractor, const QString& day);
bool CzyKontrahentPowiazanyPITKasowym(TADOConnection& connection, int contractorId, const QDate& day);

// Rebuilds the positions of the company dated from..to; the flat-rate register when flatRate.
void PrzebudujEwidencjeKasowa(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                              bool flatRate);
// Numbers the positions dated from..to 1, 2, ... by date, entry and position.
void PrzenumerujEwidencjeKasowa(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                                bool flatRate);

} // namespace dormo::database
