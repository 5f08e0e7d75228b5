#include "dormo/payroll/StawkiZUS.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace dormo::payroll {

namespace {

// Two rows of one date: the later written holds, on both engines.

const QString kCommonRatesSql = QStringLiteral(
    "select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, ZDROWOTNE_O, FP, "
    "FGSP, Wynagrodzenie_Minimalne from kp_stawka_zus where DATA_OD <= :data order by DATA_OD desc, ID desc limit 1");

const QString kCompanyAccidentRateSql =
    QStringLiteral("select wartosc from kp_stawka_wypadkowa where id_firmy = :firma and Data_OD <= :data "
                   "order by Data_OD desc, ID desc limit 1");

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

TStawkiZUS::TStawkiZUS(TDateTime date)
{
    Data = TDateTime();
    UstawDate(date);
}

void TStawkiZUS::UstawDate(TDateTime date)
{
    if (date == Data) return;
    const TDateTime kept = Data;
    Data = date;
    try {
        Wczytaj();
    } catch (...) {
        Data = kept;
        throw;
    }
}

void TStawkiZUS::Wczytaj()
{
    const QString noRates = QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!");
    bool loaded = false;
    try {
        loaded = DataM && dormo::payroll::LoadZusRates(*DataM->EditConnection, Data, TAktualnaFirma::ID, *this);
    } catch (const Exception& e) {
        // The cause goes to the event log; the calculation stops on the missing rates.
        THandleException::SaveToEventLog(e, QStringLiteral("StawkiZUS::Wczytaj"));
    }
    if (!loaded) throw EQuenta(noRates);
}

void TStawkiZUS::KopiujStawki(TStawkiZUS& target, const TStawkiZUS& source)
{
    const TDateTime date = target.Data;
    target = source;
    target.Data = date;
}
