#include "database/procedures/EuroLimitRates.h"

#include <QDate>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"

namespace dormo::database {

QVariant KursSredniEURNa1001(TADOConnection& connection, int year)
{
    const QDate first(year - 1, 10, 1);
    // NBP publishes on every working day: its first table of October is the first working day's.
    const auto rows = connection.Query(
        QStringLiteral("select K.KURS_SREDNI, K.PRZELICZNIK from V_DATA_KURSU D "
                       "inner join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID "
                       "where D.ID_BANKU = 0 and D.DATA_KURSU >= :od and D.DATA_KURSU < :do "
                       "and K.SYMBOL_ZRODLOWEJ = 'PLN' and K.SYMBOL_DOCELOWEJ = 'EUR' and K.KURS_SREDNI <> 0 "
                       "order by D.DATA_KURSU limit 1"),
        {{QStringLiteral("od"), first.toString(Qt::ISODate)},
         {QStringLiteral("do"), first.addDays(11).toString(Qt::ISODate)}});
    if (!rows || rows->AtEnd())
        return {};
    const int multiplier = rows->Value(1).toInt();
    return TAlgoTools::Round(rows->Value(0).toDouble() / (multiplier > 0 ? multiplier : 1), 0.0001);
}

void RegisterEuroLimitRateProcedures()
{
    dormo::db::RegisterProcedure({QStringLiteral("KP_PIT_KursSredniEURNa1001"),
                                  {QStringLiteral("@Rok")},
                                  [](dormo::db::ProcedureCall& call) {
                                      dormo::db::RowSet result;
                                      result.columns = {QStringLiteral("KS")};
                                      const QVariant rate = KursSredniEURNa1001(
                                          call.Connection, int(call.IntArg(QStringLiteral("@Rok"))));
                                      if (!rate.isNull())
                                          result.AddRow({rate});
                                      call.Results.push_back(std::move(result));
                                  }});
}

} // namespace dormo::database
