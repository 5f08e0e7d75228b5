// The option store, the program options loaded after sign-in and saved by the configuration,
// secrets among them, and the per-user markers.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/SystemSettings.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/SqlFunctions.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SecretBox.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/DateTime.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

using O = TOpcjeSystemowe;

int checkSumCalls = 0;

class ConfigurationTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        // The SMS service's check value, numbered by its calls: "SUMA-n" tells how often it ran.
        dormo::db::RegisterSqlFunction(
            {.name = QStringLiteral("QN_Func_CheckSum"),
             .argumentCount = 0,
             .body = [](const QVariantList&) -> QVariant {
                 ++checkSumCalls;
                 return QString(QStringLiteral("SUMA-") + QString::number(checkSumCalls));
             },
             .deterministic = false,
             .serverDefinition = QStringLiteral(
                 "create or replace function QN_Func_CheckSum() returns text language plpgsql as $$ "
                 "begin create sequence if not exists test_suma; "
                 "return 'SUMA-' || nextval('test_suma'); end $$")});
        checkSumCalls = 0;
        FreshDatabase::SetUp();
        TAktualnyUzytkownik::ID = kUserA;
    }

    // A new program on the same database file: a new data module and connections, every
    // program-wide variable back at its start value; the same user signs in again.
    void Restart(int user = kUserA)
    {
        StopTestProgram();
        ASSERT_TRUE(OpenTestProgram(DatabasePath()));
        TAktualnyUzytkownik::ID = user;
    }

    int Rows(const QString& name)
    {
        return Db()
            .Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :n"),
                    {{"n", name}})
            .toInt();
    }
    QString StoredText(const QString& name, int user = 0)
    {
        return Db()
            .Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :n and "
                                   "IDUzytkownika = :u"),
                    {{"n", name}, {"u", user}})
            .toString();
    }
    void Store(const QString& name, const QString& text, int user = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDTypuWartosci, "
                                 "IDUzytkownika) values (:n, :w, 1, :u)"),
                  {{"n", name}, {"w", text}, {"u", user}});
    }
    // Every byte the database keeps on disk: the file and its write-ahead log.
    QByteArray DatabaseBytes() const
    {
        QByteArray bytes;
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
            QFile file(DatabasePath() + suffix);
            if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
        }
        return bytes;
    }
    QByteArray EventLogBytes() const
    {
        QFile file(THandleException::EventLogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr int kUserA = 1000001;
    static constexpr int kUserB = 1000002;
};

QVariant current(const ConfigurationOption& o)
{
    if (auto* i = std::get_if<int*>(&o.Target)) return **i;
    if (auto* b = std::get_if<bool*>(&o.Target)) return **b;
    if (auto* s = std::get_if<QString*>(&o.Target)) return **s;
    return QVariant::fromValue(**std::get_if<TDateTime*>(&o.Target));
}

// A value other than the default, within the option's range.
void setOtherValue(const ConfigurationOption& o, int seed)
{
    if (auto* i = std::get_if<int*>(&o.Target)) {
        const int def = o.Default.isNull() ? 0 : o.Default.toInt();
        **i = o.Max >= o.Min ? (def == o.Min ? o.Max : o.Min) : def + 100 + seed;
    } else if (auto* b = std::get_if<bool*>(&o.Target)) {
        **b = !o.Default.toBool();
    } else if (auto* s = std::get_if<QString*>(&o.Target)) {
        **s = QStringLiteral("ąę '%1' \"%2\"").arg(o.Name).arg(seed);
    } else {
        **std::get_if<TDateTime*>(&o.Target) = TDateTime::FromDate(2019, 3, 1 + seed % 28);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The store

TEST_F(ConfigurationTest, StoredValuesReadBackUnchangedWhateverKindTheyAreReadWith)
{
    struct Case
    {
        const char* name;
        QVariant written;
        int writeKind;
        int readKind;
        QVariant expected;
    };
    const TDateTime day = TDateTime::FromDate(2026, 2, 28);
    const Case cases[] = {
        {"Liczba", 42, 1, 1, 42},
        {"Ujemna", -7, 1, 1, -7},
        {"Duza", qlonglong(5000000000), 1, 1, qlonglong(5000000000)},
        {"Ulamek", 0.1, 1, 1, 0.1},
        {"FlagaTak", true, 1, 1, 1},
        {"FlagaNie", false, 1, 1, 0},
        {"Tekst", QStringLiteral("O'Brien & Syn; ąćęłńóśźż"), 1, 3, QStringLiteral("O'Brien & Syn; ąćęłńóśźż")},
        {"TekstPusty", QString(""), 1, 3, QString("")},
        // Written with kind 1 (as the configuration writes everything), read as text or date.
        {"LiczbaJakoTekst", 365, 1, 3, QStringLiteral("365")},
        {"DataKind1", QVariant::fromValue(day), 1, 4, QVariant::fromValue(day)},
        {"DataZCzasem", QVariant::fromValue(TDateTime::FromDate(2026, 2, 28) + 0.5), 1, 4,
         QVariant::fromValue(TDateTime::FromDate(2026, 2, 28) + 0.5)},
        {"DataQDate", QDate(2025, 12, 31), 4, 4, QVariant::fromValue(TDateTime::FromDate(2025, 12, 31))},
        {"DataTekstem", QStringLiteral("20240229"), 1, 4, QVariant::fromValue(TDateTime::FromDate(2024, 2, 29))},
        // Written as text (kind 3), read with kind 1 or 4.
        {"TekstKind3", QStringLiteral("12"), 3, 1, 12},
        {"NieLiczba", QStringLiteral("abc"), 3, 1, QStringLiteral("abc")},
        {"NieData", QStringLiteral("wczoraj"), 3, 4, QStringLiteral("wczoraj")},
    };
    for (const Case& c : cases)
        O::ZapiszOpcje(QString::fromLatin1(c.name), c.written, c.writeKind, 0, 0, 0);
    Restart();
    for (const Case& c : cases) {
        const QVariant read = O::OdczytajOpcje(QString::fromLatin1(c.name), QStringLiteral("brak"), c.readKind, 0, 0, 0);
        if (c.expected.typeId() == qMetaTypeId<TDateTime>()) {
            ASSERT_EQ(read.typeId(), qMetaTypeId<TDateTime>()) << c.name;
            EXPECT_EQ(read.value<TDateTime>(), c.expected.value<TDateTime>()) << c.name;
        } else {
            EXPECT_EQ(read, c.expected) << c.name << " read " << read.toString().toStdString();
        }
    }
    // Absent: the default, as given.
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("Brak"), 17, 1, 0, 0, 0), QVariant(17));
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("Brak"), QStringLiteral("x"), 4, 0, 0, 0), QVariant(QStringLiteral("x")));
}

