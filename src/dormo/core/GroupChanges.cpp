#include "dormo/core/GroupChanges.h"

#include "dormo/core/Data.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"

namespace {

TZmianyGrupoweRunner& runner()
{
    static TZmianyGrupoweRunner installed;
    return installed;
}

} // namespace

void SetZmianyGrupoweRunner(TZmianyGrupoweRunner installed)
{
    runner() = std::move(installed);
}

bool RunZmianyGrupowe(QWidget* owner, const TZmianyGrupoweWywolanie& call)
{
    if (!runner()) return false;
    runner()(owner, call);
    return true;
}

void ZmianyGrupoweZaznaczonych(QWidget* owner, TWFDBGrid* grid, int page, int kind)
{
    const QStringList marked = grid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    TZmianyGrupoweWywolanie call;
    call.Page = page;
    call.Selection = marked.join(u',');
    if (!RunZmianyGrupowe(owner, call)) {
        ShowNotYetAvailable(QStringLiteral("Zmiany grupowe"));
        return;
    }
    if (grid->MarkedCount() > 0 && MsgBoxYesNo(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?")))
        grid->SetMarkedKeys({});
    if (DataM) DataM->RefreshBrowsers(true, {kind});
}
