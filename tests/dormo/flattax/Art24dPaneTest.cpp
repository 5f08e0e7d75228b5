// The art. 24d operations pane as a clerk uses it from "Księga", a VAT register's list and the
// fixed-asset list: the April 2015 purchase reversed and booked back, the reasons shown instead of
// the tree, the deadline remarks, the deferred load, the settings each list keeps, the printed
// statement and the filter of the entries that need action in the accounting month.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ledger/Art24dPurchases.h"
#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"
#include "database/procedures/Art24d.h"
#include "database/procedures/Settlements.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/flattax/FrWyksiegowania.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/flattax/SrodkiTrwaleNieprzypisane.h"
#include "dormo/flattax/Wyksiegowania24dPDOF.h"
#include "dormo/finance/PozycjaDowoduWewnetrznego.h"
#include "dormo/finance/PozycjeDWB.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/OpenedList.h"

namespace {

class Art24dPane : public InternalDocumentPostingFixture
{
protected:
    void SetUp() override
    {
        InternalDocumentPostingFixture::SetUp();
        RegisterFlatTax();
        Art24dYears(Db(), Current.Company);
        // The company keeps its art. 24d operations up to date continuously, controlled from 2013.
        Db().Exec(QStringLiteral("update FIRMA set KP_Auto24D = 1 where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        ControlFrom(QDate(2013, 1, 1));
        ASSERT_EQ(TAktualnaFirma::Auto24D, 1);
        Month(2015, 6);
    }
    void TearDown() override
    {
        // A test that stood in for the procedure gives it back.
        dormo::database::RegisterArt24dProcedures();
        InternalDocumentPostingFixture::TearDown();
    }
    // The month the company's settings control art. 24d from, as they save it; the company is then
    // entered again through the context switch, which reads it, and stays in its working month.
    // Entering again closes the open lists.
    void ControlFrom(const QDate& month)
    {
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), month.toString(QStringLiteral("yyyyMMdd")), 1,
                                     TOpcjeSystemowe::ScopeCompany, Current.Company, 0);
        const int year = MiesiacAktualny.Rok;
        const int working = MiesiacAktualny.Miesiac;
        EnterCompany(Current.Company);
        Month(year, working);
        ASSERT_EQ(TAktualnaFirma::Miesiac24dPDOF.Date(), month);
    }
    EntryBuilder Purchase(int id, const QString& number, const QDate& booked, const QDate& term, double gross, double cost)
    {
        return Art24dPurchase(id, Current.Company, number, booked, term, gross, cost);
    }
    void Pay(int entry, int document, const QDate& day, double amount)
    {
        Art24dPay(Db(), Current.Company, entry, document, day, amount);
    }
    // A posted art. 24d internal document (source 7: costs) with its one item for the entry and
    // the write-off entry that posted it.
    void WriteOff(int document, const QString& number, const QDate& day, int entry, double amount)
    {
        const QVariantMap v{{QStringLiteral("id"), document}, {QStringLiteral("f"), Current.Company},
                            {QStringLiteral("n"), number},    {QStringLiteral("d"), day.toString(Qt::ISODate)},
                            {QStringLiteral("k"), amount},    {QStringLiteral("z"), entry}};
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, ID_Zrodla, "
                                 "Zaksiegowany) values (:id, :f, :n, :d, :k, 7, 1)"),
                  v);
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, "
                                 "ID_ZAPISU) values (:id, :id, 'dok: ' || :n, :k, :z)"),
                  v);
        EntryBuilder::Main(document, Current.Company, day)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("STATUS"), 16)
            .Set(QStringLiteral("IDDWRozliczajacego"), document)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Write(Db());
    }
    // The purchase of 10 March 2015 (12 300,00 gross, 10 000,00 in costs, due 24 March), reversed
    // at the end of April, half paid on 10 June and half booked back at the end of June.
    void AprilCase()
    {
        Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00).Write(Db());
        WriteOff(901, QStringLiteral("24D 1/2015"), QDate(2015, 4, 30), 1, -10000.00);
        Pay(1, 501, QDate(2015, 6, 10), 6150.00);
        WriteOff(902, QStringLiteral("24D 2/2015"), QDate(2015, 6, 30), 1, 5000.00);
    }

    static TFrWyksiegowania* Pane(TPanelWyksiegowanHost& host)
    {
        return dynamic_cast<TFrWyksiegowania*>(host.Pane());
    }
    // The pane's rows as "date|operation|number|amount|remark" (amounts with plain blanks).
    static QStringList Rows(TFrWyksiegowania& pane, int amountColumn = 3)
    {
        QStringList rows;
        for (int r = 0; r < pane.FTV->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* node = pane.FTV->topLevelItem(r);
            rows << QStringList{node->text(0), node->text(1), node->text(2),
                                node->text(amountColumn).trimmed().replace(QChar(0xA0), u' '), node->text(17)}
                        .join(u'|');
        }
        return rows;
    }
    // The object loaded as the timer would, once the pane asked for it.
    static void Load(TFrWyksiegowania& pane, int id, bool asset = false)
    {
        pane.ShowOperations(QString::number(id), asset, false, true);
        pane.tmWyksiegowaniaTimer();
    }
    TFZapisKPVatB* LedgerWithPane(int id)
    {
        TFZapisKPVatB* list = OpenLedger();
        if (!list)
            return nullptr;
        EXPECT_TRUE(!list->BWyksiegowania->isHidden() && list->BWyksiegowania->isEnabled());
        if (!list->BWyksiegowania->isChecked())
            list->BWyksiegowania->click();
        EXPECT_TRUE(list->DBGrid->LocateKey(id));
        return list;
    }
    // The April purchase and a sale (entry 2, which the rule does not reach) in the ledger, its
    // pane asked for the purchase and waiting (nullptr, with the failure said, when the ledger or
    // its pane is missing).
    TFrWyksiegowania* AprilAndSalePane()
    {
        AprilCase();
        Purchase(2, QStringLiteral("FV sprzedaż"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0)
            .Set(QStringLiteral("KIERUNEK"), 1)
            .Write(Db());
        TFZapisKPVatB* list = LedgerWithPane(1);
        EXPECT_NE(list, nullptr);
        TFrWyksiegowania* pane = list ? Pane(*list->Wyksiegowania) : nullptr;
        EXPECT_NE(pane, nullptr);
        return pane;
    }
    // The April purchase in the ledger's pane, loaded (nullptr, with the failure said, when the
    // ledger or its pane is missing).
    TFrWyksiegowania* AprilPaneLoaded()
    {
        AprilCase();
        TFZapisKPVatB* list = LedgerWithPane(1);
        EXPECT_NE(list, nullptr);
        TFrWyksiegowania* pane = list ? Pane(*list->Wyksiegowania) : nullptr;
        EXPECT_NE(pane, nullptr);
        if (pane)
            pane->tmWyksiegowaniaTimer();
        return pane;
    }
};

