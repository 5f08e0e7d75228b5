#pragma once
// The link of an entry form (ledger or VAT register) with the document-inbox window, through the
// main window's messenger: the form announces itself shown, usable or busy and where its window
// stands; it takes a document chosen in the inbox; a picture beside its inbox button shows
// whether the entry is linked to an inbox document; while shown it handles the application's
// exceptions with the form busy.
//
// The form owns one link, which keeps the form's announced state and the chosen document's id and
// hooks the form's show, hide, move and resize events.

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "dormo/core/Application.h"

class QAbstractButton;
class QLabel;
class QWidget;
class TMessaging;
struct TInboxMessage;

class TInboxLink : public QObject
{
    Q_OBJECT
public:
    TInboxLink(QWidget* form, QAbstractButton* inboxButton);
    ~TInboxLink() override;

    // The main window's messenger; null without a main window.
    static TMessaging* Messenger();

    // The state last announced to the inbox (true usable, false busy) and the id of the inbox
    // document chosen for the entry (0 when none).
    bool InboxActive = false;
    int InboxDocumentId = 0;

    // The picture beside the inbox button: 0 none, 6 linked to an inbox document, 7 not linked.
    QLabel* InBoxLinkImage;
    int LinkIcon() const { return m_icon; }

    // What the form does with a chosen document (its number, its contractor) and with "Anuluj"
    // (the number emptied, the counterparty cleared).
    std::function<void(const TInboxMessage&)> OnDocumentChosen;
    std::function<void()> OnCancelChosen;

    // Announces the form usable or busy; nothing without the messenger or when unchanged.
    void SetInboxActive(bool active);
    void ShowInboxLinkIcon(int index);
    // The OK handler's step: the inbox is told of the saved entry. When it does not take the
    // message the entry stays saved and the user is told that the inbox was not informed.
    void NotifyEntrySaved(int entryId);

    // Busy while it lives; the state it had comes back however the work ends. A document chosen
    // (or "Anuluj") in the inbox meanwhile is held and taken when the last wrap ends: the form
    // does not change under a dialog the user is answering.
    class TBusy
    {
    public:
        explicit TBusy(TInboxLink* link);
        ~TBusy();
        TBusy(const TBusy&) = delete;
        TBusy& operator=(const TBusy&) = delete;

    private:
        QPointer<TInboxLink> m_link;
        bool m_was = false;
    };

    // The handler of the application's exceptions while the form is shown: the one saved at
    // show, inside the busy wrap; without one the program's own handler shows the exception.
    void HandleApplicationException(QObject* sender, const Exception& e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formShow();
    void formHide();
    void hook(TMessaging* messaging);
    void unhook();
    void showInboxButton();
    void inboxDocumentChosen(const TInboxMessage& message);
    void inboxCancelChosen();
    void inboxWindowOpened(TMessaging* sender);
    void inboxWindowClosed();
    // Takes the messages held while the form was busy, in the order they came.
    void takeHeld();

    QWidget* m_form;
    QAbstractButton* m_button;
    int m_icon = 0;
    bool m_shown = false;
    QPointer<TMessaging> m_hooked;
    ApplicationExceptionEvent m_savedOnException;
    // The busy wraps running, and what the inbox chose meanwhile.
    int m_busyWraps = 0;
    std::vector<TInboxMessage> m_held;
};
