#include "dormo/internet/InternetConnection.h"

#include <QStringList>
#include <QUrl>

#include "dormo/internet/InternetException.h"
#include "platform/base/HandleException.h"
#include "platform/net/HttpClient.h"

namespace Internet {

namespace {

const QString kOpenFailed = QStringLiteral("Wystąpił błąd podczas otwierania połączenia internetowego!");

// "host:port" of a proxy variable's value ("http://proxy.example:3128/" or "proxy.example:3128").
QString proxyHostPort(const QString& value)
{
    const QUrl url = QUrl::fromUserInput(value.trimmed());
    if (!url.isValid() || url.host().isEmpty()) return {};
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

QString environmentSetting(const char* lower, const char* upper)
{
    const QString value = qEnvironmentVariable(lower);
    return value.isEmpty() ? qEnvironmentVariable(upper) : value;
}

} // namespace

void TInternetOption::SetOption(quint32 option, const QByteArray& value, bool root)
{
    QHash<quint32, QByteArray>* options = nullptr;
    if (root && m_connection.RootHandle)
        options = &m_connection.RootHandle->Options;
    else if (!root && m_connection.ConnectHandle)
        options = &m_connection.ConnectHandle->Options;
    if (!options) {
        SetLastInternetError(ErrorCannotConnect, QStringLiteral("Połączenie nie jest otwarte."));
        throw InternetException(
            QStringLiteral("InternetSetOption(%1)").arg(option),
            QStringLiteral("Wystąpił błąd podczas ustawiania konfiguracji połączenia internetowego!"));
    }
    options->insert(option, value);
}

void TInternetOption::SetContext()
{
    const quintptr self = reinterpret_cast<quintptr>(&m_connection);
    SetOption(OptionContextValue, QByteArray(reinterpret_cast<const char*>(&self), sizeof self), true);
}

void TInternetOptionProxy::Refresh()
{
    QStringList proxies;
    const QString http = proxyHostPort(environmentSetting("http_proxy", "HTTP_PROXY"));
    const QString https = proxyHostPort(environmentSetting("https_proxy", "HTTPS_PROXY"));
    if (!http.isEmpty()) proxies << QStringLiteral("http=") + http;
    if (!https.isEmpty()) proxies << QStringLiteral("https=") + https;
    if (proxies.isEmpty()) {
        AccessKind = Direct;
        ProxyList.clear();
        BypassList.clear();
        return;
    }
    AccessKind = NamedProxy;
    ProxyList = proxies.join(QLatin1Char(' '));
    QStringList bypass;
    for (const QString& host :
         environmentSetting("no_proxy", "NO_PROXY").split(QLatin1Char(','), Qt::SkipEmptyParts))
        bypass << host.trimmed();
    BypassList = bypass.join(QLatin1Char(';'));
}

QString TInternetOptionProxy::GetProxyList()
{
    Refresh();
    return ProxyList;
}

QString TInternetOptionProxy::GetBypassList()
{
    Refresh();
    return BypassList;
}

quint32 TInternetOptionProxy::GetAccessType() const
{
    switch (AccessKind) {
    case Preconfigured:
        return 0;
    case PreconfiguredNoAutoProxy:
        return 4;
    case NamedProxy:
        return 3;
    default:
        return 1;
    }
}

quint8 TInternetOptionProxy::KindOfAccessType(quint32 accessType)
{
    switch (accessType) {
    case 0:
        return Preconfigured;
    case 4:
        return PreconfiguredNoAutoProxy;
    case 3:
        return NamedProxy;
    default:
        return Direct;
    }
}

QString TInternetOptionProxy::ProxyFor(const QString& scheme, const QString& host) const
{
    if (AccessKind != NamedProxy || THttpClient::IsThisMachine(host)) return {};
    for (QString entry : BypassList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == QLatin1String("*")) return {};
        if (entry.startsWith(QLatin1String("*.")))
            entry = entry.mid(2);
        else if (entry.startsWith(QLatin1Char('.')))
            entry = entry.mid(1);
        if (host.compare(entry, Qt::CaseInsensitive) == 0 ||
            host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive))
            return {};
    }
    const QString prefix = scheme.toLower() + QLatin1Char('=');
    for (const QString& entry : ProxyList.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (entry.startsWith(prefix)) return entry.mid(prefix.size());
    }
    return {};
}