TEST_F(ConfigurationTest, ProgramCompanyPartnerAndUserValuesOfOneNameAreKeptApart)
{
    const QString name = QStringLiteral("PomijajUjemneRK");
    O::ZapiszOpcje(name, 1, 1, O::ScopeProgram, 0, 0);
    O::ZapiszOpcje(name, 2, 1, O::ScopeCompany, 5, 0);
    O::ZapiszOpcje(name, 3, 1, O::ScopePartner, 5, 0);
    O::ZapiszOpcje(name, 4, 1, O::ScopeCompany, 6, 0);
    O::ZapiszOpcje(name, 5, 1, O::ScopeProgram, 0, kUserA);
    O::ZapiszOpcje(name, 6, 1, O::ScopeProgram, 0, kUserB);
    // Writing again replaces the value of that key only.
    O::ZapiszOpcje(name, 22, 3, O::ScopeCompany, 5, 0);
    Restart();
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeProgram, 0, 0), QVariant(1));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeCompany, 5, 0), QVariant(22));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopePartner, 5, 0), QVariant(3));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeCompany, 6, 0), QVariant(4));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeProgram, 0, kUserA), QVariant(5));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeProgram, 0, kUserB), QVariant(6));
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, O::ScopeCompany, 7, 0), QVariant(0));
    EXPECT_EQ(Rows(name), 6);
}

