#pragma once
// The shared waiting window of long operations that run on the main thread: a title, up to two
// lines of text and a bar. One exists from start-up to the end; an operation starts it, steps
// it and hides it. TProgressWindow shows it for the life of a block.

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

class TFProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TFProgress(QWidget* parent = nullptr);
    ~TFProgress() override;

    QLabel* P1;
    QLabel* P2;
    QProgressBar* ProgressBar;

    // The short form (title and bar) and the form with both text lines.
    void Start(const QString& caption, int maximum, int step);
    void StartWithText(const QString& caption, int maximum, int step);
    // Advances the bar by its step and repaints at once; nothing at the maximum.
    void Step();
    void StepText(const QString& text);
    // Lets pending window messages through, then hides the window.
    void Stop();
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

class TProgressWindow
{
public:
    TProgressWindow(bool withText, const QString& message, int maximum);
    ~TProgressWindow();
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    void Step();
    void StepText(const QString& text);
};
