// The ledger list's commands that change entries, as a user gives them from "Księga": deleting
// the marked or current entries (refusals, warnings, all-or-nothing removal), moving marked
// entries between the buffer and the records, and editing an entry posted from an internal
// document.
#include <QAction>
#include <QToolButton>
#include <QPushButton>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "platform/vcl/Exception.h"
#include "support/ScriptedUi.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/events/KategorieZapisow.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"

namespace {

const QString kConfirmDelete = QStringLiteral("Czy potwierdzasz usunięcie");
const QString kRenumber = QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów");

class LedgerOperationsTest : public LedgerBrowserFixture
{
protected:
    int Company() const { return Current.Company; }

    // A posted (or buffered) entry of the direction with the document number.
    EntryBuilder Entry(int id, const QDate& date, int direction, const QString& number, bool buffered = false)
    {
        EntryBuilder entry = buffered ? EntryBuilder::Buffered(id, Company(), date) : EntryBuilder::Main(id, Company(), date);
        return entry.Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("wartosc1"), 100.0)
            .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0);
    }
    void Sql(const QString& statement, const QVariantMap& params = {}) { Db().Exec(statement, params); }
    int Count(const QString& statement, const QVariantMap& params = {})
    {
        return Db().Scalar(statement, params).toInt();
    }
    QList<int> Existing()
    {
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_ZAPIS order by ID")); rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }
    void Lock(const QString& month)
    {
        Sql(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, :d)"),
            {{QStringLiteral("f"), Company()}, {QStringLiteral("d"), month}});
    }
    // Takes the right from the signed-in user until Restore gives it back.
    void Deny(const QString& right)
    {
        Sql(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = :kod"), {{QStringLiteral("kod"), right}});
    }
    void Restore() { Sql(QStringLiteral("update KP_DOSTEP set KOD = substr(KOD, 5) where KOD like 'off:%'")); }
    static void Mark(TFZapisKPVatB& list, const QList<int>& ids)
    {
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
    }
    int AddDocument(int id, const QString& number, double amount)
    {
        Sql(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota) values (:id, :f, :n, "
                           "'2026-03-31', :k)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("f"), Company()}, {QStringLiteral("n"), number},
             {QStringLiteral("k"), amount}});
        return id;
    }
    void AddItem(int id, int document, double value, int entry)
    {
        Sql(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, Wartosc, "
                           "ID_ZAPISU) values (:id, :d, 'rozliczenie', :w, :w2, :z)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("d"), document}, {QStringLiteral("w"), value},
             {QStringLiteral("w2"), value}, {QStringLiteral("z"), entry}});
    }
};

