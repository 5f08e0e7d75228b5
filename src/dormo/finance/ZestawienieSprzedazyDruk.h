#pragma once
// The printed sales statement: the invoices of one statement entry with their net and VAT per
// rate, 0 %, exempt and outside the scope, and their totals, closed by the statement's sums.
// "ZestawienieFVATSprzedazy" prints the rates of invoices issued before 2011 (22, 12, 7, 3 %),
// "ZestawienieFVATSprzedazy_201101" those from 2011 on (23, 8, 5 %).

#include <QVariantList>

#include "dormo/ledger/KsiegaDruk.h"

class TADOConnection;

namespace Dormos {

// Slot 0: the company (minus for the buffer), 47: the statement entry, 68: its number, 69: its
// date. Failures raise, as does an entry that is not a statement of the company.
TKsiegaDoDruku WczytajZestawienieSprzedazyDoDruku(TADOConnection& connection, const QVariantList& record, bool from2011);

// Registers both editions with the report registry.
void RegisterSalesStatementPrintouts();

} // namespace Dormos
