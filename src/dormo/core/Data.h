#pragma once
// The program's data module: the three connections (browsing, editing, identifier counters),
// the shared commands and datasets, the user's settings file and the application's handler of
// exceptions.

#include <memory>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/SQL.h"

class Exception;
class TIniFile;

class TDataM : public QObject
{
    Q_OBJECT
public:
    explicit TDataM(QObject* owner = nullptr);
    ~TDataM() override;

    TADOConnection* BrowseConnection;
    TADOConnection* MaxValuesConnection;
    TADOConnection* EditConnection;
    TADODataSet* ActiveRecord;
    TADODataSet* DMRs;
    TADOCommand* EditCommand;
    TADOCommand* EC;
    TADOCommand* IndependentCommand;
    TADOCommand* HistoryCommand;

    // Default colours of the user's display preferences, "key=value".
    QStringList DefaultColours;
    // An open list window of a kind is brought forward instead of opening a second one.
    bool SingleWindowPerKind = true;

    void DataModuleCreate();
    // Sign-out: the settings files go back to the user row, datasets close, connections drop.
    void DataModuleDestroy();

    // A command on a new connection (index 0 only), both owned by the owner.
    TADOCommand* CreateIndependentConnection(QObject* owner, int index);

    QString ReadIni(const QString& section, const QString& key, const QString& defaultValue);
    void WriteIni(const QString& section, const QString& key, const QString& value);
    TIniFile* Ini() const { return m_ini.get(); }
    QString SylvoIniPath() const { return m_sylvoIni; }

    bool OpenConnections();
    bool CloseConnections();

    // Shows an exception that left an event handler, in Polish, in a warning box.
    void ApplicationException(QObject* sender, const Exception& e);
    // Runs a statement whose failure the caller must see.
    void ExecuteIndependent(const QString& sql, TADODataSet* dataSet = nullptr);

    std::unique_ptr<TSQL> EditSQL(int timeout);
    std::unique_ptr<TSQL> BrowseSQL(int timeout);

    // Program-wide default command timeout, seconds.
    static constexpr int DefaultTimeout = 60;

private:
    void setPanel(const QString& parameter, const QString& text);

    std::unique_ptr<TIniFile> m_ini;
    QString m_sylvoIni;
};

extern QPointer<TDataM> DataM;
