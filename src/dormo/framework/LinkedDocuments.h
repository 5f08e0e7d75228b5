#pragma once
// Linked documents of a record edited in an edit form. Documents attached while the record has
// no id yet are pending: the form keeps their ids in its own pool, so two editors open at once
// never take each other's documents, and after a save that succeeded they are given the
// record's id, document number and date. The subsystem that keeps the documents fills the hooks.

#include <QList>
#include <QString>

class TADOConnection;

// The documents attached to one editor's record before it had an id.
class TPendingDocuments
{
public:
    void Add(int documentId);
    void Remove(int documentId);
    const QList<int>& Ids() const { return m_ids; }
    bool IsEmpty() const { return m_ids.isEmpty(); }
    void Clear() { m_ids.clear(); }

private:
    QList<int> m_ids;
};

class TLinkedDocumentsHooks
{
public:
    virtual ~TLinkedDocumentsHooks() = default;
    // The documents of a record (the "E-dokumenty" button, after the right
    // "KP.Fm.KartotFirm.DokPow" was checked here); documents the user attaches while the record
    // has no id (recordId < 1) go into pending.
    virtual void ShowObjectDocuments(int kind, int recordId, TPendingDocuments& pending) = 0;
    // The earlier list of linked documents (the button clicked with Ctrl held; the same right);
    // documents attached while the record has no id go into pending as above.
    virtual void ShowLinkedDocumentsList(int kind, int recordId, TPendingDocuments& pending) = 0;
    // After a save, inside the editor's transaction: the pending documents and those already
    // filed under the record get its id, the document number (feature, as the record keeps it)
    // and, when the kind has a date column, the date (ISO date, empty when it has none).
    virtual void AssignDocuments(TADOConnection& connection, int kind, int recordId, const QList<int>& pending,
                                 const QString& feature, const QString& date) = 0;
    // The editor goes without its pending documents having been assigned to a saved record.
    virtual void ReleasePending(int /*kind*/, const QList<int>& /*pending*/) {}
};

// Null until the linked-documents subsystem installs its hooks; the editors then offer nothing.
extern TLinkedDocumentsHooks* LinkedDocumentsHooks;

class QWidget;

// The e-document service's window of one record's documents (documentKind -1 or 255: the kind
// the object-type registry gives the type). Until the service is installed the user is told that
// the function is not available (caption: the command's).
void ShowRecordEDocuments(int objectType, int recordId, int documentKind, QWidget* owner, const QString& caption);