TEST_F(ConfigurationTest, OptionRowsOfEarlierVersionsStillRead)
{
    // Rows as the sign-in wrote them before: no kind given, the newest of two duplicates holds.
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values ('Kompresja', '3')"));
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values ('Kompresja', '4')"));
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("Kompresja"), 7, 1, 0, 0, 0), QVariant(4));
    O::ZapiszOpcje(QStringLiteral("Kompresja"), 9, 1, 0, 0, 0);
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("Kompresja"), 7, 1, 0, 0, 0), QVariant(9));
    EXPECT_EQ(Rows(QStringLiteral("Kompresja")), 2);
    // The description column exists for rows that carry one.
    Db().Exec(QStringLiteral("update KP_USTAWIENIA_SYSTEMOWE set OpisOpcji = 'Poziom kompresji'"));
}

TEST_F(ConfigurationTest, WithoutAConnectionTheStoreRaises)
{
    O::SetConnection(nullptr);
    EXPECT_THROW(O::OdczytajOpcje(QStringLiteral("Akronimy"), 0, 1, 0, 0, 0), Exception);
    EXPECT_THROW(O::ZapiszOpcje(QStringLiteral("Akronimy"), 0, 1, 0, 0, 0), Exception);
    O::SetConnection(DataM->EditConnection);
}

// ---------------------------------------------------------------------------------------------
// Secrets

TEST_F(ConfigurationTest, SecretsNeverReachTheDatabaseFileOrTheEventLogInClear)
{
    const QString archive = QStringLiteral("Archiwum-Tajne-Haslo-771");
    const QString sms = QStringLiteral("SmsTajneHaslo-Zażółć-12");
    const QString login = QStringLiteral("serwer-login-tajny-99");
    ProgramOptions::HasloArchiwum = archive;
    ProgramOptions::SMSLogin = QStringLiteral("konto");
    ProgramOptions::SMSHaslo = sms;
    ProgramOptions::ServerLogin = login;
    DataM->SaveConfiguration();
    DataM->InsertSetting(QStringLiteral("SMSHaslo"), sms, 1, 1, 5);

    for (const QString& secret : {archive, sms, login}) {
        EXPECT_FALSE(DatabaseBytes().contains(secret.toUtf8())) << secret.toStdString();
        EXPECT_FALSE(EventLogBytes().contains(secret.toUtf8())) << secret.toStdString();
    }
    EXPECT_TRUE(dormo::SecretBox::IsSealed(StoredText(QStringLiteral("HasloArchiwum"))));
    EXPECT_TRUE(dormo::SecretBox::IsSealed(StoredText(QStringLiteral("SMSHaslo"))));

    Restart();
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::HasloArchiwum, archive);
    EXPECT_EQ(ProgramOptions::SMSHaslo, sms);
    EXPECT_EQ(ProgramOptions::ServerLogin, login);
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("SMSHaslo"), QString(), 3, 1, 5, kUserA), QVariant(sms));
    EXPECT_FALSE(EventLogBytes().contains(sms.toUtf8()));
}

TEST_F(ConfigurationTest, ASecretStoredInClearIsSealedWhenFirstRead)
{
    Store(QStringLiteral("HasloArchiwum"), QStringLiteral("stare-haslo-w-bazie"));
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::HasloArchiwum, QStringLiteral("stare-haslo-w-bazie"));
    EXPECT_TRUE(dormo::SecretBox::IsSealed(StoredText(QStringLiteral("HasloArchiwum"))));
}

