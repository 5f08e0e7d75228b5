// What the database does for the products of tax-order cases: removing a product's own document
// from the e-document store, the document a declaration keeps, the documents report of a period as
// XML, and the JPK file of a readiness record stored and linked for a product.
#include <functional>

#include <QDate>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "database/procedures/TaxOrderProducts.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/RaisedMessage.h"

using namespace dormo::database;

namespace {

constexpr int kCompany = 501;
constexpr int kOtherCompany = 502;
constexpr int kCase = 1;
// Object types of the registry: a declaration and a product of a case.
constexpr int kDeclarationType = 98;
constexpr int kProductType = 183;

// A JPK_V7M file of February 2025 as the JPK program writes its header; tag tells files apart.
QByteArray jpkFile(const QString& tag)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><JPK><Naglowek><KodFormularza "
                          "kodSystemowy=\"JPK_V7M (2)\">JPK_VAT</KodFormularza><WariantFormularza>2</WariantFormularza>"
                          "<CelZlozenia>1</CelZlozenia><Rok>2025</Rok><Miesiac>2</Miesiac></Naglowek><Podmiot1>"
                          "<OsobaNiefizyczna><NIP>5250001234</NIP><PelnaNazwa>Alfa</PelnaNazwa></OsobaNiefizyczna>"
                          "</Podmiot1><Ewidencja>%1</Ewidencja></JPK>")
        .arg(tag)
        .toUtf8();
}

class TaxOrderProductDataTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        for (const auto& [id, name, nip] : {std::tuple{kCompany, "Alfa Sp. z o.o.", "5250001234"},
                                            std::tuple{kOtherCompany, "Beta", "7770001111"}}) {
            Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, DORMO, KP_ID_RODZAJU, "
                                     "KP_Miesiac_Aktualny, KP_HISTORIA) values (:id, :n, :n, :nip, 1, 1, '2025-02-01', 1)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("n"), QString::fromUtf8(name)},
                       {QStringLiteral("nip"), QString::fromLatin1(nip)}});
            Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:id, "
                                     "2025, 1)"),
                      {{QStringLiteral("id"), id}});
        }
        Db().Exec(QStringLiteral("insert into FX_SprawaSlownik (Id, Kod, Opis) values (1, 'Deklaracje', 'Deklaracje')"));
        Db().Exec(QStringLiteral("insert into FX_SprawaTypSlownik (Id, Kod, Nazwa) values (1, 'Miesięczna', 'Miesięczna')"));
        Db().Exec(QStringLiteral("insert into FX_Sprawa (Id, PrgKod, Id_Firma, Rok, Miesiac, Id_FX_SprawaSlownik, "
                                 "Id_FX_SprawaTypSlownik, Id_FX_SprawaStatusSlownik, OkresOd, OkresDo) values (:id, 2, "
                                 ":firma, 2025, 2, 1, 1, 2, '2025-02-01', '2025-02-28')"),
                  {{QStringLiteral("id"), kCase}, {QStringLiteral("firma"), kCompany}});
    }

    // A product of the company's case: a file (kind 1) or a JPK-V7M (kind 5).
    int Product(int id, int kind = 1)
    {
        Db().Exec(QStringLiteral("insert into FX_SprawaProdukt (Id, Id_FX_Sprawa, Id_FX_ProduktSlownik) values (:id, "
                                 ":sprawa, :kind)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("sprawa"), kCase}, {QStringLiteral("kind"), kind}});
        return id;
    }
    QVariant LinkOf(int product)
    {
        return Db().Scalar(QStringLiteral("select ID_DOKUMENTU_PODSTAWOWEGO from FX_SprawaProdukt where Id = :id"),
                           {{QStringLiteral("id"), product}});
    }
    void Link(int product, const QVariant& document)
    {
        Db().Exec(QStringLiteral("update FX_SprawaProdukt set ID_DOKUMENTU_PODSTAWOWEGO = :d where Id = :id"),
                  {{QStringLiteral("d"), document}, {QStringLiteral("id"), product}});
    }
    // A document of the store as the program stores it: attached to the record of the object type
    // (with the registry's table and key), or, for type 0, to nothing.
    int Store(const QByteArray& bytes, int objectType = 0, int record = 0, int company = kCompany, int kind = 27)
    {
        if (objectType == 0)
            return TEDokumentyStore::Add(bytes, QStringLiteral("plik.pdf"), kind, company, kAdministrator, nullptr, {});
        TEDokumentObiekt object;
        int registryKind = -1;
        EXPECT_TRUE(EDokumentyObjectTable(objectType, object.Tabela, object.Klucz, registryKind));
        object.IdRekordu = record;
        object.Rodzaj = kind;
        return TEDokumentyStore::Add(bytes, QStringLiteral("plik.pdf"), kind, company, kAdministrator, &object, {});
    }
    // One more attachment of a stored document.
    void Attach(int document, int objectType, int record)
    {
        TEDokumentObiekt object;
        int kind = -1;
        ASSERT_TRUE(EDokumentyObjectTable(objectType, object.Tabela, object.Klucz, kind));
        Db().Exec(QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, "
                                 "ID_FIRMY) values (:d, :t, :k, :r, 1, :f)"),
                  {{QStringLiteral("d"), document},
                   {QStringLiteral("t"), object.Tabela},
                   {QStringLiteral("k"), object.Klucz},
                   {QStringLiteral("r"), record},
                   {QStringLiteral("f"), kCompany}});
    }
    bool Stored(int document)
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_EDOKUMENT where ID = :id"),
                           {{QStringLiteral("id"), document}})
                   .toInt() == 1;
    }
    int Attachments(int document)
    {
        return Db()
            .Scalar(QStringLiteral("select count(*) from KP_EDOKUMENT_OBIEKT where ID_DOKUMENTU = :id"),
                    {{QStringLiteral("id"), document}})
            .toInt();
    }
    int Documents() { return Db().Scalar(QStringLiteral("select count(*) from KP_EDOKUMENT")).toInt(); }

    // A JPK_V7 readiness record of the company's February 2025, its receipt collected.
    int Record(int id, int company = kCompany, int schema = 8)
    {
        Db().Exec(QStringLiteral("insert into INFORMACJE_SCHEMAT_JPK (ID_INFORMACJE_SCHEMAT_JPK, PRG_KOD, ID_FIRMY, "
                                 "KOD_SCHEMATU, DATA_OD, DATA_DO, STAN, STAN_JPK) values (:id, 2, :f, :s, '2025-02-01', "
                                 "'2025-02-28', 0, 11)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("s"), schema}});
        return id;
    }
    // A send of the record's file; receipt: whether its UPO was collected.
    void Sent(int record, const QByteArray& file, bool receipt, int company = kCompany)
    {
        Db().Exec(QStringLiteral("insert into KP_JPK_WYSYLKA (ID_FIRMY, ID_INFORMACJE_SCHEMAT_JPK, KOD_SYSTEMOWY, "
                                 "NAZWA_PLIKU, PLIK, SERWER, UPO) values (:f, :r, 'JPK_V7M (2)', 'JPK_V7M_2_2025-02.xml', "
                                 ":plik, 'T', :upo)"),
                  {{QStringLiteral("f"), company},
                   {QStringLiteral("r"), record},
                   {QStringLiteral("plik"), QString::fromUtf8(file)},
                   {QStringLiteral("upo"), receipt ? QVariant(QStringLiteral("<UPO/>"))
                                                   : QVariant(QMetaType(QMetaType::QString))}});
    }
};

TEST_F(TaxOrderProductDataTest, DetachingRemovesOnlyTheDocumentTheProductMade)
{
    const int product = Product(11);
    const int other = Product(12);
    struct Case
    {
        const char* what;
        std::function<int()> document;
        bool removed;
    };
    const Case cases[] = {
        {"made for the product", [&] { return Store(QByteArray("a"), kProductType, product); }, true},
        {"also kept by a declaration",
         [&] {
             const int d = Store(QByteArray("b"), kProductType, product);
             Attach(d, kDeclarationType, 700);
             return d;
         },
         false},
        {"chosen from the store", [&] { return Store(QByteArray("c")); }, false},
        {"made for another product", [&] { return Store(QByteArray("d"), kProductType, other); }, false},
        {"still linked by another product",
         [&] {
             const int d = Store(QByteArray("e"), kProductType, product);
             Link(other, d);
             return d;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int document = c.document();
        const int attachments = Attachments(document);
        EXPECT_EQ(FX_eDokumentUsunJezeliZFX(Db(), product, document), c.removed);
        EXPECT_EQ(Stored(document), !c.removed);
        EXPECT_EQ(Attachments(document), c.removed ? 0 : attachments);
        Link(other, QVariant(QMetaType(QMetaType::Int)));
    }

    // No document: nothing is asked of the store.
    const int before = Documents();
    EXPECT_FALSE(FX_eDokumentUsunJezeliZFX(Db(), product, -1));
    EXPECT_EQ(Documents(), before);

    // The procedure as the builder runs it, with the document alone.
    const int own = Store(QByteArray("f"), kProductType, product);
    const int kept = Store(QByteArray("g"));
    Db().ExecProc(QStringLiteral("FX_eDokumentUsunJezeliZFX"), {own});
    Db().ExecProc(QStringLiteral("FX_eDokumentUsunJezeliZFX"), {kept});
    EXPECT_FALSE(Stored(own));
    EXPECT_TRUE(Stored(kept));
}

TEST_F(TaxOrderProductDataTest, DeclarationsDocumentIsTheNewestOfItsOwn)
{
    EXPECT_EQ(FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(Db(), 700), -1);

    const int first = Store(QByteArray("x"), kDeclarationType, 700, kCompany, 1);
    const int another = Store(QByteArray("y"), kDeclarationType, 701, kCompany, 1);
    Store(QByteArray("z"), kProductType, 700);
    EXPECT_EQ(FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(Db(), 700), first);

    const int newest = Store(QByteArray("w"), kDeclarationType, 700, kCompany, 1);
    struct Case
    {
        int program;
        int declaration;
        int expected;
    };
    for (const Case& c : {Case{2, 700, newest}, Case{2, 701, another}, Case{2, 702, -1}, Case{3, 700, -1}}) {
        SCOPED_TRACE(QStringLiteral("program %1, declaration %2").arg(c.program).arg(c.declaration).toStdString());
        EXPECT_EQ(FX_IdDokumentuPodstawowegoDlaDeklaracji_FN(Db(), c.program, c.declaration,
                                                             QStringLiteral("KP_DEKLARACJA"), QStringLiteral("ID")),
                  c.expected);
        auto row = Db().ExecProc(QStringLiteral("FX_IdDokumentuPodstawowegoDlaDeklaracji_FN"),
                                 {c.program, c.declaration, QStringLiteral("KP_DEKLARACJA"), QStringLiteral("ID")});
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_EQ(row->Value(row->ColumnIndex(QStringLiteral("ID"))).toInt(), c.expected);
    }
}

TEST_F(TaxOrderProductDataTest, DocumentsReportListsThePeriodsPostedEntries)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, SkrotNazwy) values (61, :f, 'Sprzedaż', "
                             "'SPR')"),
              {{QStringLiteral("f"), kCompany}});
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) values (81, :f, "
                             "'Nowak', 'Nowak Handel', '1130000111')"),
              {{QStringLiteral("f"), kCompany}});
    const auto entry = [&](int id, int company, const QDate& booked) { return EntryBuilder::Main(id, company, booked); };

    EntryBuilder invoice = entry(1, kCompany, QDate(2025, 2, 3));
    invoice.InRegister(61, 1, QDate(2025, 2, 3))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV/1/2025"))
        .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QDate(2025, 2, 2))
        .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kowalski & Syn <Łódź>"))
        .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5250009999"))
        .Set(QStringLiteral("WARTOSC_NETTO"), 1000.0)
        .Set(QStringLiteral("WARTOSC_VAT"), 230.0)
        .Write(Db());
    // A position of the invoice belongs to it, not beside it.
    EntryBuilder::Child(2, 1, kCompany, QDate(2025, 2, 3)).Write(Db());
    // An entry of the ledger alone, its contractor named by the contractors' list.
    entry(3, kCompany, QDate(2025, 2, 28))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("R/7"))
        .Set(QStringLiteral("ID_KONTRAHENTA"), 81)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 250.5)
        .Write(Db());
    entry(4, kCompany, QDate(2025, 1, 31)).Write(Db());
    entry(5, kCompany, QDate(2025, 3, 1)).Write(Db());
    EntryBuilder::Buffered(6, kCompany, QDate(2025, 2, 5)).Write(Db());
    entry(7, kOtherCompany, QDate(2025, 2, 5)).Write(Db());
    entry(8, kCompany, QDate(2025, 2, 1)).Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set RENUMERUJ = 0 where ID = 8"));

    const QByteArray xml = KP_FX_RAP_DOK(Db(), kCompany, QDate(2025, 2, 1), QDate(2025, 2, 28));
    ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(80).toStdString();
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name().toString(), QStringLiteral("RAP-DOK"));
    const QStringList header{QStringLiteral("Firma"), QStringLiteral("NIP"), QStringLiteral("OkresOd"),
                             QStringLiteral("OkresDo")};
    QStringList headerValues;
    for (const QString& name : header)
        headerValues << reader.attributes().value(name).toString();
    EXPECT_EQ(headerValues, (QStringList{QStringLiteral("Alfa Sp. z o.o."), QStringLiteral("5250001234"),
                                         QStringLiteral("2025-02-01"), QStringLiteral("2025-02-28")}));
    const QStringList fields{QStringLiteral("Rodzaj"),     QStringLiteral("Numer"),           QStringLiteral("DataZapisu"),
                             QStringLiteral("DataWystawienia"), QStringLiteral("Kontrahent"), QStringLiteral("NIP"),
                             QStringLiteral("Netto"),      QStringLiteral("VAT"),             QStringLiteral("Brutto")};
    QList<QStringList> documents;
    while (reader.readNextStartElement()) {
        EXPECT_EQ(reader.name().toString(), QStringLiteral("DOKUMENT"));
        QStringList values;
        for (const QString& name : fields)
            values << reader.attributes().value(name).toString();
        documents << values;
        reader.skipCurrentElement();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    const QList<QStringList> expected{
        {QStringLiteral("SPR"), QStringLiteral("FV/1/2025"), QStringLiteral("2025-02-03"), QStringLiteral("2025-02-02"),
         QStringLiteral("Kowalski & Syn <Łódź>"), QStringLiteral("5250009999"), QStringLiteral("1000.00"),
         QStringLiteral("230.00"), QStringLiteral("1230.00")},
        {QStringLiteral("KPiR"), QStringLiteral("R/7"), QStringLiteral("2025-02-28"), QStringLiteral("2025-02-28"),
         QStringLiteral("Nowak Handel"), QStringLiteral("1130000111"), QStringLiteral("250.50"), QStringLiteral("0.00"),
         QStringLiteral("250.50")},
    };
    EXPECT_EQ(documents, expected);

    // The procedure gives the same document as its one row, and no row for a period without entries.
    auto row = Db().ExecProc(QStringLiteral("KP_FX_RAP_DOK"), {kCompany, QDate(2025, 2, 1), QDate(2025, 2, 28)});
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toByteArray(), xml);
    EXPECT_TRUE(KP_FX_RAP_DOK(Db(), kCompany, QDate(2025, 4, 1), QDate(2025, 4, 30)).isEmpty());
    auto none = Db().ExecProc(QStringLiteral("KP_FX_RAP_DOK"), {kCompany, QDate(2025, 4, 1), QDate(2025, 4, 30)});
    EXPECT_TRUE(!none || none->AtEnd());
}

