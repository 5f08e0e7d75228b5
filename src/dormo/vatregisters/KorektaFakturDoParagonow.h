#pragma once
// The correcting entry for invoices issued to receipts: the VAT of a sale already counted through
// the cash register's receipts is counted again when an invoice is issued to those receipts, so
// an entry with the invoices' amounts negated per rate takes it out of the output register, in
// the invoices' register and period. Each corrected invoice keeps the id of its correction in
// ID_FV_DO_PAR.

#include <QList>

class TADOConnection;

namespace Dormos {

// For the invoices behind the positions (ids of KP_VAT_REJESTR_POZYCJE): option 0 one correcting
// entry per register, 1 one per invoice. Runs on the caller's connection, in the caller's
// transaction. Returns the ids of the entries created. Failures raise.
QList<int> KP_FakturaDoParagonow(TADOConnection& connection, const QList<int>& positions, int option);

} // namespace Dormos
