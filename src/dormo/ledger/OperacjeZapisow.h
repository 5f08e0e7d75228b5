#pragma once
// What deleting and moving entries of the ledger list does besides the rows themselves: the
// refusals (settled entries, locked months, posted entries for users limited to the buffer,
// settled advances), the warnings about the internal documents and linked objects that go with
// the entries, the one-transaction removal of all of it, and the duplicate-number and lock checks
// of a move into the records. Ids travel as integers and are bound; a check that cannot be
// answered raises, so a busy database never lets a settled or locked entry through.

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace Dormos {

// The texts of the delete's refusals.
extern const QString TekstUsuwanyRozliczony;
extern const QString TekstUsuwanyZablokowanyOkres;
extern const QString TekstUsuwanyBezOperacjiBezposrednich;
extern const QString TekstUsuwanaRozliczonaZaliczka;

// The refusals of a delete in their order; each raises EQuenta with its text. liftLocks: the user
// holds the right that lifts period locks; direct: the right to change posted entries.
void SprawdzUsuwanieZapisow(TADOConnection& connection, const QList<int>& ids, int companyId, bool liftLocks,
                            bool direct);

// The entries whose month (or, for one subject to VAT, its VAT month: a sale's VAT date, a
// purchase's deduction month or invoice receipt date) is locked for the company.
QList<int> ZapisyWZablokowanychOkresach(TADOConnection& connection, const QList<int>& ids, int companyId);

// The internal-document items that account for the entry (art. 24d settlements), which a delete
// of the entry removes, correcting their documents' amounts: number, date, item, value.
dormo::db::Recordset KP_ListaObiektowDoSkorygowania24dPDOF(TADOConnection& connection, int entryId);
// The objects the entries name as what they were posted from (an internal document) which a
// delete of the entries removes with them; the documents the entries settle are listed apart.
dormo::db::Recordset KP_ListaPowiazanZapisow(TADOConnection& connection, const QList<int>& ids);

// The warnings before a delete, in the order the delete asks them; each returns when there is
// nothing to say or the user confirms, and raises EQuenta ("Anulowano operację", "Operacja
// anulowana") when the user cancels.
void PotwierdzKorekte24dPDOF(TADOConnection& connection, const QList<int>& ids);
void PotwierdzUsuniecieDowodowWewnetrznych(TADOConnection& connection, const QList<int>& ids);
void PotwierdzUsuniecieObiektowPowiazanych(TADOConnection& connection, const QList<int>& ids);

// Undoes the company's depreciation of the month on the caller's connection: the fixed assets
// register it; until then there is nothing to undo.
using TCofnijAmortyzacje = std::function<void(TADOConnection& connection, int companyId, const QDate& month)>;
void RejestrujCofnijAmortyzacje(TCofnijAmortyzacje undo);
void CofnijAmortyzacje(TADOConnection& connection, int companyId, const QDate& month);

// Removes the entries with everything that goes with them: the internal-document items that
// account for them (their documents' amounts corrected), the internal documents they were posted
// from or settled by (with those documents' other entries), their child positions, settlements and
// history, and undoes the depreciation of the months of depreciation postings. On the caller's
// connection: run inside one transaction, a failure takes all of it back.
void UsunZapisyZPowiazaniami(TADOConnection& connection, const QList<int>& ids, int companyId);

// What a move of entries did: the ids moved, and the numbers of those that stayed because their
// sale number is already posted in the company that year (moves into the records only) or
// because their month is locked.
struct TWynikPrzeniesienia
{
    QList<int> Przeniesione;
    QStringList Powtorzone;
    QStringList Zablokowane;
};
// Moves the company's entries among the ids into the records (doKsiegi) or into the buffer, in
// one transaction with their history; liftLocks: the user may change locked months.
TWynikPrzeniesienia PrzeniesZapisy(TADOConnection& connection, const QList<int>& ids, int companyId, bool doKsiegi,
                                   bool liftLocks);

// The delete of kind 8 runs UsunZapisyZPowiazaniami in its transaction.
void RegisterEntryDeletion();

} // namespace Dormos
