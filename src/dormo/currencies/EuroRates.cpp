#include "dormo/currencies/EuroRates.h"

#include <QDate>
#include <QString>

#include "database/procedures/EuVatRegisterPositions.h"
#include "database/procedures/ExchangeRates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/currencies/RateLookup.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

TADOConnection& euroRatesConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

// The rate of the read, or 0 after telling the user what failed.
template <class F> double euroRateOrReport(const QString& failure, F read)
{
    try {
        TWaitCursor hourglass;
        return read(euroRatesConnection());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        MsgBox(failure + QStringLiteral(".\n") + e.Message, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return 0.0;
    }
}

// NBP, whose tables the limits are converted by.
constexpr int kNbpBank = 0;

// The euro in NBP's table of the day; a day without such a table is fetched once from NBP, for
// the ECB working day on or after it (the day itself whenever the ECB publishes on it). Stopped
// by the user, the fetch fails like any other.
dormo::currencies::RateOfDay euroOfDayDownloadedOnce(TADOConnection& db, const QDate& day)
{
    const dormo::currencies::RateOfDay stored =
        dormo::currencies::LookupRateOfDay(db, kNbpBank, QStringLiteral("EUR"), day);
    if (stored.Tables > 0)
        return stored;
    const QDate published = dormo::database::DzienKursuEBC(db, day);
    if (!published.isValid())
        return stored;
    try {
        dormo::currencies::PobierzKursyNaDzien(kNbpBank, published);
    } catch (const EHttpCancelled& cancelled) {
        throw Exception(cancelled.Message);
    }
    return dormo::currencies::LookupRateOfDay(db, kNbpBank, QStringLiteral("EUR"), day);
}

} // namespace

double KursEURNaKoniecRoku(int year)
{
    return euroRateOrReport(
        QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku ") + QString::number(year - 1),
        [year](TADOConnection& db) {
            const QDate day = dormo::database::PreviousWorkingDay(db, QDate(year - 1, 12, 31), 14);
            const dormo::currencies::RateOfDay rate =
                day.isValid() ? euroOfDayDownloadedOnce(db, day) : dormo::currencies::RateOfDay{};
            if (rate.Tables == 0)
                throw Exception(QStringLiteral("Błąd przy ustalaniu ostatniego dnia roboczego poprzedniego roku"));
            if (!rate.Found || rate.Multiplier <= 0)
                return 0.0;
            // Published to four decimals: the stored value is taken at that precision.
            return TAlgoTools::Round(rate.Rate / rate.Multiplier, 0.0001);
        });
}

double KursEURNa1Pazdziernika(int year)
{
    return euroRateOrReport(
        QStringLiteral("Błąd odczytu z tabel kursu wymiany € na pierwszy dzień roboczy października ") +
            QString::number(year - 1),
        [year](TADOConnection& db) {
            const auto row = db.ExecProc(QStringLiteral("KP_PIT_KursSredniEURNa1001"), {year});
            return row && !row->AtEnd() ? row->Value(0).toDouble() : 0.0;
        });
}

} // namespace Dormos
