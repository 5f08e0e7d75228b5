#pragma once
// The settle operations the entry forms run when they save an entry, and the documents settling
// chosen entries. The operations run the settlement engine (database/procedures/Settlements.h) on
// the caller's command, so a settlement and the save that caused it share one transaction; an
// error reaches the caller, whose save then fails and rolls back.

#include <QList>

class TADOCommand;
class TADOConnection;
class TWFDBGrid;

namespace Dormos {

// The entry is paid when it arises (0 days to pay): settled at once by a document of its own.
void RozliczZapisAuto(TADOCommand* command, int entryId);
// The entry's settlement is removed.
void RozliczZapisUsun(TADOCommand* command, int entryId);
// The settlement of the entry by the document follows the entry's changed data.
void RozliczZapisAktualizacja(TADOCommand* command, int entryId, int documentId);
// Recomputes what depends on the settlement row, changing nothing in it.
void OdswiezRozrachunek(TADOCommand* command, int settlementId);
// Recomputes the entry's remaining amounts; every entry save ends with it.
void AktualizujPozostalo(TADOCommand* command, int entryId);

// The main entries of the chosen ones: a child position gives its main entry; each once.
QList<int> ZamienNaZapisyNadrzedne(const QList<int>& entryIds, TADOConnection* connection = nullptr);
// Opens the financial documents list on the documents settling the entries ("Nie wybrano
// zapisów" when none is chosen, "Ten dokument nie jest rozliczony" when no document settles them).
void PokazDokumentyRozliczajace(const QList<int>& entryIds);
// The same for the marked rows of an entries list, mapped to their main entries.
void PokazRozliczeniaZaznaczonych(TWFDBGrid* grid);

} // namespace Dormos
