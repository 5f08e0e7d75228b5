#pragma once
// The base of every dialog of the program: a title-bar strip with small buttons, a bottom panel
// with "Zapisz" and "Anuluj", the window's key in the named-parameter list, its position kept in
// the user's settings file (sizeable dialogs) or its height fitted to the main window or the
// monitor, the main window's child windows disabled while it is shown, keys F11/F12 for the
// previous and next record and the picture of the window.
//
// Descendants put their controls into Client (the area between the title bar and the bottom
// panel) and name each control as the form describes it (objectName), so tests find them.
// A dialog is shown modally with ShowModal(), which goes through the UI service.

#include <functional>

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

// Modal results in the numbering the forms and their callers use.
enum TModalResult
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// What the close handler decides: caNone keeps the form open, caFree frees it once it closed.
enum TCloseAction
{
    caNone,
    caHide,
    caFree,
    caMinimize,
};

// The tag of a control (a number descendants and the title-bar rule read), kept as a property.
int TagOf(const QObject* control);
void SetTag(QObject* control, int tag);

// The key label that stands centred under a button of a form's bottom row ("F10", "Esc").
// Given the button, the label shows and hides with it, so no key is offered without its button.
QLabel* FormKeyLabel(QWidget* parent, const char* name, const QString& caption, QWidget* button = nullptr);
// "Zapisz do bufora" of the entry forms: one key for all of them, bound to the button (so it works
// only while the button is shown) and shown under it in the label "lbDoBufora".
QLabel* BufferButtonKey(QWidget* parent, QPushButton* button);

// A form's named one-line edit that takes at most maxLength characters (its column's length).
QLineEdit* FormLineEdit(QWidget* parent, const char* name, int maxLength);

// Hides the tab row of a page control whose pages are chosen another way (a wizard's steps, a
// navigation tree). The page control passes the focus on to its tab row; hidden, the row takes
// none, so Tab moves past the page control instead of stopping on it.
void HidePageTabs(QTabWidget* pages);

// A page control inside a scroll area sizes itself by its tallest page, so a short page would be
// stretched to that height and its buttons pushed out of sight. Only the page shown counts for
// the height from now on: a short page has no scroll bar, a tall one scrolls in its view.
void SizePagesByShownPage(QTabWidget* pages);

class TFFormatka : public QDialog
{
    Q_OBJECT
public:
    explicit TFFormatka(QWidget* owner = nullptr);
    ~TFFormatka() override;

    // Controls of the form description (their objectName is the member's name).
    QFrame* Panel1;
    QPushButton* BOK;     // "Zapisz", modal result mrOk
    QPushButton* BAnuluj; // "Anuluj", modal result mrCancel
    QLabel* WFLZapisz;    // "F10"
    QLabel* WFLAnuluj;    // "Esc"
    QFrame* Bev;
    QLabel* lbIDFormatki;
    QLabel* lbObjectID;
    QLabel* stDataWprowadzenia;
    QFrame* Belka;
    QLabel* PanelImage1;
    QLabel* PanelImage2;
    QLabel* LabelName;
    QLabel* LName;
    QToolButton* BPrzywolajFormatke;
    QToolButton* BNastepnyRekord;
    QToolButton* BPoprzedniRekord;
    QToolButton* BInfoButton;
    QToolButton* BDokumentyPowiazane;
    QToolButton* sbPhoto;
    QTimer* tmInfo;
    // Where descendants place their controls.
    QWidget* Client;

    int FormKey = 0;
    // 0 plain dialog, 1 add, 2 edit: the bit of a title-bar button's tag that shows it.
    int Mode = 0;
    QList<QToolButton*> TitleButtons;
    QList<QToolButton*> BlinkingButtons;
    bool TitleBarArranged = false;
    // The form was moved and shrunk to fit the main window or its monitor; SavedTop and
    // SavedHeight hold its top and height (of the frame, as the fitting compares) from before.
    bool HeightFitted = false;
    int SavedTop = 0;
    int SavedHeight = 0;
    QList<QWidget*> ControlGroups;

    // A sizeable dialog keeps its position and size in the user's settings file; the others have
    // their height fitted to the main window or the monitor.
    bool Sizeable() const { return m_sizeable; }
    void SetSizeable(bool sizeable);

    // The named parameter of this window (its key).
    QVariant GetParameter(const QString& name) const;

    // Position and size under "FORM_POS " + objectName in the user's settings file. A stored
    // value that is not a number raises EConvertError.
    void ReadPosition();
    void SavePosition();

    // A heading before the title bar's value (LName): shown in the value's font, the value moved
    // to follow it.
    void ShowTitleCaption(const QString& caption);

    // Shows the title-bar buttons of the mode, right-aligned; once per form until
    // TitleBarArranged is cleared.
    void ArrangeTitleBar();

    // Saves a JPEG picture of the dialog in the snapshot folder; raises Exception when the file
    // cannot be written.
    void TakeSnapshot();

    // Shows the form modally through the UI service; returns its modal result.
    int ShowModal();

    // The modal result as the form's buttons and handlers set it; a non-zero result set while
    // the form is shown closes it once the running handler returns (the close handler may
    // refuse). Setting mrNone in an OK handler refuses the close.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    // Whether the user changed a control since the form was last shown.
    bool IsTouched() const;
    // Takes the controls' current values as the unchanged state.
    void ResetTouched();
    // A child window changed rows that the form's save keeps (they are in its transaction):
    // closing without saving asks as after a change of a control.
    void MarkTouched() { m_touchedByChild = true; }

    // QDialog's closing entry points go through the modal result and the close handler:
    // accept() presses "Zapisz", reject() closes with mrCancel.
    void done(int result) override;
    void accept() override;
    void reject() override;

    // The child windows of the main window disabled while dialogs are shown.
    static int OpenDialogCount();

public Q_SLOTS:
    // The OK handler: descendants validate here and refuse with SetModalResult(mrNone) or by
    // raising EQuenta (shown at once; the form stays open).
    virtual void BOKClick() {}
    virtual void BInfoButtonClick() {}
    void sbPhotoClick();
    void tmInfoTimer();

protected:
    // The close handler (OnClose): runs when the form is about to close with ModalResult().
    virtual void FormClose(TCloseAction& action);
    // Keys of the form (key preview): F11, F12, F10, Esc. True when the key was used.
    virtual bool FormKeyDown(QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The show and hide steps: fitting, position, child windows, title bar.
    virtual void DoShow();
    virtual void DoHide();

    // Runs a handler of the form; an Exception it raises is shown by the data module's
    // handler. False when it raised.
    bool RunHandler(const std::function<void()>& handler);
    // Presses a button whose modal result is given: the result is set, the handler runs and,
    // unless it reset the result, the form closes.
    void PressModalButton(int result, const std::function<void()>& handler);

private:
    void buildForm();
    void fitHeight();
    void setChildWindowsEnabled(bool enabled);
    void closeWithResult();

    bool m_sizeable = false;
    int m_modalResult = mrNone;
    bool m_closing = false;
    bool m_disabledChildren = false;
    QHash<const QWidget*, QString> m_untouched;
    bool m_touchedByChild = false;
};
