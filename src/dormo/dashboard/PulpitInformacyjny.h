#pragma once
// The information dashboard's host, owned by the main window: it makes the dashboard window on
// demand (again after the user closed it), shows its pages and any address, and keeps it fitted
// to the main window's work area.

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class TFPulpitInformacyjnyWV2;

class TFPulpitInformacyjny : public QObject
{
    Q_OBJECT
public:
    // The window lives in the work area; windowCreated hears of every new window (the main
    // window keeps it among its permanent windows).
    TFPulpitInformacyjny(QObject* owner, QMdiArea* workArea, std::function<void(QWidget*)> windowCreated = {});
    ~TFPulpitInformacyjny() override;

    // 0 no dashboard window, 3 the web-view window.
    int Mode() const { return m_mode; }
    void ChooseMode();
    void EnsureWindow();
    void ShowPage(int page);
    void ShowUrl(const QString& address);
    // The flag has no effect.
    void ShowUrlEx(const QString& address, bool flag);
    void FitToMainWindow();
    // The window in mode 3 (null when there is none).
    TFPulpitInformacyjnyWV2* GetWebViewWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tellWhenUnavailable() const;

    QPointer<QMdiArea> m_workArea;
    std::function<void(QWidget*)> m_windowCreated;
    int m_mode = 0;
};

// The host while it exists (made by the main window on the first request).
extern QPointer<TFPulpitInformacyjny> FPulpitInformacyjny;

// How the program opens the dashboard: the main window sets it when it is made, so the units of
// later subsystems reach the dashboard without knowing the main window.
using TDashboardOpener = std::function<TFPulpitInformacyjny*()>;
void SetDashboardOpener(TDashboardOpener opener);
// The dashboard opened through the main window (made when it does not exist yet); null when there
// is no main window.
TFPulpitInformacyjny* OpenDashboardOfMainWindow();
