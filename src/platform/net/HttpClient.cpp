#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStringList>
#include <QTimer>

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

static bool httpClientIsLocalHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString THttpClient::AddressProblem(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Nieprawidłowy adres usługi: \"%1\".").arg(url.toString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && httpClientIsLocalHost(url.host()))
        return {};
    return QStringLiteral("Adres usługi \"%1\" nie jest adresem HTTPS; połączenie bez szyfrowania "
                          "jest dozwolone tylko z tym komputerem.")
        .arg(url.toString());
}

THttpResponse THttpClient::Get(const QUrl& url, const THttpHeaders& headers) const
{
    return Send(THttpRequest{"GET", url, headers, {}});
}

THttpResponse THttpClient::Post(const QUrl& url, const QByteArray& body, const THttpHeaders& headers) const
{
    return Send(THttpRequest{"POST", url, headers, body});
}

THttpResponse THttpClient::Send(const THttpRequest& request) const
{
    THttpResponse response;
    response.Error = AddressProblem(request.Url);
    if (!response.Error.isEmpty())
        return response;

    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkRequest netRequest(request.Url);
    for (const auto& header : request.Headers)
        netRequest.setRawHeader(header.first, header.second);

    QNetworkReply* reply = network.sendCustomRequest(netRequest, request.Method, request.Body);
    QStringList sslProblems;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&sslProblems](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            sslProblems << error.errorString();
    });

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(FTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.TimedOut = timedOut;
    if (timedOut) {
        response.Error = QStringLiteral("Usługa pod adresem %1 nie odpowiedziała w ciągu %2 s.")
                             .arg(request.Url.host())
                             .arg((FTimeoutMs + 999) / 1000);
    } else if (status.isValid() && status.toInt() > 0) {
        response.Status = status.toInt();
        response.Body = reply->readAll();
        for (const auto& pair : reply->rawHeaderPairs())
            response.Headers << pair;
        if (response.Status >= 400) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            response.Error = QStringLiteral("Usługa odpowiedziała błędem HTTP %1%2.")
                                 .arg(response.Status)
                                 .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        }
    } else {
        QString cause = reply->errorString();
        if (!sslProblems.isEmpty())
            cause = QStringLiteral("błąd certyfikatu: %1").arg(sslProblems.join(QStringLiteral("; ")));
        response.Error = QStringLiteral("Nie udało się połączyć z usługą pod adresem %1: %2")
                             .arg(request.Url.host(), cause);
    }
    delete reply;
    return response;
}