TEST_F(Art24dPane, TheLedgerPaneShowsTheAprilPurchaseReversedPaidAndBookedBack)
{
    AprilCase();
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(list->pnSzczegoly->isHidden());
    // The row settles: the pane waits, then loads when its timer fires.
    EXPECT_EQ(pane->mlInformacja->text(), QStringLiteral("CZEKAJ...."));
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(pane->Message(), QString());
    EXPECT_EQ(Rows(*pane), (QStringList{
                               "2015-03-10|Księgowanie kosztu|FZ 1/2015|10 000,00|",
                               "2015-03-24|Termin płatności|FZ 1/2015|0,00|30 dni od terminu płatn.upływa 23.04.2015",
                               "2015-04-30|Termin wyksięgowania|FZ 1/2015|-10 000,00|",
                               "2015-04-30|DW -zm. kosztów|24D 1/2015|-10 000,00|",
                               "2015-06-10|Rozliczenie płatności|WB 501|5 000,00|K = 6150.00 x (10000.00 : 12300.00)",
                               "2015-06-30|Termin zaksięgowania|FZ 1/2015|5 000,00|",
                               "2015-06-30|DW -zm. kosztów|24D 2/2015|5 000,00|",
                           }));
    // Paid, booked into costs, and what is left to book after the last document.
    EXPECT_EQ(Rows(*pane, 4)[4].section(u'|', 3, 3), QStringLiteral("6 150,00"));
    EXPECT_EQ(Rows(*pane, 8)[3].section(u'|', 3, 3), QStringLiteral("-10 000,00"));
    EXPECT_EQ(Rows(*pane, 13).last().section(u'|', 3, 3), QStringLiteral("0,00"));
    EXPECT_EQ(Rows(*pane, 16).last().section(u'|', 3, 3), QStringLiteral("-5 000,00"));
    EXPECT_EQ(pane->FTV->headerItem()->text(8), QStringLiteral("Zaksięgow. w koszty"));
    EXPECT_EQ(pane->FTV->headerItem()->text(13), QStringLiteral("Pozostało do zaksięgow."));
    // Colours of the booking, the term and the month's check with an amount.
    const auto colours = [&](int row) {
        const QTreeWidgetItem* node = pane->FTV->topLevelItem(row);
        return std::make_pair(node->foreground(1).color(), node->background(1).color());
    };
    EXPECT_EQ(colours(0), std::make_pair(QColor(Qt::black), QColor(236, 255, 255)));
    EXPECT_EQ(colours(1), std::make_pair(QColor(Qt::red), QColor(223, 228, 253)));
    EXPECT_EQ(colours(2), std::make_pair(QColor(Qt::red), QColor(255, 255, 198)));
    EXPECT_TRUE(pane->lbDataAktualizacji->text().contains(QStringLiteral(" dzisiaj o ")));
}

// What the clerk sees of the pane as it moves on: the wait's label in place of the tree (the
// tree of the last entry not showing through it), then the new tree with its amounts to the
// right, then a message in place of the tree, then a tree again.
TEST_F(Art24dPane, TheWaitAndTheMessagesShowInPlaceOfTheTreeAndTheTreeComesBack)
{
    TFrWyksiegowania* pane = AprilAndSalePane();
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    ASSERT_GE(pane->FTV->topLevelItemCount(), 1);
    // The middle of the booking's row, as the pane draws it, and its colour there.
    const QRect booking = pane->FTV->visualItemRect(pane->FTV->topLevelItem(0));
    const QPoint at = pane->FTV->viewport()->mapTo(pane, booking.center());
    const auto drawn = [&] { return pane->grab().toImage().pixelColor(at); };
    const QColor bookingColour(236, 255, 255);
    ASSERT_EQ(drawn(), bookingColour);
    const auto tree = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(pane->FTV->isHidden());
        EXPECT_TRUE(pane->mlInformacja->isHidden());
        EXPECT_FALSE(pane->lbDataAktualizacji->isHidden());
        EXPECT_EQ(pane->Message(), QString());
        EXPECT_EQ(drawn(), bookingColour);
        // The amounts to the right, the other columns as the view has them.
        const QTreeWidgetItem* row = pane->FTV->topLevelItem(0);
        for (int c = 0; c < pane->FTV->columnCount(); ++c) {
            SCOPED_TRACE(c);
            const bool amount = c >= 3 && c <= 16;
            EXPECT_EQ(row->data(c, Qt::TextAlignmentRole),
                      amount ? QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)) : QVariant());
        }
    };
    tree("loaded");

    // The wait: its label over the tree's place, the last tree not showing through it.
    pane->ShowOperations(QStringLiteral("1"), false, false, true);
    EXPECT_FALSE(pane->mlInformacja->isHidden());
    EXPECT_EQ(pane->mlInformacja->text(), QStringLiteral("CZEKAJ...."));
    EXPECT_TRUE(pane->mlInformacja->geometry().contains(at));
    EXPECT_EQ(pane->childAt(at), pane->mlInformacja);
    EXPECT_EQ(drawn(), pane->palette().color(QPalette::Window));
    pane->tmWyksiegowaniaTimer();
    tree("reloaded");

    // A message hides the tree and the update label; the next tree takes its place back.
    Load(*pane, 2);
    EXPECT_TRUE(pane->Message().contains(QStringLiteral("Dokumenty sprzedaży nie podlegają art 24d ustawy PDOF")));
    EXPECT_TRUE(pane->FTV->isHidden());
    EXPECT_FALSE(pane->mlInformacja->isHidden());
    EXPECT_TRUE(pane->lbDataAktualizacji->isHidden());
    EXPECT_EQ(pane->childAt(at), pane->mlInformacja);
    Load(*pane, 1);
    tree("after the message");
}

// The message label answers the layouts' question of its height for a width from its last
// answer while nothing changed: the heights are those a plain label of the same text and looks
// measures, for the wait and for a message, at each width, again, and after a larger font.
TEST_F(Art24dPane, TheMessageIsAsHighAtEachWidthAsAPlainLabelMeasuresIt)
{
    TFrWyksiegowania* pane = AprilAndSalePane();
    ASSERT_NE(pane, nullptr);
    QLabel* label = pane->mlInformacja;
    const auto plainHeight = [&](int width) {
        QLabel plain;
        plain.setTextFormat(label->textFormat());
        plain.setWordWrap(label->wordWrap());
        plain.setAlignment(label->alignment());
        plain.setFont(label->font());
        plain.setText(label->text());
        return plain.heightForWidth(width);
    };
    const auto sameHeights = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const int width : {60, 300, 60, 300}) {
            SCOPED_TRACE(width);
            EXPECT_EQ(label->heightForWidth(width), plainHeight(width));
        }
    };
    pane->ShowOperations(QStringLiteral("1"), false, false, true);
    sameHeights("the wait");
    pane->tmWyksiegowaniaTimer();
    Load(*pane, 2);
    ASSERT_FALSE(pane->Message().isEmpty());
    sameHeights("a message");
    const int narrow = label->heightForWidth(60);
    QFont larger = pane->font();
    larger.setPointSize(larger.pointSize() * 2);
    pane->setFont(larger);
    sameHeights("a larger font");
    EXPECT_GT(label->heightForWidth(60), narrow);
}

