#pragma once
// The base of step-by-step wizards that change several tables as one unit of work: one page at a
// time, a list of steps on the left, and every statement of the wizard in one transaction that
// "Zakończ" commits and anything else rolls back.
//
// The transaction is opened on the wizard's own command (Command). Where the engine keeps one
// physical connection per process (SQLite) that command's transaction is the data layer's
// logical transaction on it, so the wizard never waits for a second writer of its own process;
// on a server every wizard has a connection of its own.

#include <array>
#include <functional>

#include <QDialog>
#include <QList>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TADOCommand;

class TFWizard : public QDialog
{
    Q_OBJECT
public:
    explicit TFWizard(QWidget* owner = nullptr);
    ~TFWizard() override;

    QFrame* PanelUpST;
    QLabel* LName;
    QFrame* PanelLeft;
    QFrame* PanelMain;
    QTabWidget* WizPageControl;
    QFrame* PanelDn;
    QPushButton* BPrev;
    QPushButton* BNext;
    QPushButton* BCancel;
    QLabel* ImageCheck;
    QLabel* ImageUncheck;

    // Every statement of the wizard runs through this command; its transaction is open from
    // construction until Execute ends.
    TADOCommand* Command;
    bool Running = false;
    std::array<bool, 100> StepsDone{};

    // The page control's changing handler: called with the page being left before "Dalej" or
    // "Wstecz" moves (its answer is not asked for).
    std::function<void(QWidget* page)> OnChanging;

    // A page of the wizard (in page order) and a step on the left: its label and its picture,
    // both tagged with the step's number (0 to 99).
    QWidget* AddPage(const QString& caption);
    void AddStep(int step, const QString& caption);

    // Runs the wizard modally: false when it finished with OK (the transaction is committed),
    // true when it was cancelled or failed (rolled back).
    bool Execute();

    void MarkStepDone(int step);
    void HighlightStep(int step);
    // With n pictures on the left, steps 0 to n-2 are done (the last one never is required).
    bool AllStepsDone() const;

    // The labels and pictures of the steps, for the subclass's texts and for tests.
    QList<QLabel*> StepLabels() const;
    QList<QLabel*> StepImages() const;

public Q_SLOTS:
    void BNextClick();
    void BPrevClick();

protected:
    virtual void EnterPage(QWidget* page, bool repeat);
    virtual QWidget* NextPage(QWidget* current);
    virtual QWidget* PreviousPage(QWidget* current);
    // Ends the wizard with accept() when its work succeeded.
    virtual void Finish();

    void showEvent(QShowEvent* event) override;

private:
    void pageShown(int index);
    void move(QWidget* target, const QString& refusal);
    void runGuarded(const std::function<void()>& action);
    void endTransaction(bool commit);

    QVBoxLayout* m_steps;
    QList<QLabel*> m_stepLabels;
    QList<QLabel*> m_stepImages;
};

// The most recently constructed wizard, null once it is gone.
extern QPointer<TFWizard> FWizard;
