#pragma once
// Questions about a fixed asset that the register asks the database by name.

#include <QDate>
#include <QString>

#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The acceptance and modernisation operations and the expenditures of the asset whose link to a
// purchase entry was made without the user confirming it: what, when, which document, how much.
db::Recordset KP_NiezweryfikowaneDokumentyST(TADOConnection& connection, int asset);

// Numbers the company's assets 1, 2, … by acceptance date, then by id, in one transaction.
void KP_STRenumeracjaLiczbyPorzadkowej(TADOConnection& connection, int company);

// Whether the asset's operations and expenditures agree with its acceptance date, strike-off
// date and status (3 struck off), as "CC|N": a two-digit code and a number. 00 operations
// before the acceptance (N their count), 01 operations after the strike-off (count), 02 and 03
// the same of expenditures, 04 a suspension or resumption following one of its own kind or a
// resumption before any suspension (N the day number of the operation), 05 a write-off while
// depreciation is suspended (its day number), 06 a suspension and a resumption in one month
// (the day number of the later), 07 the operations' balance falling below zero (the day number
// of the operation that takes it there); "-1|0" when all is well.
QString KP_CheckSTParams(TADOConnection& connection, int asset, const TDateTime& acceptance,
                         const TDateTime& strikeOff, int status);

// The expenditures of the asset dated in the year and not yet counted into a modernisation
// (group 0), summed in grosze. When the sum is above the threshold (compared in grosze, never in
// binary fractions), mode 0 answers it and changes nothing; mode 1 also writes one modernisation
// (kind 2) of that amount, dated on the latest of those expenditures, and puts it and the
// expenditures in one group (the operation's id). 0 when the sum is not above the threshold.
double KP_STPrzeniesWydatkiDoOperacji(TADOConnection& connection, int asset, int year, double threshold, int mode);

// The sum of the absolute amounts of the company's instalments dated in the date's month, of the
// assets in use and of those struck off in that month: the planned ones (kinds 4 and 6), or with
// booked set the booked ones (kinds 3 and 13). Above 0 when there is something to book (undo).
double KP_SumaRatSrodkowWMiesiacu(TADOConnection& connection, int company, const QDate& date, bool booked);

// The strike-off of an asset on the date: STATUS 3 and the strike-off date (with the KSeF id of
// the internal document's entry when there is one), and the planned instalments (kinds 4 and 6)
// dated after the strike-off month go. The planned remainder and the remaining value are the
// amounts the strike-off charged to costs through its internal document (number documentNumber)
// when chargeToCosts is set; the document carries them, the asset keeps none of them.
void KP_STLikwidacja(TADOConnection& connection, int asset, const QDate& date, double plannedRemainder,
                     double remainingValue, const QString& documentNumber, bool chargeToCosts, const QString& ksefId);

// KP_NiezweryfikowaneDokumentyST @ID_SRODKA: the rows above.
// KP_STRenumeracjaLiczbyPorzadkowej @ID_FIRMY: the renumbering above.
void RegisterFixedAssetProcedures();

} // namespace dormo::database
