#pragma once
// A VAT register's list as a user opens it: its item of the main window's VAT menu, clicked.

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "dormo/core/Browsers.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "support/MenuCommands.h"

// The list the register's item opened; null (and the test failed) when the menu has no such item.
inline TFZapisRejestrB* OpenRegisterFromMenu(TFMain& window, const QString& name)
{
    for (QAction* item : window.Menu(QStringLiteral("mZdefiniowaneRejestryVAT"))->actions())
        if (item->text() == name) {
            RunOfferedCommand(window, item);
            for (QWidget* opened : OpenChildWindows())
                if (auto* list = qobject_cast<TFZapisRejestrB*>(opened); list && list->NazwaRejestru == name)
                    return list;
        }
    ADD_FAILURE() << "The VAT menu opened no register " << name.toStdString();
    return nullptr;
}
