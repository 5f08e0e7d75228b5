#pragma once
// The settlement engine: the one writer of settlement rows (KP_ROZRACHUNEK) and of the remaining
// amounts of entries (KP_ZAPIS.Pozostalo, Pozostalo_WAL) and of financial documents (Pozostalo,
// PozostaloPr). Every operation runs on the caller's connection, so it joins the caller's
// transaction (an entry save and its settlement commit or roll back together), and recomputes
// what it touched before it returns: nothing waits for a trigger.
//
// Remaining amounts, in whole grosze so that no binary sum decides a cent:
// - an entry in the base currency: Wartosc less KWOTA of its rows with MP90 0;
// - an entry in a foreign currency: WARTOSC_WAL less the rows' KWOTA_WAL (KWOTA where a row has
//   none) gives Pozostalo_WAL; Pozostalo is Wartosc in the same proportion, so it is 0 exactly
//   when the foreign amount is settled;
// - an entry not subject to settlement (nie_rozliczaj 1): 0;
// - a document: its amount less its rows with MP90 0 that reduce it (NieDoPozostaloDokFin 0), in
//   its own currency; Pozostalo in the base currency in the same proportion, PozostaloPr its
//   percentage of the amount.
// Ids travel as lists of integers, bound in chunks, never pasted into the text.

#include <optional>

#include <QList>
#include <QString>
#include <QVariant>

class TADOConnection;

namespace dormo::database {

// Whether a stored currency symbol names the base currency: none, blanks and "PLN" in any case do.
// The C++ form serves rows already read, the SQL form statements; both apply the same rule, so a list
// and the settlement engine never disagree on which amounts of an entry are its own.
bool IsBaseCurrency(const QVariant& symbol);
QString BaseCurrencySql(const QString& symbol);
// SQL: the currency code of an entry, upper case, "PLN" for an empty or missing symbol.
QString CurrencyCodeSql(const QString& symbol);
// SQL: an entry's remaining amount in its own currency; alias is the entry table's alias.
QString EntryRemainingSql(const QString& alias);

struct SettlementRow
{
    int entryId = 0;
    int documentId = 0;
    std::optional<double> amount;           // KWOTA, base currency
    std::optional<double> amountInCurrency; // KWOTA_WAL, the document's foreign currency
    bool leavesDocumentRemaining = false;   // NieDoPozostaloDokFin (compensations)
};

// A new settlement row; returns its id.
int AddSettlement(TADOConnection& connection, const SettlementRow& row);
// Many new rows at once (a document paying a list of entries): inserted in batches, then the
// entries and the documents they name recomputed once each, after the last batch (the entries
// the documents paid before too). Returns the ids in order.
QList<int> AddSettlements(TADOConnection& connection, const QList<SettlementRow>& rows);

// Compensations ("Kompensata", types 5 and 105) offset entries against each other: what such a
// document has settled is, over the two directions of its entries, the larger of the positive and
// the negative sum of its rows, not their total (a cost and a revenue of 600 each settle 600).
bool IsCompensationType(int type);
// What the document's rows have settled, in its currency (KWOTA for the base currency, KWOTA_WAL
// otherwise), by the rule of an ordinary document or of a compensation; rows that must not reduce
// the document (NieDoPozostaloDokFin) do not count. The caller names the type and currency, as a
// document being edited may not have stored them yet.
double DocumentSettled(TADOConnection& connection, int documentId, bool compensation, bool baseCurrency);
// Removes one settlement row.
void DeleteSettlement(TADOConnection& connection, int settlementId);
// Recomputes what depends on one settlement row: its number, date and exchange difference, the
// remaining amounts of its entry and document. The row's own amounts stay as they are.
void RefreshSettlement(TADOConnection& connection, int settlementId);

// The entry is paid when it arises: one visible document (type 4 for a cost, 104 for a revenue)
// with the entry's party, currency, payment date, settlement rate and remaining amount, and one
// row with AUTO 1 for that amount. Nothing for an entry not subject to settlement or already
// settled; a child position settles its main entry.
void SettleEntryAtOnce(TADOConnection& connection, int entryId);
// Removes the entry's settlement: its rows, and the documents made for it that settle nothing else.
void RemoveEntrySettlement(TADOConnection& connection, int entryId);
// Brings the settlement of the entry by the document up to date after the entry changed: a
// document made for the entry follows its amount (less what other documents settle); a row of a
// user's document keeps its amount unless the entry no longer leaves room for it, then it is
// reduced (removed when nothing is left).
void UpdateEntrySettlement(TADOConnection& connection, int entryId, int documentId);

void RecomputeEntries(TADOConnection& connection, const QList<int>& entryIds);
void RecomputeDocuments(TADOConnection& connection, const QList<int>& documentIds);
// The company's main entries (buffer included) whose remaining amounts differ from what their
// settlement rows leave: the amount in the entry's currency, and in the base currency the base
// amount too. One statement.
QList<int> EntriesWithStaleRemaining(TADOConnection& connection, int companyId);
// Every entry and every document, one statement each.
void RecomputeAllRemaining(TADOConnection& connection);

// Delete hooks: the rows of deleted documents go and their entries are recomputed; the rows,
// payment terms and term descriptions of deleted entries go, documents made for them alone go,
// and the other documents are recomputed.
void RemoveSettlementsOfDocuments(TADOConnection& connection, const QList<int>& documentIds);
void RemoveSettlementsOfEntries(TADOConnection& connection, const QList<int>& entryIds);

// What the entries have left to settle together: Pozostalo, or Pozostalo_WAL in a foreign currency.
double RemainingOfEntries(TADOConnection& connection, const QList<int>& entryIds, bool foreignCurrency);

// The main entries of the given entries: main entries stay, child positions give their main
// entry; each once, in ascending order.
QList<int> MainEntriesOf(TADOConnection& connection, const QList<int>& entryIds);

// The documents settling the entries (rows with MP90 0), each once, in the order of their ids.
QList<int> SettlingDocumentsOf(TADOConnection& connection, const QList<int>& entryIds);

// KP_RozliczZapisAuto, kp_RozliczZapisUsun, KP_RozliczZapisAktualizacja, KP_AktualizujPozostalo
// and the SQL function KP_RoundedShare(amount, part, whole): amount × part / whole rounded to the
// grosz, half away from zero (0 for a part of 0, the amount itself for a whole of 0).
void RegisterSettlementProcedures();

} // namespace dormo::database
