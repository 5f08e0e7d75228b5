#include "platform/base/HandleException.h"
#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTcpServer>

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Server.Start()); }
    QUrl At(const QString& target) const { return QUrl(Server.BaseUrl().toString() + target); }

    TLocalHttpServer Server;
};

TEST_F(HttpClientTest, GetAndPostCarryHeadersAndBodyBothWays)
{
    Server.AnswerJson("GET", "/api/item/7", 200, R"({"id":7})");
    Server.Answer("POST", "/api/items", {201, {{"X-Request-Id", "abc"}}, "made"});

    THttpClient client;
    const THttpResponse got = client.Get(At("/api/item/7?date=2026-12-14"), {{"Accept", "application/json"}});
    EXPECT_EQ(got.Status, 200);
    EXPECT_TRUE(got.Ok()) << got.Error.toStdString();
    EXPECT_EQ(got.Body, R"({"id":7})");
    EXPECT_EQ(got.Header("content-type"), "application/json");

    const THttpResponse posted = client.Post(At("/api/items"), "name=x", {{"Content-Type", "text/plain"}});
    EXPECT_EQ(posted.Status, 201);
    EXPECT_EQ(posted.Body, "made");
    EXPECT_EQ(posted.Header("X-Request-Id"), "abc");

    ASSERT_EQ(Server.Requests().size(), 2);
    EXPECT_EQ(Server.Requests()[0].Method, "GET");
    EXPECT_EQ(Server.Requests()[0].Target, "/api/item/7?date=2026-12-14");
    EXPECT_EQ(Server.Requests()[0].Header("Accept"), "application/json");
    EXPECT_EQ(Server.Requests()[1].Method, "POST");
    EXPECT_EQ(Server.Requests()[1].Body, "name=x");
}

TEST_F(HttpClientTest, AnHttpErrorKeepsItsBodyAndSaysWhatCame)
{
    Server.AnswerJson("GET", "/bad", 400, R"({"code":"WL-113","message":"Pole 'nip' ma nieprawidłową długość."})");
    Server.Answer("GET", "/down", {503, {}, ""});

    THttpClient client;
    const THttpResponse bad = client.Get(At("/bad"));
    EXPECT_EQ(bad.Status, 400);
    EXPECT_TRUE(bad.Answered());
    EXPECT_FALSE(bad.Ok());
    EXPECT_TRUE(bad.Body.contains("WL-113"));
    EXPECT_TRUE(bad.Error.contains("400")) << bad.Error.toStdString();

    const THttpResponse down = client.Get(At("/down"));
    EXPECT_EQ(down.Status, 503);
    EXPECT_TRUE(down.Error.contains("503")) << down.Error.toStdString();

    const THttpResponse unknown = client.Get(At("/nothing-here"));
    EXPECT_EQ(unknown.Status, 404);
}

// A redirect within the service's own origin is followed; one to another origin is not its answer.
TEST_F(HttpClientTest, ARedirectIsFollowedOnlyWithinItsOrigin)
{
    TLocalHttpServer other;
    ASSERT_TRUE(other.Start());
    other.Answer("GET", "/there", {200, {}, "elsewhere"});
    Server.Answer("GET", "/old", {302, {{"Location", "/new"}}, ""});
    Server.Answer("GET", "/new", {200, {}, "here"});
    Server.Answer("GET", "/away", {302, {{"Location", other.BaseUrl().toString().toLatin1() + "/there"}}, ""});

    THttpClient client;
    QStringList redirects;
    THttpEvents events;
    events.Redirected = [&redirects](const QUrl& to) { redirects << to.path(); };
    client.SetEvents(events);
    const THttpResponse followed = client.Get(At("/old"));
    EXPECT_TRUE(followed.Ok()) << followed.Error.toStdString();
    EXPECT_EQ(followed.Body, "here");
    EXPECT_EQ(followed.StatusText, "OK");
    EXPECT_EQ(redirects, QStringList{QStringLiteral("/new")});

    const THttpResponse away = client.Get(At("/away"));
    EXPECT_FALSE(away.Ok());
    EXPECT_FALSE(away.Answered());
    EXPECT_EQ(away.Failure, THttpFailure::Redirect);
    EXPECT_TRUE(away.Error.contains(QStringLiteral("przekierował"))) << away.Error.toStdString();
    EXPECT_TRUE(other.Requests().isEmpty());
}

TEST_F(HttpClientTest, ASlowServiceEndsAtTheTimeLimitAndAClosedPortFails)
{
    Server.Answer("GET", "/slow", {200, {}, "late", TLocalHttpServer::THold::PastTimeLimit});
    const THttpResponse slow = THttpClient(300).Get(At("/slow"));
    EXPECT_TRUE(slow.TimedOut);
    EXPECT_FALSE(slow.Answered());
    EXPECT_TRUE(slow.Body.isEmpty());
    EXPECT_TRUE(slow.Error.contains("nie odpowiedziała")) << slow.Error.toStdString();

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const THttpResponse refused = THttpClient(2000).Get(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    EXPECT_FALSE(refused.Answered());
    EXPECT_FALSE(refused.TimedOut);
    EXPECT_EQ(refused.Failure, THttpFailure::Refused);
    // The user reads Polish words of the kind of failure; the network library's own words go to
    // the event log only.
    EXPECT_EQ(refused.Error, QStringLiteral("Serwer 127.0.0.1 odmówił połączenia: usługa nie działa albo adres usługi "
                                            "jest błędny."));
    EXPECT_FALSE(refused.Detail.isEmpty());
    EXPECT_FALSE(refused.Error.contains(refused.Detail));
    const QList<TEventLogEntry> log = THandleException::ReadEventLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().text.contains(refused.Detail)) << log.last().text.toStdString();
}

