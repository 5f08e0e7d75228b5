#include "platform/net/HttpClient.h"

#include <functional>
#include <memory>
#include <utility>

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>

#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"

QByteArray THttpResponse::Header(const QByteArray& name) const
{
    for (const auto& header : Headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

THttpClient::THttpClient(int timeoutMs)
    : FTimeoutMs(timeoutMs)
{
}

bool THttpClient::IsThisMachine(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const bool bracketed = host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'));
    const QHostAddress address(bracketed ? host.mid(1, host.size() - 2) : host);
    return !address.isNull() && address.isLoopback();
}

QString THttpClient::AddressProblem(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Nieprawidłowy adres usługi: \"%1\".").arg(url.toString(QUrl::RemoveUserInfo));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && IsThisMachine(url.host()))
        return {};
    return QStringLiteral("Adres usługi \"%1\" nie jest adresem HTTPS; połączenie bez szyfrowania "
                          "jest dozwolone tylko z tym komputerem.")
        .arg(url.toString(QUrl::RemoveUserInfo));
}

THttpResponse THttpClient::Get(const QUrl& url, const THttpHeaders& headers) const
{
    return Send(THttpRequest{"GET", url, headers, {}});
}

THttpResponse THttpClient::Post(const QUrl& url, const QByteArray& body, const THttpHeaders& headers) const
{
    return Send(THttpRequest{"POST", url, headers, body});
}

namespace {

// The user's words for a failure of the kind; host names the service's server.
QString httpFailureText(THttpFailure failure, const QString& host, int timeoutMs, int status, qint64 maxBytes)
{
    switch (failure) {
    case THttpFailure::None:
    case THttpFailure::Address:
        break;
    case THttpFailure::HostNotFound:
        return QStringLiteral("Nie znaleziono serwera %1: sprawdź adres usługi i połączenie z Internetem.").arg(host);
    case THttpFailure::Refused:
        return QStringLiteral("Serwer %1 odmówił połączenia: usługa nie działa albo adres usługi jest błędny.").arg(host);
    case THttpFailure::TimedOut:
        return QStringLiteral("Usługa pod adresem %1 nie odpowiedziała w ciągu %2 s.").arg(host).arg((timeoutMs + 999) / 1000);
    case THttpFailure::Certificate:
        return QStringLiteral("Nie można bezpiecznie połączyć się z serwerem %1: jego certyfikat nie został przyjęty.")
            .arg(host);
    case THttpFailure::Network:
        return QStringLiteral("Nie udało się połączyć z usługą pod adresem %1: połączenie zostało przerwane.").arg(host);
    case THttpFailure::HttpStatus:
        return QStringLiteral("Usługa odpowiedziała błędem HTTP %1.").arg(status);
    case THttpFailure::TooLarge:
        return QStringLiteral("Odpowiedź usługi pod adresem %1 jest za duża (ponad %2 MB) i nie została przyjęta.")
            .arg(host)
            .arg(maxBytes / (1024 * 1024));
    case THttpFailure::Cancelled:
        return QStringLiteral("Przerwano zapytanie do usługi pod adresem %1.").arg(host);
    case THttpFailure::Redirect:
        return QStringLiteral("Serwer %1 przekierował zapytanie pod inny adres (inny serwer albo połączenie bez "
                              "szyfrowania), więc nie zostało ono wysłane dalej.")
            .arg(host);
    }
    return {};
}

THttpFailure httpFailureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return THttpFailure::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return THttpFailure::Refused;
    case QNetworkReply::TimeoutError:
        return THttpFailure::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return THttpFailure::Certificate;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return THttpFailure::Redirect;
    default:
        return THttpFailure::Network;
    }
}

