#pragma once
// The SMS procedures: KP_SMS_ZapiszWyslij records one message and sends it, KP_SMS_Sprawdz_Status_Doreczenia
// brings the delivery status of a sending up to date, KP_SMS_Sprawdz_Stan_Konta reads the account's
// balance. They reach the provider through a gateway that the program's SMS module registers; until
// it does, every call raises "Usługa SMS nie jest dostępna".

#include <memory>

#include <QDateTime>
#include <QList>
#include <QString>

namespace dormo::database {

// One message as it goes to the provider.
struct SmsOutgoing
{
    QString Sender;
    QString Phone; // international form, "+48600100200"
    QString Text;
    QString MessageId; // ours, unique
};

struct SmsSendResult
{
    enum class TOutcome
    {
        Accepted, // the provider took the message
        NotSent,  // refused by the provider, or the request never left
        Unknown,  // the request left and no answer came: it may or may not have gone
    };
    TOutcome Outcome = TOutcome::NotSent;
    QString ProviderId;
    // The provider's word for the message's state (accepted) or why it was not sent, in words
    // for the user.
    QString Text;
};

// A delivery report of one message.
struct SmsReport
{
    QString MessageId;
    // The provider's group of states: "PENDING", "DELIVERED", "UNDELIVERABLE", "EXPIRED", "REJECTED".
    QString Group;
    QString Description;
    QDateTime DoneAt; // UTC; invalid when the provider gave none
};

class SmsGateway
{
public:
    virtual ~SmsGateway() = default;
    // The sender's name messages go out with (empty: none configured).
    virtual QString Sender() const = 0;
    // true: a status check asks for every new report at once; false: for one message.
    virtual bool ReportsSinceLastCheck() const = 0;
    // Never raises for the provider's answer: the outcome says what happened.
    virtual SmsSendResult Send(const SmsOutgoing& message) = 0;
    // The reports the provider has not handed out yet; raises with the reason when it cannot ask.
    virtual QList<SmsReport> NewReports() = 0;
    // What the provider knows of one message of ours (empty: nothing); raises as NewReports.
    virtual QList<SmsReport> ReportsOf(const QString& messageId) = 0;
    // The account's balance, "123,45 PLN"; raises with the provider's text or the reason.
    virtual QString Balance() = 0;
};

// Replaces the gateway (none: the procedures refuse); returns the previous one.
std::shared_ptr<SmsGateway> SetSmsGateway(std::shared_ptr<SmsGateway> gateway);

// A pass of status checks asks for all new reports at most once within this time.
constexpr int kSmsReportFreshSeconds = 60;

// The phone number in its international form ("+48600100200") or empty when the text cannot be
// one: blanks, dashes, dots and brackets go; "00" becomes "+"; nine digits get "+48"; what is left
// must be "+" and 8 to 15 digits.
QString NormalizedSmsPhone(const QString& text);

void RegisterSmsProcedures();

} // namespace dormo::database
