// List windows: opening by kind and bringing the open one forward, the selection dialog, window
// positions, the marked-only and current-year views, refresh on activation, and the grid
// services of the data module.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/Uwagi.h"
#include "dormo/framework/UwagiB.h"
#include "platform/base/ControlColours.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Zasoby.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "platform/grid/GridOrderCases.h"
#include "dormo/partners/EwidencjaB.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

// The remarks list with the check column, so rows can be marked.
class MarkingRemarksB : public TFUwagiB
{
public:
    MarkingRemarksB() { DBGrid->SetCheckColumn(true); }
};

// A tree list of the remarks, for its filter tree.
class TreeOfRemarksB : public TFBrowserTree
{
public:
    TreeOfRemarksB()
    {
        SetKind(115);
        BrowseDataSet->SqlSource = QStringLiteral("select ID, Akronim from KP_UWAGI");
        BrowseDataSet->SqlMainID = QStringLiteral("ID");
    }
};

// A list with a date column and the current-year button.
class DatedB : public TFBrowser
{
public:
    DatedB()
    {
        setObjectName(QStringLiteral("FDatedB"));
        SetKind(9);
        BrowseDataSet->SqlSource = QStringLiteral("select ID, DATA_ZAPISU from T_DATY");
        BrowseDataSet->SqlOrder = QStringLiteral("DATA_ZAPISU");
        BrowseDataSet->SqlMainID = QStringLiteral("ID");
        DBGrid->AddCol(QStringLiteral("DATA_ZAPISU"), QStringLiteral("Data"));
        DBGrid->SetCheckColumn(true);
        YearColumn = QStringLiteral("DATA_ZAPISU");
        BRokFiltruj->show();
    }
};

class RecordingHooks : public TMainFormHooks
{
public:
    void SetDatabasePanelText(const QString&, const QString&) override {}
    void SetDatabasePanelIcon(int) override {}
    bool HasRibbon() const override { return true; }
    void RemoveCommandKeyBindings(int command) override { calls.append(QStringLiteral("remove %1").arg(command)); }
    void AddAction(int command, const QString& caption, int modifiers, int key) override
    {
        calls.append(QStringLiteral("add %1 %2 %3 %4").arg(command).arg(caption).arg(modifiers).arg(key));
    }
    void OpenBookingParameters() override
    {
        ++bookingOpened;
        Db->Exec(QStringLiteral("update kp_dane_firmy set typ_ksiegowania_plac = 2"));
    }
    QStringList calls;
    int bookingOpened = 0;
    TADOConnection* Db = nullptr;
};

void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(window, &event);
}

class BrowserTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterStandardRemarks();
        for (const char* acronym : {"ALFA", "BETA", "GAMMA", "DELTA"})
            Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values (:a, :t)"),
                      {{QStringLiteral("a"), QString::fromLatin1(acronym)}, {QStringLiteral("t"), QStringLiteral("tekst")}});
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        MainFormHooks = nullptr;
        FreshDatabase::TearDown();
    }

    static int Rows(TFBrowser* browser)
    {
        TWFGridModel* model = browser->DBGrid->Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        return model->rowCount();
    }
};

TEST_F(BrowserTest, OpeningAKindTwiceBringsTheOpenWindowForward)
{
    QWidget* first = DataM->OpenBrowser(115);
    ASSERT_NE(first, nullptr);
    auto* browser = qobject_cast<TFUwagiB*>(first);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->ListMode, 4);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->BSelect->isEnabled());
    EXPECT_EQ(browser->LBig->text(), QStringLiteral("Uwagi"));
    EXPECT_EQ(Rows(browser), 4);
    EXPECT_EQ(browser->DBGrid->CurrentValue(QStringLiteral("Akronim")).toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(OpenChildWindows(), QList<QWidget*>{first});

    EXPECT_EQ(DataM->OpenBrowser(115), first);
    // The image is part of the match.
    QWidget* other = DataM->OpenBrowser(115, 0, 5);
    EXPECT_NE(other, first);
    // With the one-window option off every request opens a window.
    DataM->SingleWindowPerKind = false;
    EXPECT_NE(DataM->OpenBrowser(115), first);
    EXPECT_EQ(OpenChildWindows().size(), 3);

    delete other;
    EXPECT_EQ(OpenChildWindows().size(), 2);
}

