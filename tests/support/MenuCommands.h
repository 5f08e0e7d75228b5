#pragma once
// Runs a command of the main window's menu as a user's click does: only when the menu offers
// it, visible and enabled. A command the menu hides or disables fails the test and nothing runs.

#include <string>

#include <QAction>
#include <QString>

#include <gtest/gtest.h>

#include "dormo/mainwindow/Main.h"

inline void RunOfferedCommand(TFMain& window, QAction* item)
{
    ASSERT_NE(item, nullptr) << "No such menu item";
    const std::string name = (item->objectName().isEmpty() ? item->text() : item->objectName()).toStdString();
    ASSERT_TRUE(item->isVisible()) << "The menu hides " << name;
    ASSERT_TRUE(item->isEnabled()) << "The menu disables " << name;
    window.RunMenuItem(item);
}

inline void RunOfferedCommand(TFMain& window, const QString& itemName)
{
    QAction* item = window.Item(itemName);
    ASSERT_NE(item, nullptr) << "No menu item " << itemName.toStdString();
    RunOfferedCommand(window, item);
}
