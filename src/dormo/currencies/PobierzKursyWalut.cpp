#include "dormo/currencies/PobierzKursyWalut.h"

#include <cmath>

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/core/Data.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/currencies/DatyKursowB.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/PobierzKursyWalutOkres.h"
#include "dormo/currencies/RateLookup.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace dormo::currencies {

namespace {

const QString kNoConnection = QStringLiteral(
    "Brak połączenia z internetem lub jest ono niestabilne, kursy walut nie mogą być pobrane automatycznie!");

QString dayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

// The currencies of the file other than PLN with their multipliers.
QHash<QString, int> foreignCurrencies()
{
    QHash<QString, int> currencies;
    const auto rows = DataM->BrowseConnection->Query(
        QStringLiteral("select SYM_WALUTY, coalesce(MNOZNIK_WALUTY, 1) from WALUTY where SYM_WALUTY <> 'PLN'"));
    for (; rows && !rows->AtEnd(); rows->Next())
        currencies.insert(rows->Value(0).toString().trimmed(), std::max(1, rows->Value(1).toInt()));
    return currencies;
}

bool connectionFailure(THttpFailure failure)
{
    return failure == THttpFailure::HostNotFound || failure == THttpFailure::Refused || failure == THttpFailure::Network;
}

// A service that is there but slow is told as such: the connection itself may be fine.
void throwUnanswered(const THttpResponse& answer, const QString& service)
{
    if (answer.Cancelled()) throw EHttpCancelled();
    if (answer.Failure == THttpFailure::TimedOut)
        throw Exception(QStringLiteral("Serwis kursów walut %1 nie odpowiedział w wyznaczonym czasie (%2 s), kursy walut "
                                       "nie zostały pobrane. Spróbuj ponownie później.")
                            .arg(service)
                            .arg((RateServiceTimeoutMs + 999) / 1000));
    if (connectionFailure(answer.Failure)) throw Exception(kNoConnection);
}

// A rate of the answer: a positive finite number of złoty per unit no larger than any currency
// ever was, else invalid.
bool plausibleRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate <= HighestUnitRate;
}

std::optional<double> rateValue(const QJsonValue& value)
{
    if (!value.isDouble() || !plausibleRate(value.toDouble())) return std::nullopt;
    return value.toDouble();
}

double scaled(double unitRate, int multiplier)
{
    return std::round(unitRate * multiplier * 1e6) / 1e6;
}

struct TableRates
{
    QHash<QString, double> mid;
    QHash<QString, std::pair<double, double>> bidAsk;
    // Table B's mid rates: the weekly table of currencies NBP leaves out of table A.
    QHash<QString, double> weekly;
};

// NBP's tables: A daily mid rates, C buying and selling rates, B weekly mid rates.
enum class NbpTable { A, C, B };

QString tableLetter(NbpTable table)
{
    switch (table) {
    case NbpTable::A: return QStringLiteral("A");
    case NbpTable::C: return QStringLiteral("C");
    case NbpTable::B: return QStringLiteral("B");
    }
    return {};
}

