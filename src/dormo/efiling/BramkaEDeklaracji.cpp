#include "dormo/efiling/BramkaEDeklaracji.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/net/HttpClient.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace dormo::efiling {

namespace {

const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString opcjaBramki(const QString& name, const QString& def)
{
    const QString value = TOpcjeSystemowe::OdczytajOpcje(name, def, TOpcjeSystemowe::KindText,
                                                         TOpcjeSystemowe::ScopeProgram, 0, 0)
                              .toString()
                              .trimmed();
    return value.isEmpty() ? def : value;
}

QString blad(const QString& tekst)
{
    return TekstOdpowiedzi({}, QStringLiteral("950"), tekst);
}

// The envelope of one operation with its parts in order.
QByteArray koperta(const QString& operacja, const QList<QPair<QString, QString>>& czesci)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(kSoapEnvelopeNs, QStringLiteral("soapenv"));
    w.writeNamespace(KNamespaceBramki, QStringLiteral("xsd"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Envelope"));
    w.writeEmptyElement(kSoapEnvelopeNs, QStringLiteral("Header"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Body"));
    w.writeStartElement(KNamespaceBramki, operacja);
    for (const auto& [nazwa, wartosc] : czesci)
        w.writeTextElement(KNamespaceBramki, nazwa, wartosc);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// The reply of the service's answer: the fields of the operation's response element, a fault's
// text, or a failure of an answer that is neither.
QString odpowiedz(const QByteArray& body, const QString& odpowiedzOperacji, int httpStatus)
{
    QXmlStreamReader r(body);
    QString refId, status, opis, upo;
    bool wOdpowiedzi = false;
    bool jest = false;
    QString fault;
    bool wFault = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            if (r.namespaceUri() == kSoapEnvelopeNs && name == QLatin1String("Fault"))
                wFault = true;
            else if (wFault && (name == QLatin1String("faultstring") || name == QLatin1String("faultcode")))
                fault += (fault.isEmpty() ? QString() : QStringLiteral(": ")) + r.readElementText().trimmed();
            else if (name == odpowiedzOperacji)
                wOdpowiedzi = jest = true;
            else if (wOdpowiedzi) {
                const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (name == QLatin1String("refId"))
                    refId = text;
                else if (name == QLatin1String("status"))
                    status = text.trimmed();
                else if (name == QLatin1String("statusOpis"))
                    opis = text;
                else if (name == QLatin1String("upo"))
                    upo = text;
            }
        } else if (r.isEndElement() && r.name().toString() == odpowiedzOperacji) {
            wOdpowiedzi = false;
        }
    }
    if (wFault) return blad(QStringLiteral("Bramka zgłosiła błąd: ") + fault);
    if (r.hasError() || !jest) {
        if (httpStatus != 200)
            return blad(QStringLiteral("Bramka odpowiedziała kodem HTTP %1: ").arg(httpStatus) +
                        QString::fromUtf8(body.left(2000)).simplified());
        return blad(QStringLiteral("Niepoprawna odpowiedź bramki: ") +
                    QString::fromUtf8(body.left(2000)).simplified());
    }
    // A reply without a status is told as a failure with what the gateway said.
    if (status.isEmpty())
        return blad(QStringLiteral("Odpowiedź bramki bez statusu: ") +
                    (opis.isEmpty() ? QString::fromUtf8(body.left(2000)).simplified() : opis));
    return TekstOdpowiedzi(refId, status, opis, upo);
}

QString wywolaj(const QString& operacja, const QList<QPair<QString, QString>>& czesci, bool testowa,
                int timeoutMs)
{
    THttpClient client(timeoutMs > 0 ? timeoutMs : THttpClient::DefaultTimeoutMs);
    client.SetProgress(QStringLiteral("Bramka e-Deklaracji"),
                       QStringLiteral("Trwa połączenie z bramką e-Deklaracji..."));
    const THttpResponse answer = client.Post(
        AdresBramki(testowa), koperta(operacja, czesci),
        {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", ("urn:" + operacja).toUtf8()}});
    if (answer.TimedOut) return blad(KLimitCzasu);
    if (answer.Cancelled()) throw EHttpCancelled();
    if (!answer.Answered()) return blad(answer.Error);
    return odpowiedz(answer.Body,
                     operacja == QLatin1String("requestUPO") ? QStringLiteral("requestUPOResponse")
                                                             : operacja + QStringLiteral("Response"),
                     answer.Status);
}

} // namespace

QUrl AdresBramki(bool testowa)
{
    return QUrl(testowa ? opcjaBramki(KOpcjaAdresBramkiTestowej, KDomyslnyAdresBramkiTestowej)
                        : opcjaBramki(KOpcjaAdresBramki, KDomyslnyAdresBramki));
}

QString TekstOdpowiedzi(const QString& refId, const QString& status, const QString& opis, const QString& upo)
{
    QString tekst = QStringLiteral("refID=") + refId + QStringLiteral("|status=") + status +
                    QStringLiteral("|statusOpis=") + opis;
    if (!upo.isEmpty()) tekst += QStringLiteral("|upo=") + upo;
    return tekst;
}

QString WyslijDokument(const QByteArray& dokument, bool testowa, int timeoutMs)
{
    return wywolaj(QStringLiteral("sendDocument"),
                   {{QStringLiteral("document"), QString::fromLatin1(dokument.toBase64())}}, testowa,
                   timeoutMs);
}

QString WyslijDokumentNiepodpisany(const QByteArray& dokument, bool testowa, int timeoutMs)
{
    return wywolaj(QStringLiteral("sendUnsignDocument"),
                   {{QStringLiteral("document"), QString::fromLatin1(dokument.toBase64())},
                    {QStringLiteral("language"), QStringLiteral("pl")},
                    {QStringLiteral("signatureType"), QStringLiteral("PIT")}},
                   testowa, timeoutMs);
}

QString PobierzUPOBramki(const QString& refId, bool testowa, int timeoutMs)
{
    return wywolaj(QStringLiteral("requestUPO"),
                   {{QStringLiteral("refId"), refId}, {QStringLiteral("language"), QStringLiteral("pl")}},
                   testowa, timeoutMs);
}

} // namespace dormo::efiling