// Each refusal of the delete, in the order they are asked, also for a user holding every other
// right; a refused delete leaves every entry, and a permitted one removes exactly the marked ones.
TEST_F(LedgerOperationsTest, DeleteRefusesSettledLockedPostedAndAdvanceEntriesInThatOrder)
{
    const QString settled = QStringLiteral("Co najmniej jeden z kasowanych dokumentów jest rozliczony.");
    const QString locked = QStringLiteral("Nie można usuwać zapisów z zablokowanych okresów.");
    const QString posted =
        QStringLiteral("Nie można usuwać zapisów z księgi nie posiądając uprawnień do operacji bezpośrednich.");
    const QString advance = QStringLiteral("Nie można kasować dokumentów, które są rozliczonymi zaliczkami.");
    struct Case
    {
        const char* name;
        std::function<void()> prepare; // entries 1 (posted, April sale, VAT) and 2 (buffer) exist
        QList<int> marked;
        QString refusal; // empty: deleted
    };
    const auto set = [this](int id, const QString& assignments) {
        Sql(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"),
            {{QStringLiteral("id"), id}});
    };
    const auto settle = [this](int id) {
        Sql(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values (:z, 0, "
                           "10, 0)"),
            {{QStringLiteral("z"), id}});
    };
    const std::vector<Case> cases = {
        {"settled comes before the lock", [&] { settle(1); Lock(QStringLiteral("2026-04-01")); }, {1}, settled},
        {"a settlement marked MP90 settles nothing", [&] {
             Sql(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                                "(1, 0, 10, 1)"));
         }, {1}, {}},
        {"booking month locked", [&] { Lock(QStringLiteral("2026-04-01")); }, {1}, locked},
        {"only the VAT month of a sale locked",
         [&] { set(1, QStringLiteral("DATA_NALICZENIA_VAT = '2026-03-31'")); Lock(QStringLiteral("2026-03-01")); }, {1},
         locked},
        {"a sale without VAT is judged by its booking date alone",
         [&] { set(1, QStringLiteral("Bez_VAT = 1, DATA_NALICZENIA_VAT = '2026-03-31'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, {}},
        {"the deduction month of a purchase locked",
         [&] { set(1, QStringLiteral("KIERUNEK = 2, MIESIAC_ODLICZENIA_VAT = '2026-03-01'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, locked},
        {"the invoice receipt of a purchase locked",
         [&] { set(1, QStringLiteral("KIERUNEK = 2, DATA_ODBIORU_FAKTURY = '2026-03-20'")); Lock(QStringLiteral("2026-03-01")); },
         {1}, locked},
        {"a holder of the lock right deletes in a locked month",
         [&] { Restore(); Lock(QStringLiteral("2026-04-01")); }, {1}, {}},
        {"without direct operations a posted entry among buffer ones", [&] { Deny(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr")); },
         {2, 1}, posted},
        {"without direct operations buffer entries go", [&] { Deny(QStringLiteral("KP.Fm.Op.KPiR.OperacjeBezposr")); }, {2}, {}},
        {"a settled advance", [&] { set(2, QStringLiteral("Status_zaliczki = 3")); }, {1, 2}, advance},
    };
    Month(2026, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("delete from KP_ROZRACHUNEK"));
        Sql(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
        Sql(QStringLiteral("delete from KP_ZAPIS"));
        Entry(1, QDate(2026, 4, 2), 1, QStringLiteral("FS 1/2026")).Set(QStringLiteral("Bez_VAT"), 0).Write(Db());
        Entry(2, QDate(2026, 4, 3), 1, QStringLiteral("FS 2/2026"), true).Set(QStringLiteral("Bez_VAT"), 0).Write(Db());
        Deny(QString::fromLatin1(kLiftLocksRight));
        c.prepare();
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        list->RefreshGrid();
        Mark(*list, c.marked);
        if (c.refusal.isEmpty())
            Ui->QueueAnswer(kConfirmDelete, IDYES);
        else
            Ui->ExpectMessage(c.refusal);
        list->BDel->click();
        QList<int> left{1, 2};
        if (c.refusal.isEmpty())
            for (int id : c.marked)
                left.removeAll(id);
        EXPECT_EQ(Existing(), left);
        list->close();
        Restore();
    }
}

// An entry settled by an internal document takes the document along, and one posted from another
// document takes that one too: each is announced; "Anuluj" in the first warning stops the delete
// before the second is asked; OK in both removes the entries and documents together.
TEST_F(LedgerOperationsTest, DeletingAnEntryOfInternalDocumentsWarnsAndTakesThemAlong)
{
    Month(2026, 3);
    const int settling = AddDocument(501, QStringLiteral("DW 3/2026"), 40.0);
    const int source = AddDocument(502, QStringLiteral("DW 4/2026"), 60.0);
    const int kept = AddDocument(503, QStringLiteral("DW 5/2026"), 70.0);
    AddItem(601, settling, 40.0, 0);
    Entry(1, QDate(2026, 3, 31), 2, QStringLiteral("DW 4/2026"))
        .Set(QStringLiteral("IDDWRozliczajacego"), settling)
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), source)
        .Write(Db());
    // The settling document's own posting goes with it.
    Entry(2, QDate(2026, 3, 31), 2, QStringLiteral("DW 3/2026"))
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), settling)
        .Write(Db());
    Entry(3, QDate(2026, 3, 30), 2, QStringLiteral("DW 5/2026"))
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), kept)
        .Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Mark(*list, {1});

    Ui->QueueAnswer(QStringLiteral("Niektóre dowody wewnętrzne zostaną usunięte."), TDCBF_CANCEL_BUTTON);
    Ui->ExpectMessage(QStringLiteral("Operacja anulowana"));
    list->BDel->click();
    EXPECT_EQ(Existing(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 3);
    const ScriptedUi::Shown warning = Ui->Requests().at(Ui->Requests().size() - 2);
    EXPECT_TRUE(warning.expandedText.contains(QStringLiteral("DW 3/2026")));
    EXPECT_FALSE(warning.expandedText.contains(QStringLiteral("DW 4/2026")));

    Mark(*list, {1});
    Ui->QueueAnswer(QStringLiteral("Niektóre dowody wewnętrzne zostaną usunięte."), TDCBF_OK_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Niektóre obiekty powiązane zostaną usunięte."), TDCBF_OK_BUTTON);
    Ui->QueueAnswer(kConfirmDelete, IDYES);
    list->BDel->click();
    const ScriptedUi::Shown linked = Ui->Requests().at(Ui->Requests().size() - 2);
    EXPECT_TRUE(linked.expandedText.contains(QStringLiteral("DW 4/2026")));
    EXPECT_FALSE(linked.expandedText.contains(QStringLiteral("DW 3/2026")));
    EXPECT_EQ(Existing(), QList<int>{3});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), kept}}), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 0);
}

