// The SMS provider as the notices use it, against a fake provider the test starts (HTTPS with the
// tests' authority, 127.0.0.1): the account's balance, a message recorded and sent by
// "KP_SMS_ZapiszWyslij", its failures, the delivery statuses of a status pass, the channels and
// their message collections, and the provider's portal pages opened from the configuration.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "database/procedures/Sms.h"
#include "dormo/configuration/Konfiguracja.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/dashboard/PulpitInfoWV2.h"
#include "dormo/dashboard/WebView.h"
#include "dormo/mail/KlientEPoczty.h"
#include "dormo/sms/Infobip.h"
#include "dormo/sms/SmsProvider.h"
#include "dormo/sms/Wysylanie.h"
#include "dormo/sms/WysylanieMail.h"
#include "dormo/sms/WysylanieSMS.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "support/LocalHttpServer.h"
#include "support/RaisedMessage.h"
#include "support/SignedInCompany.h"

namespace smstest {

const QString kLogin = QStringLiteral("biuro-sms");
const QString kPassword = QStringLiteral("Sms-Haslo:7ż");
const int kPartnerAddress = 9001;

// The provider as the tests need it: it checks the Basic credentials, takes messages (or answers
// as scripted), keeps delivery reports until they are read and tells the balance.
class FakeSmsProvider
{
public:
    FakeSmsProvider()
    {
        TLocalHttpServer::TrustTestAuthority();
        Started = Http.StartTls();
        Http.Handle("POST", "/sms/2/text/advanced",
                    [this](const TLocalHttpServer::TRequest& r) { return Take(r); });
        Http.Handle("GET", "/sms/1/reports", [this](const TLocalHttpServer::TRequest& r) {
            if (auto refused = Refused(r)) return *refused;
            // At most "limit" reports an answer; the rest wait for the next request.
            const int limit = QUrlQuery(QUrl(QString::fromLatin1(r.Target)).query())
                                  .queryItemValue(QStringLiteral("limit"))
                                  .toInt();
            const QList<QJsonObject> reports = NewReports.mid(0, limit > 0 ? limit : -1);
            NewReports.remove(0, reports.size());
            return Results(reports);
        });
        Http.Handle("GET", "/sms/1/logs", [this](const TLocalHttpServer::TRequest& r) {
            if (auto refused = Refused(r)) return *refused;
            const QString id = QUrlQuery(QUrl(QString::fromLatin1(r.Target)).query())
                                   .queryItemValue(QStringLiteral("messageId"));
            return Results(Logs.contains(id) ? QList<QJsonObject>{Logs.value(id)} : QList<QJsonObject>{});
        });
        Http.Handle("GET", "/account/1/balance", [this](const TLocalHttpServer::TRequest& r) {
            if (auto refused = Refused(r)) return *refused;
            return Json(200, R"({"balance":123.45,"currency":"PLN"})");
        });
    }

    static QJsonObject Report(const QString& messageId, const char* group)
    {
        return {{QStringLiteral("messageId"), messageId},
                {QStringLiteral("doneAt"), QStringLiteral("2026-03-02T10:15:00.000+0000")},
                {QStringLiteral("status"),
                 QJsonObject{{QStringLiteral("groupName"), QString::fromLatin1(group)},
                             {QStringLiteral("description"), QStringLiteral("Opis stanu")}}}};
    }
    static TLocalHttpServer::TAnswer Json(int status, const QByteArray& body)
    {
        return {status, {{"Content-Type", "application/json"}}, body};
    }
    static QByteArray Error(const char* id, const char* text)
    {
        return QByteArray(R"({"requestError":{"serviceException":{"messageId":")") + id + R"(","text":")" +
               text + R"("}}})";
    }

    int Count(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : Http.Requests())
            n += r.Path() == path;
        return n;
    }

    TLocalHttpServer Http;
    bool Started = false;
    // The answer to the next message instead of taking it.
    std::optional<TLocalHttpServer::TAnswer> NextAnswer;
    QList<QJsonObject> Sent;
    QList<QJsonObject> NewReports;
    QHash<QString, QJsonObject> Logs;