TEST_F(BrowserTest, AKindWithoutAWindowIsExplainedNotOpened)
{
    Ui->ExpectMessage(QStringLiteral("Lista rodzaju 7 nie jest jeszcze dostępna w tej wersji programu."));
    EXPECT_EQ(DataM->OpenBrowser(7), nullptr);
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_TRUE(Ui->Messages().first().contains(QStringLiteral("rodzaju 7")));
    EXPECT_TRUE(OpenChildWindows().isEmpty());
    // The selection returns "0" and shows nothing.
    EXPECT_EQ(DataM->SelectFromBrowser(7, QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(Ui->Requests().size(), 1);
}

TEST_F(BrowserTest, TheDeductionRegisterIsReturnedForKind29AndForNoOtherKind)
{
    TFEwidencjaB window;
    DataM->RegisterChildWindow(&window);
    EXPECT_EQ(DataM->FindOpenBrowser(29, 0, -1), &window);
    EXPECT_EQ(DataM->OpenBrowser(29, 3, 7), &window);
    EXPECT_EQ(DataM->FindOpenBrowser(115, 0, -1), nullptr);
    DataM->UnregisterChildWindow(&window);
}

TEST_F(BrowserTest, AnIdListRestrictsTheOpenListInsteadOfOpeningAnother)
{
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    const QStringList ids{QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(DataM->OpenBrowser(115, 0, -1, &ids), browser);
    EXPECT_EQ(Rows(browser), 2);
    EXPECT_TRUE(browser->BZaznaczonyB->isChecked());
    EXPECT_EQ(browser->MarkedFilter, QStringLiteral("ID in (:WFMarked0,:WFMarked1)"));
}

TEST_F(BrowserTest, SelectionReturnsTheChosenKeyOrZero)
{
    Ui->QueueForm<TFUwagiB>([](TFUwagiB& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybierz rekord"));
        EXPECT_EQ(form.ListMode, 3);
        // Positioned on the initial key.
        EXPECT_EQ(form.DBGrid->CurrentKey().toInt(), 3);
        form.DBGrid->LocateKey(2);
        form.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(115, QStringLiteral("3")), QStringLiteral("2"));

    Ui->QueueForm<TFUwagiB>([](TFUwagiB& form) { form.BClose->click(); });
    EXPECT_EQ(DataM->SelectFromBrowser(115, QStringLiteral("1")), QStringLiteral("0"));
}

TEST_F(BrowserTest, SelectionHandsBackTheMarkedKeys)
{
    RegisterBrowser({115}, [](QWidget*, int) -> TBrowserProtocol* { return new MarkingRemarksB; });
    QStringList marked;
    Ui->QueueForm<TFUwagiB>([](TFUwagiB& form) {
        form.DBGrid->Model()->ToggleMark(0);
        form.DBGrid->Model()->ToggleMark(2);
        form.BSelect->click();
    });
    DataM->SelectFromBrowser(115, QStringLiteral("0"), nullptr, false, 0, &marked);
    EXPECT_EQ(marked.size(), 2);
    RegisterStandardRemarks();
}

TEST_F(BrowserTest, PositionIsKeptPerClassModeAndContext)
{
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("X"));
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    EXPECT_EQ(browser->PositionSection(), QStringLiteral("BROW_POS FUwagiB 4X"));
    browser->setGeometry(40, 50, 1000, 420);
    browser->close();
    EXPECT_EQ(DataM->ReadIni(QStringLiteral("BROW_POS FUwagiB 4X"), QStringLiteral("Width"), {}), QStringLiteral("1000"));
    EXPECT_EQ(DataM->ReadIni(QStringLiteral("BROW_POS FUwagiB 4X"), QStringLiteral("State"), {}), QStringLiteral("0"));

    // A stored position that is not a number is refused when the window shows.
    DataM->WriteIni(QStringLiteral("BROW_POS FUwagiB 4"), QStringLiteral("Width"), QStringLiteral("szeroko"));
    TFUwagiB plain;
    plain.ListMode = 4;
    EXPECT_THROW(plain.ReadPosition(), EConvertError);
}

TEST_F(BrowserTest, F7ShowsOnlyTheMarkedRowsAndShowsAllAgain)
{
    MarkingRemarksB browser;
    browser.PrepareBrowse(nullptr);
    ASSERT_FALSE(browser.BZaznaczonyA->isHidden());
    // Nothing marked: F7 does nothing.
    Press(&browser, Qt::Key_F7);
    EXPECT_TRUE(browser.MarkedFilter.isEmpty());
    EXPECT_EQ(Rows(&browser), 4);

    browser.DBGrid->Model()->ToggleMark(1);
    browser.DBGrid->Model()->ToggleMark(3);
    EXPECT_TRUE(browser.BZaznaczonyA->isHidden());
    EXPECT_EQ(browser.BZaznaczonyB->toolTip(), QStringLiteral("Zaznaczonych rekordów : 2  <F7>"));
    Press(&browser, Qt::Key_F7);
    EXPECT_EQ(browser.MarkedFilter, QStringLiteral("ID in (:WFMarked0,:WFMarked1)"));
    EXPECT_EQ(Rows(&browser), 2);
    Press(&browser, Qt::Key_F7);
    EXPECT_TRUE(browser.MarkedFilter.isEmpty());
    EXPECT_EQ(Rows(&browser), 4);
}

TEST_F(BrowserTest, MarkedOnlyViewCanBeSwitchedOffAfterAllMarksWereRemoved)
{
    MarkingRemarksB browser;
    browser.PrepareBrowse(nullptr);
    browser.DBGrid->Model()->ToggleMark(0);
    Press(&browser, Qt::Key_F7);
    EXPECT_EQ(Rows(&browser), 1);
    browser.DBGrid->Model()->ToggleMark(0);
    EXPECT_FALSE(browser.BZaznaczonyA->isHidden());
    EXPECT_TRUE(browser.BZaznaczonyA->isChecked());
    Press(&browser, Qt::Key_F7);
    EXPECT_TRUE(browser.MarkedFilter.isEmpty());
    EXPECT_EQ(Rows(&browser), 4);
    EXPECT_FALSE(browser.BZaznaczonyA->isCheckable());
}

TEST_F(BrowserTest, AListWithoutTheCheckColumnNeverOffersMarking)
{
    TFUwagiB browser;
    browser.PrepareBrowse(nullptr);
    EXPECT_TRUE(browser.BZaznaczonyA->isHidden());
    EXPECT_TRUE(browser.BZaznaczonyB->isHidden());
    // Opened for a list of ids, it shows those rows and still offers no marking.
    browser.ApplyIdFilter({QStringLiteral("1"), QStringLiteral("3")}, true);
    EXPECT_EQ(Rows(&browser), 2);
    EXPECT_TRUE(browser.BZaznaczonyA->isHidden());
    EXPECT_TRUE(browser.BZaznaczonyB->isHidden());
}

TEST_F(BrowserTest, F9ShowsTheCurrentYearAndJoinsTheMarkedCondition)
{
    Db().Exec(QStringLiteral("create table T_DATY (ID integer primary key, DATA_ZAPISU varchar(10))"));
    Db().Exec(QStringLiteral("insert into T_DATY (ID, DATA_ZAPISU) values (1, '2023-12-31'), (2, '2024-01-01'), "
                             "(3, '2024-03-15'), (4, '2024-12-31'), (5, '2025-01-01')"));
    MiesiacAktualny = {3, 2024};
    DatedB browser;
    browser.PrepareBrowse(nullptr);
    EXPECT_EQ(Rows(&browser), 5);
    Press(&browser, Qt::Key_F9);
    EXPECT_EQ(browser.BrowseDataSet->SqlFilter, QStringLiteral("DATA_ZAPISU >= :BrowserRokOd and DATA_ZAPISU < :BrowserRokDo"));
    EXPECT_EQ(Rows(&browser), 3);

    browser.DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3")});
    Press(&browser, Qt::Key_F7);
    EXPECT_EQ(browser.BrowseDataSet->SqlFilter,
              QStringLiteral("DATA_ZAPISU >= :BrowserRokOd and DATA_ZAPISU < :BrowserRokDo and ID in (:WFMarked0,:WFMarked1)"));
    EXPECT_EQ(Rows(&browser), 1);
    Press(&browser, Qt::Key_F9);
    EXPECT_EQ(Rows(&browser), 2);
}

TEST_F(BrowserTest, AFlaggedListReloadsWhenNextActivated)
{
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('ZETA', '')"));
    TKindSet kinds{115, 401};
    EXPECT_FALSE(kinds.Contains(401));
    DataM->RefreshBrowsers(false, {3, 8});
    EXPECT_FALSE(browser->RefreshPending);
    DataM->RefreshBrowsers(false, kinds);
    EXPECT_TRUE(browser->RefreshPending);
    EXPECT_EQ(browser->DBGrid->Model()->rowCount(), 4);
    browser->FormActivate();
    EXPECT_FALSE(browser->RefreshPending);
    EXPECT_EQ(browser->DBGrid->Model()->rowCount(), 5);

    Db().Exec(QStringLiteral("delete from KP_UWAGI where Akronim = 'ZETA'"));
    DataM->RefreshBrowsers(true, {115});
    EXPECT_EQ(browser->DBGrid->Model()->rowCount(), 4);
}

TEST_F(BrowserTest, EscEndsTheProgramOnlyWhileNoChildWindowIsOpen)
{
    RecordingHooks hooks;
    MainFormHooks = &hooks;
    QWidget a, b;
    DataM->RegisterChildWindow(&a);
    DataM->RegisterChildWindow(&b);
    DataM->UnregisterChildWindow(&a);
    EXPECT_EQ(hooks.calls, QStringList{QStringLiteral("remove 55")});
    DataM->UnregisterChildWindow(&b);
    EXPECT_EQ(hooks.calls.last(), QStringLiteral("add 55 &Koniec pracy z programem 0 27"));
    MainFormHooks = nullptr;
}

TEST_F(BrowserTest, ALongListReadsOnlyItsFirstPage)
{
    Db().Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 50000) "
                             "insert into KP_UWAGI (Akronim, Tekst) select 'A' || (1000000 + x), 'tekst' from c"));
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->DBGrid->Model()->rowCount(), TWFGridModel::DefaultPageSize);
    EXPECT_EQ(browser->BrowseDataSet->RowsFetched(), TWFGridModel::DefaultPageSize);
    // Opening ran one statement of the list: no count, no second read of the page.
    EXPECT_EQ(browser->BrowseDataSet->StatementsRun(), 1);
    // Scrolling past what is shown reads one page more.
    browser->DBGrid->Model()->fetchMore({});
    EXPECT_EQ(browser->BrowseDataSet->RowsFetched(), 2 * TWFGridModel::DefaultPageSize);
}

