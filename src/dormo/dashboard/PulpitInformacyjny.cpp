#include "dormo/dashboard/PulpitInformacyjny.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "dormo/dashboard/PulpitInfoWV2.h"
#include "dormo/dashboard/WebView.h"
#include "platform/base/MsgBox.h"

QPointer<TFPulpitInformacyjny> FPulpitInformacyjny;

namespace {

TDashboardOpener& dashboardOpener()
{
    static TDashboardOpener opener;
    return opener;
}

} // namespace

void SetDashboardOpener(TDashboardOpener opener)
{
    dashboardOpener() = std::move(opener);
}

TFPulpitInformacyjny* OpenDashboardOfMainWindow()
{
    return dashboardOpener() ? dashboardOpener()() : nullptr;
}

TFPulpitInformacyjny::TFPulpitInformacyjny(QObject* owner, QMdiArea* workArea,
                                           std::function<void(QWidget*)> windowCreated)
    : QObject(owner), m_workArea(workArea), m_windowCreated(std::move(windowCreated))
{
    setObjectName(QStringLiteral("FPulpitInformacyjny"));
    FPulpitInformacyjny = this;
    // The main window's resizes and those of its command bars all resize the work area.
    if (m_workArea)
        m_workArea->installEventFilter(this);
    ChooseMode();
    EnsureWindow();
}

TFPulpitInformacyjny::~TFPulpitInformacyjny()
{
    if (TFPulpitInformacyjnyWV2* window = GetWebViewWindow()) {
        QWidget* frame = window->parentWidget();
        delete (frame ? frame : window);
    }
    if (FPulpitInformacyjny == this)
        FPulpitInformacyjny = nullptr;
}

void TFPulpitInformacyjny::ChooseMode()
{
    m_mode = TFPulpitInformacyjnyWV2::IsWebViewAvailable() ? 3 : 0;
}

void TFPulpitInformacyjny::EnsureWindow()
{
    // A window the user closed may still wait for its deletion: it counts as gone.
    if ((FPulpitInformacyjnyWV2 && !FPulpitInformacyjnyWV2->ClosingRequested()) || m_mode != 3)
        return;
    auto* window = new TFPulpitInformacyjnyWV2();
    if (m_workArea) {
        // Borderless, behind every other child window, filling the work area.
        QMdiSubWindow* frame = m_workArea->addSubWindow(window, Qt::FramelessWindowHint);
        frame->setObjectName(QStringLiteral("FPulpitInformacyjnyFrame"));
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->installEventFilter(window);
        connect(m_workArea, &QMdiArea::subWindowActivated, frame, [frame](QMdiSubWindow* active) {
            if (active == frame)
                QTimer::singleShot(0, frame, [frame] { frame->lower(); });
        });
        frame->show();
        frame->lower();
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    window->FitToMainWindow();
    if (m_windowCreated)
        m_windowCreated(window);
    window->SendStartSignals();
}

// A page or address asked for while the browser cannot run: the user is told why nothing opens.
bool TFPulpitInformacyjny::tellWhenUnavailable() const
{
    if (m_mode == 3)
        return false;
    MsgBoxAlert(WebViewUnavailableText());
    return true;
}

void TFPulpitInformacyjny::ShowPage(int page)
{
    if (tellWhenUnavailable())
        return;
    EnsureWindow();
    if (TFPulpitInformacyjnyWV2* window = GetWebViewWindow())
        window->ShowPage(page);
}

void TFPulpitInformacyjny::ShowUrl(const QString& address)
{
    if (tellWhenUnavailable())
        return;
    EnsureWindow();
    if (TFPulpitInformacyjnyWV2* window = GetWebViewWindow())
        window->Navigate(address);
}

void TFPulpitInformacyjny::ShowUrlEx(const QString& address, bool)
{
    ShowUrl(address);
}

void TFPulpitInformacyjny::FitToMainWindow()
{
    if (TFPulpitInformacyjnyWV2* window = GetWebViewWindow())
        window->FitToMainWindow();
}

TFPulpitInformacyjnyWV2* TFPulpitInformacyjny::GetWebViewWindow() const
{
    TFPulpitInformacyjnyWV2* window = FPulpitInformacyjnyWV2;
    return m_mode == 3 && window && !window->ClosingRequested() ? window : nullptr;
}

bool TFPulpitInformacyjny::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_workArea && event->type() == QEvent::Resize)
        FitToMainWindow();
    return QObject::eventFilter(watched, event);
}

#include "moc_PulpitInformacyjny.cpp"
