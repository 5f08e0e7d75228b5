#include "dormo/mainwindow/WindowMessages.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr qsizetype kLineLimit = 128;

// The peer runs as the same system user.
bool samePeerUser(const QLocalSocket* socket)
{
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
#else
    Q_UNUSED(socket);
    return false;
#endif
}

} // namespace

bool ParseWindowMessage(const QByteArray& line, TWindowMessage& out)
{
    static const QRegularExpression shape(QStringLiteral("\\A(\\d{1,10}) (-?\\d{1,18}) (-?\\d{1,18})\\z"));
    if (line.size() > kLineLimit)
        return false;
    const QRegularExpressionMatch match = shape.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 message = match.captured(1).toLongLong(&ok);
    if (!ok || message > 0xFFFF)
        return false;
    out.message = int(message);
    out.wParam = match.captured(2).toLongLong(&ok);
    if (!ok)
        return false;
    out.lParam = match.captured(3).toLongLong(&ok);
    return ok;
}

TWindowMessages::TWindowMessages(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TWindowMessages::accept);
}

TWindowMessages::~TWindowMessages()
{
    m_server->close();
}

QString TWindowMessages::SocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QString user = qEnvironmentVariable("USER");
    user.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")));
    return folder + QStringLiteral("/velmo-dormo-") + (user.isEmpty() ? QString::number(geteuid()) : user) +
           QStringLiteral(".sock");
}

QString TWindowMessages::ServerPath() const
{
    return m_server->fullServerName();
}

bool TWindowMessages::Listen()
{
    const QString path = SocketPath();
    if (m_server->listen(path))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A socket file is left: when a program answers on it, it serves the user; otherwise it is
    // the stale file of one that ended.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) {
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void TWindowMessages::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!samePeerUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void TWindowMessages::read(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kLineLimit + 2);
        if (!line.endsWith('\n')) {
            socket->abort();
            return;
        }
        line.chop(1);
        TWindowMessage message;
        if (ParseWindowMessage(line, message) && m_handler)
            m_handler(message);
    }
    // A peer that sends a long line without its end is cut off.
    if (socket->bytesAvailable() > kLineLimit)
        socket->abort();
}

#include "moc_WindowMessages.cpp"
