#include "database/procedures/SplitPaymentRelief.h"

#include <algorithm>
#include <cmath>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// A decimal of two places given as a number or its text, in hundredths; null reads as 0.
qint64 setneZKwoty(const QVariant& value)
{
    if (value.isNull()) return 0;
    bool ok = false;
    const double number = value.toString().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(number)) throw EADOError(QStringLiteral("Niepoprawna kwota: %1").arg(value.toString()));
    return std::llround(number * 100.0);
}

} // namespace

int StopaReferencyjnaNBP(TADOConnection& connection, const QDate& day)
{
    const QVariant rate = connection.Scalar(
        QStringLiteral("select STOPA from KP_STOPA_REFERENCYJNA_NBP where DATA_OD <= :dzien order by DATA_OD desc limit 1"),
        {{QStringLiteral("dzien"), day.toString(Qt::ISODate)}});
    return rate.isNull() ? -1 : int(setneZKwoty(rate));
}

QDate TerminPlatnosciVAT(const QDate& koniecOkresu)
{
    const QDate next = koniecOkresu.addMonths(1);
    return QDate(next.year(), next.month(), 25);
}

qint64 ObnizenieVAT(qint64 vatGrosze, int stopaSetne, int dni)
{
    if (vatGrosze <= 0 || stopaSetne <= 0 || dni <= 0) return 0;
    // grosze × hundredths of a percent × days over (100 gr × 10,000 × 365), rounded half up.
    qint64 numerator = 0;
    if (__builtin_mul_overflow(vatGrosze, qint64(stopaSetne) * dni * 2, &numerator))
        throw EADOError(QStringLiteral("Kwota VAT jest zbyt duża do obliczenia obniżenia."));
    constexpr qint64 denominator = qint64(100) * 10000 * 365;
    return (numerator + denominator) / (denominator * 2);
}

std::vector<TWplataVATPP> WplatyVATPP(const QDate& koniecOkresu, int stopaSetne, qint64 vatGrosze,
                                      const QDate& pierwszyDzien)
{
    std::vector<TWplataVATPP> rows;
    if (!koniecOkresu.isValid()) return rows;
    const QDate termin = TerminPlatnosciVAT(koniecOkresu);
    QDate day = koniecOkresu.addDays(1);
    if (pierwszyDzien.isValid()) day = std::max(day, pierwszyDzien);
    for (; day < termin; day = day.addDays(1)) {
        const qint64 reduction = ObnizenieVAT(vatGrosze, stopaSetne, int(day.daysTo(termin)));
        if (reduction <= 0) continue;
        // An internal transfer from the VAT account reaches the tax office the day it is sent;
        // the law counts the days from the debit.
        rows.push_back({day, day, reduction, vatGrosze - reduction * 100});
    }
    return rows;
}

void RegisterSplitPaymentReliefProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_PP_Ulga"),
         {QStringLiteral("@pDataKonceOkresuVAT"), QStringLiteral("@pStopa"), QStringLiteral("@pVAT"),
          QStringLiteral("@pDataOd")},
         [](ProcedureCall& call) {
             const QVariant end = call.Arg(QStringLiteral("@pDataKonceOkresuVAT"));
             const QVariant from = call.Arg(QStringLiteral("@pDataOd"));
             const QDate endDay = end.isNull() ? QDate() : call.DateArg(QStringLiteral("@pDataKonceOkresuVAT")).Date();
             const QDate firstDay = from.isNull() ? QDate() : call.DateArg(QStringLiteral("@pDataOd")).Date();
             dormo::db::RowSet result;
             result.columns = {QStringLiteral("Data nadania"), QStringLiteral("Data"), QStringLiteral("Obniżenie"),
                               QStringLiteral("Kwota wpłaty")};
             for (const TWplataVATPP& row :
                  WplatyVATPP(endDay, int(setneZKwoty(call.Arg(QStringLiteral("@pStopa")))),
                              setneZKwoty(call.Arg(QStringLiteral("@pVAT"))), firstDay))
                 result.AddRow({row.DataNadania, row.DataUznania, row.Obnizenie, double(row.KwotaWplaty) / 100.0});
             call.Results.push_back(std::move(result));
         }});
}

} // namespace dormo::database
