#include "dormo/bookkeeping/CompanyTax.h"

#include "database/procedures/CashBasis.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// A read that fails is logged and gives the value of no row.
QVariant companyTaxScalar(const char* what, const QString& sql, const QVariantMap& params)
{
    try {
        return DataM->EditConnection->Scalar(sql, params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(what));
        return {};
    }
}

bool companyTaxYearFlag(const char* column)
{
    return companyTaxScalar(column,
                            QStringLiteral("select coalesce(%1, 0) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id "
                                           "and Rok = :rok")
                                .arg(QString::fromLatin1(column)),
                            {{QStringLiteral("id"), TAktualnaFirma::ID}, {QStringLiteral("rok"), MiesiacAktualny.Rok}})
               .toInt() != 0;
}

} // namespace

bool TPodatkiFirmy::GetCzyPITKasowy()
{
    try {
        return dormo::database::CzyPITKasowy(*DataM->EditConnection, TAktualnaFirma::ID,
                                             QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas wykonywania procedury GetCzyPITKasowy().\n") +
                        e.Message);
    }
}

bool TPodatkiFirmy::GetRC_XS()
{
    return companyTaxYearFlag("RC_XS");
}

bool TPodatkiFirmy::GetPodwojnyLimit85()
{
    return companyTaxYearFlag("PodwojnyLimit85");
}

bool TPodatkiFirmy::GetNaUCPNipCzyPESEL()
{
    if (TAktualnaFirma::OsobaFizyczna == 0)
        return false;
    return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("NaUCPNipCzyPESEL"), 0, 1, 1, TAktualnaFirma::ID, 0).toInt() !=
           0;
}

QString TPodatkiFirmy::GetNazwaBazyJPK()
{
    return companyTaxScalar("GetNazwaBazyJPK",
                            QStringLiteral("select NAZWA_BAZY from FIRMA_BAZY_JPK where ID_FIRMY = :id and PRGKOD = 2 "
                                           "and DOMYSLNA = 1 order by ID_FIRMA_BAZY_JPK desc limit 1"),
                            {{QStringLiteral("id"), TAktualnaFirma::ID}})
        .toString();
}
