// The remarks list over more rows than it holds: its scroll bar shows where the view stands in
// the whole list, dragging the thumb moves there, and scrolling back up past rows that were
// dropped moves the view row by row, with no jump.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/UwagiB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/ListScrollBar.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/FreshDatabase.h"

namespace {

constexpr int kScrollRows = 3000;

class ListScrolling : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterStandardRemarks();
        Db().Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < :n) "
                                 "insert into KP_UWAGI (Akronim, Tekst) select 'S' || (100000 + (x * 7919) % :n), "
                                 "'tekst ' || x from c"),
                  {{QStringLiteral("n"), kScrollRows}});
        Browser = qobject_cast<TFBrowser*>(DataM->OpenBrowser(TFUwagiB::RemarksKind));
        ASSERT_NE(Browser, nullptr);
        Grid = Browser->DBGrid;
        Model = Grid->Model();
        Bar = qobject_cast<TWFListScrollBar*>(Grid->verticalScrollBar());
        ASSERT_NE(Bar, nullptr);
        // Small pages, so that a few thousand rows are dropped and read again many times.
        Model->PageSize = 50;
        Model->KeptRows = 200;
        Grid->RefreshIt();
        Browser->resize(600, 400);
        Browser->show();
        QCoreApplication::processEvents(); // the list is counted once its page is shown
        // The keys in the list's order, read apart from the list.
        QStringList order;
        for (const auto& key : Grid->DataSet()->SortKeys())
            order.append(QStringLiteral("q.") + key.column + (key.descending ? QStringLiteral(" desc") : QString()));
        auto rows = Db().Query(QStringLiteral("select q.ID from (") + Grid->DataSet()->SelectSql() +
                                   QStringLiteral(") q order by ") + order.join(u','),
                               Grid->DataSet()->Params());
        for (; rows && !rows->AtEnd(); rows->Next())
            All.append(rows->Value(0).toLongLong());
    }
    void TearDown() override
    {
        delete Browser;
        FreshDatabase::TearDown();
    }

    // The place of the first row wholly in view within the whole list.
    int TopPlace() const
    {
        int row = Grid->rowAt(0);
        if (row >= 0 && Grid->rowViewportPosition(row) < 0)
            ++row;
        return int(All.indexOf(Model->Key(row).toLongLong()));
    }
    std::string Where() const
    {
        return "held from " + std::to_string(Model->RowsBefore()) + ", bar " + std::to_string(Bar->value()) + "/" +
               std::to_string(Bar->maximum()) + ", top row " + std::to_string(Grid->rowAt(0)) + " of " +
               std::to_string(Model->rowCount());
    }

    // Lets the shown window finish laying out its rows, as it has long before a user scrolls:
    // from then on only the scrolling itself may read the next pages.
    void WaitForLayout()
    {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }
    bool LastRowInView() const
    {
        const int bottom = Grid->rowAt(Grid->viewport()->height() - 1);
        const int last = bottom < 0 ? Model->rowCount() - 1 : bottom;
        return !Model->canFetchMore({}) && last == Model->rowCount() - 1 &&
               Model->Key(last).toLongLong() == All.last();
    }
    void Wheel(int delta)
    {
        const QPointF at(Grid->viewport()->width() / 2.0, Grid->viewport()->height() / 2.0);
        QWheelEvent event(at, Grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid->viewport(), &event);
    }

    void Mouse(QEvent::Type type, QPoint at)
    {
        QMouseEvent event(type, QPointF(at), Bar->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Bar, &event);
    }

    TFBrowser* Browser = nullptr;
    TWFDBGrid* Grid = nullptr;
    TWFGridModel* Model = nullptr;
    TWFListScrollBar* Bar = nullptr;
    QList<qlonglong> All;
};

