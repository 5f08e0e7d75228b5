#pragma once
// The art. 24d write-off of unpaid costs as the ledger runs it for the working month: the
// questions that tell whether entries wait, and the run that turns the month's corrections into
// internal documents (costs, and revenue for a reversal above the month's costs), each confirmed
// by the user in the internal-document form and posted to the ledger. The corrections themselves
// are the database's (database/procedures/Art24d.h).

#include <QDate>
#include <QList>

#include "platform/db/Cursor.h"

class TADOCommand;
class TADOConnection;

namespace Dormos {

// The write-off term of an entry: the last day of the month its unpaid cost falls due; invalid
// when the entry does not exist.
QDate PobierzDatyZapisu(TADOConnection& connection, int entryId);

// The questions of the company at the date's month. Failures raise.
void LiczbyZapisowDoWyksiegowania(TADOConnection& connection, int companyId, int& biezace, int& przeterminowane,
                                  const QDate& date);
// The first month with operations still to do, invalid when none.
QDate MiesiacZaleglychOperacji24d(TADOConnection& connection, int companyId, const QDate& date);
double KwotaDoWyksiegowania(TADOConnection& connection, int companyId, const QDate& date);
// The company's write-off entries (STATUS bit 4) booked in the date's month.
QList<int> ZapisyWyksiegowujaceMiesiaca(TADOConnection& connection, int companyId, const QDate& date);

// The company's revenue (first) and costs (second) from `from` (invalid: 1 January of the year
// of `to`) to the end of the month of `to`.
void ObliczPIT5(TADOConnection& connection, int companyId, double& first, double& second, QDate from, const QDate& to);

// The run for the current company and the month of the date (the last day of the working
// month). The internal documents are added in transactions of the command's connection.
void WyksiegujZapisy24dPDOF(TADOCommand* command, const QDate& date);
// One internal document of the rows (ID_ZAPISU, NR_DOKUMENTU, KorektaBiezaca): of costs, or of
// revenue; nothing when every amount is 0.
void UtworzDowodWewnetrzny24d(const dormo::db::RowSet& rows, bool costs, TADOCommand* command, const QDate& date);

// The text of a month as the write-off writes it: "kwiecień 2015".
QString NazwaMiesiaca24d(const QDate& date);

// Recomputes and stores the amount and date of the art. 24d write-off of every entry of the
// company from 2013 with a ledger column, oldest first, under a progress window whose "Anuluj"
// stops before the next entry; false when cancelled. A failure raises and stops.
bool AktualizujKwotyDoWyksiegowan(TADOConnection& connection, int companyId);

// Registers the link kind 9 (an entry reversed or booked back by an art. 24d internal document).
void RegisterArt24dLinks();

} // namespace Dormos
