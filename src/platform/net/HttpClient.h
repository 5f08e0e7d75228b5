#pragma once
// A synchronous HTTP(S) client for the program's calls to outside services (public registers).
//
// One call waits for its answer in a local event loop, at most the time limit, and hands back the
// status, the headers and the body. Only HTTPS is spoken to the outside, with Qt's certificate
// checks left on (a certificate error fails the call); plain http is allowed only to this machine
// (127.0.0.1, ::1, localhost), where the tests' local server listens. Redirects are followed only
// within the same origin, so an answer cannot send the call to another host.
//
// The client carries no credentials of its own: whatever a service needs travels in the headers
// or the body its caller gives.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct THttpRequest
{
    QByteArray Method = "GET";
    QUrl Url;
    THttpHeaders Headers;
    QByteArray Body;
};

struct THttpResponse
{
    // The HTTP status of the answer; 0 when no answer came (refused address, network or TLS
    // error, time limit).
    int Status = 0;
    THttpHeaders Headers;
    QByteArray Body;
    // Empty when an answer with a status below 400 came; otherwise what went wrong, in words
    // fit for the user (for an HTTP error the body is still here, services put their own
    // message in it).
    QString Error;
    // The call ran out of its time limit.
    bool TimedOut = false;

    bool Answered() const { return Status != 0; }
    bool Ok() const { return Error.isEmpty(); }
    // The value of the answer's header (case-insensitive name), empty when it has none.
    QByteArray Header(const QByteArray& name) const;
};

class THttpClient
{
public:
    static constexpr int DefaultTimeoutMs = 30000;

    explicit THttpClient(int timeoutMs = DefaultTimeoutMs);

    int TimeoutMs() const { return FTimeoutMs; }
    void SetTimeoutMs(int timeoutMs) { FTimeoutMs = timeoutMs; }

    THttpResponse Send(const THttpRequest& request) const;
    THttpResponse Get(const QUrl& url, const THttpHeaders& headers = {}) const;
    THttpResponse Post(const QUrl& url, const QByteArray& body, const THttpHeaders& headers = {}) const;

    // Empty when the client may call the address, otherwise why not (not https, plain http to
    // another machine, no host).
    static QString AddressProblem(const QUrl& url);

private:
    int FTimeoutMs;
};
