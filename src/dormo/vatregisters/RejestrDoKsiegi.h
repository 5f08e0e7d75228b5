#pragma once
// The month's manual sales of a sales VAT register as the ledger takes them in one turnover
// document: the register's own entries (not in the buffer, not posted to a ledger column, not a
// position of a multi-position document, not an invoice to a receipt) dated in the month.

#include <QDate>

class TADOConnection;

namespace Dormos {

// The sum of the net amounts (a margin entry's margin less its VAT unless the company books
// margins by method 1), each re-valued from its VAT rate to its income-tax rate (a rate of 0 or
// none counting as 1), over the entries whose tax point (taxPointDate) or invoice date falls
// between from and to. Summed exactly in SQL and rounded to the grosz once. A failing statement
// raises.
double SumaRecznychWpisowRejestru(TADOConnection& db, int companyId, int registerId, const QDate& from, const QDate& to,
                                  bool taxPointDate);

} // namespace Dormos
