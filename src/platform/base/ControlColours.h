#pragma once
// Two colours every window shares: the shortcut labels under buttons ("Esc", "F9", …) and the
// background of the edit control that has the focus. The signed-in user's preferences set them.

#include <QColor>

class QLabel;
class QWidget;

struct TWFShortcutLabel
{
    static inline QColor MyColor = QColor(0, 128, 0);
    // Makes the label a shortcut label: drawn in MyColor.
    static void Apply(QLabel* label);
};

// The background of the edit control with the focus (line edits, spin and date boxes, combo
// boxes, text areas). Taken from the moment the focus enters a control.
extern QColor WFControlsActiveColor;

// Starts following the focus of the application's edit controls: the one entered gets
// WFControlsActiveColor as its background, the one left gets its own background back. Doing it
// again changes nothing.
void InstallActiveControlColour();
