#pragma once
// Posting a saved internal document to the ledger: the entry form opens prefilled with the
// document's date, number, total (without VAT), business event and counterparty, linked to the
// document or settled by it by its source's type; saving the entry marks the document posted.

namespace Dormos {

// The origin of the entry and its link to the document, by the document's source.
struct TKsiegowanieDW
{
    int StatusBit = 0;
    int SettlingId = 0;
    int SourceObjectType = 0;
    int SourceObjectId = 0;
};
// sourceType: the type of the document's source; depreciation: the named parameter
// "AmortyzacjaST" was set by the creator.
TKsiegowanieDW RodzajKsiegowaniaDW(int documentId, int sourceType, bool depreciation);

// Opens the entry form for the document; true when an entry was saved (the document is then
// marked posted).
bool ZaksiegujDowodWewnetrzny(int documentId);

} // namespace Dormos