// Pages of a list on the engine the tests run on: every order, with page edges inside runs of
// equal names and of NULLs, gives each row once and in the engine's own order.
TEST_F(BrowserTest, ListPagesFollowEveryOrderOnThisEngine)
{
    Db().Exec(QStringLiteral("create table T_STRONY (ID integer primary key, NAZWA varchar(40) collate POLISH, "
                             "KWOTA numeric(15,2), DATA varchar(10))"));
    Db().Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 60) "
                             "insert into T_STRONY (ID, NAZWA, KWOTA, DATA) select x, "
                             "case when x % 7 = 0 then null else 'N' || (x / 3) end, x % 5, "
                             "case when x % 4 = 0 then null else '2024-0' || (1 + x % 3) || '-01' end from c"));
    for (const GridOrderCase& c : GridOrderCases) {
        SCOPED_TRACE(c.order + std::string(" / ") + c.userSort);
        TFBrowser browser;
        browser.BrowseDataSet->SqlSource = QStringLiteral("select ID, NAZWA, KWOTA, DATA from T_STRONY");
        browser.BrowseDataSet->SqlOrder = QString::fromLatin1(c.order);
        browser.BrowseDataSet->SetUserSort(QString::fromLatin1(c.userSort), c.descending);
        browser.DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
        browser.DBGrid->Model()->PageSize = 7;
        browser.DBGrid->RefreshIt();
        ASSERT_EQ(Rows(&browser), 60);
        QStringList ids;
        for (int row = 0; row < 60; ++row)
            ids.append(browser.DBGrid->Model()->Key(row).toString());
        EXPECT_EQ(ids.join(u','), Joined(Db(), QStringLiteral("select ID from T_STRONY order by ") +
                                                   QString::fromLatin1(c.expected)));
    }
}

