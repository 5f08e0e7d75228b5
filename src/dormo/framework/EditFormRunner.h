#pragma once
// How the edit-form factory of the core (EditForms.h) runs an editor of this layer or a later
// one: the editor is created, kept in its global, finished and run.

#include <QPointer>
#include <QString>

#include "dormo/core/EditForms.h"

class TFFormatkaEdit;

// Finishes a created editor as the factory finishes every one and runs it: the linked-documents
// button shows when the type keeps linked documents; in edit mode OK and its shortcut label
// show only when the user may edit records of the type; then the edit-form run with the data
// module's active record.
QString RunCreatedEditor(TFFormatkaEdit* editor, TEditFormCall& call);

// Registers an editor class under its class name: each run creates it with the caller's owner,
// keeps it in the global (which follows it to null when it is released) and runs it.
template <class Editor> void RegisterEditorClass(const QString& className, QPointer<Editor>& global)
{
    RegisterEditForm(className, [&global](TEditFormCall& call) {
        auto* editor = new Editor(qobject_cast<QWidget*>(call.owner));
        global = editor;
        return RunCreatedEditor(editor, call);
    });
}
