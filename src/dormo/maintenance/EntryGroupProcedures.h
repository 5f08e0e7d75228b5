#pragma once
// The two procedures the group changes of entries call: the merge of transaction codes into
// entries and the filling of the subject of taxation. Both work on many entries in one pass and
// are registered under their procedure names for callers that run them one entry at a time.

#include <QList>
#include <QString>

class TADOConnection;

namespace Dormos {

// KP_PolaczTypyTransakcjiVAT: the codes merged into the codes of the listed main VAT documents
// (subordinate positions and entries without VAT keep theirs): without duplicates, one document
// type and one KSeF marker at most, a new one taking the old one's place; with replace the
// entry's own codes go first; with contractor the codes of the entry's contractor follow. Only
// entries of the company when it is not 0. The number of entries whose codes changed; one
// prepared update per such entry, on the caller's connection (inside its transaction).
int PolaczTypyTransakcjiVAT(TADOConnection& db, const QList<int>& keys, const QString& codes, bool replace,
                            bool contractor, int company = 0);

// KP_UzupPrzedmiotOpod: fills the subject of taxation of the listed entries whose subject is
// still empty, by the method: 1 the subject of the entry's business event (the company's event
// whose text is the entry's event description; its subject, or its text when the event takes the
// subject from its text), 2 the event's text from the events catalogue, 3 the entry's own event
// description. The number of entries filled (ILOSC).
int UzupPrzedmiotOpod(TADOConnection& db, int method, const QList<int>& keys, int company = 0);

// Registers both under their names: KP_PolaczTypyTransakcjiVAT (@ID, @Kody, @Zastap,
// @Kontrahent) and KP_UzupPrzedmiotOpod (@Metoda, @Lista: the keys as a comma-separated text),
// which returns one row with ILOSC.
void RegisterEntryGroupProcedures();

} // namespace Dormos
