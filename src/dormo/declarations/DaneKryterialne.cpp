#include "dormo/declarations/DaneKryterialne.h"

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace {

// The first column of the first row, -1 without a row or a value. A read that fails raises: it
// must never pass for a declaration without its e-forms declaration, or the reverse.
int idOrNone(const QString& sql, int id)
{
    const QVariant v = DataM->EditConnection->Scalar(sql, {{QStringLiteral("id"), id}});
    return v.isNull() ? -1 : v.toInt();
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
