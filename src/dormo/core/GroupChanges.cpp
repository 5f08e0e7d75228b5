#include "dormo/core/GroupChanges.h"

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
