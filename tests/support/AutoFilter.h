#pragma once
// Choosing a value of a list's automatic filter as a user does: the filter of that caption is
// added to the tree under "Wszystko" from the "Filtr automatyczny" menu, then its value node of
// that caption is selected.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "dormo/framework/BrowserTree.h"
#include "platform/grid/WFDBGrid.h"

// The component of that caption added under "Wszystko" from "Filtr automatyczny", as a user adds
// it; null (and the test fails) when the menu does not offer it.
inline QTreeWidgetItem* AddAutoFilter(TFBrowserTree& list, const QString& component)
{
    QAction* item = nullptr;
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == component) item = action;
    EXPECT_NE(item, nullptr) << "no automatic filter " << component.toStdString();
    if (!item) return nullptr;
    list.ProTree->clearSelection();
    list.ProTree->setCurrentItem(list.AllNode());
    list.AutoFilterItemClick(item);
    QTreeWidgetItem* head = list.AllNode()->child(list.AllNode()->childCount() - 1);
    EXPECT_NE(head, nullptr);
    return head;
}

// Selects the nearest value node below the component's node that fits, as a user's click does;
// false when none fits.
template <class Fits> bool SelectAutoFilterValue(TFBrowserTree& list, QTreeWidgetItem* head, Fits&& fits)
{
    QList<QTreeWidgetItem*> nodes{head};
    while (!nodes.isEmpty()) {
        QTreeWidgetItem* node = nodes.takeFirst();
        for (int i = 0; i < node->childCount(); ++i) {
            if (fits(node->child(i))) {
                list.ProTree->clearSelection();
                list.ProTree->setCurrentItem(node->child(i));
                list.ProTreeChange();
                return true;
            }
            nodes << node->child(i);
        }
    }
    return false;
}

// Value nodes may have value nodes below them (the months of "Dowolny miesiąc"); the nearest
// node of the caption is chosen. The test fails when the filter or the value is missing.
inline void ChooseAutoFilterValue(TFBrowserTree& list, const QString& component, const QString& value)
{
    QTreeWidgetItem* head = AddAutoFilter(list, component);
    if (!head) return;
    if (!SelectAutoFilterValue(list, head, [&](QTreeWidgetItem* node) { return node->text(0) == value; }))
        ADD_FAILURE() << "no value " << value.toStdString() << " of " << component.toStdString();
}

// The same by the node's value, for captions that follow the year or the database (the ledger
// columns of the year's layout, the companies).
inline void ChooseAutoFilterValue(TFBrowserTree& list, const QString& component, int value)
{
    QTreeWidgetItem* head = AddAutoFilter(list, component);
    if (!head) return;
    if (!SelectAutoFilterValue(list, head, [&](QTreeWidgetItem* node) {
            const TFilterNodeData* data = NodeData(node);
            return data && data->Value == value;
        }))
        ADD_FAILURE() << "no value " << value << " of " << component.toStdString();
}

// The keys of the rows a list shows, every page of them, in the list's order.
inline QList<int> ListedKeys(TFBrowser& list)
{
    TWFGridModel* model = list.DBGrid->Model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QList<int> keys;
    for (int r = 0; r < model->rowCount(); ++r)
        keys << model->Key(r).toInt();
    return keys;
}
