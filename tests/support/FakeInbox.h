#pragma once
// A document-inbox window for tests: an endpoint of the process's message registry that keeps
// every message it receives and answers with Answer, and sends what the companion library's
// inbox sends to the main window.

#include <functional>

#include <QList>
#include <QStringList>

#include "dormo/core/Messaging.h"

class FakeInbox
{
public:
    FakeInbox()
    {
        Handle = TMessageEndpoints::Register([this](const TMessageEnvelope& envelope) {
            Received << envelope;
            return Answer;
        });
    }
    ~FakeInbox() { TMessageEndpoints::Unregister(Handle); }
    FakeInbox(const FakeInbox&) = delete;
    FakeInbox& operator=(const FakeInbox&) = delete;

    // The payload after the sender's handle, which goes first.
    TMessageEnvelope Message(quint32 code, const std::function<void(TPayloadWriter&)>& rest = {}) const
    {
        TPayloadWriter writer;
        writer.Int32(qint32(Handle));
        if (rest)
            rest(writer);
        return writer.Envelope(code);
    }
    int Tell(quint32 target, quint32 code, const std::function<void(TPayloadWriter&)>& rest = {}) const
    {
        return TMessageEndpoints::Send(target, Message(code, rest));
    }
    // The chosen document of the inbox: id, number, date, signature.
    int Choose(quint32 target, qint32 id, const QString& number, int year, int month, int day,
               const QString& signature) const
    {
        return Tell(target, InboxMessage::DocumentChosen, [&](TPayloadWriter& w) {
            w.Int32(id).Text(number).UInt16(quint16(year)).Byte(quint8(month)).Byte(quint8(day)).Text(signature);
        });
    }
    // The codes received, as "shown", "rect", "active", "busy", "hidden", "saved".
    QStringList Kinds() const
    {
        QStringList kinds;
        for (const TMessageEnvelope& e : Received) {
            switch (e.Code) {
            case InboxMessage::WindowShown: kinds << QStringLiteral("shown"); break;
            case InboxMessage::WindowRect: kinds << QStringLiteral("rect"); break;
            case InboxMessage::WindowActive: kinds << QStringLiteral("active"); break;
            case InboxMessage::WindowInactive: kinds << QStringLiteral("busy"); break;
            case InboxMessage::WindowHidden: kinds << QStringLiteral("hidden"); break;
            case InboxMessage::EntrySaved: kinds << QStringLiteral("saved"); break;
            default: kinds << QString::number(e.Code, 16); break;
            }
        }
        return kinds;
    }
    // The kinds received from the position start on; without the rectangles a window reports as
    // it moves and resizes, unless asked for.
    QStringList KindsFrom(qsizetype start, bool rectangles = false) const
    {
        QStringList kinds = Kinds().mid(start);
        if (!rectangles)
            kinds.removeAll(QStringLiteral("rect"));
        return kinds;
    }
    QList<qint32> Fields(const TMessageEnvelope& envelope) const
    {
        QList<qint32> fields;
        for (int offset = 0; offset + 4 <= envelope.Payload.size(); offset += 4)
            fields << envelope.Int32At(offset);
        return fields;
    }

    quint32 Handle = 0;
    int Answer = 0;
    QList<TMessageEnvelope> Received;
};
