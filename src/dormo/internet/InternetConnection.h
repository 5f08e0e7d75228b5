#pragma once
// One HTTP conversation's connection: the flags its requests go by, the proxy settings of the
// system, the server of one base URL, and the events that follow the conversation.
//
// Nothing here opens a socket: the root handle (proxy settings and flags) and the connect handle
// (server and credentials) are what a request needs to be sent through the program's one HTTP
// client (platform/net), which does the talking when the request is sent.
//
// Of the events, a conversation raises those the network library reports: OnConnectingToServer,
// OnRequestSent, OnRedirect, OnResponseReceived and OnReceivingResponse (as the body comes), each
// followed by OnStatus; OnProgress follows the reading of the body. The others never fire here.

#include <functional>
#include <memory>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "dormo/internet/URL.h"

namespace Internet {

class TInternetConnection;

// Bits of the flag word (the usual Internet API's numbers, which stored flag words keep).
enum TInternetFlagBit : quint32
{
    FlagTransferBinary = 0x00000002,
    FlagIgnoreCertDateInvalid = 0x00002000,
    FlagIgnoreCertCnInvalid = 0x00001000,
    FlagIgnoreRedirectToHttp = 0x00008000,
    FlagIgnoreRedirectToHttps = 0x00004000,
    FlagSecure = 0x00800000,
    FlagOffline = 0x01000000,
    FlagAsync = 0x10000000,
    FlagReload = 0x80000000,
};

// Which bits each handle takes of the flag word.
constexpr quint32 RootFlagMask = 0x11000000;    // asynchronous, offline
constexpr quint32 ConnectFlagMask = 0x28800000; // existing connection, passive, secure
// The request takes these; the bits that would ignore a certificate's name or date or let a
// redirect to plain http through are left out, as certificate errors always fail here.
constexpr quint32 RequestFlagMask =
    0x84C9FF10 & ~(FlagIgnoreCertDateInvalid | FlagIgnoreCertCnInvalid | FlagIgnoreRedirectToHttp);

class TInternetFlag
{
public:
    static constexpr quint32 Default = FlagReload | FlagTransferBinary;

    TInternetFlag() : Value(Default) {}
    explicit TInternetFlag(quint32 value) : Value(value) {}
    void SetSecure(bool on) { Value = on ? (Value | FlagSecure) : (Value & ~quint32(FlagSecure)); }
    quint32 Masked(quint32 mask) const { return Value & mask; }

    quint32 Value;
};

// What Open makes: the root of a conversation.
struct TRootHandle
{
    QString UserAgent;
    quint32 AccessType = 1;
    QString ProxyList;
    QString BypassList;
    quint32 Flags = 0;
    QHash<quint32, QByteArray> Options;
};

// What Connect makes: the server and credentials of a conversation.
struct TConnectHandle
{
    QString HostName;
    quint16 Port = 0;
    QString UserName;
    QString Password;
    quint32 Service = 3;
    quint32 Flags = 0;
    QHash<quint32, QByteArray> Options;
};

enum TInternetService : quint32
{
    ServiceFtp = 1,
    ServiceGopher = 2,
    ServiceHttp = 3
};
enum TInternetOptionNumber : quint32
{
    OptionProxy = 38,
    OptionContextValue = 45
};

class TInternetOption
{
public:
    explicit TInternetOption(TInternetConnection& connection) : m_connection(connection) {}
    // Sets an option on the root handle (root) or the connect handle; fails when that is not open.
    void SetOption(quint32 option, const QByteArray& value, bool root);
    // The root handle's context value: the connection itself, which its notifications carry.
    void SetContext();

private:
    TInternetConnection& m_connection;
};

class TInternetOptionProxy
{
public:
    // Access kinds and the access types they stand for.
    enum TAccessKind : quint8
    {
        Direct = 0,
        Preconfigured = 1,
        PreconfiguredNoAutoProxy = 2,
        NamedProxy = 3
    };

    explicit TInternetOptionProxy(TInternetConnection& connection) : m_connection(connection) {}

