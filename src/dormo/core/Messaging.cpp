#include "dormo/core/Messaging.h"
#include "dormo/core/EntryFormServices.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/FormatSettings.h"

TEntryFormServices* EntryFormServices = nullptr;

// ---- codes, payloads ----------------------------------------------------------------------------

int InboxMessage::PayloadSize(quint32 code)
{
    switch (code) {
    case LogLine:
        return 12;
    case DocumentChosen:
        return 20;
    case EntrySaved:
        return 16;
    case WindowRect:
        return 20;
    case CancelChosen:
    case WindowShown:
    case WindowHidden:
    case WindowActive:
    case WindowInactive:
        return 4;
    default:
        return -1;
    }
}

qint32 TMessageEnvelope::Int32At(int offset) const
{
    if (offset < 0 || offset + 4 > Payload.size())
        return 0;
    return qFromLittleEndian<qint32>(Payload.constData() + offset);
}

QString TMessageEnvelope::TextAt(int offset) const
{
    const qint32 index = Int32At(offset);
    return index >= 0 && index < Texts.size() ? Texts.at(index) : QString();
}

TPayloadWriter& TPayloadWriter::Int32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_payload.append(bytes, 4);
    return *this;
}

TPayloadWriter& TPayloadWriter::UInt16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    m_payload.append(bytes, 2);
    return *this;
}

TPayloadWriter& TPayloadWriter::Byte(quint8 value)
{
    m_payload.append(char(value));
    return *this;
}

TPayloadWriter& TPayloadWriter::Text(const QString& text)
{
    m_texts.append(text);
    return Int32(qint32(m_texts.size() - 1));
}

TPayloadWriter& TPayloadWriter::Padding(int bytes)
{
    m_payload.append(QByteArray(bytes, '\0'));
    return *this;
}

TMessageEnvelope TPayloadWriter::Envelope(quint32 code) const
{
    return TMessageEnvelope{code, m_payload, m_texts};
}

// ---- endpoints ----------------------------------------------------------------------------------

namespace {

struct TEndpoints
{
    quint32 next = 1;
    QHash<quint32, TMessageEndpoints::Receiver> receivers;
    QHash<QWidget*, quint32> windows;
};

TEndpoints& endpoints()
{
    static TEndpoints registry;
    return registry;
}

} // namespace

quint32 TMessageEndpoints::Register(Receiver receiver)
{
    TEndpoints& registry = endpoints();
    const quint32 handle = registry.next++;
    registry.receivers.insert(handle, std::move(receiver));
    return handle;
}

void TMessageEndpoints::Unregister(quint32 handle)
{
    endpoints().receivers.remove(handle);
}

bool TMessageEndpoints::IsRegistered(quint32 handle)
{
    return handle != 0 && endpoints().receivers.contains(handle);
}

quint32 TMessageEndpoints::HandleOf(QWidget* window)
{
    if (!window)
        return 0;
    TEndpoints& registry = endpoints();
    const auto known = registry.windows.constFind(window);
    if (known != registry.windows.cend())
        return *known;
    const quint32 handle = Register(nullptr);
    registry.windows.insert(window, handle);
    QObject::connect(window, &QObject::destroyed, [window, handle] {
        endpoints().windows.remove(window);
        Unregister(handle);
    });
    return handle;
}

int TMessageEndpoints::Send(quint32 target, const TMessageEnvelope& envelope)
{
    TEndpoints& registry = endpoints();
    if (!IsRegistered(envelope.HandleOfSender()))
        return -1;
    const auto receiver = registry.receivers.constFind(target);
    if (receiver == registry.receivers.cend() || !*receiver)
        return -1;
    TMessageEnvelope copy{envelope.Code, envelope.Payload, {}};
    copy.Texts.reserve(envelope.Texts.size());
    for (const QString& text : envelope.Texts)
        copy.Texts.append(text.left(InboxMessage::MaxTextLength));
    // A copy of the receiver: it may unregister itself while it handles the message.
    const Receiver deliver = *receiver;
    return deliver(copy);
}

// ---- the sender ---------------------------------------------------------------------------------

TSender::TSender(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TSender::Deliver);
}

TSender::~TSender()
{
    m_terminated = true;
    m_timer->stop();
    m_queue.clear();
}

void TSender::Enqueue(quint32 target, const TMessageEnvelope& envelope)
{
    if (m_terminated || target == 0)
        return;
    m_queue.push_back(TItem{target, envelope});
    if (!m_paused)
        wake();
}

void TSender::SetPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (!paused && !m_queue.empty())
        wake();
}

void TSender::wake()
{
    // What is queued before the timer fires leaves in the same pass.
    if (!m_timer->isActive())
        m_timer->start();
}

void TSender::Deliver()
{
    m_timer->stop();
    while (!m_queue.empty() && !m_terminated) {
        const TItem item = std::move(m_queue.front());
        m_queue.pop_front();
        // A target that is gone loses the message; the answer is not read.
        TMessageEndpoints::Send(item.Target, item.Envelope);
    }
}

// ---- the messenger ------------------------------------------------------------------------------

TMessaging::TMessaging(quint32 ownerWindow, QObject* parent)
    : QObject(parent), OwnerWindow(ownerWindow), m_sender(new TSender(this))
{
}

TMessaging::~TMessaging() = default;

quint32 TMessaging::windowHandle(QWidget* form) const
{
    return form ? TMessageEndpoints::HandleOf(form) : OwnerWindow;
}

void TMessaging::raise(const TMessagingEvent& event, const TInboxMessage& message)
{
    if (event)
        event(this, message);
}

