#pragma once
// The calendar a date edit drops down is made by the edit when it is first needed; making it
// takes longer than the rest of the edit. These helpers look at it without making it, and let a
// frame hook it (event filters, signals) just before its first drop-down instead of at once.

#include <functional>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QObject>

// The edit's calendar, or null while it has not been made.
inline QCalendarWidget* MadeCalendar(const QDateTimeEdit* edit)
{
    return edit ? edit->findChild<QCalendarWidget*>() : nullptr;
}

// Runs its hook once with the edit's calendar, made then, before the edit handles the first press
// of the mouse or a key on it (the only ways a user drops the calendar down).
class TCalendarHook final : public QObject
{
public:
    TCalendarHook(QDateTimeEdit* edit, std::function<void(QCalendarWidget*)> hook)
        : QObject(edit), m_edit(edit), m_hook(std::move(hook))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && m_hook &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
            const auto hook = std::move(m_hook);
            m_hook = nullptr;
            m_edit->removeEventFilter(this);
            if (QCalendarWidget* calendar = m_edit->calendarWidget())
                hook(calendar);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* m_edit;
    std::function<void(QCalendarWidget*)> m_hook;
};

// Hooks the edit's calendar at once when it has been made, else before its first drop-down.
inline void HookCalendarWhenMade(QDateTimeEdit* edit, const std::function<void(QCalendarWidget*)>& hook)
{
    if (QCalendarWidget* calendar = MadeCalendar(edit))
        hook(calendar);
    else
        new TCalendarHook(edit, hook);
}
