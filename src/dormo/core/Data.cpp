#include "dormo/core/Data.h"

#include <QCoreApplication>
#include <QThread>

#include "dormo/core/Application.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/SqlErrors.h"
#include "dormo/core/Tex.h"
#include "dormo/core/UserIni.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/Zasoby.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

QPointer<TDataM> DataM;
TMainFormHooks* MainFormHooks = nullptr;

namespace {

const QString kAdministrator = QStringLiteral("\"Administratora programu Velmo Dormo\".");

TADOConnection* newConnection(QObject* owner, const char* name, int timeout)
{
    auto* c = new TADOConnection(owner);
    c->setObjectName(QLatin1String(name));
    c->CommandTimeout = timeout;
    c->ConnectionTimeout = 120;
    c->LoginPrompt = false;
    return c;
}

TADOCommand* newCommand(QObject* owner, const char* name, TADOConnection* connection, int timeout)
{
    auto* c = new TADOCommand(owner);
    c->setObjectName(QLatin1String(name));
    c->SetConnection(connection);
    c->CommandTimeout = timeout;
    return c;
}

QString configFolder()
{
    return Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : TFolders().GetKonfiguracjiInstancjiUzytkownika();
}

} // namespace

TDataM::TDataM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataM"));
    InstallRecordOperations();
    const int iconSets[IconListCount] = {0, 1, 2, 3, 7, 8, 8, 4, 5, 6};
    for (int list = 0; list < IconListCount; ++list)
        IconLists[list] = TPictureList::Later([set = iconSets[list]] { return TZasoby::ListaIkon(set); });
    TWFDBGrid::Images = GridIcons;
    BrowseConnection = newConnection(this, "BrowseConnection", 120);
    BrowseConnection->CursorLocation = clUseServer;
    BrowseConnection->IsolationLevel = ilReadCommitted;
    BrowseConnection->Mode = cmRead;
    MaxValuesConnection = newConnection(this, "MaxValuesConnection", 120);
    MaxValuesConnection->Mode = cmReadWrite;
    EditConnection = newConnection(this, "EditConnection", 120);
    EditConnection->Mode = cmReadWrite;
    // Lists and independent statements see an open editor's rows and join its transaction.
    BrowseConnection->FollowTransactionsOf(EditConnection);
    // Program options are read and written on the editing connection.
    TOpcjeSystemowe::SetConnection(EditConnection);

    ActiveRecord = new TADODataSet(this);
    ActiveRecord->setObjectName(QStringLiteral("ActiveRecord"));
    DMRs = new TADODataSet(this);
    DMRs->setObjectName(QStringLiteral("DMRs"));
    DMRs->CursorType = ctDynamic;
    DMRs->ParamCheck = false;
    DMRs->Prepared = true;

    EditCommand = newCommand(this, "EditCommand", EditConnection, DefaultTimeout);
    EC = newCommand(this, "EC", EditConnection, DefaultTimeout);
    EC->ParamCheck = false;
    IndependentCommand = newCommand(this, "IndependentCommand", BrowseConnection, 300);
    HistoryCommand = newCommand(this, "HistoryCommand", EditConnection, DefaultTimeout);
    HistoryCommand->CommandType = cmdStoredProc;
    HistoryCommand->SetCommandText(QStringLiteral("KP_UpdateHistory;1"));

    OnApplicationException = [this](QObject* sender, const Exception& e) { ApplicationException(sender, e); };
    SingleWindowPerKind = true;

    const QString folder = configFolder();
    m_sylvoIni = folder + u'/' + SylvoIniName;
    TWFDBGrid::IniFile = m_sylvoIni;
    m_ini = std::make_unique<TIniFile>(folder + u'/' + DormoIniName);

    DefaultColours = {
        QStringLiteral("Skroty=8421504"),
        QStringLiteral("AktywneTlo=16777215"),
        QStringLiteral("BrowserLiniaNieparzysta=15724527"),
        QStringLiteral("BrowserLiniaParzysta=16777215"),
        QStringLiteral("BrowserLiniaNieparzysta2=15724527"),
        QStringLiteral("BrowserLiniaParzysta2=16777215"),
        QStringLiteral("BrowserTlo=16777215"),
        QStringLiteral("BrowserAktywneZaznaczenie=0"),
        QStringLiteral("BrowserNieaktywneZaznaczenie=8421504"),
        QStringLiteral("BrowserZnacznik=10"),
        QStringLiteral("BrowserSortowanie=0"),
        QStringLiteral("Belka=16777215"),
        QStringLiteral("DrzewkoTlo=16777215"),
        QStringLiteral("PasekNarzedziWzorek=0"),
    };
    DataModuleCreate();
}

