#include "dormo/whitelist/WPVAT.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/DayNumbers.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/FormatSettings.h"

int wpvat::KodZapisany(int status)
{
    switch (status) {
    case Niezarejestrowany:
    case BrakWRejestrze: return 0;
    case Czynny: return 1;
    case Zwolniony: return 2;
    default: return 3;
    }
}

TVelmoWPVAT::TAdres::TAdres(const QString& text)
    : Tekst(text)
{
    static const QRegularExpression postcode(QStringLiteral("(,\\s\\d{2}\\-\\d{3}\\s)"));
    const QRegularExpressionMatch match = postcode.match(text);
    if (!match.hasMatch())
        return;
    const qsizetype at = match.capturedStart(1);
    Ulica = text.left(at);
    KodPocztowy = text.mid(at + 2, 6);
    Miejscowosc = text.mid(at + 9);
}

int TVelmoWPVAT::StatusZTekstu(const QString& text)
{
    if (text == QLatin1String("Czynny"))
        return wpvat::Czynny;
    if (text == QLatin1String("Zwolniony"))
        return wpvat::Zwolniony;
    if (text == QLatin1String("Niezarejestrowany"))
        return wpvat::Niezarejestrowany;
    if (text == QLatin1String("BrakWRejestrze"))
        return wpvat::BrakWRejestrze;
    return wpvat::Nieustalony;
}

int TVelmoWPVAT::StatusRachunkuZTekstu(const QString& text)
{
    // The register's check of an account answers TAK or NIE; its records name the same states.
    if (text == QLatin1String("TAK") || text == QLatin1String("JestNaLiscie"))
        return wpvat::JestNaLiscie;
    if (text == QLatin1String("NIE") || text == QLatin1String("NieJestNaLiscie"))
        return wpvat::NieJestNaLiscie;
    if (text == QLatin1String("BrakWRejestrze"))
        return wpvat::BrakWRejestrze;
    return wpvat::Nieustalony;
}

namespace {

QString wpvatText(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

QDate wpvatDate(const QJsonObject& object, const char* name)
{
    return QDate::fromString(wpvatText(object, name).left(10), Qt::ISODate);
}

TVelmoWPVAT::TOsobyPodmioty wpvatPersons(const QJsonObject& object, const char* name)
{
    TVelmoWPVAT::TOsobyPodmioty persons;
    for (const QJsonValue& value : object.value(QLatin1String(name)).toArray()) {
        const QJsonObject p = value.toObject();
        persons.push_back({wpvatText(p, "firstName"), wpvatText(p, "lastName"), wpvatText(p, "pesel"),
                           wpvatText(p, "nip"), wpvatText(p, "companyName")});
    }
    return persons;
}

// The text of the service's error answer: its message and its code.
QString wpvatErrorText(const QByteArray& body)
{
    const QJsonObject error = QJsonDocument::fromJson(body).object();
    const QString message = wpvatText(error, "message");
    if (message.isEmpty())
        return {};
    const QString code = wpvatText(error, "code");
    return code.isEmpty() ? message : message + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString wpvatDateText(const QDate& date)
{
    return FormatDateTime(ShortDateFormat, QDateTime(date, QTime(0, 0)));
}

} // namespace

namespace {

const QString kWpvatUnreadable = QStringLiteral("Odpowiedź wykazu podatników VAT jest nieczytelna.");

// The "result" object of an answer, with its request id; empty with why (for the event log) when
// the answer has no such shape.
QJsonObject wpvatResult(const QByteArray& json, QString& why)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        why = QStringLiteral("not JSON: ") + parse.errorString();
        return {};
    }
    if (!document.isObject()) {
        why = QStringLiteral("not a JSON object");
        return {};
    }
    const QJsonValue result = document.object().value(QLatin1String("result"));
    if (!result.isObject()) {
        why = QStringLiteral("no \"result\" object");
        return {};
    }
    if (wpvatText(result.toObject(), "requestId").trimmed().isEmpty()) {
        why = QStringLiteral("no \"requestId\" in \"result\"");
        return {};
    }
    return result.toObject();
}

// The answer cannot be used: the user reads that, the event log reads why (the answer itself,
// which names people, is not logged).
[[noreturn]] void wpvatUnreadable(const QString& why)
{
    THandleException::SaveToEventLog(QStringLiteral("VELMOWPVAT:Odpowiedź nieczytelna: ") + why, EVENTLOG_WARNING_TYPE);
    throw Exception(kWpvatUnreadable);
}

} // namespace

