#include "database/procedures/TaxOrderProducts.h"

#include <optional>

#include <QVariantMap>
#include <QXmlStreamWriter>

#include "database/procedures/EDocumentRows.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// This program's code among the programs that share the tax-order tables.
constexpr int kThisProgram = 2;
// The store's kind of a product's file, and the product row as the object-type registry names it
// (the store's attachments carry this table and key).
constexpr int kProductDocumentKind = 27;
const QString kProductTable = QStringLiteral("FX_SprawaProdukt");
const QString kProductKey = QStringLiteral("Id");
// The readiness records' code of the schema JPK_V7.
constexpr int kJpkV7Schema = 8;

QString productIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QDate productDateArg(const db::ProcedureCall& call, const QString& name)
{
    const QDate date = call.DateArg(name).Date();
    if (!date.isValid())
        throw EADOError(QStringLiteral("Parameter '%1' is not a date").arg(name));
    return date;
}

QString productAmount(double value)
{
    return QString::number(value, 'f', 2);
}

// The entry's kind as an accountant names it: its VAT register, or else the records it is booked
// in (the record kind of its year, kept as kind x 100).
QString productEntryKind(const QVariant& vatRegister, const QVariant& recordKind)
{
    const QString name = vatRegister.toString().trimmed();
    if (!name.isEmpty())
        return name;
    switch (recordKind.toInt() / 100) {
    case 1:
        return QStringLiteral("KPiR");
    case 2:
        return QStringLiteral("Ewidencja najmu");
    case 3:
        return QStringLiteral("Ewidencja przychodów");
    default:
        return QStringLiteral("Zapis");
    }
}

// The JPK file of a readiness record: its name and bytes.
struct ProductJpkFile
{
    QString name;
    QByteArray bytes;
};

// The file sent for the record whose official receipt was collected (the newest such send), or
// else, for JPK_V7, the newest JPK_V7 file of the company and the record's period imported into
// the store (files the JPK program made and sent outside this program).
std::optional<ProductJpkFile> productJpkFileOf(TADOConnection& connection, int record, int company, int schema, const QString& from,
                                 const QString& to)
{
    auto sent = connection.Query(QStringLiteral("select NAZWA_PLIKU, PLIK from KP_JPK_WYSYLKA where "
                                                "ID_INFORMACJE_SCHEMAT_JPK = :rekord and UPO is not null order by ID desc "
                                                "limit 1"),
                                 {{QStringLiteral("rekord"), record}});
    if (sent && !sent->AtEnd())
        return ProductJpkFile{sent->Value(0).toString(), sent->Value(1).toString().toUtf8()};
    if (schema != kJpkV7Schema)
        return std::nullopt;
    auto imported = connection.Query(
        QStringLiteral("select D.NAZWA, D.DANE from KP_EDOKUMENT_JPK J join KP_EDOKUMENT D on D.ID = J.ID_DOKUMENTU "
                       "where J.ID_FIRMY = :firma and J.DATA_OD = :od and J.DATA_DO = :do_dnia and J.KOD_FORMULARZA in "
                       "('JPK_V7M', 'JPK_V7K') order by D.ID desc limit 1"),
        {{QStringLiteral("firma"), company}, {QStringLiteral("od"), from}, {QStringLiteral("do_dnia"), to}});
    if (imported && !imported->AtEnd())
        return ProductJpkFile{imported->Value(0).toString(), imported->Value(1).toByteArray()};
    return std::nullopt;
}

} // namespace

