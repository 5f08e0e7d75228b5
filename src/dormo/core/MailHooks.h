#pragma once
// Where the data module's mail entry points hand a message over. The built-in e-mail module and
// the system mail client are later units: each registers its sender here when it is built.
// Until then a send says that the chosen mail is not available.

#include <functional>

#include <QString>
#include <QStringList>

// The program option "KlientPocztyWbudowany": true sends through the built-in e-mail module,
// false through the user's default mail client.
extern bool KlientPocztyWbudowany;

// The built-in module: a message with the subject, its recipients, the body and its attachments
// goes to the module's send window. A recipient's text may hold several addresses, as a user
// types them in one field ("anna@firma.pl; jan@firma.pl"). Raises the module's exceptions, among
// them "Plik załącznika <path> nie istnieje" for a missing attachment.
using BuiltInMailSender = std::function<void(const QStringList& recipients, const QString& subject, const QString& body,
                                             const QStringList& attachmentPaths)>;
// The system mail client: its compose window with the texts and at most one attachment.
using SystemMailSender =
    std::function<void(const QString& recipient, const QString& subject, const QString& body,
                       const QString& attachmentPath, const QString& attachmentName)>;

// Each returns the sender it replaced; an empty sender makes the mail unavailable again. The
// system mail client (SendMapiMail) is registered from the start.
BuiltInMailSender RegisterBuiltInMailSender(BuiltInMailSender sender);
SystemMailSender RegisterSystemMailSender(SystemMailSender sender);

// The registered senders; each raises Exception when none is registered.
void SendBuiltInMail(const QStringList& recipients, const QString& subject, const QString& body,
                     const QStringList& attachmentPaths);
void SendSystemMail(const QString& recipient, const QString& subject, const QString& body,
                    const QString& attachmentPath, const QString& attachmentName);
