#include "dormo/internet/HttpRequest.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include <QBuffer>
#include <QScopeGuard>

#include "platform/base/HandleException.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedUi.h"

namespace Internet {
namespace {

// Sets an environment variable for the length of a test, then puts back what was there.
class EnvironmentSetting
{
public:
    EnvironmentSetting(const char* name, const QByteArray& value)
        : m_name(name), m_was(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentSetting()
    {
        if (m_wasSet)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_was;
    bool m_wasSet;
};

class HttpRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TLocalHttpServer::TrustTestAuthority();
        ASSERT_TRUE(Server.StartTls());
    }
    QString At(const QString& target) const { return Server.BaseUrl().toString() + target; }

    TLocalHttpServer Server;
};

// What a request ends in: its status, or the class and message of what it raised.
struct TOutcome
{
    int status = 0;
    QString raised;
    QString message;
    int exceptionStatus = 0;
};

// The name of a status exception's own class, for the few a test meets.
QString classOf(const HttpRequestException& e)
{
    const struct
    {
        const std::type_info& type;
        const char* name;
    } classes[] = {
        {typeid(HttpRequestException), "HttpRequestException"},
        {typeid(HttpNotFoundException), "HttpNotFoundException"},
        {typeid(HttpMovedException), "HttpMovedException"},
        {typeid(HttpRetryWithException), "HttpRetryWithException"},
        {typeid(HttpServiceUnavailException), "HttpServiceUnavailException"},
    };
    for (const auto& c : classes) {
        if (typeid(e) == c.type) return QString::fromLatin1(c.name);
    }
    return QString::fromLatin1(typeid(e).name());
}

// A handler for HttpRequestException catches every status exception, whatever its class.
TOutcome sendAndSee(THttpRequest& request)
{
    TOutcome outcome;
    try {
        outcome.status = int(request.Send()->GetStatusCode());
    } catch (const HttpRequestException& e) {
        outcome = {0, classOf(e), e.Message, e.StatusCode};
    }
    return outcome;
}

TEST_F(HttpRequestTest, AnswersTheRequestDoesNotAcceptRaiseTheExceptionOfTheirStatus)
{
    Server.Answer("GET", "/ok", {200, {}, "ok"});
    Server.Answer("GET", "/ambiguous", {300, {}, ""});
    Server.Answer("GET", "/missing", {404, {}, "none"});
    TLocalHttpServer::TAnswer bare{404, {}, "none"};
    bare.Reason = QByteArray();
    Server.Answer("GET", "/bare", bare);
    Server.Answer("GET", "/moved", {301, {}, ""});
    Server.Answer("GET", "/teapot", {418, {}, ""});
    Server.Answer("GET", "/retry", {449, {}, ""});
    Server.Answer("GET", "/down", {503, {}, ""});
    Server.Answer("GET", "/beyond", {506, {}, ""});

    const struct
    {
        const char* path;
        bool widened; // AcceptStatusRange (300, 505)
        int status;
        const char* raised;
        const char* message;
    } cases[] = {
        {"/ok", false, 200, "", ""},
        {"/ambiguous", false, 300, "", ""},
        {"/missing", false, 0, "HttpNotFoundException", "404 Not Found"},
        {"/bare", false, 0, "HttpNotFoundException", "404"},
        {"/moved", false, 0, "HttpMovedException", "301 Status"},
        {"/teapot", false, 0, "HttpRequestException", "418 I'm a teapot"},
        {"/retry", false, 0, "HttpRetryWithException", "449 Status"},
        {"/down", false, 0, "HttpServiceUnavailException", "503 Service Unavailable"},
        {"/missing", true, 404, "", ""},
        {"/teapot", true, 418, "", ""},
        {"/beyond", true, 0, "HttpRequestException", "506 Status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.widened ? " widened" : ""));
        THttpRequest request(At(QString::fromLatin1(c.path)), HttpVerbGet);
        if (c.widened) request.AcceptStatusRange(300, 505);
        const TOutcome outcome = sendAndSee(request);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.raised, QString::fromLatin1(c.raised));
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
        if (!outcome.raised.isEmpty()) {
            EXPECT_EQ(outcome.exceptionStatus, outcome.message.left(3).toInt());
        }
    }
}

TEST(HttpStatusesTest, OnlyStatusesFrom100To505AreEverAccepted)
{
    THttpRequest request(QStringLiteral("https://h/x"), HttpVerbGet);
    EXPECT_TRUE(request.IsStatusAccepted(100));
    EXPECT_TRUE(request.IsStatusAccepted(300));
    EXPECT_FALSE(request.IsStatusAccepted(301));
    request.AcceptStatusRange(0, 1000);
    request.AcceptStatus(99);
    request.AcceptStatus(506);
    for (int status : {99, 506, 600, -1})
        EXPECT_FALSE(request.IsStatusAccepted(status)) << status;
    for (int status : {100, 301, 418, 505})
        EXPECT_TRUE(request.IsStatusAccepted(status)) << status;
}

TEST_F(HttpRequestTest, ABodyGoesOnlyWithPostAndPutAndSetsItsMediaType)
{
    for (const char* verb : {"GET", "POST", "post", "PUT", "DELETE"})
        Server.Answer(verb, "/body", {200, {}, "ok"});

    const struct
    {
        const char* verb;
        const char* contentType; // given by the caller
        bool form;               // the body made a form with "a=1&b=%C5%BC"
        const char* bodySent;
        const char* contentTypeSent;
    } cases[] = {
        {"GET", "", true, "", ""},
        {"POST", "", false, "", "text/plain"},
        {"post", "", true, "", ""},
        {"POST", "application/json; charset=utf-8", true, "a=1&b=%C5%BC",
         "application/x-www-form-urlencoded; charset=utf-8"},
        {"PUT", "application/json", false, "", "text/plain"},
        {"DELETE", "application/json", true, "", "application/json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.contentType);
        Server.ClearRequests();
        THttpRequest request(At(QStringLiteral("/body")), QString::fromLatin1(c.verb));
        if (*c.contentType) request.Headers.ContentType.SetValue(QString::fromLatin1(c.contentType));
        if (c.form) request.Body.SetParameters(QStringLiteral("a=1&b=%C5%BC"));
        EXPECT_EQ(request.Send()->GetStatusCode(), 200u);
        ASSERT_EQ(Server.Requests().size(), 1);
        const TLocalHttpServer::TRequest& got = Server.Requests()[0];
        EXPECT_EQ(got.Method, QByteArray(c.verb));
        EXPECT_EQ(got.Body, QByteArray(c.bodySent));
        EXPECT_EQ(got.Header("Content-Type"), QByteArray(c.contentTypeSent));
        EXPECT_EQ(got.Header("User-Agent"), "Mozilla/5.0");
    }
}

TEST_F(HttpRequestTest, HeadersAreOnePerNameWhateverItsCaseAndGoOutWithTheAcceptTypes)
{
    Server.Answer("GET", "/h", {200, {}, "ok"});
    THttpRequest request(At(QStringLiteral("/h")), HttpVerbGet);
    request.Headers.Add(QStringLiteral("A"), QStringLiteral("1"));
    request.Headers.Add(QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(request.Headers.GetText(), QStringLiteral("A: 1\r\nB: 2"));
    request.Headers.SetValue(QStringLiteral("a"), QStringLiteral("3"));
    request.Headers.SetValue(QStringLiteral("X-Token"), QStringLiteral("t"));
    EXPECT_EQ(request.Headers.Count(), 3);
    EXPECT_EQ(request.Headers.IndexOf(QStringLiteral("x-token")), 2);
    EXPECT_EQ(request.Headers.GetValue(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(request.Headers.GetValue(QStringLiteral("none")), QString());
    EXPECT_EQ(request.Headers.GetText(), QStringLiteral("A: 3\r\nB: 2\r\nX-Token: t"));
    EXPECT_TRUE(request.AcceptTypes.ToArray().isEmpty());
    request.AcceptTypes << ContentTypeXml << ContentTypeTextPlain;

    request.Send();
    ASSERT_EQ(Server.Requests().size(), 1);
    const TLocalHttpServer::TRequest& got = Server.Requests()[0];
    EXPECT_EQ(got.Header("A"), "3");
    EXPECT_EQ(got.Header("B"), "2");
    EXPECT_EQ(got.Header("X-Token"), "t");
    EXPECT_EQ(got.Header("Accept"), "application/xml, text/plain");

    request.Headers.Clear();
    EXPECT_EQ(request.Headers.Count(), 0);
    EXPECT_EQ(request.Headers.GetText(), QString());
}

TEST(HttpBodyTest, AskingAPlainBodyForItsParametersMakesItAnEmptyForm)
{
    THttpRequestBody body;
    EXPECT_EQ(body.Kind, THttpRequestBody::PlainText);
    body.Text = QStringLiteral("tekst");
    EXPECT_EQ(body.GetData(), "tekst");
    EXPECT_EQ(body.GetParameters(), QString());
    EXPECT_EQ(body.Kind, THttpRequestBody::UrlEncodedForm);
    EXPECT_EQ(body.GetSize(), 0u);
    const char raw[] = {'\0', '\x01', '\x02'};
    body.Kind = THttpRequestBody::RawData;
    body.Data = raw;
    body.DataSize = 3;
    EXPECT_EQ(body.GetData(), QByteArray(raw, 3));
    body.Kind = THttpRequestBody::MultipartForm;
    EXPECT_EQ(body.GetSize(), 0u);
}

TEST_F(HttpRequestTest, TheBodyIsReadInChunksWithProgressWhetherItsLengthIsKnownOrNot)
{
    const QByteArray body = QByteArray(150000, 'x') + "koniec";
    Server.Answer("GET", "/sized", {200, {{"Content-Type", "application/xml; charset=utf-8"}}, body});
    Server.Answer("GET", "/chunked", {200, {{"Transfer-Encoding", "chunked"}}, body});
    const qint64 size = body.size();

    const struct
    {
        const char* path;
        qint64 total;
        const char* contentType;
    } cases[] = {
        {"/sized", size, "application/xml; charset=utf-8"},
        {"/chunked", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        THttpRequest request(At(QString::fromLatin1(c.path)), HttpVerbGet);
        QList<QPair<qint64, qint64>> progress;
        request.Connection->OnProgress = [&](TInternetConnection&, qint64 done, qint64 total) {
            progress << qMakePair(done, total);
        };
        request.Connection->ReadBufferSize = 70000;
        std::unique_ptr<THttpResponse> response = request.Send();
        EXPECT_EQ(response->GetContentLength(), c.total);
        EXPECT_EQ(response->GetContentType(), QString::fromLatin1(c.contentType));
        EXPECT_EQ(response->ContentType.GetValue(), QString::fromLatin1(c.contentType));
        EXPECT_EQ(response->ReadText(), body);
        const QList<QPair<qint64, qint64>> expected{
            {0, c.total}, {70000, c.total}, {140000, c.total}, {size, c.total}, {size, c.total}};
        EXPECT_EQ(progress, expected);
    }

    // Into a stream the same way; a stream that was written before counts from where it stands.
    THttpRequest request(At(QStringLiteral("/chunked")), HttpVerbGet);
    QList<qint64> positions;
    request.Connection->OnProgress = [&](TInternetConnection&, qint64 done, qint64) { positions << done; };
    QBuffer stream;
    ASSERT_TRUE(stream.open(QIODevice::WriteOnly));
    stream.write("head");
    request.Send()->ReadToStream(stream);
    EXPECT_EQ(stream.data(), "head" + body);
    EXPECT_EQ(positions, (QList<qint64>{4, 4 + size, 4 + size}));
}

TEST_F(HttpRequestTest, MissingHeadersReadAsEmptyUnlessTheResponseIsStrict)
{
    Server.Answer("GET", "/plain", {200, {{"Transfer-Encoding", "chunked"}}, "x"});
    THttpRequest request(At(QStringLiteral("/plain")), HttpVerbGet);
    std::unique_ptr<THttpResponse> response = request.Send();
    EXPECT_EQ(response->GetStatusText(), QStringLiteral("OK"));
    EXPECT_EQ(response->QueryInfoText(9), QString());
    response->StrictHeaders = true;
    try {
        response->GetContentType();
        ADD_FAILURE() << "a missing header read";
    } catch (const InternetException& e) {
        EXPECT_EQ(e.ErrorCode(), quint32(ErrorHeaderNotFound));
        EXPECT_EQ(e.Message,
                  QStringLiteral("HttpQueryInfo(1): Wystąpił błąd podczas podbierania informacji po żądaniu "
                                 "internetowym! Odpowiedź nie ma takiego nagłówka."));
    }
    // The level named in the text is the one the number query asks for.
    try {
        response->GetContentLength();
        ADD_FAILURE() << "a missing header read";
    } catch (const InternetException& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("HttpQueryInfo(536870917): ")))
            << e.Message.toStdString();
    }
}

TEST(InternetFlagsTest, EachHandleTakesTheFlagsItsMaskLetsThrough)
{
    const struct
    {
        const char* url;
        quint32 flags; // 0: the default
        quint32 root;
        quint32 connect;
        quint32 request;
    } cases[] = {
        {"https://h/x", 0, 0, FlagSecure, FlagReload | FlagSecure},
        {"http://h/x", 0, 0, 0, FlagReload},
        // The bits that would let a bad certificate or a redirect to plain http through never reach
        // the request.
        {"https://h/x",
         FlagReload | FlagIgnoreCertCnInvalid | FlagIgnoreCertDateInvalid | FlagIgnoreRedirectToHttp |
             FlagIgnoreRedirectToHttps | FlagOffline,
         FlagOffline, FlagSecure, FlagReload | FlagSecure | FlagIgnoreRedirectToHttps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::unique_ptr<THttpRequest> request =
            c.flags ? std::make_unique<THttpRequest>(QString::fromLatin1(c.url), HttpVerbGet,
                                                     TInternetFlag(c.flags))
                    : std::make_unique<THttpRequest>(QString::fromLatin1(c.url), HttpVerbGet);
        request->Open();
        ASSERT_TRUE(request->Connection->RootHandle);
        ASSERT_TRUE(request->Connection->ConnectHandle);
        EXPECT_EQ(request->Connection->RootHandle->Flags, c.root);
        EXPECT_EQ(request->Connection->ConnectHandle->Flags, c.connect);
        EXPECT_EQ(request->Handle->Flags, c.request);
        EXPECT_EQ(request->Handle->ObjectName, QStringLiteral("/x"));
        EXPECT_EQ(request->Connection->RootHandle->UserAgent, QStringLiteral("Mozilla/5.0"));
    }

    TInternetConnection withCredentials(QStringLiteral("https://jan:tajne@h:8443/"));
    EXPECT_FALSE(withCredentials.IsConnected());
    withCredentials.Connect();
    EXPECT_EQ(withCredentials.ConnectHandle->UserName, QStringLiteral("jan"));
    EXPECT_EQ(withCredentials.ConnectHandle->Password, QStringLiteral("tajne"));
    EXPECT_EQ(withCredentials.ConnectHandle->Port, 8443);
    withCredentials.Disconnect();
    EXPECT_FALSE(withCredentials.IsConnected());
    EXPECT_TRUE(withCredentials.RootHandle);
}

TEST(InternetProxyTest, TheSystemsProxySettingsGiveANamedProxyOrDirectAccess)
{
    {
        const EnvironmentSetting http("http_proxy", "http://proxy.example:3128/");
        const EnvironmentSetting https("https_proxy", "proxy.example:3129");
        const EnvironmentSetting none("no_proxy", ".example.org, intranet");
        TInternetConnection connection(QStringLiteral("https://ksef.example.pl/"));
        connection.Open();
        EXPECT_EQ(connection.RootHandle->AccessType, 3u);
        EXPECT_EQ(connection.RootHandle->ProxyList,
                  QStringLiteral("http=proxy.example:3128 https=proxy.example:3129"));
        EXPECT_EQ(connection.RootHandle->BypassList, QStringLiteral(".example.org;intranet"));
        EXPECT_EQ(connection.Proxy.ProxyFor(QStringLiteral("https"), QStringLiteral("ksef.example.pl")),
                  QStringLiteral("proxy.example:3129"));
        EXPECT_EQ(connection.Proxy.ProxyFor(QStringLiteral("http"), QStringLiteral("ksef.example.pl")),
                  QStringLiteral("proxy.example:3128"));
        for (const char* host : {"a.example.org", "example.org", "intranet", "127.0.0.1", "localhost"})
            EXPECT_EQ(connection.Proxy.ProxyFor(QStringLiteral("https"), QString::fromLatin1(host)),
                      QString())
                << host;
    }
    const EnvironmentSetting http("http_proxy", QByteArray());
    const EnvironmentSetting https("https_proxy", QByteArray());
    const EnvironmentSetting httpUpper("HTTP_PROXY", QByteArray());
    const EnvironmentSetting httpsUpper("HTTPS_PROXY", QByteArray());
    TInternetConnection connection(QStringLiteral("https://ksef.example.pl/"));
    connection.Open();
    EXPECT_EQ(connection.Proxy.AccessKind, TInternetOptionProxy::Direct);
    EXPECT_EQ(connection.RootHandle->AccessType, 1u);
    EXPECT_TRUE(connection.RootHandle->ProxyList.isEmpty());
    EXPECT_TRUE(connection.RootHandle->BypassList.isEmpty());

    const struct
    {
        quint32 type;
        quint8 kind;
    } types[] = {{0, 1}, {1, 0}, {3, 3}, {4, 2}, {7, 0}};
    for (const auto& t : types)
        EXPECT_EQ(TInternetOptionProxy::KindOfAccessType(t.type), t.kind) << t.type;
}

TEST_F(HttpRequestTest, EventsFollowTheConversationAndAFailingHandlerStopsNoOther)
{
    Server.Answer("GET", "/old", {302, {{"Location", "/new"}}, ""});
    Server.Answer("GET", "/new", {200, {}, "here"});
    THttpRequest request(At(QStringLiteral("/old")), HttpVerbGet);
    TInternetConnection& connection = *request.Connection;
    QList<quint32> statuses;
    QStringList events;
    connection.OnStatus = [&](TInternetConnection&, quint32 status) { statuses << status; };
    connection.OnConnectingToServer = [&](TInternetConnection&) { events << QStringLiteral("connecting"); };
    connection.OnRequestSent = [&](TInternetConnection&) { events << QStringLiteral("sent"); };
    connection.OnRedirect = [&](TInternetConnection&) {
        events << QStringLiteral("redirect");
        throw Exception(QStringLiteral("handler failed"));
    };
    connection.OnResponseReceived = [&](TInternetConnection&) { events << QStringLiteral("headers"); };

    std::unique_ptr<THttpResponse> response = request.Send();
    EXPECT_EQ(response->ReadText(), "here");
    EXPECT_TRUE(events.contains(QStringLiteral("redirect")));
    EXPECT_EQ(events.first(), QStringLiteral("connecting"));
    EXPECT_EQ(events.last(), QStringLiteral("headers"));
    EXPECT_TRUE(statuses.contains(StatusRedirect));
    EXPECT_TRUE(statuses.contains(StatusRequestSent));
    EXPECT_TRUE(statuses.contains(StatusResponseReceived));
    EXPECT_TRUE(statuses.contains(StatusReceivingResponse));
    EXPECT_EQ(Server.Requests().size(), 2);
    const QList<TEventLogEntry> log = THandleException::ReadEventLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().text.contains(QStringLiteral("handler failed"))) << log.last().text.toStdString();
}

TEST_F(HttpRequestTest, AFailedConversationRaisesInternetExceptionWithoutCredentialsAndLogsTheReason)
{
    TLocalHttpServer stranger;
    ASSERT_TRUE(stranger.StartTls(TLocalHttpServer::TCertificate::Stranger));
    stranger.Answer("GET", "/x", {200, {}, "never read"});
    TLocalHttpServer plain;
    ASSERT_TRUE(plain.Start());
    plain.Answer("GET", "/x", {200, {}, "never read"});
    Server.Answer("GET", "/away", {302, {{"Location", plain.BaseUrl().toString().toLatin1() + "/x"}}, ""});

    const QString sendFailed = QStringLiteral("Wystąpił błąd podczas wysyłania żądania internetowego!");
    const struct
    {
        QString url;
        const char* said;   // the user's words of why
        const char* logged; // the network library's reason, in the event log
    } cases[] = {
        {QStringLiteral("https://jan:tajne@127.0.0.1:%1/x").arg(stranger.Port()),
         "certyfikat nie został przyjęty", "certificate"},
        {QStringLiteral("https://jan:tajne@127.0.0.1:%1/away").arg(Server.Port()), "przekierował",
         "redirect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        THttpRequest request(c.url, HttpVerbGet);
        request.Headers.Add(QStringLiteral("Authorization"), QStringLiteral("Bearer sekret"));
        request.Headers.Add(QStringLiteral("cookie"), QStringLiteral("sesja=sekret2"));
        request.Headers.Add(QStringLiteral("X-Id"), QStringLiteral("7"));
        try {
            request.Send();
            ADD_FAILURE() << "sent";
        } catch (const InternetException& e) {
            const QString expectedStart =
                QStringLiteral("HttpSendRequest(") + TURL::Masked(c.url) +
                QStringLiteral(", Authorization: ***\r\ncookie: ***\r\nX-Id: 7): ") + sendFailed;
            EXPECT_TRUE(e.Message.startsWith(expectedStart)) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.said))) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QStringLiteral("***:***@127.0.0.1")));
            for (const char* secret : {"tajne", "sekret", "jan:"})
                EXPECT_FALSE(e.Message.contains(QString::fromLatin1(secret))) << secret;
        }
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().text.contains(QString::fromLatin1(c.logged), Qt::CaseInsensitive))
            << log.last().text.toStdString();
        for (const char* secret : {"tajne", "sekret"})
            EXPECT_FALSE(log.last().text.contains(QString::fromLatin1(secret))) << secret;
    }
    EXPECT_TRUE(stranger.Requests().isEmpty());
    EXPECT_TRUE(plain.Requests().isEmpty());

