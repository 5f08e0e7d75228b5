// The list grid over its paged dataset: pages in sort order with no row lost or repeated at a
// page's edge, bound filters and marked-row lists, jumps, layouts and the column chooser.
#include <functional>

#include <QCheckBox>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/ADOConnection.h"
#include "platform/grid/ColumnChoice.h"
#include "platform/grid/GridOrderCases.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/IniFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

// A change of the list between two reads, by what it changes.
struct ListChange
{
    const char* what;
    std::function<void()> change;
};

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        db.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/g.db"));
        db.Exec(QStringLiteral("create table T (ID integer primary key, NAZWA varchar(40) collate POLISH, "
                               "KWOTA numeric(15,2), DATA varchar(10))"));
        db.Exec(QStringLiteral("create index IX_T_NAZWA on T (NAZWA, ID)"));
        dataSet.SetConnection(&db);
        dataSet.SqlSource = QStringLiteral("select ID, NAZWA, KWOTA, DATA from T");
        dataSet.SqlOrder = QStringLiteral("NAZWA");
        dataSet.SqlMainID = QStringLiteral("ID");
        grid.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 120);
        grid.AddCol(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 80);
        grid.SetDataSet(&dataSet);
        grid.IniSection = QStringLiteral("Test");
        TWFDBGrid::IniFile = m_dir.path() + QStringLiteral("/sylvo.ini");
    }

    // n rows; names repeat in groups of three, every seventh is NULL, amounts repeat by five.
    void Fill(int n)
    {
        db.Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < :n) "
                               "insert into T (ID, NAZWA, KWOTA, DATA) select x, "
                               "case when x % 7 = 0 then null else printf('N%04d', x / 3) end, x % 5, "
                               "printf('%04d-03-01', 2020 + x % 3) from c"),
                {{QStringLiteral("n"), n}});
    }

    // Every row the grid can reach, reading page after page.
    QList<qlonglong> ReadAll()
    {
        TWFGridModel* model = grid.Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QList<qlonglong> ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids.append(model->Key(r).toLongLong());
        return ids;
    }

    QList<qlonglong> Expected(const QString& orderBy)
    {
        QList<qlonglong> ids;
        auto rows = db.Query(QStringLiteral("select ID from (") + dataSet.SelectSql() + QStringLiteral(") q order by ") +
                                 orderBy,
                             dataSet.Params());
        for (; rows && !rows->AtEnd(); rows->Next())
            ids.append(rows->Value(0).toLongLong());
        return ids;
    }

    QTemporaryDir m_dir;
    TADOConnection db;
    TWFADODataSet dataSet;
    TWFDBGrid grid;
};

TEST_F(GridTest, OpeningReadsOnePageAndScrollingReadsTheNext)
{
    Fill(5000);
    grid.Init();
    EXPECT_EQ(grid.Model()->rowCount(), TWFGridModel::DefaultPageSize);
    EXPECT_EQ(dataSet.RowsFetched(), TWFGridModel::DefaultPageSize);
    // One statement for the page: no count, no second read.
    EXPECT_EQ(dataSet.StatementsRun(), 1);
    ASSERT_TRUE(grid.Model()->canFetchMore({}));
    grid.Model()->fetchMore({});
    EXPECT_EQ(dataSet.RowsFetched(), 2 * TWFGridModel::DefaultPageSize);
    EXPECT_EQ(dataSet.StatementsRun(), 2);
    EXPECT_EQ(grid.CurrentRow(), 0);
}

// The rows held are the statement's values as the data layer reads them, cell by cell: the same
// type and null-ness for numbers, texts, empty texts and NULLs of every column.
TEST_F(GridTest, EveryCellHeldIsTheValueTheStatementGives)
{
    Fill(40);
    db.Exec(QStringLiteral("insert into T (ID, NAZWA, KWOTA, DATA) values (41, '', null, null), (42, 'Ź', 7.5, '')"));
    grid.Init();
    TWFGridModel* model = grid.Model();
    ASSERT_EQ(model->rowCount(), 42);
    QVariantMap params = dataSet.Params();
    const QString sql = dataSet.PageSql(nullptr, true, TWFGridModel::DefaultPageSize, false, params);
    auto rows = db.Query(sql, params);
    ASSERT_TRUE(rows);
    int row = 0;
    for (; !rows->AtEnd(); rows->Next(), ++row) {
        for (int column = 0; column < rows->ColumnCount(); ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const QVariant expected = rows->Value(column);
            const QVariant held = model->ValueAt(row, column);
            EXPECT_EQ(held.typeId(), expected.typeId());
            EXPECT_EQ(held.isNull(), expected.isNull());
            EXPECT_EQ(held, expected);
        }
    }
    EXPECT_EQ(row, 42);
}

