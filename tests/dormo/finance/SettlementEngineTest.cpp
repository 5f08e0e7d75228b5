// The settlement engine on the caller's transaction: remaining amounts of entries and documents
// read back after commit, the immediate settlement of an entry paid on receipt and its later
// updates and removal, exchange differences, the mapping to main entries and the delete hooks.
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

#include <QStringList>

#include "../ledger/LedgerFixture.h"
#include "database/procedures/Settlements.h"
#include "dormo/finance/Rozliczenia.h"
#include "dormo/ledger/Links.h"
#include "support/QtPrinters.h"

namespace {

using namespace dormo::database;

class SettlementEngineTest : public LedgerInCompany
{
protected:
    void SetUp() override
    {
        LedgerInCompany::SetUp();
        EnterLedgerCompany(7);
    }

    struct EntrySpec
    {
        QString currency = QStringLiteral("PLN");
        double value = 0;
        double valueInCurrency = 0;
        int direction = 1;
        double rate = 0; // KURS_PD
        double net = 0;  // net and VAT in the entry's currency
        double vat = 0;
        bool correction = false;
    };

    void AddEntry(int id, const EntrySpec& spec)
    {
        EntryBuilder::Main(id, 7, QDate(2024, 3, 1))
            .Set(QStringLiteral("SYM_WALUTY"), spec.currency)
            .Set(QStringLiteral("Wartosc"), spec.value)
            .Set(QStringLiteral("WARTOSC_WAL"), spec.valueInCurrency)
            .Set(QStringLiteral("KIERUNEK"), spec.direction)
            .Set(QStringLiteral("KOREKTA"), spec.correction ? 1 : 0)
            .Set(QStringLiteral("KURS_PD"), spec.rate == 0 ? QVariant() : QVariant(spec.rate))
            .Set(QStringLiteral("PRZELICZNIK_KURSU_PD"), 1)
            .Set(QStringLiteral("WARTOSC_NETTO_WAL"), spec.net)
            .Set(QStringLiteral("WARTOSC_VAT_WAL"), spec.vat)
            .Set(QStringLiteral("Data_Platnosci"), QDate(2024, 3, 15))
            .Write(Db());
    }

    // A user's document as its form saves it.
    void AddDocument(int id, const QString& currency, double amount, std::optional<double> inCurrency = {},
                     double rate = 0, int multiplier = 1, const QString& date = QStringLiteral("2024-03-10"))
    {
        const bool foreign = currency != QStringLiteral("PLN");
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                 "Kwota_Wal, SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, ID_TYPU, Ukryty, Pozostalo, "
                                 "PozostaloPr) values (:id, 7, :data, :kwota, :wal, :waluta, :kurs, :mn, :numer, 101, 0, "
                                 ":kwota, 100)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("data"), date},
                   {QStringLiteral("kwota"), amount},
                   {QStringLiteral("wal"), inCurrency ? QVariant(*inCurrency) : QVariant()},
                   {QStringLiteral("waluta"), currency},
                   {QStringLiteral("kurs"), foreign ? QVariant(rate) : QVariant()},
                   {QStringLiteral("mn"), foreign ? QVariant(multiplier) : QVariant()},
                   {QStringLiteral("numer"), QStringLiteral("DF/%1").arg(id)}});
    }

    QVariant DocumentColumn(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = :id")
                               .arg(column),
                           {{QStringLiteral("id"), id}});
    }
    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }
    int AutoDocumentOf(int entryId)
    {
        return Db()
            .Scalar(QStringLiteral("select ID_DOKUMENTU_FINANSOWEGO from KP_ROZRACHUNEK where ID_ZAPISU = :id and AUTO = 1"),
                    {{QStringLiteral("id"), entryId}})
            .toInt();
    }
};

