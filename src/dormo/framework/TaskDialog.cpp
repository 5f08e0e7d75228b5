#include "dormo/framework/TaskDialog.h"

#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"

namespace {

struct TaskButton
{
    int bit;
    const char* caption;
    int result;
};

// The dialog reports the pressed button by its bit; callers get the command id.
const TaskButton taskButtons[] = {
    {TDCBF_OK_BUTTON, "&OK", IDOK},
    {TDCBF_YES_BUTTON, "&Tak", IDYES},
    {TDCBF_NO_BUTTON, "&Nie", IDNO},
    {TDCBF_CANCEL_BUTTON, "&Anuluj", IDCANCEL},
    {TDCBF_RETRY_BUTTON, "&Powtórz", IDRETRY},
    {TDCBF_CLOSE_BUTTON, "&Zamknij", IDCANCEL},
};

// Escape and the close button never read as consent: they stand for cancel, no or close, and
// for a lone button only when it is the only way out.
QList<UiButton> ButtonsOf(int buttonSet)
{
    QList<UiButton> buttons;
    for (const TaskButton& button : taskButtons)
        if (buttonSet & button.bit) buttons.append({QString::fromUtf8(button.caption), button.bit});
    for (int cancelling : {TDCBF_CANCEL_BUTTON, TDCBF_NO_BUTTON, TDCBF_CLOSE_BUTTON}) {
        for (UiButton& button : buttons) {
            if (button.answer == cancelling) {
                button.cancels = true;
                return buttons;
            }
        }
    }
    if (buttons.size() == 1) buttons.first().cancels = true;
    return buttons;
}

int ResultOf(int report)
{
    for (const TaskButton& button : taskButtons)
        if (button.bit == report) return button.result;
    return -1;
}

UiAnswer Show(int kind, int buttons, const QString& content, const QString& title,
              const QString& mainInstruction, const QString& expanderCaption,
              const QString& expandedInformation, const QString& checkBoxText = {})
{
    return UiService::Current().TaskDialog({.caption = title.isEmpty() ? TaskDialogTitle(kind) : title,
                                            .text = content,
                                            .mainInstruction = mainInstruction,
                                            .icon = TaskDialogIcon(kind),
                                            .buttons = ButtonsOf(buttons),
                                            .expanderCaption = expanderCaption,
                                            .expandedText = expandedInformation,
                                            .checkBoxText = checkBoxText});
}

} // namespace

QString TaskDialogTitle(int kind)
{
    switch (kind) {
    case MB_ICONSTOP:
        return QStringLiteral("Błąd");
    case MB_ICONQUESTION:
        return QStringLiteral("Pytanie");
    case MB_ICONWARNING:
        return QStringLiteral("Ostrzeżenie");
    case MB_ICONINFORMATION:
        return QStringLiteral("Informacja");
    default:
        return {};
    }
}

UiIcon TaskDialogIcon(int kind)
{
    // Only the four kinds themselves carry an icon, not other flags around them.
    return kind == (kind & 0xF0) ? IconOf(kind) : UiIcon::None;
}

int ShowTaskDialog(int kind, int buttons, const QString& content, const QString& title,
                   const QString& mainInstruction, const QString& expanderCaption,
                   const QString& expandedInformation)
{
    return ResultOf(
        Show(kind, buttons, content, title, mainInstruction, expanderCaption, expandedInformation).result);
}

int ShowMessageDialog(int kind, int buttons, const QString& content, const QString& title,
                      const QString& mainInstruction, const QString& expanderCaption,
                      const QString& expandedInformation)
{
    return ShowTaskDialog(kind, buttons, content, title, mainInstruction, expanderCaption,
                          expandedInformation);
}

int TaskMessageBox(int kind, const QString& content, const QString& mainInstruction,
                   const QString& expanderCaption, const QString& expandedInformation)
{
    int buttons = 0;
    switch (kind) {
    case MB_ICONSTOP:
    case MB_ICONINFORMATION:
        buttons = TDCBF_OK_BUTTON;
        break;
    case MB_ICONQUESTION:
        buttons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
        break;
    case MB_ICONWARNING:
        buttons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
        break;
    default:
        break;
    }
    return ShowMessageDialog(kind, buttons, content, TaskDialogTitle(kind), mainInstruction, expanderCaption,
                             expandedInformation);
}

int ShowOptionalTaskDialog(const QString& content, const QString& mainInstruction,
                           const QString& checkBoxText, int optionId, bool question)
{
    const int buttons = question ? TDCBF_YES_BUTTON | TDCBF_NO_BUTTON : TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
    const int affirmative = question ? TDCBF_YES_BUTTON : TDCBF_OK_BUTTON;
    const UiAnswer answer = Show(MB_ICONWARNING, buttons, content, QStringLiteral("Ostrzeżenie"),
                                 mainInstruction, QString(), QString(), checkBoxText);
    if (answer.checked && answer.result == affirmative) {
        // Both values are numbers of the program's own; a failed insert is logged and the
        // message simply shows again next time.
        Tex remember(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (%1, %2)")
                         .arg(TAktualnyUzytkownik::ID)
                         .arg(optionId));
    }
    return answer.result;
}
