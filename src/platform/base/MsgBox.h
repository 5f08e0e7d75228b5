#pragma once
// The base library's message boxes. All of them go through the UI service, so tests answer them.

#include <QString>
#include <QStringList>

// The flags and answers (MB_*, ID*) every caller passes and tests.
#include "platform/base/UiService.h"

// Shows text under caption with the Windows message-box flags (buttons, icon, default button)
// and returns the answer id (IDOK…IDNO). There is no help button: helpContext is accepted and
// not used.
int MsgBox(const QString& text, const QString& caption, int flags, int helpContext = 0);

// The same with the buttons captioned by the caller, in the order the flags give them
// (MB_YESNOCANCEL: the captions of Yes, No and Cancel).
int MsgBox(const QString& text, const QString& caption, int flags, const QStringList& buttonCaptions);

// A warning with an OK button, captioned "Uwaga!" like the program's other warnings.
void MsgBoxAlert(const QString& text);

// A question with "Tak" (the default) and "Nie", captioned "Pytanie"; true for "Tak".
bool MsgBoxYesNo(const QString& text);

// An error with a stop icon and an OK button, captioned "Błąd".
void MsgBoxStop(const QString& text);