std::unique_ptr<TVelmoWPVAT::TKomunikat> TVelmoWPVAT::KomunikatZJson(const QByteArray& json, QString* error,
                                                                     const QString& askedNip)
{
    try {
        return KomunikatZOdpowiedzi(json, askedNip);
    } catch (const Exception& e) {
        if (error)
            *error = e.Message;
        return nullptr;
    }
}

std::unique_ptr<TVelmoWPVAT::TKomunikat> TVelmoWPVAT::KomunikatZOdpowiedzi(const QByteArray& json,
                                                                          const QString& askedNip)
{
    QString why;
    const QJsonObject result = wpvatResult(json, why);
    if (result.isEmpty())
        wpvatUnreadable(why);
    if (!result.contains(QLatin1String("subject")))
        wpvatUnreadable(QStringLiteral("no \"subject\" in \"result\""));
    const QJsonValue subjectValue = result.value(QLatin1String("subject"));
    if (!subjectValue.isNull() && !subjectValue.isObject())
        wpvatUnreadable(QStringLiteral("\"subject\" is neither an object nor null"));
    if (subjectValue.isObject()) {
        const QJsonObject s = subjectValue.toObject();
        if (!s.value(QLatin1String("statusVat")).isString())
            wpvatUnreadable(QStringLiteral("no \"statusVat\" in \"subject\""));
        // An answer about another number must never be kept as the answer for the one asked.
        if (!askedNip.isEmpty() && TWalidator::DigitOnly(wpvatText(s, "nip")) != TWalidator::DigitOnly(askedNip))
            wpvatUnreadable(QStringLiteral("\"subject.nip\" %1 is not the NIP asked %2")
                                .arg(wpvatText(s, "nip"), TWalidator::DigitOnly(askedNip)));
    }
    auto komunikat = std::make_unique<TKomunikat>();
    komunikat->RequestID = wpvatText(result, "requestId");
    komunikat->Podmiot = std::make_unique<TPodmiot>();
    TPodmiot& p = *komunikat->Podmiot;
    if (!subjectValue.isObject()) {
        // The register does not know the number.
        p.StatusVAT = wpvat::BrakWRejestrze;
        return komunikat;
    }
    const QJsonObject s = subjectValue.toObject();
    p.Nazwa = wpvatText(s, "name");
    p.StatusVAT = StatusZTekstu(wpvatText(s, "statusVat"));
    p.NIP = wpvatText(s, "nip");
    p.REGON = wpvatText(s, "regon");
    p.PESEL = wpvatText(s, "pesel");
    p.KRS = wpvatText(s, "krs");
    p.AdresSiedziby = TAdres(wpvatText(s, "residenceAddress"));
    p.AdresDzialalnosci = TAdres(wpvatText(s, "workingAddress"));
    p.Reprezentanci = wpvatPersons(s, "representatives");
    p.Prokurenci = wpvatPersons(s, "authorizedClerks");
    p.Wspolnicy = wpvatPersons(s, "partners");
    p.DataRejestracjiVAT = wpvatDate(s, "registrationLegalDate");
    p.OdmowaRejestracjiVAT = {wpvatDate(s, "registrationDenialDate"), wpvatText(s, "registrationDenialBasis")};
    p.PrzywrocenieRejestracjiVAT = {wpvatDate(s, "restorationDate"), wpvatText(s, "restorationBasis")};
    p.WykreslenieRejestracjiVAT = {wpvatDate(s, "removalDate"), wpvatText(s, "removalBasis")};
    for (const QJsonValue& account : s.value(QLatin1String("accountNumbers")).toArray())
        p.RachunkiBankowe.push_back({account.toString(), false, wpvat::JestNaLiscie});
    p.MaWirtualneRachunki = s.value(QLatin1String("hasVirtualAccounts")).toBool();
    return komunikat;
}

TVelmoWPVAT::TVelmoWPVAT(TADOConnection* connection, bool syncOnDestroy)
    : m_connection(connection ? connection : (DataM ? DataM->BrowseConnection : nullptr))
    , m_syncOnDestroy(syncOnDestroy)
{
}

TVelmoWPVAT::~TVelmoWPVAT()
{
    if (!m_syncOnDestroy)
        return;
    try {
        Synchronize(true);
    } catch (const Exception& e) {
        // A destructor must not throw: the failure is written to the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("VELMOWPVAT:Synchronizacja weryfikacji"));
    }
}

