#include "database/procedures/EDocumentRows.h"

#include <QCryptographicHash>
#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

QString EDocumentChecksum(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

int InsertEDocument(TADOConnection& db, const QByteArray& bytes, const QString& name, int kind, int company, int user,
                    const EDocumentAttachment* attachment, const QString& description)
{
    const QVariant key = db.Scalar(
        QStringLiteral("insert into KP_EDOKUMENT (ID_FIRMY, NAZWA, RODZAJ, ROZMIAR, SHA256, DANE, DODAL, DODANO) "
                       "values (:firma, :nazwa, :rodzaj, :rozmiar, :sha, :dane, :dodal, :dodano) returning ID"),
        {{QStringLiteral("firma"), company},
         {QStringLiteral("nazwa"), name},
         {QStringLiteral("rodzaj"), kind},
         {QStringLiteral("rozmiar"), qint64(bytes.size())},
         {QStringLiteral("sha"), EDocumentChecksum(bytes)},
         {QStringLiteral("dane"), bytes},
         {QStringLiteral("dodal"), user},
         {QStringLiteral("dodano"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    bool ok = false;
    const int id = key.toInt(&ok);
    if (!ok || id < 1)
        throw Exception(QStringLiteral("Baza danych nie nadała dokumentowi identyfikatora."));
    if (attachment) {
        db.Exec(QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, "
                               "ID_FIRMY, OPIS) values (:dokument, :tabela, :klucz, :rekord, :rodzaj, :firma, :opis)"),
                {{QStringLiteral("dokument"), id},
                 {QStringLiteral("tabela"), attachment->table},
                 {QStringLiteral("klucz"), attachment->key},
                 {QStringLiteral("rekord"), attachment->record},
                 {QStringLiteral("rodzaj"), attachment->kind},
                 {QStringLiteral("firma"), company},
                 {QStringLiteral("opis"), description}});
    }
    return id;
}

} // namespace dormo::database
