#pragma once
// What the settlements list reads beside its rows.
//
// KP_W_ZestawienieRozliczen(@ID): how one entry was paid. The first result holds a row per
// settling document ("Rodzaj dokumentu", "Numer", "Data dok. fin.", "Kwota w walucie", "Symbol
// waluty", "Kurs", "Kwota w PLN", "Różnica kursowa brutto", "Różnica kursowa netto", ID, SortOrder
// 0) in the order of the documents' dates, then one totals row ("Razem", SortOrder 1, no ID); the
// second result holds the totals row alone. A child position gives its main entry's payments.
//
// The SQL function KP_DniDoTerminu(date text): the days from today to the date (negative once it
// has passed); null for no date or a text that is no ISO date.

namespace dormo::database {

void RegisterSettlementSummary();

} // namespace dormo::database