    // Reads the system's proxy settings (http_proxy, https_proxy and no_proxy on this system): none
    // gives direct access, set ones a named proxy with both lists.
    void Refresh();
    QString GetProxyList();
    QString GetBypassList();
    quint32 GetAccessType() const;
    static quint8 KindOfAccessType(quint32 accessType);

    // The proxy ("host:port") the settings give for a URL's scheme and host; empty for none. This
    // machine is always reached directly.
    QString ProxyFor(const QString& scheme, const QString& host) const;

    quint8 AccessKind = Direct;
    QString ProxyList;
    QString BypassList;

private:
    // The proxy settings are the system's, read alike for every connection: the connection is
    // held for the options' common shape, not read.
    [[maybe_unused]] TInternetConnection& m_connection;
};

// The notifications of a conversation, numbered as the usual Internet API numbers them.
enum TInternetStatus : quint32
{
    StatusResolvingName = 10,
    StatusNameResolved = 11,
    StatusConnectingToServer = 20,
    StatusConnectedToServer = 21,
    StatusSendingRequest = 30,
    StatusRequestSent = 31,
    StatusReceivingResponse = 40,
    StatusResponseReceived = 41,
    StatusClosingConnection = 50,
    StatusConnectionClosed = 51,
    StatusHandleCreated = 60,
    StatusHandleClosing = 70,
    StatusDetectingProxy = 80,
    StatusRequestComplete = 100,
    StatusRedirect = 110,
    StatusIntermediateResponse = 120,
    StatusStateChange = 200,
    StatusCookieSent = 320,
    StatusCookieReceived = 321,
    StatusP3PHeader = 325,
    StatusCookieHistory = 327,
};

class TInternetConnection
{
public:
    using TEvent = std::function<void(TInternetConnection&)>;
    using TStateEvent = std::function<void(TInternetConnection&, const void* information)>;
    using TStatusEvent = std::function<void(TInternetConnection&, quint32 status)>;
    using TProgressEvent = std::function<void(TInternetConnection&, qint64 done, qint64 total)>;

    explicit TInternetConnection(const QString& baseUrl);
    TInternetConnection(const QString& baseUrl, const TInternetFlag& flags);
    ~TInternetConnection();
    TInternetConnection(const TInternetConnection&) = delete;
    TInternetConnection& operator=(const TInternetConnection&) = delete;

    void Open();
    void Close();
    void Connect();
    void Disconnect();
    bool IsConnected() const { return ConnectHandle != nullptr; }

    // Raises the event of a notification, then OnStatus. A handler that fails does not stop the
    // later ones: its failure goes to the event log.
    void Notify(quint32 status, const void* information = nullptr);

    QString UserAgent = QStringLiteral("Mozilla/5.0");
    TInternetFlag Flags;
    TInternetOption Option;
    TInternetOptionProxy Proxy;
    quint32 ReadBufferSize = 1048576;

    TEvent OnHandleCreated;
    TEvent OnHandleClosing;
    TEvent OnResolvingName;
    TEvent OnNameResolved;
    TEvent OnDetectingProxy;
    TEvent OnRedirect;
    TEvent OnConnectingToServer;
    TEvent OnConnectedToServer;
    TEvent OnClosingConnection;
    TEvent OnConnectionClosed;
    TEvent OnSendingRequest;
    TEvent OnRequestComplete;
    TEvent OnRequestSent;
    TEvent OnReceivingResponse;
    TEvent OnResponseReceived;
    TEvent OnIntermediateResponse;
    TEvent OnP3PHeader;
    TEvent OnCookieHistory;
    TEvent OnCookieReceived;
    TEvent OnCookieSent;
    TStateEvent OnStateChange;
    TStatusEvent OnStatus;
    TProgressEvent OnProgress;

    TURL URL;
    std::unique_ptr<TRootHandle> RootHandle;
    std::unique_ptr<TConnectHandle> ConnectHandle;
};

} // namespace Internet
