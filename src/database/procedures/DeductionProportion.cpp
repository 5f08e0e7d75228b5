#include "database/procedures/DeductionProportion.h"

#include <cmath>

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/DataCzas.h"

namespace dormo::database {

namespace {

// Sales registers of the company that the domestic return reads (no OSS/IOSS ones: those
// sales are taxed abroad).
const char* const kSalesRegisters = "select ID from KP_REJESTR_VAT where ID_FIRMY = :firmaRejestru and WARIANT_VAT7 = 1 "
                                    "and coalesce(WARIANT_WSTO, 0) = 0";

qint64 grosze(const QVariant& value)
{
    return std::llround(value.toDouble() * 100.0);
}

} // namespace

SprzedazDoProporcji SprzedazDoProporcjiVAT(TADOConnection& connection, int company, const QDate& from, const QDate& to)
{
    const QString registers = QString::fromLatin1(kSalesRegisters);
    const QString sql =
        QStringLiteral(
            "select coalesce(sum(coalesce(z.n23, 0) + coalesce(z.n22, 0) + coalesce(z.n12, 0) + coalesce(z.n8, 0) + "
            "coalesce(z.n7, 0) + coalesce(z.n65, 0) + coalesce(z.n5, 0) + coalesce(z.n5n, 0) + coalesce(z.n4, 0) + "
            "coalesce(z.n3, 0) + coalesce(z.n0, 0) + coalesce(z.n0e, 0)), 0), coalesce(sum(z.nzw), 0) "
            "from KP_ZAPIS z where z.ID_FIRMY = :firma and z.ID_REJESTRU_VAT in (%1) "
            "and coalesce(nullif(z.DATA_NALICZENIA_VAT, ''), z.DATA_ZAPISU) between :od and :do "
            "and not exists (select 1 from KP_ZAPIS p where z.IDDokumentuNadrzednego <> 0 "
            "and p.ID = z.IDDokumentuNadrzednego and p.ID_REJESTRU_VAT in (%2))")
            .arg(registers, QString(registers).replace(QStringLiteral(":firmaRejestru"), QStringLiteral(":firmaRodzica")));
    const auto rows = connection.Query(sql, {{QStringLiteral("firma"), company},
                                             {QStringLiteral("firmaRejestru"), company},
                                             {QStringLiteral("firmaRodzica"), company},
                                             {QStringLiteral("od"), from.toString(Qt::ISODate)},
                                             {QStringLiteral("do"), to.toString(Qt::ISODate)}});
    SprzedazDoProporcji sales;
    if (rows && !rows->AtEnd()) {
        sales.Opodatkowana = grosze(rows->Value(0));
        sales.Zwolniona = grosze(rows->Value(1));
    }
    return sales;
}

int ProporcjaOdliczenia(const SprzedazDoProporcji& sprzedaz)
{
    const qint64 total = sprzedaz.Opodatkowana + sprzedaz.Zwolniona;
    if (total <= 0) return -1;
    if (sprzedaz.Opodatkowana <= 0) return 0;
    if (sprzedaz.Opodatkowana >= total) return 100;
    // Rounded up to the whole percent, in whole grosze so no binary fraction moves it.
    return int((sprzedaz.Opodatkowana * 100 + total - 1) / total);
}

void RegisterDeductionProportionProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ObliczWspOdliczenia"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
         [](ProcedureCall& call) {
             const SprzedazDoProporcji sales = SprzedazDoProporcjiVAT(
                 call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                 call.DateArg(QStringLiteral("@DataOd")).Date(), call.DateArg(QStringLiteral("@DataDo")).Date());
             dormo::db::RowSet result;
             result.columns = {QStringLiteral("Wspolczynnik")};
             result.AddRow({ProporcjaOdliczenia(sales)});
             call.Results.push_back(std::move(result));
         }});
}

} // namespace dormo::database
