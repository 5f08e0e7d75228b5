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

// Value nodes may have value nodes below them (the months of "Dowolny miesiąc"); the nearest
// node of the caption is chosen. The test fails when the filter or the value is missing.
inline void ChooseAutoFilterValue(TFBrowserTree& list, const QString& component, const QString& value)
{
    QAction* item = nullptr;
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == component) item = action;
    ASSERT_NE(item, nullptr) << "no automatic filter " << component.toStdString();
    list.ProTree->clearSelection();
    list.ProTree->setCurrentItem(list.AllNode());
    list.AutoFilterItemClick(item);
    QTreeWidgetItem* head = list.AllNode()->child(list.AllNode()->childCount() - 1);
    ASSERT_NE(head, nullptr);
    QList<QTreeWidgetItem*> nodes{head};
    while (!nodes.isEmpty()) {
        QTreeWidgetItem* node = nodes.takeFirst();
        for (int i = 0; i < node->childCount(); ++i) {
            if (node->child(i)->text(0) == value) {
                list.ProTree->clearSelection();
                list.ProTree->setCurrentItem(node->child(i));
                list.ProTreeChange();
                return;
            }
            nodes << node->child(i);
        }
    }
    ADD_FAILURE() << "no value " << value.toStdString() << " of " << component.toStdString();
}
