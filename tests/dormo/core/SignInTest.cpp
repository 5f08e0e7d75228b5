// The sign-in: the administrator's first password, refusals, the signed-in user's row, the
// settings files that travel in the user row and the history clean-up.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/SystemSettings.h"
#include "dormo/core/UserIni.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

using dormo::signin::HashPassword;
using dormo::signin::VerifyPassword;

const QString kAdmin = QStringLiteral("Administrator");

class SignInTest : public FreshDatabase
{
protected:
    QString StoredHash(int id)
    {
        return Db()
            .Scalar(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = :id"), {{"id", id}})
            .toString();
    }
    void SetAdminPassword(const QString& password)
    {
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :h where ID = 1000001"),
                  {{"h", HashPassword(password)}});
    }
    void AddUser(int id, const QString& name, const QString& hash, int active, int group)
    {
        Db().Exec(
            QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:id, :n, :h, :a)"),
            {{"id", id}, {"n", name}, {"h", hash}, {"a", active}});
        if (group > 0)
            Db().Exec(
                QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (:g, :id)"),
                {{"g", group}, {"id", id}});
    }
    void QueueSignIn(const QString& name, const QString& password)
    {
        Ui->QueueForm<TFLogowanie>([=](TFLogowanie& form) {
            form.EUzytkownik->setText(name);
            form.EHaslo->setText(password);
            form.accept();
        });
    }
    void QueueNewPassword(const QString& first, const QString& second)
    {
        Ui->QueueForm<TFNoweHaslo>([=](TFNoweHaslo& form) {
            form.EHaslo->setText(first);
            form.EHasloPowtorz->setText(second);
            form.accept();
        });
    }
    bool LogMentions(const QString& text) const
    {
        for (const QString& line : NewLogLines())
            if (line.contains(text)) return true;
        return false;
    }
};

TEST(PasswordHash, HashIsArgon2idSaltedAndVerifiesOnlyItsPassword)
{
    const QString first = HashPassword(QStringLiteral("zażółć-gęślą"));
    const QString second = HashPassword(QStringLiteral("zażółć-gęślą"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(first, second);
    EXPECT_TRUE(VerifyPassword(first, QStringLiteral("zażółć-gęślą")));
    EXPECT_FALSE(VerifyPassword(first, QStringLiteral("zazolc-gesla")));
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("nie-skrót"), QStringLiteral("nie-skrót")));
}

// An unknown name is checked against the fixed hash, which must cost what a real one costs: the
// same kind and the same memory and time parameters as the hashes the program stores.
TEST(PasswordHash, TheDecoyForUnknownNamesCostsWhatARealHashCosts)
{
    // The program's own cost, not the cheapest one the tests hash with.
    dormo::signin::SetHashCostForTests(dormo::signin::THashCost::Interactive);
    const auto cheapestAgain = qScopeGuard(
        [] { dormo::signin::SetHashCostForTests(dormo::signin::THashCost::Cheapest); });
    const auto parameters = [](const QString& hash) { return hash.section(u'$', 1, 3); };
    const QString decoy = dormo::signin::DecoyHash();
    EXPECT_EQ(parameters(decoy), parameters(HashPassword(QStringLiteral("x"))));
    EXPECT_EQ(parameters(decoy), QStringLiteral("argon2id$v=19$m=65536,t=2,p=1"));
    EXPECT_FALSE(VerifyPassword(decoy, QString()));
    EXPECT_FALSE(VerifyPassword(decoy, QStringLiteral("Administrator")));
}

