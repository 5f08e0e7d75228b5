#pragma once
// The company's mail account of the benchmarks that send: "Biuro" <biuro@firma.pl>, STARTTLS with
// AUTH PLAIN to the SMTP server on 127.0.0.1 at the port.

#include <QString>

#include "dormo/mail/MailModule.h"

inline void SaveBenchMailAccount(quint16 port, const QString& password)
{
    dormo::mail::TKontoZapis k;
    k.Rodzaj = 1;
    k.Nazwa = QStringLiteral("Biuro");
    k.Adres_Email = QStringLiteral("biuro@firma.pl");
    k.Login = QStringLiteral("biuro");
    k.Haslo = password;
    k.SerwerWychodzacy = k.SerwerPrzychodzacy = QStringLiteral("127.0.0.1");
    k.PortWychodzacy = port;
    k.PortPrzychodzacy = 993;
    k.SSLWychodzacy = QStringLiteral("TLS");
    k.AutWychodzaca = k.AutPrzychodzaca = QStringLiteral("PLAIN");
    dormo::mail::ZapiszKonto(k);
}
