#include "dormo/core/DocumentSaves.h"

#include <QScopeGuard>
#include <QVariant>

#include "database/procedures/SearchBase.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"

void RecordDocumentSave(TADOConnection& connection, bool monitored, int type, int mode, int documentId,
                        const QString& documentNumber, int ownerId, int bufferFlag, const QString& ownerName,
                        QWidget* form)
{
    if (!monitored || !DataM) {
        if (mode != 3) UpdateDocumentMetric(connection, type, documentId);
        return;
    }
    TADOCommand* history = DataM->HistoryCommand;
    TADOConnection* before = history->Connection();
    history->SetConnection(&connection);
    const auto restore = qScopeGuard([history, before] { history->SetConnection(before); });
    DataM->UpdateHistory(type, mode, documentId, documentNumber, ownerId, bufferFlag, ownerName, form);
}

void UpdateDocumentMetric(TADOConnection& connection, int type, int documentId)
{
    dormo::database::WriteDocumentMetric(connection, type, documentId,
                                         TAktualnyUzytkownik::ID > 0 ? QVariant(TAktualnyUzytkownik::ID)
                                                                     : QVariant());
}
