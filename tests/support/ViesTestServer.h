#pragma once
// The EU's VIES check of a VAT number as the tests need it, on 127.0.0.1: a POST of the country
// code and number answered from the numbers the test marked active (others are answered as not
// valid), or with the service's error when the test sets one. Every question is recorded.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include "support/LocalHttpServer.h"

class TViesTestServer
{
public:
    static constexpr const char* Path = "/taxation_customs/vies/rest-api/check-vat-number";

    bool Start();
    QUrl Url() const;

    // Active numbers as country code + number ("DE123456789").
    QSet<QString> Aktywne;
    // When set, every question is answered with this error (HTTP 200 with "errorWrappers").
    QString Blad;
    QDateTime DataZadania = QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30), Qt::UTC);

    // The questions as "countryCode:vatNumber".
    QStringList Pytania;

private:
    TLocalHttpServer m_http;
};
