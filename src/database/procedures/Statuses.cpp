#include "database/procedures/Statuses.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

const QStringList kStatusParameters = {QStringLiteral("@TypObiektu"), QStringLiteral("@IDObiektu"),
                                 QStringLiteral("@Status")};

QVariantMap marker(const db::ProcedureCall& call)
{
    return {{QStringLiteral("typ"), call.IntArg(kStatusParameters[0])},
            {QStringLiteral("id"), call.IntArg(kStatusParameters[1])},
            {QStringLiteral("status"), call.IntArg(kStatusParameters[2])}};
}

void setStatus(db::ProcedureCall& call)
{
    // Setting a marker twice keeps one.
    call.Connection.Exec(QStringLiteral("insert into KP_STATUS_OBIEKTU (ID_TYPU_OBIEKTU, ID_OBIEKTU, STATUS) "
                                        "values (:typ, :id, :status) on conflict do nothing"),
                         marker(call));
}

void removeStatus(db::ProcedureCall& call)
{
    call.Connection.Exec(QStringLiteral("delete from KP_STATUS_OBIEKTU where ID_TYPU_OBIEKTU = :typ "
                                        "and ID_OBIEKTU = :id and STATUS = :status"),
                         marker(call));
}

} // namespace

void RegisterStatusProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_UstawStatusObiektu"), kStatusParameters, setStatus});
    db::RegisterProcedure({QStringLiteral("KP_UsunStatusObiektu"), kStatusParameters, removeStatus});
}

} // namespace dormo::database
