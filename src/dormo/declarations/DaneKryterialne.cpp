#include "dormo/declarations/DaneKryterialne.h"

#include <memory>

#include "dormo/core/FieldLookups.h"
#include "dormo/core/Tex.h"
#include "platform/db/Field.h"

namespace {

// The first column of the first row, -1 without a row or a value; a failed read counts as none.
int idOrNone(const QString& sql, int id)
{
    std::unique_ptr<Tex> rows = OpenBoundQuery(sql, {{QStringLiteral("id"), id}});
    return rows->Eof() || rows->Field(0)->IsNull() ? -1 : rows->Field(0)->AsInteger();
}

} // namespace

TDaneKryterialne::TDaneKryterialne(int idDeklaracji) { SetIdDeklaracji(idDeklaracji); }

void TDaneKryterialne::SetIdDeklaracji(int id)
{
    IdDeklaracji = id;
    IdEDeklaracji = idOrNone(QStringLiteral("select ID_EDEK_DEKLARACJA from KP_DEKLARACJA where ID = :id"), id);
}

void TDaneKryterialne::SetIdEDeklaracji(int id)
{
    IdEDeklaracji = id;
    IdDeklaracji = idOrNone(QStringLiteral("select ID from KP_DEKLARACJA where ID_EDEK_DEKLARACJA = :id"), id);
}
