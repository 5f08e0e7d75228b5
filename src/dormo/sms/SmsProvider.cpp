#include "dormo/sms/SmsProvider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include "dormo/core/Configuration.h"
#include "dormo/framework/TextStatement.h"
#include "platform/net/HttpClient.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace dormo::sms {

using dormo::database::SmsOutgoing;
using dormo::database::SmsReport;
using dormo::database::SmsSendResult;

namespace {

QByteArray smsBasicAuthorization(const TSmsAccount& account)
{
    return "Basic " + (account.Login + u':' + account.Password).toUtf8().toBase64();
}

THttpHeaders smsHeaders(const TSmsAccount& account, bool withBody)
{
    THttpHeaders headers{{"Authorization", smsBasicAuthorization(account)}, {"Accept", "application/json"}};
    if (withBody) headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return headers;
}

QUrl smsEndpoint(const TSmsAccount& account, const QString& path)
{
    QUrl url = account.Api;
    QString base = url.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

// Why a call failed, in the user's words: the provider's own text when it gave one.
QString smsFailureText(const THttpResponse& response)
{
    if (response.Answered()) {
        const QString provider = TSmsProvider::ErrorText(response.Body);
        if (!provider.isEmpty()) return QStringLiteral("Usługa SMS zgłosiła błąd: ") + provider;
    }
    return response.Error;
}

QDateTime smsMoment(const QString& text)
{
    QString iso = text.trimmed();
    // "2026-12-17T10:00:00.000+0000": the offset gets its colon.
    static const QRegularExpression offset(QStringLiteral("([+-]\\d{2})(\\d{2})$"));
    iso.replace(offset, QStringLiteral("\\1:\\2"));
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid()) moment = QDateTime::fromString(iso, Qt::ISODate);
    return moment.isValid() ? moment.toUTC() : QDateTime();
}

class ESmsUsluga : public Exception
{
public:
    using Exception::Exception;
};

} // namespace

QUrl AdresAPISMS()
{
    const QString value =
        TOpcjeSystemowe::OdczytajOpcje(OpcjaAdresAPI, DomyslnyAdresAPI, TOpcjeSystemowe::KindText,
                                       TOpcjeSystemowe::ScopeProgram, 0, 0)
            .toString()
            .trimmed();
    return QUrl(value.isEmpty() ? DomyslnyAdresAPI : value);
}

void UstawAdresAPISMS(const QString& address)
{
    TOpcjeSystemowe::ZapiszOpcje(OpcjaAdresAPI, address.trimmed(), TOpcjeSystemowe::KindText,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
}

TSmsAccount TSmsAccount::FromOptions()
{
    TSmsAccount a;
    a.Api = AdresAPISMS();
    a.Login = ProgramOptions::SMSLogin;
    a.Password = ProgramOptions::SMSHaslo;
    a.Sender = ProgramOptions::SMSSender;
    a.TimeoutSeconds = ProgramOptions::SMSTimeout > 0 ? ProgramOptions::SMSTimeout : 10;
    a.ReportsSinceLastCheck =
        ProgramOptions::SMSCheckStatus.trimmed() != QStringLiteral("Dla konkretnej wysyłki");
    return a;
}

TSmsAccount TSmsProvider::account() const
{
    return m_fixed ? m_account : TSmsAccount::FromOptions();
}

QString TSmsProvider::accountProblem(const TSmsAccount& account)
{
    // The password goes in every request: never over a connection without encryption.
    if (account.Api.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        account.Api.host().isEmpty())
        return QStringLiteral("Adres usługi SMS \"%1\" nie jest adresem HTTPS.")
            .arg(account.Api.toString(QUrl::RemoveUserInfo));
    if (account.Login.isEmpty() || account.Password.isEmpty())
        return QStringLiteral(
            "Nie ustawiono loginu lub hasła konta usługi SMS (konfiguracja programu, \"Wysyłka SMS\").");
    return {};
}

QString TSmsProvider::Sender() const
{
    return account().Sender;
}

bool TSmsProvider::ReportsSinceLastCheck() const
{
    return account().ReportsSinceLastCheck;
}

QString TSmsProvider::ErrorText(const QByteArray& body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const QJsonObject error = answer.value(QStringLiteral("requestError"))
                                  .toObject()
                                  .value(QStringLiteral("serviceException"))
                                  .toObject();
    QString text = error.value(QStringLiteral("text")).toString().trimmed();
    if (text.isEmpty()) text = error.value(QStringLiteral("messageId")).toString().trimmed();
    return text;
}

SmsSendResult TSmsProvider::Send(const SmsOutgoing& message)
{
    SmsSendResult result;
    const TSmsAccount a = account();
    result.Text = accountProblem(a);
    if (!result.Text.isEmpty()) return result;

    const QJsonObject destination{{QStringLiteral("to"), message.Phone},
                                  {QStringLiteral("messageId"), message.MessageId}};
    const QJsonObject sms{{QStringLiteral("from"), message.Sender},
                          {QStringLiteral("destinations"), QJsonArray{destination}},
                          {QStringLiteral("text"), message.Text}};
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("messages"), QJsonArray{sms}}})
                                .toJson(QJsonDocument::Compact);

    THttpClient client(a.TimeoutSeconds * 1000);
    bool requestLeft = false;
    THttpEvents events;
    events.RequestSent = [&requestLeft] { requestLeft = true; };
    client.SetEvents(std::move(events));
    const THttpResponse response =
        client.Post(smsEndpoint(a, QStringLiteral("/sms/2/text/advanced")), body, smsHeaders(a, true));
    if (!response.Answered()) {
        // Once the request is out, the provider may have taken the message although no answer
        // came back.
        const bool mayHaveGone = requestLeft && response.Failure != THttpFailure::Cancelled &&
                                 response.Failure != THttpFailure::Certificate;
        result.Outcome = mayHaveGone ? SmsSendResult::TOutcome::Unknown : SmsSendResult::TOutcome::NotSent;
        result.Text = response.Error;
        return result;
    }
    if (!response.Ok()) {
        result.Text = smsFailureText(response);
        return result;
    }
    const QJsonArray messages =
        QJsonDocument::fromJson(response.Body).object().value(QStringLiteral("messages")).toArray();
    if (messages.isEmpty()) {
        // The provider answered but said nothing of the message: whether it took it is unknown.
        result.Outcome = SmsSendResult::TOutcome::Unknown;
        result.Text = QStringLiteral("Usługa SMS przysłała odpowiedź bez stanu wiadomości.");
        return result;
    }
    const QJsonObject sent = messages.first().toObject();
    const QJsonObject status = sent.value(QStringLiteral("status")).toObject();
    result.ProviderId = sent.value(QStringLiteral("messageId")).toString();
    const QString group = status.value(QStringLiteral("groupName")).toString().toUpper();
    QString description = status.value(QStringLiteral("description")).toString().trimmed();
    if (description.isEmpty()) description = status.value(QStringLiteral("name")).toString();
    if (group == QLatin1String("REJECTED") || group == QLatin1String("UNDELIVERABLE")) {
        result.Outcome = SmsSendResult::TOutcome::NotSent;
        result.Text = QStringLiteral("Usługa SMS odrzuciła wiadomość: ") + description;
        return result;
    }
    result.Outcome = SmsSendResult::TOutcome::Accepted;
    result.Text = description;
    return result;
}

