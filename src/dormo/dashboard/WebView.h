#pragma once
// The web-view control of the information dashboard: navigation, reload, back and forward. The
// program tells the loaded page about its state by navigating to pseudo-addresses (see
// IsSignalAddress); the view never fetches them but hands them to the page as signals.
//
// The real view lives in a module of its own (dormo_webview), loaded on the first request only,
// so the program starts without the web engine and loads it when the dashboard is first seen.
// Tests install a factory of their own.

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
// Why the dashboard is not shown when WebViewAvailable() says no, and how to have it.
QString WebViewUnavailableText();
// A new view in parent: the factory's, else the web engine's. Raises when the module cannot be
// loaded.
std::unique_ptr<TQOR_WebView2> CreateWebView(QWidget* parent);

// The pseudo-addresses of the signals to the page: an event word, or the parameter address
// followed by the page path and its parameters.
inline const QString kDashboardSignalScheme = QStringLiteral("dormo-pulpit:");
inline const QString kDashboardEventPrefix = kDashboardSignalScheme + QStringLiteral("zdarzenie/");
inline const QString kDashboardParameterPrefix = kDashboardSignalScheme + QStringLiteral("parametry");

inline QString DashboardEventAddress(const QString& event)
{
    return kDashboardEventPrefix + event;
}
inline QString DashboardParameterAddress()
{
    return kDashboardParameterPrefix;
}
inline bool IsSignalAddress(const QString& address)
{
    return address.startsWith(kDashboardSignalScheme);
}
// The detail a page receives for a pseudo-address: the event word, or the path and parameters.
inline QString SignalDetail(const QString& address)
{
    if (address.startsWith(kDashboardEventPrefix))
        return address.mid(kDashboardEventPrefix.size());
    if (address.startsWith(kDashboardParameterPrefix))
        return address.mid(kDashboardParameterPrefix.size());
    return address.mid(kDashboardSignalScheme.size());
}

// The module's entry: a new view in parent; log receives what the view has to report.
extern "C" {
using TCreateWebView = TQOR_WebView2* (*)(QWidget* parent, void (*log)(const QString& text));
}
