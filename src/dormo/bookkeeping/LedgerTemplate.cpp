#include "dormo/bookkeeping/LedgerTemplate.h"

#include "database/procedures/LedgerTemplates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"

int WersjaWzoruKPiR(int year)
{
    if (TAktualnaFirma::IdRodzaju != 1)
        return 0;
    if (year <= 2006)
        return 1;
    if (year == 2007)
        return TAktualnaFirma::Ksiega2007 != 0 ? 5 : 4;
    if (year <= 2015)
        return 5;
    if (year == 2016)
        return TAktualnaFirma::Ksiega2016 != 0 ? 7 : 5;
    if (year <= 2025)
        return 7;
    return 9;
}

int WersjaWzoruKPiRWydruku(int year)
{
    const int version = WersjaWzoruKPiR(year);
    return version != 0 ? version : dormo::database::DefaultLedgerTemplateVersion(year);
}

bool CzyNowyWzorKPiR(int year)
{
    return WersjaWzoruKPiR(year) == 5;
}

bool CzyWzorKPiR2017(int year)
{
    return WersjaWzoruKPiR(year) == 7;
}

QString OpisWzoruKPiR(int kind, int year)
{
    QString text = WersjaWzoruKPiR(year) == 4 ? QStringLiteral("STARY") : QString();
    text += QStringLiteral(" wzór");
    if (kind == 1)
        text += QStringLiteral(" KPiR");
    else if (kind == 2)
        text += QStringLiteral(" KPiR (obowiązuje od 15 marca 2007)");
    return text;
}

bool CzyFirmaRozliczaVATSamodzielnie(int companyId)
{
    TADOConnection& db = *DataM->EditConnection;
    const QVariant master = db.Scalar(QStringLiteral("select ID_FIRMA_MASTER from KP_FIRMY_JEDNOOSOBOWE where "
                                                     "ID_FIRMY = :id"),
                                      {{QStringLiteral("id"), companyId}});
    if (master.isNull())
        return true;
    const QString name = db.Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                   {{QStringLiteral("id"), master.toInt()}})
                             .toString();
    MsgBoxAlert(QStringLiteral("Zgodnie z aktualną konfiguracją dane deklaracji VAT z tej działalności są "
                               "umieszczane na deklaracjach z działalności\n\"") +
                name + QStringLiteral("\"\nZmiana konfiguracji jest możliwa z kontekstu tej działalności."));
    return false;
}

void RegisterLedgerTemplateServices()
{
    RegisterWindow(QStringLiteral("CzyFirmaRozliczaVATSamodzielnie"),
                   [](QWidget*) { return CzyFirmaRozliczaVATSamodzielnie(TAktualnaFirma::ID) ? 1 : 0; });
}
