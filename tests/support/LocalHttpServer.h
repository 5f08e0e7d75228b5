#pragma once
// A small HTTP server on 127.0.0.1 for tests of the program's service clients.
//
// Answers are scripted by method and path: a path with a query ("/a?b=1") must match the request's
// whole target, a path without one matches the request's path whatever its query. An answer can
// be held back (a slow service): the server then tells the client's call waiting for it that its
// progress delay passed or its time limit ran out, so no test waits on the clock (the test
// programs keep the client's waits themselves, see THttpClient::SetWaitsForTests). An answer with the header "Transfer-Encoding: chunked"
// is sent in chunks without a declared length. A request with no scripted answer gets 404. Every
// request that came is recorded (method, target, headers, body), in order.
//
// It speaks plain HTTP, or HTTPS with the tests' certificates (tests/data/tls): one signed by the
// tests' own authority, which a test makes the client trust (TrustTestAuthority), or one signed by
// nobody the client trusts.
//
// It runs in the thread that made it: the synchronous client's local event loop serves it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

class TLocalHttpServer : public QObject
{
public:
    using THeaders = QList<QPair<QByteArray, QByteArray>>;

    // How an answer comes: at once; after the waiting call's progress window showed; never, the
    // call running out of its time limit first; never, and nothing told to the call (only the
    // clock ends it, for a test of the program's own waits).
    enum class THold { No, AfterProgressDelay, PastTimeLimit, Never };

    struct TAnswer
    {
        int Status = 200;
        THeaders Headers;
        QByteArray Body;
        THold Hold = THold::No;
        // The reason phrase of the status line; unset gives the usual one, empty sends none.
        std::optional<QByteArray> Reason;
    };

    struct TRequest
    {
        QByteArray Method;
        QByteArray Target; // path and query as sent
        THeaders Headers;
        QByteArray Body;

        QByteArray Path() const;
        QByteArray Header(const QByteArray& name) const;
    };

    using THandler = std::function<TAnswer(const TRequest&)>;

    TLocalHttpServer();
    ~TLocalHttpServer() override;

    enum class TCertificate { Trusted, Stranger };

    // Listens on 127.0.0.1 on a free port; false when it cannot.
    bool Start();
    // The same over TLS with the certificate given.
    bool StartTls(TCertificate certificate = TCertificate::Trusted);
    quint16 Port() const;
    // "http://127.0.0.1:<port>", or "https://…" once started over TLS.
    QUrl BaseUrl() const;

    // The client trusts the tests' authority (the setting DORMO_EXTRA_CA_FILE) until the end of the
    // test program.
    static void TrustTestAuthority();

    void Answer(const QByteArray& method, const QByteArray& path, const TAnswer& answer);
    // A JSON answer (Content-Type application/json).
    void AnswerJson(const QByteArray& method, const QByteArray& path, int status, const QByteArray& json,
                    THold hold = THold::No);
    // An answer computed from the request.
    void Handle(const QByteArray& method, const QByteArray& path, THandler handler);
    void Clear();

    const QList<TRequest>& Requests() const { return FRequests; }
    void ClearRequests() { FRequests.clear(); }

private:
    void Listen(QTcpServer* server);
    void Accept();
    void Serve(QTcpSocket* socket);
    void Reply(QTcpSocket* socket, const TRequest& request);

    QTcpServer* FServer = nullptr;
    bool FTls = false;
    QHash<QByteArray, THandler> FScript;
    QList<TRequest> FRequests;
};