    // Plain http leaves this machine for no one; the refusal does not quote the credentials either.
    THttpRequest outside(QStringLiteral("http://jan:tajne@register.example.org/api"), HttpVerbGet);
    try {
        outside.Send();
        ADD_FAILURE() << "sent";
    } catch (const InternetException& e) {
        EXPECT_EQ(e.ErrorCode(), quint32(ErrorNotAllowedAddress));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("nie jest adresem HTTPS"))) << e.Message.toStdString();
        EXPECT_FALSE(e.Message.contains(QStringLiteral("tajne"))) << e.Message.toStdString();
        EXPECT_FALSE(e.Message.contains(QStringLiteral("jan"))) << e.Message.toStdString();
    }
}

TEST_F(HttpRequestTest, ASlowServerShowsTheProgressWindowWhoseCancelIsACancelAndTheLimitsHold)
{
    ScriptedUi ui;
    Server.Answer("GET", "/slow", {200, {}, "late", TLocalHttpServer::THold::AfterProgressDelay});
    Server.Answer("GET", "/never", {200, {}, "never", TLocalHttpServer::THold::PastTimeLimit});
    Server.Answer("GET", "/big", {200, {}, QByteArray(2 * 1024 * 1024 + 1, 'x')});

    ui.QueueCancel();
    THttpRequest slow(At(QStringLiteral("/slow")), HttpVerbGet);
    EXPECT_THROW(slow.Send(), EHttpCancelled);
    EXPECT_EQ(ui.Progresses(),
              QStringList{QStringLiteral("Połączenie internetowe: Trwa połączenie z serwerem 127.0.0.1…")});

    const struct
    {
        const char* path;
        const char* said;
    } cases[] = {
        {"/never", "Usługa pod adresem 127.0.0.1 nie odpowiedziała w ciągu 60 s."},
        {"/big", "Odpowiedź usługi pod adresem 127.0.0.1 jest za duża (ponad 2 MB) i nie została przyjęta."},
    };
    const EnvironmentSetting cap("DORMO_INTERNET_MAX_MB", "2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        THttpRequest request(At(QString::fromLatin1(c.path)), HttpVerbGet);
        try {
            request.Send();
            ADD_FAILURE() << "answered";
        } catch (const InternetException& e) {
            EXPECT_TRUE(e.Message.endsWith(QString::fromUtf8(c.said))) << e.Message.toStdString();
        }
    }
}

TEST(InternetExceptionTest, DescribesTheLastFailureOrTheCodeGiven)
{
    SetLastInternetError(ErrorTimeout);
    const InternetException last(
        QStringLiteral("InternetOpen"),
        QStringLiteral("Wystąpił błąd podczas otwierania połączenia internetowego!"));
    EXPECT_EQ(last.ErrorCode(), quint32(ErrorTimeout));
    EXPECT_EQ(last.Message,
              QStringLiteral("InternetOpen: Wystąpił błąd podczas otwierania połączenia internetowego! "
                             "Serwer nie odpowiedział w wyznaczonym czasie."));
    const InternetException given(ErrorHeaderNotFound, QStringLiteral("HttpQueryInfo(5)"),
                                  QStringLiteral("Błąd!"));
    EXPECT_EQ(given.ErrorCode(), quint32(ErrorHeaderNotFound));
    EXPECT_EQ(given.Message, QStringLiteral("HttpQueryInfo(5): Błąd! Odpowiedź nie ma takiego nagłówka."));
}

} // namespace
} // namespace Internet