// The pane's delegate keeps the sizes it measured, yet gives each cell the size the plain
// delegate gives at the width it is wrapped in: narrowed, a remark wraps into more lines and
// grows; widened again, it shrinks back; loaded again, the same.
TEST_F(Art24dPane, TheRowsAreAsHighAsTheirWrappedTextsAtEachWidth)
{
    TFrWyksiegowania* pane = AprilPaneLoaded();
    ASSERT_NE(pane, nullptr);
    QTreeWidget* tree = pane->FTV;
    ASSERT_GE(tree->topLevelItemCount(), 5);
    QStyledItemDelegate plain;
    const auto sizes = [&](const QAbstractItemDelegate& delegate, int width) {
        QList<QSize> cells;
        for (int r = 0; r < tree->topLevelItemCount(); ++r)
            for (int c = 0; c < tree->columnCount(); ++c) {
                QStyleOptionViewItem option;
                option.initFrom(tree);
                option.widget = tree;
                option.features = QStyleOptionViewItem::WrapText;
                option.rect = QRect(0, 0, width, 1 << 20);
                cells << delegate.sizeHint(option, tree->model()->index(r, c));
            }
        return cells;
    };
    const QAbstractItemDelegate& shown = *tree->itemDelegate();
    const QList<QList<QSize>> kept{sizes(shown, 300), sizes(shown, 60), sizes(shown, 300)};
    pane->ShowOperations(QStringLiteral("1"), false, false, true);
    pane->tmWyksiegowaniaTimer();
    const QList<QList<QSize>> reloaded{sizes(*tree->itemDelegate(), 300), sizes(*tree->itemDelegate(), 60)};
    const QList<QSize> wide = sizes(plain, 300), narrow = sizes(plain, 60);
    EXPECT_EQ(kept, (QList<QList<QSize>>{wide, narrow, wide}));
    EXPECT_EQ(reloaded, (QList<QList<QSize>>{wide, narrow}));
    // The remark of the payment's row wraps at 60 pixels.
    const int payment = 4 * tree->columnCount() + 17;
    EXPECT_GT(narrow[payment].height(), wide[payment].height());
}

// The pane keeps its captions' sizes, which are the sizes the header itself measures: its
// sections' hints and its height are the same with the sizes kept as without them, after
// reloads, and after a change of the header's font (a larger font, a taller header).
TEST_F(Art24dPane, TheHeaderIsAsWideAndAsHighAsItsCaptionsMeasureInItsFont)
{
    TFrWyksiegowania* pane = AprilPaneLoaded();
    ASSERT_NE(pane, nullptr);
    QTreeWidget* tree = pane->FTV;
    QHeaderView* header = tree->header();
    const auto measure = [&] {
        QList<int> hints{header->sizeHint().height()};
        for (int c = 0; c < tree->columnCount(); ++c)
            hints << header->sectionSizeHint(c);
        return hints;
    };
    // What the header measures from its captions alone, without any size kept on them.
    const auto own = [&] {
        QTreeWidget fresh;
        fresh.setColumnCount(tree->columnCount());
        for (int c = 0; c < tree->columnCount(); ++c) {
            fresh.headerItem()->setText(c, tree->headerItem()->text(c));
            fresh.setColumnHidden(c, tree->isColumnHidden(c));
        }
        fresh.header()->setFont(header->font());
        fresh.header()->setSortIndicatorShown(header->isSortIndicatorShown());
        fresh.header()->setSortIndicator(header->sortIndicatorSection(), header->sortIndicatorOrder());
        QList<int> hints{fresh.header()->sizeHint().height()};
        for (int c = 0; c < tree->columnCount(); ++c)
            hints << fresh.header()->sectionSizeHint(c);
        return hints;
    };
    EXPECT_EQ(measure(), own());
    pane->ShowOperations(QStringLiteral("1"), false, false, true);
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(measure(), own());
    const int before = measure().first();
    QFont larger = header->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    header->setFont(larger);
    EXPECT_EQ(measure(), own());
    EXPECT_GT(measure().first(), before);
    pane->ShowOperations(QStringLiteral("1"), false, false, true);
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(measure(), own());
}

TEST_F(Art24dPane, ObjectsTheRuleDoesNotReachShowWhyInsteadOfTheTree)
{
    Purchase(1, QStringLiteral("FZ 2012"), QDate(2012, 12, 20), QDate(2012, 12, 30), 123.0, 100.0).Write(Db());
    Purchase(2, QStringLiteral("FV sprzedaż"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0)
        .Set(QStringLiteral("KIERUNEK"), 1)
        .Write(Db());
    EntryBuilder::Buffered(3, Current.Company, QDate(2015, 3, 2))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("Data_Platnosci"), QDate(2015, 3, 9))
        .Write(Db());
    Purchase(4, QStringLiteral("FZ bez rozl."), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0)
        .Set(QStringLiteral("nie_rozliczaj"), 1)
        .Write(Db());
    Purchase(5, QStringLiteral("FZ wyłączona"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0)
        .Set(QStringLiteral("NiePodlega24d"), 1)
        .Write(Db());
    Purchase(6, QStringLiteral("FZ 2013"), QDate(2013, 1, 1), QDate(2013, 1, 8), 123.0, 100.0).Write(Db());
    WriteOff(901, QStringLiteral("24D 1/2015"), QDate(2015, 4, 30), 6, -100.00);
    struct Case
    {
        int id;
        QString message; // empty: the tree
    };
    const Case cases[] = {
        {1, QStringLiteral("zaliczony w koszty przed 1 stycznia 2013 roku.")},
        {2, QStringLiteral("Dokumenty sprzedaży nie podlegają art 24d ustawy PDOF")},
        {3, QStringLiteral("Dokumenty w buforze nie są objęte obliczeniami związanymi z art 24d ustawy PDOF")},
        {4, QStringLiteral("Ten zapis nie podlega rozliczaniu")},
        {5, QStringLiteral("Ten zapis został wyłączony przez użytkownika z procedur przewidzianych w art 24d ustawy PDOF")},
        {77, QStringLiteral("Ten zapis został usunięty z bazy danych.")},
        // The write-off entry lists the entries it reversed.
        {901, QStringLiteral("dok: 24D 1/2015")},
        {6, QString()},
    };
    TFZapisKPVatB* list = LedgerWithPane(2);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Load(*pane, c.id);
        if (c.message.isEmpty()) {
            EXPECT_EQ(pane->Message(), QString());
            EXPECT_FALSE(pane->FTV->isHidden());
            EXPECT_GT(pane->FTV->topLevelItemCount(), 0);
        } else {
            EXPECT_TRUE(pane->Message().contains(c.message)) << pane->Message().toStdString();
            EXPECT_TRUE(pane->FTV->isHidden());
            EXPECT_FALSE(pane->mlInformacja->isHidden());
            EXPECT_TRUE(pane->lbDataAktualizacji->isHidden());
        }
    }
}

