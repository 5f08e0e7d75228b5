// The search base of the document search: a saved purchase is described once and kept current,
// its description outlives the entry; the update window reached from the main menu rebuilds all
// nine kinds, a partial run keeps the rows of earlier and deleted documents, and a failing or
// stopped run leaves its frames as they were and the indexes in place.
#include <cmath>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ledger/EntryPurchase.h"
#include "../ledger/LedgerBrowserFixture.h"
#include "database/procedures/SearchBase.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/maintenance/AktualizacjaBazyWyszukiwania.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Dialect.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/DateTime.h"
#include "support/ClerkRights.h"
#include "support/ScriptedUi.h"

namespace {

const QString kUpdateDone = QStringLiteral("Aktualizacja zakończona");
const QString kConfirmDelete = QStringLiteral("Czy potwierdzasz usunięcie");

class SearchBaseTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
    }

    int Company() const { return Current.Company; }

    void Sql(const QString& sql, QVariantMap params = {})
    {
        if (sql.contains(QStringLiteral(":f"))) params.insert(QStringLiteral("f"), Company());
        if (sql.contains(QStringLiteral(":p"))) params.insert(QStringLiteral("p"), Current.Partner);
        Db().Exec(sql, params);
    }

    // The metric row of a document, column by column; empty when there is none.
    QVariantMap Metric(int type, int id)
    {
        static const QStringList names{QStringLiteral("IDTypu"),        QStringLiteral("Numer"),
                                       QStringLiteral("DataOd_Txt"),    QStringLiteral("TypWlasciciela"),
                                       QStringLiteral("IDWlasciciela"), QStringLiteral("NazwaWlasciciela"),
                                       QStringLiteral("KwotaN"),        QStringLiteral("KwotaV"),
                                       QStringLiteral("KwotaZ"),        QStringLiteral("Metryka"),
                                       QStringLiteral("MetrykaNorm"),   QStringLiteral("Uzytkownik"),
                                       QStringLiteral("Dotyczy")};
        const auto rows = Db().Query(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
                                         QStringLiteral(" from KP_HISTORIA_2 where IDTypu = :t and IDOryginalu = :id"),
                                     {{QStringLiteral("t"), type}, {QStringLiteral("id"), id}});
        QVariantMap row;
        if (rows && !rows->AtEnd())
            for (int i = 0; i < names.size(); ++i)
                row.insert(names[i], rows->Value(i));
        return row;
    }
    int MetricRows(int id)
    {
        return Db()
            .Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2 where IDOryginalu = :id"), {{QStringLiteral("id"), id}})
            .toInt();
    }

    // Whether the engine holds the search index (a table of its own on SQLite, an index on the
    // server) and the base's other indexes the rebuild drops and makes again.
    bool SearchIndexPresent()
    {
        const bool sqlite = Db().dialect().engine() == dormo::db::Engine::SQLite;
        for (const char* name : {"IX_Metryka", "IX_TypDataOdDataDoMetryka", "IX_KP_HISTORIA_2_DATA_ID"}) {
            const QString sql = sqlite ? QStringLiteral("select count(*) from sqlite_master where name = :n")
                                       : QStringLiteral("select count(*) from pg_indexes where lower(indexname) = lower(:n)");
            if (Db().Scalar(sql, {{QStringLiteral("n"), QString::fromLatin1(name)}}).toInt() != 1) return false;
        }
        return true;
    }
    // The rows the search index finds for a lower-case word (through the index's own operator on
    // SQLite; the server picks its index for LIKE by itself).
    QList<int> FoundByIndex(const QString& word)
    {
        const bool sqlite = Db().dialect().engine() == dormo::db::Engine::SQLite;
        // As the search window does before it reads the index.
        dormo::database::CatchUpSearchIndex(Db());
        const auto rows = Db().Query(
            sqlite ? QStringLiteral("select H.IDOryginalu from KP_HISTORIA_2 H where H.ID in (select rowid from IX_Metryka "
                                    "where MetrykaNorm like :w) order by 1")
                   : QStringLiteral("select IDOryginalu from KP_HISTORIA_2 where MetrykaNorm like :w order by 1"),
            {{QStringLiteral("w"), u'%' + word + u'%'}});
        QList<int> ids;
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }

    // One document of each kind, dated in February 2024.
    void OneDocumentOfEachKind()
    {
        EntryBuilder::Main(9001, Company(), QDate(2024, 2, 5)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 8")).Write(Db());
        EntryBuilder::Main(9002, Company(), QDate(2024, 2, 6))
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 6"))
            .Set(QStringLiteral("KOLUMNA"), 0)
            .Write(Db());
        Sql(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, Kontrahent_Nazwa) values "
                           "(9023, :f, 'DW 23', '2024-02-07', 23.00, 'Żwirownia Łąki')"));
        Sql(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID, ID_EWIDENCJI, ID_UDZIALOWCA, DATA, OPIS, KWOTA) values "
                           "(9028, 1, :p, '2024-02-08', 'Darowizna', 28.00)"));
        Sql(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, Nazwa) "
                           "values (9030, 1, :f, 1, '2024-02-01', 'VAT-7'), (9130, 1, :p, -1, '2024-02-01', 'PIT-36')"));
        Sql(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, DATA_PRZYJECIA, "
                           "WARTOSC_PRZYJECIA) values (9031, :f, 'Koparka', 'ST 31', '2024-02-09', 31000.00)"));
        Sql(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Numer, Data, Kwota, "
                           "Nazwa_Platnika) values (9036, :f, 'KP 36', '2024-02-10', 36.00, 'Jan Nowak')"));
        Sql(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, NUMER, DATA_UMOWY, KWOTA) values "
                           "(9049, :f, 'UZ 49', '2024-02-11', 4900.00)"));
        Sql(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, RACHUNEK_DATA, "
                           "RACHUNEK_NUMER, BRUTTO) values (9121, 1, 9049, 2, '2024-02-12', 'R 121', 4900.00)"));
    }

    QString FrameStatus(TFAktualizacjaBazyWyszukiwania& form, int tag)
    {
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames)
            if (frame->Tag == tag) return frame->lbStatus->text();
        ADD_FAILURE() << "no frame of kind " << tag;
        return {};
    }
    TAktualizacjaBazyWyszukiwaniaFr* Frame(TFAktualizacjaBazyWyszukiwania& form, int tag)
    {
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames)
            if (frame->Tag == tag) return frame;
        return nullptr;
    }
    QVariant UpdatedAt()
    {
        return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("ZaktualizowanoMetryki"), QVariant(), TOpcjeSystemowe::KindDate,
                                              TOpcjeSystemowe::ScopeProgram, 0, 0);
    }
    // The update window as the document search opens it (no frame ticked).
    void RunUpdate(const std::function<void(TFAktualizacjaBazyWyszukiwania&)>& step)
    {
        bool shown = false;
        Ui->QueueForm<TFAktualizacjaBazyWyszukiwania>([&](TFAktualizacjaBazyWyszukiwania& form) {
            shown = true;
            step(form);
        });
        TFAktualizacjaBazyWyszukiwania update(Window.get());
        update.ShowModal();
        EXPECT_TRUE(shown);
    }
};

