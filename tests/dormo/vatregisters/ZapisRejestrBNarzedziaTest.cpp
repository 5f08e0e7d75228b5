// The tools of a VAT register's entry list as a user reaches them from the main window's VAT
// menu: the per-rate strip under the list, the classifications of the marked entries and the
// change of their VAT deduction.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/KategorieZapisow.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatregisters/UstalSposobOdliczenia.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"
#include "VatRegisterMenu.h"

namespace {

class ZapisRejestrBNarzedziaTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        dormo::database::RegisterEntryRateProcedures();
        SignedInCompany::SetUp();
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        dormo::database::RegisterEntryRateProcedures();
        SignedInCompany::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    TFZapisRejestrB* Open(const QString& name)
    {
        return OpenRegisterFromMenu(*Window, name);
    }
    EntryBuilder Entry(int id, int registerId, bool buffered = false)
    {
        const QDate march(2025, 3, 10);
        EntryBuilder e = buffered ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, march)
                                  : EntryBuilder::Main(id, TAktualnaFirma::ID, march);
        e.InRegister(registerId, id, march);
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id));
        return e;
    }
    // Net 1,000.00 at 23 % (entry 1) and 200.00 at 8 % (entry 2) in the sales register.
    void TwoSales()
    {
        const int sales = RegisterId(QStringLiteral("Sprzedaż"));
        Entry(1, sales).Set(QStringLiteral("typ_vat"), 1).Set(QStringLiteral("N23"), 1000.0).Set(QStringLiteral("V23"), 230.0).Write(Db());
        Entry(2, sales).Set(QStringLiteral("typ_vat"), 1).Set(QStringLiteral("N8"), 200.0).Set(QStringLiteral("V8"), 16.0).Write(Db());
    }
    static QStringList Column(TFrPodsumowaniaWStawkach& strip, int column)
    {
        QStringList cells;
        for (int r = 0; r < 4; ++r)
            cells << strip.FTV->item(r, column)->text();
        return cells;
    }
    static int ShownColumns(TFrPodsumowaniaWStawkach& strip)
    {
        int shown = 0;
        for (int c = 1; c < strip.FTV->columnCount(); ++c)
            shown += strip.FTV->isColumnHidden(c) ? 0 : 1;
        return shown;
    }
    // The strip's procedure, counted.
    int calls = 0;
    void CountCalls()
    {
        dormo::db::RegisterProcedure({QStringLiteral("KP_StawkiZapisu"),
                                      {QStringLiteral("@pID_Zapisu"), QStringLiteral("@pZrodlo")},
                                      [this](dormo::db::ProcedureCall& call) {
                                          ++calls;
                                          call.Results = dormo::database::StawkiZapisu(
                                              call.Connection,
                                              dormo::database::EntryIdsArgument(call.Arg(QStringLiteral("@pID_Zapisu"))), 0);
                                      }});
    }
};

