#include "support/RegonTestServer.h"

#include <QRegularExpression>

namespace {

QByteArray regonTestEnvelope(const QString& operation, const QString& resultText)
{
    const QString body = QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                                        "xmlns:a=\"http://www.w3.org/2005/08/addressing\"><s:Header><a:Action "
                                        "s:mustUnderstand=\"1\">http://CIS/BIR/PUBL/2014/07/IUslugaBIRzewnPubl/") +
                         operation + QStringLiteral("Response</a:Action></s:Header><s:Body><") + operation +
                         QStringLiteral("Response xmlns=\"http://CIS/BIR/PUBL/2014/07\"><") + operation +
                         QStringLiteral("Result>") + resultText.toHtmlEscaped() + QStringLiteral("</") + operation +
                         QStringLiteral("Result></") + operation +
                         QStringLiteral("Response></s:Body></s:Envelope>");
    // Wrapped as the real service sends it: one part of a multipart (MTOM) body.
    return "--uuid:test-boundary\r\nContent-ID: <http://tempuri.org/0>\r\nContent-Transfer-Encoding: 8bit\r\n"
           "Content-Type: application/xop+xml;charset=utf-8;type=\"application/soap+xml\"\r\n\r\n" +
           body.toUtf8() + "\r\n--uuid:test-boundary--\r\n";
}

QByteArray regonTestFault(const QString& reason)
{
    return (QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault>"
                           "<s:Code><s:Value>s:Receiver</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pl-PL\">") +
            reason.toHtmlEscaped() + QStringLiteral("</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>"))
        .toUtf8();
}

QString regonTestElement(const QString& body, const QString& name)
{
    const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9_]+:)?") + name +
                                QStringLiteral(">([^<]*)</(?:[A-Za-z0-9_]+:)?") + name + u'>');
    const QRegularExpressionMatch m = re.match(body);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString regonTestUnits(const QList<TJednostkaGUS>& units)
{
    if (units.isEmpty())
        return QStringLiteral("<root><dane><ErrorCode>4</ErrorCode><ErrorMessagePl>Nie znaleziono podmiotu dla "
                              "podanych kryteriów wyszukiwania.</ErrorMessagePl></dane></root>");
    QString xml = QStringLiteral("<root>");
    for (const TJednostkaGUS& u : units) {
        const auto tag = [](const char* name, const QString& value) -> QString {
            return u'<' + QString::fromLatin1(name) + u'>' + value.toHtmlEscaped() + QStringLiteral("</") +
                   QString::fromLatin1(name) + u'>';
        };
        xml += QStringLiteral("<dane>") + tag("Regon", u.Regon) + tag("Nip", u.Nip) + tag("StatusNip", {}) +
               tag("Nazwa", u.Nazwa) + tag("Wojewodztwo", u.Wojewodztwo) + tag("Powiat", u.Powiat) +
               tag("Gmina", u.Gmina) + tag("Miejscowosc", u.Miejscowosc) + tag("KodPocztowy", u.KodPocztowy) +
               tag("Ulica", u.Ulica) + tag("NrNieruchomosci", u.NrNieruchomosci) + tag("NrLokalu", u.NrLokalu) +
               tag("Typ", u.Typ) + tag("SilosID", QStringLiteral("6")) +
               tag("DataZakonczeniaDzialalnosci", u.DataZakonczeniaDzialalnosci) +
               tag("MiejscowoscPoczty", u.Miejscowosc) + QStringLiteral("</dane>");
    }
    return xml + QStringLiteral("</root>");
}

} // namespace

TRegonTestServer::TRegonTestServer() = default;

bool TRegonTestServer::Start()
{
    if (!m_http.Start()) return false;
    m_http.Handle("POST", Path, [this](const TLocalHttpServer::TRequest& request) { return handle(request); });
    return true;
}

QUrl TRegonTestServer::Url() const
{
    QUrl url = m_http.BaseUrl();
    url.setPath(QString::fromLatin1(Path));
    return url;
}

TJednostkaGUS TRegonTestServer::Jednostka(const QString& nip, const QString& name, const QString& regon)
{
    TJednostkaGUS unit;
    unit.Regon = regon;
    unit.Nip = nip;
    unit.Nazwa = name;
    unit.Wojewodztwo = QStringLiteral("MAZOWIECKIE");
    unit.Powiat = QStringLiteral("Warszawa");
    unit.Gmina = QStringLiteral("Śródmieście");
    unit.Miejscowosc = QStringLiteral("Warszawa");
    unit.KodPocztowy = QStringLiteral("00-001");
    unit.Ulica = QStringLiteral("ul. Długa");
    unit.NrNieruchomosci = QStringLiteral("5");
    unit.NrLokalu = QStringLiteral("3");
    unit.Typ = QStringLiteral("P");
    return unit;
}

TLocalHttpServer::TAnswer TRegonTestServer::handle(const TLocalHttpServer::TRequest& request)
{
    const QString body = QString::fromUtf8(request.Body);
    const QString sid = QString::fromUtf8(request.Header("sid"));
    const QString action = regonTestElement(body, QStringLiteral("Action"));
    const QString operation = action.section(u'/', -1);
    Wywolania.append(operation + u':' + sid);
    const TLocalHttpServer::THeaders multipart{{"Content-Type", "multipart/related; type=\"application/xop+xml\"; "
                                              "boundary=\"uuid:test-boundary\"; start=\"<http://tempuri.org/0>\""}};
    const TLocalHttpServer::THeaders soap{{"Content-Type", "application/soap+xml; charset=utf-8"}};
    if (operation == u"Zaloguj") {
        const QString key = regonTestElement(body, QStringLiteral("pKluczUzytkownika"));
        return {200, multipart, regonTestEnvelope(operation, key == Klucz ? Sid : QString()), Opoznienie};
    }
    if (operation == u"DaneSzukajPodmioty") {
        if (sid != Sid) return {500, soap, regonTestFault(QStringLiteral("Brak sesji.")), Opoznienie};
        if (!BladWyszukiwania.isEmpty()) return {500, soap, regonTestFault(BladWyszukiwania), Opoznienie};
        const QString nip = regonTestElement(body, QStringLiteral("Nip"));
        SzukaneNipy.append(nip);
        return {200, multipart, regonTestEnvelope(operation, regonTestUnits(Jednostki.value(nip))), Opoznienie};
    }
    if (operation == u"Wyloguj")
        return {200, multipart, regonTestEnvelope(operation, QStringLiteral("true")), Opoznienie};
    return {500, soap, regonTestFault(QStringLiteral("Nieznana operacja ") + operation)};
}
