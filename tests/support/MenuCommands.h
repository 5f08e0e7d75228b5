#pragma once
// Runs a command of the main window's menu as a user's click does: only when the menu offers
// it, visible and enabled. A command the menu hides or disables fails the test and nothing runs.

#include <QAction>
#include <QString>

#include <gtest/gtest.h>

#include "dormo/mainwindow/Main.h"

inline void RunOfferedCommand(TFMain& window, const QString& itemName)
{
    QAction* item = window.Item(itemName);
    ASSERT_NE(item, nullptr) << "No menu item " << itemName.toStdString();
    ASSERT_TRUE(item->isVisible()) << "The menu hides " << itemName.toStdString();
    ASSERT_TRUE(item->isEnabled()) << "The menu disables " << itemName.toStdString();
    window.RunMenuItem(item);
}
