#include "dormo/mainwindow/MonthNumbering.h"

#include "dormo/core/Data.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

int NumerStartowy(int year, int companyId)
{
    try {
        if (!DataM || !DataM->EditConnection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
        const QVariant start = DataM->EditConnection->Scalar(
            QStringLiteral("select NUMER_STARTOWY from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id "
                           "and IDRejestruVAT = 0 and ROK <= :rok order by ROK desc limit 1"),
            {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}});
        return start.isNull() ? 1 : start.toInt();
    } catch (const std::exception& e) {
        THandleException::SaveToEventLog(QStringLiteral("NumerStartowy: ") + QString::fromUtf8(e.what()),
                                         EVENTLOG_ERROR_TYPE);
        return 1;
    }
}

void ZapiszHistorieNumeracjiKsiegi(int companyId, int year, int mode, int startNumber, int vatRegisterId)
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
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
