#include "dormo/mainwindow/MonthNumbering.h"

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

void ZapiszHistorieNumeracjiKsiegi(int companyId, int year, int mode, int startNumber, int vatRegisterId)
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    if (mode != 1 && mode != 2)
        throw Exception(QStringLiteral("Nieznany sposób numeracji zapisów: %1").arg(mode));
    DataM->EditConnection->Exec(
        QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFIRMY, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                       "IDRejestruVAT) select cast(:id as integer), cast(:rok as integer), cast(:tryb as integer), "
                       "cast(:start as integer), cast(:rejestr as integer) where not exists (select 1 from "
                       "KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id2 and ROK = :rok2 and IDRejestruVAT = :rejestr2)"),
        {{QStringLiteral("id"), companyId},
         {QStringLiteral("rok"), year},
         {QStringLiteral("tryb"), mode},
         {QStringLiteral("start"), startNumber},
         {QStringLiteral("rejestr"), vatRegisterId},
         {QStringLiteral("id2"), companyId},
         {QStringLiteral("rok2"), year},
         {QStringLiteral("rejestr2"), vatRegisterId}});
}

} // namespace Dormos
