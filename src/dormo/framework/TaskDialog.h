#pragma once
// The program's questions, warnings, errors and information as task dialogs: a window title, a
// bold main instruction, the content, Polish buttons and an icon by message kind, optionally
// details under an expander and a "do not show again" check box. The kind is the Windows
// message-box icon flag (MB_ICONSTOP 16, MB_ICONQUESTION 32, MB_ICONWARNING 48,
// MB_ICONINFORMATION 64); the answers are the Windows dialog command ids (IDOK, IDCANCEL,
// IDRETRY, IDYES, IDNO).

#include <QString>

#include "platform/base/UiService.h"

// The buttons a task dialog may offer, one bit each, in the order they are shown.
inline constexpr int TDCBF_OK_BUTTON = 1;
inline constexpr int TDCBF_YES_BUTTON = 2;
inline constexpr int TDCBF_NO_BUTTON = 4;
inline constexpr int TDCBF_CANCEL_BUTTON = 8;
inline constexpr int TDCBF_RETRY_BUTTON = 16;
inline constexpr int TDCBF_CLOSE_BUTTON = 32;

// The title a kind gets when the caller gives none ("Błąd", "Pytanie", "Ostrzeżenie",
// "Informacja"), and its icon; other kinds have neither.
QString TaskDialogTitle(int kind);
UiIcon TaskDialogIcon(int kind);

// Shows a task dialog with the button set; an empty title takes the kind's. Returns the command
// id of the pressed button (IDOK, IDYES, IDNO, IDCANCEL, IDRETRY; "&Zamknij" gives IDCANCEL),
// -1 when the dialog was closed without one.
int ShowTaskDialog(int kind, int buttons, const QString& content, const QString& title,
                   const QString& mainInstruction, const QString& expanderCaption = {},
                   const QString& expandedInformation = {});
int ShowMessageDialog(int kind, int buttons, const QString& content, const QString& title,
                      const QString& mainInstruction, const QString& expanderCaption = {},
                      const QString& expandedInformation = {});

// A message-box style task dialog: the kind chooses the title and the buttons ("&OK" for
// errors and information, "&Tak" and "&Nie" for questions, "&OK" and "&Anuluj" for warnings).
int TaskMessageBox(int kind, const QString& content, const QString& mainInstruction,
                   const QString& expanderCaption = {}, const QString& expandedInformation = {});

// A warning with a check box such as "Nie pokazuj więcej tego komunikatu": "&Tak" and "&Nie" for
// a question, "&OK" and "&Anuluj" otherwise. Returns the pressed button's bit (TDCBF_…), 0 when
// closed without one. A ticked box confirmed with "&Tak" or "&OK" is remembered for the
// current user and the option in KP_DSA_STATUS.
int ShowOptionalTaskDialog(const QString& content, const QString& mainInstruction,
                           const QString& checkBoxText, int optionId, bool question);
