#pragma once
// The outbox's sending. The waiting messages (ZD_WIADOMOSC, Stan 0) are claimed and read on the
// main thread; a worker thread, on a database connection of its own, reads each one's attachments
// and puts it in its final form, then speaks SMTP with it, one connection per message, taking new
// ones as they are added, and the results go back to the main thread, which records them. A
// reply of the 4xx kind is tried again after a pause, up to three times more; a 5xx reply, a
// refused certificate or a missing STARTTLS end the message's sending at once. "Anuluj" stops
// after the message being sent. Waiting messages stay in the table, so a restart loses none.

#include <atomic>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include "dormo/mail/MimeMessage.h"
#include "dormo/mail/SmtpSender.h"

class TADOConnection;

namespace dormo::mail {

enum StanWiadomosci
{
    Oczekuje = 0,
    Wyslana = 1,
    Niewyslana = 2,
};

struct TOutboxJob
{
    int Id = 0;
    TSmtpServer Server;
    QString From;
    QStringList Recipients;
    // The message in its final form, built on the worker from Content (its attachments read
    // there), Created and Seed.
    QByteArray Data;
    TMimeContent Content;
    QDateTime Created;
    QByteArray Seed;
    // Why the message cannot go (its account is not usable here); empty when it can.
    QString Problem;
};

struct TOutboxResult
{
    int Id = 0;
    bool Ok = false;
    int Tries = 0;
    QString Error;
};

class TOutboxStatus;

class TOutbox : public QObject
{
    Q_OBJECT
public:
    static TOutbox& Instance();
    ~TOutbox() override;

    // Sends the waiting messages on the worker; when it is already sending, it looks again for
    // new ones when it ends.
    void Start();
    // Claims the waiting messages this outbox has not taken, on the caller's connection and in
    // the transaction it is in: a caller that writes messages has them claimed in its own commit.
    // Once that commits, Start(claimed) sends them as Start does; a rollback leaves nothing taken.
    QList<TOutboxJob> Claim(TADOConnection& db);
    void Start(QList<TOutboxJob> claimed);
    bool Running() const;
    // Stops after the message being sent.
    void Cancel();
    // Waits for the worker to end and records what it did (used at the end of the program and
    // by tests, which drive the worker without an event loop).
    void Finish();

    // The pause before a message refused with a 4xx reply is tried again, in milliseconds.
    static void SetRetryPause(int milliseconds);
    static constexpr int kRetries = 3;

    // The message given back to the outbox as waiting, its tries counted anew.
    static void Ponow(int id);
    static void Usun(int id);

    // One message, its tries included (run on the worker).
    // The attachments read on the worker's connection and the message built (run on the worker);
    // a failed read gives the message's result, empty otherwise.
    static QString Build(TOutboxJob& job, TADOConnection& db);
    static TOutboxResult SendOne(const TOutboxJob& job, const std::atomic_bool& cancelled, QMutex& pauseLock,
                                 QWaitCondition& pause);

Q_SIGNALS:
    // A message was recorded or the outbox changed otherwise.
    void Changed();
    void Progress(int done, int total);

private:
    TOutbox();
    // Claimed in a transaction of a connection of its own.
    QList<TOutboxJob> LoadWaiting();
    // Start with the messages a caller claimed, or claiming them itself when given none.
    void start(QList<TOutboxJob>* claimed);
    void Drain();
    // The status bar's text: the message being sent of all taken in this run.
    void ShowProgress();
    void WorkerEnded();
    void Record(const QList<TOutboxResult>& results);

    QThread* m_worker = nullptr;
    std::atomic_bool m_cancelled = false;
    QMutex m_lock;
    QWaitCondition m_pause;
    // Under m_lock: the messages the worker has still to send, whether it took its last one,
    // its results not yet recorded, and the count for the status bar.
    QList<TOutboxJob> m_queue;
    bool m_workerDone = true;
    QList<TOutboxResult> m_results;
    int m_done = 0;
    int m_total = 0;
    // The messages handed to the worker (main thread only).
    QSet<int> m_taken;
    QPointer<TOutboxStatus> m_status;
};

} // namespace dormo::mail