TEST_F(ZapisRejestrBNarzedziaTest, TheStripShowsTheCurrentEntryByRateAndSumsTheMarkedOnes)
{
    TwoSales();
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    TFrPodsumowaniaWStawkach& strip = *list->PPeep;
    EXPECT_TRUE(strip.isHidden());
    list->BPeep->click();
    EXPECT_FALSE(strip.isHidden());
    list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_TRUE(strip.tmStawki->isActive());
    EXPECT_EQ(strip.tmStawki->interval(), TFrPodsumowaniaWStawkach::FirstInterval);

    // "Su&muj" down: both entries.
    strip.sbZaznaczone->setChecked(true);
    strip.tmStawkiTimer();
    EXPECT_FALSE(strip.tmStawki->isActive());
    EXPECT_EQ(strip.tmStawki->interval(), TFrPodsumowaniaWStawkach::LaterInterval);
    EXPECT_EQ(Column(strip, 1), (QStringList{QStringLiteral("Razem"), QStringLiteral("1 200,00 "), QStringLiteral("246,00 "),
                                             QStringLiteral("1 446,00 ")}));
    EXPECT_EQ(Column(strip, 2), (QStringList{QStringLiteral("23 %"), QStringLiteral("1 000,00 "), QStringLiteral("230,00 "),
                                             QStringLiteral("1 230,00 ")}));
    EXPECT_EQ(Column(strip, 3), (QStringList{QStringLiteral("8 %"), QStringLiteral("200,00 "), QStringLiteral("16,00 "),
                                             QStringLiteral("216,00 ")}));
    EXPECT_EQ(ShownColumns(strip), 3);
    EXPECT_EQ(strip.FTV->item(0, 4)->text(), QString());
    EXPECT_EQ(strip.FixedCols, 2);
    EXPECT_EQ(strip.LBOdliczenieVAT->text(), QStringLiteral(" Ilość pozycji VAT :"));
    EXPECT_EQ(strip.LOdliczenie->text(), QStringLiteral("2"));
    EXPECT_TRUE(strip.pnRejestrVAT->isHidden());

    // Up: the current entry alone, with its facts in the bar.
    strip.sbZaznaczone->click();
    EXPECT_EQ(Column(strip, 1)[1], QStringLiteral("1 000,00 "));
    EXPECT_EQ(ShownColumns(strip), 2);
    EXPECT_FALSE(strip.pnRejestrVAT->isHidden());
    EXPECT_EQ(strip.lbEwidencja->text(), QStringLiteral(" Nr w KPiR: "));
    EXPECT_EQ(strip.LMiesiacVATTxt->text(), QStringLiteral(" Data powst. obow. pod.: "));
    EXPECT_EQ(strip.LMiesiacVAT->text(), QStringLiteral(" 10.03.2025"));
    EXPECT_TRUE(strip.imBuforowana->isHidden());
}

TEST_F(ZapisRejestrBNarzedziaTest, TheBarShowsTheDeductionMonthTheBufferAndTheIndicators)
{
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    Entry(5, purchases, true)
        .Set(QStringLiteral("typ_vat"), 4)
        .Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), QVariant())
        .Set(QStringLiteral("KodOdliczeniaVAT"), 2)
        .Set(QStringLiteral("MP"), 1)
        .Set(QStringLiteral("CZY_FV_DO_PAR"), 1)
        .Set(QStringLiteral("N23"), 100.0)
        .Set(QStringLiteral("V23"), 23.0)
        .Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    list->IleWBuforze->sbBufor->click();
    list->BPeep->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(5));
    TFrPodsumowaniaWStawkach& strip = *list->PPeep;
    strip.tmStawkiTimer();
    EXPECT_EQ(strip.LMiesiacVATTxt->text(), QStringLiteral(" M-c odliczenia VAT: "));
    EXPECT_EQ(strip.LMiesiacVAT->text(), QStringLiteral(" nieokreślony"));
    EXPECT_FALSE(strip.imBuforowana->isHidden());
    EXPECT_EQ(strip.LBOdliczenieVAT->text(), QStringLiteral(" Odliczenie VAT:"));
    const QString kind = Db().Scalar(QStringLiteral("select NazwaOdliczenia from KP_TYPY_ODLICZEN where KodOdlVAT = 2")).toString();
    EXPECT_FALSE(kind.isEmpty());
    EXPECT_EQ(strip.LOdliczenie->text(), kind);
    EXPECT_EQ(strip.Pn[1]->text(), QStringLiteral("MP"));
    EXPECT_EQ(strip.Pn[7]->text(), QStringLiteral("FP"));
    EXPECT_EQ(strip.Pn[7]->toolTip(), QStringLiteral("Faktura do paragonów"));
    EXPECT_EQ(strip.Pn[0]->text(), QString());
    EXPECT_EQ(strip.FixedCols, 2);
}

