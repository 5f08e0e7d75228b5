#pragma once
// "Kontrola i naprawa - wykonywanie": the small window of a check or repair run. It builds the
// run's plan, hands it to a worker thread that executes it on a database connection of its own,
// and follows the run by the "[KEY:value]" messages the worker sends: two progress bars with
// their titles and percentages, and the counters of correct, incorrect, unknown and failed
// functions. "Anuluj" stops the statement that runs and the run with it. Start, each function and
// the end are written to the event log; the errors go to the caller's list, the results to the
// caller's procedure list and the journal id to the caller's integer.

#include <memory>
#include <mutex>

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include "dormo/maintenance/KontrolaRun.h"
#include "platform/base/SmartRefresh.h"

class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class TADOConnection;
class TFWykonajKontroleINaprawe;

namespace dormo::db {
class SessionInterrupt;
}

// The worker of one run. It opens its own connection from the connection string, runs the plan
// and posts the messages of the run to the window; it never waits on the window.
class TProcessThread : public QThread
{
    Q_OBJECT
public:
    TProcessThread(TFWykonajKontroleINaprawe* window, const QString& connectionString);
    ~TProcessThread() override;

    // Before the thread starts; read only afterwards.
    void SetPlan(TCheckPlan plan) { m_plan = std::move(plan); }
    // Main thread: stops the statement that runs now and refuses the following ones. May be
    // called again while the worker still runs (a stop that arrived between two statements).
    void Cancel();
    // Read after the thread ended.
    bool Failed() const { return m_failed; }
    QString FailureText() const { return m_failureText; }
    // The messages that arrived since the last call, in order.
    QStringList TakeMessages();
    // Messages are dropped instead of sent (what a run costs without its window).
    bool DropMessages = false;

Q_SIGNALS:
    // Messages wait to be taken; sent when the first of them arrives.
    void MessagesArrived();

protected:
    void run() override { Execute(); }

private:
    void Execute();
    void ConnectionInfoMessage(const QString& text);

    QPointer<TFWykonajKontroleINaprawe> m_window;
    QString m_connectionString;
    TCheckPlan m_plan;
    bool m_failed = false;
    QString m_failureText;

    std::mutex m_lock; // guards what follows
    QStringList m_messages;
    std::shared_ptr<dormo::db::SessionInterrupt> m_interrupt;
    bool m_cancelled = false;
};

class TFWykonajKontroleINaprawe : public QDialog
{
    Q_OBJECT
public:
    explicit TFWykonajKontroleINaprawe(QWidget* owner = nullptr);
    ~TFWykonajKontroleINaprawe() override;

    QLabel* ProgressImage;
    QLabel* MainTitleLabel;
    QLabel* SubTitleLabel;
    QProgressBar* MainProgressBar;
    QProgressBar* SubProgressBar;
    QLabel* MainPercentLabel;
    QLabel* SubPercentLabel;
    QLabel* OkImage;
    QLabel* OkCountLabel;
    QLabel* FaultImage;
    QLabel* FaultCountLabel;
    QLabel* UnknownImage;
    QLabel* UnknownCountLabel;
    QLabel* ErrorImage;
    QLabel* ErrorCountLabel;
    QPushButton* AnulujButton;

    // connection: the caller's, which must be there and hold no write transaction; the run
    // itself uses a connection of its own. procedures: the run's list; journal receives 0 now
    // and the run's journal id; errors may be null (each error is then shown in a stop box).
    void Init(TADOConnection* connection, bool repair, TCheckProcedures* procedures, int* journal,
              QStringList* errors);
    // Shows the window modally, runs and closes it: the window keeps painting and answering
    // "Anuluj" while the worker runs.
    void ShowModal();
    void Run();
    void AnulujButtonClick();
    void AddError(const QString& text);
    void ProcessServerMessage(const QString& text);
    // Repaints the bars, percentages and counters, at most once per 100 ms unless forced.
    void RefreshProgress(bool force = false);

    void SetProcedureCount(int value);
    void SetProcedureStep(int value);
    void SetSubCount(int value);
    void SetSubStep(int value);
    void SetOkCount(int value);
    void SetFaultCount(int value);
    void SetErrorCount(int value);
    int GetUnknownCount() const;

    TProcessThread* Worker() const { return m_worker.get(); }
    QMovie* Animation() const { return m_movie; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    // Takes the messages the worker sent and interprets each.
    void SyncProcessMessages();
    void ShowTitles();
    // Sets one counter of the run and repaints when it changed.
    void SetCounter(int TCheckRun::* counter, int value);

    TADOConnection* m_connection = nullptr;
    std::unique_ptr<TCheckRun> m_run;
    std::unique_ptr<TProcessThread> m_worker;
    QStringList* m_errors = nullptr;
    bool m_cancelRequest = false;
    bool m_running = false;
    TSmartRefresh m_refresh{100};
    QMovie* m_movie = nullptr;
};
