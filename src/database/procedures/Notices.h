#pragma once
// The liabilities of a month as the notices window lists them: KP_SMS_PobierzListeZobowiazan
// returns one XML text of three levels, the partners the user may see ("Osoba"), the companies
// they own ("Firma") and the final declarations of the month with their amounts and the last
// notice sent for each ("Zobowiazanie"). ListLiabilities gives the same list as rows, for a
// caller in the program that would otherwise write the text only to read it back.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>

class TADOConnection;

namespace dormo::database {

void RegisterNoticeProcedures();

// The two channels differ in the contact of a partner and in where their sendings are kept.
enum class NoticeChannel
{
    Sms,
    Mail,
};

// The last notice of a liability: its sending, when and how it went, and the amount it told of
// once delivered (of an e-mail: sent).
struct NoticeSending
{
    qint64 Id = -1;
    QString Sent;
    QString MessageStatus;
    QString DeliveryStatus;
    int State = -1;
    std::optional<double> Delivered;
};

// One final declaration of the month ("Zobowiazanie"); its amount below zero to pay, above zero
// overpaid.
struct NoticeLiability
{
    qint64 Id = 0; // the declaration: the source id of its notices
    QString Type;
    QString Document;
    QString Status;
    std::optional<double> Amount;
    std::optional<NoticeSending> Sending;
    int Icon = 0;
};

struct NoticeCompany
{
    qint64 Id = 0;
    QString Name;
    std::vector<NoticeLiability> Liabilities;
};

// A partner with something to be told of: the declarations of its own, then the companies it
// owns with theirs.
struct NoticePartner
{
    qint64 Id = 0;
    QString Name;
    QString Contact; // the phone, or the e-mail address
    std::vector<NoticeLiability> Own;
    std::vector<NoticeCompany> Companies;
};

// An amount as the XML text states it and a reader of the text reads it back: two decimals.
double NoticeStatedAmount(double value);
// The source table every liability names.
QString NoticeSourceTable();
// The image of a partner's and of a company's row.
int NoticePartnerIcon();
int NoticeCompanyIcon();

// The list the procedure writes as XML, in its order; the user's month (any day of it).
std::vector<NoticePartner> ListLiabilities(TADOConnection& connection, const QDate& month, qint64 user,
                                           NoticeChannel channel);

// Records the liability an e-mail of the outbox announced (KP_Mail_ZapiszZrodlo does it for
// any other caller): the source's table and id, the field and its amount, kept as a number.
void RecordMailSource(TADOConnection& connection, qint64 mailId, const QVariant& table,
                      std::optional<qint64> sourceId, const QVariant& field, const QVariant& amount);

} // namespace dormo::database