TDataM::~TDataM()
{
    DataModuleDestroy();
    OnApplicationException = nullptr;
}

void TDataM::DataModuleCreate()
{
    TAktualnyUzytkownik::ID = 0;
}

void TDataM::DataModuleDestroy()
{
    Dormos::ZapiszPlikiINIUzytkownika();
    ActiveRecord->Close();
    DMRs->Close();
    for (TADODataSet* ds : findChildren<TADODataSet*>())
        ds->Close();
    EditConnection->Close();
    MaxValuesConnection->Close();
    BrowseConnection->Close();
}

QString TDataM::ReadIni(const QString& section, const QString& key, const QString& defaultValue)
{
    return m_ini->ReadString(section, key, defaultValue);
}

void TDataM::WriteIni(const QString& section, const QString& key, const QString& value)
{
    m_ini->WriteString(section, key, value);
}

void TDataM::setPanel(const QString& parameter, const QString& text)
{
    if (MainFormHooks)
        MainFormHooks->SetDatabasePanelText(parameter, text);
}

bool TDataM::OpenConnections()
{
    TWaitCursor wait;
    try {
        CloseConnections();
        THandleException::SaveToEventLog(QStringLiteral("Inicjowanie połączeń do bazy danych..."),
                                         EVENTLOG_INFORMATION_TYPE);
        setPanel(QStringLiteral("Serwer"), TConnectionString::ServerName());
        setPanel(QStringLiteral("Baza"), TConnectionString::DatabaseName());
        setPanel(QStringLiteral("Użytkownik"), TConnectionString::UserName());
        const QString version = TConnectionString::ProviderVersion();
        setPanel(QStringLiteral("Dostawca"), TConnectionString::ProviderName() +
                                                 (version.isEmpty() ? QString() : QStringLiteral(" (") + version + u')'));

        EditCommand->CommandTimeout = DefaultTimeout;
        EC->CommandTimeout = DefaultTimeout;
        EditConnection->CommandTimeout = DefaultTimeout;
        DMRs->CommandTimeout = DefaultTimeout;

        const QString connectionString = TConnectionString::GetConnectionString();
        BrowseConnection->SetConnectionString(connectionString);
        BrowseConnection->Open();
        EditConnection->SetConnectionString(connectionString);
        MaxValuesConnection->SetConnectionString(connectionString);
        BrowseConnection->Execute(QStringLiteral("select 1"));
        EditConnection->Open();

        // The server may take a moment to list a new session; ask again for a while.
        QString processId = QStringLiteral("1");
        QString hostProcess = QStringLiteral("1");
        QString hostName;
        dormo::db::SessionInfo session;
        for (int attempt = 0; attempt < 100; ++attempt) {
            session = EditConnection->DescribeSession();
            if (!session.processId.isEmpty()) {
                processId = session.processId.trimmed();
                hostProcess = session.hostProcess.trimmed();
                hostName = session.hostName.trimmed();
                break;
            }
            QCoreApplication::processEvents();
            QThread::msleep(100);
        }
        if (!session.serverName.isEmpty())
            TAktualnePolaczenie::Serwer = session.serverName;
        if (processId == u"0") {
            MsgBoxStop(QStringLiteral("Wystąpił błąd podczas łączenia z serwerem"));
            return false;
        }
        TAktualnePolaczenie::HostProcess = hostProcess;
        TAktualnePolaczenie::Host = hostName;
        TAktualnePolaczenie::Szyfrowane = session.encrypted;

        MaxValuesConnection->Open();
        EditConnection->Open();
        BrowseConnection->Execute(QStringLiteral("select 1"));
        MaxValuesConnection->Execute(QStringLiteral("select 1"));
        EditConnection->Execute(QStringLiteral("select 1"));

        if (TAktualnePolaczenie::Szyfrowane && TConnectionString::GetTrustServerCertificate()) {
            if (MainFormHooks)
                MainFormHooks->SetDatabasePanelIcon(6);
            setPanel(QStringLiteral("Połączenie"), QStringLiteral("Szyfr.obn.bezp."));
        } else if (TAktualnePolaczenie::Szyfrowane) {
            if (MainFormHooks)
                MainFormHooks->SetDatabasePanelIcon(5);
            setPanel(QStringLiteral("Połączenie"), QStringLiteral("Szyfr.bezp."));
        } else {
            if (MainFormHooks)
                MainFormHooks->SetDatabasePanelIcon(7);
            setPanel(QStringLiteral("Połączenie"), QStringLiteral("Nieszyfr."));
        }
        return true;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString());
        QString text = e.Message;
        if (e.Message.contains(QLatin1String("Specified SQL server not found")))
            text = QStringLiteral("Brak połączenia z serwerem. Sprawdź czy nazwa serwera jest poprawnie wpisana.\r\n"
                                  "W celu zainstalowania nowej bazy danych uruchom ") +
                   kAdministrator;
        else if (e.Message.contains(QLatin1String("Cannot open database")))
            text = QStringLiteral("Podana baza nie istnieje na tym serwerze.Sprawdź czy nazwa serwera i bazy danych są "
                                  "poprawnie wpisane.\r\nW celu zainstalowania nowej bazy danych uruchom ") +
                   kAdministrator;
        MsgBoxStop(text);
        return false;
    } catch (...) {
        MsgBoxStop(QStringLiteral("Brak połączenia z serwerem. Sprawdź czy nazwa serwera i bazy danych są poprawnie "
                                  "wpisane.\nW celu zainstalowania nowej bazy danych uruchom ") +
                   kAdministrator);
        return false;
    }
}

