#include "dormo/integrations/CompanionHost.h"

#include <vector>

#include <QByteArray>
#include <QList>

#include "dormo/core/Messaging.h"

namespace {

quint32 hostRegister(TCompanionReceiver receiver, void* context)
{
    if (!receiver)
        return 0;
    return TMessageEndpoints::Register([receiver, context](const TMessageEnvelope& envelope) {
        // The texts live while the library handles the message; it copies what it keeps.
        QList<QByteArray> texts;
        std::vector<const char*> pointers;
        texts.reserve(envelope.Texts.size());
        for (const QString& text : envelope.Texts)
            texts << text.toUtf8();
        for (const QByteArray& text : texts)
            pointers.push_back(text.constData());
        const TCompanionMessage message{envelope.Code, quint32(envelope.Payload.size()), envelope.Payload.constData(),
                                        quint32(pointers.size()), pointers.data()};
        return receiver(context, &message);
    });
}

void hostUnregister(quint32 endpoint)
{
    TMessageEndpoints::Unregister(endpoint);
}

int hostSend(quint32 target, const TCompanionMessage* message)
{
    if (!message || (message->Size > 0 && !message->Payload) || (message->TextCount > 0 && !message->Texts))
        return -1;
    TMessageEnvelope envelope;
    envelope.Code = message->Code;
    envelope.Payload = QByteArray(static_cast<const char*>(message->Payload), qsizetype(message->Size));
    for (quint32 i = 0; i < message->TextCount; ++i)
        envelope.Texts << QString::fromUtf8(message->Texts[i] ? message->Texts[i] : "");
    return TMessageEndpoints::Send(target, envelope);
}

} // namespace

const TCompanionHost* CompanionHost(quint32 mainWindow)
{
    static TCompanionHost host{1, 0, &hostRegister, &hostUnregister, &hostSend};
    host.MainWindow = mainWindow;
    return &host;
}