// Reads one table kind of the range into days; an empty text when it went well, otherwise why not.
// Only the days asked for are kept: a table of another day is no rate of the range.
QString readTables(const QByteArray& body, NbpTable kind, const QDate& start, const QDate& stop,
                   QMap<QDate, TableRates>& days)
{
    const bool buyingSelling = kind == NbpTable::C;
    // The weekly table is named in its texts: its rates come from another request than the daily ones.
    const QString tableName = kind == NbpTable::B ? QStringLiteral("Tabela B kursów NBP") : QStringLiteral("Tabela kursów NBP");
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray())
        return QStringLiteral("Odpowiedź serwisu kursów walut NBP nie jest poprawnym dokumentem JSON.");
    for (const QJsonValue& tableValue : document.array()) {
        const QJsonObject table = tableValue.toObject();
        const QDate day = QDate::fromString(table.value(QStringLiteral("effectiveDate")).toString(), Qt::ISODate);
        if (!day.isValid()) return tableName + QStringLiteral(" bez poprawnej daty.");
        if (day < start || day > stop) continue;
        TableRates& rates = days[day];
        for (const QJsonValue& rateValueJson : table.value(QStringLiteral("rates")).toArray()) {
            const QJsonObject rate = rateValueJson.toObject();
            const QString code = rate.value(QStringLiteral("code")).toString().trimmed().toUpper();
            if (code.size() != 3) return tableName + QStringLiteral(" z dnia %1 ma niepoprawny kod waluty.").arg(dayText(day));
            if (buyingSelling) {
                const auto bid = rateValue(rate.value(QStringLiteral("bid")));
                const auto ask = rateValue(rate.value(QStringLiteral("ask")));
                if (!bid || !ask)
                    return tableName + QStringLiteral(" z dnia %1 ma niepoprawny kurs waluty %2.").arg(dayText(day), code);
                rates.bidAsk.insert(code, {*bid, *ask});
            } else {
                const auto mid = rateValue(rate.value(QStringLiteral("mid")));
                if (!mid)
                    return tableName + QStringLiteral(" z dnia %1 ma niepoprawny kurs waluty %2.").arg(dayText(day), code);
                (kind == NbpTable::B ? rates.weekly : rates.mid).insert(code, *mid);
            }
        }
    }
    return {};
}

// A service's address from its setting, ending in a slash so the paths are resolved under it.
QUrl serviceAddress(const QString& option, const QString& defaultAddress)
{
    const QString value = TOpcjeSystemowe::OdczytajOpcje(option, defaultAddress, TOpcjeSystemowe::KindText,
                                                         TOpcjeSystemowe::ScopeProgram, 0, 0)
                              .toString()
                              .trimmed();
    QString address = value.isEmpty() ? defaultAddress : value;
    if (!address.endsWith(u'/')) address += u'/';
    return QUrl(address);
}

} // namespace

QUrl NbpAddress()
{
    return serviceAddress(NbpAddressOption, NbpDefaultAddress);
}

QUrl EcbAddress()
{
    return serviceAddress(EcbAddressOption, EcbDefaultAddress);
}

TEcbFetch FetchEcbRates(const QDate& from, const QDate& to, const THttpClient& client)
{
    TEcbFetch fetch;
    const QDate today = QDate::currentDate();
    // The smallest file that reaches back to the first day wanted.
    const QString file = from >= today.addDays(-3)    ? QStringLiteral("eurofxref-daily.xml")
                         : from >= today.addDays(-88) ? QStringLiteral("eurofxref-hist-90d.xml")
                                                      : QStringLiteral("eurofxref-hist.xml");
    const THttpResponse answer = client.Get(EcbAddress().resolved(QUrl(file)), {{"Accept", "application/xml"}});
    throwUnanswered(answer, QStringLiteral("ECB"));
    if (answer.Status == 404) return fetch;
    if (!answer.Ok()) {
        fetch.againstPln.result = TRateFetch::Failed;
        fetch.againstPln.error = answer.Error;
        return fetch;
    }
    QMap<QDate, QHash<QString, double>> days;
    QXmlStreamReader xml(answer.Body);
    QDate current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Cube")) continue;
        const auto attributes = xml.attributes();
        if (attributes.hasAttribute(QStringLiteral("time"))) {
            current = QDate::fromString(attributes.value(QStringLiteral("time")).toString(), Qt::ISODate);
        } else if (attributes.hasAttribute(QStringLiteral("currency")) && current >= from && current <= to) {
            const QString code = attributes.value(QStringLiteral("currency")).toString().trimmed().toUpper();
            bool ok = false;
            const double rate = attributes.value(QStringLiteral("rate")).toString().toDouble(&ok);
            if (!ok || !std::isfinite(rate) || !(rate > 0) || code.size() != 3) {
                fetch.againstPln.result = TRateFetch::Failed;
                fetch.againstPln.error = QStringLiteral("Tabela kursów ECB z dnia %1 ma niepoprawny kurs waluty %2.")
                                             .arg(dayText(current), code);
                return fetch;
            }
            days[current].insert(code, rate);
        }
    }
    if (xml.hasError()) {
        fetch.againstPln.result = TRateFetch::Failed;
        fetch.againstPln.error = QStringLiteral("Odpowiedź serwisu kursów walut ECB nie jest poprawnym dokumentem XML.");
        return fetch;
    }
    const QHash<QString, int> currencies = foreignCurrencies();
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const auto pln = it->find(QStringLiteral("PLN"));
        dormo::database::ImportedDay againstPln{it.key(), {}};
        dormo::database::ImportedDay others{it.key(), {}};
        for (auto currency = currencies.cbegin(); currency != currencies.cend(); ++currency) {
            const QString& code = currency.key();
            const double perEuro = code == QLatin1String("EUR") ? 1.0 : it->value(code, 0.0);
            if (perEuro <= 0) continue;
            if (pln != it->end())
                againstPln.rates.append({QStringLiteral("PLN"), code, {}, {}, scaled(*pln / perEuro, *currency), *currency});
            if (code != QLatin1String("EUR"))
                others.rates.append({code, QStringLiteral("EUR"), {}, {}, scaled(perEuro, 1), 1});
        }
        if (!againstPln.rates.isEmpty()) fetch.againstPln.days.append(againstPln);
        if (!others.rates.isEmpty()) fetch.others.append(others);
    }
    fetch.againstPln.result = fetch.againstPln.days.isEmpty() && fetch.others.isEmpty() ? TRateFetch::NoData
                                                                                         : TRateFetch::Fetched;
    return fetch;
}

