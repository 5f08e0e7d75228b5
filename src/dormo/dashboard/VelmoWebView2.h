#pragma once
// Help pages and other web pages in windows of the program's own: one program-wide bridge,
// FVelmoWebView2, made on first use, opens (and navigates) the help window and the browser
// window. Its entries are served in this process: by the web-view module in a window with the
// program's title where the module can run (WebViewAvailable()), else by the desktop's browser.
// An entry answers 1 when the page opened; -1, -2 and -10 are errors whose texts the bridge
// raises; anything else means the page was not opened, and is no error.

#include <functional>
#include <memory>

#include <QString>

// What the bridge calls; tests install their own.
class TVelmoWebView2Entries
{
public:
    virtual ~TVelmoWebView2Entries() = default;
    virtual int OtworzPomoc(const QString& address, const QString& title) = 0;
    virtual void ZamknijPomoc() = 0;
    virtual int OtworzWebBrowser(const QString& address, const QString& title) = 0;
    virtual QString OstatniKomunikatBledu() = 0;
    virtual QString OstatniOpisStosuBledu() = 0;
};
using TVelmoWebView2EntriesFactory = std::function<std::unique_ptr<TVelmoWebView2Entries>()>;
// Replaces the entries' maker (empty: the program's own); returns the previous one.
TVelmoWebView2EntriesFactory SetVelmoWebView2Entries(TVelmoWebView2EntriesFactory factory);

class TVelmoWebView2
{
public:
    TVelmoWebView2();
    ~TVelmoWebView2();
    TVelmoWebView2(const TVelmoWebView2&) = delete;
    TVelmoWebView2& operator=(const TVelmoWebView2&) = delete;

    // Whether pages can be shown at all: the web-view module or the desktop's browser.
    static bool CzyBibliotekaIstnieje();
    // Makes the entries once; "Brak zainstalowanego modułu pomocy online…" when nothing can show pages.
    void ZaladujBiblioteke();
    bool OtworzPomoc(const QString& address, const QString& title);
    void ZamknijPomoc();
    bool OtworzWebBrowser(const QString& address, const QString& title);
    QString OstatniKomunikatBledu();
    QString OstatniOpisStosuBledu();

private:
    bool opened(int result);

    std::unique_ptr<TVelmoWebView2Entries> m_entries;
};

// The program-wide bridge (null until first used).
extern TVelmoWebView2* FVelmoWebView2;
// The bridge, made on first use; it lives until the program ends.
TVelmoWebView2& VelmoWebView2();
// Frees it (the program's end, a test's end).
void ReleaseVelmoWebView2();

QString HelpWindowTitle();
QString BrowserWindowTitle();

// Opens the page in the browser window; whether it opened is not used.
void OtworzWebBrowser(const QString& address);

// Makes help and the program's web pages open through FVelmoWebView2.
void RegisterWebView2();
