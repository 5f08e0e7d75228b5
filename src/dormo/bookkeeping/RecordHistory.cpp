#include "dormo/bookkeeping/RecordHistory.h"

#include <QLabel>

#include "dormo/core/Data.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/HistoriaDokumentu.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace Dormos {

QString TRecordHistoryTarget::Heading() const
{
    QString heading = Prefix + u' ' + Number;
    if (!OwnerName.isEmpty()) heading += QStringLiteral(" (") + OwnerName + u')';
    return heading;
}

bool RecordHistoryTarget(TWFDBGrid* grid, int objectType, int companyId, TRecordHistoryTarget& target)
{
    if (!grid || grid->CurrentRow() < 0) return false;
    // A list that carries the history's own key (IDOryginalu) names the record by it and says
    // what it is; any other list's record is the id in its first column.
    const QVariant original = grid->CurrentValue(QStringLiteral("IDOryginalu"));
    if (original.isValid()) {
        target.RecordId = original.toInt();
        target.Prefix = grid->CurrentValue(QStringLiteral("Dotyczy")).toString();
    } else {
        target.RecordId = grid->Model()->ValueAt(grid->CurrentRow(), 0).toInt();
        target.Prefix.clear();
    }
    QString sql = QStringLiteral("select NrDokumentu, NazwaWlasciciela from KP_HISTORIA with(nolock) "
                                 "where IDOryginalu = :id");
    QVariantMap params{{QStringLiteral("id"), target.RecordId}, {QStringLiteral("typ"), objectType}};
    if (companyId >= 0) {
        sql += QStringLiteral(" and IDPrivFirmy = :firma");
        params.insert(QStringLiteral("firma"), companyId);
    }
    sql += QStringLiteral(" and IDTypu = :typ order by DataModyfikacji desc, ID desc limit 1");
    const dormo::db::Recordset rows = DataM->BrowseConnection->Query(sql, params);
    if (rows && !rows->AtEnd()) {
        target.Number = rows->Value(0).toString();
        target.OwnerName = rows->Value(1).toString();
    } else {
        target.Number.clear();
        target.OwnerName.clear();
    }
    return true;
}

void PrepareRecordHistory(TFHistoriaDokumentu& window, const TRecordHistoryTarget& target, int objectType,
                          int companyId)
{
    const std::optional<int> company =
        objectType == 3 && companyId >= 0 ? std::optional<int>(companyId) : std::nullopt;
    window.FrHistoriaDokumentu1->ShowHistory(target.RecordId, objectType, company);
    window.LName->setText(target.Heading());
}

void ShowRecordHistory(TWFDBGrid* grid, int objectType, int companyId)
{
    TRecordHistoryTarget target;
    if (!RecordHistoryTarget(grid, objectType, companyId, target)) return;
    TFHistoriaDokumentu window;
    PrepareRecordHistory(window, target, objectType, companyId);
    window.ShowModal();
    grid->setFocus();
}

bool CzyDrukujFPFGSP(int idFirmy)
{
    const QVariant value = TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("DrukujFPFGSP"), 0, 1, 1, idFirmy, 0);
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    return value.toDouble() != 0.0;
}

} // namespace Dormos
