#pragma once
// The kind-specific steps of the data module's add, edit and delete (Data.h): placeholder rows
// of new master records, records the database creates or reserves before their form opens, the
// checks before a delete, the removal of a company and of the documents linked to deleted
// records; and the editors' record locks.

#include <functional>

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "dormo/core/Browsers.h"

class TADOCommand;
class TADOConnection;
class TADODataSet;
class TDataM;
class TWFDBGrid;
struct bInfo;

// The value a list window sets in the grid's property of this name just before an add: 1 when
// Shift was up, 0 when it was held. A grid without it counts as 1.
inline constexpr const char* kGridCopyFlag = "KopiujPrzyDodawaniu";

// --- Record locks of editors -------------------------------------------------------------------

// The record locks an edit pass holds; all of them are given back when the scope ends. Scopes
// nest; a lock is held by the innermost scope open when it was taken.
class TEditLockScope
{
public:
    TEditLockScope();
    ~TEditLockScope();
    TEditLockScope(const TEditLockScope&) = delete;
    TEditLockScope& operator=(const TEditLockScope&) = delete;

    // Takes the record for the innermost scope; false when another user's editor holds it.
    static bool Lock(TADOCommand* command, const QString& table, const QVariant& key);

    struct Held;

private:
    QList<Held>* m_held;
};

// The command's connection, opened; raises without one.
TADOConnection& OpenCommandConnection(TADOCommand* command);
// Takes the record without a scope: the caller gives it back with ReleaseRecordLock.
bool TakeRecordLock(TADOCommand* command, const QString& table, const QVariant& key);
// Gives back a lock taken outside a scope (SelectForUpdate's dataset does when it is freed).
void ReleaseRecordLock(TADOCommand* command, const QString& table, const QVariant& key);
// Whether a live editor of another session holds the record.
bool IsRecordHeldElsewhere(TADOCommand* command, const QString& table, const QVariant& key);

// --- Creating, reserving ---------------------------------------------------------------------

// The ids the database created for the forms of kinds 9, 19, 23 and 36, and whether the row was
// created for the form (kinds 9, 19, 23); the form reads them when it prepares itself.
struct TNewRecordHandOver
{
    int Id = 0;
    bool Created = false;
};
TNewRecordHandOver& NewRecordHandOver(int kind);

// Makes the row of a new master record (kinds 2, 3, 4, 5, 45) under a fresh id, in a short write
// of its own that the caller's transaction does not hold, locks it for the edit and begins a
// transaction on the command's connection, which the form ends. A placeholder its form did not
// save is removed once no editor holds it, also after the program stopped.
int InsertPlaceholderRecord(TADOCommand* command, int kind);
// max(IDOryginalu) + 1 over the history of the kind, 0 without history.
int NextIdAboveHistory(int kind);
// The row the form has saved is no placeholder any more (in the save's transaction).
void ForgetPlaceholder(TADOCommand* command, int kind, const QString& id);
// Removes the placeholders no live editor holds.
void RemoveAbandonedPlaceholders(TADOCommand* command);
// The add of a form whose row is a placeholder was cancelled: whatever the form wrote in its
// transaction goes, and so does the row made for it. The transaction levels open on the
// command's connection are opened again, so that the caller finds the one it ends.
void DiscardPlaceholderRecord(TADOCommand* command, int kind, int id);

bool CreateRecordByProcedure(int kind, int companyId, TADOCommand* command, TWFDBGrid* grid);
bool EditRecordWithReservation(TDataM* dataModule, int kind, const QString& id, TADOCommand* command,
                               TWFDBGrid* grid, bool inTransaction, int& navigation, int& recall);
void AfterRecordInserted(int kind, TADOCommand* command, const QString& id);

// What a saved record carries with it before its transaction commits (the posting of an
// internal document to the ledger): the kind's subsystem registers it; the add and edit in a
// transaction run it with the command the record was saved on and its id, so what it writes
// commits with the record or not at all. A raise undoes the whole save.
using TBeforeCommit = std::function<void(TADOCommand* command, const QString& id)>;
void RegisterBeforeCommit(int kind, TBeforeCommit action);
void RunBeforeCommit(int kind, TADOCommand* command, const QString& id);
// A caller's own action for the adds and edits of a kind that run while it lives (after the
// kind's registered one, in the same transaction); the action before it comes back at its end.
class TBeforeCommitScope
{
public:
    TBeforeCommitScope(int kind, TBeforeCommit action);
    ~TBeforeCommitScope();
    TBeforeCommitScope(const TBeforeCommitScope&) = delete;
    TBeforeCommitScope& operator=(const TBeforeCommitScope&) = delete;

private:
    int m_kind;
    TBeforeCommit m_previous;
};

// --- Deleting -------------------------------------------------------------------------------

// Rows of other tables that a kind's records own and no foreign key removes (a tree, links that
// name the record by a signed id): the generic delete runs the kind's cascade and deletes the
// records in one transaction, so either all of it goes or nothing does.
using DeleteCascade = std::function<void(TADOConnection& connection, const QStringList& keys)>;
void RegisterDeleteCascade(int kind, DeleteCascade cascade);

// -1 refuse, 1 the generic delete, 2 a company: AfterRecordsDeleted removes it.
int CheckBeforeDelete(int kind, TADOCommand* command, TWFDBGrid* grid, TADODataSet* scratch,
                      const QStringList& keys);
// A refusal of a kind's delete that a later part of the program adds: returns -1 to refuse
// (having told the user why) or 1 to go on. Asked before the kind's own steps above.
using TDeleteCheck = std::function<int(TADOCommand* command, const QStringList& keys)>;
void RegisterDeleteCheck(int kind, TDeleteCheck check);
void AfterRecordsDeleted(int kind, TADOCommand* command, TKindSet& refresh, TWFDBGrid* grid,
                         const QStringList& keys);
void DeleteDocumentLinks(int kind, const QStringList& keys, TADOCommand* command);
// Removes one company: marks it as removed by this program, removes its data and, when no
// sibling product keeps it, its row, all in one transaction; a failure leaves it as it was.
void DeleteCompany(TADOCommand* command, int companyId);

// " in (:k0, :k1, …)" for the keys, their values added to params.
QString BoundKeyList(const QStringList& keys, QVariantMap& params);

// --- The list's grid ---------------------------------------------------------------------------

// The key of the grid's current row as text; empty without one.
QString GridCurrentKey(TWFDBGrid* grid);
// The marked keys in marking order.
QStringList GridMarkedKeys(TWFDBGrid* grid);
int GridCopyFlag(TWFDBGrid* grid);
// Reads the rows again and shows the row with the key.
void GridRefreshOnId(TWFDBGrid* grid, const QString& id);
// Moves the current row down (1) or up (2), as the arrow keys do.
void GridMove(TWFDBGrid* grid, int direction);

// --- After a delete ------------------------------------------------------------------------------

// "Czy potwierdzasz usunięcie …?" for the current row (marked 0) or the marked rows.
QString DeleteQuestion(int kind, int marked);

// Makes the list windows' add, edit and delete buttons (Browsers.h) run the data module's
// operations; the data module does it when it is created.
void InstallRecordOperations();