TEST_F(SettlementEngineTest, RemainingAmountsFollowTheRowsThatSettleByDocuments)
{
    struct Row
    {
        QString currency;
        double amount;
        std::optional<double> inCurrency;
        double rate;
        int mp90;
    };
    struct Case
    {
        const char* name;
        EntrySpec entry;
        QList<Row> rows;
        double remaining, remainingInCurrency;
        QVariant firstGross, firstNet; // the exchange difference of the first row
    };
    const QString pln = QStringLiteral("PLN");
    const QString eur = QStringLiteral("EUR");
    const QList<Case> cases = {
        {"PLN, a row with MP90 set settles nothing",
         {pln, 1230, 1230},
         {{pln, 400, {}, 0, 0}, {pln, 230, {}, 0, 0}, {pln, 100, {}, 0, 1}},
         600, 600, {}, {}},
        {"EUR part-settled: the base amount in proportion",
         {eur, 4300, 1000, 1, 4.3},
         {{eur, 1075, 250, 4.3, 0}},
         3225, 750, 0.0, 0.0},
        {"EUR settled whole", {eur, 4300, 1000, 1, 4.3}, {{eur, 4300, 1000, 4.3, 0}}, 0, 0, 0.0, 0.0},
        {"a correction settled by a negative amount",
         {pln, -200, -200, 1, 0, 0, 0, true},
         {{pln, -200, {}, 0, 0}},
         0, 0, {}, {}},
        {"a revenue paid at a higher rate gains", {eur, 5289, 1230, 1, 4.3, 1000, 230}, {{eur, 440, 100, 4.4, 0}}, 4859,
         1130, 10.0, 8.13},
        {"a cost paid at a higher rate loses", {eur, 5289, 1230, 2, 4.3, 1000, 230}, {{eur, 440, 100, 4.4, 0}}, 4859,
         1130, -10.0, -8.13},
        {"nothing settled yet", {pln, 500, 500}, {}, 500, 500, {}, {}},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entryId = ++id;
        Db().BeginTrans();
        AddEntry(entryId, c.entry);
        QList<int> rowIds;
        for (const Row& row : c.rows) {
            const int documentId = ++id;
            AddDocument(documentId, row.currency, row.amount, row.inCurrency, row.rate);
            if (row.mp90 == 0) {
                rowIds << AddSettlement(Db(), {entryId, documentId, row.amount, row.inCurrency});
            } else {
                // Rows with MP90 set come from elsewhere and never count.
                Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) "
                                         "values (:z, :d, :k, 1)"),
                          {{QStringLiteral("z"), entryId}, {QStringLiteral("d"), documentId}, {QStringLiteral("k"), row.amount}});
                RecomputeEntries(Db(), {entryId});
            }
        }
        if (c.rows.isEmpty())
            RecomputeEntries(Db(), {entryId});
        Db().CommitTrans();
        EXPECT_EQ(Column(entryId, QStringLiteral("Pozostalo")).toDouble(), c.remaining);
        EXPECT_EQ(Column(entryId, QStringLiteral("Pozostalo_WAL")).toDouble(), c.remainingInCurrency);
        if (!rowIds.isEmpty()) {
            const QVariantMap first{{QStringLiteral("id"), rowIds.first()}};
            const QVariant gross = Db().Scalar(QStringLiteral("select ROZNICA_KURSOWA_BRUTTO from KP_ROZRACHUNEK where ID = :id"), first);
            const QVariant net = Db().Scalar(QStringLiteral("select ROZNICA_KURSOWA_NETTO from KP_ROZRACHUNEK where ID = :id"), first);
            EXPECT_EQ(gross.isNull(), c.firstGross.isNull());
            EXPECT_EQ(gross.toDouble(), c.firstGross.toDouble());
            EXPECT_EQ(net.toDouble(), c.firstNet.toDouble());
            // The row carries its document's number and date.
            EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA from KP_ROZRACHUNEK where ID = :id"), first).toString(),
                      QStringLiteral("2024-03-10"));
        }
    }
    // A document settling two entries keeps what is left of its amount.
    AddDocument(500, pln, 1000);
    AddSettlement(Db(), {101, 500, 100.0, {}});
    EXPECT_EQ(DocumentColumn(500, QStringLiteral("Pozostalo")).toDouble(), 900.0);
    EXPECT_EQ(DocumentColumn(500, QStringLiteral("PozostaloPr")).toDouble(), 90.0);
    EXPECT_EQ(Column(101, QStringLiteral("Pozostalo")).toDouble(), 500.0);
    // A compensation's row settles the entry but leaves the document's remaining amount.
    AddSettlement(Db(), {101, 500, 100.0, {}, true});
    EXPECT_EQ(DocumentColumn(500, QStringLiteral("Pozostalo")).toDouble(), 900.0);
    EXPECT_EQ(Column(101, QStringLiteral("Pozostalo")).toDouble(), 400.0);
    // An entry taken out of settlement has nothing left to settle.
    Db().Exec(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = 115"));
    Db().ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {115});
    EXPECT_EQ(Column(115, QStringLiteral("Pozostalo")).toDouble(), 0.0);
}

