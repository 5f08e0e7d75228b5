#include "dormo/framework/InboxLink.h"

#include <exception>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QWidget>

#include "dormo/core/EntryFormServices.h"
#include "dormo/core/Messaging.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kLinkPictureSize = 16;
constexpr int kLinkPictureGap = 10;

// The shared pictures of the link: 6 linked to an inbox document, 7 not linked.
QPixmap linkPicture(int index)
{
    const QStyle::StandardPixmap picture =
        index == 6 ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton;
    return QApplication::style()->standardIcon(picture).pixmap(kLinkPictureSize, kLinkPictureSize);
}

} // namespace

TInboxLink::TInboxLink(QWidget* form, QAbstractButton* inboxButton)
    : QObject(form), m_form(form), m_button(inboxButton)
{
    InBoxLinkImage = new QLabel(inboxButton->parentWidget());
    InBoxLinkImage->setObjectName(QStringLiteral("InBoxLinkImage"));
    InBoxLinkImage->setFixedSize(kLinkPictureSize, kLinkPictureSize);
    InBoxLinkImage->hide();
    form->installEventFilter(this);
    inboxButton->installEventFilter(this);
}

TInboxLink::~TInboxLink()
{
    unhook();
}

TMessaging* TInboxLink::Messenger()
{
    return EntryFormServices ? EntryFormServices->Messaging() : nullptr;
}

void TInboxLink::SetInboxActive(bool active)
{
    TMessaging* messaging = Messenger();
    if (!messaging || active == InboxActive)
        return;
    if (active)
        messaging->NotifyFormActive(m_form);
    else
        messaging->NotifyFormInactive(m_form);
    InboxActive = active;
}

void TInboxLink::ShowInboxLinkIcon(int index)
{
    m_icon = index;
    const QRect button = m_button->geometry();
    InBoxLinkImage->move(button.left() - InBoxLinkImage->width() - kLinkPictureGap,
                         button.top() + button.height() / 2 - InBoxLinkImage->height() / 2);
    InBoxLinkImage->setVisible(m_button->isVisible());
    InBoxLinkImage->clear();
    if (index != 0)
        InBoxLinkImage->setPixmap(linkPicture(index));
}

void TInboxLink::NotifyEntrySaved(int entryId)
{
    TMessaging* messaging = Messenger();
    if (!messaging)
        return;
    try {
        messaging->NotifyEntrySaved(m_form, entryId, InboxDocumentId);
    } catch (const Exception& e) {
        // The entry is saved already; only the inbox missed it.
        THandleException::SaveToEventLog(e, QStringLiteral("Zapis ID(%1)").arg(entryId));
        MsgBoxAlert(e.Message);
    }
}

TInboxLink::TBusy::TBusy(TInboxLink* link) : m_link(link)
{
    if (m_link) {
        ++m_link->m_busyWraps;
        m_was = m_link->InboxActive;
        m_link->SetInboxActive(false);
    }
}

TInboxLink::TBusy::~TBusy()
{
    if (!m_link)
        return;
    m_link->SetInboxActive(m_was);
    if (--m_link->m_busyWraps == 0)
        m_link->takeHeld();
}

void TInboxLink::takeHeld()
{
    while (!m_held.empty() && m_busyWraps == 0 && m_shown) {
        const TInboxMessage message = m_held.front();
        m_held.erase(m_held.begin());
        // Runs as the wrap ends, perhaps while an exception leaves the handler: what the form
        // raises here goes to the program's handler, shown, and never out of the wrap.
        try {
            if (message.Code == InboxMessage::DocumentChosen)
                inboxDocumentChosen(message);
            else
                inboxCancelChosen();
        } catch (const Exception& e) {
            THandleException::Do(e, QString(), QString());
        } catch (const std::exception& e) {
            THandleException::Do(Exception(QString::fromLocal8Bit(e.what())), QString(), QString());
        }
    }
}

void TInboxLink::HandleApplicationException(QObject* sender, const Exception& e)
{
    TBusy busy(this);
    if (m_savedOnException)
        m_savedOnException(sender, e);
    else
        THandleException::Do(e, QString(), QString());
}

