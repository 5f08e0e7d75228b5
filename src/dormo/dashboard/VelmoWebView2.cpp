#include "dormo/dashboard/VelmoWebView2.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "dormo/core/HelpPages.h"
#include "dormo/dashboard/WebView.h"
#include "platform/base/UrlOpener.h"
#include "platform/vcl/Exception.h"

TVelmoWebView2* FVelmoWebView2 = nullptr;

namespace {

// Only web pages: a file or another scheme handed to the desktop would have it run whatever
// the address names.
bool isWebPage(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// One window of pages: made on first use, navigated on every later one.
struct PageWindow
{
    QPointer<QWidget> window;
    std::unique_ptr<TQOR_WebView2> view;

    void show(const QString& address, const QString& title)
    {
        if (!window) {
            view.reset();
            auto* made = new QWidget(nullptr, Qt::Window);
            made->setObjectName(QStringLiteral("FVelmoWebView2"));
            auto* layout = new QVBoxLayout(made);
            layout->setContentsMargins(0, 0, 0, 0);
            window = made;
            view = CreateWebView(made);
            layout->addWidget(view->Widget());
            made->resize(1024, 768);
        }
        window->setWindowTitle(title);
        view->Navigate2(address);
        window->show();
        window->raise();
        window->activateWindow();
    }
    ~PageWindow()
    {
        view.reset();
        delete window.data();
    }
};

// The program's own entries: windows of the web-view module, or the desktop's browser.
class ModuleEntries final : public TVelmoWebView2Entries
{
public:
    int OtworzPomoc(const QString& address, const QString& title) override { return open(m_help, address, title); }
    void ZamknijPomoc() override
    {
        if (m_help.window)
            m_help.window->close();
    }
    int OtworzWebBrowser(const QString& address, const QString& title) override
    {
        return open(m_browser, address, title);
    }
    QString OstatniKomunikatBledu() override { return m_error; }
    QString OstatniOpisStosuBledu() override { return m_stack; }

private:
    int open(PageWindow& page, const QString& address, const QString& title)
    {
        m_error.clear();
        m_stack.clear();
        const QUrl url(address, QUrl::StrictMode);
        if (!isWebPage(url)) {
            m_error = QStringLiteral("Nieprawidłowy adres strony: ") + address;
            return -1;
        }
        if (!WebViewAvailable()) {
            if (OpenUrl(url))
                return 1;
            m_error = QStringLiteral("Nie udało się otworzyć strony ") + address + QStringLiteral(" w przeglądarce.");
            return -1;
        }
        try {
            page.show(url.toString(), title);
            return 1;
        } catch (const Exception& e) {
            m_error = e.Message;
            m_stack = QStringLiteral("\n(") + e.SourceFile() + u':' + QString::number(e.SourceLine()) + u')';
            return -2;
        }
    }

    PageWindow m_help;
    PageWindow m_browser;
    QString m_error;
    QString m_stack;
};

TVelmoWebView2EntriesFactory& entriesFactory()
{
    static TVelmoWebView2EntriesFactory factory;
    return factory;
}

} // namespace

TVelmoWebView2EntriesFactory SetVelmoWebView2Entries(TVelmoWebView2EntriesFactory factory)
{
    return std::exchange(entriesFactory(), std::move(factory));
}

TVelmoWebView2::TVelmoWebView2() = default;
TVelmoWebView2::~TVelmoWebView2() = default;

bool TVelmoWebView2::CzyBibliotekaIstnieje()
{
    return entriesFactory() || WebViewAvailable() || !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

void TVelmoWebView2::ZaladujBiblioteke()
{
    if (m_entries)
        return;
    if (!CzyBibliotekaIstnieje())
        throw Exception(QStringLiteral("Brak zainstalowanego modułu pomocy online.\nProszę zainstalować aktualną wersję "
                                       "programu Velmo Dormo na tym komputerze."));
    m_entries = entriesFactory() ? entriesFactory()() : std::make_unique<ModuleEntries>();
}

bool TVelmoWebView2::opened(int result)
{
    if (result == -10 || result == -2 || result == -1)
        throw Exception(OstatniKomunikatBledu() + OstatniOpisStosuBledu());
    return result == 1;
}

bool TVelmoWebView2::OtworzPomoc(const QString& address, const QString& title)
{
    ZaladujBiblioteke();
    return opened(m_entries->OtworzPomoc(ZamienWersje(address), title));
}

void TVelmoWebView2::ZamknijPomoc()
{
    ZaladujBiblioteke();
    m_entries->ZamknijPomoc();
}

bool TVelmoWebView2::OtworzWebBrowser(const QString& address, const QString& title)
{
    ZaladujBiblioteke();
    return opened(m_entries->OtworzWebBrowser(ZamienWersje(address), title));
}

QString TVelmoWebView2::OstatniKomunikatBledu()
{
    ZaladujBiblioteke();
    return m_entries->OstatniKomunikatBledu();
}

QString TVelmoWebView2::OstatniOpisStosuBledu()
{
    ZaladujBiblioteke();
    return m_entries->OstatniOpisStosuBledu();
}

TVelmoWebView2& VelmoWebView2()
{
    if (!FVelmoWebView2) {
        FVelmoWebView2 = new TVelmoWebView2();
        // Its windows go before the application does.
        qAddPostRoutine(ReleaseVelmoWebView2);
    }
    return *FVelmoWebView2;
}

void ReleaseVelmoWebView2()
{
    delete std::exchange(FVelmoWebView2, nullptr);
}

QString HelpWindowTitle()
{
    return QStringLiteral("Velmo Dormo wersja ") + ProgramVersionText() + QStringLiteral(" - Pomoc");
}

QString BrowserWindowTitle()
{
    return QStringLiteral("Velmo Dormo wersja ") + ProgramVersionText() + QStringLiteral(" - Przeglądarka internetowa");
}

void OtworzWebBrowser(const QString& address)
{
    VelmoWebView2().OtworzWebBrowser(address, BrowserWindowTitle());
}

void RegisterWebView2()
{
    SetHelpPageOpener([](const QString& address) { VelmoWebView2().OtworzPomoc(address, HelpWindowTitle()); });
    SetWebPageOpener([](const QUrl& url) {
        OtworzWebBrowser(url.toString());
        return true;
    });
}