// Lists read an entry's currency in C++ while the engine's statements test it in SQL: a symbol one
// side takes for the base currency and the other for a foreign one would show one amount and settle
// another.
TEST_F(SettlementEngineTest, TheListsAndTheStatementsAgreeOnWhichSymbolsAreTheBaseCurrency)
{
    const std::vector<std::pair<QVariant, bool>> symbols = {
        {QVariant(), true},
        {QStringLiteral(""), true},
        {QStringLiteral("PLN"), true},
        {QStringLiteral("pln"), true},
        {QStringLiteral("PLN "), true},
        {QStringLiteral("EUR"), false},
        {QStringLiteral("PLZ"), false}};
    for (const auto& [symbol, base] : symbols) {
        EXPECT_EQ(IsBaseCurrency(symbol), base) << symbol.toString().toStdString();
        const QVariant sql = Db().Scalar(
            QStringLiteral("select case when %1 then 1 else 0 end").arg(BaseCurrencySql(QStringLiteral(":symbol"))),
            {{QStringLiteral("symbol"), symbol.isNull() ? QVariant(QMetaType::fromType<QString>()) : symbol}});
        EXPECT_EQ(sql.toInt() == 1, base) << symbol.toString().toStdString();
    }
}

TEST_F(SettlementEngineTest, AnEntryPaidOnReceiptIsSettledByItsOwnDocumentThatFollowsItsChanges)
{
    AddEntry(1, {QStringLiteral("PLN"), 1230, 1230, 2});
    Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = 'Hurtownia', ID_KONTRAHENTA = 31, "
                             "Typ_Kontrahenta = 'K' where ID = 1"));
    Db().BeginTrans();
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {1});
    Db().ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {1});
    Db().CommitTrans();

    const int document = AutoDocumentOf(1);
    ASSERT_NE(document, 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = 1 and AUTO = 1")), 1);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("ID_TYPU")).toInt(), 4);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Kwota")).toDouble(), 1230.0);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Data")).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Nazwa_Platnika")).toString(), QStringLiteral("Hurtownia"));
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Ukryty")).toInt(), 0);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Dormos::CzyDokumentMa(2, 1), Db().Scalar(QStringLiteral("select ID from KP_ROZRACHUNEK")).toInt());
    // Settling it again changes nothing: it is settled.
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {1});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")), 1);

    // The value grows: the document and its row follow.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = 1353, WARTOSC_WAL = 1353 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {1, document});
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Kwota")).toDouble(), 1353.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID_ZAPISU = 1")).toDouble(), 1353.0);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 0.0);

    // Unsettled: the rows and the document made for the entry go, the entry is open again.
    Db().ExecProc(QStringLiteral("kp_RozliczZapisUsun"), {1});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK")), 0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 1353.0);
    EXPECT_EQ(Dormos::CzyDokumentMa(2, 1), 0);
}

TEST_F(SettlementEngineTest, AForeignEntryPaidOnReceiptIsSettledAtItsSettlementRate)
{
    AddEntry(1, {QStringLiteral("EUR"), 4300, 1000, 1, 4.3, 813.01, 186.99});
    Db().Exec(QStringLiteral("update KP_ZAPIS set KURS_ROZLICZENIA = 4.4, PRZELICZNIK_KURSU_ROZLICZENIA = 1 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {1});
    const int document = AutoDocumentOf(1);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("ID_TYPU")).toInt(), 104);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("SYM_WALUTY")).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Kwota_Wal")).toDouble(), 1000.0);
    EXPECT_EQ(DocumentColumn(document, QStringLiteral("Kwota")).toDouble(), 4400.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo_WAL")).toDouble(), 0.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ROZNICA_KURSOWA_BRUTTO from KP_ROZRACHUNEK")).toDouble(), 100.0);
}

