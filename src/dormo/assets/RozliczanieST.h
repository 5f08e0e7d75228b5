#pragma once
// What "Rozlicz" of the asset list decides before it settles: the purchase entries of the assets'
// acceptance and modernisation operations (those of no expenditure group) and of their
// expenditures, their contractors, and why an asset's documents cannot be settled. Entries not
// subject to settlement count nowhere. Reads on the caller's connection; a failing read raises.

#include <QList>
#include <QString>

class TADOConnection;

// The number of distinct contractors of the assets' documents, or minus the number of documents
// without a contractor when there is any.
int IluKontrahentowDoRozliczenia(TADOConnection& db, const QList<int>& assets);
// The contractors of the assets' documents, by id.
QList<int> KontrahenciDoRozliczenia(TADOConnection& db, const QList<int>& assets);
// The reasons why the asset's documents cannot be settled, each closed by "\r\n\r\n", under
// "Dotyczy środka trwałego <name>"; empty when they can.
QString SprawdzOperacjeDoRozliczenia(TADOConnection& db, int asset);
// The entries to settle: the assets' documents subject to settlement, of the contractor when one
// is given (0: all).
QList<int> ZapisyDoRozliczeniaST(TADOConnection& db, const QList<int>& assets, int contractor);
// The ledger entries linked to the assets: those of their operations and expenditures, and the
// entries of the non-deductible part of the operations that have an entry; no zeros, each once.
QList<int> DokumentyPowiazaneST(TADOConnection& db, const QList<int>& assets);
