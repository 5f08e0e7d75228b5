#pragma once
// What the core asks of the main window. The main window lives in a later layer, so it fills
// this hook when it is built and clears it when it goes; until then every call does nothing.

#include <memory>

#include <QList>
#include <QString>

class QWidget;
class TIniFile;

// A running task's entry on the status bar's progress panel; the panel drops it when the entry
// is destroyed.
class TProgressEntry
{
public:
    virtual ~TProgressEntry() = default;
    // Advances by step (by one for 0).
    virtual void StepBy(int step = 0) = 0;
};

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

    // The main window, owner of the list windows it hosts (null: they stand alone).
    virtual QWidget* MainWindow() const { return nullptr; }
    QWidget* MainWindowWidget() const { return MainWindow(); }
    // Brings a child window of the work area forward; false when it is not there.
    virtual bool ActivateInWorkArea(QWidget* /*form*/) { return false; }
    // Whether a child window is a user's window (not one of the windows kept open by the program).
    virtual bool IsUserWindow(QWidget* /*form*/) const { return true; }
    // The ribbon's key bindings: whether it runs, removing a command's bindings, and defining a
    // command again with its caption and key (modifiers 0: none).
    virtual bool HasRibbon() const { return false; }
    virtual void RemoveCommandKeyBindings(int /*command*/) {}
    virtual void AddAction(int /*command*/, const QString& /*caption*/, int /*modifiers*/, int /*key*/) {}
    // Enters a context: kind 0 empty, 1 a partner, 2 a company (the choosers hand their choice here).
    virtual void SwitchContext(int /*kind*/, int /*id*/, bool /*remember*/) {}
    // Opens the current company's booking parameters (modal).
    virtual void OpenBookingParameters() {}
    // Rebuilds the menus that list the current company's records (its partners and VAT registers,
    // in the classic menu and the ribbon) after they changed.
    virtual void RebuildCompanyMenus() {}
    // The child windows of the main window's MDI area, in their order.
    virtual QList<QWidget*> ChildWindows() { return {}; }
    // Whether a child window stays enabled while a dialog is shown (the permanent windows).
    virtual bool IsPermanentForm(QWidget* /*window*/) { return false; }
    // The main window's client width and work-area height in pixels (the configuration caps the
    // minimum size of list windows with them); -1 while unknown.
    virtual int ClientWidth() const { return -1; }
    virtual int WorkAreaHeight() const { return -1; }
    // The toolbars' positions and contents in the user's settings file (with the preferences).
    virtual void LoadToolbars(TIniFile& /*ini*/) {}
    virtual void SaveToolbars(TIniFile& /*ini*/) {}
    // Puts a child window into the main window's work area and shows it there; false while
    // there is no work area (the window then stands alone).
    virtual bool ShowInWorkArea(QWidget* /*form*/) { return false; }
    // The status bar's register of open child windows (a tab and a menu item each): the data
    // module registers a window when it is shown (with the image index of a list browser's kind,
    // -1 for any other window) and unregisters it when it is destroyed.
    virtual void RegisterChildWindow(QWidget* /*form*/, int /*imageIndex*/) {}
    virtual void UnregisterChildWindow(QWidget* /*form*/) {}
    // Renews the tabs' captions and makes the form's tab current.
    virtual void RefreshChildWindowTabs(QWidget* /*form*/) {}
    // The registered windows, in the order of their tabs.
    virtual QList<QWidget*> RegisteredWindows() { return {}; }
    // A progress entry on the status bar (null while there is none).
    virtual std::unique_ptr<TProgressEntry> AddProgress(const QString& /*caption*/, int /*maximum*/)
    {
        return nullptr;
    }
    // The automatic preview of the selected entry's attachment, which the ledger and VAT lists
    // switch and follow: whether it is on, switching it, and showing an entry's attachment once
    // the selection settles.
    virtual bool GetAutoPreviewAttachment() { return false; }
    virtual void SetAutoPreviewAttachment(bool /*on*/) {}
    virtual void ScheduleAttachmentPreview(int /*entryId*/) {}
};

// Null while there is no main window or its status bar is not built yet.
extern TMainFormHooks* MainFormHooks;