TEST_F(Art24dPane, TheDeadlineRemarksFollowThePaymentTermAndTheControl)
{
    // 60 days: the term's 30 days stand; 61 days: the 90 days from booking come first.
    Purchase(1, QStringLiteral("FZ 60"), QDate(2015, 3, 2), QDate(2015, 5, 1), 123.0, 100.0).Write(Db());
    Purchase(2, QStringLiteral("FZ 61"), QDate(2015, 3, 2), QDate(2015, 5, 2), 123.0, 100.0).Write(Db());
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    Load(*pane, 1);
    QStringList rows = Rows(*pane);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0].section(u'|', 4), QString());
    EXPECT_EQ(rows[1].section(u'|', 4), QStringLiteral("30 dni od terminu płatn.upływa 31.05.2015"));
    Load(*pane, 2);
    rows = Rows(*pane);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0].section(u'|', 4), QStringLiteral("Okres 90 dni od zaliczenia w koszty upływa dn.31.05.2015"));
    EXPECT_EQ(rows[1].section(u'|', 4), QString()) << "the 30-day date 01.06.2015 is not earlier";
    EXPECT_EQ(rows[2].section(u'|', 1, 1), QStringLiteral("Termin wyksięgowania"));

    // With the control switched off every check row says so, whatever its date. A ledger opened
    // with the control off offers no pane, so the control is switched off under the open pane.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), QStringLiteral("21000101"), 1,
                                 TOpcjeSystemowe::ScopeCompany, Current.Company, 0);
    TAktualnaFirma::Miesiac24dPDOF = TDateTime(QDate(2100, 1, 1));
    Load(*pane, 2);
    rows = Rows(*pane);
    EXPECT_EQ(rows[2].section(u'|', 4), QStringLiteral("Kontrola zapisów pod kątem art 24d PDOF wyłączona"));

    // Rows the procedures date 2100-01-01 are not shown; a kind 0 row takes the payment term.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ListaRozliczenZapisu"),
         {QStringLiteral("@pIDZapisu"), QStringLiteral("@pDataKoncowa"), QStringLiteral("@pListaZaleglych")},
         [](dormo::db::ProcedureCall& call) {
             std::vector<dormo::database::TOperacja24d> made(3);
             made[0] = {QDate(2015, 3, 2), QStringLiteral("Zapis"), QStringLiteral("FZ 61")};
             made[0].Typ = 0;
             made[1] = {QDate(2015, 5, 2), QStringLiteral("Termin płatności")};
             made[1].Typ = 1000;
             made[2] = {QDate(2100, 1, 1), QStringLiteral("Bez terminu")};
             made[2].Typ = 1001;
             dormo::db::RowSet set;
             set.columns = {QStringLiteral("Data"), QStringLiteral("DataWykonania"), QStringLiteral("OpisTypu"),
                            QStringLiteral("Nr_DOKUMENTU"), QStringLiteral("Kwota"), QStringLiteral("Zaplacono"),
                            QStringLiteral("ZaplaconoNarast"), QStringLiteral("PozostaloDoZapl"),
                            QStringLiteral("DoZaksWKoszty"), QStringLiteral("Kolumna10"), QStringLiteral("Kolumna8"),
                            QStringLiteral("Kolumna10PoZaks"), QStringLiteral("Kolumna8PoZaks"),
                            QStringLiteral("NarastajacoZaks"), QStringLiteral("PozostaloPoZaks"),
                            QStringLiteral("KorektaBiezaca"), QStringLiteral("Uwagi"), QStringLiteral("Typ"),
                            QStringLiteral("IDOperacji")};
             for (const auto& r : made)
                 set.AddRow({r.Data.toString(Qt::ISODate), QVariant(), r.OpisTypu, r.NrDokumentu, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, QString(), r.Typ, int(call.IntArg(QStringLiteral("@pIDZapisu")))});
             call.Results.push_back(std::move(set));
         }});
    Load(*pane, 2);
    rows = Rows(*pane);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].section(u'|', 4), QStringLiteral("Termin płatności upływa po 61 dniach (02.05.2015)"));
    EXPECT_TRUE(pane->lbDataAktualizacji->text().contains(QStringLiteral("Brak danych o dacie ostatniej aktualizacji")));
}

TEST(Art24dPaneLabel, TheLastUpdateIsTodayYesterdayTheDayBeforeOrItsDate)
{
    struct Case
    {
        QDateTime last;
        QDate today;
        QString text;
    };
    const Case cases[] = {
        {QDateTime(QDate(2015, 6, 1), QTime(8, 5, 9)), QDate(2015, 6, 1), QStringLiteral(" dzisiaj o 08:05:09")},
        {QDateTime(QDate(2015, 5, 31), QTime(23, 0, 0)), QDate(2015, 6, 1), QStringLiteral(" wczoraj o 23:00:00")},
        {QDateTime(QDate(2015, 5, 30), QTime(7, 0, 0)), QDate(2015, 6, 1), QStringLiteral(" przedwczoraj o 07:00:00")},
        {QDateTime(QDate(2015, 5, 29), QTime(7, 0, 0)), QDate(2015, 6, 1), QStringLiteral("2015-05-29 07:00:00")},
    };
    for (const Case& c : cases) {
        const QString text = TFrWyksiegowania::UpdateText(QStringLiteral(" dokumentu <b>FZ</b>"), c.last, c.today);
        EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
    }
}

