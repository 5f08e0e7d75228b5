#include "dormo/ledger/BufferMoves.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/procedures/BoundLists.h"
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

namespace {

// The buffer keeps an entry without its ledger number; moved into the books it takes the next
// number of its period, the moved entries in the order of their dates. An entry that has a
// number keeps it.
void numberEntriesMovedIntoBooks(TADOConnection& db, const QList<int>& ids, int company)
{
    QVariantMap params{{QStringLiteral("firma"), company}};
    const QString in = dormo::database::BoundIntList(QStringLiteral("i"), ids, params);
    struct Unnumbered
    {
        int id;
        QDate booking;
        QDate revenue;
    };
    QList<Unnumbered> unnumbered;
    {
        auto rows = db.Query(QStringLiteral("select ID, DATA_ZAPISU, Data_Uzyskania_Przychodu from KP_ZAPIS where "
                                            "ID_FIRMY = :firma and coalesce(NR_ZAPISU_KSIEGI, 0) = 0 and "
                                            "coalesce(KOLUMNA, 0) > 0 and coalesce(IDDokumentuNadrzednego, 0) = 0 and "
                                            "ID") +
                                 in + QStringLiteral(" order by DATA_ZAPISU, ID"),
                             params);
        const auto day = [](const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); };
        for (; rows && !rows->AtEnd(); rows->Next())
            unnumbered.append({rows->Value(0).toInt(), day(rows->Value(1)), day(rows->Value(2))});
    }
    for (const Unnumbered& entry : unnumbered) {
        auto numbers = db.ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                   {company, 0, 0, entry.booking, QVariant(),
                                    entry.revenue.isValid() ? QVariant(entry.revenue) : QVariant(), QVariant()});
        const int next = numbers && !numbers->AtEnd() ? numbers->Value(0).toInt() : 0;
        if (next <= 0)
            throw Exception(QStringLiteral("Nie udało się ustalić numeru zapisu w księdze."));
        db.Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_KSIEGI = :nr where ID = :id"),
                {{QStringLiteral("nr"), next}, {QStringLiteral("id"), entry.id}});
    }
}

} // namespace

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
        if (toBook)
            numberEntriesMovedIntoBooks(db, ids, company);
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
    PokazPlikXML(xml.toUtf8(), QStringLiteral("%1.xml").arg(declarationId, 8, 10, QChar(u'0')), nullptr);
}

void PokazPlikXML(const QByteArray& content, const QString& fileName, QWidget* owner)
{
    // A folder of its own (0700) that no other user can read, predict or take over; it goes with
    // the file when the viewer closes, and also when showing fails.
    QTemporaryDir folder(QDir(TFolders().GetTymczasowyUzytkownika()).filePath(QStringLiteral("xml-XXXXXX")));
    if (!folder.isValid())
        throw Exception(QStringLiteral("Nie można utworzyć folderu tymczasowego: ") + folder.errorString());
    QFile file(folder.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
    TFXMLViewer viewer(owner);
    viewer.CppWebBrowser1->Navigate(file.fileName());
    UiService::Current().RunModal(viewer);
}

QString TextBeforeSeparator(const QString& text, const QString& separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

} // namespace Dormos
