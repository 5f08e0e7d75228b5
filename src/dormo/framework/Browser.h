#pragma once
// The list window of every record kind: a grid over the kind's list statement, with add, edit
// and delete through the record operations, print and export of the view, the window's position
// and the grid's layout kept per user, the locator, marked rows with the marked-only view (F7),
// the current-year view (F9), and the modal selection. A descendant sets its kind (SetKind) and
// its statement's parts (BrowseDataSet's SqlSource, SqlOrder, SqlMainID …) and its columns
// (DBGrid->AddCol) in its constructor, and overrides only what it needs of the protocol.

#include <functional>
#include <initializer_list>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class TADOCommand;
class TWFADODataSet;
class TWFDBGrid;

class TFBrowser : public QDialog, public TBrowserProtocol
{
    Q_OBJECT
public:
    explicit TFBrowser(QWidget* owner = nullptr);
    ~TFBrowser() override;

    // Controls of the form (objectName = member name).
    QFrame* PanelUp;
    QLabel* LBig;
    QLineEdit* ELocate;
    QToolButton* BZaznaczonyA;
    QToolButton* BZaznaczonyB;
    QToolButton* BInstynkt;
    QToolButton* BRokFiltruj;
    QToolButton* BWlasciwosciObiektu;
    QToolButton* BWyksiegowania;
    QLabel* lbInfo;
    QFrame* PanelDn;
    QPushButton* BSelect;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;
    QPushButton* BDrukuj;
    QPushButton* BEDokumenty;
    QPushButton* BOperacje00;
    QPushButton* BClose;
    // The key labels beside the buttons.
    QLabel* WFShortcutLocate;
    QLabel* WFShortcutSel;
    QLabel* WFShortcutIns;
    QLabel* WFShortcutUpd;
    QLabel* WFShortcutDel;
    QLabel* LDrukujShortcut;
    QLabel* LEDokumentyShortCut;
    QLabel* wfslOperacje00;
    QLabel* WFShortcutEsc;
    QFrame* PBrowser;
    QFrame* Panel2;
    QFrame* pnLinksAbstand;
    TWFDBGrid* DBGrid;
    TWFADODataSet* BrowseDataSet;
    QTimer* InitTimer;
    // The grid's context menu, made when first asked for (most lists are never right-clicked);
    // its items exist from the start.
    QMenu* BrowserMenu();
    QAction* mDodaj;
    QAction* mPopraw;
    QAction* mUsun;
    QAction* EksportujWidokCSV1;
    QAction* EksportujWidokXLSX1;
    QAction* mDrukuj;
    QAction* mKolumny;
    QAction* mPrzywrocDomyslnaKolejnosc;
    // The menu's "Pokaż" submenu (hidden until a list puts items in it and shows it).
    QMenu* mPokaz();
    QAction* mBlank1;
    QAction* mZdjecie;
    QAction* Edokumenty;
    // Marking of the list's rows (Ctrl+A, Ctrl+Shift+A, Ctrl+Shift+Q): offered where the grid has
    // its check column, hidden elsewhere.
    QAction* mSep3;
    QAction* Zaznaczwszystkie1;
    QAction* Odznaczwszystkie1;
    QAction* Odwrzaznaczenie1;

    // State.
    int BrowserKind = 0;
    QString SelectedKey = QStringLiteral("0");
    // 0 after construction, 3 selection dialog, 4 list window or modal list.
    int ListMode = 0;
    TADOCommand* Command = nullptr;
    bool InTransaction = false;
    bool OnQuickCommand = false;
    bool ReadOnly = false;
    // 1: without rows printing is disabled.
    int PrintNeedsRows = 0;
    QString LastEditResult;
    bool LastDeleteResult = false;
    QString MarkedFilter;
    QString YearColumn;
    // The date that stands in for an empty YearColumn in the current-year view; empty: none.
    QString YearFallbackColumn;
    int ParameterKey = 0;
    int OtherCompany = 0;
    QString ContextSuffix;

    void SetKind(int kind);
    int GetBrowserKind() const { return BrowserKind; }
    QVariant GetParameter(const QString& name) const;