private:
    std::optional<TLocalHttpServer::TAnswer> Refused(const TLocalHttpServer::TRequest& r) const
    {
        const QByteArray expected = "Basic " + (kLogin + u':' + kPassword).toUtf8().toBase64();
        if (r.Header("Authorization") == expected) return std::nullopt;
        return Json(401, Error("UNAUTHORIZED", "Invalid login details"));
    }
    TLocalHttpServer::TAnswer Results(const QList<QJsonObject>& reports) const
    {
        QJsonArray results;
        for (const QJsonObject& report : reports)
            results.append(report);
        return Json(200, QJsonDocument(QJsonObject{{QStringLiteral("results"), results}}).toJson());
    }
    TLocalHttpServer::TAnswer Take(const TLocalHttpServer::TRequest& r)
    {
        if (auto refused = Refused(r)) return *refused;
        if (NextAnswer) return *std::exchange(NextAnswer, std::nullopt);
        const QJsonObject message = QJsonDocument::fromJson(r.Body)
                                        .object()
                                        .value(QStringLiteral("messages"))
                                        .toArray()
                                        .first()
                                        .toObject();
        Sent.append(message);
        const QString id = message.value(QStringLiteral("destinations"))
                               .toArray()
                               .first()
                               .toObject()
                               .value(QStringLiteral("messageId"))
                               .toString();
        const QJsonObject status{
            {QStringLiteral("groupId"), 1},
            {QStringLiteral("groupName"), QStringLiteral("PENDING")},
            {QStringLiteral("name"), QStringLiteral("PENDING_ACCEPTED")},
            {QStringLiteral("description"), QStringLiteral("Message sent to next instance")}};
        const QJsonObject answer{
            {QStringLiteral("bulkId"), QStringLiteral("b-1")},
            {QStringLiteral("messages"),
             QJsonArray{QJsonObject{{QStringLiteral("messageId"), id}, {QStringLiteral("status"), status}}}}};
        return Json(200, QJsonDocument(answer).toJson());
    }
};

// What the dashboard's web view is asked to show.
class RecordingView final : public TQOR_WebView2
{
public:
    RecordingView(QWidget* parent, QStringList* log) : m_widget(new QWidget(parent)), m_log(log) {}
    QWidget* Widget() override { return m_widget; }
    void Navigate2(const QString& address) override { m_log->append(address); }
    void Refresh2() override {}
    void GoBack() override {}
    void GoForward() override {}

private:
    QWidget* m_widget;
    QStringList* m_log;
};

class SmsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        // The dashboard's web view records what it is asked to show; the dashboard is offline.
        m_previousFactory = SetWebViewFactory(
            [this](QWidget* parent) { return std::make_unique<RecordingView>(parent, &Shown); });
        m_previousProbe = TFPulpitInformacyjnyWV2::SetConnectionProbe(
            [](QObject*, TFPulpitInformacyjnyWV2::TProbeAnswer done) { done(false); });
        SignedInCompany::SetUp();
        ASSERT_TRUE(Provider.Started);
        dormo::sms::UstawAdresAPISMS(Provider.Http.BaseUrl().toString());
        ProgramOptions::SMSLogin = kLogin;
        ProgramOptions::SMSHaslo = kPassword;
        ProgramOptions::SMSSender = QStringLiteral("Biuro");
        ProgramOptions::SMSTimeout = 5;
        ProgramOptions::SMSCheckStatus = QStringLiteral("Od ostatniej weryfikacji");
        Phone(QStringLiteral("600 100 200"));
        m_owner = std::make_unique<QObject>();
        m_command = DataM->CreateIndependentConnection(m_owner.get(), 0);
    }
    void TearDown() override
    {
        // The independent connection goes before its database.
        m_owner.reset();
        SignedInCompany::TearDown();
        SetWebViewFactory(m_previousFactory);
        TFPulpitInformacyjnyWV2::SetConnectionProbe(m_previousProbe);
    }

    // The phone of the partner's residence in force.
    void Phone(const QString& phone)
    {
        Db().Exec(QStringLiteral("delete from KP_ADRES_UDZIALOWCA where ID = :id"),
                  {{QStringLiteral("id"), kPartnerAddress}});
        Db().Exec(
            QStringLiteral(
                "insert into KP_ADRES_UDZIALOWCA (ID, ID_Udzialowca, TYP_ADRESU, Data_OD, MIASTO, TELEFON) "
                "values (:id, :p, 'M', '2020-01-01', 'Demomiasto', :t)"),
            {{QStringLiteral("id"), kPartnerAddress},
             {QStringLiteral("p"), Current.Partner},
             {QStringLiteral("t"), phone}});
    }

    // One message handed over as the SMS notices hand it: the fourteen parameters on a command
    // of an independent connection.
    void Send(const QString& text, const QVariant& amount = -125.5)
    {
        TADOCommand& c = *m_command;
        c.Parameters()->Clear();
        c.CommandType = cmdStoredProc;
        c.ExecuteOptions = eoExecuteNoRecords;
        c.SetCommandText(QStringLiteral("KP_SMS_ZapiszWyslij"));
        TParameters& p = *c.Parameters();
        p.CreateParameter(QStringLiteral("@ID_Firmy"), ftInteger, pdInput, 0, Current.Company);
        p.CreateParameter(QStringLiteral("@Kontekst"), ftString, pdInput, 50, QVariant());
        p.CreateParameter(QStringLiteral("@Nazwa"), ftString, pdInput, 50, QString());
        p.CreateParameter(QStringLiteral("@Tresc"), ftString, pdInput, 1120, text);
        p.CreateParameter(QStringLiteral("@Dotyczy_Okresu"), ftDate, pdInput, 0, QDate(2026, 3, 1));
        p.CreateParameter(QStringLiteral("@Rodzaj_Kontaktu"), ftString, pdInput, 1, QStringLiteral("U"));
        p.CreateParameter(QStringLiteral("@ID_Kontaktu"), ftInteger, pdInput, 0, Current.Partner);
        p.CreateParameter(QStringLiteral("@ID_Szablonu"), ftInteger, pdInput, 0, 0);
        p.CreateParameter(QStringLiteral("@ID_Uzytkownika"), ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
        p.CreateParameter(QStringLiteral("@Spersonalizowana"), ftInteger, pdInput, 0, 0);
        p.CreateParameter(QStringLiteral("@Zrodlo_Tabela"), ftString, pdInput, 50,
                          QStringLiteral("KP_DEKLARACJA"));
        p.CreateParameter(QStringLiteral("@Zrodlo_ID"), ftInteger, pdInput, 0, 10);
        p.CreateParameter(QStringLiteral("@Zrodlo_Pole"), ftString, pdInput, 50, QStringLiteral("KWOTA"));
        p.CreateParameter(QStringLiteral("@Zrodlo_Wartosc"), ftVariant, pdInput, 0, amount);
        c.Execute();
    }
    void CheckStatus(int sending)
    {
        TADOCommand& c = *m_command;
        c.Parameters()->Clear();
        c.CommandType = cmdStoredProc;
        c.ExecuteOptions = eoExecuteNoRecords;
        c.SetCommandText(QStringLiteral("KP_SMS_Sprawdz_Status_Doreczenia"));
        c.Parameters()->CreateParameter(QStringLiteral("@ID_Wysylki"), ftInteger, pdInput, 0, sending);
        c.Execute();
    }

    // "Stan|Status_Wiadomosci|Status_Doreczenia|Blad" of the sendings, in order.
    QStringList Rows()
    {
        QStringList rows;
        auto r = Db().Query(
            QStringLiteral("select Stan, Status_Wiadomosci, Status_Doreczenia, Blad from KP_SMS_WYSYLKA "
                           "order by ID_Wysylki"));
        for (; r && !r->AtEnd(); r->Next())
            rows << QStringList{r->Value(0).toString(), r->Value(1).toString(), r->Value(2).toString(),
                                r->Value(3).toString()}
                        .join(u'|');
        return rows;
    }
    QString LastMessageId()
    {
        return Db()
            .Scalar(
                QStringLiteral("select ID_Wiadomosci from KP_SMS_WYSYLKA order by ID_Wysylki desc limit 1"))
            .toString();
    }
    int LastSending()
    {
        return Db().Scalar(QStringLiteral("select max(ID_Wysylki) from KP_SMS_WYSYLKA")).toInt();
    }

    FakeSmsProvider Provider;
    // The addresses the dashboard's web view was asked to show, signals included.
    QStringList Shown;

private:
    std::unique_ptr<QObject> m_owner;
    TADOCommand* m_command = nullptr;
    TWebViewFactory m_previousFactory;
    TFPulpitInformacyjnyWV2::TConnectionProbe m_previousProbe;
};

TEST_F(SmsTest, TheBalanceReadsInPolishAndEveryFailureGivesItsReasonWithoutRaising)
{
    QString text;
    bool failed = true;
    TWysylanieSMS channel;
    channel.StanKonta(text, failed);
    EXPECT_EQ(text, QStringLiteral("123,45 PLN"));
    EXPECT_FALSE(failed);
    const QByteArray basic = "Basic " + (kLogin + u':' + kPassword).toUtf8().toBase64();
    ASSERT_FALSE(Provider.Http.Requests().isEmpty());
    EXPECT_EQ(Provider.Http.Requests().last().Header("Authorization"), basic);

    QString downAddress;
    {
        FakeSmsProvider gone;
        downAddress = gone.Http.BaseUrl().toString();
    }
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        QString part;
    };
    const Case cases[] = {
        {"refused log-in", [] { ProgramOptions::SMSHaslo = QStringLiteral("złe"); },
         QStringLiteral("Invalid login details")},
        {"provider down", [&] { dormo::sms::UstawAdresAPISMS(downAddress); },
         QStringLiteral("odmówił połączenia")},
        {"plain http",
         [&] {
             dormo::sms::UstawAdresAPISMS(
                 Provider.Http.BaseUrl().toString().replace(QStringLiteral("https"), QStringLiteral("http")));
         },
         QStringLiteral("nie jest adresem HTTPS")},
        {"no password", [] { ProgramOptions::SMSHaslo.clear(); },
         QStringLiteral("Nie ustawiono loginu lub hasła")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions::SMSHaslo = kPassword;
        dormo::sms::UstawAdresAPISMS(Provider.Http.BaseUrl().toString());
        c.setUp();
        Provider.Http.ClearRequests();
        failed = false;
        channel.StanKonta(text, failed);
        EXPECT_TRUE(text.contains(c.part)) << text.toStdString();
        EXPECT_TRUE(failed);
    }
    // The credentials never reach the event log.
    QFile log(THandleException::EventLogPath());
    if (log.open(QIODevice::ReadOnly)) {
        const QByteArray all = log.readAll();
        EXPECT_FALSE(all.contains(basic.mid(6)));
        EXPECT_FALSE(all.contains(kPassword.toUtf8()));
    }
}