QList<SmsReport> TSmsProvider::reports(const QString& path, const QString& messageId)
{
    const TSmsAccount a = account();
    if (const QString problem = accountProblem(a); !problem.isEmpty()) throw ESmsUsluga(problem);
    QUrl url = smsEndpoint(a, path);
    QUrlQuery query;
    if (messageId.isEmpty())
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1000"));
    else
        query.addQueryItem(QStringLiteral("messageId"), messageId);
    url.setQuery(query);
    const THttpResponse response = THttpClient(a.TimeoutSeconds * 1000).Get(url, smsHeaders(a, false));
    if (!response.Ok()) throw ESmsUsluga(smsFailureText(response));
    QList<SmsReport> reports;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(response.Body).object().value(QStringLiteral("results")).toArray()) {
        const QJsonObject result = value.toObject();
        const QJsonObject status = result.value(QStringLiteral("status")).toObject();
        const QJsonObject error = result.value(QStringLiteral("error")).toObject();
        SmsReport report;
        report.MessageId = result.value(QStringLiteral("messageId")).toString();
        report.Group = status.value(QStringLiteral("groupName")).toString();
        report.Description = status.value(QStringLiteral("description")).toString();
        const QString errorText = error.value(QStringLiteral("description")).toString();
        if (!errorText.isEmpty() &&
            error.value(QStringLiteral("groupName")).toString() != QLatin1String("OK"))
            report.Description += QStringLiteral(" (") + errorText + u')';
        report.DoneAt = smsMoment(result.value(QStringLiteral("doneAt")).toString());
        if (!report.MessageId.isEmpty()) reports.append(report);
    }
    return reports;
}

QList<SmsReport> TSmsProvider::NewReports()
{
    // The provider hands out at most a page of reports per request: a full page means more wait.
    constexpr int pageSize = 1000;
    constexpr int mostPages = 50;
    QList<SmsReport> all;
    for (int page = 0; page < mostPages; ++page) {
        const QList<SmsReport> some = reports(QStringLiteral("/sms/1/reports"), QString());
        all += some;
        if (some.size() < pageSize) break;
    }
    return all;
}

QList<SmsReport> TSmsProvider::ReportsOf(const QString& messageId)
{
    return reports(QStringLiteral("/sms/1/logs"), messageId);
}

QString TSmsProvider::Balance()
{
    const TSmsAccount a = account();
    if (const QString problem = accountProblem(a); !problem.isEmpty()) throw ESmsUsluga(problem);
    const THttpResponse response =
        THttpClient(a.TimeoutSeconds * 1000)
            .Get(smsEndpoint(a, QStringLiteral("/account/1/balance")), smsHeaders(a, false));
    if (!response.Ok()) throw ESmsUsluga(smsFailureText(response));
    const QJsonObject answer = QJsonDocument::fromJson(response.Body).object();
    const QJsonValue balance = answer.value(QStringLiteral("balance"));
    if (!balance.isDouble()) throw ESmsUsluga(QStringLiteral("Usługa SMS nie podała stanu konta."));
    const QString currency = answer.value(QStringLiteral("currency")).toString().trimmed();
    return (FormatFloat(QStringLiteral("#,##0.00"), balance.toDouble()) + u' ' + currency).trimmed();
}

void RegisterSmsProvider()
{
    dormo::database::SetSmsGateway(std::make_shared<TSmsProvider>());
}

} // namespace dormo::sms
