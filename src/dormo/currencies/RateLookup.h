#pragma once
// The look-ups of the dated rate frame in the rate tables, without widgets: the mid rate of a
// currency in złoty on a day (the latest table of that day), whether a rate stands in the tables,
// and the days of a range that have a rate. All values are bound.

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

class TADOConnection;

namespace dormo::currencies {

// The kind of the lists of rate tables, refreshed when a currency or a rate changes.
inline constexpr int RateDaysKind = 142;

struct RateOfDay
{
    bool Found = false;     // a table of the day holds the pair with a mid rate other than 0
    QDateTime Moment;       // the table's moment (the latest of the day)
    double Rate = 0;        // its mid rate
    int Multiplier = 1;     // units of the currency the rate is for
    int Tables = 0;         // tables of the day holding the pair
};

// The mid rate of PLN for the currency in the bank's latest table of the day.
RateOfDay LookupRateOfDay(TADOConnection& connection, int bank, const QString& symbol, const QDate& day);
// Whether a table of the bank of that day holds the currency at this rate (to 4 decimals) and
// multiplier.
bool IsRateInTables(TADOConnection& connection, int bank, const QString& symbol, const QDate& day, double rate,
                    int multiplier);
// One mask per month from the month of first to that of last: bit n - 1 set when day n of the
// month has a table of the bank holding the currency.
std::vector<quint32> ReadRateDayMasks(TADOConnection& connection, int bank, const QString& symbol,
                                      const QDate& first, const QDate& last);

// The symbol and the name of a bank rates come from (V_BANK: 0 NBP, -1 ECB, the banks of BANKI);
// empty when there is no such bank.
QString PobierzSymbolBanku(TADOConnection& connection, int bank);
QString PobierzNazweBanku(TADOConnection& connection, int bank);

// The stored moment of a rate table ("yyyy-MM-dd HH:mm:ss").
QString StoredMoment(const QDateTime& moment);

} // namespace dormo::currencies
