#include "database/procedures/DeclarationTransfer.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

double KwotaPrzelewuDeklaracji(TADOConnection& connection, int idDeklaracji, const QString& pole)
{
    if (pole.trimmed().isEmpty())
        return 0;
    // A field of a table stands in several rows; the amount to pay is a single field, its first row.
    const QVariant stored = connection.Scalar(
        QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = :pole "
                       "order by coalesce(POLE_ODNOSNIKA, ''), coalesce(LP, 0) limit 1"),
        {{QStringLiteral("id"), idDeklaracji}, {QStringLiteral("pole"), pole.trimmed()}});
    const QString text = stored.toString().trimmed().replace(u',', u'.');
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw EADOError(QStringLiteral("Deklaracja %1: pole %2 nie zawiera kwoty (\"%3\")")
                            .arg(idDeklaracji)
                            .arg(pole, stored.toString()));
    return TAlgoTools::Round(value, 0.01);
}

void RegisterDeclarationTransferProcedures()
{
    using dormo::db::ProcedureCall;
    using dormo::db::RowSet;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_FN_Deklaracja_GetKwotaPrzelewu"),
         {QStringLiteral("@IdDeklaracji"), QStringLiteral("@Pole"), QStringLiteral("@IdWzorca")},
         [](ProcedureCall& call) {
             RowSet row{{QStringLiteral("WARTOSC")}, {}};
             row.AddRow({KwotaPrzelewuDeklaracji(call.Connection, int(call.IntArg(QStringLiteral("@IdDeklaracji"))),
                                                 call.Arg(QStringLiteral("@Pole")).toString())});
             call.Results.push_back(std::move(row));
         }});
}

} // namespace dormo::database
