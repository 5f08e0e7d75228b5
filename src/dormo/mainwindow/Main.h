#pragma once
// The main window: the work area for child windows, the classic menu and the status bar. It
// stays out of sight until the sign-in sequence has ended; the sequence runs from the message
// loop as the click of the hidden button BConnect.

#include <QPixmap>
#include <QPointer>
#include <QString>

#include "dormo/core/MainFormHooks.h"
#include "dormo/mainwindow/MainForm.h"
#include "dormo/mainwindow/PasekStanu.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolBar;
class TWindowMessages;
struct TWindowMessage;

class TFMain : public TMainForm, public TMainFormHooks
{
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    TPaneleStatusow* PaneleStatusow() const { return m_statusPanels; }

    QPushButton* BConnect;
    QMenuBar* MainMenu;
    QMenu* mWFDormo;
    QMenu* mOkna;
    QAction* mPonowneWejscie;
    QAction* mOProgramie;
    QAction* mKoniecPracyZProgramem;
    QAction* mWpisyDoPolaUwag;
    QAction* mOknaMinimalizuj;
    QAction* mOknaMaksymalizuj;
    QAction* mOknaPrzywroc;
    QAction* mOknaObokSiebie;
    // The classic toolbars' panel; none while no toolbar command exists.
    QToolBar* PanelTool = nullptr;
    QTimer* IdleTimer;
    QTimer* OpenPreviewAttachmentTimer;
    QPixmap BackGraphic;
    QPixmap LogoGraphic;
    TImageList IkonyStatusu;
    TImageList ToolSImagesNeu;

    // The sign-in sequence; true when it ran to its end. A failure of the sign-in, the
    // connections, the user row or any later step returns false with the reason already shown
    // (and the program then ends).
    bool BConnectClick();
    // The first activation of the process posts the sign-in; later ones do nothing.
    void FormActivate();
    // Asked when the window is to close: true lets it close.
    bool FormCloseQuery();
    void mPonowneWejscieClick();
    void mKoniecPracyZProgramemClick();
    void mOProgramieClick();
    void mWpisyDoPolaUwagClick();
    void AssignToolbars();
    bool SignedIn() const { return m_signedIn; }
    bool Closing() const { return m_closing; }

    int WorkAreaHeight() const override;
    // The status bar's settings in the program's option store: store writes, otherwise reads
    // with the value as default; any failure gives the value back.
    QVariant StatusBarSetting(TParametrStatusu* parameter, const QString& name, const QVariant& value, bool store);
    void IdleTimerTimer();
    // A message from another program of the family; false when it is not the main window's.
    bool Dispatch(const TWindowMessage& message);

    // What the core asks of the main window.
    void SetDatabasePanelText(const QString& parameter, const QString& text) override;
    void SetDatabasePanelIcon(int icon) override;
    void HideBeforeLogin() override;
    void RestoreAfterLogin() override;
    void SetCaption(const QString& caption) override;
    QWidget* MainWindow() const override { return const_cast<TFMain*>(this); }
    bool ActivateInWorkArea(QWidget* form) override;
    bool IsUserWindow(QWidget* form) const override { return TMainForm::IsUserWindow(form); }
    int ClientWidth() const override { return width(); }
    QList<QWidget*> ChildWindows() override { return ChildForms(); }
    bool IsPermanentForm(QWidget* window) override { return TMainForm::IsPermanentForm(window); }
    bool ShowInWorkArea(QWidget* form) override;
    void RegisterChildWindow(QWidget* form, int imageIndex) override;
    void UnregisterChildWindow(QWidget* form) override;
    void RefreshChildWindowTabs(QWidget* form) override;
    QList<QWidget*> RegisteredWindows() override;

    // Program-wide flags of the window: a failed sign-in closes without asking; the first
    // activation starts the sign-in.
    static inline bool CloseWithoutAsking = false;
    static inline bool FirstActivation = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool signIn();
    void afterSignIn();
    void enterEmptyContext();
    void buildMenu();
    void grabIfAsked();
    void closeFrameAfter(QObject* watched);

    TPaneleStatusow* m_statusPanels;
    TWindowMessages* m_messages = nullptr;
    bool m_signedIn = false;
    bool m_closing = false;
    bool m_contextUnchanged = false;
};

extern QPointer<TFMain> FMain;

// The short date format with a four-digit year and the one separator of the program's formats.
QString NormaliseShortDateFormat(QString format, QChar separator);

// Registers the main window (first) and the shared progress window (fifth) with start-up.
void RegisterMainWindow();
