#pragma once
// Choosing a classification on an entry form's classifications tab as a user does: the tab is
// brought forward, the category's row chosen, "Wybierz" pressed and the node ticked in the
// chooser; the tab shows the choice before the entry is saved.

#include <QTabWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "support/ScriptedUi.h"

// Form: an entry form with Zakladki, TabKlasyfikacje and FrKlasyfikacje.
template <class Form> void ChooseClassification(ScriptedUi& ui, Form& form, int category, int node)
{
    form.Zakladki->setCurrentWidget(form.TabKlasyfikacje);
    TFrKlasyfikacje& tab = *form.FrKlasyfikacje;
    ASSERT_TRUE(tab.DBGrid->LocateKey(category)) << "the active category is not offered";
    ui.QueueForm<TFKlasyfikacjeSelect>([node](TFKlasyfikacjeSelect& dialog) {
        QTreeWidgetItem* item = dialog.FrKlasyfikacjeTree->FindNode(node);
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, Qt::Checked);
        dialog.BOK->click();
    });
    tab.BKWybierz->click();
    tab.FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    ASSERT_NE(tab.FrKlasyfikacjeTree->FindNode(node), nullptr) << "the tab does not show the choice";
}
