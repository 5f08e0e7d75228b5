#pragma once
// What the core asks of the main window. The main window lives in a later layer, so it fills
// this hook when it is built and clears it when it goes; until then every call does nothing.

#include <QString>

class TMainFormHooks
{
public:
    virtual ~TMainFormHooks() = default;

    // The five texts of the status bar's database panel: "Serwer", "Baza", "Użytkownik",
    // "Dostawca", "Połączenie".
    virtual void SetDatabasePanelText(const QString& parameter, const QString& text) = 0;
    // 2 disconnected, 5 encrypted, 6 encrypted with a trusted certificate, 7 not encrypted.
    virtual void SetDatabasePanelIcon(int icon) = 0;
    // The sign-in hides the main window while it runs and restores it whatever the outcome.
    virtual void HideBeforeLogin() {}
    virtual void RestoreAfterLogin() {}
    virtual void SetCaption(const QString& /*caption*/) {}
};

// Null while there is no main window or its status bar is not built yet.
extern TMainFormHooks* MainFormHooks;
