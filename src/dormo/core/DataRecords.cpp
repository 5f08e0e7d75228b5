// Adding and editing records of every object type in one way: the kind's registry row says
// where the record lives, the edit-form factory which form edits it; the record is locked for
// the time its form is open.
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Session.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kDeleted = QStringLiteral("Ten rekord został skasowany!");
const QString kLocked = QStringLiteral("Rekord jest aktualnie zablokowany!");

// A task dialog of the error (16) or warning (48) kind with the statement under the expander.
void showRecordMessage(int kind, const QString& text, const QString& statement)
{
    QList<UiButton> buttons{{QStringLiteral("&OK"), 1, kind != 48}};
    if (kind == 48) buttons.append({QStringLiteral("&Anuluj"), 8, true});
    UiService::Current().TaskDialog({.caption = kind == 48 ? QStringLiteral("Ostrzeżenie") : QStringLiteral("Błąd"),
                                     .text = text,
                                     .icon = IconOf(kind),
                                     .buttons = buttons,
                                     .expanderCaption = QStringLiteral("Informacje techniczne"),
                                     .expandedText = statement});
}

// The message of a record that could not be read for editing.
QString missingRecordText(int kind, const QString& id)
{
    if (TConnectionString::GetProvider() == TDataM::DayNumberProvider) return kLocked;
    return kDeleted + QStringLiteral("\r\n(Browser: ") + QString::number(kind) + QStringLiteral("; ID = ") + id +
           u')';
}

// The window arguments current when an operation started, for each of its passes.
struct SavedModes
{
    int mode = BrowserMode;
    QString text = BrowserModeText;
    void Restore() const
    {
        BrowserMode = mode;
        BrowserModeText = text;
    }
};

// One pass's transaction: ended by the pass, or rolled back (with anything the form left open
// inside it) on every other way out; the record goes back to the data module closed. A pass that
// begins none still ends what its form left open (a new record's form keeps its row's work in a
// level of its own): the form's save commits it into the caller's transaction, a cancel takes it
// back, and the caller's levels stay as they were.
class PassTransaction
{
public:
    PassTransaction(TADOCommand* command, bool begin) : m_connection(command->Connection())
    {
        m_connection->Open();
        m_level = begin ? m_connection->BeginTrans() : m_connection->session()->Depth() + 1;
    }
    ~PassTransaction()
    {
        try {
            End(false);
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Data:wycofanie transakcji edycji"));
        }
        DataM->ActiveRecord->Close();
    }
    PassTransaction(const PassTransaction&) = delete;
    PassTransaction& operator=(const PassTransaction&) = delete;

    void End(bool commit)
    {
        while (m_level > 0 && m_connection && m_connection->InTransaction() &&
               m_connection->session()->Depth() >= m_level) {
            if (commit)
                m_connection->CommitTrans();
            else
                m_connection->RollbackTrans();
        }
        m_level = 0;
    }

private:
    QPointer<TADOConnection> m_connection;
    int m_level = 0;
};

// Reads the record into the data module's active record on the command. The columns are named
// (all of them), so the statement stays prepared for the next record the form opens.
void readRecord(TADOCommand* command, const bInfo& info, const QString& id)
{
    const QString columns = command->Connection()->session()->SelectListOf(info.Tabela);
    command->SetCommandText(QStringLiteral("select ") + (columns.isEmpty() ? QStringLiteral("*") : columns) +
                            QStringLiteral(" from ") + info.Tabela + QStringLiteral(" where ") + info.Klucz +
                            QStringLiteral(" = :id"));
    command->Parameters()->ParamByName(QStringLiteral("id"))->Value = id;
    DataM->ActiveRecord->SetRecordset(command->Execute());
}

void focusGrid(TWFDBGrid* grid, const QString& logText)
{
    try {
        grid->setFocus();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, logText);
    }
}

} // namespace

