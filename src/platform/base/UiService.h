#pragma once
// The one door through which the program talks to the user modally: message boxes, modal forms
// (print dialogs included: they are modal forms too), file and folder choosers. The program runs
// with the Qt dialogs; tests install a scripted service that records each request and answers it
// without an event loop.

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

class QDialog;
class QFileDialog;
class QMessageBox;

// Message-box flags and answers in the Windows numbering that callers pass and test.
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_ABORTRETRYIGNORE = 2;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_RETRYCANCEL = 5;
inline constexpr int MB_ICONSTOP = 16;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int MB_ICONWARNING = 48;
inline constexpr int MB_ICONINFORMATION = 64;
inline constexpr int MB_DEFBUTTON2 = 256;
inline constexpr int MB_DEFBUTTON3 = 512;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// What a message box with these flags offers: its answers in button order, the one a closed box
// (Escape) gives, and the one its default button gives.
QList<int> BoxAnswers(int flags);
int BoxEscapeAnswer(int flags);
int BoxDefaultAnswer(int flags);

enum class UiKind
{
    MessageBox,
    ModalForm,
    OpenFile,
    SaveFile,
    Folder,
    TaskDialog,
};

// The main icon of a task dialog.
enum class UiIcon
{
    None,
    Error,
    Question,
    Warning,
    Information,
};

// The icon of the Windows message-box icon flags (MB_ICONSTOP … MB_ICONINFORMATION).
UiIcon IconOf(int flags);

// A button of a task dialog: its caption ("&" marks the accelerator), the answer it gives, and
// whether Escape and the window's close button stand for it.
struct UiButton
{
    QString caption;
    int answer = 0;
    bool cancels = false;
};

// One request to the user; every kind goes through the one entry point of the services.
struct UiRequest
{
    UiKind kind = UiKind::MessageBox;
    QString caption;
    QString text; // task dialog: the content
    int flags = 0;
    QString folder; // choosers: where to start
    QString filter; // file choosers: "Pliki XML (*.xml)", ";;" between filters
    QDialog* form = nullptr;
    // Task dialogs. The texts may carry the program's message markup (see Markup.h).
    QString mainInstruction;
    UiIcon icon = UiIcon::None;
    QList<UiButton> buttons; // in the order shown; a message box: its own captions, when given
    QString expanderCaption; // the details are offered under it when both are given
    QString expandedText;
    QString checkBoxText; // "Nie pokazuj więcej tego komunikatu"; empty: no check box
};

struct UiAnswer
{
    int result = 0; // message box: IDOK…IDNO; modal form: its result; task dialog: the answer of
                    // the pressed button, 0 when closed without one
    QString path;   // choosers: the chosen path, empty when cancelled
    QString filter; // file choosers: the filter the user chose
    bool checked = false; // task dialog: the check box was ticked
};

// An open progress window: it stays on the screen while the handle lives.
class UiProgress
{
public:
    UiProgress() = default;
    virtual ~UiProgress();
    UiProgress(const UiProgress&) = delete;
    UiProgress& operator=(const UiProgress&) = delete;
};

class UiService
{
public:
    UiService() = default;
    virtual ~UiService();
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // Returns the answer id (IDOK…IDNO).
    int MessageBox(const QString& caption, const QString& text, int flags);
    // The same with the buttons captioned by the caller, in the order the flags give them (the
    // request carries them as its buttons, each with the answer it stands for).
    int MessageBox(const QString& caption, const QString& text, int flags, const QStringList& buttonCaptions);
    // Runs the form modally and returns its result.
    int RunModal(QDialog& form);
    // Each returns the chosen path, or an empty text when the user cancelled.
    QString OpenFileName(const QString& caption, const QString& folder, const QString& filter);
    QString SaveFileName(const QString& caption, const QString& folder, const QString& filter);
    // The same, also giving the filter the user chose (one of filter's, ";;" between them).
    QString SaveFileName(const QString& caption, const QString& folder, const QString& filter,
                         QString& chosenFilter);
    QString FolderName(const QString& caption, const QString& folder);
    // Shows a task dialog (the request's kind is set here).
    UiAnswer TaskDialog(UiRequest request);
    // Shows a window that tells the user what is being waited for, with "Anuluj", and returns
    // at once: the caller goes on waiting in its own loop. Pressing "Anuluj" calls cancel (the
    // window stays until the handle goes).
    std::unique_ptr<UiProgress> Progress(const QString& caption, const QString& text, std::function<void()> cancel);
    // The modifier keys (Ctrl, Shift, Alt) held down at this moment: commands that act otherwise
    // with a key held ask here, so tests can hold keys without a keyboard.
    virtual Qt::KeyboardModifiers HeldModifiers() const;

    // The service in use: the installed one, else the Qt dialogs.
    static UiService& Current();
    // Makes the service current (null: the Qt dialogs again) and returns the one it replaced.
    static UiService* Install(UiService* service);

protected:
    virtual UiAnswer Handle(const UiRequest& request) = 0;
    // A service that shows no progress windows (a double that has no use for them) keeps this:
    // nothing shows and nothing is cancelled.
    virtual std::unique_ptr<UiProgress> OpenProgress(const QString& caption, const QString& text,
                                                     std::function<void()> cancel);
};

// Installs a service for the life of the scope and then puts back the one before.
class UiServiceScope
{
public:
    explicit UiServiceScope(UiService& service);
    ~UiServiceScope();
    UiServiceScope(const UiServiceScope&) = delete;
    UiServiceScope& operator=(const UiServiceScope&) = delete;

private:
    UiService* m_previous;
};

// The title a window shows on its title bar: the system adds the program's name after it.
QString ShownTitle(const QWidget& window);
// The width a window needs so that the window manager shows its whole title: the shown title in
// a bold title-bar font and room for the bar's icon and buttons (at most the screen's width).
int WholeTitleWidth(const QWidget& window);

// The program's service: real Qt dialogs over the active window.
class QtUiService : public UiService
{
public:
    // Gives the box the buttons, icon, default and escape button of the request's flags, and
    // the width its whole title needs.
    static void PrepareBox(QMessageBox& box, const UiRequest& request);
    // The answer id of the button that closed a prepared box; a box closed otherwise gives the
    // escape answer of its flags.
    static int AnswerOf(const QMessageBox& box, int flags);

    // A task dialog for the request, not yet shown. Pressing a button closes it with the
    // button's answer; Escape and the window's close button give the answer of the cancelling
    // button, 0 when there is none. Without buttons it offers a plain OK (answer 1), as the
    // system's task dialog does.
    static std::unique_ptr<QDialog> BuildTaskDialog(const UiRequest& request);
    static UiAnswer TaskAnswerOf(const QDialog& dialog);

    // The file or folder chooser of an OpenFile, SaveFile or Folder request, not yet shown: Qt's
    // own dialog (never the desktop's), whose icons and type names come from the files' names
    // alone. Nothing in it opens a file it lists: closing a file this process opened drops every
    // POSIX lock the process holds on it, SQLite's lock on the open database among them.
    static std::unique_ptr<QFileDialog> BuildFileDialog(const UiRequest& request);

protected:
    UiAnswer Handle(const UiRequest& request) override;
    // An application-modal progress window: while it shows, the other windows take no input.
    std::unique_ptr<UiProgress> OpenProgress(const QString& caption, const QString& text,
                                             std::function<void()> cancel) override;
};
