#pragma once
// A contractor added where a form's counterparty frame lets the user choose one: the frame's
// button opens the contractors chooser, "Dodaj" there opens the contractor's form, which is filled
// with the name and saved, then "Wybierz" takes the row the list shows.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ScriptedUi.h"

// The id the contractor's form saved, 0 when it saved none.
inline int AddContractorInChooser(ScriptedUi& ui, TFrKontrahent& frame, const QString& name)
{
    int added = 0;
    ui.QueueForm<TFKontrahentB>([&](TFKontrahentB& list) {
        ui.QueueForm<TFKontrahent>([&](TFKontrahent& form) {
            form.ENazwaKrotka->setText(name);
            form.ENazwaPelna->setPlainText(name + QStringLiteral(" sp. z o.o."));
            form.COdbiorca->setChecked(true);
            form.CDostawca->setChecked(true);
            form.BOK->click();
        });
        list.BInsert->click();
        added = list.LastEditResult.toInt();
        ASSERT_GT(added, 0) << "the contractor's form saved nothing";
        ASSERT_TRUE(list.DBGrid->LocateKey(added)) << "the added contractor is not listed";
        list.BSelect->click();
    });
    frame.BKontrahent->click();
    return added;
}