TEST_F(ConfigurationTest, ASecretSealedWithAnotherKeyLoadsEmptyWithAWarningAndTheRestLoads)
{
    ProgramOptions::SMSHaslo = QStringLiteral("haslo-innej-stacji");
    ProgramOptions::Kompresja = 3;
    DataM->SaveConfiguration();

    QFile keyFile(dormo::SecretBox::KeyFilePath());
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll();
    keyFile.close();
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    keyFile.write(QByteArray(32, '\x42'));
    keyFile.close();

    Restart();
    Ui->QueueAnswer(QStringLiteral("Klucz szyfrujący tego stanowiska (plik"), IDOK);
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::SMSHaslo, QString());
    EXPECT_EQ(ProgramOptions::Kompresja, 3);
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("Opcja SMSHaslo")));
    EXPECT_FALSE(EventLogBytes().contains("haslo-innej-stacji"));
    EXPECT_TRUE(Ui->Requests().last().text.contains(QStringLiteral("nie jest kluczem tej bazy danych")));

    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    keyFile.write(key);
}

TEST_F(ConfigurationTest, AWorkstationWithoutTheKeyKeepsTheSealedSecretsAndSaysHowToBringIt)
{
    ProgramOptions::HasloArchiwum = QStringLiteral("archiwum-771");
    ProgramOptions::SMSLogin = QStringLiteral("konto");
    ProgramOptions::SMSHaslo = QStringLiteral("sms-12");
    ProgramOptions::ServerLogin = QStringLiteral("serwer-99");
    DataM->SaveConfiguration();
    const QStringList secrets{QStringLiteral("HasloArchiwum"), QStringLiteral("SMSHaslo"), QStringLiteral("ServerLogin")};
    QStringList sealed;
    for (const QString& name : secrets)
        sealed << StoredText(name);

    // The administrator exports the key; this workstation then has none, as a new one would.
    const QString exported = TempPath() + QStringLiteral("/klucz-bazy");
    ASSERT_EQ(dormo::RunKeyCommand({QStringLiteral("dormo"), QStringLiteral("--eksportuj-klucz"), exported}), 0);
    EXPECT_EQ(QFileInfo(exported).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    ASSERT_TRUE(QFile::remove(dormo::SecretBox::KeyFilePath()));

    Restart();
    Ui->QueueAnswer(QStringLiteral("Na tym stanowisku brak klucza szyfrującego tej bazy danych"), IDOK);
    DataM->LoadConfiguration();
    ASSERT_FALSE(Ui->Requests().isEmpty());
    const QString told = Ui->Requests().last().text;
    EXPECT_TRUE(told.contains(QStringLiteral("brak klucza szyfrującego"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("--importuj-klucz"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("login.ini"))) << told.toStdString();
    EXPECT_EQ(ProgramOptions::SMSHaslo, QString());
    EXPECT_EQ(ProgramOptions::SMSLogin, QStringLiteral("konto"));

    // Saving the options here, even with a password typed anew, writes no secret back: the
    // sealed values stay as they were and no key is made on the way; the rest is saved.
    ProgramOptions::Kompresja = 4;
    ProgramOptions::HasloArchiwum = QStringLiteral("wpisane-bez-klucza");
    Ui->QueueAnswer(QStringLiteral("Na tym stanowisku brak klucza szyfrującego tej bazy danych"), IDOK);
    DataM->SaveConfiguration();
    EXPECT_TRUE(Ui->Requests().last().text.contains(QStringLiteral("--eksportuj-klucz")));
    for (int i = 0; i < secrets.size(); ++i)
        EXPECT_EQ(StoredText(secrets[i]), sealed[i]) << secrets[i].toStdString();
    EXPECT_FALSE(dormo::SecretBox::KeyPresent());
    EXPECT_EQ(StoredText(QStringLiteral("Kompresja")), QStringLiteral("4"));
    EXPECT_THROW(O::ZapiszOpcje(QStringLiteral("SMSHaslo"), QString(), 3, 0, 0, 0), dormo::ESecretKeyMissing);

    // Imported, the key opens every secret again.
    ASSERT_EQ(dormo::RunKeyCommand({QStringLiteral("dormo"), QStringLiteral("--importuj-klucz"), exported}), 0);
    Restart();
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::HasloArchiwum, QStringLiteral("archiwum-771"));
    EXPECT_EQ(ProgramOptions::SMSHaslo, QStringLiteral("sms-12"));
    EXPECT_EQ(ProgramOptions::ServerLogin, QStringLiteral("serwer-99"));
    EXPECT_EQ(ProgramOptions::Kompresja, 4);
    // A file that is not a key is refused and changes nothing.
    const QString junk = TempPath() + QStringLiteral("/nie-klucz");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("krotki");
    file.close();
    EXPECT_EQ(dormo::RunKeyCommand({QStringLiteral("dormo"), QStringLiteral("--importuj-klucz=") + junk}), 1);
    EXPECT_EQ(dormo::SecretBox::Open(StoredText(QStringLiteral("SMSHaslo"))), QStringLiteral("sms-12"));
}

// ---------------------------------------------------------------------------------------------
// Loading and saving the configuration

TEST_F(ConfigurationTest, AnEmptyOptionTableGivesEveryDefault)
{
    // Values left over from an earlier run of the load are overwritten.
    for (const ConfigurationOption& o : ConfigurationOptions())
        setOtherValue(o, 1);
    DataM->LoadConfiguration();
    const QString documents = Ctx->Folders().GetDokumentowUzytkownika();
    for (const ConfigurationOption& o : ConfigurationOptions()) {
        QVariant expected = o.Default;
        if (o.Name == QLatin1String("KatalogArchiwum") || o.Name == QLatin1String("KatalogZrzutow"))
            expected = documents;
        else if (o.Name == QLatin1String("RokFiltraEDeklaracji"))
            expected = QDate::currentDate().year();
        else if (o.Name == QLatin1String("DataOstatniejArchiwizacji"))
            expected = QVariant::fromValue(TDateTime(QDate::currentDate()));
        if (std::holds_alternative<bool*>(o.Target)) expected = expected.toInt() != 0;
        if (std::holds_alternative<QString*>(o.Target)) expected = expected.toString();
        const QVariant value = current(o);
        if (expected.typeId() == qMetaTypeId<TDateTime>())
            EXPECT_EQ(value.value<TDateTime>(), expected.value<TDateTime>()) << o.Name.toStdString();
        else
            EXPECT_EQ(value, expected) << o.Name.toStdString();
    }
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Ładowanie konfiguracji...")));
}

TEST_F(ConfigurationTest, EverySavedOptionReadsBackAfterARestart)
{
    int seed = 0;
    for (const ConfigurationOption& o : ConfigurationOptions())
        setOtherValue(o, ++seed);
    std::vector<QVariant> saved;
    for (const ConfigurationOption& o : ConfigurationOptions())
        saved.push_back(current(o));
    DataM->SaveConfiguration();
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Zapis konfiguracji...")));

    Restart();
    DataM->LoadConfiguration();
    const auto& all = ConfigurationOptions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ConfigurationOption& o = all[i];
        if (!o.Saved) continue;
        if (saved[i].typeId() == qMetaTypeId<TDateTime>())
            EXPECT_EQ(current(o).value<TDateTime>(), saved[i].value<TDateTime>()) << o.Name.toStdString();
        else
            EXPECT_EQ(current(o), saved[i]) << o.Name.toStdString();
    }
    // Loaded only: never written, so they come back with their defaults.
    EXPECT_EQ(Rows(QStringLiteral("RokFiltraEDeklaracji")), 0);
    EXPECT_EQ(Rows(QStringLiteral("UruchomPulpitInformacyjnyRaz")), 0);
    EXPECT_EQ(ProgramOptions::RokFiltraEDeklaracji, QDate::currentDate().year());
    EXPECT_TRUE(ProgramOptions::UruchomPulpitInformacyjnyRaz);
    // The history switches keep their names and types.
    EXPECT_NE(ProgramOptions::HistoryFlag(102), 0);
    EXPECT_EQ(O::OdczytajOpcje(TSysTools::Monit(102), 0, 1, 0, 0, 0), QVariant(ProgramOptions::HistoryFlag(102)));
    EXPECT_EQ(ProgramOptions::HistoryFlag(999), 0);
}

TEST_F(ConfigurationTest, StoredValuesOutsideTheirLimitsLoadAsTheDefault)
{
    struct Case
    {
        const char* name;
        const char* stored;
        const int* variable;
        int expected;
    };
    const Case cases[] = {
        {"IdxPoIluMiesiacachUsunac", "9", &ProgramOptions::IdxPoIluMiesiacachUsunac, 6},
        {"IdxPoIluMiesiacachUsunac", "-1", &ProgramOptions::IdxPoIluMiesiacachUsunac, 6},
        {"IdxPoIluMiesiacachUsunac", "0", &ProgramOptions::IdxPoIluMiesiacachUsunac, 0},
        {"StatusPapierowych", "5", &ProgramOptions::StatusPapierowych, 0},
        {"StatusPapierowych", "4", &ProgramOptions::StatusPapierowych, 4},
        {"Waliduj", "2", &ProgramOptions::Waliduj, 1},
        {"Waliduj", "0", &ProgramOptions::Waliduj, 0},
        {"Kompresja", "abc", &ProgramOptions::Kompresja, 7},
        {"Kompresja", " 9 ", &ProgramOptions::Kompresja, 9},
    };
    for (const Case& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE"));
        Store(QString::fromLatin1(c.name), QString::fromLatin1(c.stored));
        DataM->LoadConfiguration();
        EXPECT_EQ(*c.variable, c.expected) << c.name << " = " << c.stored;
    }
    // Per-user limits: the user's own row counts.
    Store(QStringLiteral("NoweIkony"), QStringLiteral("3"), kUserA);
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::NoweIkony, 2);

    // A stored 2 of "Waliduj" goes back as 1.
    Db().Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE"));
    Store(QStringLiteral("Waliduj"), QStringLiteral("2"));
    DataM->LoadConfiguration();
    DataM->SaveConfiguration();
    EXPECT_EQ(StoredText(QStringLiteral("Waliduj")), QStringLiteral("1"));
}

