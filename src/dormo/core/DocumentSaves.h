#pragma once
// What every save of a document records beside the document, on the saving connection and in
// its transaction: its change history when the kind's history is monitored, and its row of the
// search base always.

#include <QString>

class QWidget;
class TADOConnection;

// The history row when monitored (the history procedure then describes the document in the
// search base as well), else the document's row of the search base alone. A deletion (mode 3)
// leaves that row as it was: the search base keeps describing deleted documents.
void RecordDocumentSave(TADOConnection& connection, bool monitored, int type, int mode, int documentId,
                        const QString& documentNumber, int ownerId, int bufferFlag, const QString& ownerName,
                        QWidget* form);

// The document's row of the search base written anew, the signed-in user as its saver; nothing
// for a type the base does not describe.
void UpdateDocumentMetric(TADOConnection& connection, int type, int documentId);