TEST_F(ZapisRejestrBNarzedziaTest, ABurstOfChangesLoadsOnceAndTheTimerRestsWhenIdle)
{
    TwoSales();
    CountCalls();
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->BPeep->click();
    TFrPodsumowaniaWStawkach& strip = *list->PPeep;
    // Ten changes in a row only restart the countdown; its end loads once.
    for (int i = 0; i < 10; ++i) {
        strip.UstawZapis({}, QString::number(1 + i % 2), false);
        EXPECT_TRUE(strip.tmStawki->isActive());
        EXPECT_EQ(strip.tmStawki->interval(), TFrPodsumowaniaWStawkach::FirstInterval);
    }
    EXPECT_EQ(calls, 0);
    strip.tmStawkiTimer();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(strip.tmStawki->isActive());
    // The same entry without force starts nothing; with force it loads again, after 450 ms.
    strip.UstawZapis({}, strip.Biezacy, false);
    EXPECT_FALSE(strip.tmStawki->isActive());
    strip.UstawZapis({}, strip.Biezacy, true);
    EXPECT_TRUE(strip.tmStawki->isActive());
    EXPECT_EQ(strip.tmStawki->interval(), TFrPodsumowaniaWStawkach::LaterInterval);
    strip.tmStawkiTimer();
    EXPECT_EQ(calls, 2);
    // Entry "0" hides the strip without a call, and the timer does not keep ticking.
    strip.UstawZapis({}, QStringLiteral("0"), false);
    strip.tmStawkiTimer();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(strip.isHidden());
    EXPECT_FALSE(strip.tmStawki->isActive());
    // An empty id is kept as "-1": the strip loads (no rows) and stays shown.
    strip.UstawZapis({}, QString(), false);
    EXPECT_EQ(strip.Biezacy, QStringLiteral("-1"));
    strip.tmStawkiTimer();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(ShownColumns(strip), 0);
    EXPECT_TRUE(strip.Panel1->isHidden());
}

TEST_F(ZapisRejestrBNarzedziaTest, AFailingLoadShowsItsCauseAndTheNextChangeLoadsAgain)
{
    TwoSales();
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->BPeep->click();
    TFrPodsumowaniaWStawkach& strip = *list->PPeep;
    dormo::db::RegisterProcedure({QStringLiteral("KP_StawkiZapisu"),
                                  {QStringLiteral("@pID_Zapisu"), QStringLiteral("@pZrodlo")},
                                  [](dormo::db::ProcedureCall&) { throw EADOError(QStringLiteral("brak połączenia z bazą")); }});
    strip.UstawZapis({}, QStringLiteral("1"), true);
    Ui->QueueAnswer(QStringLiteral("brak połączenia z bazą"), IDOK);
    strip.tmStawkiTimer();
    EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Uwaga!"));
    EXPECT_FALSE(strip.tmStawki->isActive());
    dormo::database::RegisterEntryRateProcedures();
    strip.UstawZapis({}, QStringLiteral("2"), false);
    EXPECT_TRUE(strip.tmStawki->isActive());
    strip.tmStawkiTimer();
    EXPECT_EQ(Column(strip, 1)[1], QStringLiteral("200,00 "));
}