TEST_F(Art24dPane, OneKeyAskedTwiceLoadsOnceAndTheSortSettingReadsBack)
{
    Purchase(1, QStringLiteral("FZ 1"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0).Write(Db());
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    const int runs = pane->ProcedureRuns();
    EXPECT_FALSE(pane->ShowOperations(QStringLiteral("1"), false, false, false)) << "shown and visible: nothing to do";
    EXPECT_TRUE(pane->ShowOperations(QStringLiteral("1"), false, false, true));
    EXPECT_FALSE(pane->ShowOperations(QStringLiteral("1"), false, false, false)) << "already waiting for the key";
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(pane->ProcedureRuns(), runs + 1);
    pane->SetSortColumn(-3);
    EXPECT_EQ(pane->GetSortColumn(), -3);
    EXPECT_EQ(pane->GetSortColumn(), -3);
    pane->SetSortColumn(2);
    EXPECT_EQ(pane->GetSortColumn(), 2);
}

TEST_F(Art24dPane, EachListKeepsItsPaneAsLeftAndTheYearAndControlDecide)
{
    Purchase(1, QStringLiteral("FZ 1"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0).Write(Db());
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    const QString section = list->SekcjaUkladu();
    list->Wyksiegowania->Pane()->SetSortColumn(-4);
    EXPECT_EQ(list->Wyksiegowania->Height(), 150) << "switched on later: the frame's own height";
    ASSERT_TRUE(list->close());
    delete list;
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWyksiegowania"), QString()), QStringLiteral("1"));
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWyksSortOrder"), QString()), QStringLiteral("-4"));

    struct Case
    {
        const char* name;
        int year;
        QDate control;
        QString stored, sort, height;
        bool shown, enabled, down;
        int sortRead, heightRead;
    };
    const Case cases[] = {
        {"as left", 2015, QDate(2013, 1, 1), "1", "-4", "200", true, true, true, -4, 200},
        {"missing or bad numbers", 2015, QDate(2013, 1, 1), "1", "", "x", true, true, true, 1, 190},
        {"control off", 2015, QDate(2100, 1, 1), "1", "2", "200", true, false, false, 0, 0},
        {"after 2015", 2016, QDate(2013, 1, 1), "1", "2", "200", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlFrom(c.control);
        Month(c.year, 6);
        DataM->WriteIni(section, QStringLiteral("BWyksiegowania"), c.stored);
        DataM->WriteIni(section, QStringLiteral("BWyksSortOrder"), c.sort);
        DataM->WriteIni(section, QStringLiteral("BWyksHeight"), c.height);
        list = OpenLedger();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(!list->BWyksiegowania->isHidden(), c.shown);
        EXPECT_EQ(list->BWyksiegowania->isEnabled(), c.enabled);
        EXPECT_EQ(list->BWyksiegowania->isChecked(), c.down);
        if (c.down) {
            ASSERT_NE(list->Wyksiegowania->Pane(), nullptr);
            EXPECT_EQ(list->Wyksiegowania->Pane()->GetSortColumn(), c.sortRead);
            EXPECT_EQ(list->Wyksiegowania->Height(), c.heightRead);
            EXPECT_FALSE(list->Wyksiegowania->Pane()->isHidden());
        }
        ASSERT_TRUE(list->close());
        delete list;
    }

    // A month before 2013: no button, and closing stores nothing.
    Month(2012, 12);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWyksiegowania->isHidden());
    DataM->WriteIni(list->SekcjaUkladu(), QStringLiteral("BWyksiegowania"), QStringLiteral("x"));
    const QString section12 = list->SekcjaUkladu();
    ASSERT_TRUE(list->close());
    delete list;
    EXPECT_EQ(DataM->ReadIni(section12, QStringLiteral("BWyksiegowania"), QString()), QStringLiteral("x"));
}

TEST_F(Art24dPane, TheVatRegisterListShowsTheEntryInFourteenColumnsAndKeepsItsPane)
{
    RegisterVatRegisterWindows();
    const int purchases = Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = "
                                                     "'Zakupy'"),
                                      {{QStringLiteral("f"), Current.Company}})
                              .toInt();
    ASSERT_NE(purchases, 0);
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 6, 2), QDate(2015, 6, 9), 12300.00, 10000.00)
        .InRegister(purchases, 1, QDate(2015, 6, 2))
        .Write(Db());
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->BWyksiegowania->isHidden());
    list->BWyksiegowania->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(pane->FTV->columnCount(), 14);
    EXPECT_EQ(Rows(*pane, 7).first(), QStringLiteral("2015-06-02|Księgowanie kosztu|FZ 1/2015|10 000,00|"));
    ASSERT_TRUE(list->close());
    delete list;
    list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWyksiegowania->isChecked());
    ASSERT_NE(list->Wyksiegowania->Pane(), nullptr);
    EXPECT_FALSE(list->Wyksiegowania->Pane()->isHidden());
}

TEST_F(Art24dPane, TheAssetListShowsItsPaneAsLeftAndTheAssetsInstalments)
{
    RegisterAssets();
    Purchase(1, QStringLiteral("FZ maszyna"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA) values (77, :f, "
                             "'Tokarka', 1, '2015-03-10')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, ID_ZAPISU, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (1, 77, '2015-03-10', 1, 10000, 1, 1), (2, 77, '2015-04-30', 3, "
                             "-400, 0, 0)"));
    RunCommand(QStringLiteral("mSrodkiTrwale"));
    auto* list = OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->BWyksiegowania->isHidden());
    list->BWyksiegowania->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(77));
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(pane->Message(), QString());
    const QStringList rows = Rows(*pane);
    EXPECT_TRUE(rows.contains(QStringLiteral("2015-03-24|Termin płatności|FZ maszyna|0,00|30 dni od terminu płatn.upływa "
                                             "23.04.2015")))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("2015-04-30|Rata amortyzacyjna||400,00|")));
    // Excluded by the user: the reason, and the asset's status.
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set NiePodlega24D = 1 where ID = 77"));
    Load(*pane, 77, true);
    EXPECT_TRUE(pane->Message().contains(QStringLiteral("Ten środek trwały został wyłączony przez użytkownika")));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_OBIEKTU where ID_TYPU_OBIEKTU = 31 and STATUS = -495 "
                                         "and ID_OBIEKTU = 77"))
                  .toInt(),
              1);
    const QString section = list->PositionSection();
    ASSERT_TRUE(list->close());
    delete list;
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWyksiegowania"), QString()), QStringLiteral("1"));
    RunCommand(QStringLiteral("mSrodkiTrwale"));
    list = OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWyksiegowania->isChecked());
    ASSERT_NE(list->Wyksiegowania->Pane(), nullptr);
    EXPECT_FALSE(list->Wyksiegowania->Pane()->isHidden());
    EXPECT_EQ(list->Wyksiegowania->Height(), 150) << "the height it was left with";
}

