#include "dormo/internet/HttpRequest.h"

#include <cstring>

#include <QIODevice>

namespace Internet {

namespace {

// A setting in whole units from the environment; the default when unset or not a positive number.
int positiveSetting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

bool isCredentialHeader(const QString& name)
{
    static const char* const names[] = {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"};
    for (const char* credential : names) {
        if (name.trimmed().compare(QLatin1String(credential), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The header lines of a text ("A: 1\r\nB: 2"), each name once: a later value replaces an earlier
// one of the same name (compared without regard to case).
void mergeHeaderText(::THttpHeaders& into, const QString& text)
{
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLatin1();
        const QByteArray value = line.mid(colon + 1).trimmed().toUtf8();
        bool replaced = false;
        for (auto& header : into) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
                header.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced) into << qMakePair(name, value);
    }
}

quint32 internetErrorOf(THttpFailure failure)
{
    switch (failure) {
    case THttpFailure::Address:
        return ErrorNotAllowedAddress;
    case THttpFailure::HostNotFound:
        return ErrorNameNotResolved;
    case THttpFailure::Refused:
        return ErrorCannotConnect;
    case THttpFailure::TimedOut:
        return ErrorTimeout;
    case THttpFailure::Certificate:
        return ErrorInvalidCertificate;
    case THttpFailure::Redirect:
        return ErrorRedirectRefused;
    case THttpFailure::TooLarge:
        return ErrorAnswerTooLarge;
    case THttpFailure::Cancelled:
        return ErrorCancelled;
    case THttpFailure::None:
    case THttpFailure::HttpStatus:
    case THttpFailure::Network:
        break;
    }
    return ErrorConnectionAborted;
}

} // namespace

QString MaskedHeaderText(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && isCredentialHeader(line.left(colon)))
            line = line.left(colon) + QStringLiteral(": ") + MaskText;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString THttpContentType::GetValue() const
{
    if (m_headers) return m_headers->GetValue(HttpHeaderContentType);
    if (m_response) return m_response->GetContentType();
    return {};
}

void THttpContentType::SetValue(const QString& value)
{
    if (m_headers) m_headers->SetValue(HttpHeaderContentType, value);
}

void THttpContentType::SetMediaType(const QString& mediaType)
{
    const QString value = GetValue();
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    SetValue(semicolon < 0 ? mediaType : mediaType + value.mid(semicolon));
}

QString THttpHeaders::GetText() const
{
    QStringList lines;
    for (const auto& header : m_items)
        lines << header->GetText();
    return lines.join(QStringLiteral("\r\n"));
}

void THttpHeaders::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
}

THttpHeader& THttpHeaders::Add(const QString& name, const QString& value)
{
    return AddHeader(std::make_unique<THttpHeader>(name, value));
}

THttpHeader& THttpHeaders::AddHeader(std::unique_ptr<THttpHeader> header)
{
    m_items.push_back(std::move(header));
    return *m_items.back();
}

int THttpHeaders::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

void THttpHeaders::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOf(name);
    if (index < 0)
        Add(name, value);
    else
        Items(index).Value = value;
}

QString THttpHeaders::GetValue(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? QString() : Items(index).Value;
}

QByteArrayList THttpAcceptTypes::ToArray() const
{
    QByteArrayList types;
    for (const QString& type : *this)
        types << type.toLatin1();
    return types;
}

void THttpRequestBody::SetParameters(const QString& text)
{
    Kind = UrlEncodedForm;
    Text = text;
}

void THttpRequestBody::MakeForm() const
{
    auto* self = const_cast<THttpRequestBody*>(this);
    self->SetParameters(QString());
}

QString THttpRequestBody::GetParameters() const
{
    if (Kind != UrlEncodedForm) MakeForm();
    return Text;
}

QByteArray THttpRequestBody::GetData() const
{
    switch (Kind) {
    case RawData:
        return Data ? QByteArray(Data, qsizetype(DataSize)) : QByteArray();
    case PlainText:
    case UrlEncodedForm:
        return Text.toUtf8();
    default:
        return {};
    }
}

quint32 THttpRequestBody::GetSize() const
{
    switch (Kind) {
    case RawData:
        return DataSize;
    case PlainText:
    case UrlEncodedForm:
        return quint32(Text.toUtf8().size());
    default:
        return 0;
    }
}

TInternetRequest::TInternetRequest(const QString& url)
    : Connection(new TInternetConnection(url)), Flags(Connection->Flags)
{
}

TInternetRequest::TInternetRequest(const QString& url, const TInternetFlag& flags)
    : Connection(new TInternetConnection(url, flags)), Flags(flags)
{
}

TInternetRequest::~TInternetRequest()
{
    TInternetRequest::Close();
    if (OwnsConnection) delete Connection;
}

void TInternetRequest::Open()
{
    if (!Connection->IsConnected()) Connection->Connect();
    if (Connection->URL.SchemeNumber == SchemeHttps) Flags.SetSecure(true);
}

void TInternetRequest::Close()
{
    Handle.reset();
}

THttpRequest::THttpRequest(const QString& url, const QString& verb) : TInternetRequest(url), Verb(verb)
{
    AcceptStatusRange(100, 300);
}

THttpRequest::THttpRequest(const QString& url, const QString& verb, const TInternetFlag& flags)
    : TInternetRequest(url, flags), Verb(verb)
{
    AcceptStatusRange(100, 300);
}

THttpRequest::~THttpRequest() = default;

void THttpRequest::Open()
{
    TInternetRequest::Open();
    const QString objectName = Connection->URL.GetObjectPath();
    auto handle = std::make_unique<TRequestHandle>();
    handle->Verb = Verb;
    handle->ObjectName = objectName;
    handle->Version = Version;
    handle->AcceptTypes = AcceptTypes.ToArray();
    handle->Flags = Flags.Masked(RequestFlagMask);
    mergeHeaderText(handle->Headers, Headers.GetText());
    Handle = std::move(handle);
}

std::unique_ptr<THttpResponse> THttpRequest::Send()
{
    if (!IsOpen()) Open();
    const bool withBody = Verb == HttpVerbPost || Verb == HttpVerbPut;
    if (withBody) {
        switch (Body.Kind) {
        case THttpRequestBody::PlainText:
            Headers.ContentType.SetMediaType(ContentTypeTextPlain);
            break;
        case THttpRequestBody::MultipartForm:
            Headers.ContentType.SetMediaType(ContentTypeMultipartFormData);
            break;
        case THttpRequestBody::UrlEncodedForm:
            Headers.ContentType.SetMediaType(ContentTypeFormUrlEncoded);
            break;
        default:
            break;
        }
    }
    const QString headerText = Headers.GetText();

    const TConnectHandle& server = *Connection->ConnectHandle;
    const TURL& url = Connection->URL;
    QString target = url.Scheme + QStringLiteral("://");
    if (!server.UserName.isEmpty())
        target += TURL::Encode(server.UserName) +
                  (server.Password.isEmpty() ? QString() : QLatin1Char(':') + TURL::Encode(server.Password)) +
                  QLatin1Char('@');
    target += server.HostName + QLatin1Char(':') + QString::number(server.Port) +
              (Handle->ObjectName.isEmpty() ? QStringLiteral("/") : Handle->ObjectName);

    ::THttpRequest call;
    call.Method = Verb.toLatin1();
    call.Url = QUrl(target, QUrl::StrictMode);
    call.Headers << qMakePair(QByteArray("User-Agent"), Connection->RootHandle->UserAgent.toLatin1());
    if (!Handle->AcceptTypes.isEmpty())
        call.Headers << qMakePair(QByteArray("Accept"), Handle->AcceptTypes.join(", "));
    call.Headers += Handle->Headers;
    mergeHeaderText(call.Headers, headerText);
    if (withBody) call.Body = Body.GetData();
    call.Proxy = Connection->Proxy.ProxyFor(url.Scheme, server.HostName);

    THttpClient client(positiveSetting("DORMO_INTERNET_TIMEOUT", 60) * 1000);
    client.SetMaxBytes(qint64(positiveSetting("DORMO_INTERNET_MAX_MB", 16)) * 1024 * 1024);
    client.SetProgress(QStringLiteral("Połączenie internetowe"),
                       QStringLiteral("Trwa połączenie z serwerem %1…").arg(server.HostName));
    TInternetConnection* connection = Connection;
    THttpEvents events;
    events.Connecting = [connection] { connection->Notify(StatusConnectingToServer); };
    events.RequestSent = [connection] { connection->Notify(StatusRequestSent); };
    events.Redirected = [connection](const QUrl&) { connection->Notify(StatusRedirect); };
    events.HeadersReceived = [connection] { connection->Notify(StatusResponseReceived); };
    events.Progress = [connection](qint64, qint64) { connection->Notify(StatusReceivingResponse); };
    client.SetEvents(std::move(events));

    m_answer = client.Send(call);
    m_readAt = 0;
    if (m_answer.Cancelled()) throw EHttpCancelled(m_answer.Error);
    if (!m_answer.Answered()) {
        SetLastInternetError(internetErrorOf(m_answer.Failure), m_answer.Error);
        throw InternetException(QStringLiteral("HttpSendRequest(") + TURL::Masked(Connection->URL.GetURL()) +
                                    QStringLiteral(", ") + MaskedHeaderText(headerText) + QLatin1Char(')'),
                                QStringLiteral("Wystąpił błąd podczas wysyłania żądania internetowego!"));
    }
    auto response = std::make_unique<THttpResponse>(*this);
    if (!IsStatusAccepted(int(response->GetStatusCode()))) RaiseStatusException(*response);
    return response;
}

void THttpRequest::AcceptStatus(int status)
{
    if (status >= FirstStatus && status <= LastStatus) m_acceptedStatuses.set(size_t(status - FirstStatus));
}

void THttpRequest::AcceptStatusRange(int from, int to)
{
    for (int status = from; status <= to; ++status)
        AcceptStatus(status);
}

bool THttpRequest::IsStatusAccepted(int status) const
{
    return status >= FirstStatus && status <= LastStatus &&
           m_acceptedStatuses.test(size_t(status - FirstStatus));
}

quint32 TInternetResponse::ReadData(char* buffer, quint32 size)
{
    const QByteArray& body = Request->m_answer.Body;
    const qsizetype count = std::min<qsizetype>(size, body.size() - Request->m_readAt);
    if (count <= 0) return 0;
    std::memcpy(buffer, body.constData() + Request->m_readAt, size_t(count));
    Request->m_readAt += count;
    return quint32(count);
}

void TInternetResponse::ReadChunks(qint64 total, const std::function<qint64()>& done,
                                   const std::function<void(const char*, quint32)>& take)
{
    TInternetConnection& connection = *Connection;
    std::vector<char> buffer(connection.ReadBufferSize);
    if (connection.OnProgress) connection.OnProgress(connection, done(), total);
    for (;;) {
        const quint32 read = ReadData(buffer.data(), quint32(buffer.size()));
        if (read > 0) take(buffer.data(), read);
        // The last, empty read reports the final length once more.
        if (connection.OnProgress) connection.OnProgress(connection, done(), total);
        if (read == 0) return;
    }
}

QByteArray TInternetResponse::ReadText(qint64 total)
{
    QByteArray text;
    ReadChunks(
        total, [&text] { return qint64(text.size()); },
        [&text](const char* data, quint32 size) { text.append(data, qsizetype(size)); });
    return text;
}

void TInternetResponse::ReadToStream(QIODevice& stream, qint64 total)
{
    ReadChunks(
        total, [&stream] { return stream.pos(); },
        [&stream](const char* data, quint32 size) {
            if (stream.write(data, size) != qint64(size)) {
                SetLastInternetError(ErrorConnectionAborted, stream.errorString());
                throw InternetException(QStringLiteral("InternetReadFile"),
                                        QStringLiteral("Wystąpił błąd podczas pobierania danych!"));
            }
        });
}

QByteArray THttpResponse::ReadText(qint64 total)
{
    return TInternetResponse::ReadText(total == 0 ? GetContentLength() : total);
}

void THttpResponse::ReadToStream(QIODevice& stream, qint64 total)
{
    TInternetResponse::ReadToStream(stream, total == 0 ? GetContentLength() : total);
}

bool THttpResponse::Lookup(quint32 level, QByteArray& value) const
{
    const ::THttpResponse& answer = HttpRequest->m_answer;
    switch (level & ~quint32(QueryFlagNumber)) {
    case QueryStatusCode:
        value = QByteArray::number(answer.Status);
        return true;
    case QueryStatusText:
        value = answer.StatusText;
        return !value.isEmpty();
    case QueryContentType:
        value = answer.Header("Content-Type");
        return !value.isEmpty();
    case QueryContentLength:
        value = answer.Header("Content-Length");
        return !value.isEmpty();
    default:
        return false;
    }
}

quint32 THttpResponse::QueryInfoLength(quint32 level)
{
    QByteArray value;
    if (Lookup(level, value)) return quint32(value.size());
    if (!StrictHeaders) return 0;
    throw InternetException(
        ErrorHeaderNotFound, QStringLiteral("HttpQueryInfo(%1)").arg(level),
        QStringLiteral("Wystąpił błąd podczas podbierania informacji po żądaniu internetowym!"));
}

bool THttpResponse::QueryInfo(quint32 level, QByteArray& value, quint32& length, quint32)
{
    if (Lookup(level, value)) {
        length = quint32(value.size());
        return true;
    }
    value.clear();
    length = 0;
    if (!StrictHeaders) return false;
    SetLastInternetError(ErrorHeaderNotFound);
    throw InternetException(
        QStringLiteral("HttpQueryInfo(%1)").arg(level),
        QStringLiteral("Wystąpił błąd podczas podbierania informacji po żądaniu internetowym!"));
}

QString THttpResponse::QueryInfoText(quint32 level)
{
    if (QueryInfoLength(level) == 0) return {};
    QByteArray value;
    quint32 length = 0;
    QueryInfo(level, value, length, 0);
    return QString::fromUtf8(value);
}

quint32 THttpResponse::QueryInfoNumber(quint32 level)
{
    QByteArray value;
    quint32 length = 4;
    if (!QueryInfo(level | QueryFlagNumber, value, length, 0)) return 0;
    return value.trimmed().toUInt();
}

} // namespace Internet
