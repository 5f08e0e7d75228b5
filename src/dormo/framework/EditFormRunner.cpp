#include "dormo/framework/EditFormRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/framework/FormatkaEdit.h"

QString RunCreatedEditor(TFFormatkaEdit* editor, TEditFormCall& call)
{
    if (editor->BDokumentyPowiazane) {
        // The title bar shows its buttons by their tags when the form is first shown: the
        // documents button is offered in both modes of a kind that keeps linked documents.
        const bool linked = CanLinkDocuments(call.type);
        SetTag(editor->BDokumentyPowiazane, linked ? 6 : 0);
        editor->BDokumentyPowiazane->setVisible(linked);
    }
    if (call.mode == 2 && editor->BOK) {
        // A user without the edit right sees the record with no way to save it.
        editor->BOK->setEnabled(CanEditObjectTypeNow(call.type));
        editor->BOK->setVisible(editor->BOK->isEnabled());
        if (editor->WFLZapisz) editor->WFLZapisz->setVisible(!editor->BOK->isHidden());
    }
    return editor->Execute(call.mode, DataM->ActiveRecord, call.command, call.prepare, call.recall, call.navigation);
}