TEST_F(SettlementEngineTest, AUsersDocumentKeepsItsRowUntilTheEntryLeavesNoRoomForIt)
{
    AddEntry(1, {QStringLiteral("PLN"), 1230, 1230, 2});
    AddDocument(50, QStringLiteral("PLN"), 1000);
    AddDocument(51, QStringLiteral("PLN"), 100);
    AddSettlement(Db(), {1, 50, 1000.0, {}});
    AddSettlement(Db(), {1, 51, 100.0, {}});
    const QString row50 = QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO = 50");

    // A change that leaves room keeps the row as it is.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = 1200 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {1, 50});
    EXPECT_EQ(Db().Scalar(row50).toDouble(), 1000.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 100.0);

    // The entry drops to 900: the other document's 100 stays, so this row may settle 800.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = 900 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {1, 50});
    EXPECT_EQ(Db().Scalar(row50).toDouble(), 800.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("Pozostalo")).toDouble(), 200.0);

    // No room at all: the row goes, the document stays with its whole amount open.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = 100 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {1, 50});
    EXPECT_TRUE(Db().Scalar(row50).isNull());
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("Pozostalo")).toDouble(), 1000.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 0.0);
}

TEST_F(SettlementEngineTest, AForeignRowCappedKeepsItsBaseAmountInProportion)
{
    AddEntry(1, {QStringLiteral("EUR"), 4300, 1000, 1, 4.3});
    AddDocument(50, QStringLiteral("EUR"), 4400, 1000.0, 4.4);
    AddSettlement(Db(), {1, 50, 4400.0, 1000.0});
    Db().Exec(QStringLiteral("update KP_ZAPIS set Wartosc = 2150, WARTOSC_WAL = 500 where ID = 1"));
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAktualizacja"), {1, 50});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KWOTA_WAL from KP_ROZRACHUNEK")).toDouble(), 500.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KWOTA from KP_ROZRACHUNEK")).toDouble(), 2200.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ROZNICA_KURSOWA_BRUTTO from KP_ROZRACHUNEK")).toDouble(), 50.0);
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("Pozostalo")).toDouble(), 2200.0);
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("PozostaloPr")).toDouble(), 50.0);
}

TEST_F(SettlementEngineTest, ARolledBackSaveLeavesNoSettlementBehind)
{
    Db().BeginTrans();
    AddEntry(1, {QStringLiteral("PLN"), 1230, 1230, 2});
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {1});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK")), 1);
    Db().RollbackTrans();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ZAPIS")), 0);
}

TEST_F(SettlementEngineTest, SettlementAddressesMainEntriesEachOnce)
{
    AddEntry(1, {QStringLiteral("PLN"), 1230, 1230});
    EntryBuilder::Child(2, 1, 7, QDate(2024, 3, 1)).Write(Db());
    AddEntry(3, {QStringLiteral("PLN"), 50, 50});
    EXPECT_EQ(MainEntriesOf(Db(), {2}), QList<int>{1});
    EXPECT_EQ(MainEntriesOf(Db(), {1, 2}), QList<int>{1});
    EXPECT_EQ(MainEntriesOf(Db(), {2, 3}), (QList<int>{1, 3}));
    // Past the bound-parameter chunk: every id still counts.
    QList<int> many;
    for (int i = 1000; i < 2200; ++i)
        many << i;
    many << 2;
    EXPECT_EQ(MainEntriesOf(Db(), many), QList<int>{1});

    // The earliest document settling the entry, asked of its child position too.
    AddDocument(60, QStringLiteral("PLN"), 100, {}, 0, 1, QStringLiteral("2024-04-02"));
    AddDocument(61, QStringLiteral("PLN"), 100, {}, 0, 1, QStringLiteral("2024-03-20"));
    AddSettlement(Db(), {1, 60, 100.0, {}});
    AddSettlement(Db(), {1, 61, 100.0, {}});
    EXPECT_EQ(Dormos::CzyDokumentMa(21, 2), 61);
    EXPECT_EQ(Dormos::CzyDokumentMa(21, 1), 61);
    EXPECT_EQ(Dormos::CzyDokumentMa(2, QList<int>{3}), 0);
}

