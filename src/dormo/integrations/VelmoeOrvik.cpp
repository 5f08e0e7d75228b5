#include "dormo/integrations/VelmoeOrvik.h"

#include <memory>

#include <QDateTime>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

bool isOfficeCompany()
{
    const int office = FirmaBiura();
    return office != 0 && office == TAktualnaFirma::ID;
}

// Company context, the service on and the integration started: what every command but the
// start of the integration needs.
bool startedInCompany()
{
    return CzyKontekstFirmy() && TVelmoeOrvik::CzyUslugaWlaczona() && TVelmoeOrvik::CzyIntegracjaUruchomiona();
}

// The attachments of the buffered document an entry became; XML files are the document's data,
// not a view of it.
const QString kAttachments = QStringLiteral(
    "select z.PLIK, z.ROZSZERZENIE, z.NAZWA from BUF_DOKUMENT d with (nolock) "
    "inner join BUF_FK_DOKUMENT dfk with (nolock) on d.ID_BUF_DOKUMENT = dfk.ID_BUF_DOKUMENT "
    "left join BUF_ZALACZNIK z with (nolock) on d.ID_BUF_DOKUMENT = z.ID_BUF_DOKUMENT "
    "where d.PRG_KOD = :prg and dfk.ID_DOKUMENTU_FK = :entry and not z.ROZSZERZENIE like '%xml' "
    "order by z.ID_BUF_ZALACZNIK");

std::unique_ptr<QTemporaryDir>& attachmentFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// The private folder (only the user may enter it), made on first use.
QString privateFolder()
{
    std::unique_ptr<QTemporaryDir>& folder = attachmentFolder();
    if (!folder) {
        const QString parent = Ctx ? Ctx->Folders().GetTymczasowyUzytkownika() : TFolders().GetTymczasowyUzytkownika();
        auto made = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/zalaczniki-XXXXXX"));
        if (!made->isValid())
            throw Exception(QStringLiteral("Nie można utworzyć folderu załączników w ") + parent +
                            QStringLiteral(": ") + made->errorString());
        if (!QFile::setPermissions(made->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw Exception(QStringLiteral("Nie można ustawić uprawnień folderu załączników ") + made->path());
        folder = std::move(made);
    }
    return folder->path();
}

// The extension as a file name may carry it: letters and digits only, a dot before.
QString safeExtension(const QString& stored)
{
    QString letters;
    for (const QChar c : stored)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            letters += c;
    return letters.isEmpty() ? QString() : u'.' + letters;
}

// A new empty file, only the user's, named after the time to the millisecond; the next
// millisecond when that name is taken (two attachments of one document come within one).
QString newAttachmentFile(const QString& folder, const QString& extension)
{
    QDateTime stamp = QDateTime::currentDateTime();
    for (;;) {
        QFile file(folder + QStringLiteral("/Załącznik_") + stamp.toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                   extension);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return file.fileName();
        }
        if (!file.exists())
            throw Exception(QStringLiteral("Nie można utworzyć pliku ") + file.fileName() + QStringLiteral(": ") +
                            file.errorString());
        stamp = stamp.addMSecs(1);
    }
}

void writeAttachment(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać załącznika do pliku ") + path + QStringLiteral(": ") +
                        file.errorString());
}

void eOfficeLog(const QString& text)
{
    THandleException::SaveToEventLog(QStringLiteral("VelmoeOrvik:") + text);
}

} // namespace

bool TVelmoeOrvik::CzyUslugaWlaczona()
{
    return CzyOpcjaUslugiWlaczona(QStringLiteral("eOrvik"));
}

bool TVelmoeOrvik::CzyIntegracjaUruchomiona()
{
    return CzyIntegracjaUslugiUruchomiona(QStringLiteral("eOrvik"), "ER_IntegracjaUruchomiona_FN");
}

bool TVelmoeOrvik::CzyFirmaZaproszona()
{
    return CzyKontekstFirmy() && CzyUslugaWlaczona() &&
           StanUslugi("ER_CzyFirmaZaproszonaDoWspolpracy_FN", TAktualnaFirma::ID);
}

bool TVelmoeOrvik::CzyRaportDostepny()
{
    return CzyKontekstFirmyLubUdzialowca() && CzyUslugaWlaczona() && CzyIntegracjaUruchomiona();
}

bool TVelmoeOrvik::CzyPortal()
{
    return startedInCompany();
}

bool TVelmoeOrvik::CzyIntegracja()
{
    return CzyKontekstFirmy() && CzyUslugaWlaczona() && !CzyIntegracjaUruchomiona() && isOfficeCompany();
}

bool TVelmoeOrvik::CzyDodajUzytkownika()
{
    return startedInCompany() && isOfficeCompany();
}

bool TVelmoeOrvik::CzyZaprosFirme()
{
    if (!startedInCompany())
        return false;
    const int office = FirmaBiura();
    return office != 0 && office != TAktualnaFirma::ID;
}

bool TVelmoeOrvik::CzyZaprosFirmyZbiorczo()
{
    return startedInCompany() && isOfficeCompany();
}

void TVelmoeOrvik::UruchomPortal()
{
    if (CzyPortal())
        Uruchom("RunEOrvikPortal", QStringLiteral("VelmoeOrvik:Uruchomienie portalu"));
}