TEST_F(HttpClientTest, AnAnswerOverTheLimitIsRefusedWhetherItsLengthIsDeclaredOrNot)
{
    const QByteArray big(THttpClient::MaxAnswerBytes + 1, 'x');
    Server.Answer("GET", "/big", {200, {}, big});
    Server.Answer("GET", "/just", {200, {}, QByteArray(THttpClient::MaxAnswerBytes, 'y')});
    // A chunked answer declares no length: the limit holds as it is read.
    Server.Handle("GET", "/chunked", [&big](const TLocalHttpServer::TRequest&) {
        return TLocalHttpServer::TAnswer{200, {{"Transfer-Encoding", "chunked"}}, big};
    });
    THttpClient client;
    for (const char* path : {"/big", "/chunked"}) {
        SCOPED_TRACE(path);
        const THttpResponse answer = client.Get(At(QString::fromLatin1(path)));
        EXPECT_EQ(answer.Failure, THttpFailure::TooLarge);
        EXPECT_FALSE(answer.Ok());
        EXPECT_TRUE(answer.Body.isEmpty());
        EXPECT_EQ(answer.Error, QStringLiteral("Odpowiedź usługi pod adresem 127.0.0.1 jest za duża (ponad 16 MB) i nie "
                                               "została przyjęta."));
    }
    const THttpResponse just = client.Get(At("/just"));
    EXPECT_TRUE(just.Ok()) << just.Error.toStdString();
    EXPECT_EQ(just.Body.size(), THttpClient::MaxAnswerBytes);

    // A caller may set a cap of its own, and the message names it.
    client.SetMaxBytes(1024 * 1024);
    const THttpResponse capped = client.Get(At("/just"));
    EXPECT_EQ(capped.Failure, THttpFailure::TooLarge);
    EXPECT_EQ(capped.Error, QStringLiteral("Odpowiedź usługi pod adresem 127.0.0.1 jest za duża (ponad 1 MB) i nie "
                                           "została przyjęta."));
}

TEST_F(HttpClientTest, ASlowCallShowsAProgressWindowWhoseCancelAbortsIt)
{
    ScriptedUi ui;
    Server.Answer("GET", "/quick", {200, {}, "now"});
    Server.Answer("GET", "/slow", {200, {}, "late", TLocalHttpServer::THold::AfterProgressDelay});
    THttpClient client(10000);
    client.SetProgress(QStringLiteral("Usługa"), QStringLiteral("Trwa zapytanie…"));

    // A quick answer comes without a window.
    EXPECT_EQ(client.Get(At("/quick")).Body, "now");
    EXPECT_TRUE(ui.Progresses().isEmpty());

    ui.QueueCancel();
    const THttpResponse cancelled = client.Get(At("/slow"));
    EXPECT_EQ(ui.Progresses(), QStringList{QStringLiteral("Usługa: Trwa zapytanie…")});
    EXPECT_TRUE(cancelled.Cancelled());
    EXPECT_FALSE(cancelled.TimedOut);
    EXPECT_TRUE(cancelled.Body.isEmpty());
    EXPECT_EQ(cancelled.Error, QStringLiteral("Przerwano zapytanie do usługi pod adresem 127.0.0.1."));
}

// The program keeps both waits by the clock (the tests keep them themselves elsewhere): a service
// that never answers shows the progress window after its delay and ends at the time limit.
TEST_F(HttpClientTest, ByTheClockAServiceThatNeverAnswersShowsTheWindowThenEndsAtTheLimit)
{
    ScriptedUi ui;
    THttpClient::SetWaitsForTests(THttpClient::TWaits::ByTheClock);
    const auto byTheTestAgain = qScopeGuard([] { THttpClient::SetWaitsForTests(THttpClient::TWaits::ByTheTest); });
    Server.Answer("GET", "/never", {200, {}, "never", TLocalHttpServer::THold::Never});
    THttpClient client(THttpClient::ProgressDelayMs + 100);
    client.SetProgress(QStringLiteral("Usługa"), QStringLiteral("Trwa zapytanie…"));
    const THttpResponse never = client.Get(At("/never"));
    EXPECT_TRUE(never.TimedOut);
    EXPECT_EQ(never.Failure, THttpFailure::TimedOut);
    EXPECT_EQ(never.Error, QStringLiteral("Usługa pod adresem 127.0.0.1 nie odpowiedziała w ciągu 1 s."));
    EXPECT_EQ(ui.Progresses(), QStringList{QStringLiteral("Usługa: Trwa zapytanie…")});
}

TEST(HttpClientAddressTest, OnlyHttpsLeavesThisMachine)
{
    const struct
    {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://register.example.org/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost/api", true},
        {"http://[::1]:81/api", true},
        {"http://register.example.org/api", false},
        {"http://127.0.0.1.example.org/api", false},
        {"ftp://register.example.org/api", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QString problem = THttpClient::AddressProblem(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(problem.isEmpty(), c.allowed) << c.url << ": " << problem.toStdString();
    }

    // A refused address is never called, and its credentials are not quoted.
    const THttpResponse refused = THttpClient().Get(QUrl(QStringLiteral("http://jan:tajne@register.example.org/api")));
    EXPECT_FALSE(refused.Answered());
    EXPECT_FALSE(refused.Error.isEmpty());
    EXPECT_FALSE(refused.Error.contains(QStringLiteral("tajne"))) << refused.Error.toStdString();
    EXPECT_FALSE(refused.Error.contains(QStringLiteral("jan"))) << refused.Error.toStdString();
}

} // namespace