TEST_F(SmsTest, AnAcceptedMessageIsRecordedAsSentWithItsSourceAndTheNumberInInternationalForm)
{
    const QString text =
        QStringLiteral("Zobowiazanie: VAT-7, dokument FV 12 na kwote 125,50PLN(do zaplaty).");
    Send(text);
    ASSERT_EQ(Provider.Sent.size(), 1);
    const QJsonObject sent = Provider.Sent.first();
    EXPECT_EQ(sent.value(QStringLiteral("from")).toString(), QStringLiteral("Biuro"));
    EXPECT_EQ(sent.value(QStringLiteral("text")).toString(), text);
    const QJsonObject destination = sent.value(QStringLiteral("destinations")).toArray().first().toObject();
    EXPECT_EQ(destination.value(QStringLiteral("to")).toString(), QStringLiteral("+48600100200"));
    EXPECT_EQ(destination.value(QStringLiteral("messageId")).toString(), LastMessageId());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("1|Wysłana|Oczekuje na doręczenie|")});
    auto row = Db().Query(
        QStringLiteral("select ID_Firmy, Rodzaj_Kontaktu, ID_Kontaktu, Telefon, Tresc, ID_Uzytkownika, "
                       "Wyslano from KP_SMS_WYSYLKA"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toInt(), Current.Company);
    EXPECT_EQ(row->Value(1).toString(), QStringLiteral("U"));
    EXPECT_EQ(row->Value(2).toInt(), Current.Partner);
    EXPECT_EQ(row->Value(3).toString(), QStringLiteral("+48600100200"));
    EXPECT_EQ(row->Value(4).toString(), text);
    EXPECT_EQ(row->Value(5).toInt(), TAktualnyUzytkownik::ID);
    EXPECT_FALSE(row->Value(6).isNull());
    auto source = Db().Query(
        QStringLiteral("select Kanal, ID_Wysylki, Zrodlo_Tabela, Zrodlo_ID, Zrodlo_Pole, Zrodlo_Wartosc "
                       "from KP_POWIADOMIENIE_ZRODLO"));
    ASSERT_TRUE(source && !source->AtEnd());
    EXPECT_EQ(source->Value(0).toString(), QStringLiteral("SMS"));
    EXPECT_EQ(source->Value(1).toInt(), LastSending());
    EXPECT_EQ(source->Value(2).toString(), QStringLiteral("KP_DEKLARACJA"));
    EXPECT_EQ(source->Value(3).toInt(), 10);
    EXPECT_EQ(source->Value(4).toString(), QStringLiteral("KWOTA"));
    EXPECT_DOUBLE_EQ(source->Value(5).toDouble(), -125.5);
    // A notice without an amount keeps none.
    Send(QStringLiteral("Bez kwoty."), QVariant());
    EXPECT_TRUE(
        Db().Scalar(
                QStringLiteral("select Zrodlo_Wartosc from KP_POWIADOMIENIE_ZRODLO order by ID desc limit 1"))
            .isNull());
}

TEST_F(SmsTest, ARefusedMessageRaisesTheProvidersTextAndItsRowKeepsTheError)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        QString part;
    };
    const QByteArray rejected =
        R"({"messages":[{"messageId":"x","status":{"groupId":5,"groupName":"REJECTED","name":"REJECTED_DESTINATION","description":"Destination not registered"}}]})";
    const Case cases[] = {
        {"rejected", [&] { Provider.NextAnswer = FakeSmsProvider::Json(200, rejected); },
         QStringLiteral("Destination not registered")},
        {"refused log-in", [] { ProgramOptions::SMSHaslo = QStringLiteral("złe"); },
         QStringLiteral("Invalid login details")},
        {"server error",
         [&] {
             Provider.NextAnswer =
                 FakeSmsProvider::Json(503, FakeSmsProvider::Error("GENERAL_ERROR", "Service down"));
         },
         QStringLiteral("Service down")},
    };
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions::SMSHaslo = kPassword;
        c.setUp();
        const QString message = RaisedMessage([&] { Send(QStringLiteral("Treść")); });
        EXPECT_TRUE(message.contains(c.part)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Pierwszaowski Jan"))) << message.toStdString();
        const QStringList all = Rows();
        ASSERT_EQ(all.size(), ++rows);
        EXPECT_TRUE(all.last().startsWith(QStringLiteral("2|Niewysłana||"))) << all.last().toStdString();
        EXPECT_TRUE(all.last().contains(c.part));
    }
    EXPECT_TRUE(Provider.Sent.isEmpty());
}

