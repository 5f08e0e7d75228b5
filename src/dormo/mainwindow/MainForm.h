#pragma once
// The base of the main window: which child windows of the work area are the user's and which
// belong to the program, closing, minimising, tiling and repainting them, the skin of the
// command bars, and the state kept while the window is out of sight during the sign-in.

#include <memory>

#include <QMainWindow>
#include <QRect>

class QMdiArea;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The height left to child windows.
    virtual int WorkAreaHeight() const = 0;
    // The area that holds the child windows; set by the derived window.
    QMdiArea* WorkArea() const { return m_workArea; }

    // The dashboard and the shared single-instance windows of the program.
    bool IsPermanentForm(QWidget* form) const;
    // Visible, enabled, not permanent and not the record-history search list.
    bool IsUserWindow(QWidget* form) const;
    // Minimise and maximise border icons and a sizeable border.
    static bool CanTileWindow(QWidget* form);

    // Closes the child windows (all, or the user's); a window that refuses stops the walk with
    // "Jedno z okien nie może zostać teraz zamknięte!".
    void CloseChildWindows(bool all);
    void SetChildWindowsState(Qt::WindowState state);
    void TileChildWindows();
    void RepaintChildWindows();

    void HideBeforeLogin();
    void RestoreAfterLogin();
    bool IsHiddenBeforeLogin() const { return m_state.hidden; }

    class TSkin
    {
    public:
        void SetEnabled(bool on);
        bool Enabled() const { return m_enabled; }

    private:
        bool m_enabled = false;
    };
    TSkin& Skin() { return m_skin; }

    // The child windows of the work area: the windows they frame, in the area's order.
    QList<QWidget*> ChildForms() const;

protected:
    void setWorkArea(QMdiArea* area) { m_workArea = area; }

private:
    struct TStateBeforeLogin
    {
        QRect bounds;
        Qt::WindowStates state;
        QSize minimum;
        QSize maximum;
        Qt::WindowFlags flags;
        bool hidden = false;
    };

    QMdiArea* m_workArea = nullptr;
    TSkin m_skin;
    TStateBeforeLogin m_state;
};

// Permanent windows that are not known to the main window itself register here (the shared
// single-instance windows created at start, the dashboard).
void RegisterPermanentForm(QWidget* form);
void UnregisterPermanentForm(QWidget* form);
