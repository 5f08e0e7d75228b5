#include "dormo/taxidentity/ViesClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/net/HttpClient.h"

namespace {

// The service's own message of an error answer ("errorWrappers" or "userError"), empty when none.
QString viesErrorOf(const QJsonObject& answer)
{
    const QJsonArray wrappers = answer.value(QStringLiteral("errorWrappers")).toArray();
    if (!wrappers.isEmpty()) {
        const QJsonObject first = wrappers.first().toObject();
        const QString code = first.value(QStringLiteral("error")).toString();
        const QString message = first.value(QStringLiteral("message")).toString();
        if (message.isEmpty()) return code;
        return code.isEmpty() ? message : code + QStringLiteral(": ") + message;
    }
    const QString user = answer.value(QStringLiteral("userError")).toString();
    if (!user.isEmpty() && user != u"VALID" && user != u"INVALID") return user;
    return {};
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
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        throw EViesUsluga(QStringLiteral("Odpowiedź usługi VIES jest nieczytelna."));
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
    const THttpClient client(m_timeoutMs);
    const THttpResponse response = client.Post(m_address, Zapytanie(countryCode, number),
                                               {{"Content-Type", "application/json"}, {"Accept", "application/json"}});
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