TEST_F(SettlementEngineTest, DeletingADocumentOrAnEntryTakesItsSettlementsAlong)
{
    AddEntry(1, {QStringLiteral("PLN"), 1000, 1000});
    AddEntry(2, {QStringLiteral("PLN"), 500, 500});
    AddDocument(50, QStringLiteral("PLN"), 1500);
    AddSettlement(Db(), {1, 50, 1000.0, {}});
    AddSettlement(Db(), {2, 50, 500.0, {}});
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {2}); // settled already: nothing happens

    // The document is deleted: both entries are open again.
    Db().Exec(QStringLiteral("delete from KP_DOKUMENT_FINANSOWY where ID_Dokumentu_Finansowego = 50"));
    RemoveSettlementsOfDocuments(Db(), {50});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK")), 0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 1000.0);
    EXPECT_EQ(Column(2, QStringLiteral("Pozostalo")).toDouble(), 500.0);

    // An entry with a user's document, its own document and payment terms is deleted.
    AddDocument(51, QStringLiteral("PLN"), 800);
    AddSettlement(Db(), {1, 51, 300.0, {}});
    Db().ExecProc(QStringLiteral("KP_RozliczZapisAuto"), {1});
    const int own = AutoDocumentOf(1);
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_TERMIN_PLAT (ID_KP_ZAPIS_TERMIN_PLAT, ID_KP_ZAPIS, TERMIN) values (5, 1, null)"));
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_TERMIN_PLAT_OPIS (ID_KP_ZAPIS_TERMIN_PLAT, ILOSC, JEDNOSTKA, "
                             "ZDARZENIE_POCZATKOWE) values (5, 14, 'dni', 'dostawa')"));
    EXPECT_EQ(DocumentColumn(51, QStringLiteral("Pozostalo")).toDouble(), 500.0);
    Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 1"));
    RemoveSettlementsOfEntries(Db(), {1});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ROZRACHUNEK")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ZAPIS_TERMIN_PLAT")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ZAPIS_TERMIN_PLAT_OPIS")), 0);
    EXPECT_TRUE(DocumentColumn(own, QStringLiteral("ID_TYPU")).isNull());
    EXPECT_EQ(DocumentColumn(51, QStringLiteral("Pozostalo")).toDouble(), 800.0);
}

TEST_F(SettlementEngineTest, RefreshingARowRecomputesWithoutChangingIt)
{
    AddEntry(1, {QStringLiteral("PLN"), 1000, 1000});
    AddDocument(50, QStringLiteral("PLN"), 1000);
    const int row = AddSettlement(Db(), {1, 50, 400.0, {}});
    // Someone changed the document's number and date: the row's copies follow on refresh.
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Numer = 'KP/9', Data = '2024-05-01'"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = 0 where ID = 1"));
    RefreshSettlement(Db(), row);
    const QVariantMap id{{QStringLiteral("id"), row}};
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID = :id"), id).toDouble(), 400.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NUMER from KP_ROZRACHUNEK where ID = :id"), id).toString(), QStringLiteral("KP/9"));
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 600.0);
    // Every remaining amount at once gives the same.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = null"));
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Pozostalo = null"));
    RecomputeAllRemaining(Db());
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 600.0);
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("Pozostalo")).toDouble(), 600.0);
    DeleteSettlement(Db(), row);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 1000.0);
}