TEST_F(ZapisRejestrBNarzedziaTest, TheProcedureCountsAnEntryThroughItsPositionsAndRefusesText)
{
    // Entry 10 has two VAT positions: 1,000.00 at 23 % and 200.00 at 8 %; its own columns are
    // not counted again, also when a position is given beside it.
    const QDate march(2025, 3, 10);
    EntryBuilder::Main(10, TAktualnaFirma::ID, march).Set(QStringLiteral("typ_vat"), 10).Set(QStringLiteral("N23"), 999.0).Write(Db());
    EntryBuilder::Child(11, 10, TAktualnaFirma::ID, march).Set(QStringLiteral("N23"), 1000.0).Set(QStringLiteral("V23"), 230.0).Write(Db());
    EntryBuilder::Child(12, 10, TAktualnaFirma::ID, march).Set(QStringLiteral("N8"), 200.0).Set(QStringLiteral("V8"), 16.0).Write(Db());
    for (const QList<int>& ids : {QList<int>{10}, QList<int>{10, 11}, QList<int>{11, 12}}) {
        const auto sets = dormo::database::StawkiZapisu(Db(), ids, 0);
        ASSERT_EQ(sets.size(), 3u);
        ASSERT_EQ(sets[0].rows.size(), 3u);
        EXPECT_EQ(sets[0].rows[0].value(0).toString(), QStringLiteral("Razem"));
        EXPECT_DOUBLE_EQ(sets[0].rows[0].value(1).toDouble(), 1200.0);
        EXPECT_DOUBLE_EQ(sets[0].rows[0].value(2).toDouble(), 246.0);
        EXPECT_DOUBLE_EQ(sets[0].rows[0].value(3).toDouble(), 1446.0);
        EXPECT_EQ(sets[1].rows.size(), 2u);
    }
    // An id of no entry (0, the parent column of every main entry) sums nothing, not the main entries.
    EntryBuilder::Main(20, TAktualnaFirma::ID, march).Set(QStringLiteral("N23"), 50.0).Write(Db());
    const auto none = dormo::database::StawkiZapisu(Db(), {0}, 0);
    EXPECT_TRUE(none[0].rows.empty());
    EXPECT_TRUE(none[1].rows.empty());
    // One entry is read apart from several: each set of a parent, a position, a plain entry and
    // an id of no entry is that of the same id given twice (indicators are one entry's only).
    for (const int id : {10, 11, 20, 0}) {
        SCOPED_TRACE(id);
        const auto one = dormo::database::StawkiZapisu(Db(), {id}, 0);
        const auto twice = dormo::database::StawkiZapisu(Db(), {id, id}, 0);
        for (size_t set = 0; set < 2; ++set) {
            EXPECT_EQ(one[set].columns, twice[set].columns);
            ASSERT_EQ(one[set].rows.size(), twice[set].rows.size());
            for (size_t row = 0; row < one[set].rows.size(); ++row)
                for (int column = 0; column < one[set].rows[row].size(); ++column) {
                    const QVariant& a = one[set].rows[row].value(column);
                    const QVariant& b = twice[set].rows[row].value(column);
                    EXPECT_EQ(a.metaType(), b.metaType()) << set << ' ' << row << ' ' << column;
                    EXPECT_EQ(a, b) << set << ' ' << row << ' ' << column;
                }
        }
        EXPECT_TRUE(twice[2].rows.empty());
    }
    // Many ids go to the statements as one bound list: with ids of no entry, 0, a repeated id and a
    // position beside its parent among them, the sets are those of the entries given alone.
    QList<int> many{10, 11, 20, 0, 20};
    for (int id = 1000; many.size() <= 150; ++id)
        many << id;
    const auto few = dormo::database::StawkiZapisu(Db(), {10, 20}, 0);
    const auto all = dormo::database::StawkiZapisu(Db(), many, 0);
    ASSERT_EQ(few[0].rows.size(), 3u);
    EXPECT_DOUBLE_EQ(few[0].rows[0].value(1).toDouble(), 1250.0);
    for (size_t set = 0; set < 2; ++set) {
        ASSERT_EQ(all[set].rows.size(), few[set].rows.size()) << set;
        for (size_t row = 0; row < few[set].rows.size(); ++row)
            EXPECT_EQ(all[set].rows[row], few[set].rows[row]) << set << ' ' << row;
    }
    EXPECT_EQ(all[1].rows.size(), 3u);
    // Register positions are not read yet: no rows.
    EXPECT_TRUE(dormo::database::StawkiZapisu(Db(), {11}, 1)[0].rows.empty());
    // Only integers reach the statement.
    for (const QVariant& bad : {QVariant(QStringLiteral("1) or (1=1")), QVariant(QVariantList{1, QStringLiteral("2,3")})})
        EXPECT_THROW(dormo::database::EntryIdsArgument(bad), EADOError);
    EXPECT_EQ(dormo::database::EntryIdsArgument(QVariantList{3, 4}), (QList<int>{3, 4}));
}

