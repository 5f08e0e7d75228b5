// The registers' protocols against the local services: the REGON session (log-in, the session id
// in the "sid" header, search by NIP, log-out) and its failures, the tagged answer of the search,
// the VIES question with the bare number and its answers.
#include <gtest/gtest.h>

#include "dormo/taxidentity/DaneGUS.h"
#include "dormo/taxidentity/RegonClient.h"
#include "dormo/taxidentity/ViesClient.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "platform/base/HandleException.h"
#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/RegonTestServer.h"
#include "support/ScriptedUi.h"
#include "support/ViesTestServer.h"

#include <QTcpServer>

namespace {

QString regonFailure(TRegonClient& client, const QString& nip)
{
    try {
        client.SzukajPoNip(nip);
    } catch (const ERegonUsluga& e) {
        return e.Message;
    }
    return {};
}

} // namespace

TEST(RegonClientTest, ASearchLogsInSendsTheSessionAndTheDigitsAndLogsOut)
{
    TRegonTestServer server;
    ASSERT_TRUE(server.Start());
    TJednostkaGUS unit = TRegonTestServer::Jednostka(QStringLiteral("1234563218"),
                                                     QStringLiteral("Kowalski & Syn \"O'Brien\" <sp.j.>"));
    unit.DataZakonczeniaDzialalnosci = QStringLiteral("2023-05-31");
    server.Jednostki.insert(QStringLiteral("1234563218"), {unit});
    {
        TRegonClient client(server.Url(), server.Klucz, 5000);
        const QList<TJednostkaGUS> found = client.SzukajPoNip(QStringLiteral("123-456-32-18"));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.at(0).Nazwa, unit.Nazwa);
        EXPECT_EQ(found.at(0).Regon, unit.Regon);
        EXPECT_EQ(found.at(0).Wojewodztwo, QStringLiteral("MAZOWIECKIE"));
        EXPECT_EQ(found.at(0).DataZakonczeniaDzialalnosci, QStringLiteral("2023-05-31"));
        EXPECT_EQ(found.at(0).UlicaZNumerami(), QStringLiteral("ul. Długa 5/3"));
        EXPECT_TRUE(client.Zalogowany());
    }
    // The client logged out when it went.
    EXPECT_EQ(server.Wywolania, QStringList({QStringLiteral("Zaloguj:"), QStringLiteral("DaneSzukajPodmioty:sesja-42"),
                                             QStringLiteral("Wyloguj:sesja-42")}));
    EXPECT_EQ(server.SzukaneNipy, QStringList{QStringLiteral("1234563218")});
    // The key went in the log-in's body only.
    for (const auto& request : server.Http().Requests()) {
        const bool login = request.Body.contains("Zaloguj>");
        EXPECT_EQ(request.Body.contains(server.Klucz.toUtf8()), login);
        EXPECT_TRUE(request.Header("Content-Type").startsWith("application/soap+xml"));
    }
}

