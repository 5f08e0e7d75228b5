#pragma once
// "Typ deklaracji": the declaration types a user may choose, as the shortcut assignment of the
// declaration register offers them (kind 151). Read only.

#include <QString>

#include "dormo/framework/Browser.h"

class TFTypDeklaracjiB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFTypDeklaracjiB(QWidget* owner = nullptr);
    // A selection keeps the list's own caption.
    void SetCaption(const QString& caption) override;

    // Whose types a company context lists: "2" the company's, "3" its employees'. The declaration
    // register sets it before it opens the shortcut assignment; it keeps its last value.
    static inline QString Dotyczy = QStringLiteral("2");
};

// The code lists of the declarations are read only: their lists hide adding, editing and deleting
// with the keys and menu items of those commands.
void HideRecordCommands(TFBrowser& list);

void RegisterDeclarationTypesBrowser();
