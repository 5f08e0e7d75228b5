#pragma once
// A synchronous HTTP(S) client for the program's calls to outside services (public registers).
//
// One call waits for its answer in a local event loop, at most the time limit, and hands back the
// status, the headers and the body. Only HTTPS is spoken to the outside, with Qt's certificate
// checks left on (a certificate error fails the call); plain http is allowed only to this machine
// (127.0.0.1, ::1, localhost), where the tests' local server listens. Redirects are followed only
// within the same origin, so an answer cannot send the call to another host.
//
// A failed call says what kind of failure it was, in Polish words fit for the user; what the
// network library said (in English) goes to the event log only. An answer is read at most up to
// MaxAnswerBytes (a caller may set a smaller or bigger cap); a bigger one is refused. With a
// progress text set, a window with "Anuluj" shows while the call waits; pressing it aborts the call.
//
// Certificates are checked against the system's authorities; a test names one more authority (its
// own local server's) in the environment variable DORMO_EXTRA_CA_FILE, a PEM file. Nothing turns
// the checks off.
//
// The client carries no credentials of its own: whatever a service needs travels in the headers
// or the body its caller gives.

#include <functional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "platform/vcl/Exception.h"

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct THttpRequest
{
    QByteArray Method = "GET";
    QUrl Url;
    THttpHeaders Headers;
    QByteArray Body;
    // "host:port" of the HTTP proxy the call goes through; empty: straight to the server.
    QString Proxy;
};

enum class THttpFailure
{
    None,
    Address,      // not an address the client may call
    HostNotFound, // the name of the server is not known
    Refused,      // nothing listens there
    TimedOut,
    Certificate,  // the server's certificate was not accepted
    Network,      // another failure of the connection
    HttpStatus,   // the service answered with an error status
    TooLarge,     // the answer is bigger than MaxAnswerBytes
    Cancelled,    // the user pressed "Anuluj"
    Redirect,     // the service sent the call on to another origin (another host, or https to http)
};

// What a caller may follow of a call as it goes, each when the network library reports it.
struct THttpEvents
{
    std::function<void()> Connecting;   // a connection to the server is being made
    std::function<void()> RequestSent;  // the request went out whole
    std::function<void(const QUrl&)> Redirected; // the call follows a redirect to that address
    std::function<void()> HeadersReceived;       // the status line and headers came
    std::function<void(qint64 received, qint64 total)> Progress; // body bytes so far; total -1 when unknown
};

// The user cancelled a call to a service: nothing more is to be said or done.
class EHttpCancelled : public EAbort
{
public:
    explicit EHttpCancelled(QString message = QStringLiteral("Przerwano zapytanie do usługi."))
        : EAbort(std::move(message))
    {
    }
};

struct THttpResponse
{
    // The HTTP status of the answer; 0 when no answer came (refused address, network or TLS
    // error, time limit).
    int Status = 0;
    // The reason phrase of the status line as the server sent it ("Not Found"); empty without one.
    QByteArray StatusText;
    THttpHeaders Headers;
    QByteArray Body;
    // Empty when an answer with a status below 400 came; otherwise what went wrong, in words
    // fit for the user (for an HTTP error the body is still here, services put their own
    // message in it).
    QString Error;
    // The call ran out of its time limit.
    bool TimedOut = false;
    THttpFailure Failure = THttpFailure::None;
    // What the network library said of the failure (English), as written to the event log.
    QString Detail;

    bool Answered() const { return Status != 0; }
    bool Ok() const { return Error.isEmpty(); }
    bool Cancelled() const { return Failure == THttpFailure::Cancelled; }
    // The value of the answer's header (case-insensitive name), empty when it has none.
    QByteArray Header(const QByteArray& name) const;
};

class THttpClient
{
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 MaxAnswerBytes = 16 * 1024 * 1024;

    explicit THttpClient(int timeoutMs = DefaultTimeoutMs);

    int TimeoutMs() const { return FTimeoutMs; }
    void SetTimeoutMs(int timeoutMs) { FTimeoutMs = timeoutMs; }
    qint64 MaxBytes() const { return FMaxBytes; }
    void SetMaxBytes(qint64 maxBytes) { FMaxBytes = maxBytes; }
    void SetEvents(THttpEvents events) { FEvents = std::move(events); }
    // The caption and text of the progress window shown while a call waits; no window when the
    // text is empty.
    void SetProgress(const QString& caption, const QString& text)
    {
        FProgressCaption = caption;
        FProgressText = text;
    }

    THttpResponse Send(const THttpRequest& request) const;
    THttpResponse Get(const QUrl& url, const THttpHeaders& headers = {}) const;
    THttpResponse Post(const QUrl& url, const QByteArray& body, const THttpHeaders& headers = {}) const;

    // Empty when the client may call the address, otherwise why not (not https, plain http to
    // another machine, no host).
    static QString AddressProblem(const QUrl& url);
    // The host names this machine: localhost or a loopback address (an IPv6 one with or without
    // its brackets).
    static bool IsThisMachine(const QString& host);

    // The waiting time after which the progress window shows: a quick answer shows none.
    static constexpr int ProgressDelayMs = 400;

    // What ends a call's two waits (the progress window's delay and the time limit) besides its
    // answer. The program always keeps them by the clock. A test program sets ByTheTest in its
    // main: a call then waits for its answer however slow the machine is, and the test's local
    // server, holding an answer back, passes the delay or runs the time limit out of the call
    // that waits, as the clock would have.
    enum class TWaits { ByTheClock, ByTheTest };
    static void SetWaitsForTests(TWaits waits);
    // The call waiting now (none: nothing happens) is past its progress delay: its progress
    // window shows, when it has one.
    static void PassProgressDelayForTests();
    // The call waiting now (none: nothing happens) ran out of its time limit.
    static void RunOutTimeLimitForTests();

private:
    int FTimeoutMs;
    qint64 FMaxBytes = MaxAnswerBytes;
    THttpEvents FEvents;
    QString FProgressCaption;
    QString FProgressText;
};
