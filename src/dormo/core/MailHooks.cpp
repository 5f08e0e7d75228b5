#include "dormo/core/MailHooks.h"

#include <utility>

#include "dormo/core/Globals.h"
#include "dormo/core/MapiMail.h"
#include "platform/vcl/Exception.h"

bool KlientPocztyWbudowany = false;

namespace {

BuiltInMailSender& builtIn()
{
    static BuiltInMailSender sender;
    return sender;
}

SystemMailSender& systemClient()
{
    static SystemMailSender sender = SendMapiMail;
    return sender;
}

void ResetMailOption()
{
    KlientPocztyWbudowany = false;
}

[[maybe_unused]] const bool mailOptionResetRegistered = (RegisterStateReset(&ResetMailOption), true);

} // namespace

BuiltInMailSender RegisterBuiltInMailSender(BuiltInMailSender sender)
{
    return std::exchange(builtIn(), std::move(sender));
}

SystemMailSender RegisterSystemMailSender(SystemMailSender sender)
{
    return std::exchange(systemClient(), std::move(sender));
}

void SendBuiltInMail(const QStringList& recipients, const QString& subject, const QString& body,
                     const QStringList& attachmentPaths)
{
    if (!builtIn()) throw Exception(QStringLiteral("Poczta wbudowana nie jest dostępna."));
    builtIn()(recipients, subject, body, attachmentPaths);
}

void SendSystemMail(const QString& recipient, const QString& subject, const QString& body,
                    const QString& attachmentPath, const QString& attachmentName)
{
    if (!systemClient()) throw Exception(QStringLiteral("Domyślna poczta systemu nie jest dostępna."));
    systemClient()(recipient, subject, body, attachmentPath, attachmentName);
}
