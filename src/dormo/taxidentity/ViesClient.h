#pragma once
// A client of the EU's VIES check of a VAT number (REST, JSON): the country code and the bare
// number (the country prefix, blanks and punctuation removed) are sent; the answer says whether
// the number is an active EU VAT number and when the question was answered. Failures are raised
// as EQuenta with a message fit for the user.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "platform/quenta/EQuenta.h"

struct TOdpowiedzVIES
{
    int CzyAktywny = 0;     // 1 active, 0 not
    QDateTime DataZadania;  // when the question was answered
    QString Nazwa;
    QString Adres;
};

class EViesUsluga : public EQuenta
{
public:
    using EQuenta::EQuenta;
};

class TViesClient
{
public:
    static constexpr int DomyslnyCzasMs = 120000;

    explicit TViesClient(QUrl address, int timeoutMs = DomyslnyCzasMs);

    TOdpowiedzVIES Sprawdz(const QString& countryCode, const QString& number) const;

    // The VIES country code of a country symbol (Greece is "EL" there).
    static QString KodKraju(const QString& symbol);
    // The number as sent: without the country prefix, blanks and punctuation.
    static QString GolyNumer(const QString& countryCode, const QString& number);
    // The request body and the reading of the answer, for the client and the tests' server.
    static QByteArray Zapytanie(const QString& countryCode, const QString& number);
    static TOdpowiedzVIES CzytajOdpowiedz(const QByteArray& json);

private:
    QUrl m_address;
    int m_timeoutMs;
};
