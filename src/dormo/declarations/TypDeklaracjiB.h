#pragma once
// "Typ deklaracji": the declaration types a user may choose, as the shortcut assignment of the
// declaration register offers them (kind 151). Read only.

#include <QString>

#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/framework/Browser.h"

class TFTypDeklaracjiB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFTypDeklaracjiB(QWidget* owner = nullptr);
    // A selection keeps the list's own caption.
    void SetCaption(const QString& caption) override;

    // Whose types a company context lists: "2" the company's, "3" its employees'. It is the
    // shortcut assignment's declaration scope, which the declaration register sets before it opens
    // the assignment; it keeps its last value.
    static inline QString& Dotyczy = dormo::events::DeclarationScope;
};

// The code lists of the declarations are read only: their lists hide adding, editing and deleting
// with the keys and menu items of those commands.
void HideRecordCommands(TFBrowser& list);

void RegisterDeclarationTypesBrowser();
