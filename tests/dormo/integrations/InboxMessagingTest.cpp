// The messenger between the program and the document-inbox window, on the main window that owns
// it: what the inbox sends is checked, logged and handed to the events; what the program sends
// waits for the inbox, leaves queued on the sender's tick or at once, and never outlives the main
// window. The sender's timer is fired by the tests.
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/Application.h"
#include "dormo/core/Messaging.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"
#include "support/FakeInbox.h"
#include "support/FreshDatabase.h"

namespace {

class InboxMessagingTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        Messenger = Window->Messaging();
        ASSERT_NE(Messenger, nullptr);
    }
    void TearDown() override
    {
        Window.reset();
        FreshDatabase::TearDown();
    }
    void Tick() { Messenger->Sender()->Deliver(); }
    // The main window's endpoint as the inbox reaches it.
    quint32 Main() const { return Window->MessageHandle(); }

    std::unique_ptr<TFMain> Window;
    TMessaging* Messenger = nullptr;
    FakeInbox Inbox;
    QWidget Form;
};

TEST_F(InboxMessagingTest, NothingGoesBeforeTheInboxSpokeAndTheRectangleGoesAsWidthAndHeight)
{
    Messenger->NotifyFormShown(&Form);
    Messenger->NotifyEntrySaved(&Form, 5, 77);
    EXPECT_EQ(Messenger->Sender()->Pending(), 0);
    EXPECT_FALSE(Messenger->Sender()->Timer()->isActive());

    EXPECT_EQ(Inbox.Tell(Main(), InboxMessage::WindowShown), 0);
    EXPECT_EQ(NewLogLines().filter(QStringLiteral("skrzynki")), QStringList{QStringLiteral("Otwarto okno skrzynki odbiorczej")});
    EXPECT_EQ(Messenger->InboxWindow, Inbox.Handle);
    Messenger->NotifyFormRect(&Form, 100, 50, 900, 650);
    Messenger->NotifyFormActive(&Form);
    EXPECT_TRUE(Inbox.Received.isEmpty()) << "queued messages wait for the sender's tick";
    EXPECT_TRUE(Messenger->Sender()->Timer()->isActive());
    EXPECT_EQ(Messenger->Sender()->Timer()->interval(), 300);
    Tick();
    ASSERT_EQ(Inbox.Kinds(), (QStringList{"rect", "active"}));
    const quint32 form = TMessageEndpoints::HandleOf(&Form);
    EXPECT_EQ(Inbox.Fields(Inbox.Received[0]), (QList<qint32>{qint32(form), 100, 50, 800, 600}));
    EXPECT_EQ(Inbox.Fields(Inbox.Received[1]), QList<qint32>{qint32(form)});

    // Without a form the main window is the sender; entry saved goes at once with kind 2.
    Messenger->NotifyEntrySaved(nullptr, 0, 77);
    Messenger->NotifyEntrySaved(nullptr, 12, 0);
    EXPECT_EQ(Inbox.Received.size(), 2) << "an id of 0 sends nothing";
    Messenger->NotifyEntrySaved(nullptr, 12, 77);
    ASSERT_EQ(Inbox.Received.size(), 3);
    EXPECT_EQ(Inbox.Fields(Inbox.Received[2]), (QList<qint32>{qint32(Main()), 2, 12, 77}));

    // After the inbox closed nothing goes until it speaks again.
    Inbox.Tell(Main(), InboxMessage::WindowHidden);
    EXPECT_EQ(Messenger->InboxWindow, 0u);
    Messenger->NotifyFormShown(&Form);
    Messenger->NotifyEntrySaved(&Form, 12, 77);
    Tick();
    EXPECT_EQ(Inbox.Received.size(), 3);
    Inbox.Tell(Main(), InboxMessage::WindowActive);
    Messenger->NotifyFormShown(&Form);
    Tick();
    EXPECT_EQ(Inbox.Kinds().constLast(), QStringLiteral("shown"));
}