TEST_F(TaxOrderProductDataTest, JpkFileOfTheRecordIsStoredAndLinkedForTheProduct)
{
    struct Case
    {
        const char* what;
        bool sentWithReceipt;
        bool sentWithoutReceipt;
        bool imported;
        const char* expected; // tag of the file stored, or nullptr: refused
    };
    const Case cases[] = {
        {"sent with its receipt", true, true, true, "wyslany"},
        {"sent without a receipt, imported from the JPK program", false, true, true, "zaimportowany"},
        {"imported only", false, false, true, "zaimportowany"},
        {"no file", false, true, false, nullptr},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        // The JPK files the earlier cases imported are not this case's.
        Db().Exec(QStringLiteral("delete from KP_EDOKUMENT_JPK"));
        const int product = Product(20 + id, 5);
        const int record = Record(40 + id);
        if (c.sentWithReceipt)
            Sent(record, jpkFile(QStringLiteral("wyslany")), true);
        if (c.sentWithoutReceipt)
            Sent(record, jpkFile(QStringLiteral("niepotwierdzony")), false);
        if (c.imported)
            Store(jpkFile(QStringLiteral("zaimportowany")), 0, 0, kCompany, 0);
        const int before = Documents();
        if (!c.expected) {
            EXPECT_TRUE(RaisedMessage([&] { FX_InformacjeJPKDodajDoProduktu_P(Db(), product, record); })
                            .startsWith(QStringLiteral("Nie odnaleziono pliku JPK")));
            EXPECT_TRUE(LinkOf(product).isNull());
            EXPECT_EQ(Documents(), before);
            continue;
        }
        const int document = FX_InformacjeJPKDodajDoProduktu_P(Db(), product, record, 8, true, kAdministrator);
        EXPECT_EQ(LinkOf(product).toInt(), document);
        EXPECT_EQ(Documents(), before + 1);
        // The store reads it back whole (its checksum holds) among the product's documents.
        EXPECT_EQ(TEDokumentyStore::Bytes(document), jpkFile(QString::fromLatin1(c.expected)));
        const QList<TEDokumentWiersz> ofProduct = TEDokumentyStore::OfRecord(QStringLiteral("FX_SprawaProdukt"), product);
        ASSERT_EQ(ofProduct.size(), 1);
        EXPECT_EQ(ofProduct.front().Id, document);
        EXPECT_EQ(ofProduct.front().Rodzaj, 27);
        auto stored = Db().Query(QStringLiteral("select ID_FIRMY, DODAL from KP_EDOKUMENT where ID = :id"),
                                 {{QStringLiteral("id"), document}});
        ASSERT_TRUE(stored && !stored->AtEnd());
        EXPECT_EQ(stored->Value(0).toInt(), kCompany);
        EXPECT_EQ(stored->Value(1).toInt(), kAdministrator);
        // The product's copy is not one more of the company's imported JPK files.
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_EDOKUMENT_JPK where ID_DOKUMENTU = :id"),
                              {{QStringLiteral("id"), document}})
                      .toInt(),
                  0);
    }
}