QByteArray TVelmoWPVAT::zapytaj(const QString& path, const QDate& date)
{
    const QString base = TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(wpvat::OpcjaAdres),
                                                         QString::fromLatin1(wpvat::DomyslnyAdres),
                                                         TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0)
                             .toString()
                             .trimmed();
    const int seconds = TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(wpvat::OpcjaLimitCzasu),
                                                       wpvat::DomyslnyLimitCzasu, TOpcjeSystemowe::KindNumber,
                                                       TOpcjeSystemowe::ScopeProgram, 0, 0)
                            .toInt();
    QUrl url(base.endsWith(QLatin1Char('/')) ? base.chopped(1) + path : base + path);
    url.setQuery(QStringLiteral("date=") + date.toString(Qt::ISODate));
    m_requestTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    THandleException::SaveToEventLog(QStringLiteral("VELMOWPVAT:Zapytanie %1").arg(url.toString(QUrl::RemoveQuery)));
    THttpClient client(std::max(1, seconds) * 1000);
    client.SetProgress(QStringLiteral("Wykaz podatników VAT"), QStringLiteral("Trwa zapytanie do wykazu podatników VAT…"));
    const THttpResponse response = client.Get(url, {{"Accept", "application/json"}});
    if (response.Ok())
        return response.Body;
    if (response.Cancelled()) {
        m_lastError = response.Error;
        throw EHttpCancelled(response.Error);
    }
    const QString serviceText = response.Answered() ? wpvatErrorText(response.Body) : QString();
    m_lastError = serviceText.isEmpty() ? response.Error : serviceText;
    throw Exception(m_lastError);
}

std::unique_ptr<TVelmoWPVAT::TKomunikat> TVelmoWPVAT::odczytaj(const QByteArray& body, const QString& askedNip)
{
    try {
        return KomunikatZOdpowiedzi(body, askedNip);
    } catch (const Exception& e) {
        m_lastError = e.Message;
        throw;
    }
}

void TVelmoWPVAT::unreadable(const QString& why)
{
    m_lastError = kWpvatUnreadable;
    wpvatUnreadable(why);
}