bool FX_eDokumentUsunJezeliZFX(TADOConnection& connection, int idProduktu, int idDokumentu)
{
    if (idDokumentu < 1)
        return false;
    const QVariantMap keys{{QStringLiteral("dokument"), idDokumentu},
                           {QStringLiteral("tabela"), kProductTable.toUpper()},
                           {QStringLiteral("produkt"), idProduktu}};
    // Attached to the product (or to products), to nothing else, and linked by no product.
    const bool madeForProduct =
        connection
            .Scalar(QStringLiteral(
                        "select case when exists (select 1 from KP_EDOKUMENT_OBIEKT O where O.ID_DOKUMENTU = :dokument "
                        "and upper(O.TABELA) = :tabela and (:produkt <= 0 or O.ID_REKORDU = :produkt)) "
                        "and not exists (select 1 from KP_EDOKUMENT_OBIEKT O where O.ID_DOKUMENTU = :dokument "
                        "and not (upper(O.TABELA) = :tabela and (:produkt <= 0 or O.ID_REKORDU = :produkt))) "
                        "and not exists (select 1 from FX_SprawaProdukt P where P.ID_DOKUMENTU_PODSTAWOWEGO = :dokument) "
                        "then 1 else 0 end"),
                    keys)
            .toInt() == 1;
    if (!madeForProduct)
        return false;
    bool removed = false;
    connection.RunInTransaction([&](TADOConnection& db) {
        db.Exec(QStringLiteral("delete from KP_EDOKUMENT_OBIEKT where ID_DOKUMENTU = :dokument"),
                {{QStringLiteral("dokument"), idDokumentu}});
        removed = db.Exec(QStringLiteral("delete from KP_EDOKUMENT where ID = :dokument"),
                          {{QStringLiteral("dokument"), idDokumentu}}) > 0;
        return true;
    });
    return removed;
}

int FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(TADOConnection& connection, int prgKod, int id, const QString& tabela,
                                               const QString& klucz)
{
    // The store keeps this program's documents only.
    if (prgKod != kThisProgram)
        return -1;
    const QVariant found = connection.Scalar(
        QStringLiteral("select max(ID_DOKUMENTU) from KP_EDOKUMENT_OBIEKT where ID_REKORDU = :rekord and "
                       "upper(TABELA) = :tabela and upper(KLUCZ) = :klucz"),
        {{QStringLiteral("rekord"), id},
         {QStringLiteral("tabela"), tabela.trimmed().toUpper()},
         {QStringLiteral("klucz"), klucz.trimmed().toUpper()}});
    return found.isNull() ? -1 : found.toInt();
}

int FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(TADOConnection& connection, int idDeklaracji)
{
    return FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(connection, kThisProgram, idDeklaracji,
                                                      QStringLiteral("KP_DEKLARACJA"), QStringLiteral("ID"));
}

QByteArray KP_FX_RAP_DOK(TADOConnection& connection, int idFirmy, const QDate& od, const QDate& do_)
{
    // The company's posted main entries booked in the period; child VAT positions belong to their
    // entry, and the summary entry of the amounts from before the company came into the program
    // (RENUMERUJ 0) is no document.
    auto rows = connection.Query(
        QStringLiteral(
            "select coalesce(nullif(trim(R.SkrotNazwy), ''), R.NAZWA), Z.RodzajDzial, Z.NR_DOKUMENTU, Z.DATA_ZAPISU, "
            "Z.DATA_WYSTAWIENIA_FAKTURY, coalesce(nullif(trim(Z.KONTRAHENT_NAZWA), ''), K.NAZWA_PELNA, K.NAZWA), "
            "coalesce(nullif(trim(Z.KONTRAHENT_NIP), ''), K.NIP), Z.ID_REJESTRU_VAT, Z.WARTOSC_NETTO, Z.WARTOSC_VAT, "
            "Z.KWOTA_ZAPISU "
            "from KP_ZAPIS Z "
            "left join KP_REJESTR_VAT R on R.ID = Z.ID_REJESTRU_VAT "
            "left join KONTRAHENT K on K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA "
            "where Z.ID_FIRMY = :firma and Z.IDDokumentuNadrzednego = 0 and Z.RENUMERUJ <> 0 "
            "and Z.DATA_ZAPISU >= :od and Z.DATA_ZAPISU <= :do_dnia "
            "order by Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI, Z.ID"),
        {{QStringLiteral("firma"), idFirmy}, {QStringLiteral("od"), productIso(od)}, {QStringLiteral("do_dnia"), productIso(do_)}});
    if (!rows || rows->AtEnd())
        return {};

    auto company = connection.Query(
        QStringLiteral("select coalesce(nullif(trim(NAZWA_PELNA), ''), NAZWA), NIP from FIRMA where ID_FIRMY = :firma"),
        {{QStringLiteral("firma"), idFirmy}});
    if (!company || company->AtEnd())
        throw EADOError(QStringLiteral("Nie odnaleziono firmy ID:%1").arg(idFirmy));

    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("RAP-DOK"));
    out.writeAttribute(QStringLiteral("Firma"), company->Value(0).toString());
    out.writeAttribute(QStringLiteral("NIP"), company->Value(1).toString());
    out.writeAttribute(QStringLiteral("OkresOd"), productIso(od));
    out.writeAttribute(QStringLiteral("OkresDo"), productIso(do_));
    for (; !rows->AtEnd(); rows->Next()) {
        // An entry of the records alone, outside the VAT registers, carries its amount as net.
        const bool inVatRegister = rows->Value(7).toInt() > 0;
        const double net = rows->Value(inVatRegister ? 8 : 10).toDouble();
        const double vat = inVatRegister ? rows->Value(9).toDouble() : 0.0;
        out.writeStartElement(QStringLiteral("DOKUMENT"));
        out.writeAttribute(QStringLiteral("Rodzaj"), productEntryKind(rows->Value(0), rows->Value(1)));
        out.writeAttribute(QStringLiteral("Numer"), rows->Value(2).toString());
        out.writeAttribute(QStringLiteral("DataZapisu"), rows->Value(3).toString());
        out.writeAttribute(QStringLiteral("DataWystawienia"), rows->Value(4).toString());
        out.writeAttribute(QStringLiteral("Kontrahent"), rows->Value(5).toString());
        out.writeAttribute(QStringLiteral("NIP"), rows->Value(6).toString());
        out.writeAttribute(QStringLiteral("Netto"), productAmount(net));
        out.writeAttribute(QStringLiteral("VAT"), productAmount(vat));
        out.writeAttribute(QStringLiteral("Brutto"), productAmount(net + vat));
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndDocument();
    if (out.hasError())
        throw EADOError(QStringLiteral("Nie udało się zapisać raportu RAP-DOK."));
    return xml;
}