TEST_F(InboxMessagingTest, OnlyMessagesOfTheTableAreHandledAndEachIsLoggedAsItsCodeSays)
{
    struct Case
    {
        const char* what;
        TMessageEnvelope envelope;
        bool handled;
        QString log;
        int type;
    };
    const auto payload = [this](quint32 code, const std::function<void(TPayloadWriter&)>& rest = {}) {
        return Inbox.Message(code, rest);
    };
    TMessageEnvelope shortChoice = payload(InboxMessage::DocumentChosen, [](TPayloadWriter& w) {
        w.Int32(77).Text(QStringLiteral("FV 1")).Int32(0);
    });
    const QList<Case> cases{
        {"document chosen", payload(InboxMessage::DocumentChosen,
                                    [](TPayloadWriter& w) {
                                        w.Int32(77).Text(QStringLiteral("FV 1/03/2026")).UInt16(2026).Byte(3).Byte(5).Text(
                                            QStringLiteral("SYG-9"));
                                    }),
         true,
         QStringLiteral("W oknie skrzynki odbiorczej wybrano ID(77), numer FV 1/03/2026, z dnia 05.03.2026, sygnatura "
                        "SYG-9"),
         EVENTLOG_INFORMATION_TYPE},
        {"30 February", payload(InboxMessage::DocumentChosen,
                                [](TPayloadWriter& w) {
                                    w.Int32(78).Text(QStringLiteral("FV 2")).UInt16(2024).Byte(2).Byte(30).Text(QString());
                                }),
         true, QStringLiteral("W oknie skrzynki odbiorczej wybrano ID(78), numer FV 2, z dnia , sygnatura "),
         EVENTLOG_INFORMATION_TYPE},
        {"log line of kind 7", payload(InboxMessage::LogLine,
                                       [](TPayloadWriter& w) { w.Text(QStringLiteral("Linia siedem")).Byte(7).Padding(3); }),
         true, QStringLiteral("Linia siedem"), EVENTLOG_INFORMATION_TYPE},
        {"warning", payload(InboxMessage::LogLine,
                            [](TPayloadWriter& w) { w.Text(QStringLiteral("Ostrzeżenie")).Byte(1).Padding(3); }),
         true, QStringLiteral("Ostrzeżenie"), EVENTLOG_WARNING_TYPE},
        {"error", payload(InboxMessage::LogLine,
                          [](TPayloadWriter& w) { w.Text(QStringLiteral("Błąd skrzynki")).Byte(2).Padding(3); }),
         true, QStringLiteral("Błąd skrzynki"), EVENTLOG_ERROR_TYPE},
        {"cancel", payload(InboxMessage::CancelChosen), true,
         QStringLiteral("W oknie skrzynki odbiorczej wybrano 'Anuluj'"), EVENTLOG_INFORMATION_TYPE},
        {"busy", payload(InboxMessage::WindowInactive), true,
         QStringLiteral("Okno skrzynki odbiorczej w stanie braku gotowości"), EVENTLOG_INFORMATION_TYPE},
        {"rectangle", payload(InboxMessage::WindowRect, [](TPayloadWriter& w) { w.Int32(1).Int32(2).Int32(3).Int32(4); }),
         true, QString(), 0},
        {"chosen of 16 bytes", shortChoice, false, QString(), 0},
        {"entry saved", payload(InboxMessage::EntrySaved, [](TPayloadWriter& w) { w.Int32(2).Int32(3).Int32(4); }),
         false, QString(), 0},
        {"unknown code", payload(0x66335509), false, QString(), 0},
    };
    int chosen = 0;
    Messenger->OnDocumentChosen = [&chosen](TMessaging*, const TInboxMessage& m) { chosen = m.DocumentId; };
    const QList<TEventLogEntry> before = THandleException::ReadEventLog();
    qsizetype seen = before.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messenger->InboxWindow = 0;
        EXPECT_EQ(Messenger->ReceiveMessage(c.envelope), c.handled);
        EXPECT_EQ(Messenger->InboxWindow, c.handled ? Inbox.Handle : 0u);
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        if (c.log.isEmpty()) {
            EXPECT_EQ(log.size(), seen) << "nothing is logged";
        } else {
            ASSERT_EQ(log.size(), seen + 1);
            EXPECT_EQ(log.constLast().text, c.log);
            EXPECT_EQ(log.constLast().type, c.type);
        }
        seen = log.size();
    }
    EXPECT_EQ(chosen, 78);
    EXPECT_EQ(NewLogLines().filter(QStringLiteral("skrzynk")).size(), 5);
}