TEST_F(BrowserTest, TheLocatorMovesToTheFirstRowAtOrAfterTheTextInEveryUpwardOrderOnThisEngine)
{
    Db().Exec(QStringLiteral("create table T_SZUKANE (ID integer primary key, NAZWA varchar(40) collate POLISH, "
                             "KWOTA numeric(15,2), DATA varchar(10))"));
    Db().Exec(QStringLiteral("create index IX_T_SZUKANE on T_SZUKANE (NAZWA, ID)"));
    // Names in groups of three, every seventh NULL (first going up), Polish letters among them.
    Db().Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 100) "
                             "insert into T_SZUKANE (ID, NAZWA, KWOTA, DATA) select x, "
                             "case when x % 7 = 0 then null when x % 11 = 0 then 'Ś' || (x / 3) "
                             "else 'N' || (x / 3) end, x % 5, "
                             "case when x % 4 = 0 then null else '2024-0' || (1 + x % 3) || '-01' end from c"));
    struct Order
    {
        const char* order;
        const char* userSort;
        const char* expected;
    };
    const Order orders[] = {
        {"NAZWA", "", "NAZWA asc nulls first, ID asc"},
        {"KWOTA desc", "NAZWA", "NAZWA asc nulls first, ID asc"},
        {"NAZWA, DATA desc", "", "NAZWA asc nulls first, DATA desc nulls last, ID asc"},
    };
    // Before the first name, at the first rows, at the edge of the pages a jump reads forward
    // (3 + 5 * 3 rows), inside a group of equal names, far down, at the last rows and after them.
    const char* texts[] = {"A", "N0", "N1", "N10", "N13", "N14", "N2", "n25", "N3", "S", "Ś", "Ś27", "Ś3", "Ś33", "Ś7", "Z"};
    const int reach = 18;
    const auto position = [this](const QString& text) {
        // The rows before the first at or after the text going up: the lower names and the NULLs.
        const auto rows = Db().Query(QStringLiteral("select count(*) from T_SZUKANE where NAZWA < :t or NAZWA is null"),
                                     {{QStringLiteral("t"), text}});
        return rows && !rows->AtEnd() ? rows->Value(0).toInt() : -1;
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(std::string(o.order) + " / " + o.userSort);
        TFBrowser browser;
        browser.BrowseDataSet->SqlSource = QStringLiteral("select ID, NAZWA, KWOTA, DATA from T_SZUKANE");
        browser.BrowseDataSet->SqlOrder = QString::fromLatin1(o.order);
        browser.BrowseDataSet->SetUserSort(QString::fromLatin1(o.userSort), false);
        browser.DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
        TWFGridModel* model = browser.DBGrid->Model();
        model->PageSize = 3;
        const QStringList all = Joined(Db(), QStringLiteral("select ID from T_SZUKANE order by ") +
                                                 QString::fromLatin1(o.expected)).split(u',');
        ASSERT_EQ(all.size(), 100);
        // From the first page, as a list just opened; then from wherever the text before left
        // the list (the rows held after a jump, before them, after them).
        for (const bool fresh : {true, false}) {
            browser.DBGrid->Init();
            for (const char* t : texts) {
                const QString text = QString::fromUtf8(t);
                SCOPED_TRACE((fresh ? "from the first page: " : "after the text before: ") + std::string(t));
                if (fresh) {
                    browser.DBGrid->Init();
                    ASSERT_EQ(model->rowCount(), 3);
                }
                const int at = position(text);
                const QVariant current = browser.DBGrid->CurrentKey();
                const qint64 read = browser.BrowseDataSet->RowsFetched();
                const bool found = browser.DBGrid->Locate(text);
                ASSERT_EQ(found, at < 100);
                if (!found) {
                    EXPECT_EQ(browser.DBGrid->CurrentKey(), current) << "nothing found moves nothing";
                    continue;
                }
                EXPECT_EQ(browser.DBGrid->CurrentKey().toString(), all[at]);
                if (fresh) {
                    EXPECT_EQ(model->StartsLater(), at >= reach);
                    // Far down, no row before it is read: the page from it on (and at most the
                    // row itself once more).
                    if (at >= reach) {
                        EXPECT_LE(browser.BrowseDataSet->RowsFetched() - read, std::min(3, 100 - at) + 1);
                    }
                }
                // Where the scroll bar puts the row, once the list is counted.
                model->CountWholeList();
                EXPECT_EQ(model->RowsBefore() + browser.DBGrid->CurrentRow(), at);
                EXPECT_EQ(model->TotalRows(), 100);
                // The rows held go on in the list's order on either side.
                QStringList held;
                for (int r = 0; r < model->rowCount(); ++r)
                    held.append(model->Key(r).toString());
                EXPECT_EQ(held, all.mid(model->RowsBefore(), model->rowCount()));
            }
        }
    }
}