int FX_InformacjeJPKDodajDoProduktu_P(TADOConnection& connection, int idProduktu, int idRekorduJPK, int kodSchematu,
                                      bool nadpisuj, int user)
{
    auto product = connection.Query(
        QStringLiteral("select SP.ID_DOKUMENTU_PODSTAWOWEGO, S.Id_Firma from FX_SprawaProdukt SP join FX_Sprawa S on "
                       "S.Id = SP.Id_FX_Sprawa where SP.Id = :produkt"),
        {{QStringLiteral("produkt"), idProduktu}});
    if (!product || product->AtEnd())
        throw EADOError(QStringLiteral("Nie odnaleziono produktu sprawy ID:%1").arg(idProduktu));
    const QVariant linked = product->Value(0);
    const int caseCompany = product->Value(1).toInt();
    if (!nadpisuj && !linked.isNull())
        return linked.toInt();

    auto record = connection.Query(QStringLiteral("select ID_FIRMY, KOD_SCHEMATU, DATA_OD, DATA_DO from "
                                                  "INFORMACJE_SCHEMAT_JPK where ID_INFORMACJE_SCHEMAT_JPK = :rekord"),
                                   {{QStringLiteral("rekord"), idRekorduJPK}});
    if (!record || record->AtEnd())
        throw EADOError(QStringLiteral("Nie odnaleziono informacji o pliku JPK ID:%1").arg(idRekorduJPK));
    const int company = record->Value(0).toInt();
    const int schema = record->Value(1).toInt();
    const QString from = record->Value(2).toString();
    const QString to = record->Value(3).toString();
    if (schema != kodSchematu)
        throw EADOError(QStringLiteral("Informacja o pliku JPK ID:%1 dotyczy innego schematu (%2) niż wskazany (%3).")
                            .arg(idRekorduJPK)
                            .arg(schema)
                            .arg(kodSchematu));
    // A case's product carries the files of its own company only.
    if (company != caseCompany)
        throw EADOError(QStringLiteral("Plik JPK ID:%1 dotyczy innej firmy niż sprawa produktu ID:%2.")
                            .arg(idRekorduJPK)
                            .arg(idProduktu));
    const std::optional<ProductJpkFile> file = productJpkFileOf(connection, idRekorduJPK, company, schema, from, to);
    if (!file)
        throw EADOError(QStringLiteral("Nie odnaleziono pliku JPK z odebranym UPO dla informacji ID:%1 (okres %2 - %3).")
                            .arg(idRekorduJPK)
                            .arg(from, to));

    int document = 0;
    connection.RunInTransaction([&](TADOConnection& db) {
        // A product's copy of a JPK file is no import of the company's JPK files: it gets no header
        // row of the store's JPK files.
        const EDocumentAttachment attachment{kProductTable, kProductKey, idProduktu, kProductDocumentKind};
        document = InsertEDocument(db, file->bytes, file->name, kProductDocumentKind, company, user, &attachment,
                                   QStringLiteral("Plik JPK produktu sprawy"));
        db.Exec(QStringLiteral("update FX_SprawaProdukt set ID_DOKUMENTU_PODSTAWOWEGO = :dokument where Id = :produkt"),
                {{QStringLiteral("dokument"), document}, {QStringLiteral("produkt"), idProduktu}});
        return true;
    });
    return document;
}

