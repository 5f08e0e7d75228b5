#pragma once
// The download of published exchange rates: NBP's tables A (mid rates), C (buying and selling
// rates) and B (weekly mid rates of the currencies table A leaves out) from its public web
// service, whose address is the setting "KursyWalutNBPAdres".
// The rates are fetched first, with no transaction open, and then stored in one short write
// (KP_ImportKursowWalut's store half). And the operations the rate-days list and the dated
// rate frame call for a day or a period.

#include <QDate>
#include <QString>
#include <QUrl>

#include "database/procedures/ExchangeRates.h"

class THttpClient;

namespace dormo::currencies {

inline const QString NbpAddressOption = QStringLiteral("KursyWalutNBPAdres");
inline const QString NbpDefaultAddress = QStringLiteral("https://api.nbp.pl/api/");
// NBP answers at most this many days per request.
inline constexpr int NbpDaysPerRequest = 93;
// NBP's web service has tables from this day on.
inline const QDate NbpFirstDay{2002, 1, 2};

QUrl NbpAddress();

// How long a download waits for the rates service's answer.
inline int RateServiceTimeoutMs = 60000;
// The highest rate of one unit of a currency in złoty that a table may hold: a larger one (or one
// that is not a positive finite number) is not a rate, and the answer holding it is refused.
inline constexpr double HighestUnitRate = 10000.0;

inline const QString EcbAddressOption = QStringLiteral("KursyWalutECBAdres");
inline const QString EcbDefaultAddress = QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/");
QUrl EcbAddress();

// What a fetch brought: the days with tables, or why nothing can be stored.
struct TRateFetch
{
    enum Result { Fetched, NoData, Failed };
    Result result = NoData;
    QString error;
    QList<dormo::database::ImportedDay> days;
};

// NBP's tables of the days from..to, in requests of at most NbpDaysPerRequest days, for the
// currencies of the currency file (rates per one unit times the currency's multiplier). Table B
// is asked for only when a currency of the file is missing from table A of the days, and gives
// only such currencies, on its own days. A failed connection raises; so does the user's cancel
// (EHttpCancelled). Any table that is not a table fails the whole fetch.
TRateFetch FetchNbpRates(const QDate& from, const QDate& to, const THttpClient& client);

// The ECB's euro reference rates of the days from..to (the daily, 90-day or whole-history file,
// whichever reaches back far enough), as the two ECB tables of each day: against PLN (złoty per
// unit of each currency of the file, through the euro) and the other relations (each currency
// per euro). No row is marked as computed from the inverse relation: every rate comes from the
// published rates of its day, and a complete day holds one rate more than the calendar expects
// (the euro against złoty).
struct TEcbFetch
{
    TRateFetch againstPln;
    QList<dormo::database::ImportedDay> others;
};
TEcbFetch FetchEcbRates(const QDate& from, const QDate& to, const THttpClient& client);

// One download of a bank's tables of the days from..to: 0 stored, 1 already complete, 2 no
// rates for those days, 3 another error; message gets the text of codes 1 to 3.
int ImportujKursyWalut(int bank, const QDate& from, const QDate& to, QString& message);
// True when the rates were stored or were already complete, false when there are none for the
// days; raises without a connection and on code 3. Refreshes the lists of rate tables.
bool PobierzKursyZaOkres(int bank, const QDate& from, const QDate& to);
bool PobierzKursyNaDzien(int bank, const QDate& day);
// The currencies of the file other than PLN.
int IloscWalutObcych();

// Puts the download behind the list's commands and the dated frame's download-once.
void RegisterRateDownloads();

} // namespace dormo::currencies
