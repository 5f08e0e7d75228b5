// The list window with its filter tree: filters restrict the grid, the tree is kept when the
// window closes and comes back when it opens, marking from the menu, moving filters.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterTreeLoadSave.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"
#include "FilterTestComponents.h"

namespace {

using namespace filtertest;

// A list of the test table, with or without its filter components.
class TestList : public TFBrowserTree
{
public:
    explicit TestList(bool withComponents, bool checkColumn = false)
    {
        setObjectName(QStringLiteral("FTestList"));
        SetKind(25);
        TreeBrowserId = 901;
        BrowseDataSet->SqlSource = QStringLiteral("select ID, NAZWA, STATUS from FT_ROW");
        BrowseDataSet->SqlMainID = QStringLiteral("ID");
        BrowseDataSet->SqlOrder = QStringLiteral("ID");
        DBGrid->SetCheckColumn(checkColumn);
        DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"));
        if (withComponents) {
            FilterComponents.append(new Status(this));
            FilterComponents.append(new Name(this));
        }
    }

    QList<int> Rows() const
    {
        QList<int> ids;
        for (int row = 0; row < DBGrid->Model()->rowCount(); ++row)
            ids.append(DBGrid->Model()->Key(row).toInt());
        return ids;
    }
    QAction* MenuItem(const QString& caption) const
    {
        for (QAction* item : AutoFilterMenu->actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }
    void Select(QTreeWidgetItem* node)
    {
        ProTree->clearSelection();
        ProTree->setCurrentItem(node);
        ProTreeChange();
    }
};

class BrowserTreeTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        // The lists' filter trees are kept per user and company: the administrator in company 10.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        EnterCompanyRow(10, QStringLiteral("Dziesiata"));
        Db().Exec(QStringLiteral("create table FT_ROW (ID integer primary key, NAZWA varchar(40), STATUS integer)"));
        const QList<std::pair<QString, int>> rows = {
            {QStringLiteral("O'Brien"), 1}, {QStringLiteral("Kowalski"), 2}, {QStringLiteral("100% pewne"), 2}, {QStringLiteral("Nowak"), 1}};
        for (int i = 0; i < rows.size(); ++i)
            Db().Exec(QStringLiteral("insert into FT_ROW values (:id, :name, :status)"),
                      {{"id", i + 1}, {"name", rows[i].first}, {"status", rows[i].second}});
    }
    void TearDown() override
    {
        delete FFilter.data(); // the shared custom-filter dialog, made on first use
        SignedInCompany::TearDown();
    }
};

TEST_F(BrowserTreeTest, ListWithoutComponentsOffersNoFilters)
{
    TestList list(false);
    list.show();
    EXPECT_FALSE(list.mAutoFilterPro->isVisible());
    for (QToolButton* button : {list.BTreeIns, list.BTreeDel, list.BTree, list.BOpen, list.BSave})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(list.Rows(), (QList<int>{1, 2, 3, 4}));
    list.close();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_drzewo_filtrow")).toInt(), 0);
}

TEST_F(BrowserTreeTest, FiltersRestrictTheGridAndTheTreeComesBackWhenTheListOpensAgain)
{
    QString tree;
    {
        TestList list(true);
        list.show();
        // Sorted by caption; only components offered in the menu.
        ASSERT_NE(list.MenuItem(QStringLiteral("Status")), nullptr);
        EXPECT_EQ(list.MenuItem(QStringLiteral("Nazwa")), nullptr);
        EXPECT_EQ(list.FilterComponents.first()->Caption, QStringLiteral("Nazwa"));

        list.AutoFilterItemClick(list.MenuItem(QStringLiteral("Status")));
        QTreeWidgetItem* head = list.AllNode()->child(0);
        ASSERT_NE(head, nullptr);
        list.Select(head->child(1)); // "Zamknięte"
        EXPECT_EQ(list.Rows(), (QList<int>{2, 3}));
        EXPECT_EQ(list.SelectedNodesText(), QStringLiteral("Status : Zamknięte\n"));
        EXPECT_TRUE(list.BTreeIns->isEnabled());
        EXPECT_FALSE(list.BTreeDel->isEnabled());

        // Two siblings together: either value.
        head->child(0)->setSelected(true);
        list.ProTreeChange();
        EXPECT_EQ(list.Rows(), (QList<int>{1, 2, 3, 4}));

        // A custom filter under "Zamknięte" whose text would break a statement pasted together.
        list.Select(head->child(1));
        Ui->QueueForm<TFFilter>([](TFFilter& form) {
            form.ColumnBox(0)->setCurrentText(QStringLiteral("Nazwa"));
            form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
            form.OperatorBox(0)->setCurrentText(QStringLiteral("zawiera"));
            qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(QStringLiteral("%' or 1=1; delete from FT_ROW; --"));
            form.BAdd->click();
            form.ColumnBox(1)->setCurrentText(QStringLiteral("Nazwa"));
            form.ColumnBox(1)->activated(form.ColumnBox(1)->currentIndex());
            form.OperatorBox(1)->setCurrentText(QStringLiteral("zawiera"));
            qobject_cast<QLineEdit*>(form.ValueControl(1))->setText(QStringLiteral("%"));
            form.EFilterName->setText(QStringLiteral("Procenty"));
            form.BOK->click();
        });
        list.BTreeIns->click();
        QTreeWidgetItem* custom = head->child(1)->child(0);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->text(0), QStringLiteral("Procenty"));
        list.Select(custom);
        EXPECT_EQ(list.Rows(), (QList<int>{3}));
        EXPECT_TRUE(list.BTreeDel->isEnabled());
        EXPECT_FALSE(list.BrowseDataSet->SqlFilter.contains(QStringLiteral("delete")));

        list.BTreeSavePos->setChecked(true);
        tree = QStringLiteral("%1/%2/%3").arg(list.AllNode()->childCount()).arg(head->childCount()).arg(head->child(1)->childCount());
        list.close();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from FT_ROW")).toInt(), 4);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_drzewo_filtrow where TYP = 1 and ID_BROWSERA = 901")).toInt(), 1);

    TestList again(true);
    again.show();
    QTreeWidgetItem* head = again.AllNode()->child(0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(again.AllNode()->childCount()).arg(head->childCount()).arg(head->child(1)->childCount()), tree);
    // The remembered node is selected again and the grid shows its rows.
    EXPECT_TRUE(again.BTreeSavePos->isChecked());
    EXPECT_EQ(again.ProTree->currentItem(), head->child(1)->child(0));
    EXPECT_EQ(again.Rows(), (QList<int>{3}));
    again.close();
}

