#include "dormo/access/Administrators.h"

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"

namespace dormo::users {

bool IsAdministrator(TADOConnection& connection, int userId)
{
    const db::Recordset row = connection.Query(
        QStringLiteral("select 1 from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = :grupa and ID_UZYTKOWNIKA = :id"),
        {{QStringLiteral("grupa"), AdministratorsGroup}, {QStringLiteral("id"), userId}});
    return row && !row->AtEnd();
}

QString AdministratorOnlyText()
{
    return QStringLiteral("Zmian użytkowników, grup i uprawnień może dokonywać wyłącznie administrator programu.");
}

void RequireAdministrator(TADOConnection& connection)
{
    if (!IsAdministrator(connection, TAktualnyUzytkownik::ID))
        throw EQuenta(AdministratorOnlyText());
}

} // namespace dormo::users
