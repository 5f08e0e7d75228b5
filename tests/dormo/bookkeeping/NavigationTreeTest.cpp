// The navigation tree of long forms: a node and a tab linked by one letter, kept in step both
// ways, and sections shown and hidden in both places at once.
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/NavigationTree.h"
#include "support/QtPrinters.h"

namespace {

// A form's tree and pages wired as the forms wire them.
class NavigationTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareNavigationTree(&tree);
        auto* general = new QTreeWidgetItem(&tree, {QStringLiteral("Dane <u>o</u>gólne")});
        new QTreeWidgetItem(general, {QStringLiteral("Adres <u>o</u>soby")});
        new QTreeWidgetItem(&tree, {QStringLiteral("<u>Z</u>atrudnienie")});
        new QTreeWidgetItem(&tree, {QStringLiteral("Historia <u>Z</u>mian")});
        new QTreeWidgetItem(&tree, {QStringLiteral("Inne")});
        new QTreeWidgetItem(&tree, {QStringLiteral("<u>K</u>onta bankowe")});
        tree.expandAll();
        for (const char* caption : {"Dane &ogólne", "Pusta", "&Zatrudnienie", "Kadry &Z", "Konta"})
            pages.addTab(new QWidget, QString::fromUtf8(caption));
        QObject::connect(&tree, &QTreeWidget::itemSelectionChanged,
                         [this] { SyncNavigationTreeWithPages(&tree, &pages, &tree); });
        QObject::connect(&pages, &QTabWidget::currentChanged,
                         [this] { SyncNavigationTreeWithPages(&tree, &pages, &pages); });
    }

    QTreeWidgetItem* Node(const char* caption)
    {
        const auto found = tree.findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    QStringList Selected()
    {
        QStringList captions;
        for (QTreeWidgetItemIterator it(&tree, QTreeWidgetItemIterator::Selected); *it; ++it)
            captions.append((*it)->text(0));
        return captions;
    }

    QTreeWidget tree;
    QTabWidget pages;
};

TEST_F(NavigationTreeTest, ChoosingANodeActivatesTheFirstTabOfItsLetter)
{
    struct Case
    {
        const char* node;
        int page;
    };
    for (const Case c : {Case{"Historia <u>Z</u>mian", 2}, Case{"Adres <u>o</u>soby", 0}, Case{"Inne", 1}}) {
        SCOPED_TRACE(c.node);
        tree.clearSelection();
        tree.setCurrentItem(Node(c.node));
        EXPECT_EQ(pages.currentIndex(), c.page);
    }
}

TEST_F(NavigationTreeTest, ChoosingATabSelectsEveryNodeOfItsLetter)
{
    pages.setCurrentIndex(2);
    EXPECT_EQ(Selected(), (QStringList{"<u>Z</u>atrudnienie", "Historia <u>Z</u>mian"}));
    pages.setCurrentIndex(0);
    EXPECT_EQ(Selected(), (QStringList{"Dane <u>o</u>gólne", "Adres <u>o</u>soby"}));
    // Selecting the nodes did not send the pages elsewhere.
    EXPECT_EQ(pages.currentIndex(), 0);
    // A caption without "&" links by its first letter.
    pages.setCurrentIndex(4);
    EXPECT_EQ(Selected(), QStringList{"<u>K</u>onta bankowe"});
    EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST_F(NavigationTreeTest, HidingASectionHidesItsFirstNodeAndEveryTabOfIt)
{
    SetNavigationSectionVisible(QLatin1Char('Z'), &tree, &pages, false);
    EXPECT_TRUE(Node("<u>Z</u>atrudnienie")->isHidden());
    EXPECT_FALSE(Node("Historia <u>Z</u>mian")->isHidden());
    EXPECT_FALSE(pages.isTabVisible(2));
    EXPECT_FALSE(pages.isTabVisible(3));
    EXPECT_TRUE(pages.isTabVisible(0));
    SetNavigationSectionVisible(QLatin1Char('Z'), &tree, &pages, true);
    EXPECT_FALSE(Node("<u>Z</u>atrudnienie")->isHidden());
    EXPECT_TRUE(pages.isTabVisible(3));
}

} // namespace
