#include "dormo/currencies/RateLookup.h"

#include <cmath>

#include "database/procedures/ExchangeRates.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/DisplayFormat.h"

namespace dormo::currencies {

namespace {

QVariantMap dayParameters(int bank, const QString& symbol, const QDate& from, const QDate& toExclusive)
{
    return {{QStringLiteral("bank"), bank},
            {QStringLiteral("od"), from.toString(Qt::ISODate)},
            {QStringLiteral("do"), toExclusive.toString(Qt::ISODate)},
            {QStringLiteral("cel"), symbol}};
}

// The rates of the pair in the bank's tables of a range of days (to exclusive), latest first.
// The day is compared as text on the stored moment, so the index on the bank and moment serves.
const QString kRatesOfDays = QStringLiteral(
    "select D.DATA_KURSU, K.KURS_SREDNI, K.PRZELICZNIK from V_DATA_KURSU D "
    "inner join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID "
    "where D.ID_BANKU = :bank and D.DATA_KURSU >= :od and D.DATA_KURSU < :do "
    "and K.SYMBOL_ZRODLOWEJ = 'PLN' and K.SYMBOL_DOCELOWEJ = :cel order by D.DATA_KURSU desc");

} // namespace

QString PobierzSymbolBanku(TADOConnection& connection, int bank)
{
    return connection.Scalar(QStringLiteral("select SYMBOL from V_BANK where ID_BANKU = :bank"),
                             {{QStringLiteral("bank"), bank}})
        .toString()
        .trimmed();
}

QString PobierzNazweBanku(TADOConnection& connection, int bank)
{
    return connection.Scalar(QStringLiteral("select NAZWA from V_BANK where ID_BANKU = :bank"),
                             {{QStringLiteral("bank"), bank}})
        .toString()
        .trimmed();
}

QString StoredMoment(const QDateTime& moment)
{
    return dormo::database::RateMoment(moment).text;
}

RateOfDay LookupRateOfDay(TADOConnection& connection, int bank, const QString& symbol, const QDate& day)
{
    RateOfDay result;
    const auto rows = connection.Query(kRatesOfDays, dayParameters(bank, symbol, day, day.addDays(1)));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        if (result.Tables++ > 0) continue;
        result.Moment = ReadStoredMoment(rows->Value(0));
        result.Rate = rows->Value(1).toDouble();
        result.Multiplier = rows->Value(2).toInt();
    }
    result.Found = result.Tables > 0 && result.Rate != 0;
    return result;
}

bool IsRateInTables(TADOConnection& connection, int bank, const QString& symbol, const QDate& day, double rate,
                    int multiplier)
{
    // Rates are compared to 4 decimals, as they are published; a binary double never decides.
    const qint64 wanted = std::llround(rate * 10000.0);
    const auto rows = connection.Query(kRatesOfDays, dayParameters(bank, symbol, day, day.addDays(1)));
    for (; rows && !rows->AtEnd(); rows->Next())
        if (rows->Value(2).toInt() == multiplier && std::llround(rows->Value(1).toDouble() * 10000.0) == wanted)
            return true;
    return false;
}

std::vector<quint32> ReadRateDayMasks(TADOConnection& connection, int bank, const QString& symbol, const QDate& first,
                                      const QDate& last)
{
    const int months = (last.year() * 12 + last.month()) - (first.year() * 12 + first.month()) + 1;
    std::vector<quint32> masks(size_t(std::max(months, 0)), 0);
    if (masks.empty()) return masks;
    const auto rows = connection.Query(kRatesOfDays, dayParameters(bank, symbol, first, last.addDays(1)));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QDate day = ReadStoredMoment(rows->Value(0)).date();
        if (!day.isValid()) continue;
        const int index = (day.year() * 12 + day.month()) - (first.year() * 12 + first.month());
        if (index >= 0 && index < months) masks[size_t(index)] |= quint32(1) << (day.day() - 1);
    }
    return masks;
}

} // namespace dormo::currencies