// A command that changed the ledger's entries loads the current entry's operations again only
// where the company keeps them up to date continuously; otherwise the pane keeps what it shows.
TEST_F(Art24dPane, TheLedgerPaneReloadsAfterAMoveOnlyWhenKeptUpToDate)
{
    for (const int continuous : {1, 0}) {
        SCOPED_TRACE(continuous);
        SavedSetting(QStringLiteral("KP_Auto24D"), continuous);
        ASSERT_EQ(TAktualnaFirma::Auto24D, continuous);
        Purchase(1, QStringLiteral("FZ 1"), QDate(2015, 3, 2), QDate(2015, 3, 9), 123.0, 100.0).Write(Db());
        Purchase(2, QStringLiteral("FZ 2"), QDate(2015, 3, 3), QDate(2015, 3, 9), 246.0, 200.0).Write(Db());
        Month(2015, 3);
        TFZapisKPVatB* list = LedgerWithPane(1);
        ASSERT_NE(list, nullptr);
        TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
        ASSERT_NE(pane, nullptr);
        pane->tmWyksiegowaniaTimer();
        ASSERT_FALSE(pane->tmWyksiegowania->isActive());
        list->DBGrid->SetMarkedKeys({QStringLiteral("2")});
        Ui->QueueAnswer(QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów"), IDOK);
        list->PrzeniesDoBufora->trigger();
        EXPECT_EQ(list->DBGrid->CurrentKey().toInt(), 1);
        EXPECT_EQ(pane->tmWyksiegowania->isActive(), continuous != 0);
        ASSERT_TRUE(list->close());
        delete list;
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
    }
}

// The asset list: a command that changed the asset loads its operations again; "Aktualizuj
// operacje związane z art 24d PDOF" asks for them recomputed; "Pokaż" reaches the documents of
// the marked assets.
TEST_F(Art24dPane, TheAssetListReloadsAfterItsCommandsAndShowsTheAssetsDocuments)
{
    RegisterAssets();
    RegisterVatRegisterWindows();
    Purchase(1, QStringLiteral("FZ maszyna"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA) values (77, :f, "
                             "'Tokarka', 1, '2015-03-10'), (78, :f, 'Frezarka', 1, '2015-03-10')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, ID_ZAPISU, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (1, 77, '2015-03-10', 1, 10000, 1, 1), (2, 77, '2015-04-30', 3, "
                             "-400, 0, 0)"));
    Month(2015, 4);
    RunCommand(QStringLiteral("mSrodkiTrwale"));
    auto* list = OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    ASSERT_NE(list, nullptr);
    list->BWyksiegowania->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(77));
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();

    // The undo declined changes nothing, yet the list is read again and the pane with it.
    list->BOperacje->click();
    list->OperacjeMenu->hide();
    ASSERT_TRUE(list->mCofniecieAmortyzacji->isEnabled());
    Ui->QueueAnswer(QStringLiteral("Czy na pewno chcesz przeprowadzić cofnięcie amortyzacji?"), IDNO);
    list->mCofniecieAmortyzacji->trigger();
    EXPECT_TRUE(pane->tmWyksiegowania->isActive());
    pane->tmWyksiegowaniaTimer();

    // The update item: the same asset, recomputed.
    QVariant asked;
    const dormo::db::Procedure real = dormo::db::RequireProcedure(QStringLiteral("KP_ListaRozliczenST"));
    dormo::db::RegisterProcedure({real.name, real.parameters, [&asked, real](dormo::db::ProcedureCall& call) {
                                      asked = call.Parameters.ParamByName(QStringLiteral("@pListaZaleglych"))->Value;
                                      real.body(call);
                                  }});
    list->mAktualizujOperacje24D->trigger();
    ASSERT_TRUE(pane->tmWyksiegowania->isActive());
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(asked.toInt(), 6);

    // "Pokaż" over the marked assets.
    const auto show = [&](QAction* item, const QStringList& marked) {
        list->DBGrid->SetMarkedKeys(marked);
        item->trigger();
    };
    Ui->ExpectMessage(QStringLiteral("Ten dokument nie jest rozliczony"));
    show(list->mPokazDR, {QStringLiteral("77")});
    Ui->QueueAnswer(QStringLiteral("Brak powiązania z dokumentami w ewidencji VAT!"), IDOK);
    show(list->mWRejestrzeVAT, {QStringLiteral("78")});
    Ui->QueueAnswer(QStringLiteral("Brak powiązania z dokumentami w ewidencji VAT!"), IDOK);
    show(list->mWRejestrzeVAT, {QStringLiteral("77")});
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 1 where ID = 1"));
    show(list->mWRejestrzeVAT, {QStringLiteral("77"), QStringLiteral("78")});
    EXPECT_NE(OpenedList<TFZapisRejestrB>(102), nullptr);
    // Two registers among the marked assets' documents: refused.
    Purchase(2, QStringLiteral("FZ frez"), QDate(2015, 3, 11), QDate(2015, 3, 24), 1230.00, 1000.00)
        .Set(QStringLiteral("ID_REJESTRU_VAT"), 2)
        .Write(Db());
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, ID_ZAPISU, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (3, 78, '2015-03-11', 1, 1000, 2, 2)"));
    Ui->QueueAnswer(QStringLiteral("muszą być powiązane z dokumentami znajdującymi się w tym samym rejestrze VAT!"), IDOK);
    show(list->mWRejestrzeVAT, {QStringLiteral("77"), QStringLiteral("78")});
}

TEST_F(Art24dPane, TheStatementPrintsHeaderCaptionsRowsAndTheExplanationsInLandscapeOnce)
{
    AprilCase();
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    for (const bool explanations : {false, true}) {
        SCOPED_TRACE(explanations);
        QString text;
        bool landscape = false;
        Ui->QueueAnswer(QStringLiteral("Czy wydrukować na dole zestawienia objaśnienia kolumn?"), explanations ? TDCBF_YES_BUTTON : TDCBF_NO_BUTTON);
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Art24D dla FZ 1/2015"));
            text = window.Memo->toPlainText();
            landscape = window.PrintLandscape;
            window.reject();
        });
        pane->FTV->setCurrentItem(pane->FTV->topLevelItem(0));
        Q_EMIT pane->pmWyksiegowania->aboutToShow();
        pane->mDrukujZestawienie->trigger();
        EXPECT_TRUE(landscape);
        EXPECT_FALSE(ResultsWindow().PrintLandscape) << "an unrelated report prints upright";
        EXPECT_TRUE(text.contains(QStringLiteral("ZESTAWIENIE OPERACJI KSIĘGOWANIA, ROZLICZANIA ORAZ OPERACJI WYNIKAJĄCYCH Z "
                                                 "ART. 24D USTAWY PDOF DLA DOKUMENTU")));
        EXPECT_TRUE(text.contains(QStringLiteral("Zapis nr    :\tFZ 1/2015")));
        EXPECT_TRUE(text.contains(QStringLiteral("Zaksięgow.")) && text.contains(QStringLiteral("do zaksięgow.")));
        EXPECT_TRUE(text.contains(QStringLiteral("24D 2/2015")));
        EXPECT_TRUE(text.contains(QStringLiteral("Zaległe")) && text.contains(QStringLiteral("Uwagi")));
        EXPECT_EQ(text.contains(QStringLiteral("WK - kwota kosztu w księdze")), explanations);
        const QStringList lines = text.split(u'\n');
        ASSERT_GE(lines.size(), 12);
        // The captions, a line per row of the tree, the closing rule (and a blank after each check row).
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("=====")));
        if (!explanations) {
            EXPECT_TRUE(lines.last().startsWith(QStringLiteral("=====")));
        }
    }
    // The pane's explanations are the printout's 44 lines.
    pane->mPokazObjasnienia->trigger();
    EXPECT_FALSE(pane->mObjasnienia->isHidden());
    EXPECT_EQ(pane->mPokazObjasnienia->text(), QStringLiteral("Ukryj objaśnienia"));
    EXPECT_EQ(pane->mObjasnienia->toPlainText().split(u'\n').size(), 44);
    EXPECT_EQ(list->Wyksiegowania->Height(), pane->Tag + pane->mObjasnienia->height());
    pane->mPokazObjasnienia->trigger();
    EXPECT_TRUE(pane->mObjasnienia->isHidden());
    // The row commands: the shown entry itself is not offered again, its documents are.
    pane->FTV->setCurrentItem(pane->FTV->topLevelItem(0));
    Q_EMIT pane->pmWyksiegowania->aboutToShow();
    EXPECT_TRUE(pane->mPokazPowiazania->isEnabled());
    EXPECT_FALSE(pane->mPokazDokument->isEnabled());
    pane->FTV->setCurrentItem(pane->FTV->topLevelItem(3));
    Q_EMIT pane->pmWyksiegowania->aboutToShow();
    EXPECT_TRUE(pane->mPokazDokument->isEnabled());
}