// Amounts with their text: "." and two decimals, rounded half away from zero as the amount's
// double holds it.
const std::pair<double, const char*> kAmounts[] = {
    {0.0, "0.00"},           {-0.004, "0.00"},     {0.005, "0.01"},   {-0.005, "-0.01"},
    {0.125, "0.13"},         {2.675, "2.68"},      {-1.5, "-1.50"},   {1230.0, "1230.00"},
    {1000.1, "1000.10"},     {-99.995, "-100.00"}, {12.3449, "12.34"}, {9999999999999.99, "9999999999999.99"},
    {-9999999999999.99, "-9999999999999.99"},      {1e16, "10000000000000000.00"},
};

// Metrics with their normal form: lower case without Polish diacritics.
const std::pair<const char*, const char*> kMetrics[] = {
    {"Zakup TOWARÓW", "zakup towarow"},
    {"ŻÓŁĆ gęślą jaźń", "zolc gesla jazn"},
    {"Café 12,50 zł", "café 12,50 zl"},
    {"CAFÉ ŁÓDŹ", "café lodz"},
    {"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż AZ@[`az{", "acelnoszz acelnoszz az@[`az{"},
    {"Straße ÉTÉ Ñ Żółw", "straße été ñ zolw"},
    {"", ""},
};

// The amounts and the metric as the base writes them for the search (SQLite computes them in the
// program).
TEST(SearchBaseTexts, AmountsAndMetricsAreWrittenAsTheSearchMatchesThem)
{
    for (const auto& [amount, text] : kAmounts)
        EXPECT_EQ(dormo::database::AmountText(amount), QString::fromLatin1(text)) << amount;
    for (const auto& [metric, normal] : kMetrics)
        EXPECT_EQ(dormo::database::NormalizeMetric(QString::fromUtf8(metric)), QString::fromUtf8(normal)) << metric;
}