// Category 100 "Rodzaj": Usługi (201) > Doradztwo (202), and Towary (203); category 110 "Dział"
// inactive with Biuro (211).
class EntryClassificationsTest : public ZapisRejestrBNarzedziaTest
{
protected:
    void Categories()
    {
        const auto category = [this](int id, const QString& name, int active) {
            Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (:id, :n, :f, :a)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("n"), name}, {QStringLiteral("f"), TAktualnaFirma::ID},
                       {QStringLiteral("a"), active}});
        };
        const auto classification = [this](int id, int parent, int group, const QString& name, int level) {
            Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                     "values (:id, :p, :g, :n, :l)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("p"), parent}, {QStringLiteral("g"), group},
                       {QStringLiteral("n"), name}, {QStringLiteral("l"), level}});
        };
        category(100, QStringLiteral("Rodzaj"), 1);
        classification(201, 0, 100, QStringLiteral("Usługi"), 1);
        classification(202, 201, 100, QStringLiteral("Doradztwo"), 2);
        classification(203, 0, 100, QStringLiteral("Towary"), 1);
        category(110, QStringLiteral("Dział"), 0);
        classification(211, 0, 110, QStringLiteral("Biuro"), 1);
    }
    void Link(int entry, int value)
    {
        Db().Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) values (:e, :v)"),
                  {{QStringLiteral("e"), entry}, {QStringLiteral("v"), value}});
    }
    QString Links()
    {
        QStringList links;
        const auto rows = Db().Query(QStringLiteral("select ID, ID_KLASYFIKACJI from KP_klasyfikacja_zapisu order by ID, ID_KLASYFIKACJI"));
        for (; rows && !rows->AtEnd(); rows->Next())
            links << rows->Value(0).toString() + u':' + rows->Value(1).toString();
        return links.join(u' ');
    }
    // Entries 1-3 in the sales register, all marked; entry 2 is Towary, and also in the inactive
    // category, which the dialog never touches.
    TFZapisRejestrB* ThreeMarked()
    {
        Categories();
        const int sales = RegisterId(QStringLiteral("Sprzedaż"));
        for (int id = 1; id <= 3; ++id)
            Entry(id, sales).Write(Db());
        Link(2, 203);
        Link(2, -100);
        Link(2, 211);
        Link(2, -110);
        TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
        if (list)
            list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        return list;
    }
    static QStringList Assigned(TFKategorieZapisow& dialog)
    {
        QStringList marked;
        for (int r = 0; r < dialog.DBGrid->rowCount(); ++r)
            if (dialog.DBGrid->item(r, TFKategorieZapisow::ColumnPrzypisane)->checkState() == Qt::Checked)
                marked << dialog.DBGrid->item(r, 0)->text();
        return marked;
    }
    static QTreeWidgetItem* Node(TFKategorieZapisow& dialog, int id)
    {
        QTreeWidgetItem* node = dialog.FrDrzewoKlasyfikacji->FindNode(id);
        EXPECT_NE(node, nullptr) << id;
        return node;
    }
    static int State(TFKategorieZapisow& dialog, int id)
    {
        return dialog.FrDrzewoKlasyfikacji->NodeCheckState(Node(dialog, id));
    }
};

TEST_F(EntryClassificationsTest, TheMarkedEntriesShowMixedStatesAndOkWithoutChangesWritesNothing)
{
    TFZapisRejestrB* list = ThreeMarked();
    ASSERT_NE(list, nullptr);
    const QString before = Links();
    bool shown = false;
    Ui->QueueForm<TFKategorieZapisow>([&](TFKategorieZapisow& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Przypisanie kategorii i klasyfikacji"));
        // Only active categories are offered.
        EXPECT_EQ(dialog.FrDrzewoKlasyfikacji->FindNode(211), nullptr);
        EXPECT_EQ(State(dialog, 203), TFrKlasyfikacjeTree::Mixed);
        EXPECT_EQ(State(dialog, 201), TFrKlasyfikacjeTree::Unchecked);
        dialog.FrDrzewoKlasyfikacji->Select(Node(dialog, 203));
        EXPECT_EQ(dialog.DBGrid->rowCount(), 3);
        EXPECT_EQ(Assigned(dialog), QStringList{QStringLiteral("FV 2")});
        dialog.BOK->click();
    });
    list->BKlasyfikacje->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Links(), before);
}

TEST_F(EntryClassificationsTest, TickingGivesAllEntriesTheClassificationItsAncestorsAndTheMarker)
{
    TFZapisRejestrB* list = ThreeMarked();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKategorieZapisow>([&](TFKategorieZapisow& dialog) {
        // Doradztwo ticked by the user ticks Usługi; the mixed Towary ticked gives it to all.
        Node(dialog, 202)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(State(dialog, 201), TFrKlasyfikacjeTree::Checked);
        EXPECT_EQ(Assigned(dialog).size(), 3);
        Node(dialog, 203)->setCheckState(0, Qt::Checked);
        dialog.BOK->click();
    });
    list->BKlasyfikacje->click();
    EXPECT_EQ(Links(), QStringLiteral("1:-100 1:201 1:202 1:203 2:-110 2:-100 2:201 2:202 2:203 2:211 3:-100 3:201 3:202 3:203"));
}

