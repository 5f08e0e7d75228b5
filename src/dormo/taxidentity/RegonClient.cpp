#include "dormo/taxidentity/RegonClient.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/base/HandleException.h"
#include "platform/net/HttpClient.h"

const QString TRegonClient::Przestrzen = QStringLiteral("http://CIS/BIR/PUBL/2014/07");

namespace {

const QString kRegonService = QStringLiteral("usługi REGON (GUS)");

QString regonEscape(const QString& text)
{
    return text.toHtmlEscaped();
}

QString regonDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits.append(c);
    return digits;
}

// The SOAP envelope within the answer: the service may wrap it in a multipart (MTOM) body.
QByteArray regonEnvelope(const QByteArray& answer)
{
    static const QRegularExpression start(QStringLiteral("<([A-Za-z0-9_]+:)?Envelope[\\s>]"));
    static const QRegularExpression end(QStringLiteral("</([A-Za-z0-9_]+:)?Envelope\\s*>"));
    const QString text = QString::fromUtf8(answer);
    const QRegularExpressionMatch s = start.match(text);
    if (!s.hasMatch()) return {};
    QRegularExpressionMatch e;
    qsizetype from = s.capturedStart();
    qsizetype last = -1;
    for (auto it = end.globalMatch(text, from); it.hasNext();) {
        e = it.next();
        last = e.capturedEnd();
    }
    if (last < 0) return {};
    return text.mid(from, last - from).toUtf8();
}

} // namespace

QString TJednostkaGUS::UlicaZNumerami() const
{
    QString number = NrNieruchomosci.trimmed();
    if (!number.isEmpty() && !NrLokalu.trimmed().isEmpty()) number += u'/' + NrLokalu.trimmed();
    const QString street = Ulica.trimmed();
    if (street.isEmpty()) return number;
    return number.isEmpty() ? street : street + u' ' + number;
}

TRegonClient::TRegonClient(QUrl address, QString userKey, int timeoutMs)
    : m_address(std::move(address)), m_key(std::move(userKey)), m_timeoutMs(timeoutMs)
{
}

TRegonClient::~TRegonClient()
{
    if (!Zalogowany()) return;
    try {
        Wyloguj();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("REGON: wylogowanie"));
    }
}

QString TRegonClient::Akcja(const QString& operation)
{
    return Przestrzen + QStringLiteral("/IUslugaBIRzewnPubl/") + operation;
}

QByteArray TRegonClient::Koperta(const QUrl& address, const QString& operation, const QString& body)
{
    return (QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns=\"") +
            Przestrzen + QStringLiteral("\" xmlns:dat=\"") + Przestrzen +
            QStringLiteral("/DataContract\"><soap:Header xmlns:wsa=\"http://www.w3.org/2005/08/addressing\">"
                           "<wsa:To>") +
            regonEscape(address.toString()) + QStringLiteral("</wsa:To><wsa:Action>") + Akcja(operation) +
            QStringLiteral("</wsa:Action></soap:Header><soap:Body>") + body +
            QStringLiteral("</soap:Body></soap:Envelope>"))
        .toUtf8();
}

QString TRegonClient::WynikOperacji(const QByteArray& answer, const QString& resultElement)
{
    const QByteArray envelope = regonEnvelope(answer);
    if (envelope.isEmpty())
        throw ERegonUsluga(QStringLiteral("Odpowiedź ") + kRegonService + QStringLiteral(" nie jest komunikatem SOAP."));
    QXmlStreamReader xml(envelope);
    bool inFault = false;
    QString faultText;
    QString result;
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == u"Fault") {
            inFault = true;
        } else if (inFault && (name == u"Text" || name == u"faultstring") && faultText.isEmpty()) {
            faultText = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (!inFault && name == resultElement) {
            result = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            found = true;
            break;
        }
    }
    if (xml.hasError() && !found && !inFault) {
        THandleException::SaveToEventLog(QStringLiteral("REGON: odpowiedź nieczytelna: ") + xml.errorString(),
                                         EVENTLOG_WARNING_TYPE);
        throw ERegonUsluga(QStringLiteral("Odpowiedź ") + kRegonService + QStringLiteral(" jest nieczytelna."));
    }
    if (inFault)
        throw ERegonUsluga(QStringLiteral("Usługa REGON (GUS) zgłosiła błąd: ") +
                           (faultText.isEmpty() ? QStringLiteral("(bez opisu)") : faultText));
    if (!found)
        throw ERegonUsluga(QStringLiteral("Odpowiedź ") + kRegonService + QStringLiteral(" nie zawiera wyniku ") +
                           resultElement + u'.');
    return result;
}