// The whole pass writes only the rows whose amounts change: a row where a single amount went
// wrong (a foreign entry's base amount alone, a document's percentage alone) must still be put
// right, and every amount must come out as the engine computes it one entry or document at a time.
TEST_F(SettlementEngineTest, TheWholePassPutsRightEachRemainingAmountThatWentWrong)
{
    const QString pln = QStringLiteral("PLN");
    const QString eur = QStringLiteral("EUR");
    AddEntry(1, {pln, 1230, 1230});
    AddEntry(2, {eur, 4300, 1000, 1, 4.3});
    AddEntry(3, {eur, 4300, 1000, 1, 4.3});
    AddEntry(4, {pln, 500, 500});
    AddEntry(5, {pln, 800, 800});
    AddEntry(6, {pln, 600, 600, 2});
    AddEntry(7, {pln, 600, 600, 1});
    AddDocument(50, pln, 1000);
    AddDocument(51, eur, 5375, 1250.0, 4.3);
    AddDocument(52, pln, 300);
    AddDocument(53, pln, 600);
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set ID_TYPU = 5 where ID_Dokumentu_Finansowego = 53"));
    AddSettlement(Db(), {1, 50, 400.0, {}});
    AddSettlement(Db(), {2, 51, 1075.0, 250.0});
    AddSettlement(Db(), {3, 51, 4300.0, 1000.0});
    AddSettlement(Db(), {6, 53, 600.0, {}});
    AddSettlement(Db(), {7, 53, 600.0, {}});
    // A row with MP90 set settles nothing; entry 5 is not subject to settlement.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                             "(1, 52, 100, 1)"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set nie_rozliczaj = 1 where ID = 5"));
    RecomputeEntries(Db(), {1, 2, 3, 4, 5, 6, 7});
    RecomputeDocuments(Db(), {50, 51, 52, 53});
    const auto amounts = [&] {
        QStringList result;
        for (const auto& [table, key, columns] :
             {std::tuple{QStringLiteral("KP_ZAPIS"), QStringLiteral("ID"), QStringLiteral("Pozostalo, Pozostalo_WAL")},
              std::tuple{QStringLiteral("KP_DOKUMENT_FINANSOWY"), QStringLiteral("ID_Dokumentu_Finansowego"),
                         QStringLiteral("Pozostalo, PozostaloPr")}}) {
            const dormo::db::Recordset rows =
                Db().Query(QStringLiteral("select %1, %2 from %3 order by %1").arg(key, columns, table));
            for (; rows && !rows->AtEnd(); rows->Next())
                result << QStringLiteral("%1 %2: %3 / %4")
                              .arg(table, rows->Value(0).toString(), rows->Value(1).toString(), rows->Value(2).toString());
        }
        return result;
    };
    const QStringList expected = amounts();
    EXPECT_EQ(Column(2, QStringLiteral("Pozostalo")).toDouble(), 3225.0);
    EXPECT_EQ(Column(2, QStringLiteral("Pozostalo_WAL")).toDouble(), 750.0);
    EXPECT_EQ(Column(5, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(DocumentColumn(51, QStringLiteral("PozostaloPr")).toDouble(), 0.0);
    EXPECT_EQ(DocumentColumn(52, QStringLiteral("PozostaloPr")).toDouble(), 100.0);

    struct Case
    {
        const char* table;
        const char* key;
        int id;
        const char* column;
        QVariant wrong;
    };
    const QList<Case> cases = {
        {"KP_ZAPIS", "ID", 2, "Pozostalo", 1.0},
        {"KP_ZAPIS", "ID", 2, "Pozostalo_WAL", QVariant()},
        {"KP_ZAPIS", "ID", 1, "Pozostalo_WAL", 830.01},
        {"KP_ZAPIS", "ID", 4, "Pozostalo", QVariant()},
        {"KP_ZAPIS", "ID", 5, "Pozostalo", 800.0},
        {"KP_ZAPIS", "ID", 7, "Pozostalo", 600.0},
        {"KP_DOKUMENT_FINANSOWY", "ID_Dokumentu_Finansowego", 51, "Pozostalo", 5375.0},
        {"KP_DOKUMENT_FINANSOWY", "ID_Dokumentu_Finansowego", 50, "PozostaloPr", 100.0},
        {"KP_DOKUMENT_FINANSOWY", "ID_Dokumentu_Finansowego", 52, "PozostaloPr", QVariant()},
        {"KP_DOKUMENT_FINANSOWY", "ID_Dokumentu_Finansowego", 53, "PozostaloPr", 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.table)).arg(c.id).arg(QLatin1String(c.column)).toStdString());
        Db().Exec(QStringLiteral("update %1 set %2 = :v where %3 = :id")
                      .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.key)),
                  {{QStringLiteral("v"), c.wrong}, {QStringLiteral("id"), c.id}});
        ASSERT_NE(amounts(), expected);
        RecomputeAllRemaining(Db());
        EXPECT_EQ(amounts(), expected);
    }
    // Every amount gone at once comes back the same.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = null, Pozostalo_WAL = null"));
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Pozostalo = null, PozostaloPr = null"));
    RecomputeAllRemaining(Db());
    EXPECT_EQ(amounts(), expected);
}