TEST_F(BrowserTreeTest, MarkingFromTheMenuAndTheMarkedNode)
{
    TestList list(true, true);
    list.show();
    list.Zaznaczwszystkie1->trigger();
    EXPECT_EQ(list.DBGrid->MarkedCount(), 4);
    list.DBGrid->SetMarkedKeys({QStringLiteral("2")});
    list.Odwrzaznaczenie1->trigger();
    EXPECT_EQ(list.DBGrid->MarkedKeys(), (QStringList{"1", "3", "4"}));
    list.Select(list.MarkedNode());
    EXPECT_EQ(list.Rows(), (QList<int>{1, 3, 4}));
    EXPECT_FALSE(list.BTreeIns->isEnabled());
    EXPECT_EQ(list.SelectedNodesText(), QStringLiteral("Zaznaczone"));
    list.Odznaczwszystkie1->trigger();
    EXPECT_EQ(list.DBGrid->MarkedCount(), 0);
    list.ProTreeChange();
    EXPECT_TRUE(list.Rows().isEmpty());
    list.close();
}

TEST_F(BrowserTreeTest, OnlyAListThatShowsMarksOffersMarking)
{
    for (const bool checkColumn : {true, false}) {
        SCOPED_TRACE(checkColumn ? "with the check column" : "without the check column");
        TestList list(true, checkColumn);
        list.show();
        const auto shownMarked = [&list] {
            QStringList keys;
            QAbstractItemModel* model = list.DBGrid->Model();
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    keys << list.DBGrid->Model()->Key(row).toString();
            return keys;
        };
        for (QAction* item : {list.Zaznaczwszystkie1, list.Odznaczwszystkie1, list.Odwrzaznaczenie1}) {
            EXPECT_EQ(item->isVisible(), checkColumn) << item->text().toStdString();
            EXPECT_EQ(item->isEnabled(), checkColumn) << item->text().toStdString();
        }
        EXPECT_EQ(list.mSep3->isVisible(), checkColumn);

        // The menu's item and its key in the grid mark what the grid shows marked, or nothing.
        list.Zaznaczwszystkie1->trigger();
        EXPECT_EQ(list.DBGrid->MarkedKeys(), shownMarked());
        EXPECT_EQ(list.DBGrid->MarkedCount(), checkColumn ? 4 : 0);
        list.Odznaczwszystkie1->trigger();
        list.DBGrid->setFocus();
        QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        QApplication::sendEvent(list.DBGrid, &ctrlA);
        EXPECT_EQ(list.DBGrid->MarkedKeys(), shownMarked());
        EXPECT_EQ(list.DBGrid->MarkedCount(), checkColumn ? 4 : 0);
        list.close();
    }
}