TEST_F(BrowserTest, InitialisingAGridWithAKeyTextPositionsOnlyOnANonZeroNumber)
{
    TFUwagiB browser;
    browser.PrepareBrowse(nullptr);
    for (const char* text : {"0", "", "abc"}) {
        DataM->InitBrowserGrid(browser.DBGrid, 115, QString::fromLatin1(text));
        EXPECT_EQ(browser.DBGrid->CurrentRow(), 0) << text;
    }
    DataM->InitBrowserGrid(browser.DBGrid, 115, QStringLiteral("3"));
    EXPECT_EQ(browser.DBGrid->CurrentKey().toInt(), 3);
}

TEST_F(BrowserTest, BrowserIconsFollowTheTable)
{
    EXPECT_EQ(DataM->BrowserIconIndex(36), 4);
    EXPECT_EQ(DataM->BrowserIconIndex(115), 29);
    EXPECT_EQ(DataM->BrowserIconIndex(2), 0);
}

TEST_F(BrowserTest, CellPicturesReplaceTheirValueOnly)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    DataM->GridIcons = {QPixmap(), red};
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    TWFDBGrid grid;
    struct Case
    {
        const char* text;
        bool blankOtherwise;
        const char* after;
    };
    const Case cases[] = {{" 1 ", false, ""}, {"0", false, "0"}, {"0", true, ""}};
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        DataM->DrawGridIcon(grid, 2, text, QRect(20, 2, 9, 16), canvas, 2, 1, QStringLiteral("1"), c.blankOtherwise);
        EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.text;
    }
    // Another column is left alone.
    QString text = QStringLiteral("1");
    DataM->DrawGridIcon(grid, 3, text, QRect(0, 0, 9, 16), canvas, 2, 1, QStringLiteral("1"), true);
    EXPECT_EQ(text, QStringLiteral("1"));
    canvas.end();
    // A cell 9 pixels wide: the picture starts 3 pixels left of the cell.
    EXPECT_EQ(image.pixelColor(17, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 5), QColor(Qt::white));
}

