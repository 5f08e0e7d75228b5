// The generic delete of the list windows: the marked rows, or the current one, of a kind's
// table, after the user confirmed it; the kind-specific steps are in DeleteChecks.cpp.
#include <memory>

#include <QHash>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "database/procedures/Records.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

QHash<int, DeleteCascade>& deleteCascades()
{
    static QHash<int, DeleteCascade> cascades;
    return cascades;
}

} // namespace

void RegisterDeleteCascade(int kind, DeleteCascade cascade)
{
    deleteCascades().insert(kind, std::move(cascade));
}

QString DeleteQuestion(int kind, int marked)
{
    QChar gender = u' ';
    const QString noun = GetObjectNoun(kind, u'D', marked > 1, gender);
    const bool feminine = gender == u'Ż';
    QString what;
    if (marked == 0)
        what = (feminine ? QStringLiteral("wybranej ") : QStringLiteral("wybranego ")) + noun;
    else if (marked == 1)
        what = (feminine ? QStringLiteral("ZAZNACZONEJ ") : QStringLiteral("ZAZNACZONEGO ")) + noun;
    else
        what = QStringLiteral("(%1) ZAZNACZONYCH ").arg(marked) + noun;
    return QStringLiteral("Czy potwierdzasz usunięcie ") + what + u'?';
}

int TDataM::DeleteRecord(int kind, TWFDBGrid* grid, TADOCommand* command, bool inTransaction, const QString& id)
{
    CheckObjectOperationText(kind, QStringLiteral(".Usu"), -1);
    const bInfo* info = FindBrowserInfo(kind, true);
    if (!info) return 0;
    TQuickCommand quick(command, 0);
    const QStringList marked = GridMarkedKeys(grid);
    if (!MsgBoxYesNo(DeleteQuestion(kind, int(marked.size())))) return 0;

    TWaitCursor wait;
    auto scratch = std::make_unique<TADODataSet>(this);
    scratch->SetConnection(command->Connection());
    TADOTimeout timeout(scratch.get(), DefaultTimeout);
    const QStringList keys = marked.isEmpty() ? QStringList{grid ? GridCurrentKey(grid) : id} : marked;
    if (keys.value(0).isEmpty()) return 0;

    const int check = CheckBeforeDelete(kind, command, grid, scratch.get(), keys);
    if (check < 0) return 0;
    TADOConnection& connection = *command->Connection();
    if (check == 1) {
        const QString table = info->LockedTable();
        for (const QString& key : keys) {
            if (IsSemaphoreGuardedKind(kind))
                connection.ExecProc(QStringLiteral("QNV_KartotekaSemaforSprawdz"),
                                    {info->Tabela, key, TAktualnyUzytkownik::ID + 20000});
            // A record open in another user's editor is not deleted under it.
            if (IsRecordHeldElsewhere(command, table, key)) throw EADOError(dormo::database::kRecordHeldMessage);
        }
        QVariantMap params;
        const QString keyColumn = info->Klucz.section(u'.', -1);
        command->SetCommandText(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + keyColumn +
                                BoundKeyList(keys, params));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            command->Parameters()->ParamByName(it.key())->Value = it.value();
        const auto cascade = deleteCascades().constFind(kind);
        if (cascade == deleteCascades().cend()) {
            command->Execute();
        } else {
            connection.RunInTransaction([&](TADOConnection& c) {
                (*cascade)(c, keys);
                command->Execute();
                return true;
            });
        }
    }
    if (grid) grid->SetMarkedKeys({});
    TKindSet refresh;
    AfterRecordsDeleted(kind, command, refresh, grid, keys);
    RefreshBrowsers(false, refresh);
    if (grid && grid->DataSet()) {
        if (marked.isEmpty()) GridMove(grid, 2);
        grid->RefreshIt();
        try {
            grid->setFocus();
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(
                e, QStringLiteral("Data:TDataM::DeleteRecord\nBrowserID:%1\nSQL:%2\nTrans:%3")
                       .arg(kind)
                       .arg(command->CommandText(), inTransaction ? QStringLiteral("true") : QStringLiteral("false")));
        }
    }
    return 1;
}
