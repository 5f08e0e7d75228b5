#include "database/procedures/UpdateService.h"

#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

void RegisterUpdateServiceProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("VELMOERP_Proc_WULogowanieUzytkownika"),
         {QStringLiteral("@PrgKod"), QStringLiteral("@IdUzytkownika"), QStringLiteral("@Host"),
          QStringLiteral("@HostProcess"), QStringLiteral("@Uzytkownik")},
         [](db::ProcedureCall& call) {
             call.Connection.Exec(
                 QStringLiteral("insert into DORMO_LOGOWANIE_AKTUALIZACJI (PRG_KOD, ID_UZYTKOWNIKA, HOST, HOSTPROCESS, "
                                "UZYTKOWNIK, CZAS) values (:kod, :uzytkownik, :host, :proces, :nazwa, :czas)"),
                 {{QStringLiteral("kod"), call.IntArg(QStringLiteral("@PrgKod"))},
                  {QStringLiteral("uzytkownik"), call.IntArg(QStringLiteral("@IdUzytkownika"))},
                  {QStringLiteral("host"), call.Arg(QStringLiteral("@Host")).toString().left(128)},
                  {QStringLiteral("proces"), call.Arg(QStringLiteral("@HostProcess")).toString().left(128)},
                  {QStringLiteral("nazwa"), call.Arg(QStringLiteral("@Uzytkownik")).toString().left(128)},
                  {QStringLiteral("czas"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
         }});
}

} // namespace dormo::database
