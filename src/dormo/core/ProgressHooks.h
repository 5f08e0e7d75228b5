#pragma once
// The shared progress window as the data module and the rights see it. The main window's
// progress window fills the hook while it exists; without it (no main window yet) nothing is
// shown and the work runs all the same.

#include <QString>

class TProgressHooks
{
public:
    virtual ~TProgressHooks() = default;

    // The short form (title and bar) and the form with both text lines; the bar starts at 0.
    virtual void Start(const QString& caption, int maximum, int step) = 0;
    virtual void StartWithText(const QString& caption, int maximum, int step) = 0;
    // Advance the bar by its step (the second line set to the text); nothing at the maximum.
    virtual void Step() = 0;
    virtual void StepText(const QString& text) = 0;
    // The two text lines.
    virtual void SetLines(const QString& first, const QString& second) = 0;
    // Lets pending window messages through, then hides the window.
    virtual void Stop() = 0;
};

extern TProgressHooks* ProgressHooks;

// Shows the shared window for the life of a block and hides it at the block's end, also when
// the block fails.
class TProgressWindow
{
public:
    TProgressWindow(bool withText, const QString& message, int maximum);
    ~TProgressWindow();
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    void Step();
    void StepText(const QString& text);
    void SetLines(const QString& first, const QString& second);
};
