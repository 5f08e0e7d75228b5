#include "dormo/bookkeeping/PartnerLookups.h"

#include "dormo/core/Data.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

QVariant partnerLookupsScalar(const QString& sql, const QVariantMap& params)
{
    try {
        return DataM->EditConnection->Scalar(sql, params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, sql);
        return {};
    }
}

QString partnerLookupsIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

int LiczbaUdzialowcow(int companyId, const QDate& date)
{
    const QDate monthEnd(date.year(), date.month(), date.daysInMonth());
    return partnerLookupsScalar(
               QStringLiteral("select count(*) from KP_UDZIALY where ID_REMANENTU = (select ID from KP_REMANENT "
                              "where ID_FIRMY = :id and DATA <= :d order by DATA desc, ID desc limit 1)"),
               {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), partnerLookupsIso(monthEnd)}})
        .toInt();
}

int UdzialowiecFirmy(int companyId, const QDate& date)
{
    return partnerLookupsScalar(
               QStringLiteral("select U.ID_UDZIALOWCA from KP_UDZIALY U join KP_REMANENT R on R.ID = U.ID_REMANENTU "
                              "where R.DATA <= :d and R.ID_FIRMY = :id order by R.DATA desc, U.ID limit 1"),
               {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), partnerLookupsIso(date)}})
        .toInt();
}

int SposobRozliczaniaPodatkuUdzialowca(int partnerId, const QDate& date)
{
    try {
        const auto row = DataM->EditConnection->Query(
            QStringLiteral("select coalesce(Sposob_rozliczania_podatku, 0), coalesce(RC_XS, 0) from "
                           "KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
            {{QStringLiteral("id"), partnerId}, {QStringLiteral("rok"), date.year()}});
        if (row->AtEnd())
            return 0;
        const int method = row->Value(0).toInt();
        if (method == 2 && row->Value(1).toInt() != 0 && date >= TLumira::DataPL20().Date() &&
            date <= QDate(2022, 12, 31))
            return 1;
        return method;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("SposobRozliczaniaPodatkuUdzialowca"));
        return 0;
    }
}

bool CzyJestHistoriaDzialalnosci(int companyId, int year)
{
    return !partnerLookupsScalar(QStringLiteral("select ID from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and "
                                                "Rok <= :rok order by Rok desc limit 1"),
                                 {{QStringLiteral("id"), companyId}, {QStringLiteral("rok"), year}})
                .isNull();
}

bool CzyJestHistoriaNumeracjiKsiegi(int companyId, int year, int vatRegisterId)
{
    return !partnerLookupsScalar(QStringLiteral("select 1 from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and "
                                                "ROK <= :rok and coalesce(IDRejestruVAT, 0) = :rejestr limit 1"),
                                 {{QStringLiteral("id"), companyId},
                                  {QStringLiteral("rok"), year},
                                  {QStringLiteral("rejestr"), vatRegisterId}})
                .isNull();
}

bool CzyJestHistoriaUdzialowca(int partnerId, int year)
{
    return !partnerLookupsScalar(QStringLiteral("select ID from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and "
                                                "Rok <= :rok order by Rok desc limit 1"),
                                 {{QStringLiteral("id"), partnerId}, {QStringLiteral("rok"), year}})
                .isNull();
}

} // namespace Dormos
