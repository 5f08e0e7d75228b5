#pragma once
// Context help as web pages. Every window carries a numeric help context; F1 (and the program's
// help commands) open the page that KP_POMOC gives for it in the user's web browser.

#include <QObject>
#include <QString>

class QEvent;
class QWidget;
class THelpWebSystem;

// Turns a help context into the address of its page; an empty address means there is none.
using THelpUrlResolver = void (*)(THelpWebSystem* system, int contextId, QString& url);

// Shows the help pages. It is also the program's only handler of the help key: F1 in a window
// whose help context is set opens that context's page instead of reaching the window's shortcuts.
class THelpWebViewer : public QObject
{
    Q_OBJECT
public:
    explicit THelpWebViewer(THelpWebSystem* system);

    // Opens the page of the context; the help file name is not used. Nothing happens while no
    // resolver is installed; a context without a page raises.
    void DisplayHelpByContext(int contextId, const QString& helpFile = QString());
    // Whether the context has a page to open (a resolver is installed and gives an address).
    bool HasPage(int contextId) const;

    // The WinHelp commands: 5, 8 (context pop-up) and 9 (force file) show the context in data;
    // the others have nothing to do here. Always true.
    bool WinHelp(int command, int data, const QString& helpFile = QString());

    // Starts handling F1 for the whole application (once, and only when it exists).
    void Register();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THelpWebSystem* m_system;
    bool m_registered = false;
};

// The process-wide help system: owns the viewer and holds the resolver that start-up installs.
class THelpWebSystem
{
public:
    THelpWebSystem();
    THelpWebSystem(const THelpWebSystem&) = delete;
    THelpWebSystem& operator=(const THelpWebSystem&) = delete;

    THelpWebViewer& Viewer() { return m_viewer; }
    THelpUrlResolver Resolver() const { return m_resolver; }
    void SetResolver(THelpUrlResolver resolver) { m_resolver = resolver; }

private:
    THelpWebViewer m_viewer;
    THelpUrlResolver m_resolver = nullptr;
};

// Exists from the program's start to its end.
extern THelpWebSystem* WebHelpSystem;

// The address of a help context's page from KP_POMOC, trimmed; empty when there is no row.
void ResolveHelpUrl(THelpWebSystem* system, int contextId, QString& url);

// The help context of a list window of the given kind.
int GetBrowserHelpContext(int kind);

// A window's help context. A widget without one of its own (0) has its nearest parent's.
void SetHelpContext(QWidget* widget, int context);
int HelpContext(const QWidget* widget);
