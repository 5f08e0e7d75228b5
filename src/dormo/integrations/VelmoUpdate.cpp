#include "dormo/integrations/VelmoUpdate.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"
#include "platform/signin/VelmoAdmin.h"

namespace {

void start(const QString& program, const QStringList& arguments)
{
    const QString failure = TRunFile::Run(program, arguments, QCoreApplication::applicationDirPath(), false);
    if (!failure.isEmpty())
        throw Exception(QStringLiteral("Nie można uruchomić programu ") + program + QStringLiteral(": ") + failure);
}

} // namespace

QString TVelmoUpdate::FolderProgramu()
{
    return TCompanionLibrary::CommonFolder() + QStringLiteral("/Velmo Update");
}

QString TVelmoUpdate::SciezkaProgramu()
{
    return FolderProgramu() + QStringLiteral("/VelmoUpdate");
}

bool TVelmoUpdate::CzyProgramIstnieje()
{
    return QFileInfo(SciezkaProgramu()).isFile();
}

void TVelmoUpdate::Uruchom()
{
    if (!CzyProgramIstnieje())
        return;
    // Each name is one argument of its own: no quoting, nothing the names hold is read as more.
    start(SciezkaProgramu(), {TConnectionString::ServerName(), TConnectionString::DatabaseName()});
}

void TVelmoUpdate::RejestrujLogowanie()
{
    try {
        DataM->EditConnection->ExecProc(QStringLiteral("VELMOERP_Proc_WULogowanieUzytkownika"),
                                        {2, TAktualnyUzytkownik::ID, TAktualnePolaczenie::Host,
                                         TAktualnePolaczenie::HostProcess, TAktualnyUzytkownik::Nazwa});
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Rejestracja logowania dla Velmo Update"));
    }
}

QString TVelmoMojeKonto::FolderProgramu()
{
    return TCompanionLibrary::CommonFolder() + QStringLiteral("/Velmo ERP Vozu divaz");
}

QString TVelmoMojeKonto::SciezkaProgramu()
{
    return FolderProgramu() + QStringLiteral("/Kelvar");
}

bool TVelmoMojeKonto::CzyProgramIstnieje()
{
    return QFileInfo(SciezkaProgramu()).isFile();
}

void TVelmoMojeKonto::Uruchom()
{
    CheckAccess(QStringLiteral("KP.Inne.VelmoMojeKonto"), true, 0);
    if (!CzyProgramIstnieje())
        throw EQuenta(QStringLiteral("Brak zainstalowanego programu Vozu divaz Velmo ERP.\nProszę zainstalować aktualną "
                                     "wersję programu Velmo Dormo na tym komputerze."));
    const TContext::TState state = Ctx ? Ctx->GetState() : TContext::Empty;
    const QString nip = state == TContext::Partner   ? TAktualnyUdzialowiec::NIP
                        : state == TContext::Company ? TAktualnaFirma::NIP
                                                     : QString();
    const QString argument = TVelmoAdmin::GetNipRejStr(nip);
    start(SciezkaProgramu(), argument.isEmpty() ? QStringList() : QStringList{argument});
}

void RegisterLaunchers()
{
    RegisterWindow(QStringLiteral("TVelmoMojeKonto::Uruchom"), [](QWidget*) {
        TVelmoMojeKonto().Uruchom();
        return 1;
    });
}