// The system's authorities and, for a test's local server, the one its environment names.
// Reading the system's store takes a while, so it is read once.
QList<QSslCertificate> httpTrustedAuthorities()
{
    static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QList<QSslCertificate> authorities = system;
    const QString extra = qEnvironmentVariable("DORMO_EXTRA_CA_FILE");
    if (!extra.isEmpty())
        authorities += QSslCertificate::fromPath(extra, QSsl::Pem);
    return authorities;
}

THttpClient::TWaits g_httpWaits = THttpClient::TWaits::ByTheClock;

// The ends of the waits of the call waiting now, for a test that keeps them itself.
struct HttpWaitingCall
{
    std::function<void()> pastProgressDelay;
    std::function<void()> outOfTime;
};
HttpWaitingCall* g_httpWaitingCall = nullptr;
// How long a test's run-out waits for the client to hear that its request left.
constexpr int RunOutGraceMs = 2000;

} // namespace

void THttpClient::SetWaitsForTests(TWaits waits)
{
    g_httpWaits = waits;
}

void THttpClient::PassProgressDelayForTests()
{
    if (g_httpWaitingCall) g_httpWaitingCall->pastProgressDelay();
}

void THttpClient::RunOutTimeLimitForTests()
{
    if (g_httpWaitingCall) g_httpWaitingCall->outOfTime();
}

