#include "dormo/ledger/UsuwanieZapisow.h"

#include <QScopeGuard>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"

namespace Dormos {

namespace {

constexpr int kEntryKind = 8;
constexpr int kDeleteOperation = 3;

QList<int> ids(TADOConnection& connection, const QString& sql, const QVariantMap& params)
{
    QList<int> found;
    for (auto rows = connection.Query(sql, params); rows && !rows->AtEnd(); rows->Next())
        found.append(rows->Value(0).toInt());
    return found;
}

} // namespace

QList<int> ZapisyDowoduWewnetrznego(TADOConnection& connection, int documentId)
{
    return ids(connection,
               QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego = 0 and (IDDWRozliczajacego = :id "
                              "or (Typ_Obiektu_Powiazanego = 23 and ID_Obiektu_Powiazanego = :id)) order by ID"),
               {{QStringLiteral("id"), documentId}});
}

void UsunZapisyKsiegi(TADOConnection& connection, const QList<int>& entryIds)
{
    if (entryIds.isEmpty()) return;
    QList<int> all = entryIds;
    for (int id : entryIds)
        all += ids(connection, QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego = :id and "
                                                 "IDDokumentuNadrzednego <> 0 and ID <> :id"),
                   {{QStringLiteral("id"), id}});
    dormo::database::RemoveSettlementsOfEntries(connection, all);
    const bool monitored = TFrHistoriaDokumentu::IsHistoryMonitored(kEntryKind) && DataM;
    for (int id : entryIds) {
        if (monitored) {
            auto row = connection.Query(QStringLiteral("select NR_DOKUMENTU, ID_FIRMY from KP_ZAPIS where ID = :id"),
                                        {{QStringLiteral("id"), id}});
            if (row && !row->AtEnd()) {
                const QString number = row->Value(0).toString();
                const int company = row->Value(1).toInt();
                row.reset();
                TADOCommand* history = DataM->HistoryCommand;
                TADOConnection* before = history->Connection();
                history->SetConnection(&connection);
                const auto restore = qScopeGuard([history, before] { history->SetConnection(before); });
                DataM->UpdateHistory(kEntryKind, kDeleteOperation, id, number, company < 0 ? -company : company,
                                     company < 0 ? -1 : 1, QString(), nullptr);
            }
        }
    }
    for (int id : all)
        connection.Exec(QStringLiteral("delete from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}});
}

} // namespace Dormos
