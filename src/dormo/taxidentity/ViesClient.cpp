#include "dormo/taxidentity/ViesClient.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/base/HandleException.h"
#include "platform/net/HttpClient.h"

namespace {

// The user's words for the service's error codes; the service's own (English) message goes to
// the event log.
QString viesErrorText(const QString& code)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("INVALID_INPUT"), QStringLiteral("nieprawidłowy kod kraju lub numer VAT")},
        {QStringLiteral("SERVICE_UNAVAILABLE"), QStringLiteral("usługa VIES jest chwilowo niedostępna")},
        {QStringLiteral("MS_UNAVAILABLE"), QStringLiteral("usługa państwa członkowskiego jest chwilowo niedostępna")},
        {QStringLiteral("TIMEOUT"), QStringLiteral("państwo członkowskie nie odpowiedziało w wyznaczonym czasie")},
        {QStringLiteral("GLOBAL_MAX_CONCURRENT_REQ"), QStringLiteral("usługa VIES jest przeciążona, spróbuj później")},
        {QStringLiteral("MS_MAX_CONCURRENT_REQ"),
         QStringLiteral("usługa państwa członkowskiego jest przeciążona, spróbuj później")},
        {QStringLiteral("VAT_BLOCKED"), QStringLiteral("numer VAT jest zablokowany do sprawdzania")},
        {QStringLiteral("IP_BLOCKED"), QStringLiteral("adres tego komputera jest zablokowany w usłudze VIES")},
        {QStringLiteral("INVALID_REQUESTER_INFO"), QStringLiteral("nieprawidłowe dane pytającego")},
    };
    const auto it = texts.constFind(code.trimmed().toUpper());
    return it == texts.constEnd() ? QStringLiteral("kod błędu ") + code : *it + QStringLiteral(" (") + code + u')';
}

// The service's error of an answer ("errorWrappers" or "userError") in the user's words, empty
// when none.
QString viesErrorOf(const QJsonObject& answer)
{
    QString code;
    QString message;
    const QJsonArray wrappers = answer.value(QStringLiteral("errorWrappers")).toArray();
    if (!wrappers.isEmpty()) {
        const QJsonObject first = wrappers.first().toObject();
        code = first.value(QStringLiteral("error")).toString();
        message = first.value(QStringLiteral("message")).toString();
    } else {
        const QString user = answer.value(QStringLiteral("userError")).toString();
        if (!user.isEmpty() && user != u"VALID" && user != u"INVALID") code = user;
    }
    if (code.isEmpty() && message.isEmpty()) return {};
    THandleException::SaveToEventLog(QStringLiteral("VIES: błąd usługi %1: %2").arg(code, message), EVENTLOG_WARNING_TYPE);
    return code.isEmpty() ? QStringLiteral("błąd bez kodu") : viesErrorText(code);
}

} // namespace

TViesClient::TViesClient(QUrl address, int timeoutMs) : m_address(std::move(address)), m_timeoutMs(timeoutMs) {}

QString TViesClient::KodKraju(const QString& symbol)
{
    const QString code = symbol.trimmed().toUpper();
    return code == u"GR" ? QStringLiteral("EL") : code;
}

QString TViesClient::GolyNumer(const QString& countryCode, const QString& number)
{
    QString bare;
    for (const QChar c : number)
        if (c.isLetterOrNumber()) bare.append(c.toUpper());
    const QString code = KodKraju(countryCode);
    for (const QString& prefix : {code, countryCode.trimmed().toUpper()})
        if (!prefix.isEmpty() && bare.startsWith(prefix)) return bare.mid(prefix.size());
    return bare;
}

QByteArray TViesClient::Zapytanie(const QString& countryCode, const QString& number)
{
    const QString code = KodKraju(countryCode);
    QJsonObject body;
    body.insert(QStringLiteral("countryCode"), code);
    body.insert(QStringLiteral("vatNumber"), GolyNumer(code, number));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

TOdpowiedzVIES TViesClient::CzytajOdpowiedz(const QByteArray& json)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        THandleException::SaveToEventLog(QStringLiteral("VIES: odpowiedź nieczytelna: ") +
                                             (parse.error != QJsonParseError::NoError ? parse.errorString()
                                                                                      : QStringLiteral("not a JSON object")),
                                         EVENTLOG_WARNING_TYPE);
        throw EViesUsluga(QStringLiteral("Odpowiedź usługi VIES jest nieczytelna."));
    }
    const QJsonObject answer = document.object();
    if (const QString error = viesErrorOf(answer); !error.isEmpty())
        throw EViesUsluga(QStringLiteral("Usługa VIES zgłosiła błąd: ") + error);
    const QJsonValue valid = answer.contains(QStringLiteral("valid")) ? answer.value(QStringLiteral("valid"))
                                                                       : answer.value(QStringLiteral("isValid"));
    if (!valid.isBool()) throw EViesUsluga(QStringLiteral("Odpowiedź usługi VIES nie mówi, czy numer jest aktywny."));
    TOdpowiedzVIES result;
    result.CzyAktywny = valid.toBool() ? 1 : 0;
    result.DataZadania = QDateTime::fromString(answer.value(QStringLiteral("requestDate")).toString(), Qt::ISODateWithMs);
    if (!result.DataZadania.isValid()) result.DataZadania = QDateTime::currentDateTime();
    result.DataZadania = result.DataZadania.toLocalTime();
    result.Nazwa = answer.value(QStringLiteral("name")).toString();
    result.Adres = answer.value(QStringLiteral("address")).toString();
    return result;
}

TOdpowiedzVIES TViesClient::Sprawdz(const QString& countryCode, const QString& number) const
{
    if (const QString problem = THttpClient::AddressProblem(m_address); !problem.isEmpty())
        throw EViesUsluga(QStringLiteral("Adres usługi VIES \"") + m_address.toString() +
                          QStringLiteral("\" jest nieprawidłowy: ") + problem);
    THttpClient client(m_timeoutMs);
    client.SetProgress(QStringLiteral("VIES"), QStringLiteral("Trwa sprawdzanie numeru VAT w systemie VIES…"));
    const THttpResponse response = client.Post(m_address, Zapytanie(countryCode, number),
                                               {{"Content-Type", "application/json"}, {"Accept", "application/json"}});
    if (response.Cancelled()) throw EHttpCancelled(response.Error);
    if (response.TimedOut) throw EViesUsluga(QStringLiteral("Usługa VIES nie odpowiedziała w wyznaczonym czasie."));
    if (!response.Answered())
        throw EViesUsluga(QStringLiteral("Nie można połączyć się z usługą VIES: ") + response.Error);
    if (!response.Ok()) {
        // The service puts its own reason in the body of an error answer.
        const QJsonDocument document = QJsonDocument::fromJson(response.Body);
        const QString own = document.isObject() ? viesErrorOf(document.object()) : QString();
        throw EViesUsluga(QStringLiteral("Usługa VIES zgłosiła błąd: ") + (own.isEmpty() ? response.Error : own));
    }
    return CzytajOdpowiedz(response.Body);
}