TInternetConnection::TInternetConnection(const QString& baseUrl)
    : TInternetConnection(baseUrl, TInternetFlag())
{
}

TInternetConnection::TInternetConnection(const QString& baseUrl, const TInternetFlag& flags)
    : Flags(flags), Option(*this), Proxy(*this), URL(baseUrl)
{
}

TInternetConnection::~TInternetConnection()
{
    Disconnect();
    Close();
}

void TInternetConnection::Open()
{
    Close();
    const quint32 flags = Flags.Masked(RootFlagMask);
    const QString bypass = Proxy.GetBypassList();
    const QString proxies = Proxy.GetProxyList();
    auto root = std::make_unique<TRootHandle>();
    root->UserAgent = UserAgent;
    root->AccessType = Proxy.GetAccessType();
    root->ProxyList = proxies;
    root->BypassList = bypass;
    root->Flags = flags;
    RootHandle = std::move(root);
    Option.SetContext();
}

void TInternetConnection::Close()
{
    RootHandle.reset();
}

void TInternetConnection::Connect()
{
    if (!RootHandle) Open();
    Disconnect();
    quint32 service = ServiceHttp;
    if (URL.SchemeNumber == SchemeFtp)
        service = ServiceFtp;
    else if (URL.SchemeNumber == SchemeGopher)
        service = ServiceGopher;
    else if (URL.SchemeNumber == SchemeHttps)
        Flags.SetSecure(true);
    if (URL.HostName.isEmpty()) {
        SetLastInternetError(ErrorNameNotResolved, QStringLiteral("Adres nie ma nazwy serwera."));
        throw InternetException(QStringLiteral("InternetConnect"), kOpenFailed);
    }
    auto handle = std::make_unique<TConnectHandle>();
    handle->HostName = URL.HostName;
    handle->Port = URL.Port;
    handle->UserName = URL.UserName;
    handle->Password = URL.Password;
    handle->Service = service;
    handle->Flags = Flags.Masked(ConnectFlagMask);
    ConnectHandle = std::move(handle);
}

void TInternetConnection::Disconnect()
{
    ConnectHandle.reset();
}

void TInternetConnection::Notify(quint32 status, const void* information)
{
    const auto guarded = [status](const auto& call) {
        try {
            call();
        } catch (...) {
            THandleException::SaveToEventLog(
                ToException(std::current_exception()),
                QStringLiteral("Obsługa powiadomienia %1 połączenia internetowego").arg(status));
        }
    };
    const TEvent* event = nullptr;
    switch (status) {
    case StatusHandleCreated:
        event = &OnHandleCreated;
        break;
    case StatusHandleClosing:
        event = &OnHandleClosing;
        break;
    case StatusResolvingName:
        event = &OnResolvingName;
        break;
    case StatusNameResolved:
        event = &OnNameResolved;
        break;
    case StatusDetectingProxy:
        event = &OnDetectingProxy;
        break;
    case StatusRedirect:
        event = &OnRedirect;
        break;
    case StatusConnectingToServer:
        event = &OnConnectingToServer;
        break;
    case StatusConnectedToServer:
        event = &OnConnectedToServer;
        break;
    case StatusClosingConnection:
        event = &OnClosingConnection;
        break;
    case StatusConnectionClosed:
        event = &OnConnectionClosed;
        break;
    case StatusSendingRequest:
        event = &OnSendingRequest;
        break;
    case StatusRequestComplete:
        event = &OnRequestComplete;
        break;
    case StatusRequestSent:
        event = &OnRequestSent;
        break;
    case StatusReceivingResponse:
        event = &OnReceivingResponse;
        break;
    case StatusResponseReceived:
        event = &OnResponseReceived;
        break;
    case StatusIntermediateResponse:
        event = &OnIntermediateResponse;
        break;
    case StatusP3PHeader:
        event = &OnP3PHeader;
        break;
    case StatusCookieHistory:
        event = &OnCookieHistory;
        break;
    case StatusCookieReceived:
        event = &OnCookieReceived;
        break;
    case StatusCookieSent:
        event = &OnCookieSent;
        break;
    case StatusStateChange:
        if (OnStateChange) guarded([&] { OnStateChange(*this, information); });
        break;
    default:
        break;
    }
    if (event && *event) guarded([&] { (*event)(*this); });
    if (OnStatus) guarded([&] { OnStatus(*this, status); });
}

} // namespace Internet