TEST_F(SmsTest, PhoneNumbersAreNormalisedAndOneThatCannotBeIsRefusedBeforeAnythingIsSent)
{
    const std::pair<const char*, const char*> numbers[] = {
        {"600100200", "+48600100200"},
        {"600-100-200", "+48600100200"},
        {"(600) 100 200", "+48600100200"},
        {"+48 600 100 200", "+48600100200"},
        {"0048600100200", "+48600100200"},
        {"+49 30 1234567", "+49301234567"},
        {"12345", ""},
        {"tel. 600100200", ""},
        {"060010020", ""},
        {"+0600100200", ""},
    };
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(dormo::database::NormalizedSmsPhone(QString::fromUtf8(text)), QString::fromUtf8(expected))
            << text;

    for (const char* phone : {"12345", ""}) {
        SCOPED_TRACE(phone);
        Phone(QString::fromLatin1(phone));
        const QString message = RaisedMessage([&] { Send(QStringLiteral("Treść")); });
        EXPECT_TRUE(message.contains(QStringLiteral("Pierwszaowski Jan"))) << message.toStdString();
    }
    EXPECT_TRUE(Provider.Http.Requests().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
    // An address no longer in force gives no phone.
    Phone(QStringLiteral("600100200"));
    Db().Exec(QStringLiteral("update KP_ADRES_UDZIALOWCA set Data_DO = '2021-01-01' where ID = :id"),
              {{QStringLiteral("id"), kPartnerAddress}});
    EXPECT_TRUE(RaisedMessage([&] {
                    Send(QStringLiteral("Treść"));
                }).contains(QStringLiteral("nie ma numeru telefonu")));
    EXPECT_TRUE(Provider.Http.Requests().isEmpty());
}

TEST_F(SmsTest, ATimeOutAfterTheRequestLeftIsNeverResentAndTheStatusCheckSettlesItByOurId)
{
    Provider.NextAnswer = FakeSmsProvider::Json(200, "{}");
    Provider.NextAnswer->Hold = TLocalHttpServer::THold::PastTimeLimit;
    const QString message = RaisedMessage([&] { Send(QStringLiteral("Treść")); });
    EXPECT_TRUE(message.contains(QStringLiteral("Nie wiadomo, czy wiadomość"))) << message.toStdString();
    EXPECT_EQ(Provider.Count("/sms/2/text/advanced"), 1);
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows().first().startsWith(QStringLiteral("3|Stan nieznany|")))
        << Rows().first().toStdString();

    // Nothing known yet: the row stays unknown; the provider is asked for that message only.
    CheckStatus(LastSending());
    EXPECT_EQ(Provider.Count("/sms/1/logs"), 1);
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 0);
    EXPECT_TRUE(Rows().first().startsWith(QStringLiteral("3|")));
    EXPECT_TRUE(Provider.Http.Requests().last().Target.contains(LastMessageId().toLatin1()));

    Provider.Logs.insert(LastMessageId(), FakeSmsProvider::Report(LastMessageId(), "DELIVERED"));
    CheckStatus(LastSending());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("4|Wysłana|Doręczona|")});
    EXPECT_FALSE(Db().Scalar(QStringLiteral("select Doreczono from KP_SMS_WYSYLKA")).isNull());
    EXPECT_EQ(Provider.Count("/sms/2/text/advanced"), 1);
    // A settled message is not asked for again.
    CheckStatus(LastSending());
    EXPECT_EQ(Provider.Count("/sms/1/logs"), 2);
}