// A compensation offsets the entries of its two directions: in each direction its rows settle the
// larger of their positive sum and of their negated negative sum (corrections settle by negative
// rows), and the document has settled the larger of its two directions. A row-by-row recompute, the
// whole pass and the document's form all read that rule.
TEST_F(SettlementEngineTest, ACompensationCountsTheNegativeRowsOfEachDirection)
{
    struct Row
    {
        int direction;
        double amount; // the entry's value and the row's amount; below 0 a correction
    };
    struct Case
    {
        const char* name;
        QList<Row> rows;
        double settled;
    };
    const QList<Case> cases = {
        {"a revenue and a cost of 600 each", {{1, 600}, {2, 600}}, 600},
        {"a sale's correction against a cost's correction", {{1, -250}, {2, -250}}, 250},
        {"a sale's correction larger than the cost it offsets", {{1, -500}, {2, 200}}, 500},
        {"a revenue with its correction against a cost", {{1, 400}, {1, -100}, {2, 300}}, 400},
        {"costs whose corrections outweigh them", {{2, 100}, {2, -150}, {2, -300}, {1, 50}}, 450},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int document = ++id;
        AddDocument(document, QStringLiteral("PLN"), 600);
        Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set ID_TYPU = 5 where ID_Dokumentu_Finansowego = :id"),
                  {{QStringLiteral("id"), document}});
        for (const Row& row : c.rows) {
            const int entry = ++id;
            AddEntry(entry, {QStringLiteral("PLN"), row.amount, row.amount, row.direction, 0, 0, 0, row.amount < 0});
            AddSettlement(Db(), {entry, document, row.amount, {}});
        }
        EXPECT_EQ(DocumentSettled(Db(), document, true, true), c.settled);
        EXPECT_EQ(DocumentColumn(document, QStringLiteral("Pozostalo")).toDouble(), 600 - c.settled);
        Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set Pozostalo = null where ID_Dokumentu_Finansowego = :id"),
                  {{QStringLiteral("id"), document}});
        RecomputeAllRemaining(Db());
        EXPECT_EQ(DocumentColumn(document, QStringLiteral("Pozostalo")).toDouble(), 600 - c.settled);
    }
}

TEST_F(SettlementEngineTest, TheDocumentsSettlingChosenEntriesAreEachShownOnce)
{
    AddEntry(1, {QStringLiteral("PLN"), 1000, 1000});
    EntryBuilder::Child(2, 1, 7, QDate(2024, 3, 1)).Write(Db());
    AddEntry(3, {QStringLiteral("PLN"), 1000, 1000});
    AddDocument(50, QStringLiteral("PLN"), 300);
    AddDocument(51, QStringLiteral("PLN"), 300);
    AddDocument(52, QStringLiteral("PLN"), 300);
    AddSettlement(Db(), {1, 51, 300.0, {}});
    AddSettlement(Db(), {1, 50, 300.0, {}});
    AddSettlement(Db(), {3, 50, 300.0, {}});
    // Entry 3 is also named by a row with MP90 set, which settles nothing.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (3, 52, 1, 1)"));
    EXPECT_EQ(SettlingDocumentsOf(Db(), Dormos::ZamienNaZapisyNadrzedne({2, 3})), (QList<int>{50, 51}));

    Ui->ExpectMessage(QStringLiteral("Nie wybrano zapisów"));
    Dormos::PokazDokumentyRozliczajace({});
    // Only a row with MP90 set: not settled.
    Db().Exec(QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU = 3 and MP90 = 0"));
    Ui->ExpectMessage(QStringLiteral("Ten dokument nie jest rozliczony"));
    Dormos::PokazDokumentyRozliczajace({3});
    // The documents list comes with the financial documents; until then the program says so.
    Ui->ExpectMessage(QStringLiteral("Lista rodzaju 36 nie jest jeszcze dostępna"));
    Dormos::PokazDokumentyRozliczajace(Dormos::ZamienNaZapisyNadrzedne({2}));
    EXPECT_EQ(Ui->Messages().size(), 3);
}

} // namespace