bool TInboxLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Show:
            formShow();
            break;
        case QEvent::Hide:
            formHide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The inbox hears of the new place of the shown form before the form handles it.
            if (TMessaging* messaging = Messenger(); messaging && m_shown)
                messaging->NotifyFormRect(m_form);
            break;
        default:
            break;
        }
    } else if (watched == m_button && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                       event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The picture stays beside the button and is shown exactly with it.
        ShowInboxLinkIcon(m_icon);
    }
    return QObject::eventFilter(watched, event);
}

void TInboxLink::formShow()
{
    if (m_shown)
        return;
    m_shown = true;
    // The handler saved here is put back when the form hides.
    m_savedOnException = OnApplicationException;
    QPointer<TInboxLink> self(this);
    ApplicationExceptionEvent saved = m_savedOnException;
    OnApplicationException = [self, saved](QObject* sender, const Exception& e) {
        if (self) {
            self->HandleApplicationException(sender, e);
        } else if (saved) {
            saved(sender, e);
        } else {
            THandleException::Do(e, QString(), QString());
        }
    };
    TMessaging* messaging = Messenger();
    if (!messaging)
        return;
    hook(messaging);
    messaging->NotifyFormShown(m_form);
    messaging->NotifyFormRect(m_form);
    SetInboxActive(true);
}

void TInboxLink::formHide()
{
    if (!m_shown)
        return;
    m_shown = false;
    // A hidden form takes nothing the inbox chose while it was busy.
    m_held.clear();
    OnApplicationException = m_savedOnException;
    m_savedOnException = nullptr;
    TMessaging* messaging = Messenger();
    if (!messaging)
        return;
    SetInboxActive(false);
    messaging->NotifyFormHidden(m_form);
    unhook();
}

void TInboxLink::hook(TMessaging* messaging)
{
    m_hooked = messaging;
    messaging->OnDocumentChosen = [this](TMessaging*, const TInboxMessage& message) { inboxDocumentChosen(message); };
    messaging->OnCancelChosen = [this](TMessaging*, const TInboxMessage&) { inboxCancelChosen(); };
    messaging->OnWindowShown = [this](TMessaging* sender, const TInboxMessage&) { inboxWindowOpened(sender); };
    messaging->OnWindowHidden = [this](TMessaging*, const TInboxMessage&) { inboxWindowClosed(); };
    messaging->OnWindowActive = [this](TMessaging*, const TInboxMessage&) { showInboxButton(); };
    messaging->OnWindowInactive = [this](TMessaging*, const TInboxMessage&) { showInboxButton(); };
}

void TInboxLink::unhook()
{
    if (!m_hooked)
        return;
    for (TMessagingEvent* event : {&m_hooked->OnDocumentChosen, &m_hooked->OnCancelChosen, &m_hooked->OnWindowShown,
                                   &m_hooked->OnWindowHidden, &m_hooked->OnWindowActive, &m_hooked->OnWindowInactive})
        *event = nullptr;
    m_hooked = nullptr;
}

void TInboxLink::showInboxButton()
{
    m_button->setVisible(true);
}

void TInboxLink::inboxDocumentChosen(const TInboxMessage& message)
{
    if (m_busyWraps > 0) {
        m_held.push_back(message);
        return;
    }
    InboxDocumentId = message.DocumentId;
    if (OnDocumentChosen)
        OnDocumentChosen(message);
    ShowInboxLinkIcon(6);
    m_form->window()->raise();
    m_form->window()->activateWindow();
    if (TMessaging* messaging = Messenger())
        messaging->NotifyFormRect(m_form);
}

void TInboxLink::inboxCancelChosen()
{
    if (m_busyWraps > 0) {
        TInboxMessage cancel;
        cancel.Code = InboxMessage::CancelChosen;
        m_held.push_back(cancel);
        return;
    }
    InboxDocumentId = 0;
    if (OnCancelChosen)
        OnCancelChosen();
    ShowInboxLinkIcon(7);
}

void TInboxLink::inboxWindowOpened(TMessaging* sender)
{
    if (sender) {
        if (InboxActive)
            sender->NotifyFormActive(m_form);
        else
            sender->NotifyFormInactive(m_form);
        sender->NotifyFormRect(m_form);
    }
    showInboxButton();
    ShowInboxLinkIcon(7);
}

void TInboxLink::inboxWindowClosed()
{
    InboxDocumentId = 0;
    showInboxButton();
    ShowInboxLinkIcon(0);
}

#include "moc_InboxLink.cpp"