QList<TJednostkaGUS> TRegonClient::CzytajJednostki(const QString& resultXml)
{
    QList<TJednostkaGUS> units;
    if (resultXml.trimmed().isEmpty()) return units;
    QXmlStreamReader xml(resultXml);
    TJednostkaGUS unit;
    QString errorCode;
    QString errorMessage;
    bool inUnit = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == u"dane") {
                inUnit = true;
                unit = TJednostkaGUS();
                continue;
            }
            if (!inUnit) continue;
            const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (name == u"Regon") unit.Regon = value;
            else if (name == u"Nip") unit.Nip = value;
            else if (name == u"Nazwa") unit.Nazwa = value;
            else if (name == u"Wojewodztwo") unit.Wojewodztwo = value;
            else if (name == u"Powiat") unit.Powiat = value;
            else if (name == u"Gmina") unit.Gmina = value;
            else if (name == u"Miejscowosc") unit.Miejscowosc = value;
            else if (name == u"KodPocztowy") unit.KodPocztowy = value;
            else if (name == u"Ulica") unit.Ulica = value;
            else if (name == u"NrNieruchomosci") unit.NrNieruchomosci = value;
            else if (name == u"NrLokalu") unit.NrLokalu = value;
            else if (name == u"Typ") unit.Typ = value;
            else if (name == u"DataZakonczeniaDzialalnosci") unit.DataZakonczeniaDzialalnosci = value;
            else if (name == u"ErrorCode") errorCode = value;
            else if (name == u"ErrorMessagePl") errorMessage = value;
        } else if (xml.isEndElement() && xml.name() == u"dane") {
            inUnit = false;
            if (errorCode.isEmpty()) units.append(unit);
        }
    }
    if (xml.hasError()) {
        THandleException::SaveToEventLog(QStringLiteral("REGON: wynik nieczytelny: ") + xml.errorString(),
                                         EVENTLOG_WARNING_TYPE);
        throw ERegonUsluga(QStringLiteral("Wynik wyszukiwania ") + kRegonService + QStringLiteral(" jest nieczytelny."));
    }
    if (errorCode == u"4") return {};
    if (!errorCode.isEmpty())
        throw ERegonUsluga(QStringLiteral("Usługa REGON (GUS) zgłosiła błąd ") + errorCode +
                           (errorMessage.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + errorMessage));
    return units;
}

QString TRegonClient::wywolaj(const QString& operation, const QString& body, const QString& resultElement)
{
    if (const QString problem = THttpClient::AddressProblem(m_address); !problem.isEmpty())
        throw ERegonUsluga(QStringLiteral("Adres ") + kRegonService + QStringLiteral(" \"") + m_address.toString() +
                           QStringLiteral("\" jest nieprawidłowy: ") + problem);
    THttpHeaders headers{{"Content-Type", "application/soap+xml; charset=utf-8; action=\"" +
                                              Akcja(operation).toUtf8() + '"'}};
    if (!m_sid.isEmpty()) headers.append({"sid", m_sid.toUtf8()});
    THttpClient client(m_timeoutMs);
    client.SetProgress(QStringLiteral("REGON (GUS)"), QStringLiteral("Trwa zapytanie do rejestru REGON (GUS)…"));
    const THttpResponse response = client.Post(m_address, Koperta(m_address, operation, body), headers);
    if (response.Cancelled()) {
        // The session is left to expire on the server: a log-out now would keep the user waiting again.
        m_sid.clear();
        throw EHttpCancelled(response.Error);
    }
    if (response.TimedOut)
        throw ERegonUsluga(QStringLiteral("Usługa REGON (GUS) nie odpowiedziała w wyznaczonym czasie."));
    if (!response.Answered())
        throw ERegonUsluga(QStringLiteral("Nie można połączyć się z usługą REGON (GUS): ") + response.Error);
    // A fault comes with an error status and its reason in the body: the reason is the message.
    if (!response.Ok()) {
        const QByteArray envelope = regonEnvelope(response.Body);
        if (!envelope.isEmpty()) WynikOperacji(response.Body, resultElement);
        throw ERegonUsluga(QStringLiteral("Usługa REGON (GUS) zgłosiła błąd: ") + response.Error);
    }
    return WynikOperacji(response.Body, resultElement);
}

void TRegonClient::Zaloguj()
{
    if (Zalogowany()) return;
    if (m_key.trimmed().isEmpty())
        throw ERegonUsluga(QStringLiteral("Nie ustawiono klucza użytkownika usługi REGON (GUS)."));
    const QString sid = wywolaj(QStringLiteral("Zaloguj"),
                                QStringLiteral("<ns:Zaloguj><ns:pKluczUzytkownika>") + regonEscape(m_key.trimmed()) +
                                    QStringLiteral("</ns:pKluczUzytkownika></ns:Zaloguj>"),
                                QStringLiteral("ZalogujResult"))
                            .trimmed();
    if (sid.isEmpty())
        throw ERegonUsluga(QStringLiteral("Usługa REGON (GUS) odmówiła zalogowania: klucz użytkownika nie został "
                                          "przyjęty."));
    m_sid = sid;
}

QList<TJednostkaGUS> TRegonClient::SzukajPoNip(const QString& nip)
{
    Zaloguj();
    const QString result = wywolaj(QStringLiteral("DaneSzukajPodmioty"),
                                   QStringLiteral("<ns:DaneSzukajPodmioty><ns:pParametryWyszukiwania><dat:Nip>") +
                                       regonDigits(nip) +
                                       QStringLiteral("</dat:Nip></ns:pParametryWyszukiwania></ns:DaneSzukajPodmioty>"),
                                   QStringLiteral("DaneSzukajPodmiotyResult"));
    return CzytajJednostki(result);
}

void TRegonClient::Wyloguj()
{
    if (!Zalogowany()) return;
    // The session counts as ended whatever the answer: a failed log-out is not tried again.
    const QString body = QStringLiteral("<ns:Wyloguj><ns:pIdentyfikatorSesji>") + regonEscape(m_sid) +
                         QStringLiteral("</ns:pIdentyfikatorSesji></ns:Wyloguj>");
    try {
        wywolaj(QStringLiteral("Wyloguj"), body, QStringLiteral("WylogujResult"));
    } catch (...) {
        m_sid.clear();
        throw;
    }
    m_sid.clear();
}
