#include "dormo/edocuments/EDokumentyStore.h"

#include <QPointer>

#include "database/procedures/EDocumentRows.h"
#include "dormo/core/Data.h"
#include "dormo/edocuments/JpkVatHeader.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kColumns = QStringLiteral("d.ID, coalesce(o.ID, 0) as POWIAZANIE, d.NAZWA, d.RODZAJ, d.DODANO, d.ROZMIAR, "
                                        "coalesce(o.TABELA, '') as TABELA, coalesce(o.ID_REKORDU, 0) as REKORD");

QList<TEDokumentWiersz> rowsOf(dormo::db::Recordset rows)
{
    QList<TEDokumentWiersz> list;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TEDokumentWiersz row;
        row.Id = rows->Value(0).toInt();
        row.IdPowiazania = rows->Value(1).toInt();
        row.Nazwa = rows->Value(2).toString();
        row.Rodzaj = rows->Value(3).toInt();
        row.Dodano = rows->Value(4).toString();
        row.Rozmiar = rows->Value(5).toLongLong();
        row.Tabela = rows->Value(6).toString();
        row.IdRekordu = rows->Value(7).toInt();
        list << row;
    }
    return list;
}

} // namespace

TADOConnection& TEDokumentyStore::Connection()
{
    // One per data module: a new sign-in (or a new data module in a test) gets a new one.
    static QPointer<TADOConnection> connection;
    if (!DataM)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    if (!connection || connection->parent() != DataM.data()) {
        delete connection.data();
        auto* opened = new TADOConnection(DataM.data());
        opened->setObjectName(QStringLiteral("EDokumentyConnection"));
        opened->SetConnectionString(TConnectionString::GetConnectionString());
        // Inside an editor's open transaction the documents join it, as the editor's own rows do.
        opened->FollowTransactionsOf(DataM->EditConnection);
        opened->LoginPrompt = false;
        try {
            opened->Open();
        } catch (...) {
            delete opened;
            throw;
        }
        connection = opened;
    }
    return *connection;
}

int TEDokumentyStore::Add(const QByteArray& bytes, const QString& name, int kind, int company, int user,
                          const TEDokumentObiekt* object, const QString& description)
{
    int id = 0;
    Connection().RunInTransaction([&](TADOConnection& db) {
        dormo::database::EDocumentAttachment attachment;
        if (object)
            attachment = {object->Tabela, object->Klucz, object->IdRekordu, object->Rodzaj};
        id = dormo::database::InsertEDocument(db, bytes, name, kind, company, user, object ? &attachment : nullptr,
                                              description);
        // A JPK VAT file keeps its header beside it, for the count of a declaration's period.
        if (const auto header = CzytajNaglowekJPKVAT(bytes)) {
            db.Exec(QStringLiteral("insert into KP_EDOKUMENT_JPK (ID_DOKUMENTU, ID_FIRMY, KOD_FORMULARZA, DATA_OD, "
                                   "DATA_DO, NAZWA, NIP, OPIS) values (:dokument, :firma, :kod, :od, :do_dnia, :nazwa, "
                                   ":nip, :opis)"),
                    {{QStringLiteral("dokument"), id},
                     {QStringLiteral("firma"), company},
                     {QStringLiteral("kod"), header->KodFormularza},
                     {QStringLiteral("od"), header->DataOd.toString(Qt::ISODate)},
                     {QStringLiteral("do_dnia"), header->DataDo.toString(Qt::ISODate)},
                     {QStringLiteral("nazwa"), header->Nazwa},
                     {QStringLiteral("nip"), header->NIP},
                     {QStringLiteral("opis"), header->Opis()}});
        }
        return true;
    });
    return id;
}

QList<TEDokumentWiersz> TEDokumentyStore::OfRecord(const QString& table, int recordId)
{
    return rowsOf(Connection().Query(QStringLiteral("select ") + kColumns +
                                         QStringLiteral(" from KP_EDOKUMENT_OBIEKT o join KP_EDOKUMENT d on d.ID = "
                                                        "o.ID_DOKUMENTU where o.TABELA = :tabela and o.ID_REKORDU = "
                                                        ":rekord order by d.ID, o.ID"),
                                     {{QStringLiteral("tabela"), table}, {QStringLiteral("rekord"), recordId}}));
}

QList<TEDokumentWiersz> TEDokumentyStore::OfCompany(int company)
{
    return rowsOf(Connection().Query(QStringLiteral("select ") + kColumns +
                                         QStringLiteral(" from KP_EDOKUMENT d left join KP_EDOKUMENT_OBIEKT o on "
                                                        "o.ID_DOKUMENTU = d.ID where d.ID_FIRMY = :firma "
                                                        "order by d.DODANO desc, d.ID desc, o.ID"),
                                     {{QStringLiteral("firma"), company}}));
}

QByteArray TEDokumentyStore::Bytes(int documentId)
{
    auto rows = Connection().Query(QStringLiteral("select DANE, SHA256, NAZWA from KP_EDOKUMENT where ID = :id"),
                                   {{QStringLiteral("id"), documentId}});
    if (!rows || rows->AtEnd())
        throw Exception(QStringLiteral("Dokument został usunięty."));
    const QByteArray bytes = rows->Value(0).toByteArray();
    if (dormo::database::EDocumentChecksum(bytes) != rows->Value(1).toString())
        throw Exception(QStringLiteral("Zawartość dokumentu ") + rows->Value(2).toString() +
                        QStringLiteral(" jest uszkodzona: nie zgadza się jej suma kontrolna."));
    return bytes;
}

bool TEDokumentyStore::Remove(int documentId, int attachmentId)
{
    bool removed = false;
    Connection().RunInTransaction([&](TADOConnection& db) {
        if (attachmentId > 0)
            db.Exec(QStringLiteral("delete from KP_EDOKUMENT_OBIEKT where ID = :id and ID_DOKUMENTU = :dokument"),
                    {{QStringLiteral("id"), attachmentId}, {QStringLiteral("dokument"), documentId}});
        removed = db.Exec(QStringLiteral("delete from KP_EDOKUMENT where ID = :dokument and not exists (select 1 "
                                         "from KP_EDOKUMENT_OBIEKT where ID_DOKUMENTU = :dokument)"),
                          {{QStringLiteral("dokument"), documentId}}) > 0;
        return true;
    });
    return removed;
}
