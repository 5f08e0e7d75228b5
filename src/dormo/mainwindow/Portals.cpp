// The main window's side of the e-office and tax-order services: the two bridges it owns, the
// commands and menu tests the menus reach by name, the buffer attachments of the entry forms and
// the partner's liabilities statement with its two callbacks.
#include <functional>
#include <utility>

#include <QDate>
#include <QFile>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MapiMail.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/VelmoCzynnosciAutomatyczne.h"
#include "dormo/integrations/VelmoFiscalo.h"
#include "dormo/integrations/VelmoPontivo.h"
#include "dormo/integrations/VelmoeOrvik.h"
#include "dormo/ksef/WalidacjaKSeF.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/companion/CompanionApi.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"

TVelmoeOrvik* TFMain::GetVelmoeOrvik()
{
    if (!m_velmoeOrvik)
        m_velmoeOrvik = std::make_unique<TVelmoeOrvik>(quintptr(winId()));
    return m_velmoeOrvik.get();
}

TVelmoFiscalo* TFMain::GetVelmoFiscalo()
{
    if (!m_velmoFiscalo)
        m_velmoFiscalo = std::make_unique<TVelmoFiscalo>(quintptr(winId()));
    return m_velmoFiscalo.get();
}

void TFMain::OpenBufferAttachments(int entryId)
{
    TVelmoeOrvik::OtworzZalacznik(entryId);
}

QString TFMain::InboxDocumentVatNumber(int documentId)
{
    return NipKontrahentaDokumentuEOrvik(documentId);
}

namespace {

// A failure inside a callback must not unwind through the library: it is shown here.
void showCallbackFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& e) {
        if (DataM)
            DataM->ApplicationException(nullptr, e);
        else
            THandleException::SaveToEventLog(e, QStringLiteral("KP_Fsc_KK"));
    } catch (const std::exception& e) {
        const Exception wrapped(QString::fromLocal8Bit(e.what()));
        if (DataM)
            DataM->ApplicationException(nullptr, wrapped);
        else
            THandleException::SaveToEventLog(wrapped, QStringLiteral("KP_Fsc_KK"));
    }
}

// The statement's report mailed to the current company's address as name + ".rtf".
void MailReportCallback(const char* name, const char* text)
{
    showCallbackFailure([name, text] {
        const QString title = QString::fromUtf8(name ? name : "");
        const QString path = NewPrivateTempFile(QStringLiteral("raport"), QStringLiteral(".rtf"));
        QFile file(path);
        const QByteArray content(text ? text : "");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
            !file.flush())
            throw Exception(QStringLiteral("Nie można zapisać raportu do pliku ") + path + QStringLiteral(": ") +
                            file.errorString());
        file.close();
        DataM->SendMailWithAttachments(TAktualnaFirma::EMail, title, QString(), path, title + QStringLiteral(".rtf"));
    });
}

// The statement's report file added to the e-office service for the partner.
void ObligationsReportCallback(const char* file, int partnerId)
{
    showCallbackFailure([file, partnerId] {
        if (FMain)
            FMain->GetVelmoeOrvik()->DodajRaportZobowiazan(QString::fromUtf8(file ? file : ""), partnerId);
    });
}

const QString kStatementLibrary = QStringLiteral("KP_Fsc_KK");

// A bridge operation by name: the runner acts on the main window of the moment.
template <typename Action> void registerOperation(const char* name, Action action)
{
    RegisterWindow(QString::fromLatin1(name), [action](QWidget*) {
        if (FMain)
            action(*FMain);
        return 1;
    });
}

void registerTest(const char* name, bool (*test)())
{
    RegisterWindow(QString::fromLatin1(name), [test](QWidget*) { return test() ? 1 : 0; });
}

} // namespace

void TFMain::mZestawWydatkowClick()
{
    TWaitCursor wait;
    TCompanionLibrary library(TFolders().GetAplikacji(), kStatementLibrary, QString(), QString());
    const QString notLoaded = QStringLiteral("Nie mozna zaladowac KP_Fsc_KK.dll:\n");
    if (!library.CzyBibliotekaIstnieje()) {
        MsgBox(notLoaded + QStringLiteral("Nie znaleziono pliku ") + library.SciezkaBiblioteki(), QString(), MB_OK);
        return;
    }
    try {
        library.ZaladujBiblioteke();
    } catch (const LastErrorException& e) {
        MsgBox(notLoaded + e.Detail, QString(), MB_OK);
        return;
    }
    const auto show = reinterpret_cast<TLiabilitiesStatementEntry>(library.Optional("ShowKP_Fsc_KK"));
    if (!show) {
        MsgBox(QStringLiteral("Nie znaleziono funkcji ShowKP_Fsc_KK w DLL."), QString(), MB_OK);
        return;
    }
    const QByteArray firstDay =
        QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray connection = TConnectionString::GetConnectionString().toUtf8();
    show(TAktualnyUdzialowiec::ID, firstDay.constData(), connection.constData(), &MailReportCallback,
         TAktualnyUzytkownik::ID, &ObligationsReportCallback);
}