void TVelmoWPVAT::zapisz(int rodzaj, const QString& nip, const QString& account, const QDate& date, int status,
                         const QString& requestId, bool wirtualny)
{
    if (!m_connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych: weryfikacji nie zapisano."));
    m_connection->Exec(
        QStringLiteral("insert into WPVAT_WERYFIKACJA (RODZAJ, NIP, NUMER, NA_DZIEN, STATUS, CZAS_ZAPYTANIA, "
                       "REQUEST_ID, ID_UZYTKOWNIKA, ZAPIS_UZYTKOWNIKA, WIRTUALNY, ZSYNCHRONIZOWANA) values (:rodzaj, "
                       ":nip, :numer, :dzien, :status, :czas, :request, :uzytkownik, 1, :wirtualny, 0)"),
        {{QStringLiteral("rodzaj"), rodzaj},
         {QStringLiteral("nip"), nip},
         {QStringLiteral("numer"), account.isEmpty() ? QStringLiteral("") : account},
         {QStringLiteral("dzien"), date.toString(Qt::ISODate)},
         {QStringLiteral("status"), status},
         {QStringLiteral("czas"), m_requestTime},
         {QStringLiteral("request"), requestId.left(40)},
         {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
         {QStringLiteral("wirtualny"), wirtualny ? 1 : 0}});
}

int TVelmoWPVAT::ActiveVatPayerStatus(const QString& nip, bool store, const QDate& date)
{
    const QString digits = TWalidator::DigitOnly(nip);
    const QByteArray body = zapytaj(QStringLiteral("/api/search/nip/") + QString::fromLatin1(QUrl::toPercentEncoding(digits)),
                                    date);
    const auto komunikat = odczytaj(body, digits);
    const int status = komunikat->Podmiot->StatusVAT;
    if (store) {
        zapisz(0, digits, QString(), date, status, komunikat->RequestID, false);
        m_pendingSync = true;
    }
    return status;
}

int TVelmoWPVAT::BankAccountStatus(const QString& nip, const QString& account, const QDate& date, bool store)
{
    const QString digits = TWalidator::DigitOnly(nip);
    const QString number = TWalidator::DigitOnly(account);
    const QByteArray body = zapytaj(QStringLiteral("/api/check/nip/") + QString::fromLatin1(QUrl::toPercentEncoding(digits)) +
                                        QStringLiteral("/bank-account/") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(number)),
                                    date);
    QString why;
    const QJsonObject result = wpvatResult(body, why);
    const QString assigned = wpvatText(result, "accountAssigned");
    if (why.isEmpty() && assigned != QLatin1String("TAK") && assigned != QLatin1String("NIE"))
        why = QStringLiteral("\"accountAssigned\" is neither TAK nor NIE");
    if (!why.isEmpty())
        unreadable(why);
    const int status = StatusRachunkuZTekstu(assigned);
    if (store) {
        zapisz(1, digits, number, date, status, wpvatText(result, "requestId"), false);
        m_pendingSync = true;
    }
    return status;
}

std::unique_ptr<TVelmoWPVAT::TKomunikat> TVelmoWPVAT::EntityData(const QString& nip, bool store, const QDate& date)
{
    const QString digits = TWalidator::DigitOnly(nip);
    const QByteArray body = zapytaj(QStringLiteral("/api/search/nip/") + QString::fromLatin1(QUrl::toPercentEncoding(digits)),
                                    date);
    auto komunikat = odczytaj(body, digits);
    if (store) {
        const TPodmiot& p = *komunikat->Podmiot;
        zapisz(0, digits, QString(), date, p.StatusVAT, komunikat->RequestID, false);
        for (const TRachunekBankowy& account : p.RachunkiBankowe)
            zapisz(1, digits, TWalidator::DigitOnly(account.IBAN), date, account.Status, komunikat->RequestID,
                   account.Wirtualny);
        m_pendingSync = true;
    }
    return komunikat;
}

QList<int> TVelmoWPVAT::ActiveVatPayerStatuses(const QStringList& nips, bool store, const QDate& date)
{
    if (nips.isEmpty())
        return {};
    if (nips.size() > MaxBatch)
        throw Exception(QStringLiteral("Wykaz podatników VAT przyjmuje w jednym zapytaniu najwyżej %1 numerów NIP.")
                            .arg(MaxBatch));
    QStringList digits;
    for (const QString& nip : nips)
        digits << TWalidator::DigitOnly(nip);
    const QByteArray body = zapytaj(QStringLiteral("/api/search/nips/") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(digits.join(QLatin1Char(',')), ",")),
                                    date);
    QString why;
    const QJsonObject result = wpvatResult(body, why);
    if (why.isEmpty() && !result.value(QLatin1String("subjects")).isArray())
        why = QStringLiteral("no \"subjects\" array in \"result\"");
    QHash<QString, int> found;
    for (const QJsonValue& value : result.value(QLatin1String("subjects")).toArray()) {
        if (!why.isEmpty())
            break;
        const QJsonObject subject = value.toObject();
        const QString nip = wpvatText(subject, "nip");
        // Each subject answers one of the numbers asked, with a status.
        if (!digits.contains(nip))
            why = QStringLiteral("a subject of NIP \"%1\" that was not asked").arg(nip);
        else if (!subject.value(QLatin1String("statusVat")).isString())
            why = QStringLiteral("no \"statusVat\" for NIP %1").arg(nip);
        else
            found.insert(nip, StatusZTekstu(wpvatText(subject, "statusVat")));
    }
    if (!why.isEmpty())
        unreadable(why);
    const QString requestId = wpvatText(result, "requestId");
    QList<int> statuses;
    for (const QString& nip : digits) {
        const int status = found.value(nip, wpvat::BrakWRejestrze);
        statuses << status;
        if (store)
            zapisz(0, nip, QString(), date, status, requestId, false);
    }
    if (store)
        m_pendingSync = true;
    return statuses;
}

void TVelmoWPVAT::Synchronize(bool onlyWhenPending)
{
    if (onlyWhenPending && !m_pendingSync)
        return;
    m_pendingSync = false;
    if (!m_connection)
        return;
    m_connection->ExecProc(QStringLiteral("WPVAT_SynchronizujCzynnegoPodatnika"));
}

namespace {

// Carries the stored VAT-payer checks not yet carried into the statuses of the contractors with
// the same NIP (a check of the contractor's VAT status, dated the day asked for).
void wpvatSynchronizuj(TADOConnection& connection)
{
    const auto rows = connection.Query(QStringLiteral("select ID, NIP, NA_DZIEN, STATUS from WPVAT_WERYFIKACJA where "
                                                      "RODZAJ = 0 and ZSYNCHRONIZOWANA = 0 order by ID"));
    struct Row
    {
        int id;
        QString nip;
        QDate day;
        int status;
    };
    QList<Row> pending;
    for (; rows && !rows->AtEnd(); rows->Next())
        pending.push_back({rows->Value(0).toInt(), rows->Value(1).toString(),
                           QDate::fromString(rows->Value(2).toString(), Qt::ISODate), rows->Value(3).toInt()});
    for (const Row& row : pending) {
        // The status and the mark that it was carried go together: a stop between them must
        // not count the check again on the next run. A check another workstation carried
        // meanwhile is left to it.
        connection.RunInTransaction([&row](TADOConnection& c) {
            if (!row.nip.isEmpty() && row.day.isValid()) {
                c.Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, "
                                      "CZYNNY_DATA) select ID_KONTRAHENTA, 2, :status, :dzien from KONTRAHENT where "
                                      "NIPL = :nip"),
                       {{QStringLiteral("status"), wpvat::KodZapisany(row.status)},
                        {QStringLiteral("dzien"), DayNumber(TDateTime(row.day), DayCount::Clarion)},
                        {QStringLiteral("nip"), row.nip}});
            }
            return c.Exec(QStringLiteral("update WPVAT_WERYFIKACJA set ZSYNCHRONIZOWANA = 1 where ID = :id and "
                                         "ZSYNCHRONIZOWANA = 0"),
                          {{QStringLiteral("id"), row.id}}) == 1;
        });
    }
}

} // namespace

