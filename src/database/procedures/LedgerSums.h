#pragma once
// Sums of the booking columns of a company's entries over a range of days, and the procedure
// KP_KsiegaSumowanie that the monthly summing reads: the ledger's columns, the flat-rate
// register's rates or the rental register's revenue and expense, for the range and for the year
// to date.

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>

class TADOConnection;

namespace dormo::database {

// The amounts of one group of entries in grosze, by the number each column pair names (the
// ledger's base numbering 7 sales … 17 research; the flat-rate register's rate positions 1 … 9;
// the rental register's 1 revenue and 2 expense), and how many entries the group holds.
struct TSumyKolumn
{
    QMap<int, qint64> Kwoty;
    qint64 Zapisy = 0;
};

// Sums of the owner's (a company, or minus it for its buffer) main entries of the ledger and the
// rental register by DATA_ZAPISU, or of the flat-rate register by the revenue date, dated from
// `from` up to the day before `before`, grouped by the key the expression `key` gives each row
// (its text takes the date column for %1; values binds what it names). Every column pair of a
// multi-column entry counts. One pass over the rows, grouped by the key and by the columns of
// every pair, which nearly always leaves one group per key and column. With cash, the cash-basis
// positions of the ledger (KP_X) or the flat-rate register (KP_RC) are summed instead. Failures raise.
QMap<int, TSumyKolumn> SumyKolumnWGrupach(TADOConnection& connection, int owner, const QDate& from,
                                          const QDate& before, bool flatRate, const QString& key,
                                          QVariantMap values = {}, bool cash = false);

// The sums of a range and of its first year up to the range's end (the year to date, the range
// included), by every number a column pair names: the ledger's codes 7 … 17 (17 research and
// development), the flat-rate register's nine rate positions, the rental register's 1 and 2. One
// pass over the owner's entries (or, with cash, over the cash-basis positions) from 1 January of
// the first day's year; `before` is the day after the range's last day. Failures raise.
struct TSumyZakresu
{
    TSumyKolumn Zakres;
    TSumyKolumn Rok;
};
TSumyZakresu SumyZakresuIRoku(TADOConnection& connection, int owner, const QDate& from, const QDate& before,
                              bool flatRate, bool cash = false);

// KP_KsiegaSumowanie (@IDFirmy the owner as above, @DataOd, @DataDo the day after the range's
// last day, @Rodzaj the record kind of the range's first year): rows KOLUMNA, KWOTA (the range),
// KWOTA_ROK (1 January of the first day's year to the range's end), amounts in zloty.
//   kind 1 (ledger): one row per column 7, 8, 10, 11, 12, 13, 14, 16, then row 17 with the number
//                    of main entries (the count the summing prints, not a column of amounts);
//   kind 3 (flat rate): six rows for the rate positions 5, 4, 1, 2, 3, 6, in that order;
//   kind 2 (rental register): revenue (1), then expense (2);
//   any other kind: no rows.
void RegisterLedgerSumProcedures();

} // namespace dormo::database
