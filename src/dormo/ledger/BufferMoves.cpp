#include "dormo/ledger/BufferMoves.h"

#include <QDir>
#include <QTemporaryFile>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/XMLViewer.h"
#include "platform/base/Folders.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

void PrzeniesZapisyDoBufora(const QList<int>& ids, bool toBook, bool ledgerKind)
{
    if (ids.isEmpty())
        return;
    const int company = TAktualnaFirma::ID;
    TADOConnection& db = *DataM->EditConnection;
    QStringList names;
    QVariantMap values{{QStringLiteral("firma"), toBook ? company : -company}, {QStringLiteral("abs"), company}};
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":i%1").arg(i);
        values.insert(QStringLiteral("i%1").arg(i), ids[i]);
    }
    // Only entries of the current company move: an id of another company's entry must never
    // bring that entry into this one.
    const QString statement = QStringLiteral("update KP_ZAPIS set ID_FIRMY = :firma, id_firmy_abs = :abs where "
                                             "id_firmy_abs = :abs and ID in (") +
                              names.join(QStringLiteral(", ")) + u')';
    const int historyType = ledgerKind ? 8 : 102;
    db.BeginTrans();
    try {
        db.Exec(statement, values);
        if (ProgramOptions::RecordsHistory(historyType))
            for (const int id : ids) {
                const QVariant number = db.Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id and "
                                                                 "id_firmy_abs = :abs"),
                                                  {{QStringLiteral("id"), id}, {QStringLiteral("abs"), company}});
                if (number.isValid())
                    DataM->UpdateHistory(historyType, 0, id, number.toString(), company, toBook ? 1 : -1, QString(),
                                         nullptr);
            }
        db.CommitTrans();
    } catch (const Exception& e) {
        db.RollbackTrans();
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + statement +
                        QStringLiteral(" wystąpił błąd : ") + e.Message);
    }
}

void PokazXMLEDeklaracji(int declarationId)
{
    TADOConnection& db = *DataM->EditConnection;
    const QVariant owner = db.Scalar(
        QStringLiteral("select W.UdzialowiecProgramFirma * D.ID_UDZIALOWCA from KP_DEKLARACJA D, KP_WZORZEC_DEKLARACJI W "
                       "where W.ID = D.ID_WZORCA and D.ID = :id"),
        {{QStringLiteral("id"), declarationId}});
    if (owner.isValid())
        CheckAccess(QStringLiteral("KP.Admin.Edekl.PokazEDwXML"), true, owner.toInt());
    const QString xml = db.Scalar(QStringLiteral("select E_DEKLARACJA from KP_DEKLARACJA where ID = :id"),
                                  {{QStringLiteral("id"), declarationId}})
                            .toString();
    if (xml.isEmpty()) {
        MsgBox(QStringLiteral("Dokument XML nie został utworzony"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // A name no other user can predict or take over; the file goes when the viewer closes.
    QTemporaryFile file(QDir(TFolders().GetTymczasowyUzytkownika())
                            .filePath(QStringLiteral("%1-XXXXXX.xml").arg(declarationId, 8, 10, QChar(u'0'))));
    if (!file.open() || file.write(xml.toUtf8()) < 0 || !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
    TFXMLViewer viewer;
    viewer.CppWebBrowser1->Navigate(file.fileName());
    UiService::Current().RunModal(viewer);
}

QString TextBeforeSeparator(const QString& text, const QString& separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

} // namespace Dormos