// The statements that write the base call the amounts' and the metric's functions on every row;
// SQLite's calls of them write the texts above, whatever the engine holds: a real or an integer
// amount, a text, null; a metric of ASCII and Polish letters, or holding other letters of the
// same two-byte range, of three bytes or four.
TEST_F(SearchBaseTest, TheStatementsFunctionsWriteTheAmountsAndMetricsAsTheProgramDoes)
{
    if (Db().dialect().engine() != dormo::db::Engine::SQLite) GTEST_SKIP() << "the server's functions are SQL of its own";
    const auto amountOf = [&](const QVariant& value) {
        return Db().Scalar(QStringLiteral("select KP_KwotaTekst(:x)"), {{QStringLiteral("x"), value}});
    };
    for (const auto& [amount, text] : kAmounts) {
        EXPECT_EQ(amountOf(amount).toString(), QString::fromLatin1(text)) << amount;
        if (amount == std::trunc(amount) && std::abs(amount) < 1e15) {
            EXPECT_EQ(amountOf(qlonglong(amount)).toString(), QString::fromLatin1(text)) << amount;
        }
    }
    EXPECT_EQ(amountOf(QStringLiteral("12.345")).toString(), dormo::database::AmountText(12.345));
    EXPECT_TRUE(amountOf(QStringLiteral("dwanaście")).isNull());
    EXPECT_TRUE(amountOf(QVariant()).isNull());

    const auto normalOf = [&](const QVariant& value) {
        return Db().Scalar(QStringLiteral("select KP_MetrykaNorm(:t)"), {{QStringLiteral("t"), value}});
    };
    for (const auto& [metric, normal] : kMetrics)
        EXPECT_EQ(normalOf(QString::fromUtf8(metric)).toString(), QString::fromUtf8(normal)) << metric;
    for (const char* metric : {"Öl ŘEKA Ā ą", "zł 12 € ŁÓDŹ", "Ż 😀 Ó", "İstanbul Łódź", "ÀÁÂ ĄĀ žŻ"})
        EXPECT_EQ(normalOf(QString::fromUtf8(metric)).toString(), dormo::database::NormalizeMetric(QString::fromUtf8(metric)))
            << metric;
    EXPECT_EQ(normalOf(qlonglong(1234)).toString(), QStringLiteral("1234"));
    EXPECT_TRUE(normalOf(QVariant()).isNull());
}