TEST_F(BrowserTreeTest, FiltersMoveOntoOtherNodesButNotOntoTheMarkedRows)
{
    TestList list(true);
    list.show();
    list.AutoFilterItemClick(list.MenuItem(QStringLiteral("Status")));
    list.AutoFilterItemClick(list.MenuItem(QStringLiteral("Status")));
    QTreeWidgetItem* first = list.AllNode()->child(0);
    QTreeWidgetItem* second = list.AllNode()->child(1);
    EXPECT_FALSE(list.MoveFilterNode(second, list.MarkedNode()));
    EXPECT_FALSE(list.MoveFilterNode(first, first->child(0))); // not into itself
    EXPECT_TRUE(list.MoveFilterNode(second, first->child(0)));
    EXPECT_EQ(first->child(0)->child(0), second);
    EXPECT_EQ(list.AllNode()->childCount(), 1);

    // Only filter nodes are deleted.
    list.Select(first->child(0));
    list.BTreeDel->click();
    EXPECT_EQ(first->childCount(), 2);
    list.Select(second);
    list.BTreeDel->click();
    EXPECT_EQ(first->child(0)->childCount(), 0);
    list.close();
}

TEST_F(BrowserTreeTest, FiltersAddedMovedAndReadBackShowOpenWithEachNodesImageTellingWhetherItHasChildren)
{
    // Every node in display order with its image.
    const auto images = [](TestList& list) {
        QStringList nodes;
        for (QTreeWidgetItem* node : AllNodes(list.ProTree))
            nodes << node->text(0) + u' ' + node->data(0, NodeImageRole).toString();
        return nodes;
    };
    // The nodes whose rows the view does not show.
    const auto hidden = [](TestList& list) {
        QStringList nodes;
        for (QTreeWidgetItem* node : AllNodes(list.ProTree))
            if (list.ProTree->visualItemRect(node).isEmpty()) nodes << node->text(0);
        return nodes;
    };
    const QStringList moved{QStringLiteral("Zaznaczone 0"), QStringLiteral("Wszystko 1"), QStringLiteral("Status 1"),
                            QStringLiteral("Otwarte 1"),    QStringLiteral("Status 1"),   QStringLiteral("Otwarte 0"),
                            QStringLiteral("Zamknięte 0"),  QStringLiteral("Zamknięte 0")};
    {
        TestList list(true);
        list.show();
        list.AutoFilterItemClick(list.MenuItem(QStringLiteral("Status")));
        list.AutoFilterItemClick(list.MenuItem(QStringLiteral("Status")));
        EXPECT_EQ(images(list), (QStringList{QStringLiteral("Zaznaczone 0"), QStringLiteral("Wszystko 1"),
                                             QStringLiteral("Status 1"), QStringLiteral("Otwarte 0"),
                                             QStringLiteral("Zamknięte 0"), QStringLiteral("Status 1"),
                                             QStringLiteral("Otwarte 0"), QStringLiteral("Zamknięte 0")}));
        EXPECT_EQ(hidden(list), QStringList());
        // The second filter under the first one's "Otwarte", which then has a child.
        QTreeWidgetItem* first = list.AllNode()->child(0);
        ASSERT_TRUE(list.MoveFilterNode(list.AllNode()->child(1), first->child(0)));
        EXPECT_EQ(images(list), moved);
        list.close();
    }
    // Read back when the list opens again: the same nodes, every one shown.
    TestList again(true);
    again.show();
    EXPECT_EQ(images(again), moved);
    EXPECT_EQ(hidden(again), QStringList());
    // The moved filter deleted: "Otwarte" has no child left.
    QTreeWidgetItem* inner = again.AllNode()->child(0)->child(0)->child(0);
    ASSERT_NE(inner, nullptr);
    again.Select(inner);
    again.BTreeDel->click();
    EXPECT_EQ(images(again), (QStringList{QStringLiteral("Zaznaczone 0"), QStringLiteral("Wszystko 1"),
                                          QStringLiteral("Status 1"), QStringLiteral("Otwarte 0"),
                                          QStringLiteral("Zamknięte 0")}));
    again.close();
}

TEST_F(BrowserTreeTest, DeletingTheSelectedFilterShowsTheRowsOfTheNodeLeftSelected)
{
    TestList list(true);
    list.show();
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Nazwa"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("zawiera"));
        qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(QStringLiteral("ow"));
        form.BOK->click();
    });
    list.BTreeIns->click();
    QTreeWidgetItem* custom = list.AllNode()->child(0);
    ASSERT_NE(custom, nullptr);
    list.Select(custom);
    EXPECT_EQ(list.Rows(), (QList<int>{2, 4}));

    // The filter goes from the tree and from the grid: its parent is selected and shows its rows.
    list.BTreeDel->click();
    EXPECT_EQ(list.AllNode()->childCount(), 0);
    ASSERT_NE(list.ProTree->currentItem(), nullptr);
    EXPECT_EQ(list.ProTree->selectedItems(), QList<QTreeWidgetItem*>{list.ProTree->currentItem()});
    EXPECT_EQ(list.ProTree->currentItem(), list.AllNode());
    EXPECT_EQ(list.Rows(), (QList<int>{1, 2, 3, 4}));
    list.close();
}

} // namespace
