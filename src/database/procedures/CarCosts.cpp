#include "database/procedures/CarCosts.h"

#include <QVariant>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

double numberArg(const db::ProcedureCall& call, const QString& name)
{
    const QVariant value = call.Arg(name);
    bool ok = false;
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    if (!value.isNull() && !ok)
        throw EADOError(QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ: ") + name + QStringLiteral(" nie jest liczbą"));
    return number;
}

void kpPojazdEkspKupOblicz(db::ProcedureCall& call)
{
    const double net = TAlgoTools::Round(numberArg(call, QStringLiteral("@Netto")), 0.01);
    const double vat = TAlgoTools::Round(numberArg(call, QStringLiteral("@VAT")), 0.01);
    const CarUseShares shares = SharesOfUse(call.Connection, int(call.IntArg(QStringLiteral("@Przeznaczenie"))));
    const bool underLimit = call.IntArg(QStringLiteral("@Art23")) == 1;
    const double percent = call.Arg(QStringLiteral("@ProcentVAT")).isNull()
                               ? shares.deductiblePercent
                               : numberArg(call, QStringLiteral("@ProcentVAT"));
    if (percent < 0 || percent > 100)
        throw EADOError(QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ: procent VAT do odliczenia spoza przedziału 0-100"));
    const double share = underLimit ? shares.costPercent * 0.01 : 1.0;

    double restNet = 0, deductedNet = 0, restVat = 0, deductedVat = 0;
    SplitByPercent(net, percent, restNet, deductedNet);
    SplitByPercent(vat, percent, restVat, deductedVat);

    db::RowSet rows;
    rows.columns = {QStringLiteral("lp"),     QStringLiteral("symbol"), QStringLiteral("opis"),
                    QStringLiteral("netto"),  QStringLiteral("vat"),    QStringLiteral("brutto"),
                    QStringLiteral("kup"),    QStringLiteral("nkup")};
    // The deducted VAT is no cost: only the net of the deductible part counts.
    const double deductedCost = TAlgoTools::Round(deductedNet * share, 0.01);
    rows.AddRow({1, QStringLiteral("VATODL"), QStringLiteral("VAT podlegający odliczeniu"), deductedNet, deductedVat,
                 TAlgoTools::Round(deductedNet + deductedVat, 0.01), deductedCost,
                 TAlgoTools::Round(deductedNet - deductedCost, 0.01)});
    // The VAT not deducted is part of the cost.
    if (percent < 100) {
        const double gross = TAlgoTools::Round(restNet + restVat, 0.01);
        const double restCost = TAlgoTools::Round(gross * share, 0.01);
        rows.AddRow({2, QStringLiteral("VATNODL"), QStringLiteral("VAT niepodlegający odliczeniu"), restNet, restVat,
                     gross, restCost, TAlgoTools::Round(gross - restCost, 0.01)});
    }
    call.Results.push_back(std::move(rows));
}

} // namespace

void SplitByPercent(double amount, double percent, double& a, double& b)
{
    a = TAlgoTools::Round((100 - percent) * amount * 0.01, 0.01);
    b = TAlgoTools::Round(amount * percent * 0.01, 0.01);
    const double rest = TAlgoTools::Round(amount - (b + a), 0.01);
    if (rest > 0)
        a = TAlgoTools::Round(a + rest, 0.01);
    else
        b = TAlgoTools::Round(b + rest, 0.01);
}

CarUseShares SharesOfUse(TADOConnection& connection, int use)
{
    // The figures are the acts' (schema 254_car_cost_shares.sql); use 1 is mixed use.
    const dormo::db::Recordset row = connection.Query(
        QStringLiteral("select PROCENT_ODLICZENIA_VAT, PROCENT_KUP from KP_POJAZD_PRZEZNACZENIE where ID = "
                       "coalesce((select ID from KP_POJAZD_PRZEZNACZENIE where ID = :uzycie), 1)"),
        {{QStringLiteral("uzycie"), use}});
    if (!row || row->AtEnd())
        throw EADOError(QStringLiteral("Brak przeznaczenia pojazdu %1 w KP_POJAZD_PRZEZNACZENIE").arg(use));
    return {row->Value(0).toDouble(), row->Value(1).toDouble()};
}

void RegisterCarCostProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ"),
                           {QStringLiteral("@Netto"), QStringLiteral("@VAT"), QStringLiteral("@ProcentVAT"),
                            QStringLiteral("@Art23"), QStringLiteral("@Przeznaczenie")},
                           kpPojazdEkspKupOblicz});
}

} // namespace dormo::database
