#pragma once
// The information dashboard's window: a navigation bar over the web view that shows the maker's
// pages (news, the maker's page, the search for an accounting office). It lies borderless behind
// every other child window of the main window's work area and fills it.

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "dormo/dashboard/WebView.h"

class QCheckBox;
class QLabel;
class QMdiSubWindow;
class QToolButton;

class TFPulpitInformacyjnyWV2 : public QWidget
{
    Q_OBJECT
public:
    explicit TFPulpitInformacyjnyWV2(QWidget* parent = nullptr);
    ~TFPulpitInformacyjnyWV2() override;

    QWidget* PanelNawigacja;
    QToolButton* UkryjPokazZakladki;
    QToolButton* UkryjZakladkiPoWybraniu;
    QToolButton* StronaDoTylu;
    QToolButton* StronaDoPrzodu;
    QToolButton* OdswierzStrone;
    QToolButton* ZamknijPulpit;
    QCheckBox* UruchomPultpitNaStarcie;
    // The web view: made when the window is first shown, so nothing of the web engine loads
    // before the dashboard is seen (null until then).
    TQOR_WebView2* WebBrowser() const { return m_webBrowser.get(); }

    // Navigations wait while the view is not made yet or the connection probe runs; they then
    // go in the order they were asked for.
    void Navigate(const QString& address);
    // Page 1 news ("akt"), 2 the maker's page ("wpr"), 3 find an accounting office ("zbr").
    void ShowPage(int page);
    // The connection probe, then "online" with the user's flags and the server's description,
    // or only "offline". The probe runs in the background for at most a second; what the window
    // is asked meanwhile follows the signals.
    void SendStartSignals();
    // As wide as the main window's client area and as high as its work area, at its top left.
    void FitToMainWindow();
    bool ClosingRequested() const { return m_closingRequested; }

    static bool IsWebViewAvailable() { return WebViewAvailable(); }
    // Whether the maker's service answers within a second: done hears the answer (on the main
    // thread). Never raises; any failure counts as offline.
    using TProbeAnswer = std::function<void(bool online)>;
    static void IsInternetAvailable(QObject* context, TProbeAnswer done);
    // The probe the window uses (tests install their own); returns the previous one.
    using TConnectionProbe = std::function<void(QObject* context, TProbeAnswer done)>;
    static TConnectionProbe SetConnectionProbe(TConnectionProbe probe);

    // The address of a page: the news address with the program parameters, the page's code as "opr".
    static QString PageAddress(int page);
    // The parameter signal: the page path and "&name=value" per parameter, values encoded.
    static QString ParameterSignal(const QList<std::pair<QString, QString>>& parameters);
    // The server's description sent to the page: the engine's version text only.
    static QString ServerDescription();

    void NawigacjaClick(QObject* sender);
    void UkryjZakladkiPoWybraniuClick();
    void ZamknijPulpitClick();
    void FormActivate();
    // F5 reloads, Ctrl+Left goes back, Ctrl+Right forward, Esc closes; false for any other key
    // (run false only asks).
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, bool run = true);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendEvent(const QString& event);
    void requestClose();
    void startSignals(bool online);
    void createView();
    void flush();
    QMdiSubWindow* frame() const;

    std::unique_ptr<TQOR_WebView2> m_webBrowser;
    QLabel* m_viewFailure = nullptr;
    QStringList m_pending;
    bool m_probing = false;
    bool m_closingRequested = false;
};

// The one window, null while there is none.
extern QPointer<TFPulpitInformacyjnyWV2> FPulpitInformacyjnyWV2;
