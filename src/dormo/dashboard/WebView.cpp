#include "dormo/dashboard/WebView.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

#include "platform/base/HandleException.h"

namespace {

const QString kSignalScheme = QStringLiteral("dormo-pulpit:");
const QString kEventPrefix = kSignalScheme + QStringLiteral("zdarzenie/");
const QString kParameterPrefix = kSignalScheme + QStringLiteral("parametry");

// The web engine's view. A signal reaches the page as the DOM event "dormo" on its window, with
// the event word or the parameter text as its detail. Signals sent while a page is loading wait
// for it, so the start signals reach the first page.
class WebEngineView final : public TQOR_WebView2
{
public:
    explicit WebEngineView(QWidget* parent) : m_view(new QWebEngineView(parent))
    {
        m_view->setObjectName(QStringLiteral("WebBrowser"));
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [this] { m_loaded = false; });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (!ok) {
                THandleException::SaveToEventLog(QStringLiteral("Pulpit informacyjny: nie można wczytać strony ") +
                                                     m_view->url().toString(),
                                                 EVENTLOG_WARNING_TYPE);
            }
            m_loaded = true;
            const QStringList pending = std::exchange(m_pending, {});
            for (const QString& detail : pending)
                deliver(detail);
        });
    }

    QWidget* Widget() override { return m_view; }

    void Navigate2(const QString& address) override
    {
        if (IsSignalAddress(address)) {
            if (m_loaded)
                deliver(SignalDetail(address));
            else
                m_pending.append(SignalDetail(address));
            return;
        }
        m_loaded = false;
        m_view->setUrl(QUrl(address));
    }
    void Refresh2() override { m_view->reload(); }
    void GoBack() override { m_view->back(); }
    void GoForward() override { m_view->forward(); }

private:
    void deliver(const QString& detail)
    {
        const QString quoted = QString::fromUtf8(
            QJsonDocument::fromVariant(QVariantList{detail}).toJson(QJsonDocument::Compact));
        // quoted is ["detail"]: the array's one element is the text as a script literal.
        m_view->page()->runJavaScript(
            QStringLiteral("window.dispatchEvent(new CustomEvent('dormo', {detail: %1[0]}));").arg(quoted));
    }

    QWebEngineView* m_view;
    bool m_loaded = false;
    QStringList m_pending;
};

TWebViewFactory& webViewFactory()
{
    static TWebViewFactory factory;
    return factory;
}

} // namespace

bool WebViewAvailable()
{
    if (webViewFactory() || geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    static bool told = false;
    if (!told) {
        told = true;
        THandleException::SaveToEventLog(
            QStringLiteral("Pulpit informacyjny nie jest dostępny: przeglądarka nie działa z uprawnieniami "
                           "administratora systemu (root) bez piaskownicy."),
            EVENTLOG_WARNING_TYPE);
    }
    return false;
}

TWebViewFactory SetWebViewFactory(TWebViewFactory factory)
{
    return std::exchange(webViewFactory(), std::move(factory));
}

std::unique_ptr<TQOR_WebView2> CreateWebView(QWidget* parent)
{
    if (webViewFactory())
        return webViewFactory()(parent);
    return std::make_unique<WebEngineView>(parent);
}

QString DashboardEventAddress(const QString& event)
{
    return kEventPrefix + event;
}

QString DashboardParameterAddress()
{
    return kParameterPrefix;
}

bool IsSignalAddress(const QString& address)
{
    return address.startsWith(kSignalScheme);
}

QString SignalDetail(const QString& address)
{
    if (address.startsWith(kEventPrefix))
        return address.mid(kEventPrefix.size());
    if (address.startsWith(kParameterPrefix))
        return address.mid(kParameterPrefix.size());
    return address.mid(kSignalScheme.size());
}
