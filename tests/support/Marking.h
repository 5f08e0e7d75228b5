#pragma once
// Marking the rows of a list as a user does it: Space on the current row, Ctrl+A for every row,
// Ctrl+Shift+A for none, and the same from the grid's menu. The marks the grid shows in its check
// column are the ones the list's commands act on.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include "dormo/framework/Browser.h"
#include "platform/grid/WFDBGrid.h"

inline QStringList SortedMarks(const TWFDBGrid& grid)
{
    QStringList keys = grid.MarkedKeys();
    keys.sort();
    return keys;
}

// keys: the keys of every row the list shows (at least two).
inline void ExpectListMarksItsRows(TFBrowser& list, QStringList keys)
{
    keys.sort();
    ASSERT_GE(keys.size(), 2);
    TWFDBGrid& grid = *list.DBGrid;
    ASSERT_TRUE(grid.HasCheckColumn());
    ASSERT_TRUE(grid.MarkedKeys().isEmpty());
    const auto press = [&grid](int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&grid, &event);
    };
    ASSERT_TRUE(grid.LocateKey(keys.first()));
    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(grid.MarkedKeys(), QStringList{keys.first()});
    EXPECT_EQ(grid.Model()->index(grid.CurrentRow(), 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SortedMarks(grid), keys);
    press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(grid.MarkedKeys().isEmpty());
    ASSERT_TRUE(list.Zaznaczwszystkie1->isVisible());
    list.Zaznaczwszystkie1->trigger();
    EXPECT_EQ(SortedMarks(grid), keys);
    list.Odznaczwszystkie1->trigger();
    EXPECT_TRUE(grid.MarkedKeys().isEmpty());
}