QString ActiveVatPayerStatusText(int status)
{
    switch (status) {
    case wpvat::Czynny: return QStringLiteral("Czynny");
    case wpvat::Zwolniony: return QStringLiteral("Zwolniony");
    case wpvat::Niezarejestrowany: return QStringLiteral("Niezarejestrowany");
    case wpvat::BrakWRejestrze: return QStringLiteral("Brak w rejestrze");
    default: return {};
    }
}

namespace {
QString wpvatNipPart(const QString& nip)
{
    return nip.isEmpty() ? QString() : QStringLiteral(" o numerze NIP ") + nip;
}
QString wpvatDatePart(const QDate& date)
{
    return date.isValid() ? QStringLiteral(" na dzień ") + wpvatDateText(date) : QString();
}
} // namespace

QString ActiveVatPayerStatusMessage(int status, const QString& nip, const QDate& date)
{
    const QString n = wpvatNipPart(nip);
    const QString d = wpvatDatePart(date);
    switch (status) {
    case wpvat::Czynny:
        return QStringLiteral("Podmiot") + n + QStringLiteral(" jest zarejestrowany jako czynny podatnik VAT") + d +
               QLatin1Char('.');
    case wpvat::Zwolniony:
        return QStringLiteral("Podmiot") + n + QStringLiteral(" jest zarejestrowany jako zwolniony podatnik VAT") + d +
               QLatin1Char('.');
    case wpvat::Niezarejestrowany:
        return QStringLiteral("Podmiot") + n + QStringLiteral(" nie jest zarejestrowany") + d + QLatin1Char('.');
    case wpvat::BrakWRejestrze: return QStringLiteral("Brak w rejestrze podmiotu") + n + d + QLatin1Char('.');
    default: return QStringLiteral("Nieznany status podmiotu") + n + d + QLatin1Char('.');
    }
}

QString BankAccountStatusText(int status)
{
    switch (status) {
    case wpvat::JestNaLiscie: return QStringLiteral("Jest na liście");
    case wpvat::NieJestNaLiscie: return QStringLiteral("Nie jest na liście");
    case wpvat::BrakWRejestrze: return QStringLiteral("Brak w rejestrze");
    default: return {};
    }
}

QString BankAccountStatusMessage(int status, const QString& nip, const QString& account, const QDate& date)
{
    const QString n = wpvatNipPart(nip);
    const QString d = wpvatDatePart(date);
    const QString a = account.isEmpty() ? QString() : QStringLiteral(" o numerze ") + TWalidator::NRB::ToFormatted(account);
    switch (status) {
    case wpvat::JestNaLiscie:
        return QStringLiteral("Konto bankowe") + a + QStringLiteral(" podmiotu") + n + QStringLiteral(" jest na liście") + d +
               QLatin1Char('.');
    case wpvat::NieJestNaLiscie:
        return QStringLiteral("Konto bankowe") + a + QStringLiteral(" podmiotu") + n +
               QStringLiteral(" nie jest na liście") + d + QLatin1Char('.');
    case wpvat::BrakWRejestrze:
        return QStringLiteral("Brak w rejestrze konta bankowego") + a + QStringLiteral(" dla podmiotu") + n + d +
               QLatin1Char('.');
    default:
        return QStringLiteral("Nieznany status konta bankowego") + a + QStringLiteral(" dla podmiotu") + n + d +
               QLatin1Char('.');
    }
}

void RegisterWhiteList()
{
    dormo::db::RegisterProcedure({QStringLiteral("WPVAT_SynchronizujCzynnegoPodatnika"),
                                  {},
                                  [](dormo::db::ProcedureCall& call) { wpvatSynchronizuj(call.Connection); }});
}
