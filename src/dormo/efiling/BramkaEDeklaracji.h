#pragma once
// The client of the e-declaration gateway's SOAP 1.1 service: sending a signed document, sending
// a document authorised with income data, and asking for the official receipt (UPO) of a sent one.
//
// Every call answers the gateway's reply as one text of "name=value" pairs joined by "|" (refID,
// status, statusOpis and, for a receipt, upo last), which the filing batches store. A failure of
// the call (no connection, a certificate refused, an HTTP status other than 200, a SOAP fault, an
// answer that is not the service's) comes back as status 950 with its cause; a call that ran out
// of its time limit as 950 with "Upłynął limit czasu operacji".
//
// The addresses of the test and production gateways are program settings; plain http is allowed
// only to this machine (the client refuses any other), certificates are always checked.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace dormo::efiling {

inline const QString KOpcjaAdresBramki = QStringLiteral("AdresBramkiEDeklaracji");
inline const QString KOpcjaAdresBramkiTestowej = QStringLiteral("AdresTestowejBramkiEDeklaracji");
inline const QString KDomyslnyAdresBramki =
    QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty");
inline const QString KDomyslnyAdresBramkiTestowej =
    QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty");
inline const QString KNamespaceBramki = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/xsd");
inline const QString KLimitCzasu = QStringLiteral("Upłynął limit czasu operacji");

QUrl AdresBramki(bool testowa);

// The signed document as it is.
QString WyslijDokument(const QByteArray& dokument, bool testowa, int timeoutMs);
// The document with the taxpayer's authorisation data, signature type "PIT".
QString WyslijDokumentNiepodpisany(const QByteArray& dokument, bool testowa, int timeoutMs);
// The receipt of the reference number.
QString PobierzUPOBramki(const QString& refId, bool testowa, int timeoutMs);

// The reply text of a service answer's fields.
QString TekstOdpowiedzi(const QString& refId, const QString& status, const QString& opis,
                        const QString& upo = {});

} // namespace dormo::efiling
