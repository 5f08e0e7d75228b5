// The data module: connections, the database panel, failure reporting and the independent
// execution.
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class RecordingMainForm : public TMainFormHooks
{
public:
    RecordingMainForm() { MainFormHooks = this; }
    ~RecordingMainForm() override { MainFormHooks = nullptr; }
    void SetDatabasePanelText(const QString& parameter, const QString& text) override { texts[parameter] = text; }
    void SetDatabasePanelIcon(int value) override { icon = value; }

    QMap<QString, QString> texts;
    int icon = 0;
};

using DataModuleTest = FreshDatabase;

TEST_F(DataModuleTest, OpeningFillsTheDatabasePanelAndTheCurrentConnection)
{
    RecordingMainForm form;
    ASSERT_TRUE(DataM->OpenConnections());
    EXPECT_EQ(form.texts.value(QStringLiteral("Baza")), DatabasePath());
    EXPECT_TRUE(form.texts.value(QStringLiteral("Dostawca")).startsWith(TConnectionString::ProviderName() + QStringLiteral(" (")));
    EXPECT_EQ(form.texts.value(QStringLiteral("Połączenie")), QStringLiteral("Nieszyfr."));
    EXPECT_EQ(form.icon, 7);
    EXPECT_EQ(TAktualnePolaczenie::HostProcess, QString::number(QCoreApplication::applicationPid()));
    EXPECT_FALSE(TAktualnePolaczenie::Szyfrowane);
    EXPECT_TRUE(DataM->BrowseConnection->Connected());
    EXPECT_TRUE(DataM->MaxValuesConnection->Connected());
    EXPECT_TRUE(DataM->EditConnection->Connected());
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Inicjowanie połączeń do bazy danych...")));

    DataM->CloseConnections();
    EXPECT_EQ(form.icon, 2);
    EXPECT_EQ(form.texts.value(QStringLiteral("Serwer")), QString());
    EXPECT_EQ(form.texts.value(QStringLiteral("Połączenie")), QString());
    EXPECT_FALSE(DataM->EditConnection->Connected());
}

TEST_F(DataModuleTest, ClosingEndsEveryConnectionAndDropsWhatWasLeftUncommitted)
{
    ASSERT_EQ(MainFormHooks, nullptr); // no status bar to clear
    Db().Exec(QStringLiteral("create table T (ID integer primary key)"));
    DataM->EditConnection->BeginTrans();
    Db().Exec(QStringLiteral("insert into T values (1)"));
    EXPECT_TRUE(DataM->CloseConnections());
    for (TADOConnection* connection : {DataM->EditConnection, DataM->BrowseConnection, DataM->MaxValuesConnection})
        EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Zamykanie połączeń z bazy danych...")));
    ASSERT_TRUE(DataM->OpenConnections());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from T")).toInt(), 0);
}

// A list's first page reads more pages of an SQLite file than the engine's default cache holds;
// every connection the program opens to the file keeps a 32 MiB cache (a negative size is KiB),
// also after the connections are opened again.
TEST_F(DataModuleTest, EveryConnectionToAnSqliteFileKeepsTheLargerPageCache)
{
    if (TestsRunOnServer())
        GTEST_SKIP() << "a setting of SQLite connections";
    TADOCommand* independent = DataM->CreateIndependentConnection(DataM, 0);
    const std::unique_ptr<TADOConnection> independentConnection(independent->Connection());
    const std::unique_ptr<TADOCommand> independentCommand(independent);
    for (int opening = 0; opening < 2; ++opening) {
        const std::pair<const char*, TADOConnection*> connections[] = {
            {"edit", DataM->EditConnection},
            {"browse", DataM->BrowseConnection},
            {"max values", DataM->MaxValuesConnection},
            {"independent", independentConnection.get()},
        };
        for (const auto& [name, connection] : connections)
            EXPECT_EQ(connection->Scalar(QStringLiteral("pragma cache_size")).toInt(), -32768)
                << name << ", opening " << opening;
        DataM->CloseConnections();
        independentConnection->Close();
        ASSERT_TRUE(DataM->OpenConnections());
        independentConnection->Open();
    }
    // The journal and the other settings stay as they were.
    EXPECT_EQ(Db().Scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("pragma foreign_keys")).toInt(), 1);
}

TEST_F(DataModuleTest, ADatabaseThatCannotBeOpenedIsReportedInPolish)
{
    dormo::db::ConnectionSettings missing;
    missing.database = TempPath() + QStringLiteral("/no/such/folder/x.db");
    TConnectionString::Set(missing);
    Ui->ExpectMessage(QStringLiteral("Podana baza nie istnieje na tym serwerze."));
    EXPECT_FALSE(DataM->OpenConnections());
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_TRUE(Ui->Messages()[0].startsWith(QStringLiteral("Podana baza nie istnieje na tym serwerze.")));
    EXPECT_TRUE(Ui->Messages()[0].endsWith(QStringLiteral("\"Administratora programu Velmo Dormo\".")));
    EXPECT_FALSE(QFile::exists(missing.database));
}