// Art. 24d items that account for a deleted entry leave their document, whose amount follows the
// items left; "Anuluj" changes nothing.
TEST_F(LedgerOperationsTest, DeletingAnEntrySettledUnder24dCorrectsTheDocumentAfterTheWarning)
{
    Month(2026, 3);
    const int document = AddDocument(511, QStringLiteral("DW 7/2026"), 50.0);
    Entry(1, QDate(2026, 3, 5), 2, QStringLiteral("FZ 1")).Write(Db());
    Entry(2, QDate(2026, 3, 6), 2, QStringLiteral("FZ 2")).Write(Db());
    AddItem(611, document, 30.0, 1);
    AddItem(612, document, 20.0, 2);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Mark(*list, {1});
    Ui->QueueAnswer(QStringLiteral("Usunięcie zapisu spowoduje zmiany w wartościach innych dokumentów."), TDCBF_CANCEL_BUTTON);
    Ui->ExpectMessage(QStringLiteral("Anulowano operację"));
    list->BDel->click();
    EXPECT_EQ(Existing(), (QList<int>{1, 2}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 2);

    Mark(*list, {1});
    Ui->QueueAnswer(QStringLiteral("Usunięcie zapisu spowoduje zmiany w wartościach innych dokumentów."), TDCBF_OK_BUTTON);
    Ui->QueueAnswer(kConfirmDelete, IDYES);
    list->BDel->click();
    EXPECT_EQ(Existing(), QList<int>{2});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = 612")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 1);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY where ID = :id"),
                                 {{QStringLiteral("id"), document}})
                         .toDouble(),
                     20.0);
}

// A depreciation posting's delete undoes the depreciation of its month in the same transaction: a
// failing undo leaves the entry, its internal document and its items as they were, and the
// user sees why.
TEST_F(LedgerOperationsTest, ADeleteThatFailsPartWayLeavesEverythingAndSaysWhy)
{
    Month(2026, 3);
    const int document = AddDocument(521, QStringLiteral("DW 9/2026"), 10.0);
    AddItem(621, document, 10.0, 0);
    Entry(1, QDate(2026, 3, 31), 2, QStringLiteral("DW 9/2026"))
        .Set(QStringLiteral("STATUS"), 64)
        .Set(QStringLiteral("IDDWRozliczajacego"), document)
        .Write(Db());
    Entry(2, QDate(2026, 3, 3), 2, QStringLiteral("FZ 3")).Write(Db());
    QList<QDate> undone;
    bool fail = true;
    Dormos::RejestrujCofnijAmortyzacje([&](TADOConnection&, int company, const QDate& month) {
        EXPECT_EQ(company, Company());
        if (fail) throw Exception(QStringLiteral("amortyzacja zablokowana przez inny proces"));
        undone << month;
    });
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "failing undo" : "undo");
        fail = failing;
        Mark(*list, {1});
        Ui->QueueAnswer(QStringLiteral("Cofnięta zostanie również amortyzacja za bieżący miesiąc."), TDCBF_OK_BUTTON);
        Ui->QueueAnswer(kConfirmDelete, IDYES);
        if (failing) Ui->ExpectMessage(QStringLiteral("amortyzacja zablokowana przez inny proces"));
        list->BDel->click();
        const QString content = Ui->Requests().at(failing ? Ui->Requests().size() - 3 : Ui->Requests().size() - 2).text;
        EXPECT_TRUE(content.contains(QStringLiteral("w niektórych miesiącach (marzec 2026)"))) << content.toStdString();
        if (failing) {
            EXPECT_EQ(Existing(), (QList<int>{1, 2}));
            EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 1);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 1);
            EXPECT_TRUE(undone.isEmpty());
        } else {
            EXPECT_EQ(Existing(), QList<int>{2});
            EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 0);
            EXPECT_EQ(undone, QList<QDate>{QDate(2026, 3, 1)});
        }
    }
    Dormos::RejestrujCofnijAmortyzacje({});
}