namespace {

class WindowHooks : public TMainFormHooks
{
public:
    void SetDatabasePanelText(const QString&, const QString&) override {}
    void SetDatabasePanelIcon(int) override {}
    int ClientWidth() const override { return 1200; }
    int WorkAreaHeight() const override { return 300; }
};

} // namespace

TEST_F(ConfigurationTest, MinimumListSizeIsCappedAtTheMainWindow)
{
    Store(QStringLiteral("BrowserMinSzer"), QStringLiteral("2000"));
    Store(QStringLiteral("BrowserMinWys"), QStringLiteral("250"));
    WindowHooks hooks;
    MainFormHooks = &hooks;
    DataM->LoadConfiguration();
    MainFormHooks = nullptr;
    EXPECT_EQ(ProgramOptions::BrowserMinSzer, 1200);
    EXPECT_EQ(ProgramOptions::BrowserMinWys, 250);
    Db().Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE"));
    MainFormHooks = &hooks;
    DataM->LoadConfiguration();
    MainFormHooks = nullptr;
    EXPECT_EQ(ProgramOptions::BrowserMinWys, 300);
}

TEST_F(ConfigurationTest, PerUserOptionsOfOneUserDoNotChangeWhatAnotherLoads)
{
    ProgramOptions::BrowserCzcionka = 12;
    ProgramOptions::NoweIkony = 1;
    ProgramOptions::UruchomPulpitInformacyjnyNaStarcie = false;
    ProgramOptions::Kompresja = 2; // program-wide: everybody's
    DataM->SaveConfiguration();

    Restart(kUserB);
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::BrowserCzcionka, 8);
    EXPECT_EQ(ProgramOptions::NoweIkony, 2);
    EXPECT_TRUE(ProgramOptions::UruchomPulpitInformacyjnyNaStarcie);
    EXPECT_EQ(ProgramOptions::Kompresja, 2);
    ProgramOptions::BrowserCzcionka = 10;
    DataM->SaveConfiguration();

    Restart(kUserA);
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::BrowserCzcionka, 12);
    EXPECT_EQ(ProgramOptions::NoweIkony, 1);
    EXPECT_FALSE(ProgramOptions::UruchomPulpitInformacyjnyNaStarcie);
    EXPECT_EQ(Rows(QStringLiteral("BrowserCzcionka")), 2);
    EXPECT_EQ(StoredText(QStringLiteral("BrowserCzcionka")), QString()); // no program-wide row
}

