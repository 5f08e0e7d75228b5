#pragma once
// A child window of the work area lives in a frame (its MDI sub-window) that carries its state
// and border icons; a window outside the work area is its own frame.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

inline QWidget* FrameOf(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

// Without a customised title bar a frame has every border icon.
inline bool HasBorderIcon(const QWidget* frame, Qt::WindowType hint)
{
    const Qt::WindowFlags flags = frame->windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(hint);
}

inline bool IsSizeable(const QWidget* frame)
{
    return frame->minimumSize() != frame->maximumSize();
}

// The work area's current window, or the active top-level window.
inline bool IsActiveForm(QWidget* form)
{
    QWidget* frame = FrameOf(form);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    return frame->isActiveWindow();
}