TEST_F(SearchBaseTest, ASavedPurchaseIsDescribedOnceKeptCurrentAndOutlivesItsDeletion)
{
    // The history of entries is not monitored (the switch is off on a fresh database): the
    // description is written all the same.
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto save = [&](double net, bool insert) {
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            if (insert) {
                form.SetBookingDate(QDate(2025, 3, 10));
                form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                            QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
                FillPurchase(form, QStringLiteral("FV 12/2025"), net);
            } else {
                form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(net);
                form.KwotaGlowna->VAT->Recalculate(true);
                form.CopySettlementAmount();
            }
            form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "the form stayed open after OK";
        });
        (insert ? list->BInsert : list->BUpdate)->click();
    };
    save(1000.00, true);
    const int id = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = 'FV 12/2025'")).toInt();
    ASSERT_GT(id, 0) << "nothing was saved";

    QVariantMap row = Metric(8, id);
    ASSERT_FALSE(row.isEmpty()) << "the save wrote no metric row";
    EXPECT_EQ(row[QStringLiteral("Numer")].toString(), QStringLiteral("FV 12/2025"));
    EXPECT_EQ(row[QStringLiteral("DataOd_Txt")].toString(), QStringLiteral("20250310"));
    EXPECT_EQ(row[QStringLiteral("TypWlasciciela")].toInt(), 1);
    EXPECT_EQ(row[QStringLiteral("IDWlasciciela")].toInt(), Company());
    EXPECT_EQ(row[QStringLiteral("NazwaWlasciciela")].toString(), FirstCompanyName);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaN")].toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaV")].toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaZ")].toDouble(), 1230.00);
    EXPECT_EQ(row[QStringLiteral("Uzytkownik")].toString(), QStringLiteral("Administrator"));
    const QString metric = row[QStringLiteral("Metryka")].toString();
    for (const char* part : {"FV 12/2025", "10.03.2025", "Hurtownia Wiślana", "5260250995", "1000.00", "230.00", "1230.00"})
        EXPECT_TRUE(metric.contains(QString::fromUtf8(part))) << part << " missing from: " << metric.toStdString();
    EXPECT_EQ(row[QStringLiteral("MetrykaNorm")].toString(), dormo::database::NormalizeMetric(metric));
    EXPECT_TRUE(row[QStringLiteral("MetrykaNorm")].toString().contains(QStringLiteral("hurtownia wislana")));
    EXPECT_EQ(FoundByIndex(QStringLiteral("wislana")), QList<int>{id}) << "the search index missed the save";

    // Edited: still one row, with the new amounts.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    save(2000.00, false);
    EXPECT_EQ(MetricRows(id), 1);
    row = Metric(8, id);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaN")].toDouble(), 2000.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaV")].toDouble(), 460.00);
    EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaZ")].toDouble(), 2460.00);
    EXPECT_TRUE(row[QStringLiteral("Metryka")].toString().contains(QStringLiteral("2460.00")));

    // Deleted: the entry goes, its description stays.
    list->RefreshGrid();
    list->DBGrid->SetMarkedKeys({QString::number(id)});
    Ui->QueueAnswer(kConfirmDelete, IDYES);
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 0);
    EXPECT_EQ(MetricRows(id), 1);
    EXPECT_DOUBLE_EQ(Metric(8, id)[QStringLiteral("KwotaZ")].toDouble(), 2460.00);
}