namespace {

// Asks NBP for one table kind of the days start..stop and reads it into days. False with the
// fetch marked failed when the answer is not a table; a day range without a table is no error.
bool fetchNbpTable(NbpTable kind, const QDate& start, const QDate& stop, const THttpClient& client,
                   QMap<QDate, TableRates>& days, TRateFetch& fetch)
{
    const QUrl url = NbpAddress().resolved(QUrl(QStringLiteral("exchangerates/tables/%1/%2/%3/?format=json")
                                                    .arg(tableLetter(kind), dayText(start), dayText(stop))));
    const THttpResponse answer = client.Get(url, {{"Accept", "application/json"}});
    throwUnanswered(answer, QStringLiteral("NBP"));
    // Not Found: NBP has no table of those days.
    if (answer.Status == 404) return true;
    if (!answer.Ok()) {
        fetch.result = TRateFetch::Failed;
        fetch.error = answer.Status == 400 ? QString::fromUtf8(answer.Body).trimmed() : answer.Error;
        if (fetch.error.isEmpty()) fetch.error = answer.Error;
        return false;
    }
    const QString problem = readTables(answer.Body, kind, start, stop, days);
    if (!problem.isEmpty()) {
        fetch.result = TRateFetch::Failed;
        fetch.error = problem;
        return false;
    }
    return true;
}

// Whether some currency of the file is in none of table A's days of start..stop, while there
// are such days: only then is the weekly table B worth a request (it is published on days that
// also have table A).
bool needsWeeklyTable(const QHash<QString, int>& currencies, const QMap<QDate, TableRates>& days, const QDate& start,
                      const QDate& stop)
{
    QSet<QString> inTableA;
    bool anyDay = false;
    for (auto it = days.lowerBound(start); it != days.cend() && it.key() <= stop; ++it) {
        if (it->mid.isEmpty()) continue;
        anyDay = true;
        for (auto rate = it->mid.cbegin(); rate != it->mid.cend(); ++rate) inTableA.insert(rate.key());
    }
    if (!anyDay) return false;
    for (auto currency = currencies.cbegin(); currency != currencies.cend(); ++currency)
        if (!inTableA.contains(currency.key())) return true;
    return false;
}

} // namespace

