#pragma once
// The SMS provider's HTTP API (JSON over HTTPS): one text to one number with a message id of
// ours, the delivery reports (all new ones, or those of one message), and the account's balance.
// The log-in and the password of the options travel as Basic authentication, over HTTPS only;
// the Authorization header is never written anywhere. The API address is a setting whose default
// is the provider's; the time limit is "SMSTimeout" seconds.
//
// The database's SMS procedures reach the provider through this client (RegisterSmsProvider).

#include <QString>
#include <QUrl>

#include "database/procedures/Sms.h"

namespace dormo::sms {

inline const QString OpcjaAdresAPI = QStringLiteral("SMSAdresAPI");
inline const QString DomyslnyAdresAPI = QStringLiteral("https://api.infobip.com");

// The API address of the settings (its default when empty).
QUrl AdresAPISMS();
void UstawAdresAPISMS(const QString& address);

// What the client needs of the settings, read at every call (a change of the configuration
// takes at once).
struct TSmsAccount
{
    QUrl Api;
    QString Login;
    QString Password;
    QString Sender;
    int TimeoutSeconds = 10;
    bool ReportsSinceLastCheck = true;

    // From the program's options and the address setting.
    static TSmsAccount FromOptions();
};

class TSmsProvider final : public dormo::database::SmsGateway
{
public:
    TSmsProvider() = default;
    // A client bound to the given account instead of the options (tests).
    explicit TSmsProvider(TSmsAccount account) : m_fixed(true), m_account(std::move(account)) {}

    QString Sender() const override;
    bool ReportsSinceLastCheck() const override;
    dormo::database::SmsSendResult Send(const dormo::database::SmsOutgoing& message) override;
    QList<dormo::database::SmsReport> NewReports() override;
    QList<dormo::database::SmsReport> ReportsOf(const QString& messageId) override;
    QString Balance() override;

    // The provider's error text of an answer's body ("requestError" … "text"), empty when none.
    static QString ErrorText(const QByteArray& body);

private:
    TSmsAccount account() const;
    // Empty when the account can be used, otherwise why not.
    static QString accountProblem(const TSmsAccount& account);
    QList<dormo::database::SmsReport> reports(const QString& path, const QString& messageId);

    bool m_fixed = false;
    TSmsAccount m_account;
};

// Registers the client with the database's SMS procedures.
void RegisterSmsProvider();

} // namespace dormo::sms