TEST_F(SettlementEngineTest, RowsWrittenTogetherCarryTheirDocumentsNumberDateAndOnlyAForeignOnesExchangeDifference)
{
    AddEntry(1, {QStringLiteral("PLN"), 1000, 1000, 2});
    AddEntry(2, {QStringLiteral("EUR"), 4300, 1000, 1, 4.3, 813.01, 186.99});
    AddEntry(3, {QStringLiteral("PLN"), 1000, 1000, 2});
    AddEntry(4, {QStringLiteral("PLN"), 600, 600, 1});
    AddDocument(50, QStringLiteral("PLN"), 1000);
    AddDocument(51, QStringLiteral("EUR"), 4400, 1000.0, 4.4, 1, QStringLiteral("2024-03-12"));
    AddDocument(52, QStringLiteral("PLN"), 600, {}, 0, 1, QStringLiteral("2024-03-14"));
    Db().Exec(QStringLiteral("update KP_DOKUMENT_FINANSOWY set ID_TYPU = 5 where ID_Dokumentu_Finansowego = 52"));
    // An earlier row of the PLN document with a difference it cannot have: written again with the rest.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90, "
                             "ROZNICA_KURSOWA_BRUTTO, ROZNICA_KURSOWA_NETTO) values (1, 50, 100, 0, 5, 4)"));

    AddSettlements(Db(), {{1, 50, 300.0, {}}, {2, 51, 4400.0, 1000.0}, {3, 52, 600.0, {}}, {4, 52, 600.0, {}}});

    struct Expected
    {
        int entry;
        int document;
        QString number;
        QString date;
        std::optional<double> gross;
        std::optional<double> net;
    };
    for (const Expected& e : {Expected{1, 50, QStringLiteral("DF/50"), QStringLiteral("2024-03-10"), {}, {}},
                              Expected{2, 51, QStringLiteral("DF/51"), QStringLiteral("2024-03-12"), 100.0, 81.3},
                              Expected{3, 52, QStringLiteral("DF/52"), QStringLiteral("2024-03-14"), {}, {}},
                              Expected{4, 52, QStringLiteral("DF/52"), QStringLiteral("2024-03-14"), {}, {}}}) {
        SCOPED_TRACE(e.entry);
        const auto rows = Db().Query(QStringLiteral("select NUMER, DATA, ROZNICA_KURSOWA_BRUTTO, ROZNICA_KURSOWA_NETTO "
                                                    "from KP_ROZRACHUNEK where ID_ZAPISU = :z and ID_DOKUMENTU_FINANSOWEGO = :d"),
                                     {{QStringLiteral("z"), e.entry}, {QStringLiteral("d"), e.document}});
        int seen = 0;
        for (; rows && !rows->AtEnd(); rows->Next(), ++seen) {
            EXPECT_EQ(rows->Value(0).toString(), e.number);
            EXPECT_EQ(rows->Value(1).toString().left(10), e.date);
            EXPECT_EQ(rows->Value(2).isNull(), !e.gross);
            EXPECT_EQ(rows->Value(3).isNull(), !e.net);
            EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), e.gross.value_or(0.0));
            EXPECT_DOUBLE_EQ(rows->Value(3).toDouble(), e.net.value_or(0.0));
        }
        EXPECT_EQ(seen, e.entry == 1 ? 2 : 1);
    }
    // The ordinary documents by their rows, the compensation by its rule: 600 settled each way.
    EXPECT_EQ(DocumentColumn(50, QStringLiteral("Pozostalo")).toDouble(), 600.0);
    EXPECT_EQ(DocumentColumn(51, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(DocumentColumn(52, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Column(1, QStringLiteral("Pozostalo")).toDouble(), 600.0);
    EXPECT_EQ(Column(3, QStringLiteral("Pozostalo")).toDouble(), 400.0);
    EXPECT_EQ(Column(4, QStringLiteral("Pozostalo")).toDouble(), 0.0);
}
