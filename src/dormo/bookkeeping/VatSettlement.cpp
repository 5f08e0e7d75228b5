#include "dormo/bookkeeping/VatSettlement.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

namespace Dormos {

TOkresVAT OkresVAT(TADOConnection& connection, int companyId, const QDate& date)
{
    const auto row = connection.Query(
        QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = :id and kp_data_od <= :d "
                       "order by kp_data_od desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), TDateTime::IsoDateText(date)}});
    TOkresVAT okres;
    if (row->AtEnd())
        return okres;
    okres.Found = true;
    okres.MalyPodatnik = row->Value(0).toInt() == 1;
    okres.Kwartalny = row->Value(1).toInt() == 1;
    return okres;
}

} // namespace Dormos