THttpResponse THttpClient::Send(const THttpRequest& request) const
{
    THttpResponse response;
    response.Error = AddressProblem(request.Url);
    if (!response.Error.isEmpty()) {
        response.Failure = THttpFailure::Address;
        return response;
    }

    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    if (!request.Proxy.isEmpty()) {
        const qsizetype colon = request.Proxy.lastIndexOf(QLatin1Char(':'));
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, request.Proxy.left(colon),
                                       quint16(colon < 0 ? 8080 : request.Proxy.mid(colon + 1).toUInt())));
    }
    QNetworkRequest netRequest(request.Url);
    for (const auto& header : request.Headers)
        netRequest.setRawHeader(header.first, header.second);
    if (request.Url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        qEnvironmentVariableIsSet("DORMO_EXTRA_CA_FILE")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(httpTrustedAuthorities());
        netRequest.setSslConfiguration(tls);
    }

    const qint64 maxBytes = FMaxBytes;
    QNetworkReply* reply = network.sendCustomRequest(netRequest, request.Method, request.Body);
    if (FEvents.Connecting)
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, FEvents.Connecting);
    if (FEvents.RequestSent)
        QObject::connect(reply, &QNetworkReply::requestSent, reply, FEvents.RequestSent);
    if (FEvents.Redirected)
        QObject::connect(reply, &QNetworkReply::redirected, reply, FEvents.Redirected);
    if (FEvents.HeadersReceived)
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, FEvents.HeadersReceived);
    if (FEvents.Progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, FEvents.Progress);
    QStringList sslProblems;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&sslProblems](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            sslProblems << error.errorString();
    });

    QEventLoop loop;
    THttpFailure stop = THttpFailure::None;
    const auto abortFor = [&](THttpFailure why) {
        if (stop == THttpFailure::None)
            stop = why;
        if (!reply->isFinished())
            reply->abort();
        loop.quit();
    };
    // The answer is taken as it comes, so one bigger than the limit is refused before it is read
    // whole; a declared length over the limit is refused at once.
    QByteArray body;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            abortFor(THttpFailure::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (stop != THttpFailure::None)
            return;
        body += reply->read(maxBytes + 1 - body.size());
        if (body.size() > maxBytes)
            abortFor(THttpFailure::TooLarge);
    });
    const bool byTheClock = g_httpWaits == TWaits::ByTheClock;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { abortFor(THttpFailure::TimedOut); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (byTheClock) limit.start(FTimeoutMs);
    // A test runs the time limit out once its server holds the whole request; the client learns
    // that the request left through a signal queued from the network thread, which may come
    // later. The limit then runs out when that signal comes (or after a grace period, for a
    // request whose leaving is never signalled), as it would on a real clock.
    bool requestLeft = false;
    bool runOutPending = false;
    QTimer runOutGrace;
    runOutGrace.setSingleShot(true);
    QObject::connect(&runOutGrace, &QTimer::timeout, &loop, [&] { abortFor(THttpFailure::TimedOut); });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        requestLeft = true;
        if (runOutPending) abortFor(THttpFailure::TimedOut);
    });
    const auto runOutForTests = [&] {
        if (requestLeft) {
            abortFor(THttpFailure::TimedOut);
            return;
        }
        runOutPending = true;
        runOutGrace.start(RunOutGraceMs);
    };
    // A quick answer comes without a window and without the user's input; a slow one shows the
    // progress window, which takes input (its "Anuluj") while the others are blocked by it.
    if (!reply->isFinished() && stop == THttpFailure::None) {
        QTimer delay;
        delay.setSingleShot(true);
        QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (!FProgressText.isEmpty() && byTheClock)
            delay.start(ProgressDelayMs);
        HttpWaitingCall waiting{[&] {
                                    if (!FProgressText.isEmpty()) loop.quit();
                                },
                                runOutForTests};
        HttpWaitingCall* outer = std::exchange(g_httpWaitingCall, &waiting);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        g_httpWaitingCall = outer;
    }
    std::unique_ptr<UiProgress> progress;
    if (!reply->isFinished() && stop == THttpFailure::None && !FProgressText.isEmpty()) {
        progress = UiService::Current().Progress(FProgressCaption, FProgressText,
                                                 [&] { abortFor(THttpFailure::Cancelled); });
        HttpWaitingCall waiting{[] {}, runOutForTests};
        HttpWaitingCall* outer = std::exchange(g_httpWaitingCall, &waiting);
        if (!reply->isFinished() && stop == THttpFailure::None)
            loop.exec();
        g_httpWaitingCall = outer;
    }
    progress.reset();
    limit.stop();

    const QString host = request.Url.host();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.TimedOut = stop == THttpFailure::TimedOut;
    if (stop != THttpFailure::None) {
        response.Failure = stop;
        response.Detail = reply->errorString();
    } else if (reply->error() == QNetworkReply::InsecureRedirectError ||
               reply->error() == QNetworkReply::TooManyRedirectsError) {
        // The redirect that was refused is not the service's answer.
        response.Failure = THttpFailure::Redirect;
        response.Detail = reply->errorString();
    } else if (status.isValid() && status.toInt() > 0) {
        response.Status = status.toInt();
        response.StatusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        body += reply->read(maxBytes + 1 - body.size());
        if (body.size() > maxBytes) {
            response.Status = 0;
            response.Failure = THttpFailure::TooLarge;
        } else {
            response.Body = body;
            for (const auto& pair : reply->rawHeaderPairs())
                response.Headers << pair;
            if (response.Status >= 400) {
                response.Failure = THttpFailure::HttpStatus;
                response.Detail = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            }
        }
    } else {
        response.Failure = sslProblems.isEmpty() ? httpFailureOf(reply->error()) : THttpFailure::Certificate;
        response.Detail = reply->errorString();
        if (!sslProblems.isEmpty())
            response.Detail += QStringLiteral(" (") + sslProblems.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    if (response.Failure != THttpFailure::None) {
        response.Error = httpFailureText(response.Failure, host, FTimeoutMs, response.Status, maxBytes);
        THandleException::SaveToEventLog(QStringLiteral("HTTP %1 %2: %3%4")
                                             .arg(QString::fromLatin1(request.Method),
                                                  request.Url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo),
                                                  response.Error,
                                                  response.Detail.isEmpty() ? QString()
                                                                            : QStringLiteral(" [") + response.Detail +
                                                                                  QLatin1Char(']')),
                                         response.Failure == THttpFailure::Cancelled ? EVENTLOG_INFORMATION_TYPE
                                                                                      : EVENTLOG_WARNING_TYPE);
    }
    delete reply;
    return response;
}
