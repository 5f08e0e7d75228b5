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
class QWidget;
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

    // The sign-in, in the order the main window runs it: SignIn, OpenConnections, LoadCurrentUser
    // (with the name the sign-in produced), LoadUserIni, … and DeleteOldHistory last.
    bool SignIn();
    // Loads the user row, checks the user belongs to a group and records the sign-in in the row;
    // false (after telling the user why) when the user may not work. The second text is unused.
    bool LoadCurrentUser(const QString& userName, const QString& unused);
    // Copies the program's default settings files into the user folder where they are missing.
    bool CopyDefaultIniFiles();
    // Replaces dormo.ini and sylvo.ini with the copies kept in the user row.
    void LoadUserIni();
    // Removes the change history older than the configured number of months.
    void DeleteOldHistory();

    // Shows an exception that left an event handler, in Polish, in a warning box.
    void ApplicationException(QObject* sender, const Exception& e);
    // Runs a statement whose failure the caller must see.
    void ExecuteIndependent(const QString& sql, TADODataSet* dataSet = nullptr);

    std::unique_ptr<TSQL> EditSQL(int timeout);
    std::unique_ptr<TSQL> BrowseSQL(int timeout);

    // The highest identifier in use for the counter (an object type); the caller adds one.
    int NextMaxID(int counter);
    // One row of a document's change history, in the transaction open on EditConnection.
    // mode 1 (add) is stored as 1, 2 (edit) as 0, others as given.
    void UpdateHistory(int type, int mode, int documentId, const QString& documentNumber, int ownerId,
                       int bufferFlag, const QString& ownerName, QWidget* form);
    // prefix + the non-empty values of the field from the first row + suffix; the separator
    // precedes every value, for date fields (formatted with dateFormat, Qt date-format letters as
    // ShortDateFormat) only between values.
    QString JoinFieldValues(TADODataSet* dataSet, const QString& field, const QString& prefix,
                            const QString& separator, const QString& suffix, const QString& dateFormat);
    // Appends the field of the current and every following row; an empty one as "[brak numeru]".
    void FieldValuesToList(TADODataSet* dataSet, const QString& field, QStringList& list);
    // The statement selecting the keys of a type from a comma-separated list of ids; empty for a
    // type without a registry row or a list that is not all integers.
    QString BuildIdListSQL(int type, const QString& ids);

    // Mail from anywhere in the program: through the built-in e-mail module when the option
    // "KlientPocztyWbudowany" is on, else through the user's mail client. The attachment is a
    // file the caller hands over: it is deleted once the message has been handed on.
    void SendMail(const QString& recipient, const QString& subject, const QString& body);
    void SendMailWithAttachments(const QString& recipient, const QString& subject, const QString& body,
                                 const QString& attachmentPath, const QString& attachmentName);

    // A date into a statement parameter as the connection's provider takes it: a date value, or
    // for the provider kind that needs it the SQL day number as an integer.
    static void SetDateParameter(TParameter* parameter, const TDateTime& date);
    static void SetDateParameterFor(int providerKind, TParameter* parameter, const TDateTime& date);
    // A zero date leaves the parameter empty (typed integer, so NULL is stored).
    static void SetOptionalDateParameter(TParameter* parameter, const TDateTime& date);
    // Types the parameter as integer without a value, so NULL is stored.
    static void SetIntegerParameter(TParameter* parameter);
    // Adds a typed, named parameter to the command; nothing without a command.
    static void AddParameter(TADOCommand* command, TFieldType dataType, TParameterDirection direction,
                             const QVariant& value, const QString& name);
    // Called with every right code the rights checks test; traces nothing.
    static void TraceAction(const QString& text);
    // The provider kind that takes dates as SQL day numbers.
    static constexpr int DayNumberProvider = 3;

    // Program-wide default command timeout, seconds.
    static constexpr int DefaultTimeout = 60;

private:
    void setPanel(const QString& parameter, const QString& text);

    std::unique_ptr<TIniFile> m_ini;
    TADODataSet* m_counterDataSet = nullptr; // made on the first NextMaxID
    QString m_sylvoIni;
};

extern QPointer<TDataM> DataM;
