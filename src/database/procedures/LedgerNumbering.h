#pragma once
// The numbering of ledger entries: the next ledger and VAT-register numbers of an entry being
// saved (KP_NrKsiegowaniaPobierz), the renumbering and the print data of a date range before the
// ledger or the flat-rate register is printed (KP_X_*, KP_RC_*). The amount left to settle
// (KP_AktualizujPozostalo) is the settlement engine's (Settlements.h).
//
// Entries follow their numbering date (the booking date; the revenue date in the flat-rate
// register). Saving and the print renumbering put entries of one day in the order they were
// saved (their ID); KP_RenumerujZapisy orders them as the company chose (document number, order
// of entry, or sales first), one statement per numbering period.

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The date column that orders and numbers the entries of a record kind (1 ledger, 2 rental, 3
// flat-rate register).
QString NumberingDateColumn(int recordKind);

// The condition that picks the entries the book's renumbering numbers (the ledger's, or with
// flatRate the flat-rate register's) of the company bound as :firma.
QString NumberedEntriesCondition(bool flatRate);

// The ledger columns of a record kind that book revenue (sales), as an SQL list; empty for none.
QString RevenueColumns(int recordKind);

// After a renumbering: a number the company's book holds twice among the posted entries of the
// year, and one a VAT register holds twice among the entries dated from..to by the VAT date
// (byVatDate) or the deduction month. None when every number is unique.
std::optional<int> DuplicateLedgerNumber(TADOConnection& connection, int companyId, int year);
std::optional<int> DuplicateRegisterNumber(TADOConnection& connection, int companyId, int registerId,
                                           bool byVatDate, const QDate& from, const QDate& to);

// The numbering periods of the company's book in the year (the first day of each month, or of the
// year under a yearly numbering) whose numbered entries, taken in the order of their numbers, do
// not run start, start + 1, … : a number missing or repeated. One statement; empty when every
// period is in order.
QList<QDate> LedgerNumberingFaults(TADOConnection& connection, int companyId, int year);

// The record kind of a company's year (its latest activity row up to the year); 1 when it has
// none.
int RecordKindOfYear(TADOConnection& connection, int companyId, int year);

// The ledger's numbering mode of a company's year as its latest row up to the year gives it (2
// yearly, otherwise 1 monthly; 1 when there is none), and the start number of a yearly numbering
// of exactly that year (1 when none).
int LedgerNumberingModeOfYear(TADOConnection& connection, int companyId, int year);
int LedgerStartNumberOfYear(TADOConnection& connection, int companyId, int year);

// The three numbers of an entry: the next ledger number, the next number in the VAT register and,
// for registers of VAT variants 4 and 5, the next second (input-tax) number.
struct EntryNumbers
{
    int ledger = 0;
    int registerNumber = 0;
    int registerSecond = 0;
};

// The dates: booking, VAT, revenue and the first day of the deduction month (an invalid date for
// none). Takes the company's numbering row lock for the years concerned first, so it must run in
// the transaction that saves the entry; the lock holds until that transaction ends.
EntryNumbers NextEntryNumbers(TADOConnection& connection, int companyId, int registerId, int carId,
                              const QDate& bookingDate, const QDate& vatDate, const QDate& revenueDate,
                              const QDate& deductionMonth);

// KP_RenumerujZapisy(company, register, from, ordering): renumbers the company's book (register
// 0: the month or the year of its numbering mode that holds from, a yearly numbering from the
// year's start number) or one of its VAT registers (the register's period that holds from: its
// year, the company's VAT quarter or month) by the date and the same-day ordering. Rows of locked
// months keep their numbers.
void RegisterLedgerNumberingProcedures();

} // namespace dormo::database
