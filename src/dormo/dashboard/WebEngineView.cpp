// The web engine's view, built as the module dormo_webview: the program loads it when the
// dashboard's window is first shown. It depends on Qt alone.
#include <QJsonDocument>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "dormo/dashboard/WebView.h"

namespace {

// Shown in place of a page the engine could not fetch (no network, the server silent): the
// engine's own error page speaks another language and does not say what the dashboard is.
QString unreachablePage(const QUrl& address, const QString& reason)
{
    return QStringLiteral(
               "<html><head><meta charset=\"utf-8\"><title>Pulpit informacyjny: strona niedostępna</title></head>"
               "<body style=\"font-family: Arial, sans-serif; margin: 40px; color: #202020\">"
               "<h2>Nie można wyświetlić strony pulpitu informacyjnego</h2>"
               "<p>Strona %1 nie odpowiada. Sprawdź połączenie z Internetem, a potem odśwież stronę "
               "przyciskiem „Odśwież stronę” albo klawiszem F5.</p>"
               "<p style=\"color: #606060\">Przyczyna: %2</p></body></html>")
        .arg(address.toDisplayString().toHtmlEscaped(), reason.toHtmlEscaped());
}

// A signal reaches the page as the DOM event "dormo" on its window, with the event word or the
// parameter text as its detail. Signals sent while a page is loading wait for it, so the start
// signals reach the first page.
class WebEngineView final : public TQOR_WebView2
{
public:
    WebEngineView(QWidget* parent, void (*log)(const QString&)) : m_view(new QWebEngineView(parent)), m_log(log)
    {
        m_view->setObjectName(QStringLiteral("WebBrowser"));
        m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // A page the engine could not fetch is replaced by the program's explanation; a reload
        // then asks for that page again. An answer of the server, even an error, is its page.
        QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_view, [this](const QWebEngineLoadingInfo& info) {
            // The explanation's own load keeps the page it stands for; any other (back, forward)
            // leaves the explanation behind.
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                if (!std::exchange(m_explaining, false))
                    m_unreachable.clear();
                return;
            }
            if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
                info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
                return;
            const QString reason = QStringLiteral("%1 (%2)").arg(info.errorString()).arg(info.errorCode());
            if (m_log)
                m_log(QStringLiteral("Pulpit informacyjny: nie można wczytać strony ") + info.url().toString() +
                      QStringLiteral(": ") + reason);
            m_unreachable = info.url();
            m_explaining = true;
            m_view->setHtml(unreachablePage(info.url(), reason));
        });
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [this] { m_loaded = false; });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool) {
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
        load(QUrl(address));
    }
    void Refresh2() override
    {
        if (m_unreachable.isEmpty())
            m_view->reload();
        else
            load(m_unreachable);
    }
    void GoBack() override { m_view->back(); }
    void GoForward() override { m_view->forward(); }

private:
    void load(QUrl address)
    {
        m_unreachable.clear();
        m_loaded = false;
        m_view->setUrl(address);
    }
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
    // The page shown in place of which the explanation stands, empty while none.
    QUrl m_unreachable;
    bool m_explaining = false;
    QStringList m_pending;
};

} // namespace

extern "C" Q_DECL_EXPORT TQOR_WebView2* dormoCreateWebView(QWidget* parent, void (*log)(const QString& text))
{
    return new WebEngineView(parent, log);
}
