#pragma once
// The rate tables' procedures and functions: the previous working day over the calendar of days
// off, the next ECB working day over the TARGET closing days, a bank's rate table of a moment
// made and deleted, and one rate added to a bank's table of a day.

#include <QDate>
#include <QList>
#include <QVariant>
#include <QDateTime>
#include <QSet>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The days off between two days inclusive (weekends not included): the dated rows of
// KP_DNI_WOLNE and, for every year of the range, the rows dated 1980.
QSet<QDate> DaysOff(TADOConnection& connection, const QDate& from, const QDate& to);
// The last working day on or before the day, looking back at most maxDaysBack days; an invalid
// date when there is none that close.
QDate PreviousWorkingDay(TADOConnection& connection, const QDate& day, int maxDaysBack);

// The days TARGET is closed between two days inclusive (weekends not included).
QSet<QDate> TargetClosingDays(TADOConnection& connection, const QDate& from, const QDate& to);
// The first ECB working day after the day, looking at most maxDaysAhead days ahead; an invalid
// date when there is none that close.
QDate NextTargetWorkingDay(TADOConnection& connection, const QDate& day, int maxDaysAhead);

// The stored forms of a rate table's moment: DATA_KURSU and the Clarion day and time numbers
// that every write of V_DATA_KURSU stores beside it.
struct RateTableMoment
{
    QString text; // "yyyy-MM-dd HH:mm:ss"
    int clarionDate = 0;
    int clarionTime = 0;
};
RateTableMoment RateMoment(const QDateTime& moment);

// Makes the bank's rate table of the moment and returns its id. ECB tables against PLN (bank -1,
// not a new table) take negative ids, as the rate-table form tells them apart by the sign.
int AddRateTable(TADOConnection& connection, bool newTable, int bank, const QDateTime& moment);

// One downloaded rate: PRZELICZNIK units of the target currency cost the rates in the source
// currency; a missing buying or selling rate is null.
struct ImportedRate
{
    QString source;
    QString target;
    QVariant buying;
    QVariant selling;
    QVariant mid;
    int multiplier = 1;
};
// The tables of one day of a download.
struct ImportedDay
{
    QDate day;
    QList<ImportedRate> rates;
};
// The store half of KP_ImportKursowWalut: in one short transaction on the connection, the bank's
// tables (of that new-table flag) of every downloaded day are replaced by the downloaded ones,
// made at 00:00. Tables of other banks, and days the download has no table for, stay. Returns
// the number of tables the download replaced that were not made by a download (not at 00:00).
int StoreImportedRates(TADOConnection& connection, int bank, bool newTable, const QList<ImportedDay>& days);

void RegisterExchangeRateProcedures();

} // namespace dormo::database
