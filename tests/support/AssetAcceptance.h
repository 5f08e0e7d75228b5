#pragma once
// "Dodaj" of the fixed-asset list as a user walks the acceptance wizard to the asset card without
// registering a purchase: the registration's register picker or entry form is closed without a
// choice (which switches registration off), "Dalej" goes past the settlement page ("Nie podlega rozliczaniu") to the
// card, where the test's step runs. A card saved with OK is finished with "Zakończ" (without a
// plan unless asked for); a cancelled card cancels the wizard.

#include <functional>

#include <QCheckBox>
#include <QPushButton>

#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WizSTPrzyjecie.h"
#include "support/ScriptedUi.h"

inline void AddAssetThroughWizard(ScriptedUi& ui, TFSrodekTrwalyB& list, std::function<void(TFSrodekTrwaly&)> card,
                                  bool plan = false)
{
    ui.QueueForm<TFWizSTPrzyjecie>([&ui, card = std::move(card), plan](TFWizSTPrzyjecie& wizard) {
        // The register picker or the entry form, whichever comes first, closed without a choice.
        if (!wizard.BNieKsieguj->isChecked())
            ui.QueueForm([](QDialog& first) { first.reject(); });
        wizard.BNext->click();
        wizard.BNext->click();
        ui.QueueForm<TFSrodekTrwaly>(card);
        wizard.BNext->click();
        if (IdSrodkaPrzyjetegoST <= 0) {
            wizard.BCancel->click();
            return;
        }
        wizard.BNext->click();
        wizard.CBPlan->setChecked(plan);
        wizard.BNext->click();
        wizard.BNext->click();
    });
    list.BInsert->click();
}