TEST_F(ConfigurationTest, SwitchingOffCheckingMarksOnlyTheUncheckedExecutedTasks)
{
    // Without the task schedule there is nothing to mark and the save goes on.
    ProgramOptions::WylaczSprawdzanieIZatwierdzanie = 1;
    EXPECT_NO_THROW(DataM->SaveConfiguration());

    Db().Exec(QStringLiteral("create table KP_HARMONOGRAM (ID integer primary key, IDWykonania integer, "
                             "DataWykonania varchar(23), IDSprawdzenia integer, DataSprawdzenia varchar(23), "
                             "IDZatwierdzenia integer, DataZatwierdzenia varchar(23))"));
    Db().Exec(QStringLiteral(
        "insert into KP_HARMONOGRAM values "
        "(1, 5, '2026-01-10', null, null, null, null),"            // executed, untouched
        "(2, 5, '2026-01-11', 7, '2026-01-12', 8, '2026-01-13'),"  // checked and approved by others
        "(3, 5, '2026-01-14', 7, '2026-01-15', 0, null),"          // checked by another, not approved
        "(4, 0, null, null, null, null, null),"                    // not executed
        "(5, null, null, null, null, null, null)"));
    ProgramOptions::WylaczSprawdzanieIZatwierdzanie = 0;
    DataM->SaveConfiguration();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HARMONOGRAM where IDSprawdzenia = 5")).toInt(), 0);

    ProgramOptions::WylaczSprawdzanieIZatwierdzanie = 1;
    DataM->SaveConfiguration();
    auto row = [&](int id) {
        dormo::db::Recordset r = Db().Query(
            QStringLiteral("select IDSprawdzenia, DataSprawdzenia, IDZatwierdzenia, DataZatwierdzenia from "
                           "KP_HARMONOGRAM where ID = :id"),
            {{"id", id}});
        QStringList values;
        for (int i = 0; i < 4; ++i) values << r->Value(i).toString();
        return values.join(u'|');
    };
    EXPECT_EQ(row(1), QStringLiteral("5|2026-01-10|5|2026-01-10"));
    EXPECT_EQ(row(2), QStringLiteral("7|2026-01-12|8|2026-01-13"));
    EXPECT_EQ(row(3), QStringLiteral("7|2026-01-15|5|2026-01-14"));
    EXPECT_EQ(row(4), QStringLiteral("|||"));
    EXPECT_EQ(row(5), QStringLiteral("|||"));
}