TEST_F(TaxOrderProductDataTest, AnotherJpkReplacesTheLinkAndKeepsTheEarlierDocument)
{
    const int product = Product(31, 5);
    const int record = Record(51);
    Sent(record, jpkFile(QStringLiteral("pierwszy")), true);
    // As the builder calls it: the product, the record, the schema JPK_V7 and overwriting.
    const auto add = [&](int overwrite) {
        auto row = Db().ExecProc(QStringLiteral("FX_InformacjeJPKDodajDoProduktu_P"), {product, record, 8, overwrite});
        return row && !row->AtEnd() ? row->Value(0).toInt() : 0;
    };
    const int first = add(1);
    ASSERT_GT(first, 0);
    const int second = add(1);
    EXPECT_NE(second, first);
    EXPECT_EQ(LinkOf(product).toInt(), second);
    EXPECT_TRUE(Stored(first));

    // Without overwriting, a product that has its file keeps it and nothing is stored.
    const int before = Documents();
    EXPECT_EQ(add(0), second);
    EXPECT_EQ(LinkOf(product).toInt(), second);
    EXPECT_EQ(Documents(), before);
}

TEST_F(TaxOrderProductDataTest, JpkOfAnotherCompanyOrSchemaIsRefused)
{
    const int product = Product(32, 5);
    const int foreign = Record(61, kOtherCompany);
    Sent(foreign, jpkFile(QStringLiteral("obcy")), true, kOtherCompany);
    const int vat = Record(62, kCompany, 5);
    Sent(vat, jpkFile(QStringLiteral("vat")), true);
    struct Case
    {
        int product;
        int record;
        const char* message;
    };
    const int before = Documents();
    for (const Case& c : {Case{product, foreign, "Plik JPK ID:61 dotyczy innej firmy niż sprawa produktu ID:32."},
                          Case{product, vat, "Informacja o pliku JPK ID:62 dotyczy innego schematu (5) niż wskazany (8)."},
                          Case{product, 99, "Nie odnaleziono informacji o pliku JPK ID:99"},
                          Case{98, foreign, "Nie odnaleziono produktu sprawy ID:98"}}) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(RaisedMessage([&] { FX_InformacjeJPKDodajDoProduktu_P(Db(), c.product, c.record); }),
                  QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(LinkOf(product).isNull());
    EXPECT_EQ(Documents(), before);
}

} // namespace