TEST_F(Art24dPane, TheInternalDocumentItemOpensTheWindowWithFourteenColumnsAndNoDocumentCommands)
{
    AprilCase();
    // "Pozycje dowodów wewnętrznych", the item of the April document, "Popraw".
    RunCommand(QStringLiteral("mPozycjeDW"));
    auto* items = OpenedList<TFPozycjeDWB>(TFPozycjeDWB::Kind);
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->DBGrid->LocateKey(901));
    QString text;
    bool opened = false;
    Ui->QueueForm<TFPozycjaDowoduWewnetrznego>([&](TFPozycjaDowoduWewnetrznego& item) {
        ASSERT_FALSE(item.BWyksiegowania->isHidden());
        Ui->QueueForm<TFWyksiegowania24dPDOF>([&](TFWyksiegowania24dPDOF& window) {
            opened = true;
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Operacje związane z art 24d PDOF"));
            TFrWyksiegowania* pane = window.FrWyksiegowania;
            EXPECT_EQ(pane->mlInformacja->text(), QStringLiteral("CZEKAJ...."));
            pane->tmWyksiegowaniaTimer();
            EXPECT_EQ(pane->FTV->columnCount(), 14);
            EXPECT_EQ(pane->FTV->headerItem()->text(1), QStringLiteral("Typ dokumentu"));
            EXPECT_TRUE(pane->FTV->isColumnHidden(3));
            pane->FTV->setCurrentItem(pane->FTV->topLevelItem(3));
            Q_EMIT pane->pmWyksiegowania->aboutToShow();
            EXPECT_FALSE(pane->mPokazDokument->isEnabled());
            EXPECT_FALSE(pane->mPokazPowiazania->isEnabled());
            Ui->QueueAnswer(QStringLiteral("Czy wydrukować na dole zestawienia objaśnienia kolumn?"), TDCBF_NO_BUTTON);
            Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
                text = results.Memo->toPlainText();
                results.reject();
            });
            pane->mDrukujZestawienie->trigger();
            window.BAnuluj->click();
        });
        item.BWyksiegowania->click();
        item.BAnuluj->click();
    });
    items->BUpdate->click();
    EXPECT_TRUE(opened);
    // Fourteen columns: the captions end with "Pozostało", no "Zaległe" or "Uwagi".
    EXPECT_TRUE(text.contains(QStringLiteral("do zaksięgow.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zaległe")));
    EXPECT_FALSE(text.contains(QStringLiteral("Uwagi")));
}

TEST_F(Art24dPane, TheFilterFindsTheEntriesNeedingActionInTheAccountingMonth)
{
    // Due 24 March: April is its check month; unpaid and not reversed it needs action there.
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00).Write(Db());
    Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 3, 12), QDate(2015, 3, 20), 1230.00, 1000.00)
        .Set(QStringLiteral("NiePodlega24d"), 1)
        .Write(Db());
    Month(2015, 4);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto keys = [&](int value) {
        ChooseAutoFilterValue(*list, QStringLiteral("Art 24d"), value);
        list->RefreshBrowser();
        QList<int> k = ListedKeys(*list);
        std::sort(k.begin(), k.end());
        return k;
    };
    EXPECT_EQ(keys(3), QList<int>{1});
    EXPECT_EQ(keys(1), QList<int>{2});
    EXPECT_EQ(keys(2), QList<int>{1});
    // In May the April check is behind: nothing needs action, nothing is checked.
    Month(2015, 5);
    EXPECT_EQ(keys(3), QList<int>{});
    EXPECT_EQ(keys(4), QList<int>{});
    // Reversed at the end of April: April's check is in order.
    WriteOff(901, QStringLiteral("24D 1/2015"), QDate(2015, 4, 30), 1, -10000.00);
    Month(2015, 4);
    EXPECT_EQ(keys(3), QList<int>{});
    EXPECT_EQ(keys(4), QList<int>{1});
}

// The asset's links to its purchase documents decide what the pane shows: a link the user
// verified (by the acceptance wizard, or in the operation's form) lets the tree through, whatever
// the entry's id; a link to no document, or one not verified, marks the asset and explains itself.
TEST_F(Art24dPane, TheAssetPaneTellsUnassignedAndUnverifiedLinksApart)
{
    Purchase(5, QStringLiteral("FZ maszyna"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 0.00).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA) values (77, :f, "
                             "'Tokarka', 1, '2015-03-10')"),
              {{QStringLiteral("f"), Current.Company}});
    struct Case
    {
        const char* name;
        QString operations; // besides the instalment of April
        QString shown;      // the message's words, or the instalment's row of the tree
        int status;         // the asset's status, 0 none
    };
    const Case cases[] = {
        {"verified", QStringLiteral("(1, 77, '2015-03-10', 1, 10000, 5, 1)"),
         QStringLiteral("2015-04-30|Rata amortyzacyjna||400,00|"), 0},
        {"not verified", QStringLiteral("(1, 77, '2015-03-10', 1, 10000, 5, 0)"),
         QStringLiteral("nie zostało przez użytkownika zweryfikowane"), -496},
        {"modernisation without a document",
         QStringLiteral("(1, 77, '2015-03-10', 1, 10000, 5, 1), (3, 77, '2015-05-10', 2, 2000, 0, 0)"),
         QStringLiteral("nie zostały przypisane do dokumentów z rejestrów VAT"), -497},
        // The document bought 10 000,00 of the asset's 12 000,00: its share of the instalment.
        {"no document, as the user confirmed",
         QStringLiteral("(1, 77, '2015-03-10', 1, 10000, 5, 1), (3, 77, '2015-05-10', 2, 2000, 0, 1)"),
         QStringLiteral("2015-04-30|Rata amortyzacyjna||333,33|"), 0},
    };
    RegisterAssets();
    RunCommand(QStringLiteral("mSrodkiTrwale"));
    auto* list = OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    ASSERT_NE(list, nullptr);
    list->BWyksiegowania->click();
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ST_OPERACJA"));
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "ID_ZAPISU, ID_ZAPISU_ZWERYFIKOWANE) values (2, 77, '2015-04-30', 3, -400, 0, 0), ") +
                  c.operations);
        Load(*pane, 77, true);
        if (c.status == 0) {
            EXPECT_EQ(pane->Message(), QString());
            EXPECT_TRUE(Rows(*pane).contains(c.shown)) << Rows(*pane).join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(pane->Message().contains(c.shown)) << pane->Message().toStdString();
        }
        // The finding marks the asset; a tree clears both marks.
        for (const int status : {-496, -497}) {
            if (c.status != 0 && status != c.status)
                continue;
            EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_OBIEKTU where ID_TYPU_OBIEKTU = 31 "
                                                 "and STATUS = :s and ID_OBIEKTU = 77"),
                                  {{QStringLiteral("s"), status}})
                          .toInt(),
                      status == c.status ? 1 : 0)
                << status;
        }
    }
}