TRateFetch FetchNbpRates(const QDate& from, const QDate& to, const THttpClient& client)
{
    TRateFetch fetch;
    const QDate first = std::max(from, NbpFirstDay);
    if (!to.isValid() || to < first) return fetch;
    const QHash<QString, int> currencies = foreignCurrencies();
    QMap<QDate, TableRates> days;
    for (QDate start = first; start <= to; start = start.addDays(NbpDaysPerRequest)) {
        const QDate stop = std::min(to, start.addDays(NbpDaysPerRequest - 1));
        for (const NbpTable kind : {NbpTable::A, NbpTable::C})
            if (!fetchNbpTable(kind, start, stop, client, days, fetch)) return fetch;
        if (needsWeeklyTable(currencies, days, start, stop) && !fetchNbpTable(NbpTable::B, start, stop, client, days, fetch))
            return fetch;
    }
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        dormo::database::ImportedDay day{it.key(), {}};
        for (auto rate = it->mid.cbegin(); rate != it->mid.cend(); ++rate) {
            const auto currency = currencies.find(rate.key());
            if (currency == currencies.end()) continue;
            dormo::database::ImportedRate stored{QStringLiteral("PLN"), rate.key(), {}, {}, scaled(rate.value(), *currency),
                                                 *currency};
            if (const auto bidAsk = it->bidAsk.find(rate.key()); bidAsk != it->bidAsk.end()) {
                stored.buying = scaled(bidAsk->first, *currency);
                stored.selling = scaled(bidAsk->second, *currency);
            }
            day.rates.append(stored);
        }
        // Table B only for the currencies table A of the day does not quote.
        for (auto rate = it->weekly.cbegin(); rate != it->weekly.cend(); ++rate) {
            const auto currency = currencies.find(rate.key());
            if (currency == currencies.end() || it->mid.contains(rate.key())) continue;
            day.rates.append({QStringLiteral("PLN"), rate.key(), {}, {}, scaled(rate.value(), *currency), *currency});
        }
        if (!day.rates.isEmpty()) fetch.days.append(day);
    }
    fetch.result = fetch.days.isEmpty() ? TRateFetch::NoData : TRateFetch::Fetched;
    return fetch;
}