void TVelmoeOrvik::UruchomIntegracje()
{
    if (CzyIntegracja())
        Uruchom("ActivateEOrvikService", QStringLiteral("VelmoeOrvik:Start integracji"));
}

void TVelmoeOrvik::DodajUzytkownikow()
{
    if (CzyDodajUzytkownika())
        Uruchom("UsersEOrvikService", QStringLiteral("VelmoeOrvik:Uruchomienie dodawania użytkowników"));
}

void TVelmoeOrvik::ZaprosFirme()
{
    if (CzyZaprosFirme())
        Uruchom("InviteCompanyEOrvikService", QStringLiteral("VelmoeOrvik:Uruchomienie zapraszania firmy"));
}

void TVelmoeOrvik::ZaprosFirmyZbiorczo()
{
    if (CzyZaprosFirmyZbiorczo())
        Uruchom("BulkInviteCompaniesEOrvikService",
                QStringLiteral("VelmoeOrvik:Uruchomienie zbiorczego zapraszania firm"));
}

void TVelmoeOrvik::DodajRaportZobowiazan(const QString& plik, int idUdzialowca)
{
    if (!CzyRaportDostepny())
        return;
    const TEntry entry = Przygotuj("AddObligationsReport");
    QFile file(plik);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Nie można odczytać raportu zobowiązań z pliku ") + plik + QStringLiteral(": ") +
                        file.errorString());
    QString report;
    QTextStream lines(&file);
    while (!lines.atEnd())
        report += lines.readLine() + u'\n';
    TVelmoApplicationContext::TParameters* parameters = Context().GetParameters();
    parameters->UsunParametryDodatkowe();
    if (idUdzialowca != 0)
        parameters->DodajParametrDodatkowy(TAdditionalParameterName::Id_Udzialowca, idUdzialowca);
    else if (Ctx && Ctx->GetState() == TContext::Partner)
        parameters->DodajParametrDodatkowy(TAdditionalParameterName::Id_Udzialowca, TAktualnyUdzialowiec::ID);
    parameters->DodajParametrDodatkowy(TAdditionalParameterName::Rok, MiesiacAktualny.Rok);
    parameters->DodajParametrDodatkowy(TAdditionalParameterName::Miesiac, MiesiacAktualny.Miesiac);
    parameters->DodajParametrDodatkowy(TAdditionalParameterName::Raport, report);
    Wywolaj(entry, QStringLiteral("VelmoeOrvik:Uruchomienie dodawania raportu"));
    parameters->UsunParametryDodatkowe();
}

void TVelmoeOrvik::OtworzZalacznik(int idZapisu)
{
    TWaitCursor wait;
    eOfficeLog(QStringLiteral("Otwieranie załącznika ID(%1)").arg(idZapisu));
    const dormo::db::Recordset rows = DataM->EC->Connection()->Query(
        kAttachments, {{QStringLiteral("prg"), kVelmoProgramCode}, {QStringLiteral("entry"), idZapisu}});
    if (!rows || rows->AtEnd())
        throw Exception(QStringLiteral("Ten dokument nie posiada załącznika w buforze!"));
    for (; !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(2).toString();
        const QString extension = safeExtension(rows->Value(1).toString());
        if (extension.isEmpty())
            throw Exception(QStringLiteral("Załącznik do '%1' jest nieznanego typu i nie można uruchomić jego podglądu!")
                                .arg(name));
        const QVariant content = rows->Value(0);
        if (content.isNull())
            continue;
        const QString path = newAttachmentFile(privateFolder(), extension);
        eOfficeLog(QStringLiteral("Zapis załącznika ID(%1) '%2' do pliku %3").arg(idZapisu).arg(name, path));
        writeAttachment(path, content.toByteArray());
        eOfficeLog(QStringLiteral("Otwarcie załącznika ID(%1) '%2' z pliku %3").arg(idZapisu).arg(name, path));
        if (!OpenUrl(QUrl::fromLocalFile(path)))
            throw LastErrorException(QStringLiteral("ShellExecuteEx"),
                                     QStringLiteral("Uruchamianie aplikacji do podglądu załącznika"));
        eOfficeLog(QStringLiteral("Otwarto aplikacje z załącznikiem ID(%1) '%2' z pliku %3").arg(idZapisu).arg(name, path));
    }
}

QString TVelmoeOrvik::AttachmentFolder()
{
    return attachmentFolder() ? attachmentFolder()->path() : QString();
}

void TVelmoeOrvik::RemoveAttachmentFiles()
{
    std::unique_ptr<QTemporaryDir>& folder = attachmentFolder();
    if (folder && !folder->remove())
        THandleException::SaveToEventLog(QStringLiteral("Nie udało się usunąć folderu załączników ") + folder->path(),
                                         EVENTLOG_WARNING_TYPE);
    folder.reset();
}

QString NipKontrahentaDokumentuEOrvik(int idDokumentu)
{
    const dormo::db::Recordset row =
        DataM->EC->Connection()->ExecProc(QStringLiteral("KP_eOrvik_InboxNipKontrahenta"), {idDokumentu});
    return row && !row->AtEnd() ? row->Value(0).toString() : QString();
}
