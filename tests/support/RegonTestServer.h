#pragma once
// The statistical office's REGON search service as the tests need it, on 127.0.0.1: log-in with
// a user key (a wrong key gets an empty session id), a search by NIP answered from the units the
// test put in (each answer inside the result element as escaped XML, the envelope wrapped in a
// multipart body like the real service's), log-out. A search without the session's "sid" header
// is refused with a SOAP fault. A test can make the search answer with a fault or slowly.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "dormo/taxidentity/RegonClient.h"
#include "support/LocalHttpServer.h"

class TRegonTestServer
{
public:
    static constexpr const char* Path = "/wsBIR/UslugaBIRzewnPubl.svc";

    TRegonTestServer();
    bool Start();
    QUrl Url() const;

    QString Klucz = QStringLiteral("klucz-testowy-1234");
    QString Sid = QStringLiteral("sesja-42");
    // The units answered for a NIP (digits only).
    QHash<QString, QList<TJednostkaGUS>> Jednostki;
    // When set, the search answers with a SOAP fault of this reason.
    QString BladWyszukiwania;
    // How every answer comes (held back: a slow service).
    TLocalHttpServer::THold Opoznienie = TLocalHttpServer::THold::No;

    // The operations in the order they came ("Zaloguj", "DaneSzukajPodmioty", "Wyloguj"), each
    // followed by ":" and the sid header it carried.
    QStringList Wywolania;
    // The NIPs searched for, as sent.
    QStringList SzukaneNipy;

    TLocalHttpServer& Http() { return m_http; }

    // A unit of the register with a street address.
    static TJednostkaGUS Jednostka(const QString& nip, const QString& name,
                                   const QString& regon = QStringLiteral("123456785"));

private:
    TLocalHttpServer::TAnswer handle(const TLocalHttpServer::TRequest& request);

    TLocalHttpServer m_http;
};