int ImportujKursyWalut(int bank, const QDate& from, const QDate& to, QString& message)
{
    const QString symbol = PobierzSymbolBanku(*DataM->BrowseConnection, bank);
    if (bank != 0 && bank != -1) {
        message = QStringLiteral("Pobieranie kursów walut banku ") + symbol +
                  QStringLiteral(" nie jest dostępne w tej wersji programu.");
        return 3;
    }
    THttpClient client(RateServiceTimeoutMs);
    client.SetProgress(QStringLiteral("Pobieranie kursów walut"), QStringLiteral("Trwa pobieranie kursów walut.\n\nProszę czekać ..."));
    // Fetched with no transaction open; only the store below writes.
    TEcbFetch ecb;
    if (bank == -1)
        ecb = FetchEcbRates(from, to, client);
    else
        ecb.againstPln = FetchNbpRates(from, to, client);
    const TRateFetch& fetch = ecb.againstPln;
    if (fetch.result == TRateFetch::Failed) {
        message = fetch.error;
        return 3;
    }
    if (fetch.result == TRateFetch::NoData) {
        message = QStringLiteral("Tabela kursów banku ") + symbol + QStringLiteral(" nie zawiera kursów z dnia ") + dayText(to);
        return 2;
    }
    TADOConnection& connection = *DataM->BrowseConnection;
    int typed = 0;
    connection.BeginTrans();
    try {
        typed = dormo::database::StoreImportedRates(connection, bank, false, fetch.days);
        if (!ecb.others.isEmpty()) typed += dormo::database::StoreImportedRates(connection, bank, true, ecb.others);
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    connection.CommitTrans();
    if (typed > 0)
        THandleException::SaveToEventLog(
            Exception(QStringLiteral("Pobrane kursy walut banku %1 zastąpiły %2 wpisanych tabel kursów z okresu %3 - %4")
                          .arg(symbol)
                          .arg(typed)
                          .arg(dayText(from), dayText(to))),
            QStringLiteral("Pobieranie kursów walut"));
    message.clear();
    return 0;
}

bool PobierzKursyZaOkres(int bank, const QDate& from, const QDate& to)
{
    QString message;
    const int code = ImportujKursyWalut(bank, from, to, message);
    if (code == 3) throw Exception(QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\n") + message);
    if (code == 2) return false;
    DataM->RefreshBrowsers(true, {RateDaysKind});
    return true;
}

bool PobierzKursyNaDzien(int bank, const QDate& day)
{
    return PobierzKursyZaOkres(bank, day, day);
}

int IloscWalutObcych()
{
    return DataM->BrowseConnection->Scalar(QStringLiteral("select count(*) from WALUTY where SYM_WALUTY <> 'PLN'")).toInt();
}

namespace {

const QString kDownloadRight = QStringLiteral("KP.KartotOg.KursyWalut.Pobierz");

QString dayOf(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

void previousWorkingDay(TFDatyKursowB&, int bank)
{
    CheckAccess(kDownloadRight, true, 0);
    const QString symbol = PobierzSymbolBanku(*DataM->BrowseConnection, bank);
    const auto rows = DataM->BrowseConnection->ExecProc(QStringLiteral("KP_PoprzedniPracujacy"),
                                                        {dayText(QDate::currentDate().addDays(-1)), 7});
    if (!rows || rows->AtEnd()) return;
    const QDate day = QDate::fromString(rows->Value(0).toString().left(10), Qt::ISODate);
    if (PobierzKursyNaDzien(bank, day))
        MsgBox(QStringLiteral("Pobrano kursy walut banku ") + symbol + QStringLiteral(" na dzień ") + dayOf(day) + u'.',
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
    else
        MsgBoxAlert(QStringLiteral("Brak kursów walut ") + symbol + QStringLiteral(" na dzień ") + dayOf(day) + u'!');
}

void today(TFDatyKursowB& list, int bank)
{
    CheckAccess(kDownloadRight, true, 0);
    const QString symbol = PobierzSymbolBanku(*DataM->BrowseConnection, bank);
    const QDate day = QDate::currentDate();
    if (PobierzKursyNaDzien(bank, day)) {
        MsgBox(QStringLiteral("Pobrano kursy walut banku ") + symbol + QStringLiteral(" na dzień ") + dayOf(day) + u'.',
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (MsgBoxYesNo(QStringLiteral("Brak kursów walut ") + symbol + QStringLiteral(" na dzień ") + dayOf(day) +
                    QStringLiteral("!\nCzy pobrać kursy walut za poprzedni dzień roboczy?")))
        previousWorkingDay(list, bank);
}

void period(TFDatyKursowB&, int bank)
{
    CheckAccess(kDownloadRight, true, 0);
    {
        // Over the main window: the list, like every child window, is disabled while a dialog is
        // open, and would disable the calendar with it.
        TFPobierzKursyWalut calendar(MainFormHooks ? MainFormHooks->MainWindow() : nullptr, bank);
        calendar.ShowModal();
    }
    // Whatever the calendar did, the list shows what is stored now.
    DataM->RefreshBrowsers(true, {RateDaysKind});
}

} // namespace

void RegisterRateDownloads()
{
    TFDatyKursowB::Downloads& operations = TFDatyKursowB::DownloadOperations();
    operations.today = today;
    operations.previousWorkingDay = previousWorkingDay;
    operations.period = period;
    // A missing rate of an entry's day is downloaded once; a failure leaves the rate missing,
    // which the frame shows, and its cause goes to the event log.
    Dormos::PobierzKursyNaNastepnyDzienEBC = [](int bank, const QDate& day) { return PobierzKursyNaDzien(bank, day); };
    TKursWalutyZDataEdycja::PobierzKursyNaDzien = [](int bank, const QDate& day) {
        try {
            PobierzKursyNaDzien(bank, day);
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Pobieranie kursów walut na dzień ") + dayText(day));
        }
    };
}

} // namespace dormo::currencies
