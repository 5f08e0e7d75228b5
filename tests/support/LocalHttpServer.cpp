#include "support/LocalHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/net/HttpClient.h"

namespace {

QByteArray localHttpKey(const QByteArray& method, const QByteArray& path)
{
    return method.toUpper() + ' ' + path;
}

QByteArray localHttpReason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 300: return "Multiple Choices";
    case 302: return "Found";
    case 404: return "Not Found";
    case 418: return "I'm a teapot";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

QByteArray TLocalHttpServer::TRequest::Path() const
{
    const qsizetype query = Target.indexOf('?');
    return query < 0 ? Target : Target.left(query);
}

QByteArray TLocalHttpServer::TRequest::Header(const QByteArray& name) const
{
    for (const auto& header : Headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

TLocalHttpServer::TLocalHttpServer() = default;

TLocalHttpServer::~TLocalHttpServer() = default;

void TLocalHttpServer::Listen(QTcpServer* server)
{
    FServer = server;
    connect(FServer, &QTcpServer::newConnection, this, &TLocalHttpServer::Accept);
    // A TLS connection is handed over once its handshake is done.
    connect(FServer, &QTcpServer::pendingConnectionAvailable, this, &TLocalHttpServer::Accept);
}

void TLocalHttpServer::Accept()
{
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request may have come with the end of the handshake, before anyone listened.
        if (socket->bytesAvailable() > 0)
            Serve(socket);
    }
}

bool TLocalHttpServer::Start()
{
    Listen(new QTcpServer(this));
    return FServer->listen(QHostAddress::LocalHost, 0);
}

static QByteArray localHttpTlsFile(const char* name)
{
    QFile file(QStringLiteral(DORMO_TEST_DATA_DIR "/tls/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TLocalHttpServer::StartTls(TCertificate certificate)
{
    const char* stem = certificate == TCertificate::Trusted ? "server" : "stranger";
    const QSslCertificate own(localHttpTlsFile((QByteArray(stem) + ".pem").constData()), QSsl::Pem);
    const QSslKey key(localHttpTlsFile((QByteArray(stem) + ".key").constData()), QSsl::Rsa, QSsl::Pem);
    if (own.isNull() || key.isNull())
        return false;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(own);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // the client shows no certificate
    auto* server = new QSslServer(this);
    server->setSslConfiguration(tls);
    FTls = true;
    Listen(server);
    return FServer->listen(QHostAddress::LocalHost, 0);
}

void TLocalHttpServer::TrustTestAuthority()
{
    qputenv("DORMO_EXTRA_CA_FILE", QByteArray(DORMO_TEST_DATA_DIR "/tls/ca.pem"));
}

quint16 TLocalHttpServer::Port() const
{
    return FServer ? FServer->serverPort() : 0;
}

QUrl TLocalHttpServer::BaseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(FTls ? QStringLiteral("https") : QStringLiteral("http")).arg(Port()));
}

void TLocalHttpServer::Answer(const QByteArray& method, const QByteArray& path, const TAnswer& answer)
{
    Handle(method, path, [answer](const TRequest&) { return answer; });
}

void TLocalHttpServer::AnswerJson(const QByteArray& method, const QByteArray& path, int status,
                                  const QByteArray& json, THold hold)
{
    Answer(method, path, TAnswer{status, {{"Content-Type", "application/json"}}, json, hold});
}

void TLocalHttpServer::Handle(const QByteArray& method, const QByteArray& path, THandler handler)
{
    FScript.insert(localHttpKey(method, path), std::move(handler));
}

void TLocalHttpServer::Clear()
{
    FScript.clear();
}

void TLocalHttpServer::Serve(QTcpSocket* socket)
{
    // The whole request is read before it is answered: the head, then Content-Length bytes.
    QByteArray buffer = socket->property("localHttpBuffer").toByteArray() + socket->readAll();
    socket->setProperty("localHttpBuffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    TRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers << qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = request.Header("Content-Length").toLongLong();
    if (buffer.size() - (headEnd + 4) < length)
        return;
    request.Body = buffer.mid(headEnd + 4, length);
    socket->setProperty("localHttpBuffer", QByteArray());
    FRequests << request;
    Reply(socket, request);
}

void TLocalHttpServer::Reply(QTcpSocket* socket, const TRequest& request)
{
    THandler handler = FScript.value(localHttpKey(request.Method, request.Target));
    if (!handler)
        handler = FScript.value(localHttpKey(request.Method, request.Path()));
    const TAnswer answer = handler ? handler(request) : TAnswer{404, {}, "no scripted answer"};

    QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + answer.Reason.value_or(localHttpReason(answer.Status)) + "\r\n";
    bool chunked = false;
    for (const auto& header : answer.Headers) {
        text += header.first + ": " + header.second + "\r\n";
        chunked = chunked || (header.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 &&
                              header.second.compare("chunked", Qt::CaseInsensitive) == 0);
    }
    if (chunked) {
        // No length is declared: the body comes in pieces, each with its own size.
        text += "Connection: close\r\n\r\n";
        constexpr qsizetype piece = 64 * 1024;
        for (qsizetype at = 0; at < answer.Body.size(); at += piece) {
            const QByteArray part = answer.Body.mid(at, piece);
            text += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        text += "0\r\n\r\n";
    } else {
        text += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\nConnection: close\r\n\r\n";
        text += answer.Body;
    }

    QPointer<QTcpSocket> guarded(socket);
    auto send = [guarded, text] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        guarded->write(text);
        guarded->disconnectFromHost();
    };
    switch (answer.Hold) {
    case THold::No:
        send();
        break;
    case THold::AfterProgressDelay:
        // The call shows its progress window first; the answer follows once events run again.
        THttpClient::PassProgressDelayForTests();
        QTimer::singleShot(0, this, send);
        break;
    case THold::PastTimeLimit:
        THttpClient::RunOutTimeLimitForTests();
        break;
    case THold::Never:
        break;
    }
}
