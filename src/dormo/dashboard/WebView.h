#pragma once
// The web-view control of the information dashboard: navigation, reload, back and forward. The
// program tells the loaded page about its state by navigating to pseudo-addresses (see
// IsSignalAddress); the view never fetches them but hands them to the page as signals.
//
// The real view is made on the first request only, so nothing of the web engine is loaded
// before the dashboard opens. Tests install a factory of their own.

#include <functional>
#include <memory>

#include <QString>

class QWidget;

class TQOR_WebView2
{
public:
    virtual ~TQOR_WebView2() = default;

    // The control itself (owned by the parent it was made for).
    virtual QWidget* Widget() = 0;
    virtual void Navigate2(const QString& address) = 0;
    virtual void Refresh2() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
};

using TWebViewFactory = std::function<std::unique_ptr<TQOR_WebView2>(QWidget* parent)>;

// Replaces the factory (an empty one brings the web engine back); returns the previous one.
TWebViewFactory SetWebViewFactory(TWebViewFactory factory);
// Whether a view can be made: the web engine refuses to run for the system's administrator
// (root) without its sandbox, so there it is available only where the sandbox was switched off
// on purpose (QTWEBENGINE_DISABLE_SANDBOX) or a factory is installed.
bool WebViewAvailable();
// A new view in parent.
std::unique_ptr<TQOR_WebView2> CreateWebView(QWidget* parent);

// The pseudo-addresses of the signals to the page: an event word, or the parameter address
// followed by the page path and its parameters.
QString DashboardEventAddress(const QString& event);
QString DashboardParameterAddress();
bool IsSignalAddress(const QString& address);
// The detail a page receives for a pseudo-address: the event word, or the path and parameters.
QString SignalDetail(const QString& address);
