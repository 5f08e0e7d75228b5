#include "dormo/integrations/VelmoFiscalo.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"

namespace {

const QString kConfigurationTable = QStringLiteral("VelmoERP_Qnt_Uslugi_FX_Konfiguracja");

// The context, the service on and the integration started: what the portal, the users and the
// company's synchronisation need.
bool started()
{
    return CzyKontekstFirmyLubUdzialowca() && TVelmoFiscalo::CzyUslugaWlaczona() &&
           TVelmoFiscalo::CzyIntegracjaUruchomiona();
}

} // namespace

bool TVelmoFiscalo::CzyUslugaWlaczona()
{
    return CzyOpcjaUslugiWlaczona(QStringLiteral("Fiscalo"));
}

bool TVelmoFiscalo::CzyIntegracjaUruchomiona()
{
    return CzyIntegracjaUslugiUruchomiona(QStringLiteral("Fiscalo"), "FX_IntegracjaUruchomiona_FN");
}

bool TVelmoFiscalo::CzyFirmaZsynchronizowana()
{
    return CzyKontekstFirmyLubUdzialowca() && CzyUslugaWlaczona() && TAktualnaFirma::ID != 0 &&
           StanUslugi("FX_FirmaZsynchronizowana_FN", TAktualnaFirma::ID);
}

bool TVelmoFiscalo::CzyUdzialowiecZsynchronizowany()
{
    return CzyKontekstFirmyLubUdzialowca() && CzyUslugaWlaczona() && TAktualnyUdzialowiec::ID != 0 &&
           StanUslugi("FX_UdzialowiecZsynchronizowany_FN", TAktualnyUdzialowiec::ID);
}

bool TVelmoFiscalo::CzyBrakKonfiguracjiUslugi()
{
    TADOConnection& c = *DataM->EC->Connection();
    if (!c.HasTable(kConfigurationTable))
        return true;
    return c.Scalar(QStringLiteral("select count(*) from VelmoERP_Qnt_Uslugi_FX_Konfiguracja")).toInt() == 0;
}

bool TVelmoFiscalo::CzyPortal()
{
    return started();
}

bool TVelmoFiscalo::CzyIntegracja()
{
    return CzyKontekstFirmyLubUdzialowca() && CzyUslugaWlaczona() && !CzyBrakKonfiguracjiUslugi() &&
           !CzyIntegracjaUruchomiona();
}

bool TVelmoFiscalo::CzyDodajUzytkownika()
{
    return started();
}

bool TVelmoFiscalo::CzySynchronizujFirme()
{
    return started();
}

bool TVelmoFiscalo::CzySprawy()
{
    if (!started())
        return false;
    return Ctx && Ctx->GetState() == TContext::Company ? CzyFirmaZsynchronizowana() : CzyUdzialowiecZsynchronizowany();
}

void TVelmoFiscalo::UruchomPortal()
{
    if (CzyPortal())
        Uruchom("RunFiscaloPortal", QStringLiteral("VelmoFiscalo:Uruchomienie portalu"));
}

void TVelmoFiscalo::UruchomIntegracje()
{
    if (CzyIntegracja())
        Uruchom("ActivateFiscaloService", QStringLiteral("VelmoFiscalo:Start integracji"));
}

void TVelmoFiscalo::DodajUzytkownikow()
{
    if (CzyDodajUzytkownika())
        Uruchom("UsersFiscaloService", QStringLiteral("VelmoFiscalo:Uruchomienie dodawania użytkowników"));
}

void TVelmoFiscalo::SynchronizujFirme()
{
    if (CzySynchronizujFirme())
        Uruchom("FiscaloSyncCompany", QStringLiteral("VelmoFiscalo:Uruchomienie synchronizacji firmy"));
}

void TVelmoFiscalo::PokazLogTransakcji(int idSprawy)
{
    wywolajZParametrami("ShowFiscaloCaseTransactionLog", {QString::number(idSprawy)},
                        QStringLiteral("Uruchomienie podglądy logu transacji dla sprawy ID:%1").arg(idSprawy));
}

void TVelmoFiscalo::WyslijSprawy(const QStringList& idSpraw)
{
    wywolajZParametrami("SendCasesToFiscalo", idSpraw,
                        QStringLiteral("Uruchomienie wysyłania spraw:\n") + idSpraw.join(u'\n'));
}

void TVelmoFiscalo::wywolajZParametrami(const char* entry, const QStringList& ids, const QString& logText)
{
    const TEntry bound = Przygotuj(entry);
    TVelmoApplicationContext::TParameters* parameters = Context().GetParameters();
    parameters->UsunParametryDodatkowe();
    parameters->DodajParametryDodatkowe(TAdditionalParameterName::Id_FX_Sprawa, ids);
    Wywolaj(bound, QStringLiteral("VelmoFiscalo:") + logText);
    parameters->UsunParametryDodatkowe();
}