QString TDataM::InsertRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction, bool prepare)
{
    TWaitCursor wait;
    QString result;
    int navigation = 0;
    int recall = grid ? 0 : -1;
    const SavedModes modes;
    const bInfo* info = FindBrowserInfo(kind, true);
    if (!info) return result;
    for (bool first = true;; first = false) {
        CheckObjectOperationText(kind, QStringLiteral(".Dod"), -1);
        if (!first) modes.Restore();
        TADOCommand* passCommand = command;
        TQuickCommand quick(passCommand, 0);
        TWaitCursor passWait;
        TEditLockScope locks;
        PassTransaction transaction(passCommand, inTransaction);
        if (grid && IsCopyOnAddKind(kind) && (GridCopyFlag(grid) == 1) == UserPreferences::DodanieKopiuje) {
            QString id = GridCurrentKey(grid);
            readRecord(passCommand, *info, id.isEmpty() ? QStringLiteral("0") : id);
        } else {
            ActiveRecord->Close();
        }
        const QString text = ShowEditForm(parent(), kind, 1, passCommand, prepare, navigation, recall);
        result = text;
        if (!text.isEmpty()) {
            ForgetPlaceholder(passCommand, kind, text);
            transaction.End(true);
            if (grid) {
                GridRefreshOnId(grid, text);
                focusGrid(grid, QString());
            }
        } else {
            transaction.End(false);
        }
        AfterRecordInserted(kind, passCommand, text);
        if (recall < 1) break;
    }
    return result;
}

int TDataM::UpdateRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction, const QString& id,
                         bool prepare, int connectionIndex)
{
    int navigation = 0;
    int recall = grid ? 0 : -1;
    int result = 0;
    CheckObjectOperationText(kind, QStringLiteral(".Edy"), -1);
    const SavedModes modes;
    const bInfo* info = FindBrowserInfo(kind, true);
    if (!info) return 0;
    QString key = id;
    for (bool first = true;; first = false) {
        if (!first) modes.Restore();
        TADOCommand* passCommand = command;
        TQuickCommand quick(passCommand, connectionIndex);
        TWaitCursor wait;
        if (grid) key = GridCurrentKey(grid);
        if (key.isEmpty()) {
            showRecordMessage(16,
                              QStringLiteral("Problem z odnalezieniem wiersza.\nProszę jeszcze raz uruchomić program, "
                                             "wybrać w \"Dodatkowych opcjach\" typ połączenia ODBC\ni spróbować "
                                             "ponownie."),
                              passCommand->CommandText());
            return 0;
        }
        TADOConnection* connection = passCommand->Connection();
        connection->Open();
        if (IsSemaphoreGuardedKind(kind))
            connection->ExecProc(QStringLiteral("QNV_KartotekaSemaforSprawdz"),
                                 {info->Tabela, key, TAktualnyUzytkownik::ID});
        TEditLockScope locks;
        PassTransaction transaction(passCommand, inTransaction);
        // With the transaction the record stays locked until it ends. A master record guarded
        // by the semaphore is held while its form is open also when it is edited without one
        // (from a chooser): otherwise a second workstation's editor would get in and the later
        // save would silently overwrite the earlier. Kinds edited without a row lock may be open
        // in two editors at once.
        const bool lockRow = (inTransaction || IsSemaphoreGuardedKind(kind)) && !IsKindWithoutRowLock(kind);
        const bool held = lockRow && !TEditLockScope::Lock(passCommand, info->LockedTable(), key);
        QString text;
        if (!held) readRecord(passCommand, *info, key);
        if (held || ActiveRecord->IsEmpty()) {
            showRecordMessage(48, held ? kLocked : missingRecordText(kind, key), passCommand->CommandText());
            if (grid) grid->RefreshIt();
        } else {
            text = ShowEditForm(parent(), kind, 2, passCommand, prepare, navigation, recall);
        }
        if (!text.isEmpty()) {
            transaction.End(true);
            if (grid) {
                grid->RefreshIt();
                focusGrid(grid, QStringLiteral("Data:TDataM::UpdateRecord\nBrowserID:%1\nSQL:%2\nID:%3\nTrans:%4\n"
                                               "Inits:%5\nIndexOfConnection:%6")
                                    .arg(kind)
                                    .arg(passCommand->CommandText(), key,
                                         inTransaction ? QStringLiteral("true") : QStringLiteral("false"),
                                         prepare ? QStringLiteral("true") : QStringLiteral("false"))
                                    .arg(connectionIndex));
            }
            result = 1;
        } else {
            transaction.End(false);
            result = 0;
        }
        if (navigation < 1) break;
        GridMove(grid, navigation);
    }
    return result;
}

int TDataM::UpdateRecordById(int kind, const QString& id)
{
    return UpdateRecord(kind, nullptr, EditCommand, true, id, true, 0);
}

