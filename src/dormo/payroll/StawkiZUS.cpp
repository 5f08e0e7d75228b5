#include "dormo/payroll/StawkiZUS.h"

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

namespace dormo::payroll {

namespace {

const QString kCommonRatesSql = QStringLiteral(
    "select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, ZDROWOTNE_O, FP, "
    "FGSP, Wynagrodzenie_Minimalne from kp_stawka_zus where DATA_OD <= :data order by DATA_OD desc limit 1");

const QString kCompanyAccidentRateSql =
    QStringLiteral("select wartosc from kp_stawka_wypadkowa where id_firmy = :firma and Data_OD <= :data "
                   "order by Data_OD desc limit 1");

} // namespace

bool LoadZusRates(TADOConnection& connection, TDateTime date, int companyId, TStawkiZUS& rates)
{
    const QVariant day = QVariant::fromValue(date.DatePart());
    dormo::db::Recordset row = connection.Query(kCommonRatesSql, {{QStringLiteral("data"), day}});
    if (!row || row->AtEnd())
        return false;

    TStawkiZUS loaded = rates;
    double* const fields[] = {&loaded.Emerytalne, &loaded.Rentowe_Platnik, &loaded.Rentowe_Ubezp,
                              &loaded.Chorobowe,  &loaded.Wypadkowe,       &loaded.Zdrowotne_P,
                              &loaded.Zdrowotne_O, &loaded.FP,             &loaded.FGSP,
                              &loaded.Wynagrodzenie_Minimalne};
    for (int i = 0; i < 10; ++i)
        *fields[i] = row->Value(i).toDouble();

    if (date.DatePart() >= TDateTime::FromDate(2003, 1, 1)) {
        const QVariant own = connection.Scalar(kCompanyAccidentRateSql,
                                               {{QStringLiteral("firma"), companyId}, {QStringLiteral("data"), day}});
        if (!own.isNull())
            loaded.Wypadkowe = own.toDouble();
    }
    rates = loaded;
    return true;
}

} // namespace dormo::payroll
