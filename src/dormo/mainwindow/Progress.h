#pragma once
// The shared waiting window of long operations that run on the main thread: a title, up to two
// lines of text and a bar. One exists from start-up to the end; an operation starts it, steps
// it and hides it. TProgressWindow (dormo/core/ProgressHooks.h) shows it for the life of a
// block; the window is the hook through which the core and the rights reach it.

#include <QDialog>
#include <QPointer>

#include "dormo/core/ProgressHooks.h"

class QLabel;
class QProgressBar;

class TFProgress : public QDialog, public TProgressHooks
{
    Q_OBJECT
public:
    explicit TFProgress(QWidget* parent = nullptr);
    ~TFProgress() override;

    QLabel* P1;
    QLabel* P2;
    QProgressBar* ProgressBar;

    // The short form (title and bar) and the form with both text lines.
    void Start(const QString& caption, int maximum, int step) override;
    void StartWithText(const QString& caption, int maximum, int step) override;
    // Advances the bar by its step and repaints at once; nothing at the maximum.
    void Step() override;
    void StepText(const QString& text) override;
    void SetLines(const QString& first, const QString& second) override;
    // Lets pending window messages through, then hides the window.
    void Stop() override;
    // Takes a text and shows nothing.
    void SetMessage(const QString& text);

    int StepSize() const { return m_step; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start(const QString& caption, int maximum, int step, bool withText);

    int m_step = 1;
};

extern QPointer<TFProgress> FProgress;