TEST_F(SignInTest, FirstStartAsksForTheAdministratorsPasswordTwiceAndStoresOnlyItsHash)
{
    QueueNewPassword(QStringLiteral("Tajne-Haslo-1"), QStringLiteral("Tajne-Haslo-1"));
    ASSERT_TRUE(TVelmoAdmin::Login(Db(), QString()));
    EXPECT_EQ(TVelmoAdmin::UserName(), kAdmin);
    const QString hash = StoredHash(TVelmoAdmin::AdministratorId);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(VerifyPassword(hash, QStringLiteral("Tajne-Haslo-1")));
    EXPECT_FALSE(LogMentions(QStringLiteral("Tajne-Haslo-1")));

    // The next start shows the sign-in window and takes the new password.
    QueueSignIn(kAdmin, QStringLiteral("Tajne-Haslo-1"));
    EXPECT_TRUE(TVelmoAdmin::Login(Db(), QString()));
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

TEST_F(SignInTest, FirstStartRefusesAnEmptyOrMistypedPasswordAndKeepsAsking)
{
    struct Case
    {
        QString first, second, message;
    };
    const Case cases[] = {
        {QStringLiteral("abc12345"), QStringLiteral("abc12346"),
         QStringLiteral("Podane hasła nie są zgodne")},
        {QString(), QString(), QStringLiteral("Hasło nie może być puste")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QueueNewPassword(c.first, c.second);
        Ui->ExpectMessage(c.message);
        EXPECT_FALSE(TVelmoAdmin::Login(Db(), QString()));
        ASSERT_FALSE(Ui->Messages().isEmpty());
        EXPECT_EQ(Ui->Messages().last(), c.message);
        EXPECT_EQ(StoredHash(TVelmoAdmin::AdministratorId), QString());
    }
}

TEST_F(SignInTest, UnattendedSetUpTakesThePasswordFromTheEnvironmentAndForgetsIt)
{
    qputenv("DORMO_ADMIN_PASSWORD", "z-instalatora");
    ASSERT_TRUE(TVelmoAdmin::Login(Db(), QString()));
    EXPECT_TRUE(Ui->Requests().isEmpty());
    EXPECT_FALSE(qEnvironmentVariableIsSet("DORMO_ADMIN_PASSWORD"));
    EXPECT_TRUE(VerifyPassword(StoredHash(TVelmoAdmin::AdministratorId), QStringLiteral("z-instalatora")));
}

TEST_F(SignInTest, RefusesWrongPasswordsUnknownInactiveAndPasswordlessUsersAlike)
{
    SetAdminPassword(QStringLiteral("dobre"));
    AddUser(2001, QStringLiteral("Nieaktywny"), HashPassword(QStringLiteral("dobre")), 0, 1);
    AddUser(2002, QStringLiteral("BezHasla"), QStringLiteral(""), 1, 1);
    struct Case
    {
        QString name, password;
    };
    const Case cases[] = {
        {kAdmin, QStringLiteral("złe")},
        {kAdmin, QString()},
        {QStringLiteral("Nieznany"), QStringLiteral("dobre")},
        {QStringLiteral("Nieaktywny"), QStringLiteral("dobre")},
        {QStringLiteral("BezHasla"), QString()},
        {QStringLiteral("x' or '1'='1"), QStringLiteral("dobre")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QueueSignIn(c.name, c.password);
        Ui->ExpectMessage(TVelmoAdmin::RefusalText());
        EXPECT_FALSE(TVelmoAdmin::Login(Db(), QString()));
        ASSERT_FALSE(Ui->Messages().isEmpty());
        EXPECT_EQ(Ui->Messages().last(), TVelmoAdmin::RefusalText());
        EXPECT_EQ(TVelmoAdmin::UserName(), QString());
    }
    EXPECT_EQ(StoredHash(2002), QString()); // a user without a password never gets one here
}

TEST_F(SignInTest, SignInHidesTheMainWindowLogsTheUserAndSetsTheCaption)
{
    struct Hooks : TMainFormHooks
    {
        Hooks() { MainFormHooks = this; }
        ~Hooks() override { MainFormHooks = nullptr; }
        void SetDatabasePanelText(const QString&, const QString&) override {}
        void SetDatabasePanelIcon(int) override {}
        void HideBeforeLogin() override { calls << QStringLiteral("hide"); }
        void RestoreAfterLogin() override { calls << QStringLiteral("restore"); }
        void SetCaption(const QString& caption) override { calls << caption; }
        QStringList calls;
    } hooks;
    SetAdminPassword(QStringLiteral("dobre"));

    QueueSignIn(kAdmin, QStringLiteral("dobre"));
    ASSERT_TRUE(DataM->SignIn());
    EXPECT_EQ(hooks.calls, QStringList({"hide", "Velmo Dormo wersja 9.20.0", "restore"}));
    EXPECT_TRUE(LogMentions(QStringLiteral("Logowanie...")));
    EXPECT_TRUE(LogMentions(QStringLiteral("Zalogowano użytkownika: Administrator")));
    EXPECT_FALSE(LogMentions(QStringLiteral("dobre")));

    hooks.calls.clear();
    Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) { form.reject(); });
    EXPECT_FALSE(DataM->SignIn());
    EXPECT_EQ(hooks.calls, QStringList({"hide", "restore"}));
    EXPECT_TRUE(LogMentions(QStringLiteral("Niezalogowano!")));
}

TEST_F(SignInTest, CurrentUserIsLoadedAndTheSignInRecordedInTheRow)
{
    ASSERT_TRUE(DataM->OpenConnections());
    Db().Exec(QStringLiteral(
        "update KP_UZYTKOWNIK set IMIE = 'Anna', ID_FIRMY = 7, ALLOWJPK = 1 where ID = 1000001"));
    ASSERT_TRUE(DataM->LoadCurrentUser(kAdmin, QString()));
    EXPECT_EQ(TAktualnyUzytkownik::ID, 1000001);
    EXPECT_EQ(TAktualnyUzytkownik::Imie, QStringLiteral("Anna"));
    EXPECT_TRUE(TAktualnyUzytkownik::Grupa1);
    EXPECT_FALSE(TAktualnyUzytkownik::GrupaInna);
    EXPECT_TRUE(TAktualnyUzytkownik::AllowJPK);
    EXPECT_FALSE(TAktualnyUzytkownik::AllowVAV);
    EXPECT_EQ(TAktualnaFirma::ID, 7);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, 0);
    auto row = Db().Query(
        QStringLiteral("select LASTLOGIN, HOSTPROCESS, NR_SPID from KP_UZYTKOWNIK where ID = 1000001"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_FALSE(row->Value(0).toString().isEmpty());
    EXPECT_EQ(row->Value(1).toString(), TAktualnePolaczenie::HostProcess);
    EXPECT_EQ(row->Value(2).toLongLong(), DataM->BrowseConnection->DescribeSession().processId.trimmed().toLongLong());

    // The sign-in also stands in the change history, by this user and of this user, owned by nobody.
    auto history = Db().Query(QStringLiteral(
        "select IDOryginalu, IDUzytkownika, coalesce(IDWlasciciela, 0), TypOpis from KP_V_HISTORIA where IDTypu = 18"));
    ASSERT_TRUE(history && !history->AtEnd());
    EXPECT_EQ(history->Value(0).toInt(), 1000001);
    EXPECT_EQ(history->Value(1).toInt(), 1000001);
    EXPECT_EQ(history->Value(2).toInt(), 0);
    EXPECT_EQ(history->Value(3).toString(), QStringLiteral("Logowanie do systemu"));
    history->Next();
    EXPECT_TRUE(history->AtEnd());
}

TEST_F(SignInTest, UserWithoutAGroupOrARowMayNotWork)
{
    ASSERT_TRUE(DataM->OpenConnections());
    AddUser(2003, QStringLiteral("O'Bez Grupy"), HashPassword(QStringLiteral("x")), 1, 0);
    Ui->ExpectMessage(QStringLiteral("Nie masz uprawnień do działania w systemie"));
    EXPECT_FALSE(DataM->LoadCurrentUser(QStringLiteral("O'Bez Grupy"), QString()));
    Ui->ExpectMessage(QStringLiteral("Nieprawidłowo wprowadzona nazwa użytkownika lub hasło"));
    EXPECT_FALSE(DataM->LoadCurrentUser(QStringLiteral("Nikt"), QString()));
    EXPECT_EQ(Ui->Messages(), (QStringList{QStringLiteral("Nie masz uprawnień do działania w systemie"),
                                           QStringLiteral("Nieprawidłowo wprowadzona nazwa użytkownika lub hasło")}));

    AddUser(2004, QStringLiteral("Księgowa"), HashPassword(QStringLiteral("x")), 1, 0);
    Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA, OPIS, AKTYWNA) values (2, 'Biuro', '', 1)"));
    Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (2, 2004)"));
    EXPECT_TRUE(DataM->LoadCurrentUser(QStringLiteral("Księgowa"), QString()));
    EXPECT_TRUE(TAktualnyUzytkownik::GrupaInna);
    EXPECT_FALSE(TAktualnyUzytkownik::Grupa1);
}

// A read that fails says nothing about the user: it is not taken for "no such user" or "no
// rights", its cause is shown and logged.
TEST_F(SignInTest, AFailedReadOfTheUserOrTheGroupsIsShownAsTheFailureItIs)
{
    ASSERT_TRUE(DataM->OpenConnections());
    const struct
    {
        const char* table;
        const char* shown;
    } cases[] = {
        {"KP_GRUPA_UZYTKOWNIK", "Nie można odczytać grup użytkownika: "},
        {"KP_UZYTKOWNIK", "Nie można odczytać danych użytkownika: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        Db().Exec(QStringLiteral("alter table %1 rename to %1_X").arg(table));
        Ui->ExpectMessage(QString::fromUtf8(c.shown));
        EXPECT_FALSE(DataM->LoadCurrentUser(kAdmin, QString()));
        const QStringList shown = Ui->Messages();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.last().startsWith(QString::fromUtf8(c.shown))) << shown.last().toStdString();
        EXPECT_TRUE(LogMentions(QStringLiteral("Data:LoadCurrentUser")));
        Db().Exec(QStringLiteral("alter table %1_X rename to %1").arg(table));
    }
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

class UserIniTest : public SignInTest
{
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        ASSERT_TRUE(DataM->OpenConnections());
        ASSERT_TRUE(DataM->LoadCurrentUser(kAdmin, QString()));
        folder = Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika();
    }
    void StoreRow(const QVariant& dormoIni, const QVariant& sylvoIni)
    {
        Db().Exec(
            QStringLiteral("update KP_UZYTKOWNIK set DORMO_INI = :d, SYLVO_INI = :s where ID = 1000001"),
            {{"d", dormoIni}, {"s", sylvoIni}});
    }
    QString folder;
};

TEST_F(UserIniTest, TheUsersFilesLiveInTheUsersOwnFolder)
{
    EXPECT_TRUE(folder.endsWith(u"/Administrator"));
    EXPECT_EQ(DataM->Ini()->FileName(), folder + QStringLiteral("/dormo.ini"));
    EXPECT_EQ(DataM->SylvoIniPath(), folder + QStringLiteral("/sylvo.ini"));
}

TEST_F(UserIniTest, StoredCopyIsWrittenWithBackslashesAndTheColoursResetOnce)
{
    const QString stored =
        QStringLiteral("[Kolory]\r\nbrowsertlo=255\r\nBelka=1\r\n[Inne]\r\nFolder=C:‡Dane‡Firma\r\n");
    StoreRow(stored, QStringLiteral("[Siatka]\nPlik=D:‡x"));
    DataM->LoadUserIni();
    const QString dormoIni = readText(folder + QStringLiteral("/dormo.ini"));
    EXPECT_EQ(dormoIni, QStringLiteral("[Kolory]\r\nBrowserTlo=16777215\r\nBelka=16777215\r\n[Inne]\r\n"
                                       "Folder=C:\\Dane\\Firma\r\n"));
    EXPECT_FALSE(dormoIni.contains(QStringLiteral("Skroty")));
    EXPECT_EQ(readText(folder + QStringLiteral("/sylvo.ini")), QStringLiteral("[Siatka]\nPlik=D:\\x"));
    EXPECT_TRUE(Dormos::SystemSettingExists(QStringLiteral("ZmienKolory"), 1000001));

    // Once reset, the user's own colours stay.
    DataM->LoadUserIni();
    EXPECT_EQ(DataM->ReadIni(QStringLiteral("Kolory"), QStringLiteral("BrowserTlo"), QString()),
              QStringLiteral("255"));
}

TEST_F(UserIniTest, EmptyCopiesLeaveTheFilesAlone)
{
    writeText(folder + QStringLiteral("/dormo.ini"), QStringLiteral("[Inne]\nA=1\n"));
    for (const QVariant& empty : {QVariant(), QVariant(QString(""))}) {
        StoreRow(empty, empty);
        DataM->LoadUserIni();
        EXPECT_EQ(readText(folder + QStringLiteral("/dormo.ini")), QStringLiteral("[Inne]\nA=1\n"));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/sylvo.ini")));
    }
}

TEST_F(UserIniTest, SignOutStoresTheFilesAndTheNextSignInBringsThemBack)
{
    Dormos::SetSystemSettingFlag(QStringLiteral("ZmienKolory"), true, 1000001);
    const QString original = QStringLiteral("[Inne]\nFolder=C:\\Dane\\Jana's\nBrowserTlo=255\n");
    writeText(folder + QStringLiteral("/dormo.ini"), original);
    writeText(folder + QStringLiteral("/sylvo.ini"), QStringLiteral("[S]\nA=\\\\serwer\\x\n"));
    Dormos::ZapiszPlikiINIUzytkownika();
    EXPECT_TRUE(Ui->Messages().isEmpty());
    const QString stored =
        Db().Scalar(QStringLiteral("select DORMO_INI from KP_UZYTKOWNIK where ID = 1000001")).toString();
    EXPECT_EQ(stored, QStringLiteral("[Inne]\nFolder=C:‡Dane‡Jana's\nBrowserTlo=255\n"));

    QFile::remove(folder + QStringLiteral("/dormo.ini"));
    QFile::remove(folder + QStringLiteral("/sylvo.ini"));
    DataM->LoadUserIni();
    EXPECT_EQ(readText(folder + QStringLiteral("/dormo.ini")), original);
    EXPECT_EQ(readText(folder + QStringLiteral("/sylvo.ini")), QStringLiteral("[S]\nA=\\\\serwer\\x\n"));
}

TEST_F(UserIniTest, DataModuleDestructionStoresTheFiles)
{
    writeText(folder + QStringLiteral("/dormo.ini"), QStringLiteral("[Inne]\nX=C:\\a\n"));
    DataM->DataModuleDestroy();
    DataM->EditConnection->Open();
    EXPECT_EQ(DataM->EditConnection
                  ->Scalar(QStringLiteral("select DORMO_INI from KP_UZYTKOWNIK where ID = 1000001"))
                  .toString(),
              QStringLiteral("[Inne]\nX=C:‡a\n"));
}

TEST(UserIniText, StoredTextMapsBothFormsOf0x87BackToBackslashes)
{
    EXPECT_EQ(dormo::IniTextToStored(QStringLiteral("a\\b\\\\c")), QStringLiteral("a‡b‡‡c"));
    EXPECT_EQ(dormo::StoredToIniText(QStringLiteral("a‡b") + QChar(0x87) + u'c'), QStringLiteral("a\\b\\c"));
}

TEST(UserIniText, ColourResetReplacesOnlyTheFirstLineOfANameAndAddsNone)
{
    const QStringList reset = {QStringLiteral("Skroty=8421504"), QStringLiteral("=7"),
                               QStringLiteral("Belka=16777215")};
    EXPECT_EQ(dormo::ApplyColourReset(QStringLiteral("BELKA=1\nBelka=2\nInna=3"), reset),
              QStringLiteral("Belka=16777215\nBelka=2\nInna=3"));
    EXPECT_EQ(dormo::ApplyColourReset(QStringLiteral("=5\nBelkaX=1"), reset), QStringLiteral("=5\nBelkaX=1"));
}

TEST(HistoryRetention, IndexGivesTheMonthsKeptAndAnyOtherIndexKeepsWithoutLimit)
{
    const std::pair<int, int> cases[] = {{0, 3},  {1, 6},   {2, 12},  {3, 24},  {4, 36},
                                         {5, 60}, {6, 600}, {7, 600}, {-1, 600}};
    for (const auto& [index, months] : cases)
        EXPECT_EQ(dormo::HistoryRetentionMonths(index), months) << index;
}

class HistoryCleanupTest : public SignInTest
{
protected:
    void AddHistory(int id, const TDateTime& when)
    {
        Db().Exec(
            QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) "
                           "values (:id, 8, 1, :id, :d)"),
            {{"id", id}, {"d", QVariant::fromValue(when)}});
    }
    QList<int> Remaining()
    {
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_HISTORIA order by ID"));
             rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }
};

TEST_F(HistoryCleanupTest, RemovesHistoryOlderThanTheConfiguredMonths)
{
    const QDateTime now = QDateTime::currentDateTime();
    AddHistory(1, TDateTime(now.addMonths(-4)));
    AddHistory(2, TDateTime(now.addMonths(-2)));
    AddHistory(3, TDateTime(now.addYears(-30)));

    // Not configured: kept without limit (600 months).
    DataM->DeleteOldHistory();
    EXPECT_EQ(Remaining(), QList<int>({1, 2, 3}));
    EXPECT_TRUE(LogMentions(QStringLiteral("Usuwanie historii...")));

    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDTypuWartosci) "
                             "values ('IdxPoIluMiesiacachUsunac', '0', 1)"));
    DataM->DeleteOldHistory();
    EXPECT_EQ(Remaining(), QList<int>({2}));
}

} // namespace
