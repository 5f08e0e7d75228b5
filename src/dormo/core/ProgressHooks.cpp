#include "dormo/core/ProgressHooks.h"

TProgressHooks* ProgressHooks = nullptr;

TProgressWindow::TProgressWindow(bool withText, const QString& message, int maximum)
{
    if (!ProgressHooks)
        return;
    if (withText)
        ProgressHooks->StartWithText(message, maximum, 1);
    else
        ProgressHooks->Start(message, maximum, 1);
}

TProgressWindow::~TProgressWindow()
{
    if (ProgressHooks)
        ProgressHooks->Stop();
}

void TProgressWindow::Step()
{
    if (ProgressHooks)
        ProgressHooks->Step();
}

void TProgressWindow::StepText(const QString& text)
{
    if (ProgressHooks)
        ProgressHooks->StepText(text);
}

void TProgressWindow::SetLines(const QString& first, const QString& second)
{
    if (ProgressHooks)
        ProgressHooks->SetLines(first, second);
}