bool TMessaging::ReceiveMessage(const TMessageEnvelope& envelope)
{
    m_sender->SetPaused(true);
    // Whatever the handling queued leaves once it has ended, also when an event raises.
    struct TResume
    {
        TSender* sender;
        ~TResume() { sender->SetPaused(false); }
    } resume{m_sender};

    const int size = InboxMessage::PayloadSize(envelope.Code);
    if (size < 0 || envelope.Payload.size() != size)
        return false;
    if (envelope.Code == InboxMessage::EntrySaved)
        return false;

    TInboxMessage message;
    message.Code = envelope.Code;
    message.Window = envelope.HandleOfSender();
    const auto log = [](const QString& text, int type = EVENTLOG_INFORMATION_TYPE) {
        THandleException::SaveToEventLog(text, type);
    };
    switch (envelope.Code) {
    case InboxMessage::LogLine: {
        InboxWindow = message.Window;
        message.Text = envelope.TextAt(4);
        message.Kind = quint8(envelope.Payload.at(8));
        const int type = message.Kind == 1   ? EVENTLOG_WARNING_TYPE
                         : message.Kind == 2 ? EVENTLOG_ERROR_TYPE
                                             : EVENTLOG_INFORMATION_TYPE;
        log(message.Text, type);
        raise(OnLogMessage, message);
        break;
    }
    case InboxMessage::DocumentChosen: {
        InboxWindow = message.Window;
        message.DocumentId = envelope.Int32At(4);
        message.Number = envelope.TextAt(8);
        message.Year = qFromLittleEndian<quint16>(envelope.Payload.constData() + 12);
        message.Month = quint8(envelope.Payload.at(14));
        message.Day = quint8(envelope.Payload.at(15));
        message.Signature = envelope.TextAt(16);
        const QDate date = message.DocumentDate();
        const QString dateText = date.isValid() ? FormatDateTime(ShortDateFormat, QDateTime(date, QTime())) : QString();
        log(QStringLiteral("W oknie skrzynki odbiorczej wybrano ID(%1), numer %2, z dnia %3, sygnatura %4")
                .arg(message.DocumentId)
                .arg(message.Number, dateText, message.Signature));
        raise(OnDocumentChosen, message);
        break;
    }
    case InboxMessage::CancelChosen:
        InboxWindow = message.Window;
        log(QStringLiteral("W oknie skrzynki odbiorczej wybrano 'Anuluj'"));
        raise(OnCancelChosen, message);
        break;
    case InboxMessage::WindowRect:
        InboxWindow = message.Window;
        message.Left = envelope.Int32At(4);
        message.Top = envelope.Int32At(8);
        message.Width = envelope.Int32At(12);
        message.Height = envelope.Int32At(16);
        raise(OnWindowRect, message);
        break;
    case InboxMessage::WindowShown:
        InboxWindow = message.Window;
        log(QStringLiteral("Otwarto okno skrzynki odbiorczej"));
        raise(OnWindowShown, message);
        break;
    case InboxMessage::WindowHidden:
        InboxWindow = 0;
        log(QStringLiteral("Zamknięto okno skrzynki odbiorczej"));
        raise(OnWindowHidden, message);
        break;
    case InboxMessage::WindowActive:
        InboxWindow = message.Window;
        log(QStringLiteral("Okno skrzynki odbiorczej w stanie gotowości"));
        raise(OnWindowActive, message);
        break;
    case InboxMessage::WindowInactive:
        InboxWindow = message.Window;
        log(QStringLiteral("Okno skrzynki odbiorczej w stanie braku gotowości"));
        raise(OnWindowInactive, message);
        break;
    default:
        return false;
    }
    return true;
}

void TMessaging::Send(const TMessageEnvelope& envelope, bool direct)
{
    if (InboxWindow == 0)
        return;
    if (direct && !m_sender->Paused()) {
        if (TMessageEndpoints::Send(InboxWindow, envelope) != 0)
            throw Exception(QStringLiteral("Nie udało się powiadomić skrzynki odbiorczej!"));
        return;
    }
    // The inbox known now is the target, not the one known at delivery.
    m_sender->Enqueue(InboxWindow, envelope);
}

void TMessaging::NotifyEntrySaved(QWidget* form, int entryId, int documentId)
{
    if (entryId == 0 || documentId == 0)
        return;
    Send(TPayloadWriter()
             .Int32(qint32(windowHandle(form)))
             .Int32(2)
             .Int32(entryId)
             .Int32(documentId)
             .Envelope(InboxMessage::EntrySaved),
         true);
}

void TMessaging::NotifyFormRect(QWidget* form, int left, int top, int right, int bottom)
{
    Send(TPayloadWriter()
             .Int32(qint32(windowHandle(form)))
             .Int32(left)
             .Int32(top)
             .Int32(right - left)
             .Int32(bottom - top)
             .Envelope(InboxMessage::WindowRect),
         false);
}

void TMessaging::NotifyFormRect(QWidget* form)
{
    QWidget* window = form ? form->window() : nullptr;
    const QRect frame = window ? window->frameGeometry() : QRect();
    NotifyFormRect(form, frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
}

void TMessaging::sendWindowState(QWidget* form, quint32 code)
{
    Send(TPayloadWriter().Int32(qint32(windowHandle(form))).Envelope(code), false);
}

void TMessaging::NotifyFormShown(QWidget* form) { sendWindowState(form, InboxMessage::WindowShown); }
void TMessaging::NotifyFormHidden(QWidget* form) { sendWindowState(form, InboxMessage::WindowHidden); }
void TMessaging::NotifyFormActive(QWidget* form) { sendWindowState(form, InboxMessage::WindowActive); }
void TMessaging::NotifyFormInactive(QWidget* form) { sendWindowState(form, InboxMessage::WindowInactive); }

#include "moc_Messaging.cpp"
