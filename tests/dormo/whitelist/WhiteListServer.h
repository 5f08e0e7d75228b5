#pragma once
// The register of VAT payers as the tests' local server speaks it: subjects found by NIP, the
// check of an account, error answers with their WL codes.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "dormo/whitelist/WPVAT.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/LocalHttpServer.h"

namespace whitelisttest {

inline QByteArray Subject(const QString& status, const QString& name, const QString& address,
                          const QStringList& accounts, const QString& requestId = QStringLiteral("Ab12c-8d7e6f5"),
                          const QString& nip = QStringLiteral("5260250274"))
{
    QJsonObject subject{{QStringLiteral("name"), name},
                        {QStringLiteral("nip"), nip},
                        {QStringLiteral("statusVat"), status},
                        {QStringLiteral("regon"), QStringLiteral("012345675")},
                        {QStringLiteral("pesel"), QJsonValue()},
                        {QStringLiteral("krs"), QStringLiteral("0000012345")},
                        {QStringLiteral("residenceAddress"), QJsonValue()},
                        {QStringLiteral("workingAddress"), address},
                        {QStringLiteral("registrationLegalDate"), QStringLiteral("2010-05-04")},
                        {QStringLiteral("accountNumbers"), QJsonArray::fromStringList(accounts)},
                        {QStringLiteral("hasVirtualAccounts"), false}};
    QJsonObject result{{QStringLiteral("subject"), subject},
                       {QStringLiteral("requestId"), requestId},
                       {QStringLiteral("requestDateTime"), QStringLiteral("14-12-2026 08:00:00")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), result}}).toJson(QJsonDocument::Compact);
}

inline QByteArray NoSubject()
{
    return R"({"result":{"subject":null,"requestId":"Zz-000","requestDateTime":"14-12-2026 08:00:00"}})";
}

inline QByteArray AccountAnswer(const char* assigned, const char* requestId = "Acc-42")
{
    return QByteArray(R"({"result":{"accountAssigned":")") + assigned + R"(","requestDateTime":"14-12-2026 08:00:00","requestId":")" +
           requestId + R"("}})";
}

inline QByteArray Error(const char* code, const char* message)
{
    return QByteArray(R"({"code":")") + code + R"(","message":")" + message + R"("})";
}

// The program asks the server (time limit in seconds).
inline void UseServer(const TLocalHttpServer& server, int seconds = 10)
{
    TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(wpvat::OpcjaAdres), server.BaseUrl().toString(),
                                 TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(wpvat::OpcjaLimitCzasu), seconds, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
}

} // namespace whitelisttest
