// The update program started after every sign-in (silently absent, the sign-in recorded either
// way) and the customer-account program started from the menu with the open company's tax number.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/VelmoUpdate.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/signin/VelmoAdmin.h"
#include "support/ClerkRights.h"
#include "support/SignedInCompany.h"

namespace {

struct Started
{
    QString program;
    QStringList arguments;
    QString folder;
};

class Launchers : public SignedInCompany
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Common.isValid());
        qputenv("DORMO_MAKER_COMMON_DIR", QFile::encodeName(Common.path()));
        m_previous = TRunFile::SetStarter([this](const QString& program, const QStringList& arguments,
                                                 const QString& folder, bool wait) {
            EXPECT_FALSE(wait);
            Starts.append({program, arguments, folder});
            return QString();
        });
        SignedInCompany::SetUp();
        RegisterLaunchers();
    }
    void TearDown() override
    {
        SignedInCompany::TearDown();
        TRunFile::SetStarter(m_previous);
        qunsetenv("DORMO_MAKER_COMMON_DIR");
    }
    // A program installed in the maker's common folder: a script that does nothing.
    void Install(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString SignIns()
    {
        return Joined(Db(), QStringLiteral("select PRG_KOD || '|' || ID_UZYTKOWNIKA || '|' || UZYTKOWNIK || '|' || "
                                           "HOSTPROCESS from DORMO_LOGOWANIE_AKTUALIZACJI order by ID"));
    }

    QTemporaryDir Common;
    QList<Started> Starts;

private:
    TRunFile::Starter m_previous;
};

TEST_F(Launchers, AnAbsentUpdateProgramIsSilentAndTheSignInIsRecordedWithItsNameAsItIs)
{
    // The fixture's sign-in: nothing started, nothing shown, the sign-in recorded.
    EXPECT_TRUE(Starts.isEmpty());
    EXPECT_TRUE(SignIns().endsWith(QStringLiteral("2|%1|%2|%3")
                                       .arg(TAktualnyUzytkownik::ID)
                                       .arg(TAktualnyUzytkownik::Nazwa, TAktualnePolaczenie::HostProcess)))
        << SignIns().toStdString();
    Db().Exec(QStringLiteral("delete from DORMO_LOGOWANIE_AKTUALIZACJI"));
    const QString name = TAktualnyUzytkownik::Nazwa;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("O'Neil \"Kasia\"");
    TVelmoUpdate launcher;
    launcher.Uruchom();
    launcher.RejestrujLogowanie();
    TAktualnyUzytkownik::Nazwa = name;
    EXPECT_TRUE(Starts.isEmpty());
    EXPECT_EQ(SignIns(), QStringLiteral("2|%1|O'Neil \"Kasia\"|%2").arg(TAktualnyUzytkownik::ID).arg(TAktualnePolaczenie::HostProcess));
}

TEST_F(Launchers, AnInstalledUpdateProgramGetsTheServerAndTheDatabaseAsTwoArguments)
{
    Install(TVelmoUpdate::SciezkaProgramu());
    EXPECT_EQ(TVelmoUpdate::SciezkaProgramu(), Common.path() + QStringLiteral("/Velmo Update/VelmoUpdate"));
    TVelmoUpdate().Uruchom();
    ASSERT_EQ(Starts.size(), 1);
    EXPECT_EQ(Starts.first().program, TVelmoUpdate::SciezkaProgramu());
    EXPECT_EQ(Starts.first().arguments,
              (QStringList{TConnectionString::ServerName(), TConnectionString::DatabaseName()}));
}

TEST_F(Launchers, TheAccountProgramNeedsTheRightAndTheProgramAndGetsTheTaxNumber)
{
    const QString refused = QStringLiteral("Brak uprawnień do wykonania operacji");
    const QString absent = QStringLiteral("Brak zainstalowanego programu Vozu divaz Velmo ERP.\nProszę zainstalować "
                                          "aktualną wersję programu Velmo Dormo na tym komputerze.");
    // Absent: told so.
    Ui->ExpectMessage(absent);
    RunCommand(QStringLiteral("mVelmoKelvar"));
    EXPECT_TRUE(Starts.isEmpty());

    Install(TVelmoMojeKonto::SciezkaProgramu());
    EXPECT_EQ(TVelmoMojeKonto::SciezkaProgramu(), Common.path() + QStringLiteral("/Velmo ERP Vozu divaz/Kelvar"));
    // Installed, but without the right: refused.
    {
        const ClerkWithout clerk(Db(), {QStringLiteral("KP.Inne.VelmoMojeKonto")});
        Ui->ExpectMessage(refused);
        RunCommand(QStringLiteral("mVelmoKelvar"));
    }
    EXPECT_TRUE(Starts.isEmpty());

    // In the company: its tax number.
    ASSERT_FALSE(TAktualnaFirma::NIP.isEmpty());
    RunCommand(QStringLiteral("mVelmoKelvar"));
    ASSERT_EQ(Starts.size(), 1);
    EXPECT_EQ(Starts.last().program, TVelmoMojeKonto::SciezkaProgramu());
    EXPECT_EQ(Starts.last().arguments, QStringList{TVelmoAdmin::GetNipRejStr(TAktualnaFirma::NIP)});

    // In the empty context: what an empty tax number gives, nothing.
    LeaveContext();
    RunCommand(QStringLiteral("mVelmoKelvar"));
    ASSERT_EQ(Starts.size(), 2);
    EXPECT_EQ(Starts.last().arguments, QStringList());
}

TEST(TVelmoAdminNip, GivesTheTaxNumberAsTheAccountProgramTakesIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123-456-32-18", "1234563218"},
        {"PL 123 456 32 18", "PL1234563218"},
        {"", ""},
    };
    for (const auto& [nip, text] : cases)
        EXPECT_EQ(TVelmoAdmin::GetNipRejStr(QString::fromUtf8(nip)), QString::fromUtf8(text)) << nip;
}

} // namespace
