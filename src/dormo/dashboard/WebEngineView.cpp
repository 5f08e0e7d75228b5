// The web engine's view, built as the module dormo_webview: the program loads it when the
// dashboard's window is first shown. It depends on Qt alone.
#include <QJsonDocument>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "dormo/dashboard/WebView.h"

namespace {

// A signal reaches the page as the DOM event "dormo" on its window, with the event word or the
// parameter text as its detail. Signals sent while a page is loading wait for it, so the start
// signals reach the first page.
class WebEngineView final : public TQOR_WebView2
{
public:
    WebEngineView(QWidget* parent, void (*log)(const QString&)) : m_view(new QWebEngineView(parent)), m_log(log)
    {
        m_view->setObjectName(QStringLiteral("WebBrowser"));
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [this] { m_loaded = false; });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (!ok && m_log)
                m_log(QStringLiteral("Pulpit informacyjny: nie można wczytać strony ") + m_view->url().toString());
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
        // ["detail"]: the array's one element is the text as a script literal.
        const QString quoted =
            QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{detail}).toJson(QJsonDocument::Compact));
        m_view->page()->runJavaScript(
            QStringLiteral("window.dispatchEvent(new CustomEvent('dormo', {detail: %1[0]}));").arg(quoted));
    }

    QWebEngineView* m_view;
    void (*m_log)(const QString&);
    bool m_loaded = false;
    QStringList m_pending;
};

} // namespace

extern "C" Q_DECL_EXPORT TQOR_WebView2* dormoCreateWebView(QWidget* parent, void (*log)(const QString& text))
{
    return new WebEngineView(parent, log);
}