TEST_F(SmsTest, AStatusPassSinceTheLastCheckAsksTheProviderOnceForFiveHundredMessages)
{
    Db().BeginTrans();
    for (int i = 1; i <= 500; ++i)
        Db().Exec(QStringLiteral(
                      "insert into KP_SMS_WYSYLKA (ID_Firmy, Rodzaj_Kontaktu, ID_Kontaktu, Telefon, Tresc, "
                      "ID_Uzytkownika, ID_Wiadomosci, Stan, Utworzono, Wyslano) values (:f, 'U', :p, "
                      "'+48600100200', "
                      "'T', 1, :m, 1, :t, :t)"),
                  {{QStringLiteral("f"), Current.Company},
                   {QStringLiteral("p"), Current.Partner},
                   {QStringLiteral("m"), QStringLiteral("m-%1").arg(i)},
                   {QStringLiteral("t"), QDateTime::currentDateTime().addSecs(-3600)}});
    Db().CommitTrans();
    // Every 50th message has no report yet, every 7th of the others was not delivered.
    for (int i = 1; i <= 500; ++i)
        if (i % 50 != 0)
            Provider.NewReports.append(FakeSmsProvider::Report(QStringLiteral("m-%1").arg(i),
                                                               i % 7 == 0 ? "UNDELIVERABLE" : "DELIVERED"));
    // A report of a message this database does not hold changes nothing.
    Provider.NewReports.append(FakeSmsProvider::Report(QStringLiteral("obcy"), "DELIVERED"));

    auto ids = Db().Query(QStringLiteral("select ID_Wysylki from KP_SMS_WYSYLKA order by ID_Wysylki"));
    QList<int> sendings;
    for (; ids && !ids->AtEnd(); ids->Next())
        sendings << ids->Value(0).toInt();
    for (int id : sendings)
        CheckStatus(id);
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 1);
    EXPECT_EQ(Provider.Http.Requests().size(), 1);
    EXPECT_EQ(
        Db()
            .Scalar(QStringLiteral(
                "select count(*) from KP_SMS_WYSYLKA where Stan = 4 and Status_Doreczenia = 'Doręczona'"))
            .toInt(),
        420);
    EXPECT_EQ(
        Db()
            .Scalar(QStringLiteral(
                "select count(*) from KP_SMS_WYSYLKA where Stan = 5 and Status_Doreczenia = 'Niedoręczona'"))
            .toInt(),
        70);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SMS_WYSYLKA where Stan = 1")).toInt(), 10);

    // A message sent after the pass is asked for at once: the pass's reports cannot hold it.
    Send(QStringLiteral("Nowa"));
    Provider.NewReports.append(FakeSmsProvider::Report(LastMessageId(), "EXPIRED"));
    CheckStatus(LastSending());
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 2);
    EXPECT_TRUE(Rows().last().startsWith(QStringLiteral("5|Wysłana|Wygasła|")))
        << Rows().last().toStdString();
    // A message still waiting is asked for again once the last reports are no longer fresh.
    const int waiting =
        Db().Scalar(QStringLiteral("select min(ID_Wysylki) from KP_SMS_WYSYLKA where Stan = 1")).toInt();
    CheckStatus(waiting);
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 2);
    Db().Exec(QStringLiteral("update KP_SMS_WERYFIKACJA set Ostatnia = '2000-01-01T00:00:00.000'"));
    CheckStatus(waiting);
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 3);

    // "Dla konkretnej wysyłki": each message is asked for by its own id.
    ProgramOptions::SMSCheckStatus = QStringLiteral("Dla konkretnej wysyłki");
    Send(QStringLiteral("Jeszcze jedna"));
    Provider.Logs.insert(LastMessageId(), FakeSmsProvider::Report(LastMessageId(), "PENDING"));
    CheckStatus(LastSending());
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 3);
    EXPECT_EQ(Provider.Count("/sms/1/logs"), 1);
    EXPECT_EQ(Rows().last(), QStringLiteral("1|Wysłana|Oczekuje na doręczenie|"));
}

TEST_F(SmsTest, NewReportsAreReadPageAfterPageWhileThePagesAreFull)
{
    for (int i = 0; i < 1001; ++i)
        Provider.NewReports.append(FakeSmsProvider::Report(QStringLiteral("r-%1").arg(i), "DELIVERED"));
    dormo::sms::TSmsProvider client;
    const QList<dormo::database::SmsReport> reports = client.NewReports();
    ASSERT_EQ(reports.size(), 1001);
    EXPECT_EQ(reports.last().MessageId, QStringLiteral("r-1000"));
    EXPECT_EQ(reports.last().DoneAt, QDateTime(QDate(2026, 3, 2), QTime(10, 15), QTimeZone::utc()));
    EXPECT_EQ(Provider.Count("/sms/1/reports"), 2);
}

TEST_F(SmsTest, TheSmsChannelNeedsTheAccountTheSenderAndTheRight)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        QStringList denied;
        bool available;
    };
    const Case cases[] = {
        {"configured", {}, {}, true},
        {"no sender", [] { ProgramOptions::SMSSender.clear(); }, {}, false},
        {"no login", [] { ProgramOptions::SMSLogin.clear(); }, {}, false},
        {"no password", [] { ProgramOptions::SMSHaslo.clear(); }, {}, false},
        {"no right", {}, {QStringLiteral("KP.Koresp.WyslijSMS")}, false},
        {"no sender, no right",
         [] { ProgramOptions::SMSSender.clear(); },
         {QStringLiteral("KP.Koresp.WyslijSMS")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions::SMSLogin = kLogin;
        ProgramOptions::SMSHaslo = kPassword;
        ProgramOptions::SMSSender = QStringLiteral("Biuro");
        if (c.setUp) c.setUp();
        std::unique_ptr<ClerkWithout> clerk;
        if (!c.denied.isEmpty()) clerk = std::make_unique<ClerkWithout>(Db(), c.denied);
        TWysylanieSMS channel;
        EXPECT_EQ(channel.CzyDostepna(), c.available);
        EXPECT_EQ(channel.StatusyDoreczenia, 1);
    }
    QString text, caption;
    TWysylanieSMS().Opis(text, caption);
    EXPECT_EQ(caption, QStringLiteral("Usługa wysyłania SMS-ów"));
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Aby móc korzystać z funkcji wysyłania SMS-ów należy najpierw:"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("wprowadzić dane w sekcji \"Wysyłka SMS\".")));
    EXPECT_EQ(lines[7],
              QStringLiteral("Użytkownik korzystający z tej funkcjonalności musi mieć nadane uprawnienia."));
}