// "Diagnostyka środków trwałych z uwagi na art.24d PDOF" of the main menu: the assets of every
// company given to the user whose links to documents wait for verification, under their
// companies, and the printed list.
TEST_F(Art24dPane, TheAssetDiagnosticsListsTheUnverifiedAssetsOfTheUsersCompaniesAndPrintsThem)
{
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    const TestCompany foreign = MakeCompany(QStringLiteral("Cudza"), 1, false);
    const auto asset = [this](int id, int company, const QString& name, bool excluded = false) {
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA, NiePodlega24D) "
                                 "values (:id, :f, :n, 1, '2015-03-10', :w)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("n"), name},
                   {QStringLiteral("w"), excluded ? 1 : 0}});
    };
    asset(71, Current.Company, QStringLiteral("Tokarka"));     // linked by the program, not verified
    asset(72, Current.Company, QStringLiteral("Frezarka"));    // no document, not verified
    asset(73, Current.Company, QStringLiteral("Wiertarka"));   // verified
    asset(74, Current.Company, QStringLiteral("Szlifierka"), true); // excluded by the user
    asset(75, second.Company, QStringLiteral("Prasa"));        // its expenditure not verified
    asset(76, foreign.Company, QStringLiteral("Piła"));        // a company not given to the user
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, ID_ZAPISU, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (1, 71, '2015-03-10', 1, 1000, 5, 0), (2, 72, '2015-03-10', 1, "
                             "1000, 0, 0), (3, 73, '2015-03-10', 1, 1000, 5, 1), (4, 74, '2015-03-10', 1, 1000, 0, 0), (5, 75, "
                             "'2015-03-10', 1, 1000, 6, 1), (6, 76, '2015-03-10', 1, 1000, 0, 0)"));
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID, ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, KWOTA, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (1, 75, 7, '2015-05-10', 300, 0)"));

    const auto read = [](TFSrodkiTrwaleNieprzypisane& window) {
        QStringList lines;
        for (QTreeWidgetItemIterator it(window.FTV); *it; ++it)
            lines << (QString((*it)->parent() ? 2 : 0, u' ') + (*it)->text(0) + u'|' + (*it)->text(1) + u'|' +
                      (*it)->text(2));
        return lines;
    };
    QStringList shown;
    QString printed;
    bool underlinedAfter = true;
    Ui->QueueForm<TFSrodkiTrwaleNieprzypisane>([&](TFSrodkiTrwaleNieprzypisane& window) {
        EXPECT_EQ(window.windowTitle(),
                  QStringLiteral("Środki trwałe wymagające weryfikacji przypisania do dokumentów księgowych"));
        EXPECT_EQ(window.FTV->columnCount(), 3);
        shown = read(window);
        EXPECT_TRUE(window.FTV->topLevelItem(0)->font(0).underline());
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            printed = results.Memo->toPlainText();
            results.reject();
        });
        QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
        QApplication::sendEvent(&window, &ctrlD);
        underlinedAfter = window.FTV->topLevelItem(0)->font(0).underline();
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrolaST24dPDOF"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("Druga||"), QStringLiteral("  Prasa|Nie|Tak"), QStringLiteral("Pierwsza||"),
                                  QStringLiteral("  Frezarka|Nie|Nie"), QStringLiteral("  Tokarka|Nie|Tak")}));
    // Every row printed under the captions, the companies without their marks afterwards.
    const QStringList lines = printed.split(u'\n');
    ASSERT_GE(lines.size(), 12) << printed.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Na dzień    :\t")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Nazwa firmy")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Nazwa środka trwałego")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Druga ")));
    EXPECT_EQ(lines[10].simplified(), QStringLiteral("Frezarka Nie Nie"));
    EXPECT_FALSE(underlinedAfter);

    // Nothing to verify: the window still opens, with its three columns.
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU_ZWERYFIKOWANE = 1"));
    Db().Exec(QStringLiteral("update KP_ST_WYDATEK set ID_ZAPISU_ZWERYFIKOWANE = 1"));
    Ui->QueueForm<TFSrodkiTrwaleNieprzypisane>([&](TFSrodkiTrwaleNieprzypisane& window) {
        EXPECT_EQ(window.FTV->topLevelItemCount(), 0);
        EXPECT_EQ(window.FTV->headerItem()->text(2), QStringLiteral("Dokument\nprzypisany"));
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrolaST24dPDOF"));

    // Without the right to the art. 24d operations nothing opens.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.KPiR.Operacje24D'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    RunCommand(QStringLiteral("mKontrolaST24dPDOF"));
}

// The ledger grid's "Aktualizuj operacje zwiazane z art 24d PDOF dla tego zapisu": offered while
// the pane is on, it stores the current entry's write-off amount and term and loads its
// operations again as recomputed.
TEST_F(Art24dPane, TheLedgerGridsUpdateItemRecomputesTheCurrentEntryWhileThePaneIsOn)
{
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00).Write(Db());
    Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 3, 11), QDate(2015, 3, 24), 1230.00, 1000.00).Write(Db());
    Month(2015, 3);
    TFZapisKPVatB* list = LedgerWithPane(1);
    ASSERT_NE(list, nullptr);
    TFrWyksiegowania* pane = Pane(*list->Wyksiegowania);
    ASSERT_NE(pane, nullptr);
    pane->tmWyksiegowaniaTimer();
    const auto item = [list]() -> QAction* {
        Q_EMIT list->BrowserMenu()->aboutToShow();
        for (QAction* a : list->BrowserMenu()->actions())
            if (a->objectName() == QStringLiteral("mAktualizujoperacje24D"))
                return a;
        return nullptr;
    };
    QAction* update = item();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), QStringLiteral("Aktualizuj operacje zwiazane z art 24d PDOF dla tego zapisu"));
    ASSERT_TRUE(update->isVisible());

    QVariant asked;
    const dormo::db::Procedure real = dormo::db::RequireProcedure(QStringLiteral("KP_ListaRozliczenZapisu"));
    dormo::db::RegisterProcedure({real.name, real.parameters, [&asked, real](dormo::db::ProcedureCall& call) {
                                      asked = call.Parameters.ParamByName(QStringLiteral("@pListaZaleglych"))->Value;
                                      real.body(call);
                                  }});
    update->trigger();
    ASSERT_TRUE(pane->tmWyksiegowania->isActive());
    pane->tmWyksiegowaniaTimer();
    EXPECT_EQ(asked.toInt(), 6);
    // Only the current entry is stored.
    const auto stored = [this](int id) {
        const auto row = Db().Query(QStringLiteral("select KwotaDoWyksiegowan, DataWyksiegowan from KP_ZAPIS where ID = :id"),
                                    {{QStringLiteral("id"), id}});
        return row->Value(0).isNull() ? QStringLiteral("-")
                                      : QString::number(row->Value(0).toDouble(), 'f', 2) + u'|' + row->Value(1).toString();
    };
    EXPECT_EQ(stored(1), QStringLiteral("-10000.00|2015-04-30"));
    EXPECT_EQ(stored(2), QStringLiteral("-"));

    // With the pane off the item is not offered.
    list->BWyksiegowania->click();
    EXPECT_FALSE(item()->isVisible());
}

} // namespace