TEST_F(DataModuleTest, ApplicationExceptionShowsOnlyWhatIsWorthShowing)
{
    const QStringList silent = {QString(), QStringLiteral("xx Operation aborted xx"),
                                QStringLiteral("System Error.  Code: 5.\nOdmowa dostępu")};
    for (const QString& m : silent)
        DataM->ApplicationException(nullptr, Exception(m));
    EXPECT_TRUE(Ui->Requests().isEmpty());

    // Error 50 is another error, not 5.
    Ui->ExpectMessage(QStringLiteral("System Error.  Code: 50."));
    DataM->ApplicationException(nullptr, Exception(QStringLiteral("System Error.  Code: 50.")));
    ASSERT_EQ(Ui->Requests().size(), 1);
    EXPECT_EQ(Ui->Requests()[0].caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(Ui->Requests()[0].flags, 48);
}

TEST_F(DataModuleTest, UniqueViolationReachesTheUserInPolish)
{
    Ui->ExpectMessage(QStringLiteral("Istnieje już kraj z taką nazwą!"));
    try {
        DataM->ExecuteIndependent(QStringLiteral("insert into KRAJE (SYM_KRAJU, NAZWA) values ('XX', 'Polska')"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Podczas wykonywania polecenia  insert into KRAJE (SYM_KRAJU, "
                                                        "NAZWA) values ('XX', 'Polska') wystąpił błąd : ")));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("AK_KRAJE_NAZWA_KRAJE")));
        DataM->ApplicationException(nullptr, e);
    }
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_EQ(Ui->Messages()[0], QStringLiteral("Istnieje już kraj z taką nazwą!"));
}

TEST_F(DataModuleTest, ForeignKeyViolationOfADeleteNamesTheConstraint)
{
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (7, 'Nowak', 'Anna')"));
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa')"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY) values (1, 1)"));
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA) values (1, 1, 7)"));
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć tego Udziałowca"));
    try {
        Db().Exec(QStringLiteral("delete from KP_UDZIALOWIEC where ID = :id"), {{QStringLiteral("id"), 7}});
        FAIL();
    } catch (const Exception& e) {
        DataM->ApplicationException(nullptr, e);
    }
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_EQ(Ui->Messages()[0], QStringLiteral("Nie można usunąć tego Udziałowca, gdyż posiada lub posiadał w "
                                                "przeszłości udziały w przynajmniej jednej firmie."));
}

TEST_F(DataModuleTest, ExecuteIndependentHandsRowsToTheDataSet)
{
    TADODataSet ds;
    DataM->ExecuteIndependent(QStringLiteral("select 41 + 1 as X"), &ds);
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("X"))->AsInteger(), 42);
}

TEST_F(DataModuleTest, IndependentConnectionOnlyForIndexZero)
{
    try {
        DataM->CreateIndependentConnection(DataM, 2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nieznane polaczenie do bazy"));
    }
    TADOCommand* command = DataM->CreateIndependentConnection(DataM, 0);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Connection()->Connected());
    EXPECT_EQ(command->CommandTimeout, 60);
    delete command->Connection();
    delete command;
}

TEST_F(DataModuleTest, SettingsFileIsTheUsersDormoIni)
{
    DataM->WriteIni(QStringLiteral("FORM_POS TFTest"), QStringLiteral("Left"), QStringLiteral("10"));
    EXPECT_EQ(DataM->ReadIni(QStringLiteral("FORM_POS TFTest"), QStringLiteral("left"), QStringLiteral("0")),
              QStringLiteral("10"));
    EXPECT_TRUE(DataM->Ini()->FileName().endsWith(QStringLiteral("/dormo.ini")));
}

TEST_F(DataModuleTest, ProgramStateResetsToEmpty)
{
    TAktualnaFirma::ID = 5;
    TAktualnaFirma::Nazwa = QStringLiteral("X");
    BrowserMode = -10;
    NextBrowserSql.SqlMainFilter = QStringLiteral("a = 1");
    MiesiacAktualny = {3, 2024};
    ResetProgramState();
    EXPECT_EQ(TAktualnaFirma::ID, 0);
    EXPECT_EQ(TAktualnaFirma::Nazwa, QString());
    EXPECT_EQ(BrowserMode, 0);
    EXPECT_EQ(NextBrowserSql.SqlMainFilter, QString());
    EXPECT_EQ(MiesiacAktualny.Rok, 0);
    EXPECT_EQ(TAktualnaFirma::MarginProcedureCode(2), QStringLiteral("----"));
    EXPECT_EQ(NazwyMiesiecy.at(12), QStringLiteral("Grudzień"));
}

} // namespace