// Into the records: sales whose numbers are already posted that year stay in the buffer and are
// named; a purchase with a posted number moves; an entry of a locked month stays and is named.
// Back into the buffer moves what is marked. The list shows the new state after each move.
TEST_F(LedgerOperationsTest, MovesKeepDuplicateSalesAndLockedMonthsInTheBufferAndNameThem)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 1, 10), 1, QStringLiteral("FS 1/2026")).Write(Db());
    Entry(2, QDate(2026, 2, 10), 1, QStringLiteral("FS 2/2026")).Write(Db());
    Entry(11, QDate(2026, 3, 10), 1, QStringLiteral("FS 1/2026"), true).Write(Db());
    Entry(12, QDate(2026, 3, 11), 1, QStringLiteral("FS 2/2026"), true).Write(Db());
    Entry(13, QDate(2026, 3, 12), 2, QStringLiteral("FS 1/2026"), true).Write(Db());
    Entry(14, QDate(2026, 3, 13), 1, QStringLiteral("FS 3/2026"), true).Write(Db());
    // A sale of 2025 with a number posted only in 2026 is no duplicate; its month is locked.
    Entry(15, QDate(2025, 12, 13), 1, QStringLiteral("FS 1/2026"), true).Write(Db());
    Lock(QStringLiteral("2025-12-01"));
    Deny(QString::fromLatin1(kLiftLocksRight));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->PrzeniesDoKsiegi->text(), QStringLiteral("Przenieś zaznaczone zapisy z bufora do księgi"));
    ASSERT_EQ(list->PrzeniesDoBufora->text(), QStringLiteral("Przenieś zaznaczone zapisy z księgi do bufora"));
    const auto buffered = [this] {
        QList<int> ids;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_ZAPIS where ID_FIRMY < 0 order by ID")); !rows->AtEnd();
             rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    };
    Mark(*list, {11, 12, 13, 14, 15});
    Ui->QueueAnswer(QStringLiteral("Dokumenty o numerach : \r\nFS 1/2026\r\nFS 2/2026\r\nznajdują się już w ewidencji.\n"
                                   "Operacja przeniesienia nie została dla nich wykonana."),
                    IDOK);
    Ui->QueueAnswer(QStringLiteral("Dokumenty o numerach : \r\nFS 1/2026\r\nnależą do zablokowanych okresów."), IDOK);
    Ui->QueueAnswer(kRenumber, IDOK);
    list->PrzeniesDoKsiegi->trigger();
    EXPECT_EQ(buffered(), (QList<int>{11, 12, 15}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ZAPIS where id_firmy_abs <> :f"), {{QStringLiteral("f"), Company()}}), 0);
    // The list read the moves at once: its buffer-only view holds just what stayed.
    list->IleWBuforze->sbBufor->click();
    QList<int> shown = Keys(*list);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QList<int>{11, 12, 15}));

    Restore();
    list->IleWBuforze->sbBufor->click();
    Mark(*list, {13, 14});
    Ui->QueueAnswer(kRenumber, IDOK);
    list->PrzeniesDoBufora->trigger();
    EXPECT_EQ(buffered(), (QList<int>{11, 12, 13, 14, 15}));
}

// Editing an entry posted from an internal document asks first; "Nie" opens nothing.
TEST_F(LedgerOperationsTest, EditingAnEntryPostedFromAnInternalDocumentAsksFirst)
{
    Month(2026, 3);
    const int document = AddDocument(531, QStringLiteral("DW 3/2026"), 10.0);
    Entry(1, QDate(2026, 3, 31), 2, QStringLiteral("DW 3/2026"))
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), document)
        .Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Ui->QueueAnswer(QStringLiteral("Ten zapis jest powiązany z dowodem wewnętrznym nr DW 3/2026 ."), TDCBF_NO_BUTTON);
    list->BUpdate->click();
    const ScriptedUi::Shown asked = Ui->Requests().constLast();
    EXPECT_EQ(asked.caption, QStringLiteral("Uwaga!"));
    EXPECT_TRUE(asked.mainInstruction.startsWith(QStringLiteral("Nie powinno się zmieniać danych w tym zapisie")));
    // "Tak" goes on to the edit (here the form of kind 8 the fixture leaves unregistered).
    Ui->QueueAnswer(QStringLiteral("Ten zapis jest powiązany z dowodem wewnętrznym nr DW 3/2026 ."), TDCBF_YES_BUTTON);
    Ui->ExpectMessage(QStringLiteral("Rekordów tego rodzaju (8) nie można jeszcze zmieniać"));
    list->BUpdate->click();
    // A double click on the row asks the same.
    Ui->QueueAnswer(QStringLiteral("Ten zapis jest powiązany z dowodem wewnętrznym nr DW 3/2026 ."), TDCBF_NO_BUTTON);
    Q_EMIT list->DBGrid->doubleClicked(list->DBGrid->currentIndex());
}

