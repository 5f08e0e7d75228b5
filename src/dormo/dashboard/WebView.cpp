#include "dormo/dashboard/WebView.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <unistd.h>

#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"

namespace {

TWebViewFactory& webViewFactory()
{
    static TWebViewFactory factory;
    return factory;
}

void webViewLog(const QString& text)
{
    THandleException::SaveToEventLog(text, EVENTLOG_WARNING_TYPE);
}

// Where the module is looked for: DORMO_WEBVIEW_MODULE, beside an installed program, and where
// the build put it.
QStringList webViewModuleCandidates()
{
    QStringList candidates;
    if (qEnvironmentVariableIsSet("DORMO_WEBVIEW_MODULE"))
        candidates << qEnvironmentVariable("DORMO_WEBVIEW_MODULE");
    candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/dormo/libdormo_webview.so"))
               << QStringLiteral(DORMO_WEBVIEW_MODULE);
    return candidates;
}

TCreateWebView webViewEntry()
{
    static TCreateWebView entry = nullptr;
    if (entry)
        return entry;
    QStringList reasons;
    for (const QString& file : webViewModuleCandidates()) {
        QLibrary module(file);
        if (!module.load()) {
            reasons << module.errorString();
            continue;
        }
        entry = reinterpret_cast<TCreateWebView>(module.resolve("dormoCreateWebView"));
        if (entry)
            return entry;
        reasons << module.errorString();
    }
    throw Exception(QStringLiteral("Nie można wczytać przeglądarki pulpitu informacyjnego: ") + reasons.join(QStringLiteral("; ")));
}

} // namespace

bool WebViewAvailable()
{
    if (webViewFactory() || geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    static bool told = false;
    if (!told) {
        told = true;
        THandleException::SaveToEventLog(WebViewUnavailableText(), EVENTLOG_WARNING_TYPE);
    }
    return false;
}

QString WebViewUnavailableText()
{
    return QStringLiteral("Pulpit informacyjny nie jest dostępny: przeglądarka nie działa z uprawnieniami "
                          "administratora systemu (root) bez piaskownicy. Uruchom program jako zwykły użytkownik "
                          "albo ustaw zmienną środowiskową QTWEBENGINE_DISABLE_SANDBOX=1.");
}

TWebViewFactory SetWebViewFactory(TWebViewFactory factory)
{
    return std::exchange(webViewFactory(), std::move(factory));
}

std::unique_ptr<TQOR_WebView2> CreateWebView(QWidget* parent)
{
    if (webViewFactory())
        return webViewFactory()(parent);
    return std::unique_ptr<TQOR_WebView2>(webViewEntry()(parent, &webViewLog));
}