TEST_F(SmsTest, TheCompanyMailChannelFollowsTheAccountAndTheRightsOfEachAccount)
{
    {
        TWysylanieMail company(1);
        QString text;
        bool failed = true;
        EXPECT_FALSE(company.CzyDostepna());
        company.StanKonta(text, failed);
        EXPECT_EQ(text, QStringLiteral("Konto firmy nie jest poprawnie skonfigurowane"));
        EXPECT_FALSE(failed);
        EXPECT_EQ(company.StatusyDoreczenia, 0);
    }
    // The company account as a user configures it in "e-Poczta".
    Ui->QueueForm<TFKlientEPoczty>([&](TFKlientEPoczty& client) {
        Ui->QueueForm<TFKontoEPoczty>([&](TFKontoEPoczty& a) {
            a.ENazwa->setText(QStringLiteral("Biuro"));
            a.EAdres->setText(QStringLiteral("biuro@firma.pl"));
            a.ELogin->setText(QStringLiteral("biuro"));
            a.EHaslo->setText(QStringLiteral("Tajne-hasło-7"));
            a.ESerwerWychodzacy->setText(QStringLiteral("127.0.0.1"));
            a.EPortWychodzacy->setValue(2525);
            a.CBSSLWychodzacy->setCurrentIndex(a.CBSSLWychodzacy->findData(QStringLiteral("TLS")));
            a.CBAutWychodzaca->setCurrentIndex(a.CBAutWychodzaca->findData(QStringLiteral("PLAIN")));
            a.ESerwerPrzychodzacy->setText(QStringLiteral("127.0.0.1"));
            a.BOK->click();
        });
        client.BKonfiguracjaFirmowego->click();
        client.BZamknij->click();
    });
    RunCommand(QStringLiteral("mePocztaUruchomKlienta"));

    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Koresp.WiadFirm")});
        EXPECT_FALSE(TWysylanieMail(1).CzyDostepna());
    }
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Koresp.WiadUzytk")});
    TWysylanieMail company(1);
    TWysylanieMail user(2);
    EXPECT_TRUE(company.CzyDostepna());
    EXPECT_FALSE(user.CzyDostepna());
    QString text, caption;
    bool failed = true;
    company.StanKonta(text, failed);
    EXPECT_EQ(text, QStringLiteral("Konto firmy jest skonfigurowane"));
    user.StanKonta(text, failed);
    EXPECT_EQ(text, QStringLiteral("Konto użytkownika nie jest poprawnie skonfigurowane"));
    company.Opis(text, caption);
    EXPECT_EQ(caption, QStringLiteral("e-Poczta usługa wysyłania wiadomości e-mail"));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Konto firmowe\"i następnie wybrać \"Konfiguracja konta\".")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("do konta pocztowego firmy.")));
}

TEST(SmsMessagesTest, TextsOfOneRecipientAndSourceAreJoinedUpToTheLimitAndTheLastAmountWins)
{
    TSMSMessages messages;
    const QString a(600, u'a'), b(500, u'b'), c(30, u'c');
    TSMSMessage* first = messages.Add(7, a, QStringLiteral("KP_DEKLARACJA"), 10, 1.5);
    EXPECT_EQ(messages.Add(7, b, QStringLiteral("KP_DEKLARACJA"), 10, 2.5), first);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(first->Tresc, a + b);
    EXPECT_EQ(first->Kwota.toDouble(), 2.5);
    TSMSMessage* second = messages.Add(7, c, QStringLiteral("KP_DEKLARACJA"), 10, QVariant());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Tresc, c);
    // Another table (exact comparison), another id or another recipient: a new item.
    EXPECT_NE(messages.Add(7, c, QStringLiteral("kp_deklaracja"), 10, 3), second);
    EXPECT_NE(messages.Add(7, c, QStringLiteral("KP_DEKLARACJA"), 11, 3), second);
    EXPECT_NE(messages.Add(8, c, QStringLiteral("KP_DEKLARACJA"), 10, 3), second);
    EXPECT_EQ(messages.Count(), 5);
    // A text too long for any item still gets one.
    EXPECT_EQ(messages.Add(9, QString(1500, u'x'), QStringLiteral("T"), 1, 0)->Tresc.size(), 1500);
    EXPECT_EQ(messages.Items(1)->DisplayName(), QStringLiteral("[7] ") + c);
}

