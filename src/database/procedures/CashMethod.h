#pragma once
// What entering a company brings up to date in its entries, each piece in one transaction:
// - the cash method: a cash-method sale (MP 1) owes its VAT on the day of its first payment, a
//   cash-method purchase is deducted in the month it has been paid in full; an entry without a
//   payment has neither date yet. Entries not subject to settlement keep what the user typed.
// - entries settled by several documents get their remaining amounts recomputed.
// Both work on the company's posted main entries whose booking date lies in the range.

#include <QDate>

class TADOConnection;

namespace dormo::database {

// The number of entries whose VAT date or deduction month changed.
int RecalculateCashMethod(TADOConnection& connection, int companyId, const QDate& from, const QDate& to);
// The number of entries recomputed.
int UpdateMultipleSettlements(TADOConnection& connection, int companyId, const QDate& from, const QDate& to);

// KP_PrzeliczTrybKasowy and KP_AktualizujRozrachunkiWielokrotne (@ID_FIRMY, @OD, @DO, @FLAGA).
void RegisterCashMethodProcedures();

} // namespace dormo::database
