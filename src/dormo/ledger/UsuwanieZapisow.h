#pragma once
// The one way entries leave the ledger when a program operation removes them (re-posting an
// internal document, deleting the documents they were posted from): with their child positions,
// their settlements and payment terms, and a history row of each deletion, all on the caller's
// connection, so they go together with the caller's own change or not at all.

#include <QList>

class TADOConnection;

namespace Dormos {

// Deletes the entries; a failure raises and the caller's transaction takes everything back.
void UsunZapisyKsiegi(TADOConnection& connection, const QList<int>& entryIds);

// The main entries that settle the internal document (IDDWRozliczajacego) or were posted from it
// (linked object 23).
QList<int> ZapisyDowoduWewnetrznego(TADOConnection& connection, int documentId);

} // namespace Dormos