TEST_F(BrowserTest, TheDataModulesIconListsHoldRealPicturesAndAStatusCellShowsItsOwn)
{
    // Ten lists from the sets 0, 1, 2, 3, 7, 8, 8, 4, 5, 6; every place a 16 x 16 picture with
    // something on it.
    const int sets[] = {0, 1, 2, 3, 7, 8, 8, 4, 5, 6};
    for (int list = 0; list < TDataM::IconListCount; ++list) {
        SCOPED_TRACE(list);
        ASSERT_EQ(DataM->IconLists[list].size(), TZasoby::IconNames(sets[list]).size());
        ASSERT_FALSE(DataM->IconLists[list].isEmpty());
        for (const QPixmap& picture : DataM->IconLists[list]) {
            ASSERT_EQ(picture.size(), QSize(16, 16));
            const QImage image = picture.toImage();
            bool varies = false;
            for (int y = 0; y < 16 && !varies; ++y)
                for (int x = 0; x < 16 && !varies; ++x)
                    varies = image.pixel(x, y) != image.pixel(0, 0);
            EXPECT_TRUE(varies);
        }
    }
    EXPECT_EQ(&DataM->GridIcons, &DataM->IconLists[2]);
    EXPECT_EQ(&DataM->GridGlyphs, &DataM->IconLists[7]);
    EXPECT_FALSE(TZasoby::ProgramIcon().isNull());

    // A status column drawn by the data module: "-1" shows the error picture, a value without
    // a picture is blanked.
    Db().Exec(QStringLiteral("create table STANY (ID integer primary key, STATUS integer)"));
    Db().Exec(QStringLiteral("insert into STANY values (1, -1), (2, 5)"));
    TWFADODataSet rows;
    rows.SetConnection(&Db());
    rows.SqlSource = QStringLiteral("select ID, STATUS from STANY");
    rows.SqlOrder = QStringLiteral("ID");
    rows.SqlMainID = QStringLiteral("ID");
    TWFDBGrid grid;
    grid.AddCol(QStringLiteral("STATUS"), QStringLiteral("Stan"), 60);
    grid.SetDataSet(&rows);
    grid.OnDrawCell = [](TWFDBGrid& g, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DataM->DrawGridIcon(g, column, text, rect, canvas, 0, 26, QStringLiteral("-1"), true);
    };
    grid.resize(200, 120);
    grid.Init(QString());
    const QImage shot = grid.grab().toImage();
    auto uniform = [&](int row) {
        QRect cell = grid.visualRect(grid.model()->index(row, 0));
        cell.translate(grid.viewport()->pos());
        cell.adjust(1, 1, -1, -1);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shot.pixel(x, y) != shot.pixel(cell.left(), cell.top())) return false;
        return true;
    };
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_FALSE(uniform(0));
    EXPECT_TRUE(uniform(1));
}