void RegisterTaxOrderProductProcedures()
{
    db::RegisterProcedure({QStringLiteral("FX_eDokumentUsunJezeliZFX"),
                           {QStringLiteral("@ID_DOKUMENTU_PODSTAWOWEGO"), QStringLiteral("@Id_FX_SprawaProdukt")},
                           [](db::ProcedureCall& call) {
                               const QVariant product = call.Arg(QStringLiteral("@Id_FX_SprawaProdukt"));
                               FX_eDokumentUsunJezeliZFX(
                                   call.Connection,
                                   product.isNull() ? 0 : int(call.IntArg(QStringLiteral("@Id_FX_SprawaProdukt"))),
                                   int(call.IntArg(QStringLiteral("@ID_DOKUMENTU_PODSTAWOWEGO"))));
                           }});
    db::RegisterProcedure(
        {QStringLiteral("FX_IdDokumentuPodstawowegoDlaDeklaracji_FN"),
         {QStringLiteral("@PrgKod"), QStringLiteral("@Id"), QStringLiteral("@Tabela"), QStringLiteral("@Klucz")},
         [](db::ProcedureCall& call) {
             db::RowSet rows;
             rows.columns = {QStringLiteral("ID")};
             rows.AddRow({FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(
                 call.Connection, int(call.IntArg(QStringLiteral("@PrgKod"))), int(call.IntArg(QStringLiteral("@Id"))),
                 call.Arg(QStringLiteral("@Tabela")).toString(), call.Arg(QStringLiteral("@Klucz")).toString())});
             call.Results.push_back(std::move(rows));
         }});
    db::RegisterProcedure({QStringLiteral("KP_FX_RAP_DOK"),
                           {QStringLiteral("@IdFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("KP_FX_RAP_DOK")};
                               const QByteArray xml = KP_FX_RAP_DOK(
                                   call.Connection, int(call.IntArg(QStringLiteral("@IdFirmy"))),
                                   productDateArg(call, QStringLiteral("@DataOd")), productDateArg(call, QStringLiteral("@DataDo")));
                               if (!xml.isEmpty())
                                   rows.AddRow({xml});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure(
        {QStringLiteral("FX_InformacjeJPKDodajDoProduktu_P"),
         {QStringLiteral("@Id_FX_SprawaProdukt"), QStringLiteral("@ID_INFORMACJE_SCHEMAT_JPK"),
          QStringLiteral("@KodSchematu"), QStringLiteral("@Nadpisuj"), QStringLiteral("@ID_UZYTKOWNIKA")},
         [](db::ProcedureCall& call) {
             const QVariant user = call.Arg(QStringLiteral("@ID_UZYTKOWNIKA"));
             db::RowSet rows;
             rows.columns = {QStringLiteral("ID_DOKUMENTU")};
             rows.AddRow({FX_InformacjeJPKDodajDoProduktu_P(
                 call.Connection, int(call.IntArg(QStringLiteral("@Id_FX_SprawaProdukt"))),
                 int(call.IntArg(QStringLiteral("@ID_INFORMACJE_SCHEMAT_JPK"))),
                 int(call.IntArg(QStringLiteral("@KodSchematu"))), call.IntArg(QStringLiteral("@Nadpisuj")) != 0,
                 user.isNull() ? 0 : int(call.IntArg(QStringLiteral("@ID_UZYTKOWNIKA"))))});
             call.Results.push_back(std::move(rows));
         }});
}

} // namespace dormo::database
