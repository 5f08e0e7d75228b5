#include "support/LocalSmtpServer.h"

#include <QFile>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <functional>
#include <optional>

namespace {

QByteArray tlsFile(const QByteArray& name)
{
    QFile file(QStringLiteral(DORMO_TEST_DATA_DIR "/tls/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits for a whole line; an empty result when the client went away. The waits only guard
// against a client that never answers; a test never reaches them.
std::optional<QByteArray> readLine(QSslSocket& socket)
{
    while (!socket.canReadLine()) {
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) return std::nullopt;
        if (!socket.waitForReadyRead(10000)) return std::nullopt;
    }
    QByteArray line = socket.readLine();
    if (line.endsWith("\r\n")) line.chop(2);
    else if (line.endsWith('\n')) line.chop(1);
    return line;
}

void reply(QSslSocket& socket, const QByteArray& text)
{
    socket.write(text + "\r\n");
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(10000)) {
    }
}

// Keeps the accepted sockets' descriptors for the TLS socket to take over.
class DescriptorServer : public QTcpServer
{
public:
    QList<qintptr> Accepted;

protected:
    void incomingConnection(qintptr descriptor) override { Accepted << descriptor; }
};

QSemaphore& listening()
{
    static QSemaphore s;
    return s;
}

} // namespace

TLocalSmtpServer::TLocalSmtpServer(TTls tls, TCertificate certificate) : m_tls(tls), m_certificate(certificate) {}

TLocalSmtpServer::~TLocalSmtpServer()
{
    m_stop = true;
    m_hold = false;
    m_release.release();
    wait();
}

bool TLocalSmtpServer::WaitForHeld()
{
    return m_held.tryAcquire(1, 30000);
}

bool TLocalSmtpServer::Begin()
{
    start();
    listening().acquire();
    return m_port != 0;
}

void TLocalSmtpServer::QueueDataReplies(const QList<QByteArray>& replies)
{
    QMutexLocker locker(&m_lock);
    m_dataReplies += replies;
}

QList<TLocalSmtpServer::TSession> TLocalSmtpServer::Sessions() const
{
    QMutexLocker locker(&m_lock);
    return m_sessions;
}

QList<QByteArray> TLocalSmtpServer::Messages() const
{
    QList<QByteArray> all;
    for (const TSession& s : Sessions()) all += s.Messages;
    return all;
}

void TLocalSmtpServer::run()
{
    DescriptorServer server;
    const bool ok = server.listen(QHostAddress::LocalHost, 0);
    m_port = ok ? server.serverPort() : 0;
    listening().release();
    if (!ok) return;
    while (!m_stop) {
        if (server.Accepted.isEmpty() && !server.waitForNewConnection(50)) continue;
        if (server.Accepted.isEmpty()) continue;
        QSslSocket socket;
        socket.setSocketDescriptor(server.Accepted.takeFirst());
        const char* stem = m_certificate == TCertificate::Trusted ? "server" : "stranger";
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(tlsFile(QByteArray(stem) + ".pem"), QSsl::Pem));
        tls.setPrivateKey(QSslKey(tlsFile(QByteArray(stem) + ".key"), QSsl::Rsa, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.setSslConfiguration(tls);
        {
            QMutexLocker locker(&m_lock);
            m_sessions.append(TSession{});
        }
        Serve(socket);
        socket.abort();
    }
}

void TLocalSmtpServer::Serve(QSslSocket& socket)
{
    const auto session = [this](const std::function<void(TSession&)>& change) {
        QMutexLocker locker(&m_lock);
        change(m_sessions.last());
    };
    if (m_tls == TTls::Implicit) {
        socket.startServerEncryption();
        if (!socket.waitForEncrypted(10000)) return;
        session([](TSession& s) { s.Encrypted = true; });
    }
    reply(socket, "220 127.0.0.1 ESMTP test");
    for (;;) {
        const std::optional<QByteArray> read = readLine(socket);
        if (!read) return;
        const QByteArray line = *read;
        const QByteArray verb = line.split(' ').first().toUpper();
        session([&](TSession& s) { s.Commands << (verb == "AUTH" ? line.left(10).trimmed() : line); });
        if (verb == "EHLO" || verb == "HELO") {
            QList<QByteArray> lines{"250-127.0.0.1"};
            if (m_tls == TTls::StartTls && !socket.isEncrypted()) lines << "250-STARTTLS";
            lines << "250-AUTH PLAIN LOGIN" << "250 8BITMIME";
            for (const QByteArray& l : lines) reply(socket, l);
        } else if (verb == "STARTTLS" && m_tls == TTls::StartTls) {
            reply(socket, "220 Ready to start TLS");
            socket.startServerEncryption();
            if (!socket.waitForEncrypted(10000)) return;
            session([](TSession& s) { s.Encrypted = true; });
        } else if (verb == "AUTH") {
            const QList<QByteArray> parts = line.split(' ');
            const QByteArray mechanism = parts.value(1).toUpper();
            if (mechanism == "PLAIN") {
                QByteArray data = parts.value(2);
                if (data.isEmpty()) {
                    reply(socket, "334 ");
                    data = readLine(socket).value_or(QByteArray());
                }
                const QList<QByteArray> fields = QByteArray::fromBase64(data).split('\0');
                session([&](TSession& s) {
                    s.Login = fields.value(1);
                    s.Password = fields.value(2);
                });
            } else {
                QByteArray user = parts.value(2);
                if (user.isEmpty()) {
                    reply(socket, "334 VXNlcm5hbWU6");
                    user = readLine(socket).value_or(QByteArray());
                }
                reply(socket, "334 UGFzc3dvcmQ6");
                const QByteArray password = readLine(socket).value_or(QByteArray());
                session([&](TSession& s) {
                    s.Login = QByteArray::fromBase64(user);
                    s.Password = QByteArray::fromBase64(password);
                });
            }
            reply(socket, "235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            session([&](TSession& s) { s.MailFrom = line.mid(line.indexOf(':') + 1).trimmed(); });
            reply(socket, "250 2.1.0 OK");
        } else if (verb == "RCPT") {
            session([&](TSession& s) { s.RcptTo << line.mid(line.indexOf(':') + 1).trimmed(); });
            reply(socket, "250 2.1.5 OK");
        } else if (verb == "DATA") {
            reply(socket, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            for (;;) {
                const std::optional<QByteArray> dataLine = readLine(socket);
                if (!dataLine) return;
                QByteArray l = *dataLine;
                if (l == ".") break;
                if (l.startsWith('.')) l.remove(0, 1);
                data += l + "\r\n";
            }
            if (m_hold) {
                m_held.release();
                m_release.tryAcquire(1, 30000);
            }
            QByteArray answer = "250 2.0.0 OK queued";
            {
                QMutexLocker locker(&m_lock);
                if (!m_dataReplies.isEmpty()) answer = m_dataReplies.takeFirst();
                if (answer.startsWith('2')) m_sessions.last().Messages << data;
            }
            reply(socket, answer);
        } else if (verb == "RSET" || verb == "NOOP") {
            reply(socket, "250 OK");
        } else if (verb == "QUIT") {
            reply(socket, "221 Bye");
            return;
        } else {
            reply(socket, "502 5.5.2 Command not recognized");
        }
    }
}
