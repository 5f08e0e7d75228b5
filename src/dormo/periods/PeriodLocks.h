#pragma once
// Locked months: the data of a month locked for a company or a partner may not be added, changed,
// moved or deleted, except by holders of the right "KP.Narz.EdyOkrZablok". The editing forms and
// the delete commands ask here before they write; every test asks the database at the moment of
// the call. The raising tests raise EQuenta with the text the user sees.
//
// The owner of a test is IDFirmy (a company's or partner's id) with CzyFirma 1 for a company and
// 0 for a partner; unless a test takes the kind, it is 1 in a company context and 0 otherwise.

#include <QList>
#include <QString>

#include "platform/vcl/DateTime.h"

class TWFDBGrid;

// The right that lifts the locks, and the texts of the refusals.
inline constexpr const char* kLiftLocksRight = "KP.Narz.EdyOkrZablok";
extern const QString TekstOkresZablokowany;          // changing or moving
extern const QString TekstZaznaczoneZablokowane;     // marked rows of a list
extern const QString TekstBiezacyZablokowany;        // the current row of a list
extern const QString TekstUsuwanyZablokowany;        // a record being deleted
extern const QString TekstUsuwanieZOkresuZablokowanego; // a range being deleted

// The first day of the date's month as the lock table keeps it ("yyyy-mm-01").
QString LockMonthText(TDateTime date);

// Whether any month from the start's to the end's is locked for the owner (a start after the
// end matches nothing). Not lifted: holders learn of the lock too.
bool IsRangeLocked(int ownerId, bool isCompany, TDateTime start, TDateTime end);
// Raises when a month of either range is locked (owner kind from the context). An empty range
// (both dates 0) lies in December 1899 and never matches.
void CheckRangesNotLocked(int ownerId, TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);
// ownerKind: -1 from the context, 2 a company, any other value a partner. Raises when the month
// of either date is locked.
void CheckMonthsNotLocked(int ownerId, int ownerKind, TDateTime date1, TDateTime date2);
// Whether the month of the date may be changed (always for holders of the right).
bool IsMonthNotLocked(int ownerId, TDateTime date);
// The marked rows of the grid (or, with none marked, its current row) against the locks: the
// table's date column, key column (empty: "ID") and owner column (empty: "ID_FIRMY"). The names
// are the program's own constants; anything but a plain name is refused.
void CheckGridRowsNotLocked(TWFDBGrid* grid, const QString& dateColumn, const QString& table, int ownerId,
                            const QString& keyColumn = {}, const QString& ownerColumn = {});
// The same for a table whose rows serve every company (no owner column): a marked row dated in a
// locked month of the owner is refused all the same.
void CheckCommonGridRowsNotLocked(TWFDBGrid* grid, const QString& dateColumn, const QString& table, int ownerId,
                                  const QString& keyColumn = {});
void CheckRecordDeleteNotLocked(int ownerId, TDateTime date);
// The dates as the user's short date format writes them.
void CheckRangeDeleteNotLocked(const QString& start, const QString& end, int ownerId);

// Appends the day numbers of the owner's locked months (owner kind from the context), in date
// order. Forms that test several dates read them once.
void GetLockedMonths(int ownerId, QList<int>& dayNumbers);
bool IsMonthInList(const QList<int>& dayNumbers, TDateTime date);
// Raises when the month of either date is in the list; holders keep the list empty.
void CheckDateChangeAllowed(const QList<int>& dayNumbers, TDateTime date1, TDateTime date2);