TEST_F(ConfigurationTest, TheSmsCheckValueIsStoredOnlyWhenTheAccountChanges)
{
    // The stored value's number counts the calls of the check function.
    ProgramOptions::SMSLogin = QStringLiteral("konto");
    ProgramOptions::SMSHaslo = QString();
    DataM->SaveConfiguration(); // no password: no check value
    EXPECT_EQ(StoredText(QStringLiteral("SMSCheckSum")), QString());

    ProgramOptions::SMSHaslo = QStringLiteral("pierwsze");
    DataM->SaveConfiguration();
    EXPECT_EQ(StoredText(QStringLiteral("SMSCheckSum")), QStringLiteral("SUMA-1"));

    DataM->SaveConfiguration(); // unchanged
    ProgramOptions::SMSHaslo = QStringLiteral("drugie");
    DataM->SaveConfiguration();
    EXPECT_EQ(StoredText(QStringLiteral("SMSCheckSum")), QStringLiteral("SUMA-2"));
    ProgramOptions::SMSLogin = QStringLiteral("inne-konto");
    DataM->SaveConfiguration();
    EXPECT_EQ(StoredText(QStringLiteral("SMSCheckSum")), QStringLiteral("SUMA-3"));
    EXPECT_EQ(Rows(QStringLiteral("SMSCheckSum")), 1);
}