bool TDataM::CloseConnections()
{
    THandleException::SaveToEventLog(QStringLiteral("Zamykanie połączeń z bazy danych..."), EVENTLOG_INFORMATION_TYPE);
    // Each connection is closed even when another fails; a failure is written to the event log.
    bool closed = true;
    for (TADOConnection* connection : {EditConnection, BrowseConnection, MaxValuesConnection}) {
        try {
            if (connection)
                connection->Close();
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Data:CloseConnections"));
            closed = false;
        }
    }
    if (MainFormHooks) {
        setPanel(QStringLiteral("Serwer"), QString());
        setPanel(QStringLiteral("Baza"), QString());
        MainFormHooks->SetDatabasePanelIcon(2);
        setPanel(QStringLiteral("Użytkownik"), QString());
        setPanel(QStringLiteral("Dostawca"), QString());
        setPanel(QStringLiteral("Połączenie"), QString());
    }
    return closed;
}

TADOCommand* TDataM::CreateIndependentConnection(QObject* owner, int index)
{
    if (index != 0)
        throw Exception(QStringLiteral("Nieznane polaczenie do bazy"));
    auto* connection = new TADOConnection(owner);
    connection->SetConnectionString(TConnectionString::GetConnectionString());
    connection->FollowTransactionsOf(EditConnection);
    connection->CommandTimeout = DefaultTimeout;
    connection->LoginPrompt = false;
    try {
        connection->Open();
        connection->Execute(QStringLiteral("select CURRENT_TIMESTAMP"));
    } catch (...) {
        delete connection;
        throw;
    }
    auto* command = new TADOCommand(owner);
    command->SetConnection(connection);
    command->CommandTimeout = DefaultTimeout;
    return command;
}

void TDataM::ApplicationException(QObject* /*sender*/, const Exception& e)
{
    if (e.Message.isEmpty())
        return;
    if (e.Message.contains(QLatin1String("Operation aborted")))
        return;
    // Windows error 5 exactly: the code must not continue with another digit (50, 500 …).
    static const QRegularExpression accessDenied(QStringLiteral("System Error\\.  Code: 5(?!\\d)"));
    if (accessDenied.match(e.Message).hasMatch())
        return;
    Exception shown = e;
    TranslateSqlError(shown);
    MsgBox(shown.Message, QStringLiteral("Uwaga!"), 48, 0);
}

void TDataM::ExecuteIndependent(const QString& sql, TADODataSet* dataSet)
{
    TWaitCursor wait;
    if (!BrowseConnection->Connected())
        BrowseConnection->Open();
    IndependentCommand->SetCommandText(sql);
    try {
        dormo::db::Recordset rows = IndependentCommand->Execute();
        if (dataSet && rows)
            dataSet->SetRecordset(rows);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + sql + QStringLiteral(" wystąpił błąd : ") +
                        e.Message);
    }
}

std::unique_ptr<TSQL> TDataM::EditSQL(int timeout)
{
    auto sql = std::make_unique<TSQL>(EditConnection);
    sql->SetCommandTimeout(timeout > 0 ? timeout : DefaultTimeout);
    sql->SetCursorLocationClient();
    return sql;
}

std::unique_ptr<TSQL> TDataM::BrowseSQL(int timeout)
{
    auto sql = std::make_unique<TSQL>(BrowseConnection);
    sql->SetCommandTimeout(timeout > 0 ? timeout : BrowseConnection->CommandTimeout);
    sql->SetCursorLocationClient();
    return sql;
}

#include "moc_Data.cpp"
