#pragma once
// A VAT sales register summed by rate and by the categories and classifications of its entries:
// KP_SumowanieRejestruSprzedazyKK (ranges before September 2005) and
// KP_SumowanieRejestruSprzedazyKK_TaxFree (the later ranges), which the summing window by
// categories and classifications reads.
//
// Arguments: @IDFirmy the company (minus it for its buffer), @IDRejestru the register, @DataOd
// and @DataDo the range's first and last day (by the VAT date, as every register report counts).
//
// Set 1, per section (KOREKTA 0 the documents, 1 the corrections) that holds entries: the
// categories the section's entries lead to (minus the category's id), one total row (ID 0), the
// classifications (their ids), each part ordered by ID; columns ID, KOREKTA, ID_KORZENIA,
// ID_GRUPY_KLASYFIKACJI, Nazwa, then the amounts N23, V23, N22, V22, N12, V12, N8, V8, N7, V7,
// N65, V65, N5 (6 %), V5, N5n (5 %), V5n, N4, V4, N3, V3, N0, N0E, N0ETF, N0EWDT, NZW, NNP, and in
// the later procedure NSP. An entry counts once in each row however many of its links lead there,
// as the ledger's summing by categories counts it.
//
// The zero-rated amounts: an intra-Community supply (VAT type 2) counts in N0EWDT alone, a
// tax-free sale in N0ETF; in the earlier procedure the tax-free sales are a part of the export
// N0E, in the later one they stand beside N0 and N0E. NSP holds the supplies for which the buyer
// accounts the tax.
//
// Set 2: one row, RODZAJ_DOKUMENTU 1 the range holds documents only, 2 corrections only, 3 both,
// 0 neither.

#include <vector>

#include <QDate>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

std::vector<dormo::db::RowSet> SumySprzedazyWgKategorii(TADOConnection& connection, int owner, int registerId,
                                                        const QDate& from, const QDate& to, bool taxFree);

void RegisterVatSalesCategorySumProcedures();

} // namespace dormo::database
