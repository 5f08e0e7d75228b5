#pragma once
// Posting a saved internal document to the ledger: the entry form opens prefilled with the
// document's date, number, total (without VAT), business event and counterparty, linked to the
// document or settled by it by its source's type; saving the entry marks the document posted.

class TADOCommand;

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

// The right to add the ledger entry that posting a document writes; raises EQuenta on refusal,
// so a caller asks it before its first write.
void SprawdzPrawoKsiegowaniaDW();

// Opens the entry form for the document on the command the document was saved on; true when
// an entry was saved and the document marked posted. The entry and the mark are written in one
// transaction (a savepoint of the document's own when that is open), so a document is never
// left posted without its mark nor marked without its entry; a failure raises.
bool ZaksiegujDowodWewnetrzny(TADOCommand* command, int documentId);

} // namespace Dormos
