#pragma once
// The program's data module: the three connections (browsing, editing, identifier counters),
// the shared commands and datasets, the user's settings file and the application's handler of
// exceptions.

#include <memory>

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/SQL.h"
#include "platform/reports/ReportTypes.h"
#include "platform/tools/PictureList.h"

#include "dormo/core/Browsers.h"

class Exception;
class ReportRowSource;
class QPainter;
class QRect;
class TWFDBGrid;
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

    // The user's display and behaviour preferences from dormo.ini (UserPreferences.h, the
    // one-window flag, the main window's toolbars, PrintOptions.h), after LoadUserIni; and back
    // into the file when the configuration window is confirmed.
    void LoadUserPreferences();
    void SaveUserPreferences();
    // The program options from the option store (Configuration.h), after LoadUserPreferences and
    // before DeleteOldHistory; and back when the configuration window is confirmed. Failures of
    // the store propagate.
    void LoadConfiguration();
    void SaveConfiguration();
    // Adds one option row for the signed-in user (value kind, owner scope and owner id as given).
    void InsertSetting(const QString& name, const QString& value, int kind, int scope, int owner);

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
    // precedes every value, for date fields (formatted with dateFormat in the letters of
    // FormatDateTime.h, "mmmm yyyy") only between values.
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

    // Printouts (DataReports.cpp). A report by name from the report registry, through the print
    // dialog: 1 when it ran, 0 when the dialog was cancelled. Raises for an unknown report. The
    // report reads on the browse connection unless the caller gives its own (an open editor
    // prints the rows it has not committed yet).
    int RunReport(const QString& name, int kind, ReportRecord parameters, bool showDialog,
                  TADOConnection* connection = nullptr);
    // The report as a PDF file, without the dialog.
    void RunReportToFile(const QString& name, int kind, ReportRecord& parameters, const QString& fileName);
    int ShowChart(const QString& name, QVariantList& parameters);
    // The list printout of a list's rows (all of them, read again from its statement).
    void PrintBrowser(ReportRowSource& rows, const QString& title);
    void PrintBrowser(TWFDBGrid* grid, const QString& title);
    // The list to CSV or XML, the file chosen by the user; returns the file written, empty when
    // cancelled. Raises when the file cannot be written.
    QString ExportBrowser(ReportRowSource& rows, const QString& title);
    QString ExportBrowser(TWFDBGrid* grid, const QString& title);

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
    // The provider kind that takes dates as SQL day numbers.
    static constexpr int DayNumberProvider = 3;

    // Program-wide default command timeout, seconds.
    static constexpr int DefaultTimeout = 60;

    // Records of a kind (DataRecords.cpp, DataDelete.cpp). The list windows call them with
    // their grid and command; every statement runs on the command (a command on a new
    // independent connection when none is given). An add returns the saved id as text (empty
    // when nothing was saved; with the grid's recall another pass follows), an edit or delete
    // 1 or 0. With inTransaction the edit runs in a transaction on the command's connection and
    // the record stays locked against other users' editors until it ends.
    QString InsertRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction, bool prepare);
    int UpdateRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction, const QString& id,
                     bool prepare, int connectionIndex);
    int UpdateRecordById(int kind, const QString& id);
    // For the kinds the database creates or reserves (stock-takings, cars, internal and financial
    // documents, JPK information records); companyId 0 is the current company.
    QString InsertRecordInTransaction(int kind, TWFDBGrid* grid, TADOCommand* command, bool prepare,
                                      int companyId, bool inTransaction);
    bool UpdateRecordInTransaction(int kind, TWFDBGrid* grid, TADOCommand* command, const QString& id,
                                   bool inTransaction);
    // The record read and locked against other editors until the caller frees the dataset;
    // null when it is gone or held (with report, after telling the user; a failing read raises).
    TADODataSet* SelectForUpdate(int kind, const QString& id, bool report, TADOCommand* command);
    // The marked rows of the grid, or its current row, after the user's confirmation.
    // Without a grid the record with the id goes (a form's own list of child rows).
    int DeleteRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction,
                     const QString& id = QString());

    // List windows (DataBrowsers.cpp). OpenBrowser opens the kind's list as a child window, or
    // brings forward the one open; it returns the window (a list window, or for kind 29 the
    // partner's deduction register), null when nothing opened.
    QWidget* OpenBrowser(int kind, int mode = 0, int image = -1, const QStringList* ids = nullptr);
    // The chosen key as text, "0" when nothing was chosen or the kind has no list window.
    QString SelectFromBrowser(int kind, const QString& initialKey, TADOCommand* command = nullptr,
                              bool inTransaction = false, int mode = 0, QStringList* marked = nullptr);
    QWidget* FindOpenBrowser(int kind, int mode, int image);
    void RegisterChildWindow(QWidget* form);
    void UnregisterChildWindow(QWidget* form);
    void RefreshBrowsers(bool now, TKindSet kinds);
    // Reads the grid's first page; a non-zero key positions it on that row.
    void InitBrowserGrid(TWFDBGrid* grid, int kind, const QString& key);
    void InitGrid(TWFDBGrid* grid, const QString& dateColumn, const QString& key);
    int BrowserIconIndex(int kind) const;
    // Lets the user choose the grid's visible columns.
    void ChooseColumns(TWFDBGrid* grid);
    // The current company's payroll posting kind; when unset and ask, the user is sent to the
    // company's booking parameters once.
    int PayrollPostingKind(bool ask);
    // True while PayrollPostingKind has the booking parameters open to ask for the kind: the form
    // then insists on one.
    bool PayrollPostingKindAsked = false;
    // Cell pictures of grids: drawn in the cell of the column (declared number) whose trimmed
    // text is the value, the text then blanked (see DataBrowsers.cpp).
    // The data module's ten icon lists, filled from the tools library's sets 0, 1, 2, 3, 7, 8,
    // 8, 4, 5 and 6 in this order; the third is every grid's list, the eighth the glyphs.
    static constexpr int IconListCount = 10;
    // Made when first read (most of them are never shown in a session).
    TPictureList IconLists[IconListCount];
    TPictureList& GridIcons = IconLists[2];  // every grid's pictures (set 2)
    TPictureList& GridGlyphs = IconLists[7]; // the button glyphs (set 4)
    void DrawGridIcon(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas,
                      int columnNumber, int picture, const QString& value, bool blankOtherwise);
    void DrawGridGlyph(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas,
                       int columnNumber, int picture, const QString& value, bool blankOtherwise);
    static void DrawGridIconList(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas,
                                 int columnNumber, int picture, const QString& value,
                                 const QList<QPixmap>& images, const QStringList& valueNames);

private:
    void setPanel(const QString& parameter, const QString& text);

    std::unique_ptr<TIniFile> m_ini;
    TADODataSet* m_counterDataSet = nullptr; // made on the first NextMaxID
    QString m_sylvoIni;
};

extern QPointer<TDataM> DataM;
