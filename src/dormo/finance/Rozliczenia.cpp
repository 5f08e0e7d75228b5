#include "dormo/finance/Rozliczenia.h"

#include <QStringList>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

TADOConnection& connectionOf(TADOConnection* connection)
{
    if (connection)
        return *connection;
    if (!DataM)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

} // namespace

void RozliczZapisAuto(TADOCommand* command, int entryId)
{
    dormo::database::SettleEntryAtOnce(OpenCommandConnection(command), entryId);
}

void RozliczZapisUsun(TADOCommand* command, int entryId)
{
    dormo::database::RemoveEntrySettlement(OpenCommandConnection(command), entryId);
}

void RozliczZapisAktualizacja(TADOCommand* command, int entryId, int documentId)
{
    dormo::database::UpdateEntrySettlement(OpenCommandConnection(command), entryId, documentId);
}

void OdswiezRozrachunek(TADOCommand* command, int settlementId)
{
    dormo::database::RefreshSettlement(OpenCommandConnection(command), settlementId);
}

void AktualizujPozostalo(TADOCommand* command, int entryId)
{
    dormo::database::RecomputeEntries(OpenCommandConnection(command), {entryId});
}

QList<int> ZamienNaZapisyNadrzedne(const QList<int>& entryIds, TADOConnection* connection)
{
    return dormo::database::MainEntriesOf(connectionOf(connection), entryIds);
}

void PokazDokumentyRozliczajace(const QList<int>& entryIds)
{
    if (entryIds.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano zapisów"));
        return;
    }
    QStringList documents;
    for (const int id : dormo::database::SettlingDocumentsOf(connectionOf(nullptr), entryIds))
        documents << QString::number(id);
    if (documents.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Ten dokument nie jest rozliczony"));
        return;
    }
    DataM->OpenBrowser(36, 0, 23, &documents);
}

void PokazRozliczeniaZaznaczonych(TWFDBGrid* grid)
{
    QList<int> marked;
    for (const QString& key : grid->MarkedKeys())
        marked << key.toInt();
    if (marked.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie wybrano zapisów"));
        return;
    }
    PokazDokumentyRozliczajace(ZamienNaZapisyNadrzedne(marked));
}

} // namespace Dormos