TEST(SmsMessagesTest, EqualMailsStayTwoAndFreeingThemDeletesOnlyTheirOwnTemporaryFiles)
{
    QDir().mkpath(FolderZalacznikowPowiadomien());
    const QString inside = FolderZalacznikowPowiadomien() + QStringLiteral("/zobowiazanie-test.pdf");
    const QString gone = FolderZalacznikowPowiadomien() + QStringLiteral("/juz-usuniety.pdf");
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("cudzy.pdf"));
    for (const QString& path : {inside, outside}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    {
        TMailMessages mails;
        TMailMessage* one =
            mails.Add(7, QStringLiteral("a@b.pl"), QStringLiteral("Temat"), QStringLiteral("Treść"),
                      QStringLiteral("KP_DEKLARACJA"), 10, 1, inside);
        TMailMessage* two = mails.Add(7, QStringLiteral("a@b.pl"), QStringLiteral("Temat"),
                                      QStringLiteral("Treść"), QStringLiteral("KP_DEKLARACJA"), 10, 1, gone);
        mails.Add(7, QStringLiteral("a@b.pl"), QStringLiteral("Temat"), QStringLiteral("Treść"),
                  QStringLiteral("KP_DEKLARACJA"), 10, 1, outside);
        EXPECT_NE(one, two);
        EXPECT_EQ(mails.Count(), 3);
        EXPECT_EQ(one->DisplayName(), QStringLiteral("[7] Temat: Treść"));
    }
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(SmsTest, PortalButtonsOfTheConfigurationOpenTheirPagesInTheDashboard)
{
    EXPECT_EQ(AdresPortaluSMS(false), QStringLiteral("https://portal.infobip.com/login"));
    EXPECT_EQ(AdresPortaluSMS(true), QStringLiteral("https://portal.infobip.com/login?ral=%2Findex"));
    const QString signUp = AdresRejestracjiSMS();
    EXPECT_TRUE(signUp.startsWith(
        QStringLiteral("https://www.infobip.com/corvane/signup?opr=sms&prg=2&nw=9.20.0&companyName=")))
        << signUp.toStdString();
    EXPECT_TRUE(signUp.contains(QStringLiteral("&vatNumber=5260001246&city=Demomiasto&street=Kr%C3%B3tka")))
        << signUp.toStdString();
    EXPECT_TRUE(signUp.endsWith(QStringLiteral("&zipCode=00-950"))) << signUp.toStdString();
    // Another portal address from the settings.
    TOpcjeSystemowe::ZapiszOpcje(OpcjaAdresPortaluSMS, QStringLiteral("https://portal.test/"),
                                 TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    EXPECT_EQ(AdresPortaluSMS(false), QStringLiteral("https://portal.test/login"));

    Shown.clear();
    const std::pair<const char*, const char*> buttons[] = {
        {"btnZalogujSieDoInfoBIP", "Strona logowania portalu InfoBIP otwiera się w panelu infromacyjnym."},
        {"btnPlatnosciWInfoBIP", "Strona logowania portalu InfoBIP otwiera się w panelu infromacyjnym."},
        {"btnZarejestrujSieWInfoBIP",
         "Strona rejestracji portalu InfoBIP otwiera się w panelu infromacyjnym."},
    };
    for (const auto& [button, box] : buttons) {
        Ui->QueueForm<TFKonfiguracja>([&, button = button](TFKonfiguracja& form) {
            auto* b = form.findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isEnabled());
            b->click();
            form.reject();
        });
        RunCommand(QStringLiteral("mKonfiguracjaInterfejs"));
        ASSERT_FALSE(TestMessages().isEmpty());
        EXPECT_EQ(TestMessages().last(),
                  QString::fromUtf8(box) + QStringLiteral("\nZamknij konfigurację aby przejść do panelu."));
    }
    QCoreApplication::processEvents();
    QStringList pages;
    for (const QString& address : Shown)
        if (!IsSignalAddress(address)) pages << address;
    EXPECT_EQ(pages,
              (QStringList{QStringLiteral("https://portal.test/login"),
                           QStringLiteral("https://portal.test/login?ral=%2Findex"), AdresRejestracjiSMS()}));

    // A company without a NIP sends none.
    EnterCompanyRow(9100, QStringLiteral("Bez NIP"));
    EXPECT_FALSE(AdresRejestracjiSMS().contains(QStringLiteral("vatNumber")));
    EXPECT_TRUE(AdresRejestracjiSMS().contains(QStringLiteral("companyName=Bez%20NIP")));
}

} // namespace smstest