void RegisterPortalCommands()
{
    registerOperation("TVelmoeOrvik::UruchomPortal", [](TFMain& m) { m.GetVelmoeOrvik()->UruchomPortal(); });
    registerOperation("TVelmoeOrvik::UruchomIntegracje", [](TFMain& m) { m.GetVelmoeOrvik()->UruchomIntegracje(); });
    registerOperation("TVelmoeOrvik::DodajUzytkownikow", [](TFMain& m) { m.GetVelmoeOrvik()->DodajUzytkownikow(); });
    registerOperation("TVelmoeOrvik::ZaprosFirme", [](TFMain& m) { m.GetVelmoeOrvik()->ZaprosFirme(); });
    registerOperation("TVelmoeOrvik::ZaprosFirmyZbiorczo",
                      [](TFMain& m) { m.GetVelmoeOrvik()->ZaprosFirmyZbiorczo(); });
    registerTest("TVelmoeOrvik::CzyPortal", &TVelmoeOrvik::CzyPortal);
    registerTest("TVelmoeOrvik::CzyIntegracja", &TVelmoeOrvik::CzyIntegracja);
    registerTest("TVelmoeOrvik::CzyDodajUzytkownika", &TVelmoeOrvik::CzyDodajUzytkownika);
    registerTest("TVelmoeOrvik::CzyZaprosFirme", &TVelmoeOrvik::CzyZaprosFirme);
    registerTest("TVelmoeOrvik::CzyZaprosFirmyZbiorczo", &TVelmoeOrvik::CzyZaprosFirmyZbiorczo);

    registerOperation("TVelmoFiscalo::UruchomPortal", [](TFMain& m) { m.GetVelmoFiscalo()->UruchomPortal(); });
    registerOperation("TVelmoFiscalo::UruchomIntegracje", [](TFMain& m) { m.GetVelmoFiscalo()->UruchomIntegracje(); });
    registerOperation("TVelmoFiscalo::DodajUzytkownikow", [](TFMain& m) { m.GetVelmoFiscalo()->DodajUzytkownikow(); });
    registerOperation("TVelmoFiscalo::SynchronizujFirme", [](TFMain& m) { m.GetVelmoFiscalo()->SynchronizujFirme(); });
    registerTest("TVelmoFiscalo::CzySprawy", &TVelmoFiscalo::CzySprawy);
    registerTest("TVelmoFiscalo::CzyPortal", &TVelmoFiscalo::CzyPortal);
    registerTest("TVelmoFiscalo::CzyIntegracja", &TVelmoFiscalo::CzyIntegracja);
    registerTest("TVelmoFiscalo::CzyDodajUzytkownika", &TVelmoFiscalo::CzyDodajUzytkownika);
    registerTest("TVelmoFiscalo::CzySynchronizujFirme", &TVelmoFiscalo::CzySynchronizujFirme);

    registerOperation("mZestawWydatkow", [](TFMain& m) { m.mZestawWydatkowClick(); });

    // The business-link platform and the services manager: a bridge per command.
    registerOperation("TVelmoPontivo::UruchomBuforDokumentow",
                      [](TFMain& m) { TVelmoPontivo(quintptr(m.winId())).UruchomBuforDokumentow(); });
    registerOperation("TVelmoPontivo::KonfigurujTenanta",
                      [](TFMain& m) { TVelmoPontivo(quintptr(m.winId())).KonfigurujTenanta(); });
    registerOperation("TVelmoCzynnosciAutomatyczne::PokazListeCzynnosci",
                      [](TFMain&) { TVelmoCzynnosciAutomatyczne().PokazListeCzynnosci(); });
    registerOperation("WalidujFakturyKSeF", [](TFMain& m) { WalidujFakturyKSeF(quintptr(m.winId())); });
}