TEST_F(SearchBaseTest, TheMainMenuRebuildsAllNineKindsFromTheStart)
{
    OneDocumentOfEachKind();
    const QString company = FirstCompanyName;
    const QString partner =
        Db().Scalar(QStringLiteral("select trim(NAZWISKO || ' ' || IMIE_1) from KP_UDZIALOWIEC where ID = :p"),
                    {{QStringLiteral("p"), Current.Partner}})
            .toString();
    bool shown = false;
    Ui->QueueForm<TFAktualizacjaBazyWyszukiwania>([&](TFAktualizacjaBazyWyszukiwania& form) {
        shown = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja metryk dokumentów w bazie"));
        EXPECT_EQ(form.Button1->text(), QStringLiteral("Uruchom aktualizację metryk dokumentów w bazie"));
        EXPECT_TRUE(form.BOK->isHidden());
        EXPECT_EQ(form.BAnuluj->text(), QStringLiteral("Zamknij"));
        ASSERT_EQ(form.Frames.size(), 9);
        QList<int> order;
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames) {
            order << frame->Tag;
            EXPECT_TRUE(frame->cbObiekt->isChecked());
            EXPECT_FALSE(frame->isEnabled()) << "frame " << frame->Tag << " can be changed";
            EXPECT_EQ(frame->lbStatus->text(), QStringLiteral("nie wykonano"));
        }
        EXPECT_EQ(order, (QList<int>{8, 6, 23, 28, 31, 30, 36, 49, 121}));
        Ui->ExpectMessage(kUpdateDone);
        form.Button1->click();
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames)
            EXPECT_EQ(frame->lbStatus->text(), QStringLiteral("wykonano")) << "frame " << frame->Tag;
        EXPECT_FALSE(form.isVisible()) << "a completed run closes the window";
    });
    RunCommand(QStringLiteral("mAktualizacjaMetryk"));
    ASSERT_TRUE(shown);
    const ScriptedUi::Shown done = Ui->Requests().last();
    EXPECT_EQ(done.caption, QStringLiteral("Informacja"));
    EXPECT_EQ(UpdatedAt().value<TDateTime>().Date(), QDate::currentDate());
    EXPECT_TRUE(SearchIndexPresent());

    const struct
    {
        int type;
        int id;
        const char* number;
        int ownerType;
        bool partnerOwned;
        const char* day;
        double value;
    } cases[] = {
        {8, 9001, "FZ 8", 1, false, "20240205", 100.00},      {6, 9002, "FV 6", 1, false, "20240206", 100.00},
        {23, 9023, "DW 23", 1, false, "20240207", 23.00},     {28, 9028, "", -1, true, "20240208", 28.00},
        {30, 9030, "VAT-7", 1, false, "20240201", 0.0},       {30, 9130, "PIT-36", -1, true, "20240201", 0.0},
        {31, 9031, "ST 31", 1, false, "20240209", 31000.00},  {36, 9036, "KP 36", 1, false, "20240210", 36.00},
        {49, 9049, "UZ 49", 1, false, "20240211", 4900.00},   {121, 9121, "R 121", 1, false, "20240212", 4900.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QVariantMap row = Metric(c.type, c.id);
        ASSERT_FALSE(row.isEmpty()) << "kind " << c.type << " was not described";
        EXPECT_EQ(MetricRows(c.id), 1);
        EXPECT_EQ(row[QStringLiteral("Numer")].toString(), QString::fromUtf8(c.number));
        EXPECT_EQ(row[QStringLiteral("TypWlasciciela")].toInt(), c.ownerType);
        EXPECT_EQ(row[QStringLiteral("IDWlasciciela")].toInt(), c.partnerOwned ? Current.Partner : Company());
        EXPECT_EQ(row[QStringLiteral("NazwaWlasciciela")].toString(), c.partnerOwned ? partner : company);
        EXPECT_EQ(row[QStringLiteral("DataOd_Txt")].toString(), QString::fromLatin1(c.day));
        EXPECT_DOUBLE_EQ(row[QStringLiteral("KwotaZ")].toDouble(), c.value);
        EXPECT_FALSE(row[QStringLiteral("Dotyczy")].toString().isEmpty());
        if (c.number[0] != '\0') {
            EXPECT_TRUE(row[QStringLiteral("Metryka")].toString().contains(QString::fromUtf8(c.number)));
        }
    }
    // Polish letters are found without their marks, in any case.
    EXPECT_EQ(FoundByIndex(QStringLiteral("zwirownia laki")), QList<int>{9023});
}

// A rebuild names as the saver the user of the entry's newest history row of either type its
// saves record (8 for the ledger, 102 for its VAT register), whatever the other kinds' rows or
// the order of the types say.
TEST_F(SearchBaseTest, ARebuildNamesTheUserOfTheEntrysNewestHistoryRow)
{
    OneDocumentOfEachKind();
    for (const auto& [id, name] : {std::pair{71, "jkowal"}, std::pair{72, "anowak"}, std::pair{73, "pzielin"}})
        Sql(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (:u, :n, '', 1)"),
            {{QStringLiteral("u"), id}, {QStringLiteral("n"), QString::fromLatin1(name)}});
    const struct
    {
        int id;
        int type;
        int entry;
        int user;
    } history[] = {
        {5001, 102, 9001, 71}, // older, of the register
        {5003, 8, 9001, 72},   // the newest of the entry's own types
        {5002, 102, 9001, 71},
        {5004, 23, 9001, 73},  // another kind under the same number
        {5005, 8, 9002, 73},   // another entry
    };
    for (const auto& h : history)
        Sql(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, IDUzytkownika, DataModyfikacji) "
                           "values (:i, :t, 2, :o, :u, '2024-02-05 10:00:00')"),
            {{QStringLiteral("i"), h.id}, {QStringLiteral("t"), h.type}, {QStringLiteral("o"), h.entry},
             {QStringLiteral("u"), h.user}});
    RunUpdate([&](TFAktualizacjaBazyWyszukiwania& form) {
        for (int tag : {8, 6, 23}) {
            TAktualizacjaBazyWyszukiwaniaFr* frame = Frame(form, tag);
            ASSERT_NE(frame, nullptr);
            frame->cbObiekt->click();
        }
        Ui->ExpectMessage(kUpdateDone);
        form.Button1->click();
        EXPECT_EQ(FrameStatus(form, 23), QStringLiteral("wykonano"));
    });
    EXPECT_EQ(Metric(8, 9001)[QStringLiteral("Uzytkownik")].toString(), QStringLiteral("anowak"));
    EXPECT_EQ(Metric(6, 9002)[QStringLiteral("Uzytkownik")].toString(), QStringLiteral("pzielin"));
    // A document without history rows has no saver.
    EXPECT_TRUE(Metric(23, 9023)[QStringLiteral("Uzytkownik")].isNull());
}