    // The list-window protocol the data module drives (TBrowserProtocol).
    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;
    void AfterRefresh() override {}
    void PrepareBrowse(const QStringList* ids) override;
    void ShowBrowser() override;
    void RefreshBrowser() override;
    void ApplyFilter(bool reset) override;
    void CurrentMonthChanged() override {}

    // TBrowserProtocol.
    QWidget* Window() override { return this; }
    int Kind() const override { return BrowserKind; }
    void ApplyIdFilter(const QStringList& ids, bool reload) override;
    void RefreshGrid() override;
    void SetCaption(const QString& caption) override;

    // A modal list (Esc becomes F10, no selection).
    int ShowModalBrowser(TADOCommand* command);
    void ReadPosition();
    void SavePosition();
    // "BROW_POS " + class name without its first letter + " " + ListMode + ContextSuffix.
    QString PositionSection() const;
    void SetReadOnly();
    // Opens the kind's list restricted to the ids the statement's first column gives; null with
    // an alert when it gives none.
    static QWidget* OpenBrowserForQuery(int kind, int mode, const QString& sql);
    // The same for ids read by the caller (with bound values).
    static QWidget* OpenBrowserForIds(int kind, int mode, const QStringList& ids);
    void ApplyNextBrowserSql();

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BSelectClick();
    void BCloseClick();
    void BInstynktClick();
    void BZaznaczonyClick(QToolButton* sender);
    // 1 mark all rows of the view, 2 remove the marks, 3 invert them.
    void mZClick(int tag);
    void BRokFiltrujClick();
    void DBGridChangeCheckState();
    void DBGridHaveRows();
    void DBGridDontHaveRows();
    void DBGridDblClick();
    void DBGridEnter();
    void ELocateChange();
    void InitTimerTimer();
    void mKolumnyClick();
    void mDrukujClick();
    void EksportujWidok1Click();
    void EksportujWidokXLSXClick();
    void mPrzywrocDomyslnaKolejnoscClick();
    void mZdjecieClick();
    void EdokumentyClick();
    // Reloads a flagged list when the window is activated.
    void FormActivate();

protected:
    // A button with its shortcut label under it, added to the lower panel before the stretch and
    // "Zamknij"; the label is named after the button with "Shortcut".
    QPushButton* addLowerButton(const char* name, const QString& caption, const QString& key);
    // Runs once the descendant's constructor is done (on the first show or prepare).
    virtual void FormCreate();
    virtual void FormShow();
    virtual bool FormKeyDown(QKeyEvent* event);
    // A list's own key for one of its buttons: the first that the event's key and modifiers match
    // is pressed, when it is offered; true when one matched (pressed or not).
    struct TKeyButton
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QPushButton* Button;
    };
    bool PressKeyButton(QKeyEvent* event, std::initializer_list<TKeyButton> buttons);
    // The standard delete of the marked rows (or the current one) with its right, question and
    // refusals, for a list that offers the delete elsewhere than on its "Usuń" button.
    void DeleteRecords();
    // The keys of the marked rows as ids, or the current row's when none is marked.
    QList<int> MarkedOrCurrentIds() const;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs a handler; an Exception it raises is shown by the data module's handler.
    void RunHandler(const std::function<void()>& handler);
    // Sends "Dodaj", "Popraw" and "Usuń" (buttons and menu items) to the list's own handlers in
    // place of the standard record operations.
    void PrzejmijOperacje(const std::function<void()>& add, const std::function<void()>& edit,
                          const std::function<void()>& remove);

private:
    void buildForm();
    void ensureCreated();
    void initGrid();
    void pressIfEnabled(QPushButton* button);
    // Whether the window offers the button's operation: shown and enabled.
    static bool offers(const QPushButton* button);
    TRecordRequest recordRequest() const;
    void toggleMarkedView();
    QString markedCondition();
    void applySqlParts(TNextBrowserSql& parts);

    TNextBrowserSql m_nextSql;
    QMenu* m_browserMenu = nullptr;
    QMenu* m_showMenu = nullptr;

    bool m_created = false;
    bool m_shownOnce = false;
    // The rows a chooser opens with marked (their keys), set once its rows are read.
    QStringList m_initialMarks;
    // Whether BInsert and BDel were enabled when the grid first reported rows or none.
    int m_rememberedInsert = -1;
    int m_rememberedDel = -1;
};
