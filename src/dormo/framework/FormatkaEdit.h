#pragma once
// The base of every record editor: the one protocol by which a record is added or edited.
// The caller (the data module's record operations through the edit-form factory) opens a
// transaction, creates the editor and calls Execute: the descendant fills the form
// (PrepareForm), the form is shown modally, its OK handler validates (BOKClick), and after
// "Zapisz" the save puts the form's insert or update statement on the caller's command, lets
// the descendant fill its parameters (ApplyChanges), runs it under a savepoint of the caller's
// transaction and calls AfterSave. A failed statement is shown and the form is shown once more
// for a correction, which saves again from the savepoint. Execute returns the saved key as
// text, or an empty text when nothing was saved (the caller then rolls back).

#include <array>
#include <memory>
#include <vector>

#include <QString>

#include "dormo/framework/DataField.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/LinkedDocuments.h"

class Exception;
class TADOCommand;
class TADOConnection;
class TADODataSet;
class TParameters;

class TFFormatkaEdit : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFormatkaEdit(QWidget* owner = nullptr);
    ~TFFormatkaEdit() override;

    // One pass of an add (mode 1) or edit (mode 2). recall: -1 when the caller has no list, else
    // 0 on the first pass or the key the previous pass returned; out: this form's key when the
    // caller is to run another pass, else 0. navigation: in 0, or 1/2 after a move to the
    // next/previous record; out 0, 1 (next) or 2 (previous). Returns the id in decimal, the
    // text key, or an empty text when nothing was saved.
    QString Execute(int mode, TADODataSet* row, TADOCommand* command, bool prepare, int& recall, int& navigation);

    // Statements of the form: only their text is used ("form description" of the descendant).
    TADOCommand* UpdateCommand;
    TADOCommand* InsertCommand;

    TADODataSet* RowData = nullptr;
    TADOCommand* TargetCommand = nullptr;
    bool ExecuteOnSave = false;
    QString TextKey;
    // Object type of the record, from the named parameter "IDRodzajuDokumentu".
    int DocumentKind = 0;
    bool InsertReturnsID = false;
    bool ReleaseAfterRun = true;
    std::vector<std::unique_ptr<TDataField>> Bindings;
    bool Prepared = false;
    // Id of the edited record; -1 while unknown. Set it with SetObjectID (the label follows).
    int ObjectID = 0;

    void SetObjectID(int id);
    int GetObjectID() const { return ObjectID; }
    // The connection of TargetCommand, null without a command.
    TADOConnection* Connection() const;

    // Bindings of columns to controls (see DataField.h), in the order they load and store.
    void AddBinding(const QString& fieldName, char kind, QObject* control, QObject* secondControl = nullptr);
    void AddBinding(const QString& fieldName, char kind, double* variable);
    void AddBinding(const QString& fieldName, char kind, int* variable);
    void AddBinding(const QString& fieldName, char kind, QString* variable);
    // From the current row (null: a new record) / into the statement's parameters.
    void LoadBindings(TADODataSet* row);
    void StoreBindings(TParameters* parameters);

    // Page memory across moves to the next or previous record.
    void RememberPages();
    void RestorePages();
    static QString FormBaseName(const QString& name);

    // Linked documents: after a save that succeeded the pending ones go to the record.
    void UpdateLinkedDocuments();
    TPendingDocuments& PendingDocuments() { return m_pending; }
    // "select * from <table> where <key> = <id>" of the record; empty when the kind has no
    // registry row.
    QString GetRecordSelect() const;

    // The save step of the run (descendants do not call it).
    void Save();

    // Depth of the correction run of a failed save (0 when none is under way).
    static int SaveRetryDepth;

public Q_SLOTS:
    void BNastepnyRekordClick();
    void BPoprzedniRekordClick();
    void BDokumentyPowiazaneClick();
    // Ctrl + click: the record statement goes to the clipboard. Ctrl + double click: the record
    // window with the fields of the saved record.
    void lbObjectIDClick(Qt::KeyboardModifiers shift);
    void lbObjectIDDblClick(Qt::KeyboardModifiers shift);

protected:
    // Fills the controls for Mode (2: from RowData's current row), sets the caption and the id.
    virtual void PrepareForm(bool prepare) = 0;
    // Writes the controls into the parameters of the statement about to run (mode 2 with the key).
    virtual void ApplyChanges(TParameters* parameters) = 0;
    // Runs after a save that succeeded.
    virtual void AfterSave() {}

    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool executeStatement();
    // An event-log entry of a save that failed: the form, the statement with its values and the cause.
    void logFailedSave(const Exception& e, const QString& sql, TParameters& parameters) const;

    TPendingDocuments m_pending;
    bool m_saved = false; // the last save of this run succeeded
};

// The page indexes remembered by a move to the next or previous record.
struct TPageMemory
{
    std::array<int, 20> Pages{};
    QString FormName; // empty when free
};
extern TPageMemory PageMemory;
