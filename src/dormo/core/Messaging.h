#pragma once
// Messages between the program and the document-inbox window of the companion library, which
// runs inside the program's process. A window takes part as an endpoint of an in-process
// registry: its "handle" is the registry's id, only registered endpoints may send, the pair of
// code and payload size is checked on receipt, and texts travel as copies held by the envelope
// (a text field of a payload is the index of its text there), never as addresses.
//
// TMessaging is the program's side: the main window makes the one messenger, the entry forms
// opened for an inbox document announce their state and position through it, and what the inbox
// sends reaches the events the showing form has set. Queued messages leave through TSender, a
// main-thread queue worked off 300 ms after it was woken.

#include <deque>
#include <functional>

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class QWidget;

namespace InboxMessage {
inline constexpr quint32 LogLine = 0x66335500;
inline constexpr quint32 DocumentChosen = 0x66335501;
inline constexpr quint32 CancelChosen = 0x66335502;
inline constexpr quint32 EntrySaved = 0x66335503;
inline constexpr quint32 WindowRect = 0x66335504;
inline constexpr quint32 WindowShown = 0x66335505;
inline constexpr quint32 WindowHidden = 0x66335506;
inline constexpr quint32 WindowActive = 0x66335507;
inline constexpr quint32 WindowInactive = 0x66335508;
// The payload size of a code; -1 for a code outside the table.
int PayloadSize(quint32 code);
// Texts longer than this are cut when they are copied into an envelope.
inline constexpr int MaxTextLength = 1000;
} // namespace InboxMessage

struct TMessageEnvelope
{
    quint32 Code = 0;
    // Little-endian fields; the first is always the sending window's handle.
    QByteArray Payload;
    // The texts the payload's text fields name by index.
    QStringList Texts;

    qint32 Int32At(int offset) const;
    quint32 HandleOfSender() const { return quint32(Int32At(0)); }
    // The text a field at the offset names; empty for an index with no text.
    QString TextAt(int offset) const;
};

// Builds a payload field by field, little-endian.
class TPayloadWriter
{
public:
    TPayloadWriter& Int32(qint32 value);
    TPayloadWriter& UInt16(quint16 value);
    TPayloadWriter& Byte(quint8 value);
    // Adds the text to the envelope's texts and writes its index.
    TPayloadWriter& Text(const QString& text);
    TPayloadWriter& Padding(int bytes);
    TMessageEnvelope Envelope(quint32 code) const;

private:
    QByteArray m_payload;
    QStringList m_texts;
};

// The registry of the process's message endpoints.
class TMessageEndpoints
{
public:
    // The answer 0 means the receiver took the message.
    using Receiver = std::function<int(const TMessageEnvelope&)>;
    // A new handle (never 0) for a receiver.
    static quint32 Register(Receiver receiver);
    static void Unregister(quint32 handle);
    static bool IsRegistered(quint32 handle);
    // The handle of a window: registered (without a receiver) on the first request, dropped when
    // the window is destroyed.
    static quint32 HandleOf(QWidget* window);
    // Delivers at once. Refused (a non-zero answer, nothing delivered) when the payload does not
    // name a registered sender, or the target is unknown or takes no messages; otherwise the
    // target's answer. Texts are copied and cut to their length limit on the way.
    static int Send(quint32 target, const TMessageEnvelope& envelope);
};

// What a received message carried, read from its payload.
struct TInboxMessage
{
    quint32 Code = 0;
    quint32 Window = 0;
    // 0x66335500: the text and its kind.
    QString Text;
    int Kind = 0;
    // 0x66335501: the document.
    qint32 DocumentId = 0;
    QString Number;
    int Year = 0, Month = 0, Day = 0;
    QString Signature;
    // 0x66335504: the window's rectangle.
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    // The document's date; invalid when the three numbers make none.
    QDate DocumentDate() const { return QDate(Year, Month, Day); }
};

class TMessaging;
using TMessagingEvent = std::function<void(TMessaging* sender, const TInboxMessage& message)>;

class TSender : public QObject
{
    Q_OBJECT
public:
    explicit TSender(QObject* parent = nullptr);
    // Messages still queued are dropped, never sent.
    ~TSender() override;

    void Enqueue(quint32 target, const TMessageEnvelope& envelope);
    void SetPaused(bool paused);
    bool Paused() const { return m_paused; }
    // Works off the whole queue in order; the answers are not read.
    void Deliver();
    // The wake-up timer (300 ms, single shot); tests fire it by calling Deliver.
    QTimer* Timer() const { return m_timer; }
    int Pending() const { return int(m_queue.size()); }

private:
    struct TItem
    {
        quint32 Target = 0;
        TMessageEnvelope Envelope;
    };
    void wake();

    std::deque<TItem> m_queue;
    QTimer* m_timer;
    bool m_paused = false;
    bool m_terminated = false;
};

class TMessaging : public QObject
{
    Q_OBJECT
public:
    explicit TMessaging(quint32 ownerWindow, QObject* parent = nullptr);
    ~TMessaging() override;

    quint32 OwnerWindow = 0;
    quint32 InboxWindow = 0;

    TMessagingEvent OnLogMessage;
    TMessagingEvent OnDocumentChosen;
    TMessagingEvent OnCancelChosen;
    TMessagingEvent OnEntrySaved; // never raised: the program only sends that message
    TMessagingEvent OnWindowRect;
    TMessagingEvent OnWindowShown;
    TMessagingEvent OnWindowHidden;
    TMessagingEvent OnWindowActive;
    TMessagingEvent OnWindowInactive;

    // True when the message was a valid inbox message and was handled.
    bool ReceiveMessage(const TMessageEnvelope& envelope);

    // Sent at once; a refused message raises "Nie udało się powiadomić skrzynki odbiorczej!".
    // Nothing when either id is 0.
    void NotifyEntrySaved(QWidget* form, int entryId, int documentId);
    // Queued. The rectangle as left, top, right, bottom; the inbox gets left, top, width, height.
    void NotifyFormRect(QWidget* form, int left, int top, int right, int bottom);
    // The form's window rectangle on the screen.
    void NotifyFormRect(QWidget* form);
    void NotifyFormShown(QWidget* form);
    void NotifyFormHidden(QWidget* form);
    void NotifyFormActive(QWidget* form);
    void NotifyFormInactive(QWidget* form);
    // The common path: nothing while no inbox window is known; direct messages go at once
    // unless a received message is being handled, when they are queued.
    void Send(const TMessageEnvelope& envelope, bool direct);

    TSender* Sender() const { return m_sender; }

private:
    quint32 windowHandle(QWidget* form) const;
    void sendWindowState(QWidget* form, quint32 code);
    void raise(const TMessagingEvent& event, const TInboxMessage& message);

    TSender* m_sender;
};
