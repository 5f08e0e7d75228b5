#pragma once
// The scripted user of tests: installed for its lifetime, it records every request of the UI
// service in order and answers from the queues the test filled. A message box or task dialog
// takes the next queued answer (one with a single button may go unanswered: it gets that
// button; a task dialog without buttons offers OK); a modal form is shown and
// handed to the next queued step, which fills fields and presses OK or closes it; a file or
// folder chooser takes the next queued path. A request with nothing queued, an answer the box
// does not offer and answers left unused at the end fail the test. Nothing runs an event loop.
//
// Every message is read: an error or warning box (a message box with the stop or warning icon,
// a task dialog with the error or warning icon) fails the test unless the test expected it
// (ExpectMessage) or queued its answer; a box the test neither expected, answered nor read
// (Messages, Requests) by the end fails the test as unread.

#include <functional>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/base/UiService.h"

class ScriptedUi : public UiService
{
public:
    struct Shown
    {
        UiKind kind = UiKind::MessageBox;
        QString caption;
        QString text;
        int flags = 0;
        QString folder;
        QString filter;
        QString formName; // objectName of a modal form
        // Task dialogs.
        QString mainInstruction;
        UiIcon icon = UiIcon::None;
        QList<UiButton> buttons;
        QString expanderCaption;
        QString expandedText;
        QString checkBoxText;
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // The answer to the next message box or task dialog, which must show the text part (in its
    // text, or a task dialog's main instruction or content): a box with another text fails the
    // test. A task dialog's answer is the answer of one of its buttons; ticked ticks its check box.
    void QueueAnswer(const QString& part, int answer, bool ticked = false);
    // A step may leave the form open (an OK the form refused): the next step then gets it again.
    void QueueForm(std::function<void(QDialog&)> step);
    template <class Form> void QueueForm(std::function<void(Form&)> step)
    {
        QueueForm([step = std::move(step)](QDialog& form) {
            auto* typed = dynamic_cast<Form*>(&form);
            if (!typed) {
                ADD_FAILURE() << "The modal form " << form.metaObject()->className() << " \""
                              << form.objectName().toStdString() << "\" is not the one the step expects";
                form.reject();
                return;
            }
            step(*typed);
        });
    }
    // An empty path cancels the chooser. filter: the filter the user picks in a file chooser
    // (one of those it offers); empty: the first one, as the chooser opens.
    void QueueFile(const QString& path, const QString& filter = {});

    // The user presses "Anuluj" of the next progress window as soon as it shows.
    void QueueCancel() { ++m_cancels; }
    // The progress windows shown, "caption: text" each.
    const QStringList& Progresses() const { return m_progresses; }

    // The modifier keys the scripted user holds down (none until a test sets them).
    Qt::KeyboardModifiers Held = {};
    Qt::KeyboardModifiers HeldModifiers() const override { return Held; }
    // The next message box or task dialog whose text (a task dialog's main instruction or
    // content) contains the part is expected: an error or warning box may show it, and it
    // counts as read. One expectation serves one box; one never met fails the test at the end.
    void ExpectMessage(const QString& part);
    // For a test that walks many commands and judges every box afterwards through Messages():
    // an error or warning no longer fails at once, but a box the test never reads still fails
    // it at the end.
    void JudgeMessagesAfterwards() { m_judgeAfterwards = true; }

    // Reading the requests or the messages reads every box shown so far.
    const QList<Shown>& Requests() const;
    // The texts of the message boxes shown, in order; of a task dialog its main instruction and
    // content, one line each.
    QStringList Messages() const;
    // The boxes shown and not read, one text each (as Messages gives them).
    QStringList UnreadMessages() const;

protected:
    UiAnswer Handle(const UiRequest& request) override;
    std::unique_ptr<UiProgress> OpenProgress(const QString& caption, const QString& text,
                                             std::function<void()> cancel) override;

private:
    int RunForm(QDialog& form);

    UiService* m_previous;
    QList<Shown> m_shown;
    // Per box shown: read by the test (expected, answered or looked at).
    mutable QList<bool> m_read;
    QStringList m_expected;
    bool m_judgeAfterwards = false;
    struct Answer
    {
        QString part;
        int answer;
        bool ticked;
    };
    // Takes the next answer for the box: false (and the test fails) when its text is not the one
    // the answer was queued for.
    bool TakeAnswer(const UiRequest& request, Answer& answer);
    UiAnswer AnswerTaskDialog(const UiRequest& request);
    // Marks the box just shown as read when an expectation names it; an error or warning box
    // that is neither expected nor answered from the queue fails the test.
    void CheckExpected(const UiRequest& request, bool answered);

    QList<Answer> m_answers;
    QList<std::function<void(QDialog&)>> m_forms;
    QStringList m_files;
    QStringList m_fileFilters;
    int m_cancels = 0;
    QStringList m_progresses;
};
