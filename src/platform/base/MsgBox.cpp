#include "platform/base/MsgBox.h"

#include "platform/base/UiService.h"

int MsgBox(const QString& text, const QString& caption, int flags, int helpContext)
{
    Q_UNUSED(helpContext);
    return UiService::Current().MessageBox(caption, text, flags);
}

int MsgBox(const QString& text, const QString& caption, int flags, const QStringList& buttonCaptions)
{
    return UiService::Current().MessageBox(caption, text, flags, buttonCaptions);
}

void MsgBoxAlert(const QString& text)
{
    MsgBox(text, QStringLiteral("Uwaga!"), MB_OK | MB_ICONWARNING);
}

bool MsgBoxYesNo(const QString& text)
{
    return MsgBox(text, QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MsgBoxStop(const QString& text)
{
    MsgBox(text, QStringLiteral("Błąd"), MB_OK | MB_ICONSTOP);
}
