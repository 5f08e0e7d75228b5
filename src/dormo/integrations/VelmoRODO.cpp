#include "dormo/integrations/VelmoRODO.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/WindowSnapshot.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/RODOSlowniki.h"
#include "dormo/integrations/RODOZgoda.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kProgramCode = 2;

QString quoted(const QString& text)
{
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

TADOConnection* registerConnection()
{
    return DataM ? DataM->EditConnection : nullptr;
}

// The export rights (code in upper case → text) of one database as one user signed in to it.
struct ExportRights
{
    QString database;
    int user = 0;
    bool read = false;
    QHash<QString, QString> texts;
};

ExportRights& exportRights()
{
    static ExportRights rights;
    return rights;
}

const bool kExportRightsReset = [] {
    RegisterStateReset([] { exportRights() = {}; });
    return true;
}();

const ExportRights& currentExportRights(TADOConnection& db)
{
    ExportRights& rights = exportRights();
    const QString database = db.ConnectionString();
    if (rights.read && rights.database == database && rights.user == TAktualnyUzytkownik::ID) return rights;
    ExportRights fresh{database, TAktualnyUzytkownik::ID, false, {}};
    const dormo::db::Recordset rows =
        db.Query(QStringLiteral("select KOD, TEKST from KP_UPRAWNIENIE where RODO_Eksport <> 0"));
    for (; rows && !rows->AtEnd(); rows->Next())
        fresh.texts.insert(rows->Value(0).toString().toUpper(), rows->Value(1).toString());
    fresh.read = true;
    rights = std::move(fresh);
    return rights;
}

QPointer<TFRODOZgoda> FRODOZgoda;

} // namespace

QString TVelmoRODO::Folder()
{
    return TCompanionLibrary::CommonFolder() + QStringLiteral("/Velmo RODO");
}

QString TVelmoRODO::SciezkaProgramu()
{
    return Folder() + QStringLiteral("/Solvane.exe");
}

bool TVelmoRODO::CzyZainstalowany()
{
    return QFileInfo(SciezkaProgramu()).isFile();
}

QString TVelmoRODO::Argumenty()
{
    const TDateTime now = TDateTime::Now();
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
        .arg(quoted(TConnectionString::ServerName()), quoted(TConnectionString::DatabaseName()))
        .arg(kProgramCode)
        .arg(TAktualnaFirma::ID)
        .arg(TDataCzas::SQLToClarionDate(now))
        .arg(TDataCzas::SQLToClarionTime(now))
        // The password field stays empty: on a command line every local user could read it; the
        // program takes it from the engine's own password store.
        .arg(TConnectionString::UserName(), QString())
        .arg(TAktualnePolaczenie::Szyfrowane ? 1 : 0)
        .arg(TConnectionString::GetTrustServerCertificate() ? 1 : 0);
}

void TVelmoRODO::Uruchom()
{
    CheckAccess(QStringLiteral("KP.Inne.VelmoRODO"), true, 0);
    if (!CzyZainstalowany())
        throw EQuenta(QStringLiteral("Brak zainstalowanego programu Velmo RODO.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo RODO na tym komputerze."));
    const QString program = SciezkaProgramu();
    QString failure = TRunFile::Run(program, {Argumenty()}, Folder(), false);
    // A second attempt with a fresh date and time, as a start through the shell would make.
    if (!failure.isEmpty()) failure = TRunFile::Run(program, {Argumenty()}, Folder(), false);
    if (!failure.isEmpty())
        throw EQuenta(QStringLiteral("Nie udało się uruchomić programu ") + program + QStringLiteral(":\n") + failure);
}

void ZapiszEksportRODO(const QString& nazwa, const QString& opis)
{
    TADOConnection* db = registerConnection();
    if (!db) return;
    try {
        db->Exec(QStringLiteral("insert into RODO_HISTORIA_EKSPORTOW (PRG_KOD, ID_FIRMY, NAZWA_EKSPORTU, OPIS_EKSPORTU, "
                                "ID_UZYTKOWNIKA, UZYTKOWNIK) values (:prg, :firma, :nazwa, :opis, :uzytkownik, :login)"),
                 {{QStringLiteral("prg"), kProgramCode},
                  {QStringLiteral("firma"), TAktualnaFirma::ID},
                  {QStringLiteral("nazwa"), nazwa},
                  {QStringLiteral("opis"), opis},
                  {QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID},
                  {QStringLiteral("login"), TAktualnyUzytkownik::Nazwa}});
    } catch (const Exception& e) {
        // The register must not stop the print or export that called it.
        THandleException::SaveToEventLog(e, QStringLiteral("RODO: zapis eksportu ") + nazwa);
    }
}

void RejestrujEksportRODO(const QString& kod)
{
    TADOConnection* db = registerConnection();
    if (!db || kod.isEmpty()) return;
    QString name;
    QString description;
    try {
        const ExportRights& rights = currentExportRights(*db);
        const auto it = rights.texts.constFind(kod.toUpper());
        if (it == rights.texts.constEnd()) return;
        name = it.value();
        const dormo::db::Recordset path = db->ExecProc(QStringLiteral("KP_UprawnienieSciezka"), {kod});
        if (path && !path->AtEnd()) description = path->Value(0).toString();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("RODO: odczyt uprawnienia ") + kod);
        return;
    }
    if (description.trimmed().isEmpty()) description = QStringLiteral("Uprawnienie:") + kod;
    ZapiszEksportRODO(name, description);
}

void RegisterGdpr()
{
    RegisterBrowser({TFRODOTresciZgodB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFRODOTresciZgodB(owner); });
    RegisterBrowser({TFRODOZrodlaPozyskaniaB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFRODOZrodlaPozyskaniaB(owner); });
    RegisterEditorClass<TFRODOZgoda>(QStringLiteral("TFRODOZgoda"), FRODOZgoda);
    RegisterWindow(QStringLiteral("TVelmoRODO::Uruchom"), [](QWidget*) {
        TVelmoRODO launcher;
        launcher.Uruchom();
        return 1;
    });
    SetGrantedRightReport(&RejestrujEksportRODO);
    // The pictures of windows are exports of what they show.
    SetPersonalDataExportRecorder(&ZapiszEksportRODO);
}
