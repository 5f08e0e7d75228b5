#pragma once
// The printout chooser of a list's "Drukuj" answered as a user does: its title and captions are
// recorded as it shows them, then the row with the caption is chosen; an empty caption cancels.

#include <memory>

#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/framework/WybierzWydruk.h"
#include "support/ScriptedUi.h"

// descriptions, when given, gets the second column of each row (a chooser in description mode).
inline std::shared_ptr<QStringList> QueuePrintoutChoice(ScriptedUi& ui, const QString& caption,
                                                        QStringList* descriptions = nullptr)
{
    auto shown = std::make_shared<QStringList>();
    ui.QueueForm<TFWybierzWydruk>([shown, caption, descriptions](TFWybierzWydruk& chooser) {
        *shown << chooser.windowTitle();
        QTreeWidgetItem* wanted = nullptr;
        for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(i);
            *shown << item->text(0);
            if (descriptions)
                *descriptions << item->text(1);
            if (!caption.isEmpty() && item->text(0) == caption)
                wanted = item;
        }
        if (!wanted) {
            EXPECT_TRUE(caption.isEmpty()) << "no printout " << caption.toStdString();
            chooser.BAnuluj->click();
            return;
        }
        chooser.ReportsProTree->setCurrentItem(wanted);
        wanted->setSelected(true);
        chooser.BOK->click();
    });
    return shown;
}