TEST_F(ListScrolling, TheScrollBarShowsThePlaceInTheWholeList)
{
    WaitForLayout();
    ASSERT_EQ(All.size(), kScrollRows);
    EXPECT_EQ(Model->rowCount(), Model->PageSize);
    ASSERT_TRUE(Bar->ShowsWholeList());
    EXPECT_EQ(Model->TotalRows(), kScrollRows);
    EXPECT_EQ(Bar->WholeValue(), 0);
    EXPECT_EQ(Bar->WholeMaximum(), kScrollRows - Bar->pageStep());
    // Down to the end with the scroll bar: far fewer rows held than the list has, and the bar
    // at its end.
    for (int step = 0; step < 500 && (Model->canFetchMore({}) || Bar->value() < Bar->maximum()); ++step) {
        Bar->setValue(Bar->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_LE(Model->rowCount(), Model->KeptRows + 3 * Model->PageSize);
    EXPECT_EQ(Bar->WholeValue(), TopPlace());
    EXPECT_EQ(Bar->WholeValue(), Bar->WholeMaximum());
    // Ctrl+Home and Ctrl+End: the bar follows.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(Grid, &home);
    QCoreApplication::processEvents();
    EXPECT_EQ(Bar->WholeValue(), 0);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(Grid, &end);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Bar->ShowsWholeList());
    EXPECT_EQ(Bar->WholeValue(), TopPlace());
    EXPECT_EQ(Model->Key(Grid->CurrentRow()).toLongLong(), All.last());
}

TEST_F(ListScrolling, TheBarAndTheWheelReadThePagesDownToTheLastRow)
{
    WaitForLayout();
    ASSERT_EQ(Model->rowCount(), Model->PageSize);
    // Page after page with the bar, as a click below its thumb does.
    for (int step = 0; step < 2 * kScrollRows && (!LastRowInView() || Bar->value() < Bar->maximum()); ++step) {
        Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(LastRowInView()) << Where();
    EXPECT_EQ(Bar->WholeValue(), Bar->WholeMaximum());
    EXPECT_LE(Model->rowCount(), Model->KeptRows + 3 * Model->PageSize);
    // Back to the top, and down again with the wheel.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(Grid, &home);
    WaitForLayout();
    ASSERT_EQ(TopPlace(), 0);
    for (int step = 0; step < 2 * kScrollRows && (!LastRowInView() || Bar->value() < Bar->maximum()); ++step) {
        Wheel(-QWheelEvent::DefaultDeltasPerStep);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(LastRowInView()) << Where();
    EXPECT_EQ(Bar->WholeValue(), Bar->WholeMaximum());
}

TEST_F(ListScrolling, ScrollingBackUpPastDroppedRowsMovesOneRowPerStep)
{
    for (int step = 0; step < 500 && (Model->canFetchMore({}) || Bar->value() < Bar->maximum()); ++step) {
        Bar->setValue(Bar->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(Model->StartsLater());
    int place = TopPlace();
    ASSERT_GT(place, 1000);
    // Up a row at a time across many dropped pages: never a jump, and the bar in step.
    for (int step = 0; step < 700; ++step) {
        const std::string before = Where();
        Bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCoreApplication::processEvents();
        ASSERT_EQ(TopPlace(), place - 1) << "step " << step << ": " << before << " -> " << Where();
        ASSERT_EQ(Bar->WholeValue(), place - 1) << "step " << step << ": " << Where();
        place = TopPlace();
    }
    // A page at a time, as Page Up on the bar does.
    for (int step = 0; step < 20; ++step) {
        const int page = Bar->pageStep();
        Bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCoreApplication::processEvents();
        ASSERT_EQ(TopPlace(), std::max(0, place - page)) << "page " << step;
        place = TopPlace();
    }
    EXPECT_LE(Model->rowCount(), Model->KeptRows + 3 * Model->PageSize);
}

TEST_F(ListScrolling, DraggingTheThumbMovesToThatPlaceOfTheWholeList)
{
    ASSERT_TRUE(Bar->ShowsWholeList());
    const QPoint grab = Bar->ThumbRect().center();
    Mouse(QEvent::MouseButtonPress, grab);
    Mouse(QEvent::MouseMove, QPoint(grab.x(), Bar->height() / 2));
    // While dragged, the thumb moves and the rows stay.
    EXPECT_GT(Bar->WholeValue(), kScrollRows / 4);
    EXPECT_EQ(Grid->rowAt(0), 0);
    Mouse(QEvent::MouseButtonRelease, QPoint(grab.x(), Bar->height() / 2));
    QCoreApplication::processEvents();
    const int place = TopPlace();
    EXPECT_GT(place, kScrollRows / 4);
    EXPECT_LT(place, kScrollRows * 3 / 4);
    EXPECT_EQ(Bar->WholeValue(), place) << Where();
    // Reached in one read from that place, not by reading every row before it.
    EXPECT_LE(Model->rowCount(), Model->KeptRows + 3 * Model->PageSize);
    EXPECT_GT(Model->RowsBefore(), 0);
    // The current row moved with it, and going up from there reads the rows before.
    EXPECT_EQ(TopPlace(), All.indexOf(Model->Key(Grid->CurrentRow()).toLongLong()));
    Bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCoreApplication::processEvents();
    EXPECT_EQ(TopPlace(), place - 1);
}

} // namespace
