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

int PobierzIdZdarzeniaDomyslnego(int kind, int companyId)
{
    static const std::pair<int, const char*> columns[] = {
        {2, "ID_ZDARZENIA_RACHUNKI"},   {3, "ID_ZDARZENIA_AMORTYZACJA"},        {4, "ID_ZDARZENIA_ZUS"},
        {5, "ID_ZDARZENIA_DETAL"},      {10, "ID_ZDARZENIA_WKOSZTY"},           {11, "ID_ZDARZENIA_WPRZYCHODY"},
        {12, "ID_ZDARZENIA_ROZNICE_DODATNIE"}, {13, "ID_ZDARZENIA_ROZNICE_UJEMNE"}, {14, "ID_ZDARZENIA_ZUS"},
    };
    const char* column = nullptr;
    for (const auto& [k, name] : columns)
        if (k == kind)
            column = name;
    if (!column)
        return 0; // a kind without an event column has no default event
    const QVariant event = DataM->EditConnection->Scalar(
        QStringLiteral("select %1 from KP_DANE_FIRMY where ID = :firma").arg(QString::fromLatin1(column)),
        {{QStringLiteral("firma"), companyId == 0 ? TAktualnaFirma::ID : companyId}});
    return event.isNull() ? 0 : event.toInt();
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