// A sender must be a registered endpoint; the texts are copies cut to their limit.
TEST_F(InboxMessagingTest, OnlyRegisteredWindowsMaySendAndTextsAreCopiedWithinTheirLimit)
{
    TPayloadWriter stranger;
    stranger.Int32(987654);
    EXPECT_NE(TMessageEndpoints::Send(Main(), stranger.Envelope(InboxMessage::WindowShown)), 0);
    EXPECT_EQ(Messenger->InboxWindow, 0u);
    EXPECT_TRUE(NewLogLines().filter(QStringLiteral("skrzynki")).isEmpty());
    EXPECT_NE(Inbox.Tell(123456, InboxMessage::WindowShown), 0) << "a target that is not registered";

    QString logged;
    Messenger->OnLogMessage = [&logged](TMessaging*, const TInboxMessage& m) { logged = m.Text; };
    Inbox.Tell(Main(), InboxMessage::LogLine,
               [](TPayloadWriter& w) { w.Text(QString(1500, u'x')).Byte(0).Padding(3); });
    EXPECT_EQ(logged.size(), InboxMessage::MaxTextLength);
}

TEST_F(InboxMessagingTest, WhatAnEventSendsWhileAMessageIsHandledLeavesOnTheNextTick)
{
    Inbox.Tell(Main(), InboxMessage::WindowShown);
    Messenger->OnDocumentChosen = [this](TMessaging* sender, const TInboxMessage& m) {
        sender->NotifyEntrySaved(&Form, 12, m.DocumentId);
        EXPECT_TRUE(Inbox.Received.isEmpty()) << "not sent during the handling";
    };
    Inbox.Choose(Main(), 77, QStringLiteral("FV 1"), 2026, 3, 5, QString());
    EXPECT_TRUE(Inbox.Received.isEmpty());
    EXPECT_EQ(Messenger->Sender()->Pending(), 1);
    EXPECT_TRUE(Messenger->Sender()->Timer()->isActive()) << "the end of the handling woke the sender";
    Tick();
    EXPECT_EQ(Inbox.Kinds(), QStringList{QStringLiteral("saved")});

    // A direct message the inbox refuses raises; queued ones ignore the answer.
    Inbox.Answer = 1;
    try {
        Messenger->NotifyEntrySaved(&Form, 13, 77);
        ADD_FAILURE() << "a refused message was taken for sent";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nie udało się powiadomić skrzynki odbiorczej!"));
    }
    Messenger->NotifyFormActive(&Form);
    Tick();
    EXPECT_EQ(Inbox.Kinds().constLast(), QStringLiteral("active"));
}

TEST_F(InboxMessagingTest, MessagesStillQueuedWhenTheMainWindowClosesAreDropped)
{
    Inbox.Tell(Main(), InboxMessage::WindowShown);
    Messenger->NotifyFormShown(&Form);
    Messenger->NotifyFormActive(&Form);
    EXPECT_EQ(Messenger->Sender()->Pending(), 2);
    const quint32 main = Main();
    Window.reset();
    EXPECT_TRUE(Inbox.Received.isEmpty());
    EXPECT_FALSE(TMessageEndpoints::IsRegistered(main)) << "the closed window takes no more messages";
}

// While a form linked to the inbox is shown, an exception that leaves an event handler is shown
// with the form busy, also when no handler was installed before; hiding the form puts the
// earlier handler back.
TEST_F(InboxMessagingTest, AnExceptionWhileTheFormIsShownIsShownWithTheFormBusy)
{
    Inbox.Tell(Main(), InboxMessage::WindowShown);
    auto* button = new QPushButton(&Form);
    TInboxLink link(&Form, button);
    OnApplicationException = nullptr;
    Form.show();
    Tick();
    ASSERT_EQ(Inbox.Kinds(), (QStringList{"shown", "rect", "active"}));
    ASSERT_TRUE(OnApplicationException);
    Ui->ExpectMessage(QStringLiteral("Awaria okna"));
    OnApplicationException(&Form, Exception(QStringLiteral("Awaria okna")));
    EXPECT_TRUE(Ui->Messages().contains(QStringLiteral("Awaria okna")));
    Tick();
    EXPECT_EQ(Inbox.Kinds().mid(3), (QStringList{"busy", "active"}));
    Form.hide();
    EXPECT_FALSE(OnApplicationException) << "the handler before the form is back";
    Tick();
    EXPECT_EQ(Inbox.Kinds().mid(5), (QStringList{"busy", "hidden"}));
}

} // namespace
