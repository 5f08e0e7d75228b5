#pragma once
// A mail message in the form it travels: headers with UTF-8 display names and subject as
// encoded words, the text as quoted-printable, attachments as base64 parts. The blind-copy
// recipients get no header: they are only the envelope's.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace dormo::mail {

struct TMimeAddress
{
    QString Nazwa;
    QString Adres;
};

struct TMimeAttachment
{
    QString Nazwa;
    QByteArray Zawartosc;
};

struct TMimeContent
{
    TMimeAddress From;
    QList<TMimeAddress> To, Cc;
    QString Subject;
    QString Body;
    QList<TMimeAttachment> Attachments;
};

// The whole message, lines ended by CRLF. The boundary and the message id are made from the
// seed, so the same content gives the same bytes.
QByteArray BuildMime(const TMimeContent& content, const QDateTime& when, const QByteArray& seed);

// One header's text: plain when it is printable ASCII, else "=?UTF-8?B?…?=" words of at most
// 75 characters, separated by folding.
QByteArray EncodeHeaderText(const QString& text);
QByteArray QuotedPrintable(const QByteArray& utf8);
// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray Base64Lines(const QByteArray& data);

} // namespace dormo::mail