QString TDataM::InsertRecordInTransaction(int kind, TWFDBGrid* grid, TADOCommand* command, bool prepare,
                                          int companyId, bool inTransaction)
{
    TWaitCursor wait;
    QString result;
    int navigation = 0;
    int recall = grid ? 0 : -1;
    const SavedModes modes;
    for (bool first = true;; first = false) {
        CheckObjectOperationText(kind, QStringLiteral(".Dod"), -1);
        if (!first) modes.Restore();
        TADOCommand* passCommand = command;
        TQuickCommand quick(passCommand, 0);
        TEditLockScope locks;
        PassTransaction transaction(passCommand, inTransaction);
        if (!CreateRecordByProcedure(kind, companyId, passCommand, grid)) return {};
        const QString text = ShowEditForm(parent(), kind, 1, passCommand, prepare, navigation, recall);
        if (!text.isEmpty()) {
            RunBeforeCommit(kind, passCommand, text);
            transaction.End(true);
            GridRefreshOnId(grid, text);
            result = text;
        } else {
            transaction.End(false);
        }
        if (recall < 1) break;
    }
    return result;
}

bool TDataM::UpdateRecordInTransaction(int kind, TWFDBGrid* grid, TADOCommand* command, const QString& id,
                                       bool inTransaction)
{
    int navigation = 0;
    int recall = grid ? 0 : -1;
    bool result = false;
    // The same right as every other edit.
    CheckObjectOperationText(kind, QStringLiteral(".Edy"), -1);
    QString key = id;
    for (;;) {
        TADOCommand* passCommand = command;
        TQuickCommand quick(passCommand, 0);
        TWaitCursor wait;
        if (grid) key = GridCurrentKey(grid);
        {
            PassTransaction safetyNet(passCommand, false);
            result = EditRecordWithReservation(this, kind, key, passCommand, grid, inTransaction, navigation, recall);
        }
        if (navigation <= 0) break;
        GridMove(grid, navigation);
    }
    return result;
}

TADODataSet* TDataM::SelectForUpdate(int kind, const QString& id, bool report, TADOCommand* command)
{
    const bInfo* info = FindBrowserInfo(kind, true);
    if (!info) return nullptr;
    const QString table = info->TableName();
    auto* dataSet = new TADODataSet(this);
    bool locked = false;
    try {
        TWaitCursor wait;
        command->SetCommandText(QStringLiteral("select * from ") + info->Tabela + QStringLiteral(" where ") +
                                info->Klucz + QStringLiteral(" = :id"));
        command->Parameters()->ParamByName(QStringLiteral("id"))->Value = id;
        locked = TakeRecordLock(command, table, id);
        if (locked) dataSet->SetRecordset(command->Execute());
    } catch (const Exception& e) {
        if (locked) ReleaseRecordLock(command, table, id);
        delete dataSet;
        if (report) throw Exception(e.Message);
        // A caller that asked for no report still has the cause in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("Data:SelectForUpdate\nSQL:%1").arg(command->CommandText()));
        return nullptr;
    }
    if (!locked || dataSet->IsEmpty()) {
        if (locked) ReleaseRecordLock(command, table, id);
        const bool missing = locked && TConnectionString::GetProvider() != TDataM::DayNumberProvider;
        if (report) showRecordMessage(48, missing ? kDeleted : kLocked, command->CommandText());
        delete dataSet;
        return nullptr;
    }
    // The record stays locked for as long as the caller keeps the row.
    QPointer<TADOCommand> lockCommand = command;
    connect(dataSet, &QObject::destroyed, this, [lockCommand, table, id] {
        if (lockCommand) ReleaseRecordLock(lockCommand, table, id);
    });
    return dataSet;
}

void InstallRecordOperations()
{
    TRecordOperations operations;
    operations.Insert = [](const TRecordRequest& request) {
        if (request.Grid) request.Grid->setProperty(kGridCopyFlag, request.CopyFlag);
        return request.QuickCommand ? DataM->InsertRecordInTransaction(request.Kind, request.Grid, request.Command,
                                                                       false, 0, request.InTransaction)
                                    : DataM->InsertRecord(request.Kind, request.Grid, request.Command,
                                                          request.InTransaction, false);
    };
    operations.Update = [](const TRecordRequest& request) {
        return request.QuickCommand ? DataM->UpdateRecordInTransaction(request.Kind, request.Grid, request.Command,
                                                                       request.RecordId, request.InTransaction)
                                    : DataM->UpdateRecord(request.Kind, request.Grid, request.Command,
                                                          request.InTransaction, request.RecordId, false, 0) == 1;
    };
    operations.Delete = [](const TRecordRequest& request) {
        return DataM->DeleteRecord(request.Kind, request.Grid, request.Command, request.InTransaction) == 1;
    };
    SetRecordOperations(std::move(operations));
}
