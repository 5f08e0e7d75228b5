#pragma once
// One message over SMTP through libcurl. Mode 1 speaks TLS from the start, mode 2 requires
// STARTTLS (a server that does not offer it gets nothing), mode 0 speaks in clear, only to this
// machine or where the setting DORMO_MAIL_ALLOW_PLAIN=1 allows it, and then never authenticates.
// The server's certificate and name are always verified, against the system's authorities and
// the PEM file the setting DORMO_EXTRA_CA_FILE names. Nothing of the conversation is logged.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dormo::mail {

struct TSmtpServer
{
    QString Host;
    int Port = 0;
    int SSL = 2;
    // "PLAIN", "LOGIN", or anything else for what the server offers.
    QString Auth;
    QString Login;
    QString Password;
};

struct TSmtpResult
{
    bool Ok = false;
    // The server's last reply code, 0 when none came.
    int Reply = 0;
    // The server's last reply, or the reason the conversation ended.
    QString Error;

    // A reply of the 4xx kind: the server asks to try again later.
    bool Transient() const { return !Ok && Reply >= 400 && Reply < 500; }
};

TSmtpResult SendSmtp(const TSmtpServer& server, const QString& from, const QStringList& recipients,
                     const QByteArray& message);

} // namespace dormo::mail
