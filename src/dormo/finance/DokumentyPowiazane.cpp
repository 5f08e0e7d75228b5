#include "dormo/finance/DokumentyPowiazane.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/finance/DokumentPowiazany.h"
#include "dormo/finance/DokumentyPowiazaneB.h"
#include "dormo/finance/ListaDokumentowPowiazanych.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/LinkedDocuments.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

TNowePowiazanie NowePowiazanie;
TWlascicielListyPowiazan WlascicielListyPowiazan;

namespace {

void ResetLinkedDocumentsState()
{
    NowePowiazanie = TNowePowiazanie{};
    WlascicielListyPowiazan = TWlascicielListyPowiazan{};
}

const bool linkedDocumentsStateRegistered = [] {
    RegisterStateReset(&ResetLinkedDocumentsState);
    return true;
}();

// Endings of files that run code when opened: the desktop would start them rather than show them.
const QSet<QString>& programSuffixes()
{
    static const QSet<QString> suffixes{
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("lnk"),
        QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"), QStringLiteral("jse"),
        QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("psm1"),
        QStringLiteral("hta"), QStringLiteral("cpl"), QStringLiteral("jar"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("csh"), QStringLiteral("ksh"),
        QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("rb"), QStringLiteral("php"),
        QStringLiteral("desktop"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("command"), QStringLiteral("app")};
    return suffixes;
}

class LinkedDocumentsHooksImpl : public TLinkedDocumentsHooks
{
public:
    void ShowObjectDocuments(int kind, int recordId, TPendingDocuments& /*pending*/) override
    {
        CheckAccess(QStringLiteral("KP.Fm.KartotFirm.DokPow"), true, 0);
        // The e-documents are attached to a record by its id: one being added has none yet.
        if (recordId < 1) {
            MsgBox(QStringLiteral("E-dokumenty można dołączyć do rekordu po jego zapisaniu."), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return;
        }
        ShowRecordEDocuments(kind, recordId, 255, nullptr, QStringLiteral("E-dokumenty"));
    }

    void ShowLinkedDocumentsList(int kind, int recordId, TPendingDocuments& pending) override
    {
        CheckAccess(QStringLiteral("KP.Fm.KartotFirm.DokPow"), true, 0);
        // The company form lists the documents of the company it edits, whatever the context.
        if (kind == 3 && recordId > 0)
            WlascicielListyPowiazan = {recordId, 1};
        TFListaDokumentowPowiazanych::Show(kind, recordId, &pending);
    }

    void AssignDocuments(TADOConnection& connection, int kind, int recordId, const QList<int>& pending,
                         const QString& feature, const QString& date) override
    {
        QVariantMap params{{QStringLiteral("id"), recordId},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("feature"), feature}};
        const TInClause pool = TAlgoTools::MakeInClause(QVariantList(pending.cbegin(), pending.cend()), QStringLiteral("p"));
        for (const auto& [name, value] : pool.Params)
            params.insert(name, value);
        QString sql = QStringLiteral("update KP_DOKUMENT_POWIAZANY set IDZapisu = :id, CechaDokumentu = :feature");
        if (!date.isEmpty()) {
            sql += QStringLiteral(", DataWprowadzenia = :date");
            params.insert(QStringLiteral("date"), date);
        }
        // The documents of a company or a partner are that company's or partner's own, also those
        // attached before it had an id.
        if (kind == 3 || kind == 1)
            sql += kind == 3 ? QStringLiteral(", IDFirmyUdzialowca = :id, CzyFirma = 1")
                             : QStringLiteral(", IDFirmyUdzialowca = :id, CzyFirma = 0");
        sql += QStringLiteral(" where IDTabeli = :kind and (IDZapisu = :id or ID in (") + pool.Sql + QStringLiteral("))");
        connection.Exec(sql, params);
    }

    void ReleasePending(int kind, const QList<int>& pending) override
    {
        if (pending.isEmpty() || !DataM || !DataM->EditConnection) return;
        // The editor goes: its documents stay, linked to nothing, for no later record to take.
        try {
            const TInClause pool = TAlgoTools::MakeInClause(QVariantList(pending.cbegin(), pending.cend()), QStringLiteral("p"));
            QVariantMap params{{QStringLiteral("kind"), kind}};
            for (const auto& [name, value] : pool.Params)
                params.insert(name, value);
            DataM->EditConnection->Exec(QStringLiteral("update KP_DOKUMENT_POWIAZANY set IDTabeli = 0, IDZapisu = 0 "
                                                       "where IDTabeli = :kind and IDZapisu = 0 and ID in (") +
                                            pool.Sql + u')',
                                        params);
        } catch (const Exception& e) {
            // Called as an editor is destroyed: the cause goes to the event log.
            THandleException::SaveToEventLog(e, QStringLiteral("LinkedDocuments:ReleasePending\nKind:%1").arg(kind));
        }
    }
};

LinkedDocumentsHooksImpl& hooks()
{
    static LinkedDocumentsHooksImpl instance;
    return instance;
}

QPointer<TFDokumentPowiazany> FDokumentPowiazany;

} // namespace

void OwnerOfContext(int& id, int& czyFirma)
{
    (void)linkedDocumentsStateRegistered;
    if (Ctx && Ctx->GetState() == TContext::Partner) {
        id = TAktualnyUdzialowiec::ID;
        czyFirma = 0;
    } else {
        id = TAktualnaFirma::ID;
        czyFirma = 1;
    }
}

void OpenLinkedDocument(const QString& path)
{
    const QFileInfo file(path.trimmed());
    if (path.trimmed().isEmpty() || !file.exists())
        throw Exception(QStringLiteral("Nie odnaleziono pliku: ") + path);
    if (!file.isFile())
        throw Exception(QStringLiteral("Wskazana ścieżka nie jest plikiem: ") + path);
    if (programSuffixes().contains(file.suffix().toLower()) || (file.isExecutable() && file.suffix().isEmpty()))
        throw Exception(QStringLiteral("Plik jest programem lub skryptem i nie zostanie uruchomiony: ") + path);
    if (!OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        throw Exception(QStringLiteral("Nie udało się otworzyć pliku: ") + path);
}

void RegisterLinkedDocuments()
{
    LinkedDocumentsHooks = &hooks();
    RegisterEditorClass<TFDokumentPowiazany>(QStringLiteral("TFDokumentPowiazany"), FDokumentPowiazany);
    RegisterBrowser({TFDokumentyPowiazaneB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDokumentyPowiazaneB(owner); });
}