TEST_F(GridTest, AFailedReadLeavesNoRowsAndReachesTheCaller)
{
    Fill(10);
    grid.Init();
    ASSERT_EQ(grid.Model()->rowCount(), 10);
    dataSet.SqlSource = QStringLiteral("select ID, NAZWA from BRAK_TABELI");
    EXPECT_ANY_THROW(grid.Model()->Reload());
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    EXPECT_FALSE(grid.Model()->canFetchMore({}));
}

TEST_F(GridTest, AnotherDataSetStartsOverWithTheColumnsAndCheckColumnKept)
{
    Fill(10);
    grid.SetCheckColumn(true);
    grid.Init();
    grid.Model()->ToggleMark(0);
    TWFADODataSet other;
    other.SetConnection(&db);
    other.SqlSource = QStringLiteral("select ID, NAZWA, KWOTA from T where ID <= 3");
    other.SqlOrder = QStringLiteral("ID desc");
    grid.SetDataSet(&other);
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    EXPECT_TRUE(grid.MarkedKeys().isEmpty());
    EXPECT_TRUE(grid.HasCheckColumn());
    EXPECT_EQ(grid.Model()->columnCount(), 3);
    grid.RefreshIt();
    EXPECT_EQ(ReadAll(), (QList<qlonglong>{3, 2, 1}));
    EXPECT_EQ(grid.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Kwota"));
}

TEST_F(GridTest, PagesFollowEveryOrderWithoutLosingOrRepeatingRows)
{
    Fill(100);
    grid.Model()->PageSize = 7; // many page edges inside groups of equal and NULL values
    for (const GridOrderCase& c : GridOrderCases) {
        SCOPED_TRACE(c.order + std::string(" / ") + c.userSort);
        dataSet.SqlOrder = QString::fromLatin1(c.order);
        dataSet.SetUserSort(QString::fromLatin1(c.userSort), c.descending);
        grid.RefreshIt();
        const QList<qlonglong> all = ReadAll();
        EXPECT_EQ(all.size(), 100);
        EXPECT_EQ(all, Expected(QString::fromLatin1(c.expected)));
    }
}

TEST_F(GridTest, ReadingBackwardsFromTheEndGivesEveryOrderWithoutLosingOrRepeatingRows)
{
    Fill(100);
    TWFGridModel* model = grid.Model();
    model->PageSize = 7;
    for (const GridOrderCase& c : GridOrderCases) {
        SCOPED_TRACE(c.order + std::string(" / ") + c.userSort);
        dataSet.SqlOrder = QString::fromLatin1(c.order);
        dataSet.SetUserSort(QString::fromLatin1(c.userSort), c.descending);
        model->ReloadLast();
        EXPECT_FALSE(model->EndsEarlier());
        while (model->StartsLater())
            model->FetchBefore();
        QList<qlonglong> ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids.append(model->Key(r).toLongLong());
        EXPECT_EQ(ids, Expected(QString::fromLatin1(c.expected)));
    }
}

TEST_F(GridTest, CtrlEndShowsTheLastRowsAtOnceAndCtrlHomeTheFirst)
{
    Fill(5000);
    grid.Init();
    const QList<qlonglong> all = Expected(QStringLiteral("NAZWA asc nulls first, ID asc"));
    const auto press = [this](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(&grid, &event);
    };
    press(Qt::Key_End);
    EXPECT_EQ(grid.CurrentKey().toLongLong(), all.last());
    // One backward read, not every page on the way.
    EXPECT_EQ(dataSet.StatementsRun(), 2);
    EXPECT_EQ(grid.Model()->rowCount(), TWFGridModel::DefaultPageSize);
    EXPECT_EQ(grid.Model()->Key(0).toLongLong(), all[all.size() - TWFGridModel::DefaultPageSize]);
    EXPECT_TRUE(grid.Model()->StartsLater());
    EXPECT_FALSE(grid.Model()->canFetchMore({}));
    // Going up from the first row read brings the rows before it, in order.
    grid.setCurrentIndex(grid.Model()->index(0, 0));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(grid.Model()->rowCount(), 2 * TWFGridModel::DefaultPageSize);
    EXPECT_EQ(grid.CurrentKey().toLongLong(), all[all.size() - TWFGridModel::DefaultPageSize - 1]);
    press(Qt::Key_Home);
    EXPECT_EQ(grid.CurrentKey().toLongLong(), all.first());
    EXPECT_FALSE(grid.Model()->StartsLater());
    EXPECT_EQ(dataSet.StatementsRun(), 4);
    // On a list read whole, Ctrl+End reads nothing more.
    db.Exec(QStringLiteral("delete from T where ID > 10"));
    grid.RefreshIt();
    const qint64 statements = dataSet.StatementsRun();
    press(Qt::Key_End);
    EXPECT_EQ(dataSet.StatementsRun(), statements);
    EXPECT_EQ(grid.CurrentRow(), 9);
}

TEST_F(GridTest, RowsFarFromTheViewAreDroppedAndReadAgainOnTheWayBack)
{
    Fill(300);
    grid.resize(300, 200);
    grid.show();
    TWFGridModel* model = grid.Model();
    model->PageSize = 10;
    model->KeptRows = 40;
    grid.RefreshIt();
    const QList<qlonglong> all = Expected(QStringLiteral("NAZWA asc nulls first, ID asc"));
    // Down to the end with the scroll bar: the rows held stay about the kept number.
    QScrollBar* bar = grid.verticalScrollBar();
    int most = 0;
    for (int step = 0; step < 200 && (model->canFetchMore({}) || bar->value() < bar->maximum()); ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        most = std::max(most, model->rowCount());
    }
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_LE(most, model->KeptRows + 3 * model->PageSize);
    EXPECT_TRUE(model->StartsLater());
    EXPECT_EQ(model->Key(model->rowCount() - 1).toLongLong(), all.last());
    // Back up to the top: the dropped rows come again, in order, and the view keeps its row.
    for (int step = 0; step < 200 && model->StartsLater(); ++step) {
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
        most = std::max(most, model->rowCount());
    }
    EXPECT_FALSE(model->StartsLater());
    EXPECT_LE(most, model->KeptRows + 3 * model->PageSize);
    QList<qlonglong> ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids.append(model->Key(r).toLongLong());
    EXPECT_EQ(ids, all.mid(0, ids.size()));
}

TEST_F(GridTest, FiltersAndMarkedKeysAreBoundNotPasted)
{
    Fill(30);
    grid.SetCheckColumn(true);
    dataSet.SqlMainFilter = QStringLiteral("KWOTA > :minimum");
    dataSet.SetParam(QStringLiteral("minimum"), 1);
    grid.Init();
    grid.SetMarkedKeys({QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("1) or (1=1")});
    EXPECT_EQ(grid.MarkedCount(), 3);
    const QString in = grid.GetInClause();
    EXPECT_EQ(in, QStringLiteral(":WFMarked0,:WFMarked1,:WFMarked2"));
    dataSet.SetSqlFilter(QStringLiteral("ID in (") + in + u')');
    grid.RefreshIt();
    EXPECT_EQ(ReadAll(), (QList<qlonglong>{4, 8}));
    // The marks show in the check column.
    EXPECT_EQ(grid.Model()->data(grid.Model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

TEST_F(GridTest, TogglingMarksReportsTheChange)
{
    Fill(10);
    grid.SetCheckColumn(true);
    grid.Init();
    int changes = 0;
    QObject::connect(&grid, &TWFDBGrid::ChangeCheckState, [&changes] { ++changes; });
    grid.Model()->setData(grid.Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    grid.Model()->ToggleMark(3);
    EXPECT_EQ(grid.MarkedCount(), 2);
    grid.Model()->ToggleMark(3);
    EXPECT_EQ(grid.MarkedKeys(), QStringList{grid.Model()->Key(2).toString()});
    EXPECT_EQ(changes, 3);
}

TEST_F(GridTest, JumpsFarDownStartTheRowsAtTheRowWanted)
{
    Fill(5000);
    grid.Init();
    // Near: read forward until it is there.
    ASSERT_TRUE(grid.LocateKey(100));
    EXPECT_EQ(grid.CurrentKey().toLongLong(), 100);
    EXPECT_FALSE(grid.Model()->StartsLater());
    // Far: the rows start at it instead of reading everything before it.
    ASSERT_TRUE(grid.Locate(QStringLiteral("N1500")));
    EXPECT_EQ(grid.CurrentValue(QStringLiteral("NAZWA")).toString(), QStringLiteral("N1500"));
    EXPECT_TRUE(grid.Model()->StartsLater());
    EXPECT_LT(dataSet.RowsFetched(), 3000);
    EXPECT_FALSE(grid.LocateKey(999999));
    // Init with a key positions on it.
    grid.Init(QStringLiteral("4321"));
    EXPECT_EQ(grid.CurrentKey().toLongLong(), 4321);
}

TEST_F(GridTest, AJumpReadsUpToARowWithinFivePagesAndStartsAtOneFurtherInEveryOrder)
{
    Fill(100);
    TWFGridModel* model = grid.Model();
    // Pages of three: a jump from the first page reads forward to a row with fewer than 3 + 5 * 3
    // rows before it and starts the rows at any row further down.
    model->PageSize = 3;
    const int reach = 18;
    for (const GridOrderCase& c : GridOrderCases) {
        SCOPED_TRACE(c.order + std::string(" / ") + c.userSort);
        dataSet.SqlOrder = QString::fromLatin1(c.order);
        dataSet.SetUserSort(QString::fromLatin1(c.userSort), c.descending);
        const QList<qlonglong> all = Expected(QString::fromLatin1(c.expected));
        ASSERT_EQ(all.size(), 100);
        // Rows among the NULL names (first going up, last going down), at the edge of the reach,
        // inside groups of equal values and the last row.
        for (const int place : {5, 13, reach - 1, reach, reach + 1, 50, 90, 99}) {
            SCOPED_TRACE("row " + std::to_string(place));
            grid.Init(); // the first page only, on its first row
            ASSERT_EQ(model->rowCount(), 3);
            const qint64 fetched = dataSet.RowsFetched();
            ASSERT_TRUE(grid.LocateKey(all[place]));
            EXPECT_EQ(grid.CurrentKey().toLongLong(), all[place]);
            EXPECT_EQ(model->StartsLater(), place >= reach);
            if (place >= reach) { // the rows from it on, and not a page before it
                EXPECT_EQ(dataSet.RowsFetched() - fetched, std::min(3, 100 - place));
            }
            model->CountWholeList();
            EXPECT_EQ(model->RowsBefore() + grid.CurrentRow(), place);
            EXPECT_EQ(model->TotalRows(), 100);
        }
    }
}

// A search goes by the list as it is when the search is made: filters, conditions and pages
// changed since the search before give the row and the way it is reached (read up to, or the rows
// started at it) of the list as it is now.
TEST_F(GridTest, ASearchFollowsTheListAsItChangesBetweenSearches)
{
    Fill(3000);
    TWFGridModel* model = grid.Model();
    grid.Init();
    const ListChange changes[] = {
        {"the list as opened", [] {}},
        {"a filter set", [&] { dataSet.SetSqlFilter(QStringLiteral("ID % 2 = 0")); }},
        {"a condition put on", [&] { dataSet.SetCondition(QStringLiteral("part"), QStringLiteral("ID > 2000")); }},
        {"the condition taken off", [&] { dataSet.RemoveCondition(QStringLiteral("part")); }},
        {"smaller pages", [&] { model->PageSize = 50; }},
        {"the filter taken off", [&] { dataSet.SetSqlFilter(QString()); }},
        {"the search again", [] {}},
    };
    const QString text = QStringLiteral("N0600");
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        grid.RefreshIt();
        const int held = model->rowCount();
        ASSERT_TRUE(grid.Locate(text));
        QVariantMap params = dataSet.Params();
        params.insert(QStringLiteral("t"), text);
        auto found = db.Query(QStringLiteral("select ID from (") + dataSet.SelectSql() +
                                  QStringLiteral(") q where NAZWA >= :t order by NAZWA, ID limit 1"),
                              params);
        ASSERT_TRUE(found && !found->AtEnd());
        EXPECT_EQ(grid.CurrentKey().toLongLong(), found->Value(0).toLongLong());
        auto before = db.Query(QStringLiteral("select count(*) from (") + dataSet.SelectSql() +
                                   QStringLiteral(") q where NAZWA < :t or NAZWA is null"),
                               params);
        ASSERT_TRUE(before && !before->AtEnd());
        EXPECT_EQ(model->StartsLater(), before->Value(0).toInt() >= held + 5 * model->PageSize)
            << before->Value(0).toInt() << " rows before it, " << held << " held, pages of " << model->PageSize;
    }
}

// The statement of the first page (and of the last, read backward) is made anew whenever a part
// of the list changed, whichever was read before, and a list back to parts it had a moment ago
// reads by the statement of those parts: after each change, one part at a time, the list opens on
// its first rows as they are now and Ctrl+End shows its last.
TEST_F(GridTest, TheFirstAndLastPagesFollowEveryChangeOfTheList)
{
    Fill(300);
    TWFGridModel* model = grid.Model();
    model->PageSize = 20;
    grid.Init();
    QString order = QStringLiteral("NAZWA asc nulls first, ID asc");
    QString searched; // the condition of the rows a search text leaves
    const ListChange changes[] = {
        {"the list as opened", [] {}},
        {"a main filter set", [&] { dataSet.SetSqlMainFilter(QStringLiteral("ID % 3 <> 0")); }},
        {"another main filter", [&] { dataSet.SetSqlMainFilter(QStringLiteral("ID % 5 <> 0")); }},
        {"the first main filter again", [&] { dataSet.SetSqlMainFilter(QStringLiteral("ID % 3 <> 0")); }},
        {"a filter set", [&] { dataSet.SetSqlFilter(QStringLiteral("ID > 40")); }},
        {"a condition put on", [&] { dataSet.SetCondition(QStringLiteral("part"), QStringLiteral("KWOTA < 3")); }},
        {"the condition changed", [&] { dataSet.SetCondition(QStringLiteral("part"), QStringLiteral("KWOTA >= 1")); }},
        {"another order",
         [&] {
             dataSet.SqlOrder = QStringLiteral("KWOTA desc, NAZWA");
             order = QStringLiteral("KWOTA desc nulls last, NAZWA asc nulls first, ID desc");
         }},
        {"the user's order",
         [&] {
             dataSet.SetUserSort(QStringLiteral("DATA"), true);
             order = QStringLiteral("DATA desc nulls last, ID desc");
         }},
        {"a search text",
         [&] {
             dataSet.SetSearch(QStringLiteral("n00"), {QStringLiteral("NAZWA")});
             searched = QStringLiteral("NAZWA like 'N00%'");
         }},
        {"smaller pages", [&] { model->PageSize = 7; }},
        {"the pages as before", [&] { model->PageSize = 20; }},
        {"smaller pages again", [&] { model->PageSize = 7; }},
        {"another source",
         [&] {
             dataSet.SqlSource = QStringLiteral("select ID, NAZWA, KWOTA, DATA from (select * from T where ID % 2 = 1) T");
         }},
        {"a join",
         [&] { dataSet.SqlJoin = QStringLiteral("join (select 2022 as ROK) r on DATA < r.ROK || '-12-31'"); }},
        {"the search taken off",
         [&] {
             dataSet.SetSearch(QString(), {});
             searched.clear();
         }},
        {"the filters taken off",
         [&] {
             dataSet.SetSqlMainFilter(QString());
             dataSet.SetSqlFilter(QString());
             dataSet.RemoveCondition(QStringLiteral("part"));
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        QList<qlonglong> all;
        auto rows = db.Query(QStringLiteral("select ID from (") + dataSet.SelectSql() + QStringLiteral(") q") +
                                 (searched.isEmpty() ? QString() : QStringLiteral(" where ") + searched) +
                                 QStringLiteral(" order by ") + order,
                             dataSet.Params());
        for (; rows && !rows->AtEnd(); rows->Next())
            all.append(rows->Value(0).toLongLong());
        ASSERT_GT(all.size(), model->PageSize);
        for (const bool last : {false, true, false}) {
            SCOPED_TRACE(last ? "the last page" : "the first page");
            if (last)
                model->ReloadLast();
            else
                grid.RefreshIt();
            QList<qlonglong> ids;
            for (int r = 0; r < model->rowCount(); ++r)
                ids.append(model->Key(r).toLongLong());
            EXPECT_EQ(ids, last ? all.mid(all.size() - model->PageSize) : all.mid(0, model->PageSize));
        }
    }
}

TEST_F(GridTest, IntuitiveSearchShowsRowsContainingTheText)
{
    Fill(60);
    grid.Init();
    grid.SetIntuitiveSearch(true);
    grid.SetSearchText(QStringLiteral("n001"));
    const QList<qlonglong> found = ReadAll();
    EXPECT_FALSE(found.isEmpty());
    for (int r = 0; r < grid.Model()->rowCount(); ++r)
        EXPECT_TRUE(grid.Model()->Value(r, QStringLiteral("NAZWA")).toString().startsWith(QStringLiteral("N001")));
    grid.SetIntuitiveSearch(false);
    EXPECT_EQ(ReadAll().size(), 60);
}

TEST_F(GridTest, LayoutIsKeptInTheSettingsFileAndDefaultsComeBack)
{
    Fill(5);
    grid.Init();
    grid.Columns()[0].Width = 200;
    grid.Columns()[1].Width = -1;
    grid.ColumnsChanged();
    dataSet.SetUserSort(QStringLiteral("KWOTA"), true);
    grid.Save();
    EXPECT_EQ(TIniFile(TWFDBGrid::IniFile).ReadString(QStringLiteral("Test"), QStringLiteral("Kolumny"), {}),
              QStringLiteral("NAZWA:200,KWOTA:-80"));

    TWFADODataSet otherSet;
    otherSet.SetConnection(&db);
    otherSet.SqlSource = dataSet.SqlSource;
    TWFDBGrid other;
    other.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 120);
    other.AddCol(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 80);
    other.SetDataSet(&otherSet);
    other.IniSection = QStringLiteral("Test");
    other.Init();
    EXPECT_EQ(other.Columns()[0].Width, 200);
    EXPECT_EQ(other.Columns()[1].Width, -1);
    EXPECT_TRUE(other.isColumnHidden(1));
    EXPECT_EQ(otherSet.UserSortColumn(), QStringLiteral("KWOTA"));
    EXPECT_TRUE(otherSet.UserSortDescending());

    other.Load(true);
    EXPECT_EQ(other.Columns()[0].Width, 120);
    EXPECT_EQ(other.Columns()[1].Width, 80);
    EXPECT_TRUE(otherSet.UserSortColumn().isEmpty());
}

TEST_F(GridTest, ColumnChoiceHidesUntickedAndRestoresTickedWithTheirWidth)
{
    grid.Columns()[1].Width = -1;
    grid.Columns()[1].StoredWidth = 90;
    const int firstWidth = grid.Columns()[0].Width;
    ApplyColumnChoice(grid, {false, true});
    EXPECT_EQ(grid.Columns()[0].Width, -1);
    EXPECT_TRUE(grid.isColumnHidden(grid.Model()->ModelColumn(0)));
    EXPECT_EQ(grid.Columns()[1].Width, 90);
    EXPECT_FALSE(grid.isColumnHidden(grid.Model()->ModelColumn(1)));

    // Ticked again, the hidden column comes back as wide as it was.
    ApplyColumnChoice(grid, {true, true});
    EXPECT_EQ(grid.Columns()[0].Width, firstWidth);
}

// The columns fill the list's width: the widest text column takes what the others leave, while
// each keeps its own width for the layout file and the user's resizing of another column. A text
// its column cuts shows whole in the cell's hint; a text that fits shows none.
TEST_F(GridTest, TheWidestTextColumnFillsTheListAndACutTextShowsWholeInItsHint)
{
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe „Zakład Ślusarski” Spółka Jawna");
    db.Exec(QStringLiteral("insert into T (ID, NAZWA, KWOTA) values (1, 'A', 1), (2, :n, 2)"),
            {{QStringLiteral("n"), longName}});
    grid.SetColumnFormat(QStringLiteral("KWOTA"), QStringLiteral("0.00"));
    grid.resize(600, 300);
    grid.show();
    grid.Init();
    QApplication::processEvents();
    const int name = grid.Model()->ModelColumn(0);
    const int amount = grid.Model()->ModelColumn(1);
    const int room = grid.viewport()->width();
    EXPECT_EQ(grid.columnWidth(amount), 80);
    EXPECT_EQ(grid.columnWidth(name), room - 80);
    EXPECT_EQ(grid.Columns()[0].Width, 120);

    grid.horizontalHeader()->resizeSection(amount, 100);
    EXPECT_EQ(grid.Columns()[1].Width, 100);
    EXPECT_EQ(grid.columnWidth(name), room - 100);
    grid.Save();
    EXPECT_EQ(TIniFile(TWFDBGrid::IniFile).ReadString(QStringLiteral("Test"), QStringLiteral("Kolumny"), {}),
              QStringLiteral("NAZWA:120,KWOTA:100"));

    // Narrowed, the list leaves the name column its own width and the long name is cut.
    grid.resize(260, 300);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(name), std::max(120, grid.viewport()->width() - 100));
    const auto hintAt = [&](int row) {
        const QRect cell = grid.visualRect(grid.Model()->index(row, name));
        QHelpEvent event(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(0), QString()) << "a name that fits";
    EXPECT_EQ(hintAt(1), longName);
    QToolTip::hideText();

    // A title wider than its column keeps its beginning and ends in "…".
    EXPECT_EQ(grid.ShownTitle(amount), QStringLiteral("Kwota"));
    grid.horizontalHeader()->resizeSection(amount, 20);
    const QString cut = grid.ShownTitle(amount);
    EXPECT_TRUE(cut.isEmpty() || cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(QStringLiteral("Kwota").startsWith(cut.chopped(cut.isEmpty() ? 0 : 1))) << cut.toStdString();
}

} // namespace

// A yes/no column shows a tick for a set flag and nothing otherwise, centred; the row's value
// stays as stored, and a value that is no flag at all is shown as it is.
// Lists show dates and fractions as the forms do, whatever the engine hands over (a text in
// SQLite, a date value elsewhere); a text column keeps its text even where it looks like a date.
TEST(GridDisplayTest, DatesAndFractionsShowInPolishFormWhileTextsStayAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TADOConnection db;
    db.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + dir.path() + QStringLiteral("/d.db"));
    db.Exec(QStringLiteral("create table D (ID integer primary key, DZIEN date, ZAPIS datetime, STAWKA numeric(15,6), "
                           "OPIS varchar(20), ILOSC integer)"));
    const struct
    {
        QVariant day, moment, rate;
        const char* text;
        const char* shownDay;
        const char* shownMoment;
        const char* shownRate;
    } cases[] = {
        {QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31 14:05:09"), 6.5, "2026-01-01", "01.01.2026",
         "31.01.2026 14:05:09", "6,5"},
        {QDate(2026, 12, 15), QStringLiteral("2026-12-15 00:00:00"), 8, "zwykły", "15.12.2026", "15.12.2026", "8"},
        {QVariant(), QVariant(), -0.25, "", "", "", "-0,25"},
    };
    int id = 0;
    for (const auto& c : cases)
        db.Exec(QStringLiteral("insert into D values (:id, :dzien, :zapis, :stawka, :opis, 1234)"),
                {{QStringLiteral("id"), ++id}, {QStringLiteral("dzien"), c.day}, {QStringLiteral("zapis"), c.moment},
                 {QStringLiteral("stawka"), c.rate}, {QStringLiteral("opis"), QString::fromUtf8(c.text)}});
    TWFADODataSet dataSet;
    dataSet.SetConnection(&db);
    dataSet.SqlSource = QStringLiteral("select ID, DZIEN, ZAPIS, STAWKA, OPIS, ILOSC from D");
    dataSet.SqlOrder = QStringLiteral("ID");
    dataSet.SqlMainID = QStringLiteral("ID");
    TWFDBGrid grid;
    grid.AddCol(QStringLiteral("DZIEN"), QStringLiteral("Dzień"), 80, dormo::db::ColumnKind::Date);
    grid.AddCol(QStringLiteral("ZAPIS"), QStringLiteral("Zapis"), 80);
    grid.AddCol(QStringLiteral("STAWKA"), QStringLiteral("Stawka"), 80);
    grid.AddCol(QStringLiteral("OPIS"), QStringLiteral("Opis"), 80, dormo::db::ColumnKind::Text);
    grid.AddCol(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80);
    grid.SetDataSet(&dataSet);
    grid.Init();
    TWFGridModel* model = grid.Model();
    ASSERT_EQ(model->rowCount(), int(std::size(cases)));
    for (int r = 0; r < model->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(model->index(r, 0).data().toString(), QString::fromUtf8(cases[r].shownDay));
        EXPECT_EQ(model->index(r, 1).data().toString(), QString::fromUtf8(cases[r].shownMoment));
        EXPECT_EQ(model->index(r, 2).data().toString(), QString::fromUtf8(cases[r].shownRate));
        EXPECT_EQ(model->index(r, 3).data().toString(), QString::fromUtf8(cases[r].text));
        EXPECT_EQ(model->index(r, 4).data().toString(), QStringLiteral("1234"));
    }
}

TEST(GridFlagColumnTest, FlagsShowAsTicksAndOtherValuesAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TADOConnection db;
    db.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + dir.path() + QStringLiteral("/f.db"));
    db.Exec(QStringLiteral("create table F (ID integer primary key, NAZWA varchar(10), FLAGA)"));
    const struct
    {
        QVariant stored;
        QString shown;
    } cases[] = {
        {1, QStringLiteral("\u2713")},       {0, QString()},
        {QVariant(), QString()},             {2, QStringLiteral("\u2713")},
        {QStringLiteral("T"), QStringLiteral("\u2713")}, {QStringLiteral("N"), QString()},
        {QStringLiteral(""), QString()},     {QStringLiteral("abc"), QStringLiteral("abc")},
    };
    int id = 0;
    for (const auto& c : cases)
        db.Exec(QStringLiteral("insert into F (ID, NAZWA, FLAGA) values (:id, :nazwa, :flaga)"),
                {{QStringLiteral("id"), ++id}, {QStringLiteral("nazwa"), QStringLiteral("n%1").arg(id)},
                 {QStringLiteral("flaga"), c.stored}});
    TWFADODataSet dataSet;
    dataSet.SetConnection(&db);
    dataSet.SqlSource = QStringLiteral("select ID, NAZWA, FLAGA from F");
    dataSet.SqlOrder = QStringLiteral("ID");
    dataSet.SqlMainID = QStringLiteral("ID");
    TWFDBGrid grid;
    grid.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 80);
    grid.AddCol(QStringLiteral("FLAGA"), QStringLiteral("Flaga"), 40, dormo::db::ColumnKind::Boolean);
    grid.SetDataSet(&dataSet);
    grid.Init();
    TWFGridModel* model = grid.Model();
    ASSERT_EQ(model->rowCount(), int(std::size(cases)));
    for (int r = 0; r < model->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(model->index(r, 1).data().toString(), cases[r].shown);
        EXPECT_EQ(model->index(r, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_EQ(model->Value(r, QStringLiteral("FLAGA")).toString(), cases[r].stored.toString());
        EXPECT_EQ(model->index(r, 0).data().toString(), QStringLiteral("n%1").arg(r + 1));
        EXPECT_FALSE(model->index(r, 0).data(Qt::TextAlignmentRole).isValid());
    }
}