TEST(RegonClientTest, FailuresAreRaisedWithTheirReasonAndNothingFoundIsAnEmptyList)
{
    TRegonTestServer server;
    ASSERT_TRUE(server.Start());
    {
        TRegonClient client(server.Url(), server.Klucz, 5000);
        EXPECT_TRUE(client.SzukajPoNip(QStringLiteral("1234563218")).isEmpty());
    }
    struct Case
    {
        const char* name;
        std::function<void(TRegonTestServer&)> setUp;
        QString key;
        int timeoutMs;
        QString message;
    };
    const Case cases[] = {
        {"refused key", {}, QStringLiteral("zly-klucz"), 5000, QStringLiteral("odmówiła zalogowania")},
        {"no key", {}, QString(), 5000, QStringLiteral("Nie ustawiono klucza użytkownika")},
        {"fault", [](TRegonTestServer& s) { s.BladWyszukiwania = QStringLiteral("Przekroczono limit zapytań."); },
         server.Klucz, 5000, QStringLiteral("Usługa REGON (GUS) zgłosiła błąd: Przekroczono limit zapytań.")},
        {"slow", [](TRegonTestServer& s) { s.Opoznienie = TLocalHttpServer::THold::PastTimeLimit; }, server.Klucz, 200,
         QStringLiteral("nie odpowiedziała w wyznaczonym czasie")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.BladWyszukiwania.clear();
        server.Opoznienie = TLocalHttpServer::THold::No;
        if (c.setUp) c.setUp(server);
        TRegonClient client(server.Url(), c.key, c.timeoutMs);
        const QString message = regonFailure(client, QStringLiteral("1234563218"));
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    }
    // An address the client may not call is refused before anything is sent.
    server.Http().ClearRequests();
    TRegonClient plain(QUrl(QStringLiteral("http://example.com/wsBIR")), server.Klucz, 5000);
    EXPECT_TRUE(regonFailure(plain, QStringLiteral("1234563218")).contains(QStringLiteral("jest nieprawidłowy")));
    EXPECT_TRUE(server.Http().Requests().isEmpty());
}

TEST(RegonClientTest, AFaultWithinTheAnswerOfTheServiceIsRaised)
{
    const QByteArray fault = "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Reason>"
                             "<s:Text>Nieprawidłowy identyfikator sesji</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>";
    try {
        TRegonClient::WynikOperacji(fault, QStringLiteral("ZalogujResult"));
        ADD_FAILURE() << "a fault was read as an answer";
    } catch (const ERegonUsluga& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Usługa REGON (GUS) zgłosiła błąd: Nieprawidłowy identyfikator sesji"));
    }
    EXPECT_THROW(TRegonClient::WynikOperacji("<html>Bad gateway</html>", QStringLiteral("ZalogujResult")), ERegonUsluga);
    EXPECT_THROW(TRegonClient::CzytajJednostki(QStringLiteral("<root><dane><ErrorCode>2</ErrorCode><ErrorMessagePl>"
                                                              "Zbyt wiele identyfikatorów</ErrorMessagePl></dane></root>")),
                 ERegonUsluga);
}

TEST(NIPDataProviderTest, TaggedValuesAreTakenBetweenTheFirstOpeningAndClosingTag)
{
    struct Case
    {
        QString text;
        QString tag;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("<NAZWA>O'Brien & Syn</NAZWA><MIASTO>Łódź</MIASTO>"), QStringLiteral("NAZWA"),
         QStringLiteral("O'Brien & Syn")},
        {QStringLiteral("<NAZWA>O'Brien</NAZWA><MIASTO>Łódź</MIASTO>"), QStringLiteral("MIASTO"), QStringLiteral("Łódź")},
        {QStringLiteral("<ULICA></ULICA><MIASTO>Łódź</MIASTO>"), QStringLiteral("ULICA"), QString()},
        {QStringLiteral("</ULICA>x<ULICA>ul. Długa"), QStringLiteral("ULICA"), QString()},
        {QStringLiteral("<MIASTO>Łódź</MIASTO>"), QStringLiteral("ULICA"), QString()},
        {QStringLiteral("<REGON>1</REGON><REGON>2</REGON>"), QStringLiteral("REGON"), QStringLiteral("1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNIPDataProvider::WartoscZnacznika(c.text, c.tag), c.value) << c.text.toStdString();
}

TEST(ViesClientTest, TheBareNumberIsAskedAndTheAnswerRead)
{
    TViesTestServer server;
    ASSERT_TRUE(server.Start());
    server.Aktywne = {QStringLiteral("DE123456789"), QStringLiteral("EL094259216")};
    const TViesClient client(server.Url(), 5000);
    struct Case
    {
        QString symbol;
        QString number;
        QString asked;
        int active;
    };
    const Case cases[] = {
        {QStringLiteral("DE"), QStringLiteral("DE 123-456-789"), QStringLiteral("DE:123456789"), 1},
        {QStringLiteral("GR"), QStringLiteral("094259216"), QStringLiteral("EL:094259216"), 1},
        {QStringLiteral("PL"), QStringLiteral("PL 123-456-32-18"), QStringLiteral("PL:1234563218"), 0},
    };
    for (const Case& c : cases) {
        server.Pytania.clear();
        const TOdpowiedzVIES answer = client.Sprawdz(c.symbol, c.number);
        EXPECT_EQ(server.Pytania, QStringList{c.asked});
        EXPECT_EQ(answer.CzyAktywny, c.active) << c.asked.toStdString();
        EXPECT_EQ(answer.DataZadania, server.DataZadania);
    }
    server.Blad = QStringLiteral("MS_UNAVAILABLE");
    try {
        client.Sprawdz(QStringLiteral("DE"), QStringLiteral("123456789"));
        ADD_FAILURE() << "an error answer was read as an answer";
    } catch (const EViesUsluga& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Usługa VIES zgłosiła błąd: usługa państwa członkowskiego jest chwilowo "
                                            "niedostępna (MS_UNAVAILABLE)"));
    }
}

namespace {

// A port on this machine where nothing listens.
quint16 registersClosedPort()
{
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 port = closed.serverPort();
    closed.close();
    return port;
}

} // namespace

TEST(ViesClientTest, AnAnswerWithoutItsShapeOrNoAnswerIsToldInPolishAlone)
{
    TLocalHttpServer server;
    ASSERT_TRUE(server.Start());
    QUrl url = server.BaseUrl();
    url.setPath(QString::fromLatin1(TViesTestServer::Path));
    const struct
    {
        const char* name;
        QByteArray body;
        QString message;
        QString logged; // what only the event log reads
    } cases[] = {
        {"empty object", "{}", QStringLiteral("Odpowiedź usługi VIES nie mówi, czy numer jest aktywny."), {}},
        {"array", "[]", QStringLiteral("Odpowiedź usługi VIES jest nieczytelna."), QStringLiteral("not a JSON object")},
        {"not JSON", "<html>", QStringLiteral("Odpowiedź usługi VIES jest nieczytelna."), QStringLiteral("VIES: odpowiedź")},
        {"unknown code", R"({"errorWrappers":[{"error":"NEW_CODE","message":"Something new"}]})",
         QStringLiteral("Usługa VIES zgłosiła błąd: kod błędu NEW_CODE"), QStringLiteral("Something new")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerJson("POST", TViesTestServer::Path, 200, c.body);
        try {
            TViesClient(url, 5000).Sprawdz(QStringLiteral("DE"), QStringLiteral("123456789"));
            ADD_FAILURE() << "an answer without its shape was read";
        } catch (const EViesUsluga& e) {
            EXPECT_EQ(e.Message, c.message);
            if (!c.logged.isEmpty()) {
                EXPECT_FALSE(e.Message.contains(c.logged));
                EXPECT_TRUE(THandleException::ReadEventLog().last().text.contains(c.logged));
            }
        }
    }
    const QUrl nobody(QStringLiteral("http://127.0.0.1:%1%2").arg(registersClosedPort()).arg(QString::fromLatin1(TViesTestServer::Path)));
    try {
        TViesClient(nobody, 5000).Sprawdz(QStringLiteral("DE"), QStringLiteral("123456789"));
        ADD_FAILURE() << "a refused connection was read as an answer";
    } catch (const EViesUsluga& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nie można połączyć się z usługą VIES: Serwer 127.0.0.1 odmówił połączenia: "
                                            "usługa nie działa albo adres usługi jest błędny."));
    }
}

