#pragma once
// A client of the statistical office's REGON search service. The service speaks SOAP 1.2 with
// WS-Addressing: a log-in with the user key answers a session id, which travels in the "sid"
// HTTP header of every later call; a search by NIP answers the units found as an XML text inside
// the result element; a log-out ends the session. Every failure is raised as EQuenta with a
// message fit for the user; nothing is retried.

#include <QList>
#include <QString>
#include <QUrl>

#include "platform/quenta/EQuenta.h"

// One unit of the register as the search answers it.
struct TJednostkaGUS
{
    QString Regon;
    QString Nip;
    QString Nazwa;
    QString Wojewodztwo;
    QString Powiat;
    QString Gmina;
    QString Miejscowosc;
    QString KodPocztowy;
    QString Ulica;
    QString NrNieruchomosci;
    QString NrLokalu;
    QString Typ;
    // The date the unit ended its activity (struck off), empty while it is active.
    QString DataZakonczeniaDzialalnosci;

    // The street with the house and flat number ("ul. Długa 5/3"); empty without street and
    // house number.
    QString UlicaZNumerami() const;
};

// A failure of the service (fault, refused log-in, no answer); the message says which.
class ERegonUsluga : public EQuenta
{
public:
    using EQuenta::EQuenta;
};

class TRegonClient
{
public:
    static constexpr int DomyslnyCzasMs = 30000;

    TRegonClient(QUrl address, QString userKey, int timeoutMs = DomyslnyCzasMs);
    // Logs out when a session is open; a failure of the log-out is written to the event log.
    ~TRegonClient();
    TRegonClient(const TRegonClient&) = delete;
    TRegonClient& operator=(const TRegonClient&) = delete;

    // Logs in (once); raises ERegonUsluga when the service refuses the key.
    void Zaloguj();
    // The units registered under the NIP (digits only are sent); empty when none. Logs in first
    // when needed.
    QList<TJednostkaGUS> SzukajPoNip(const QString& nip);
    void Wyloguj();
    bool Zalogowany() const { return !m_sid.isEmpty(); }

    // The SOAP actions and envelopes, for the client and the tests' server.
    static const QString Przestrzen; // "http://CIS/BIR/PUBL/2014/07"
    static QString Akcja(const QString& operation);
    static QByteArray Koperta(const QUrl& address, const QString& operation, const QString& body);
    // The text of the first element of the local name in the SOAP answer (the envelope may come
    // inside a multipart body); raises ERegonUsluga for a fault or a text that is no envelope.
    static QString WynikOperacji(const QByteArray& answer, const QString& resultElement);
    // The units of a search result ("<root><dane>...</dane></root>"); a result holding an
    // error code raises ERegonUsluga with the service's Polish message, except code 4 (nothing
    // found), which gives an empty list.
    static QList<TJednostkaGUS> CzytajJednostki(const QString& resultXml);

private:
    QString wywolaj(const QString& operation, const QString& body, const QString& resultElement);

    QUrl m_address;
    QString m_key;
    int m_timeoutMs;
    QString m_sid;
};
