#pragma once
// The program context of the base library: which record is open (nothing, a partner or a
// company), the main window that dialogs belong to, the exception handler with the event log and
// the program's folders. One exists per process, in Ctx, from start-up until the exit routine
// frees it.

#include <QPointer>
#include <QWidget>

#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"

class TContext
{
public:
    enum TState
    {
        Empty = 0,
        Partner = 1,
        Company = 2,
    };

    TContext() = default;
    TContext(const TContext&) = delete;
    TContext& operator=(const TContext&) = delete;

    // Only the context switch of the main window changes it.
    void SetState(TState state) { m_state = state; }
    TState GetState() const { return m_state; }

    // The main window; null before it registers and after it goes.
    void SetParentForm(QWidget* form) { m_parentForm = form; }
    QWidget* GetParentForm() const { return m_parentForm; }

    THandleException& HandleException() { return m_handleException; }
    TFolders& Folders() { return m_folders; }

private:
    TState m_state = Empty;
    QPointer<QWidget> m_parentForm;
    THandleException m_handleException;
    TFolders m_folders;
};

// Null before start-up creates the context and after the exit routine frees it.
extern TContext* Ctx;
