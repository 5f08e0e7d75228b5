#pragma once
// An HTTP request (verb, URL, accepted media types, headers, body, accepted statuses) and its
// answer (status, headers, body), sent through the program's one HTTP client (platform/net).
//
// Sending waits for the answer at most the time limit (the setting DORMO_INTERNET_TIMEOUT, in
// seconds, 60 by default) and takes an answer of at most DORMO_INTERNET_MAX_MB megabytes (16 by
// default); a call that waits longer than a moment shows the progress window, whose "Anuluj"
// raises EHttpCancelled. A status the request does not accept raises its HttpRequestException; a
// failed conversation raises InternetException, whose text masks the URL's user name and password
// and the values of the Authorization and Cookie headers (as does every line the client logs).

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "dormo/internet/InternetConnection.h"
#include "dormo/internet/InternetException.h"
#include "platform/net/HttpClient.h"

class QIODevice;

namespace Internet {

inline const QString HttpHeaderContentType = QStringLiteral("Content-Type");
inline const QString ContentTypeTextHtml = QStringLiteral("text/html");
inline const QString ContentTypeTextPlain = QStringLiteral("text/plain");
inline const QString ContentTypeTextRichText = QStringLiteral("text/richtext");
inline const QString ContentTypeTextCsv = QStringLiteral("text/csv");
inline const QString ContentTypeMultipartFormData = QStringLiteral("multipart/form-data");
inline const QString ContentTypeOctetStream = QStringLiteral("application/octet-stream");
inline const QString ContentTypeFormUrlEncoded = QStringLiteral("application/x-www-form-urlencoded");
inline const QString ContentTypeJson = QStringLiteral("application/json");
inline const QString ContentTypeXml = QStringLiteral("application/xml");
inline const QString ContentTypeZip = QStringLiteral("application/zip");
inline const QString HttpVerbConnect = QStringLiteral("CONNECT");
inline const QString HttpVerbGet = QStringLiteral("GET");
inline const QString HttpVerbHead = QStringLiteral("HEAD");
inline const QString HttpVerbMkcol = QStringLiteral("MKCOL");
inline const QString HttpVerbPost = QStringLiteral("POST");
inline const QString HttpVerbPut = QStringLiteral("PUT");
inline const QString HttpVerbDelete = QStringLiteral("DELETE");
inline const QString HttpVerbOptions = QStringLiteral("OPTIONS");
inline const QString HttpVerbTrace = QStringLiteral("TRACE");
inline const QString HttpVerbPatch = QStringLiteral("PATCH");

// Header text for a message or the event log: the values of the headers that carry credentials
// replaced by "***".
QString MaskedHeaderText(const QString& text);

class THttpHeaders;
class THttpResponse;

class THttpHeader
{
public:
    THttpHeader(const QString& name, const QString& value) : Name(name), Value(value) {}
    QString GetText() const { return Name + QStringLiteral(": ") + Value; }

    QString Name;
    QString Value;
};

// The "Content-Type" of a request's header list, or (read only) of a response.
class THttpContentType
{
public:
    explicit THttpContentType(THttpHeaders* headers) : m_headers(headers) {}
    explicit THttpContentType(THttpResponse* response) : m_response(response) {}
    QString GetValue() const;
    void SetValue(const QString& value);
    // Replaces the media type (the first field before ";"), keeping the parameters after it.
    void SetMediaType(const QString& mediaType);

private:
    THttpHeaders* m_headers = nullptr;
    THttpResponse* m_response = nullptr;
};

class THttpHeaders
{
public:
    THttpHeaders() : ContentType(this) {}
    THttpHeaders(const THttpHeaders&) = delete;
    THttpHeaders& operator=(const THttpHeaders&) = delete;

    int Count() const { return int(m_items.size()); }
    THttpHeader& Items(int index) const { return *m_items.at(size_t(index)); }
    QString GetText() const;
    void Clear();
    THttpHeader& Add(const QString& name, const QString& value);
    THttpHeader& AddHeader(std::unique_ptr<THttpHeader> header);
    // Names are compared without regard to case.
    int IndexOf(const QString& name) const;
    void SetValue(const QString& name, const QString& value);
    QString GetValue(const QString& name) const;

    THttpContentType ContentType;

private:
    std::vector<std::unique_ptr<THttpHeader>> m_items;
};

class THttpAcceptTypes : public QStringList
{
public:
    // Nothing for an empty list, so no Accept header is sent.
    QByteArrayList ToArray() const;
};

class THttpRequestBody : public TURLParametersHolder
{
public:
    enum TKind : quint8
    {
        RawData = 0,
        PlainText = 1,
        MultipartForm = 2,
        UrlEncodedForm = 3
    };