TEST_F(EntryClassificationsTest, UntickingACategoryRemovesItsLinksAndMarkersAndRestoreRereads)
{
    TFZapisRejestrB* list = ThreeMarked();
    ASSERT_NE(list, nullptr);
    for (int id : {1, 3}) {
        Link(id, 203);
        Link(id, -100);
    }
    Link(1, 201);
    Ui->QueueForm<TFKategorieZapisow>([&](TFKategorieZapisow& dialog) {
        EXPECT_EQ(State(dialog, 203), TFrKlasyfikacjeTree::Checked);
        EXPECT_EQ(State(dialog, 201), TFrKlasyfikacjeTree::Mixed);
        // Changes dropped by "&Przywróć".
        Node(dialog, 203)->setCheckState(0, Qt::Unchecked);
        Node(dialog, 202)->setCheckState(0, Qt::Checked);
        dialog.BPrzywrocStatus->click();
        EXPECT_EQ(State(dialog, 203), TFrKlasyfikacjeTree::Checked);
        EXPECT_EQ(State(dialog, 202), TFrKlasyfikacjeTree::Unchecked);
        // Every node of the category unticked.
        Node(dialog, 203)->setCheckState(0, Qt::Unchecked);
        Node(dialog, 201)->setCheckState(0, Qt::Unchecked);
        dialog.BOK->click();
    });
    list->BKlasyfikacje->click();
    EXPECT_EQ(Links(), QStringLiteral("2:-110 2:211"));
    // Nothing marked: nothing opens.
    list->DBGrid->SetMarkedKeys({});
    list->BKlasyfikacje->click();
}

// Many marked entries go to the statements as one bound list: each classification, the marker and
// a mixed link kept by one of them land on the right entries, ticking and unticking alike.
TEST_F(EntryClassificationsTest, ManyMarkedEntriesGetTheCheckedLinksAndKeepTheMixedOnes)
{
    Categories();
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    constexpr int marked = 150;
    QStringList keys;
    for (int id = 1; id <= marked; ++id) {
        Entry(id, sales).Write(Db());
        keys << QString::number(id);
    }
    Link(2, 203);
    Link(2, -100);
    // Entry 151 is not marked: nothing touches its links.
    Entry(marked + 1, sales).Write(Db());
    Link(marked + 1, 201);
    Link(marked + 1, -100);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys(keys);
    // Each value linked: the entries holding it, counted, with the first and last of them.
    const auto held = [this] {
        QStringList values;
        const auto rows = Db().Query(QStringLiteral("select ID_KLASYFIKACJI, count(*), min(ID), max(ID) from "
                                                    "KP_klasyfikacja_zapisu group by ID_KLASYFIKACJI order by 1"));
        for (; rows && !rows->AtEnd(); rows->Next())
            values << QStringLiteral("%1:%2(%3-%4)").arg(rows->Value(0).toString(), rows->Value(1).toString(),
                                                         rows->Value(2).toString(), rows->Value(3).toString());
        return values.join(u' ');
    };
    const struct
    {
        Qt::CheckState doradztwo;
        QString links;
    } steps[] = {
        // Doradztwo ticks Usługi; the mixed Towary stays with entry 2 alone.
        {Qt::Checked, QStringLiteral("-100:151(1-151) 201:151(1-151) 202:150(1-150) 203:1(2-2)")},
        // Unticked again: only entry 2 keeps a link in the category, and so its marker.
        {Qt::Unchecked, QStringLiteral("-100:2(2-151) 201:1(151-151) 203:1(2-2)")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.links.toStdString());
        bool shown = false;
        Ui->QueueForm<TFKategorieZapisow>([&](TFKategorieZapisow& dialog) {
            shown = true;
            EXPECT_EQ(State(dialog, 203), TFrKlasyfikacjeTree::Mixed);
            Node(dialog, 202)->setCheckState(0, step.doradztwo);
            Node(dialog, 201)->setCheckState(0, step.doradztwo);
            dialog.BOK->click();
        });
        list->BKlasyfikacje->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(held(), step.links);
    }
}