TEST_F(BrowserTest, PayrollPostingKindAsksOnceThenReadsAgain)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (7, 'Alfa')"));
    Db().Exec(QStringLiteral("insert into kp_dane_firmy (id, typ_ksiegowania_plac) values (7, 0)"));
    TAktualnaFirma::ID = 7;
    RecordingHooks hooks;
    hooks.Db = &Db();
    MainFormHooks = &hooks;
    EXPECT_EQ(DataM->PayrollPostingKind(false), 0);
    EXPECT_TRUE(Ui->Requests().isEmpty());
    EXPECT_EQ(DataM->PayrollPostingKind(true), 2);
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Wybierz sposób księgowania płac dla aktualnej firmy")});
    EXPECT_EQ(hooks.bookingOpened, 1);
    MainFormHooks = nullptr;
}

TEST_F(BrowserTest, OpeningForAQueryWithoutRowsAlerts)
{
    Ui->ExpectMessage(QStringLiteral("Brak rekordów spełniających to kryterium!"));
    EXPECT_EQ(TFBrowser::OpenBrowserForQuery(115, 0, QStringLiteral("select ID from KP_UWAGI where 1 = 0")), nullptr);
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_TRUE(Ui->Messages().first().endsWith(QStringLiteral(" spełniających to kryterium!\nDokument mógł zostać już usunięty!")));
    QWidget* opened = TFBrowser::OpenBrowserForQuery(115, 0, QStringLiteral("select ID from KP_UWAGI where Akronim like 'G%'"));
    auto* browser = qobject_cast<TFBrowser*>(opened);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Rows(browser), 1);
}

TEST_F(BrowserTest, TheUsersColoursAndWheelReachListsTreesAndDialogs)
{
    TIniFile& ini = *DataM->Ini();
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserLiniaNieparzysta"), 255);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserLiniaParzysta"), 65280);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserAktywneZaznaczenie"), 16711680);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("Belka"), 65535);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("DrzewkoTlo"), 12632256);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("Wheel"), 3);
    DataM->LoadUserPreferences();

    for (int i = 0; i < 40; ++i)
        Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values (:a, 'x')"),
                  {{QStringLiteral("a"), QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'))}});
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    const QPalette grid = browser->DBGrid->palette();
    EXPECT_EQ(grid.color(QPalette::AlternateBase), QColor(255, 0, 0));
    EXPECT_EQ(grid.color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(grid.color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 255));

    browser->DBGrid->verticalScrollBar()->setRange(0, 40); // one row per unit, as the grid scrolls
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser->DBGrid->viewport(), &down);
    EXPECT_EQ(browser->DBGrid->verticalScrollBar()->value(), 3);

    TFUwagi editor;
    EXPECT_EQ(editor.Belka->palette().color(QPalette::Window), QColor(255, 255, 0));
    TreeOfRemarksB tree;
    EXPECT_EQ(tree.ProTree->palette().color(QPalette::Base), QColor(192, 192, 192));
    TWFDBGrid::Appearance = {};
}

// Pictures of one colour each, so a picture of the window tells which of them was drawn.
QList<QPixmap> BrowserTestPictures(int count)
{
    QList<QPixmap> pictures;
    for (int i = 0; i < count; ++i) {
        QPixmap picture(16, 16);
        picture.fill(QColor::fromHsv(i * 359 / count, 255, 200));
        pictures.append(picture);
    }
    return pictures;
}

bool BrowserTestShowsColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