TEST_F(ConfigurationTest, InsertedSettingsBelongToTheSignedInUserWithWhatTheyHold)
{
    DataM->InsertSetting(QStringLiteral("RemanentPrzyZmianieRoku"), QStringLiteral("2026"), 1, 1, 17);
    DataM->InsertSetting(QStringLiteral("Uwaga'); drop table KP_UZYTKOWNIK; --"), QStringLiteral("a'b"), 3, 0, 0);
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("RemanentPrzyZmianieRoku"), 0, 1, 1, 17, kUserA), QVariant(2026));
    EXPECT_EQ(O::OdczytajOpcje(QStringLiteral("Uwaga'); drop table KP_UZYTKOWNIK; --"), QString(), 3, 0, 0, kUserA),
              QVariant(QStringLiteral("a'b")));
    EXPECT_GT(Db().Scalar(QStringLiteral("select count(*) from KP_UZYTKOWNIK")).toInt(), 0);
}

// ---------------------------------------------------------------------------------------------
// Per-user markers

TEST_F(ConfigurationTest, AMarkerBelongsToItsUserOnly)
{
    const QString name = QStringLiteral("PrzeczytaneCoNowego");
    EXPECT_FALSE(Dormos::SystemSettingExists(name, 0));
    Dormos::SetSystemSettingFlag(name, true, 0); // 0: the signed-in user
    EXPECT_TRUE(Dormos::SystemSettingExists(name, kUserA));
    EXPECT_TRUE(Dormos::SystemSettingExists(name, 0));
    EXPECT_FALSE(Dormos::SystemSettingExists(name, kUserB));

    // Written twice, replaced: one row.
    Dormos::SetSystemSettingFlag(name, true, kUserA);
    Dormos::SetSystemSettingFlag(name, false, kUserA);
    EXPECT_EQ(Rows(name), 1);
    EXPECT_EQ(O::OdczytajOpcje(name, 0, 1, 0, 0, kUserA), QVariant(1));

    // A program-wide row of the name is nobody's marker.
    const QString other = QStringLiteral("ZmienKolory");
    Store(other, QStringLiteral("1"), 0);
    EXPECT_FALSE(Dormos::SystemSettingExists(other, kUserB));
    // Names are bound, apostrophes included.
    Dormos::SetSystemSettingFlag(QStringLiteral("O'Neil"), true, kUserB);
    EXPECT_TRUE(Dormos::SystemSettingExists(QStringLiteral("O'Neil"), kUserB));
}

TEST_F(ConfigurationTest, AFailingMarkerTestAnswersFalse)
{
    Db().Exec(QStringLiteral("alter table KP_USTAWIENIA_SYSTEMOWE rename to KP_USTAWIENIA_X"));
    EXPECT_FALSE(Dormos::SystemSettingExists(QStringLiteral("ZmienKolory"), kUserA));
    Db().Exec(QStringLiteral("alter table KP_USTAWIENIA_X rename to KP_USTAWIENIA_SYSTEMOWE"));
}