TEST_F(ZapisRejestrBNarzedziaTest, TheDeductionOfTheMarkedPurchasesChangesInOneStep)
{
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    for (int id = 1; id <= 3; ++id)
        Entry(id, purchases).Set(QStringLiteral("KodOdliczeniaVAT"), 1).Set(QStringLiteral("ODLICZENIE_VAT"), 1).Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->mZmienodliczenieVAT->isVisible());
    const auto codes = [this] {
        QStringList all;
        const auto rows = Db().Query(QStringLiteral("select ID, KodOdliczeniaVAT, ODLICZENIE_VAT, bez_odliczenia_typ from KP_ZAPIS order by ID"));
        for (; rows && !rows->AtEnd(); rows->Next())
            all << QStringLiteral("%1:%2/%3/%4").arg(rows->Value(0).toString(), rows->Value(1).toString(),
                                                  rows->Value(2).toString(), rows->Value(3).toString());
        return all.join(u' ');
    };
    const QString before = codes();
    // Nothing marked.
    Ui->QueueAnswer(QStringLiteral("Nie zaznaczono żadnego zapisu"), IDOK);
    list->mZmienodliczenieVAT->trigger();

    // Entries 1 and 3 marked, entry 2 current.
    list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3")});
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    Ui->QueueForm<TFUstalSposobOdliczenia>([](TFUstalSposobOdliczenia& dialog) { dialog.BAnuluj->click(); });
    list->mZmienodliczenieVAT->trigger();
    EXPECT_EQ(codes(), before);

    const auto target = Db().Query(QStringLiteral("select KodOdlVAT, Odliczenie_VAT, Bez_Odliczenia_Typ, NazwaOdliczenia from "
                                                  "KP_TYPY_ODLICZEN where KodOdlVAT > 1 order by KodOdlVAT desc"));
    ASSERT_TRUE(target && !target->AtEnd());
    const int code = target->Value(0).toInt();
    const QString name = target->Value(3).toString();
    const QString written = QStringLiteral("%1/%2/%3").arg(code).arg(target->Value(1).toInt()).arg(target->Value(2).toInt());
    Ui->QueueForm<TFUstalSposobOdliczenia>([&](TFUstalSposobOdliczenia& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wybierz sposób odliczenia VAT"));
        EXPECT_EQ(dialog.COdliczenieVAT->currentIndex(), -1);
        for (int i = 0; i < dialog.COdliczenieVAT->count(); ++i)
            EXPECT_GT(InfoOdliczeniaVATPozycji(dialog.COdliczenieVAT, i).KodOdlVAT, 0);
        // OK without a choice is refused and the dialog stays.
        Ui->QueueAnswer(QStringLiteral("Wybierz sposób odliczenia VAT"), IDOK);
        dialog.BOK->click();
    });
    Ui->QueueForm<TFUstalSposobOdliczenia>([&](TFUstalSposobOdliczenia& dialog) {
        dialog.COdliczenieVAT->setCurrentIndex(dialog.COdliczenieVAT->findText(name));
        dialog.BOK->click();
    });
    list->mZmienodliczenieVAT->trigger();
    EXPECT_EQ(codes(), QStringLiteral("1:%1 %2 3:%1").arg(written, before.section(u' ', 1, 1)));

    // An output-VAT register has no such item.
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    EXPECT_FALSE(sales->mZmienodliczenieVAT->isVisible());
}

TEST_F(ZapisRejestrBNarzedziaTest, TheDeductionDialogExplainsAKindChosenFromTheOpenListOnly)
{
    TFUstalSposobOdliczenia dialog;
    int explained = -1;
    for (int i = 0; i < dialog.COdliczenieVAT->count() && explained < 0; ++i)
        if (!InfoOdliczeniaVATPozycji(dialog.COdliczenieVAT, i).ObjasnienieOdliczenia.isEmpty())
            explained = i;
    ASSERT_GE(explained, 0);
    dialog.show();
    dialog.COdliczenieVAT->showPopup();
    dialog.COdliczenieVAT->setCurrentIndex(explained);
    dialog.COdliczenieVAT->hidePopup();
    EXPECT_FALSE(dialog.xlInformacja->isHidden());
    EXPECT_FALSE(dialog.xlInformacja->text().isEmpty());
    // Arrow keys with the list closed.
    dialog.COdliczenieVAT->setFocus();
    QKeyEvent down(QEvent::KeyPress, explained + 1 < dialog.COdliczenieVAT->count() ? Qt::Key_Down : Qt::Key_Up,
                   Qt::NoModifier);
    QApplication::sendEvent(dialog.COdliczenieVAT, &down);
    EXPECT_NE(dialog.COdliczenieVAT->currentIndex(), explained);
    EXPECT_TRUE(dialog.xlInformacja->isHidden());
}

} // namespace
