#pragma once
// A summing tree's popup menu as the user works it: a right click on the tree and one item of
// the menu it shows.

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

inline QAction* MenuItem(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    ADD_FAILURE() << "no item \"" << caption.toStdString() << "\"";
    return menu->addAction(caption);
}

inline void ChooseFromTreeMenu(QTreeWidget* tree, QMenu* expected, const QString& caption)
{
    Q_EMIT tree->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(expected->isVisible()) << "the tree showed no menu";
    expected->hide();
    MenuItem(expected, caption)->trigger();
}