    void SetParameters(const QString& text) override;
    QString GetParameters() const override;
    QByteArray GetData() const;
    quint32 GetSize() const;

    quint8 Kind = PlainText;
    const char* Data = nullptr;
    quint32 DataSize = 0;
    QString Text;

private:
    // GetParameters turns a body of another kind into an empty form first.
    void MakeForm() const;
};

// What Open makes of a request: its line, its headers and flags.
struct TRequestHandle
{
    QString Verb;
    QString ObjectName;
    QString Version;
    QByteArrayList AcceptTypes;
    quint32 Flags = 0;
    ::THttpHeaders Headers;
};

class TInternetRequest
{
public:
    explicit TInternetRequest(const QString& url);
    TInternetRequest(const QString& url, const TInternetFlag& flags);
    virtual ~TInternetRequest();
    TInternetRequest(const TInternetRequest&) = delete;
    TInternetRequest& operator=(const TInternetRequest&) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    virtual void Open();
    virtual void Close();

    TInternetConnection* Connection;
    bool OwnsConnection = true;
    TInternetFlag Flags;
    std::unique_ptr<TRequestHandle> Handle;
};

class THttpRequest : public TInternetRequest
{
public:
    THttpRequest(const QString& url, const QString& verb);
    THttpRequest(const QString& url, const QString& verb, const TInternetFlag& flags);
    ~THttpRequest() override;

    void Open() override;
    // The caller owns the response, which must not outlive the request.
    std::unique_ptr<THttpResponse> Send();

    void AcceptStatus(int status);
    void AcceptStatusRange(int from, int to);
    bool IsStatusAccepted(int status) const;

    QString Verb;
    QString Version;
    THttpAcceptTypes AcceptTypes;
    THttpHeaders Headers;
    THttpRequestBody Body;

private:
    friend class TInternetResponse;
    friend class THttpResponse;

    static constexpr int FirstStatus = 100;
    static constexpr int LastStatus = 505;
    std::bitset<408> m_acceptedStatuses;
    // The answer as the client took it, read by the response; m_readAt is how far it was read.
    ::THttpResponse m_answer;
    qsizetype m_readAt = 0;
};

class TInternetResponse
{
public:
    explicit TInternetResponse(THttpRequest& request) : Connection(request.Connection), Request(&request) {}
    virtual ~TInternetResponse() = default;

    // Copies up to size bytes of the body that are not read yet; 0 at its end.
    quint32 ReadData(char* buffer, quint32 size);
    virtual QByteArray ReadText(qint64 total = 0);
    virtual void ReadToStream(QIODevice& stream, qint64 total = 0);

    TInternetConnection* Connection;
    THttpRequest* Request;

private:
    // Reads the rest of the body in chunks of the connection's buffer size, handing each to take,
    // with the progress (done () of total) before the first read and after each.
    void ReadChunks(qint64 total, const std::function<qint64()>& done,
                    const std::function<void(const char*, quint32)>& take);
};

class THttpResponse : public TInternetResponse
{
public:
    enum TQueryLevel : quint32
    {
        QueryContentType = 1,
        QueryContentLength = 5,
        QueryStatusCode = 19,
        QueryStatusText = 20,
        QueryFlagNumber = 0x20000000,
    };

    explicit THttpResponse(THttpRequest& request)
        : TInternetResponse(request), HttpRequest(&request), ContentType(this)
    {
    }

    QByteArray ReadText(qint64 total = 0) override;
    void ReadToStream(QIODevice& stream, qint64 total = 0) override;

    quint32 QueryInfoLength(quint32 level);
    // Fills value (and its length) with the header of the level; index is kept for the callers'
    // sake, one value per header being all the client gives.
    bool QueryInfo(quint32 level, QByteArray& value, quint32& length, quint32 index = 0);
    QString QueryInfoText(quint32 level);
    quint32 QueryInfoNumber(quint32 level);

    qint64 GetContentLength() { return QueryInfoNumber(QueryContentLength); }
    QString GetContentType() { return QueryInfoText(QueryContentType); }
    quint32 GetStatusCode() { return QueryInfoNumber(QueryStatusCode); }
    QString GetStatusText() { return QueryInfoText(QueryStatusText); }

    THttpRequest* HttpRequest;
    THttpContentType ContentType;
    bool StrictHeaders = false;

private:
    // The value the answer holds for a level; false when it has none.
    bool Lookup(quint32 level, QByteArray& value) const;
};

} // namespace Internet
