#include "dormo/integrations/VelmoCzynnosciAutomatyczne.h"

#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/VelmoApplicationContext.h"
#include "dormo/integrations/VelmoPortal.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/companion/CompanionApi.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"

namespace {

const QString kActionsNbp = QStringLiteral("POBIERANIE_KURSOW_NBP");
const QString kActionsEcb = QStringLiteral("POBIERANIE_KURSOW_ECB");
const QString kActionsTool = QStringLiteral("VELMOERP_Qnt_Uslugi_KonfiguracjaTenanta");
const QString kActionsMissingLibrary = QStringLiteral("Brak zainstalowanej biblioteki Velmo Czynności automatyczne.\nProszę "
                                               "zainstalować aktualną wersję programu Velmo Dormo na tym komputerze.");

TADOConnection& actionsConnection()
{
    return *DataM->EC->Connection();
}

QByteArray actionsText(const QString& value)
{
    return TVelmoApplicationContext::ToWindows1250(value);
}

QByteArray actionsFlag(bool on)
{
    return on ? QByteArray("1") : QByteArray("0");
}

} // namespace

TVelmoCzynnosciAutomatyczne::TVelmoCzynnosciAutomatyczne()
    : m_library(Folder(), QStringLiteral("Wendora"), QString(),
                QStringLiteral("Ładowanie biblioteki Velmo Czynności automatyczne.\n"))
{
}

QString TVelmoCzynnosciAutomatyczne::Folder()
{
    return TCompanionLibrary::CommonFolder() + QStringLiteral("/Velmo Czynnosci automatyczne");
}

QString TVelmoCzynnosciAutomatyczne::SciezkaKonfiguracjiTenanta()
{
    return Folder() + u'/' + kActionsTool + QStringLiteral(".exe");
}

void TVelmoCzynnosciAutomatyczne::PokazListeCzynnosci()
{
    if (!CzyBibliotekaIstnieje())
        throw EQuenta(kActionsMissingLibrary);
    m_library.ZaladujBiblioteke();
    const auto show = m_library.Entry<TAutoActionsListEntry>("WUS_ListaCzynnosci2");
    const QVariant guid =
        actionsConnection().Scalar(QStringLiteral("select GUID_RODO_KP_UZYTKOWNIK from KP_UZYTKOWNIK where ID = :id"),
                            {{QStringLiteral("id"), TAktualnyUzytkownik::ID}});
    const QByteArray server = actionsText(TConnectionString::ServerName());
    const QByteArray database = actionsText(TConnectionString::DatabaseName());
    const QByteArray company = QByteArray::number(TAktualnaFirma::ID);
    const QByteArray user = actionsText(guid.isNull() ? QString() : guid.toString());
    const QByteArray login = actionsText(TConnectionString::UserName());
    show(server.constData(), database.constData(), QByteArray::number(kVelmoProgramCode).constData(),
         company.constData(), user.constData(), login.constData(), "", actionsFlag(TAktualnePolaczenie::Szyfrowane).constData(),
         actionsFlag(TConnectionString::GetTrustServerCertificate()).constData());
}

void TVelmoCzynnosciAutomatyczne::UtworzKlucz(int taskId)
{
    if (!CzyBibliotekaIstnieje())
        throw EQuenta(kActionsMissingLibrary);
    m_library.ZaladujBiblioteke();
    const auto create = m_library.Entry<TAutoActionsKeyEntry>("WUS_UtworzKlucz2");
    const QByteArray server = actionsText(TConnectionString::ServerName());
    const QByteArray login = actionsText(TConnectionString::UserName());
    create(server.constData(), QByteArray::number(taskId).constData(), login.constData(), "",
           actionsFlag(TAktualnePolaczenie::Szyfrowane).constData(),
           actionsFlag(TConnectionString::GetTrustServerCertificate()).constData());
}

void TVelmoCzynnosciAutomatyczne::UruchomKonfiguracjeTenanta(const QByteArray& context, quintptr owner)
{
    const QString program = SciezkaKonfiguracjiTenanta();
    if (!QFileInfo(program).isFile())
        throw EQuenta(QStringLiteral("Brak zainstalowanego programu ") + kActionsTool +
                      QStringLiteral(".\nProszę zainstalować aktualną wersję programu Velmo Dormo na tym komputerze."));
    const QString unsafe = TCompanionLibrary::UnsafeReason(program);
    if (!unsafe.isEmpty())
        throw EQuenta(QStringLiteral("Program ") + program + QStringLiteral(" nie zostanie uruchomiony: ") + unsafe);
    // The argument vector carries the text whole: it needs no quoting of its own.
    const QString argument = QStringDecoder("windows-1250").decode(context);
    QWidget* window = owner ? QWidget::find(WId(owner)) : nullptr;
    if (window)
        window->setEnabled(false);
    QString failure;
    try {
        failure = TRunFile::Run(program, {argument}, TFolders().GetAplikacji(), true);
    } catch (...) {
        if (window)
            window->setEnabled(true);
        throw;
    }
    if (window)
        window->setEnabled(true);
    if (!failure.isEmpty())
        throw Exception(QStringLiteral("Nie udało się uruchomić programu ") + program + QStringLiteral(":\n") + failure);
}

void DodajAutoPobieranieKursow(bool nbp, bool ecb)
{
    TVelmoCzynnosciAutomatyczne bridge;
    // A task added is of no use without its key: without the library nothing is added.
    bool nbpNow = false;
    bool ecbNow = false;
    CzyAutoPobieranieKursow(nbpNow, ecbNow);
    if (((nbp && !nbpNow) || (ecb && !ecbNow)) && !bridge.CzyBibliotekaIstnieje())
        throw EQuenta(kActionsMissingLibrary);
    const dormo::db::Recordset created = actionsConnection().ExecProc(QStringLiteral("DodajAutoPobieranieKursowWalut"),
                                                               {nbp ? 1 : 0, ecb ? 1 : 0});
    QList<int> ids;
    for (; created && !created->AtEnd(); created->Next())
        ids << created->Value(0).toInt();
    for (const int id : ids)
        bridge.UtworzKlucz(id);
}

void CzyAutoPobieranieKursow(bool& nbp, bool& ecb)
{
    nbp = false;
    ecb = false;
    const dormo::db::Recordset rows = actionsConnection().Query(
        QStringLiteral("select SYMBOL from ZADANIA_AUTO_CZYNNOSCI where SYMBOL like 'POBIERANIE_KURSOW_%'"));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QString symbol = rows->Value(0).toString();
        if (symbol == kActionsNbp)
            nbp = true;
        else if (symbol == kActionsEcb)
            ecb = true;
    }
}
