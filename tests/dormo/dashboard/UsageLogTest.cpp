// The usage log behind the rights check: what each check records, for whom, and that a failing
// log never disturbs the check or the caller's transaction.
#include <gtest/gtest.h>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/dashboard/Telemetry.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

const QString kRefusedCode = QStringLiteral("KP.Test.Nieprzyznane");

class UsageLogTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        InstallUsageLog();
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        Consent(true);
        // A code the administrator's group is granted outright.
        Granted = Db().Scalar(QStringLiteral("select min(D.KOD) from KP_DOSTEP D join KP_GRUPA_UZYTKOWNIK GU "
                                             "on GU.ID_GRUPY = D.ID_GRUPY where GU.ID_UZYTKOWNIKA = :id "
                                             "and D.RODZAJ_DOSTEPU = 1 and D.ID2 = 0 and D.KOD like 'KP.%'"),
                              {{QStringLiteral("id"), kAdministrator}})
                      .toString();
        ASSERT_FALSE(Granted.isEmpty());
    }
    void Consent(bool on)
    {
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set TELEMETRIA_ZGODA = :on where ID = :id"),
                  {{QStringLiteral("on"), on ? 1 : 0}, {QStringLiteral("id"), kAdministrator}});
    }
    QString Logged() { return Joined(Db(), QStringLiteral("select KOD from KP_TELEMETRIA_LOG order by ID")); }

    QString Granted;
};

// Each check records its code, granted or silently refused; a refusal that raises records
// nothing; a user without consent leaves no trace.
TEST_F(UsageLogTest, EachRightsCheckRecordsItsCodeForAConsentingUser)
{
    EXPECT_TRUE(CheckAccess(Granted, false, 0));
    EXPECT_FALSE(CheckAccess(kRefusedCode, false, 0));
    EXPECT_THROW(CheckAccess(kRefusedCode, true, 0), Exception);
    EXPECT_EQ(Logged(), Granted + u',' + kRefusedCode);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_TELEMETRIA_LOG where ID_UZYTKOWNIKA = :id and "
                                         "DATA like '2%'"),
                          {{QStringLiteral("id"), kAdministrator}})
                  .toInt(),
              2);

    Consent(false);
    EXPECT_TRUE(CheckAccess(Granted, false, 0));
    EXPECT_EQ(Logged(), Granted + u',' + kRefusedCode);
}

// With the log's table refusing every row (as with the procedure missing) every check still
// answers, no box is shown, and the caller's own work in its transaction survives; the caller's
// rollback takes its events with it.
TEST_F(UsageLogTest, AFailingLogLeavesTheCheckAndTheCallersTransactionAlone)
{
    Db().BeginTrans();
    EXPECT_TRUE(CheckAccess(Granted, false, 0));
    Db().RollbackTrans();
    EXPECT_EQ(Logged(), QString());

    RefuseWrites(Db(), QStringLiteral("KP_TELEMETRIA_LOG"), QStringLiteral("insert"));
    EXPECT_TRUE(CheckAccess(Granted, false, 0));
    Db().BeginTrans();
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("PracaWywolujacego"), 7, 1, 0, 0, 0);
    EXPECT_TRUE(CheckAccess(Granted, false, 0));
    EXPECT_FALSE(CheckAccess(kRefusedCode, false, 0));
    Db().CommitTrans();
    EXPECT_EQ(TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("PracaWywolujacego"), 0, 1, 0, 0, 0).toInt(), 7);
    EXPECT_EQ(Logged(), QString());
}

// A rights check inside a transaction that has not written yet (an editor the user only looks
// at) writes nothing yet, so the transaction takes no lock another workstation would wait for;
// its event is written in the transaction once it writes or commits, and a rollback takes it
// back.
TEST_F(UsageLogTest, AnEventWaitsForItsTransactionsOwnWriteOrCommit)
{
    struct Case
    {
        const char* what;
        bool writes;
        bool commits;
        QString logged;
    };
    const Case cases[] = {
        {"looked at, cancelled", false, false, QString()},
        {"looked at, closed with OK", false, true, Granted},
        {"changed, saved", true, true, Granted},
        {"changed, cancelled", true, false, QString()},
    };
    for (const Case& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_TELEMETRIA_LOG"));
        Db().BeginTrans();
        EXPECT_TRUE(CheckAccess(Granted, false, 0)) << c.what;
        EXPECT_FALSE(Db().session()->WriteTransactionOpen()) << c.what;
        EXPECT_EQ(Logged(), QString()) << c.what;
        if (c.writes) {
            TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("PracaWywolujacego"), 7, 1, 0, 0, 0);
            EXPECT_EQ(Logged(), Granted) << c.what;
        }
        if (c.commits)
            Db().CommitTrans();
        else
            Db().RollbackTrans();
        EXPECT_EQ(Logged(), c.logged) << c.what;
        EXPECT_FALSE(Db().InTransaction()) << c.what;
    }
}

} // namespace
