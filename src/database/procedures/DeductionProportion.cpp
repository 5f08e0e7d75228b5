#include "database/procedures/DeductionProportion.h"

#include <algorithm>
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
// Those of them whose turnover makes the proportion: a register marked for the sales art. 90
// ust. 5, 5a and 6 leave out (used fixed assets, land, auxiliary transactions) does not.
const char* const kProportionRegisters = " and POZA_PROPORCJA = 0";

// Purchase registers of the company that the domestic return reads.
const char* const kPurchaseRegisters = "select ID from KP_REJESTR_VAT where ID_FIRMY = :firmaRejestru and "
                                       "WARIANT_VAT7 = 2 and coalesce(WARIANT_WSTO, 0) = 0";
// The deduction kind "Proporcjonalne".
constexpr int kProportionalDeduction = 2;
// Art. 90 ust. 10 pkt 1 of the VAT act (Dz.U. 2004 nr 54 poz. 535, as amended): above 98 % the
// proportion may be taken as 100 % while the tax it leaves undeducted is under 10 000 zł a year.
constexpr int kProportionTakenAsWhole = 98;
constexpr qint64 kUndeductedLimitGrosze = 10000 * 100;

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
            .arg(registers + QString::fromLatin1(kProportionRegisters),
                 QString(registers).replace(QStringLiteral(":firmaRejestru"), QStringLiteral(":firmaRodzica")));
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
    const QString purchases = QString::fromLatin1(kPurchaseRegisters);
    const QVariant input = connection.Scalar(
        QStringLiteral(
            "select coalesce(sum(coalesce(z.v23, 0) + coalesce(z.v22, 0) + coalesce(z.v12, 0) + coalesce(z.v8, 0) + "
            "coalesce(z.v7, 0) + coalesce(z.v65, 0) + coalesce(z.v5, 0) + coalesce(z.v5n, 0) + coalesce(z.v4, 0) + "
            "coalesce(z.v3, 0)), 0) from KP_ZAPIS z where z.ID_FIRMY = :firma and z.ID_REJESTRU_VAT in (%1) "
            "and z.KodOdliczeniaVAT = :rodzaj "
            "and coalesce(nullif(z.DATA_NALICZENIA_VAT, ''), z.DATA_ZAPISU) between :od and :do "
            "and not exists (select 1 from KP_ZAPIS p where z.IDDokumentuNadrzednego <> 0 "
            "and p.ID = z.IDDokumentuNadrzednego and p.ID_REJESTRU_VAT in (%2))")
            .arg(purchases, QString(purchases).replace(QStringLiteral(":firmaRejestru"), QStringLiteral(":firmaRodzica"))),
        {{QStringLiteral("firma"), company},
         {QStringLiteral("firmaRejestru"), company},
         {QStringLiteral("firmaRodzica"), company},
         {QStringLiteral("rodzaj"), kProportionalDeduction},
         {QStringLiteral("od"), from.toString(Qt::ISODate)},
         {QStringLiteral("do"), to.toString(Qt::ISODate)}});
    sales.NaliczonyProporcjonalnie = grosze(input);
    return sales;
}

int ProporcjaOdliczenia(const SprzedazDoProporcji& sprzedaz)
{
    const qint64 total = sprzedaz.Opodatkowana + sprzedaz.Zwolniona;
    if (total <= 0) return -1;
    if (sprzedaz.Opodatkowana <= 0) return 0;
    if (sprzedaz.Opodatkowana >= total) return 100;
    // Rounded up to the whole percent, in whole grosze so no binary fraction moves it.
    const int percent = int((sprzedaz.Opodatkowana * 100 + total - 1) / total);
    if (percent > kProportionTakenAsWhole) {
        // The input VAT this proportion leaves undeducted, to the grosz.
        const qint64 undeducted = (std::max<qint64>(sprzedaz.NaliczonyProporcjonalnie, 0) * (100 - percent) + 99) / 100;
        if (undeducted < kUndeductedLimitGrosze) return 100;
    }
    return percent;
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