void BrowserTestClick(QWidget* widget, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(BrowserTest, TheUsersRowMarkerAndSortArrowsAreTheListsPictures)
{
    const QList<QPixmap> dataModulePictures = TWFDBGrid::Images;
    ASSERT_GE(dataModulePictures.size(), 25) << "the arrows and markers are the data module's grid pictures";
    TWFDBGrid::Images = BrowserTestPictures(25);
    TIniFile& ini = *DataM->Ini();
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserZnacznik"), 13);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserSortowanie"), 4);
    DataM->LoadUserPreferences();
    RegisterBrowser({115}, [](QWidget*, int) -> TBrowserProtocol* { return new MarkingRemarksB; });
    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    TWFDBGrid* grid = browser->DBGrid;
    browser->resize(900, 500);
    ASSERT_GE(grid->Model()->rowCount(), 2);
    const QColor marker = TWFDBGrid::Images[13].toImage().pixelColor(0, 0);

    // A click in the marker cell marks the row: the user's marker is drawn there, not in the
    // row left unmarked.
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    BrowserTestClick(grid->viewport(), first.center());
    EXPECT_EQ(grid->MarkedCount(), 1);
    QImage shot = grid->viewport()->grab().toImage();
    EXPECT_TRUE(BrowserTestShowsColour(shot, first, marker));
    EXPECT_FALSE(BrowserTestShowsColour(shot, second, marker));
    // On the selected row the marker keeps the list's background around it, so a dark marker
    // stays visible in a dark selection colour.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    ASSERT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    shot = grid->viewport()->grab().toImage();
    EXPECT_TRUE(BrowserTestShowsColour(shot, first, marker));
    EXPECT_TRUE(BrowserTestShowsColour(shot, first, grid->palette().color(QPalette::Base)));
    BrowserTestClick(grid->viewport(), first.center());
    EXPECT_EQ(grid->MarkedCount(), 0);
    EXPECT_FALSE(BrowserTestShowsColour(grid->viewport()->grab().toImage(), first, marker));

    // Sorting by a header: ascending shows the up arrow (the stored number + 1), again
    // descending shows the stored one; the other columns show none.
    QHeaderView* header = grid->horizontalHeader();
    const int column = grid->Model()->ModelColumn(0);
    const auto section = [&](int logical) {
        return QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical), header->height());
    };
    const QColor down = TWFDBGrid::Images[4].toImage().pixelColor(0, 0);
    const QColor up = TWFDBGrid::Images[5].toImage().pixelColor(0, 0);
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        BrowserTestClick(header->viewport(), section(column).center());
        ASSERT_EQ(grid->DataSet()->UserSortDescending(), descending);
        shot = header->viewport()->grab().toImage();
        EXPECT_TRUE(BrowserTestShowsColour(shot, section(column), descending ? down : up));
        EXPECT_FALSE(BrowserTestShowsColour(shot, section(column), descending ? up : down));
        EXPECT_FALSE(BrowserTestShowsColour(shot, section(column + 1), up));
        EXPECT_FALSE(BrowserTestShowsColour(shot, section(column + 1), down));
    }
    browser->close();
    TWFDBGrid::Images = dataModulePictures;
    TWFDBGrid::Appearance = {};
    RegisterStandardRemarks();
}

TEST_F(BrowserTest, ShortcutLabelsAndTheFocusedControlTakeTheUsersColours)
{
    TIniFile& ini = *DataM->Ini();
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("Skroty"), 255);          // red
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("AktywneTlo"), 65535);    // yellow
    DataM->LoadUserPreferences();

    auto* browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->WFShortcutEsc->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(browser->WFShortcutIns->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    browser->close();

    // The control with the focus is yellow; when the focus moves on it has its own colour back.
    TFUwagi editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    const QColor own = editor.ETekst->palette().color(QPalette::Base);
    ASSERT_NE(own, QColor(255, 255, 0));
    editor.EAkronim->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), editor.EAkronim);
    EXPECT_EQ(editor.EAkronim->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(editor.ETekst->palette().color(QPalette::Base), own);
    editor.ETekst->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editor.ETekst->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(editor.EAkronim->palette().color(QPalette::Base), own);
    editor.hide();
    UserPreferences::Reset();
    TWFShortcutLabel::MyColor = UserPreferences::ToColor(UserPreferences::Skroty);
    WFControlsActiveColor = UserPreferences::ToColor(UserPreferences::AktywneTlo);
}

} // namespace

