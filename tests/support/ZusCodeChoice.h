#pragma once
// Answering the ZUS code lists as a user does: the next list that opens has the row of the given
// code made current and "OK" pressed, or, with no code, "Anuluj" pressed.

#include <QTreeWidgetItemIterator>

#include "dormo/payroll/WyborKoduZUS.h"
#include "support/ScriptedUi.h"

inline void QueueZusCodeChoice(ScriptedUi& ui, const char* code)
{
    ui.QueueForm<TFWyborKoduZUS>([code](TFWyborKoduZUS& picker) {
        if (!code) {
            picker.BAnuluj->click();
            return;
        }
        for (QTreeWidgetItemIterator it(picker.Kody); *it; ++it)
            if ((*it)->text(0) == QString::fromLatin1(code))
                picker.Kody->setCurrentItem(*it);
        picker.BOK->click();
    });
}
