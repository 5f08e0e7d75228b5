#include "database/procedures/FixedAssets.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

db::Recordset KP_NiezweryfikowaneDokumentyST(TADOConnection& connection, int asset)
{
    return connection.Query(
        QStringLiteral("select case O.RODZAJ when 1 then 'przyjęcie do użytkowania' else 'rozbudowa/modernizacja' "
                       "end as Operacja, O.DATA_OPERACJI as Data, Z.NR_DOKUMENTU as Dokument, O.WARTOSC_OPERACJI as "
                       "Kwota from KP_ST_OPERACJA O left join KP_ZAPIS Z on Z.ID = O.ID_ZAPISU where O.ID_SRODKA = "
                       ":srodek and O.RODZAJ in (1, 2) and O.ID_ZAPISU <> 0 and O.ID_ZAPISU_ZWERYFIKOWANE = 0 "
                       "union all "
                       "select 'wydatek', W.DATA_WYDATKU, coalesce(Z.NR_DOKUMENTU, W.NR_DOKUMENTU), W.KWOTA from "
                       "KP_ST_WYDATEK W left join KP_ZAPIS Z on Z.ID = W.ID_ZAPISU where W.ID_SRODKA = :srodek and "
                       "W.ID_ZAPISU <> 0 and W.ID_ZAPISU_ZWERYFIKOWANE = 0 "
                       "order by 2"),
        {{QStringLiteral("srodek"), asset}});
}

void RegisterFixedAssetProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_NiezweryfikowaneDokumentyST"),
                           {QStringLiteral("@ID_SRODKA")},
                           [](db::ProcedureCall& call) {
                               const db::Recordset rows = KP_NiezweryfikowaneDokumentyST(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))));
                               db::RowSet result;
                               result.columns = {QStringLiteral("Operacja"), QStringLiteral("Data"),
                                                 QStringLiteral("Dokument"), QStringLiteral("Kwota")};
                               for (; rows && !rows->AtEnd(); rows->Next())
                                   result.AddRow({rows->Value(0), rows->Value(1), rows->Value(2), rows->Value(3)});
                               call.Results.push_back(std::move(result));
                           }});
}

} // namespace dormo::database
