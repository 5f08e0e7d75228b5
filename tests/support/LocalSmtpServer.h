#pragma once
// A small SMTP server on 127.0.0.1 for tests of the program's mail sending. It runs on a thread
// of its own (the program's sending blocks while it speaks), one conversation at a time, and
// records what every conversation said: the commands, the login and password of AUTH (PLAIN or
// LOGIN), the envelope and each message's data as delivered (leading dots unstuffed).
//
// It offers STARTTLS (or not), or speaks TLS from the start, with the tests' certificates
// (tests/data/tls): the one of the tests' authority, or one signed by nobody the client trusts.
// The replies to the end of DATA can be scripted (a "451 …" a few times, a "550 …").

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <atomic>

class QSslSocket;
class QTcpServer;

class TLocalSmtpServer : public QThread
{
public:
    enum class TTls { StartTls, None, Implicit };
    enum class TCertificate { Trusted, Stranger };

    struct TSession
    {
        QList<QByteArray> Commands; // the command words and arguments as sent, AUTH data left out
        bool Encrypted = false;
        QByteArray Login;
        QByteArray Password;
        QByteArray MailFrom;
        QList<QByteArray> RcptTo;
        QList<QByteArray> Messages;
    };

    explicit TLocalSmtpServer(TTls tls = TTls::StartTls, TCertificate certificate = TCertificate::Trusted);
    ~TLocalSmtpServer() override;

    // Listens on a free port of 127.0.0.1 and serves until destroyed; false when it cannot.
    bool Begin();
    quint16 Port() const { return m_port; }

    // The replies to the next ends of DATA, in order; then "250 OK".
    void QueueDataReplies(const QList<QByteArray>& replies);

    // Holds every conversation after its message's data came, before the reply, until Release:
    // the test looks at the program while a message is being sent.
    void HoldAfterData(bool hold) { m_hold = hold; }
    // Waits until a message is held; false when none came (a guard only: a test never reaches it).
    bool WaitForHeld();
    // Lets the held conversation go on.
    void Release() { m_release.release(); }

    QList<TSession> Sessions() const;
    // Every message delivered, over all conversations.
    QList<QByteArray> Messages() const;

protected:
    void run() override;

private:
    void Serve(QSslSocket& socket);

    TTls m_tls;
    TCertificate m_certificate;
    quint16 m_port = 0;
    std::atomic_bool m_stop = false;
    std::atomic_bool m_hold = false;
    QSemaphore m_held;
    QSemaphore m_release;
    mutable QMutex m_lock;
    QList<QByteArray> m_dataReplies;
    QList<TSession> m_sessions;
};