TEST_F(SearchBaseTest, TheMenuCommandOpensNothingWithoutEntriesAndIsRefusedWithoutTheRight)
{
    // No entry of the company up to this year: nothing opens.
    const qsizetype before = Ui->Requests().size();
    RunCommand(QStringLiteral("mAktualizacjaMetryk"));
    EXPECT_EQ(Ui->Requests().size(), before);

    EntryBuilder::Main(9001, Company(), QDate(2024, 2, 5)).Write(Db());
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Wyszuk.Aktualizacja.AktBazyWysz")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:"));
    RunCommand(QStringLiteral("mAktualizacjaMetryk"));
    const ScriptedUi::Shown refusal = Ui->Requests().last();
    EXPECT_TRUE(refusal.text.contains(QStringLiteral("Aktualizacja bazy wyszukiwania")))
        << refusal.text.toStdString() << " / " << refusal.caption.toStdString();
}

TEST_F(SearchBaseTest, ARunWithNoKindTickedOnlyRestoresTheIndexesAndRecordsTheTime)
{
    OneDocumentOfEachKind();
    RunUpdate([&](TFAktualizacjaBazyWyszukiwania& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja bazy wyszukiwania"));
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames) {
            EXPECT_FALSE(frame->cbObiekt->isChecked());
            EXPECT_FALSE(frame->cbWszystkie->isEnabled());
            EXPECT_FALSE(frame->dtDataOd->isEnabled());
        }
        Ui->ExpectMessage(kUpdateDone);
        form.Button1->click();
        for (TAktualizacjaBazyWyszukiwaniaFr* frame : form.Frames)
            EXPECT_EQ(frame->lbStatus->text(), QStringLiteral("nie wykonano"));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2")).toInt(), 0);
    EXPECT_EQ(UpdatedAt().value<TDateTime>().Date(), QDate::currentDate());
    EXPECT_TRUE(SearchIndexPresent());
}

// A run from a start date replaces only the rows of the documents dated from then on: the rows of
// earlier documents and of documents deleted since stay, and so do the other kinds' rows.
TEST_F(SearchBaseTest, ARunFromADateRebuildsOnlyTheDocumentsFromThatDate)
{
    EntryBuilder::Main(9101, Company(), QDate(2023, 6, 1)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("A/2023")).Write(Db());
    EntryBuilder::Main(9102, Company(), QDate(2024, 3, 1)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("B/2024")).Write(Db());
    EntryBuilder::Main(9103, Company(), QDate(2024, 4, 1)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("C/2024")).Write(Db());
    EntryBuilder::Main(9104, Company(), QDate(2024, 4, 2))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("D/2024"))
        .Set(QStringLiteral("KOLUMNA"), 0)
        .Write(Db());
    for (int type : {8, 6})
        Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {type, QStringLiteral("19000101")});
    ASSERT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2")).toInt(), 4);
    Sql(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = NR_DOKUMENTU || ' popr.' where ID in (9101, 9102, 9104)"));
    Sql(QStringLiteral("delete from KP_ZAPIS where ID = 9103"));

    RunUpdate([&](TFAktualizacjaBazyWyszukiwania& form) {
        TAktualizacjaBazyWyszukiwaniaFr* ledger = Frame(form, 8);
        ASSERT_NE(ledger, nullptr);
        ledger->cbObiekt->click();
        EXPECT_TRUE(ledger->cbWszystkie->isEnabled());
        EXPECT_FALSE(ledger->dtDataOd->isEnabled());
        ledger->cbWszystkie->click();
        EXPECT_TRUE(ledger->dtDataOd->isEnabled());
        EXPECT_EQ(ledger->dtDataOd->date(), QDate::currentDate());
        ledger->dtDataOd->setDate(QDate(2024, 1, 1));
        Ui->ExpectMessage(kUpdateDone);
        form.Button1->click();
        EXPECT_EQ(ledger->lbStatus->text(), QStringLiteral("wykonano"));
        EXPECT_EQ(FrameStatus(form, 6), QStringLiteral("nie wykonano"));
    });
    EXPECT_EQ(Metric(8, 9101)[QStringLiteral("Numer")].toString(), QStringLiteral("A/2023"));
    EXPECT_EQ(Metric(8, 9102)[QStringLiteral("Numer")].toString(), QStringLiteral("B/2024 popr."));
    EXPECT_EQ(Metric(8, 9103)[QStringLiteral("Numer")].toString(), QStringLiteral("C/2024")) << "a deleted document's row went";
    EXPECT_EQ(Metric(6, 9104)[QStringLiteral("Numer")].toString(), QStringLiteral("D/2024"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2")).toInt(), 4);
}

// A kind that fails keeps its frame at the step that failed, shows the error and leaves the
// kind's rows and the indexes in place; a run stopped between kinds does the same for the kinds
// it did not reach.
TEST_F(SearchBaseTest, AFailingOrStoppedRunLeavesTheRowsAndTheIndexesInPlace)
{
    OneDocumentOfEachKind();
    Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {49, QStringLiteral("19000101")});
    Sql(QStringLiteral("alter table KP_UMOWA rename to KP_UMOWA_ODLOZONA"));
    RunUpdate([&](TFAktualizacjaBazyWyszukiwania& form) {
        form.WybierzWszystkieObiekty();
        // The engine's own words for the missing table.
        const bool sqlite = Db().dialect().engine() == dormo::db::Engine::SQLite;
        Ui->ExpectMessage(sqlite ? QStringLiteral("KP_UMOWA") : QStringLiteral("kp_umowa"));
        form.Button1->click();
        EXPECT_EQ(FrameStatus(form, 36), QStringLiteral("wykonano"));
        EXPECT_EQ(FrameStatus(form, 49), QStringLiteral("usuwanie poprzednich wpisów"));
        EXPECT_EQ(FrameStatus(form, 121), QStringLiteral("nie wykonano"));
        EXPECT_TRUE(form.isVisible()) << "a failed run closed the window";
        EXPECT_TRUE(form.Button1->isEnabled());
        form.BAnuluj->click();
    });
    Sql(QStringLiteral("alter table KP_UMOWA_ODLOZONA rename to KP_UMOWA"));
    EXPECT_FALSE(Metric(49, 9049).isEmpty()) << "the failed kind lost its rows";
    EXPECT_TRUE(Metric(121, 9121).isEmpty());
    EXPECT_TRUE(UpdatedAt().isNull()) << "a failed run recorded its time";
    EXPECT_TRUE(SearchIndexPresent()) << "a failed run left the indexes away";
    EXPECT_FALSE(Metric(36, 9036).isEmpty()) << "the kinds before the failing one were not done";

    Db().Exec(QStringLiteral("delete from KP_HISTORIA_2"));
    RunUpdate([&](TFAktualizacjaBazyWyszukiwania& form) {
        form.WybierzWszystkieObiekty();
        // The user stops the run while the first kind is being done.
        QObject::connect(&form, &TFAktualizacjaBazyWyszukiwania::KindDone, &form, [&form](int tag) {
            if (tag == 8) form.BPrzerwij->click();
        });
        Ui->ExpectMessage(QStringLiteral("Aktualizacja przerwana"));
        form.Button1->click();
        EXPECT_EQ(FrameStatus(form, 8), QStringLiteral("wykonano"));
        EXPECT_EQ(FrameStatus(form, 6), QStringLiteral("nie wykonano"));
        form.BAnuluj->click();
    });
    EXPECT_FALSE(Metric(8, 9001).isEmpty());
    EXPECT_TRUE(Metric(6, 9002).isEmpty());
    EXPECT_TRUE(UpdatedAt().isNull());
    EXPECT_TRUE(SearchIndexPresent());
    EXPECT_EQ(FoundByIndex(QStringLiteral("fz 8")), QList<int>{9001});
}

} // namespace