TEST(RegistersProgressTest, CancellingTheProgressWindowAbortsTheQuestionWithoutAWord)
{
    ScriptedUi ui;
    // VIES: the cancelled question raises the silent abort.
    TLocalHttpServer vies;
    ASSERT_TRUE(vies.Start());
    QUrl url = vies.BaseUrl();
    url.setPath(QString::fromLatin1(TViesTestServer::Path));
    vies.AnswerJson("POST", TViesTestServer::Path, 200, R"({"valid":true})",
                    TLocalHttpServer::THold::AfterProgressDelay);
    ui.QueueCancel();
    EXPECT_THROW(TViesClient(url, 10000).Sprawdz(QStringLiteral("DE"), QStringLiteral("123456789")), EHttpCancelled);

    // REGON: the search through the register's finder ends quietly, the session is given up.
    TRegonTestServer regon;
    ASSERT_TRUE(regon.Start());
    regon.Opoznienie = TLocalHttpServer::THold::AfterProgressDelay;
    {
        TRegonClient client(regon.Url(), regon.Klucz, 10000);
        ui.QueueCancel();
        EXPECT_THROW(client.Zaloguj(), EHttpCancelled);
        EXPECT_FALSE(client.Zalogowany());
    }
    EXPECT_EQ(ui.Progresses(), QStringList({QStringLiteral("VIES: Trwa sprawdzanie numeru VAT w systemie VIES…"),
                                            QStringLiteral("REGON (GUS): Trwa zapytanie do rejestru REGON (GUS)…")}));
    EXPECT_TRUE(ui.Messages().isEmpty());
}