// A check that cannot be answered (here the lock table is out of reach) stops the command and
// says why: nothing is deleted or moved on a guess.
TEST_F(LedgerOperationsTest, ACheckThatFailsStopsTheDeleteAndTheMoveWithItsCause)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 2), 1, QStringLiteral("FS 1/2026")).Write(Db());
    Entry(2, QDate(2026, 3, 3), 1, QStringLiteral("FS 2/2026"), true).Write(Db());
    Deny(QString::fromLatin1(kLiftLocksRight));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Sql(QStringLiteral("alter table KP_BLOKOWANIE_OKRESOW rename to KP_BLOKOWANIE_NIEOSIAGALNE"));
    Ui->JudgeMessagesAfterwards();
    Mark(*list, {1});
    list->BDel->click();
    Mark(*list, {2});
    list->PrzeniesDoKsiegi->trigger();
    Sql(QStringLiteral("alter table KP_BLOKOWANIE_NIEOSIAGALNE rename to KP_BLOKOWANIE_OKRESOW"));
    const QStringList shown = Ui->Messages();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    for (const QString& message : shown)
        EXPECT_TRUE(message.contains(QStringLiteral("KP_BLOKOWANIE_OKRESOW"), Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_EQ(Existing(), (QList<int>{1, 2}));
    EXPECT_EQ(Count(QStringLiteral("select ID_FIRMY from KP_ZAPIS where ID = 2")), -Company());
}

// A sales statement is refused from the month the company sends the JPK file when that began in
// July 2016 or later; a company that sent it earlier (or never) may add one in any month.
TEST_F(LedgerOperationsTest, ASalesStatementIsRefusedFromTheJpkMonthOn)
{
    struct Case
    {
        QDate jpk;
        QDate month;
        bool allowed;
    };
    const Case cases[] = {
        {QDate(2016, 3, 1), QDate(2016, 7, 1), true},  {QDate(2016, 3, 1), QDate(2026, 3, 1), true},
        {QDate(2016, 7, 1), QDate(2016, 7, 1), false}, {QDate(2016, 7, 1), QDate(2016, 6, 1), true},
        {QDate(2016, 7, 1), QDate(2026, 3, 1), false}, {QDate(), QDate(2026, 3, 1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFZapisKPVatB::ZestawienieDozwolone(c.jpk, c.month), c.allowed)
            << c.jpk.toString(Qt::ISODate).toStdString() << " in " << c.month.toString(Qt::ISODate).toStdString();

    // Through the list's button, as the company form stores the date.
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 2), 1, QStringLiteral("FS 1/2026")).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Sql(QStringLiteral("update FIRMA set KP_Data_JPK = '2016-07-01' where ID_FIRMY = :f"), {{QStringLiteral("f"), Company()}});
    Ui->QueueAnswer(QStringLiteral("W okresie, w którym składany jest Jednolity Plik Kontroli VAT\nzamiast zestawienia faktur"),
                    IDOK);
    list->BZestawienieFaktur->click();
    Sql(QStringLiteral("update FIRMA set KP_Data_JPK = '2016-03-01' where ID_FIRMY = :f"), {{QStringLiteral("f"), Company()}});
    // Allowed: the add of kind 76 runs (its form is not registered in this fixture).
    Ui->ExpectMessage(QStringLiteral("(76)"));
    list->BZestawienieFaktur->click();
}

TEST_F(LedgerOperationsTest, KlasyfikacjeZapisowGivesTheMarkedEntriesAClassification)
{
    const QDate march(2025, 3, 10);
    Entry(1, march, 1, QStringLiteral("FV 1")).Write(Db());
    Entry(2, march, 1, QStringLiteral("FV 2")).Write(Db());
    Entry(3, march, 1, QStringLiteral("FV 3")).Write(Db());
    Sql(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (100, 'Rodzaj', :f, 1)"),
        {{QStringLiteral("f"), Company()}});
    Sql(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) values "
                       "(201, 0, 100, 'Usługi', 1)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    list->RefreshGrid();
    // Nothing marked: no dialog.
    list->BKlasyfikacje->click();
    Mark(*list, {1, 3});
    Ui->QueueForm<TFKategorieZapisow>([](TFKategorieZapisow& dialog) {
        QTreeWidgetItem* node = dialog.FrDrzewoKlasyfikacji->FindNode(201);
        ASSERT_NE(node, nullptr);
        node->setCheckState(0, Qt::Checked);
        dialog.BOK->click();
    });
    list->BKlasyfikacje->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu where ID in (1, 3) and ID_KLASYFIKACJI in (201, -100)")), 4);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu where ID = 2")), 0);
}

} // namespace
