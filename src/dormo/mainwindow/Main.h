#pragma once
// The main window: the work area for child windows, the classic menu and the status bar. It
// stays out of sight until the sign-in sequence has ended; the sequence runs from the message
// loop as the click of the hidden button BConnect.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QVariant>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "dormo/core/EntryFormServices.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/mainwindow/MainForm.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "dormo/mainwindow/Toolbars.h"

class QAction;
class QDate;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolBar;
class RibbonMenu;
class TContextPopup;
class TRibbonControl;
class TAttachmentPreview;
class TDormoExchange;
class TMessaging;
class TVelmoCommon;
class TVelmoeOrvik;
class TVelmoFiscalo;
class TFPulpitInformacyjny;
class TWindowMessages;
struct TWindowMessage;

class TFMain : public TMainForm, public TMainFormHooks, public TEntryFormServices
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

    // The classic menu (MainMenu.cpp). Every item and submenu carries its name as objectName; a
    // submenu is reached as an item through its menu action.
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;

    // The menu-item table: the command ids 0-217 that the ribbon and the command search use, each
    // standing for one classic menu item (or none); the ribbon tabs' top-level menus; the context
    // a command needs (0 none, 1 partner, 2 company).
    static constexpr int CommandCount = 218;
    static constexpr int TabCount = 16;
    QAction* MenuItemOf(int id) const;
    // The entries the context menus fill when they are rebuilt (39, 133, 171: the last item made).
    void SetMenuItemOf(int id, QAction* item);
    QMenu* TabMenuOf(int index) const;
    static int CommandContext(int id);
    // Whether the item runs a command of its own when clicked.
    bool HasHandler(const QAction* item) const;
    // Whether the item is enabled, also while it is hidden (Qt reports a hidden action as
    // disabled; the menus keep the state they gave it).
    static bool IsItemEnabled(const QAction* item);
    // Why the menus grey the item: the reason given where it was greyed, or a general one.
    static QString DisabledReason(const QAction* item);
    // Runs the command of a ribbon control (kind 1 button, 3 drop-down, 4 split button, 8 label)
    // with its parameter text; failures are shown by the application's exception handler.
    void RibbonExecute(int id, int controlKind = 1, const QString& parameter = QString());
    // Runs a menu item's command as a click does: exceptions go to the application's handler.
    void RunMenuItem(QAction* item);

    // Which menu items the current context, company, user and options show and enable.
    void UpdateMenusForContext();
    // Enables or disables a menu item (and its ribbon control) by its name.
    void SetMenuItemEnabled(const QString& name, bool enabled) { setItemEnabled(name, enabled); }
    // The captions of the tax items for a year.
    void SetTaxMenuCaptions(int year);
    // The ribbon face ("NoweIkony" 2): null while the classic menu is up.
    RibbonMenu* Ribbon() const { return m_ribbon.get(); }
    bool HasRibbon() const override { return m_ribbon != nullptr; }
    void RemoveCommandKeyBindings(int command) override;
    void AddAction(int command, const QString& caption, int modifiers, int key) override;
    // The ribbon follows the menus (RibbonSync.cpp): a control takes its menu item's visible and
    // enabled state and the state text "VE", "VD", "HE" or "HD"; a tab its top-level menu's.
    void SyncRibbonItem(int id);
    void SyncRibbonTab(int index);
    // Around every change of the menus: the ribbon's commands are detached first; afterwards
    // every tab and control is synchronised, the commands attached again and the groups
    // shown or hidden by their controls.
    void DetachRibbonExecute();
    void SyncRibbon();
    void SelectRibbonTab(int index);
    // May the signed-in user see the company (kind 3) or partner (kind 1); a refusal is shown.
    bool CheckContextAccess(int kind, int id);
    // The context switch (Context.cpp): kind 0 empty, 1 partner, 2 company; remember adds the
    // context to the back/forward history. The only way the context changes.
    void SwitchContext(int kind, int id, bool remember) override;
    // The current accounting month (Month.cpp). A new year is refused (with the reason shown)
    // while the partner's taxation method or the company's activity kind is not set for it.
    bool CanChangeYear(int year, int month);
    // Stores the month in the entity's row, shows it, tells the open lists; a new year or record
    // kind reloads the context. Nothing in the empty context.
    void SetCurrentMonth(int year, int month);
    // The quick month command: the picker, then the change.
    void mPrzesunMiesiacClick();
    // The back/forward history of the contexts entered (History.cpp): display texts ("Wyjście",
    // "Osoba : ", "Firma : ", "Najem : " and the name), entity ids, the current position. The
    // drop-downs list the nine nearest entries each way, nearest first.
    QMenu* BackMenu = nullptr;
    QMenu* ForwardMenu = nullptr;
    void ResetHistory();
    // kind 1 partner, 2 company; drops every entry after the current one.
    void HistoryAdd(int kind, int id, const QString& name);
    // Enters the entry step places away; the position moves only when the context was entered.
    void HistoryGo(int step);
    void HistoryBack(int step);
    // HistoryGo for a click: failures go to the application's exception handler.
    void RunHistoryStep(int step);
    void UpdateHistoryControls();
    const QStringList& HistoryTexts() const { return m_historyTexts; }
    int HistoryPosition() const { return m_historyPosition; }
    // The menus that follow the context (ContextMenus.cpp): the partner's other companies above
    // fSer in mInneDzialalnosci, the company's partners above fSep in mUdzialowcyFirmy, the
    // company's VAT registers above vSep in mZdefiniowaneRejestryVAT and in RejestryMenu (the
    // registers button's drop-down), each mirrored in the ribbon's drop-downs.
    QMenu* RejestryMenu = nullptr;
    // The registers' pictures: 0 sales, 1 purchases, 2 two-sided, 3 distance selling.
    TImageList SubVatImages;
    static QPixmap SubVatPicture(int index);
    // The name of the register whose list is being opened.
    static inline QString NazwaOtwieranegoRejestru;
    void FillPartnerActivitiesMenu();
    // Also rebuilds the VAT registers' menus.
    void FillCompanyPartnersMenu();
    void RebuildVatRegisterMenu();
    void CompanyMenuItemClick(QAction* item);
    void PartnerMenuItemClick(QAction* item);
    void VatRegisterMenuItemClick(QAction* item);
    static void SetRibbonControlCaption(TRibbonControl* control, const QString& text);
    static QString GetRibbonControlCaption(TRibbonControl* control);
    // The partner or company row into the current partner or company; false when it lacks the
    // tax method or the record kind of its current month (nothing then changes).
    bool LoadPartner(int id);
    bool LoadCompany(int id);
    // Whether the user accepted the tax history of the company (or partner); false without a row.
    static bool HasTaxHistory(int id, bool company);
    // The user answered OK to the notice that the history was filled automatically.
    static inline bool PartnerHistoryToVerify = false;
    static inline bool CompanyHistoryToVerify = false;
    bool SwitchingContext() const { return m_switchingContext; }
    // On entering a ledger company: the month the art. 24d control runs from ("Miesiac24dPDOF",
    // set to this month on the first entry), and the notice that the continuous update is off.
    void InitArt24dControlMonth();
    void ShowArt24dAutoUpdateNotice(int flag);
    // The pop-up of work awaiting the end of the month (made on first use) and its notices: the
    // art. 24d reversals (link 1000) and the exchange differences (link 4000), shown by the
    // database's answers for the company and the month's last day; a click opens the ledger on
    // the command. Both notices show together when both apply.
    TContextPopup* XPC();
    void ShowMonthEndNotices(int companyId, const QDate& monthEnd);
    void ShowArt24dNotice();
    void ShowExchangeDifferenceNotice();
    void XPCItemClick(int id);
    void RunSalesRegisterAssetCheck();
    // On entering a company: the cash-method dates of its entries follow their payments, and the
    // remaining amounts of entries paid by several documents are recomputed, each in a
    // transaction of its own over the booking range. A failure is shown and leaves the entries
    // as they were; the switch goes on.
    void RecalculateCashMode(int flag, const QDate& from, const QDate& to);
    void UpdateMultipleSettlements(int flag, const QDate& from, const QDate& to);
    // On entering a VAT-paying ledger company in 2007: its column-13 expenses with VAT are tied to
    // their VAT register (one transaction; a failure is shown and changes nothing), and what was
    // done or is left to do shows in the results window. Other years and companies run nothing.
    void CheckLedger2007(int year);
    void RunLedgerCorrection2007();

    // How a companion program is started (full path and arguments; it is not waited for). An
    // empty text when it started, else the reason it did not. Tests install their own starter.
    using CompanionStarter = std::function<QString(const QString& program, const QStringList& arguments)>;
    static CompanionStarter SetCompanionStarter(CompanionStarter starter);
    // The classic toolbars (Toolbars.cpp): the panel and its four bars, the layout in the user's
    // settings file, each button refreshed from its menu item, the bars shown by their tags. The
    // bars are made when first asked for (the classic face, the configuration): until then the
    // layout read from the settings waits for them, and they come with the face, the context and
    // the history the window has then.
    QToolBar* PanelTool();
    TToolBar* ToolNav();
    TToolBar* ToolCompany();
    TToolBar* ToolPerson();
    TToolBar* ToolAlways();
    bool ToolbarsMade() const { return m_panelTool != nullptr; }
    void LoadToolbars(TIniFile& ini) override;
    void SaveToolbars(TIniFile& ini) override;
    void UpdateToolButton(TToolBar* bar, int index);
    void ArrangeToolbars(Toolbars::TEdge edge);
    Toolbars::TEdge ToolbarsEdge() const { return m_toolEdge; }
    // The bars' context bits, BPit5's command and every button after a change of the context.
    void ToolbarsFollowContext();
    // The buttons other commands reach, by their current indexes on their bars.
    int IdxKsiega = 1, IdxRejestry = 2, IdxZdarzenia = 3, IdxSamochody = 6, IdxVAT7 = 10;
    int IdxPit5 = 1, IdxBack = 0, IdxForward = 1;
    // The bars' pictures: 0 ToolImages with ToolHotImages, 1 ToolImages2020 ("NoweIkony" 1).
    int ToolImageSet = 0;
    QTimer* IdleTimer;
    QTimer* OpenPreviewAttachmentTimer;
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
    // The window commands.
    void mOknaKaskadaClick();
    void mOknaWPionieClick();
    void mOknaWPoziomieClick();
    void mOknaUporzadkujClick();
    void mDormoPomocClick();
    void mCoNowegoClick();
    void AssignToolbars();
    bool SignedIn() const { return m_signedIn; }
    bool Closing() const { return m_closing; }

    int WorkAreaHeight() const override;

    // The information dashboard's host, made on the first request; a later request first
    // minimises the other child windows.
    TFPulpitInformacyjny* OpenDashboard();
    void mPulpitInformacyjnyClick();
    void mZnajdzBiuroRachunkoweClick();
    void mCorvaneVelmoClick();
    // The tasks after the sign-in.
    void RunUpdater();
    void CheckDeclarationTemplates2008();
    void RepairDeclarationExtra();
    void RebuildReceipts();
    void ShowNewsPage();
    // The automatic preview of the selected entry's attachment (the ledger and VAT lists).
    void SetAutoPreviewAttachment(bool on) override;
    bool GetAutoPreviewAttachment() override;
    void ScheduleAttachmentPreview(int entryId) override;
    void OpenPreviewAttachmentTimerTimer();
    // The bridges to the companion libraries, each made on first use with the window's native id
    // and freed with the window; the context switch closes their windows before it and gives them
    // the new context after it, creating none.
    TDormoExchange* GetDormoExchange();
    TVelmoCommon* GetVelmoCommon();
    bool HasDormoExchange() const { return m_dormoExchange != nullptr; }
    bool HasVelmoCommon() const { return m_velmoCommon != nullptr; }
    // The e-office and tax-order bridges, made on first use like the others.
    TVelmoeOrvik* GetVelmoeOrvik();
    TVelmoFiscalo* GetVelmoFiscalo();
    bool HasVelmoeOrvik() const { return m_velmoeOrvik != nullptr; }
    bool HasVelmoFiscalo() const { return m_velmoFiscalo != nullptr; }
    // The partner's liabilities statement of its companion library.
    void mZestawWydatkowClick();
    void CloseCompanionWindows();
    void RefreshCompanionContexts();
    // The messenger to the document-inbox window and the window's own endpoint handle.
    TMessaging* Messaging() const override { return m_messaging.get(); }
    quint32 MessageHandle() const { return m_messageHandle; }
    // The entry forms' inbox button and attachment preview.
    void ExchangeInBox(QWidget* sender) override;
    void PreviewAttachment(int entryId) override;
    void OpenBufferAttachments(int entryId) override;
    QString InboxDocumentVatNumber(int documentId) override;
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
    std::unique_ptr<TProgressEntry> AddProgress(const QString& caption, int maximum) override;
    // "Parametry księgowania", as the menu runs it.
    void OpenBookingParameters() override;
    void RebuildCompanyMenus() override;

    // Program-wide flags of the window: a failed sign-in closes without asking; the first
    // activation starts the sign-in.
    static inline bool CloseWithoutAsking = false;
    static inline bool FirstActivation = true;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingCompany;
    struct PendingPartner;
    std::optional<PendingCompany> readCompany(int id);
    std::optional<PendingPartner> readPartner(int id);
    void commitCompany(const PendingCompany& company);
    void commitPartner(const PendingPartner& partner);

    bool signIn();
    void afterSignIn();
    void enterEmptyContext();
    void openDashboardAtSignIn();
    // The month panel of the status bar: its choice goes through CanChangeYear and SetCurrentMonth;
    // the window's own updates of the panel do not run its events.
    void BindStatusBarDate();
    void ShowCurrentMonthInStatusBar();
    void buildMenu();
    void grabIfAsked();
    void grabTour(const QString& folder);
    void closeFrameAfter(QObject* watched);

    // Menu building (MainMenu.cpp).
    using Handler = std::function<void(QAction* sender)>;
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, std::initializer_list<int> ids = {});
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, std::initializer_list<int> ids,
                     Handler handler);
    void buildCommandMenus();
    QAction* addSeparatorItem(QMenu* menu, const QString& name);
    void setItemVisible(const QString& name, bool visible);
    void setItemEnabled(const QString& name, bool enabled, const QString& reason = QString());

    // The commands (MainCommands.cpp).
    void openList(QAction* sender, int kind, int owner = 0, int image = -2,
                  const QList<std::pair<QString, QVariant>>& parameters = {});
    void runLater(QAction* sender, const QString& name);
    // "Diagnostyka przypisania kwot do kolumn lub stawek podatkowych".
    void mDiagnostykaKolumnClick();
    void runWindow(QAction* sender, const QString& className);
    void runBridge(QAction* sender, const QString& operation, bool waitCursor = false);
    void editCompanySettings(QAction* sender, int kind, bool bookingParameters);
    void editContextRecord(QAction* sender, int kind, bool company);
    void openPartnerRegisters(QAction* sender, bool yearLimited);
    void openDeclaration(QAction* sender, int type);
    void openCollectiveRegister(QAction* sender, int registerNumber);
    void refreshAfterImport();
    void runServiceCommand(QAction* sender, const QString& right, const QString& operation);
    void mDeklaracjeUdzialowcaClick(QAction* sender);
    void mDeklaracjePracownikowClick(QAction* sender);
    void mZapisyClick(QAction* sender);
    void mBlokowanieOkresowClick(QAction* sender);
    // Rebuilds the current company's domestic VAT registers for the month, or for the calendar
    // quarter of a quarterly VAT payer, after the right check; the register lists are refreshed.
    void mAktualizacjaRejestrowClick();
    void mKojarzenieZapisowClick(QAction* sender);
    void mImportDokumentowClick(QAction* sender);
    void mVelmoExchangeInBoxClick(QAction* sender);
    void mSzukanieMenuClick(QAction* sender);
    void mEdeklaracjeClick(QAction* sender);
    void meDokumentyClick(QAction* sender);
    void mKomunikatyFakultatywneClick(QAction* sender);
    void mVATUEClick(QAction* sender, bool corrective);
    void mZaliczkaNaPodatekDochodowyClick(QAction* sender);
    void mObliczenieRyczaltuClick(QAction* sender);
    void mSzczegolyDeklaracjiUdzialowcaClick(QAction* sender);
    void mKonfiguracjaInterfejsClick(QAction* sender);
    void mFirmyJednoosoboweClick(QAction* sender);
    void mZmianaHaslaClick(QAction* sender);
    void mUzytkownicyClick(QAction* sender);

    // The generated items of a context menu: those above its fixed item go (after the click
    // that may be running on one of them); a new one carries its record's id as its data.
    void removeContextItems(QMenu* menu, const QString& fixedItem);
    void forgetContextItem(QAction* item);
    QAction* makeContextItem(QMenu* menu, const QString& caption, int tag, Handler handler);
    std::unique_ptr<QMenu> m_rejestryMenu;
    void createRibbon();
    void buildToolbars();
    void assignClassicToolbars();
    void makeToolbars();
    // Reads the layout through read(key, default) into the bars, which exist.
    void applyToolbarLayout(const std::function<QString(const QString&, const QString&)>& read);
    void updateHistoryButtons();
    Toolbars::TEdge m_toolEdge = Toolbars::Top;
    QToolBar* m_panelTool = nullptr;
    TToolBar* m_toolNav = nullptr;
    TToolBar* m_toolCompany = nullptr;
    TToolBar* m_toolPerson = nullptr;
    TToolBar* m_toolAlways = nullptr;
    // The classic face is up (its bars are shown when made).
    bool m_classicFace = false;
    // The layout read from the settings while the bars were not made yet, key to value.
    std::optional<QHash<QString, QString>> m_pendingToolbarLayout;
    // The history changed after that layout was read.
    bool m_historyAfterToolbarLayout = false;
    void openRibbonDropDown(int id);
    // A drop-down button of the ribbon with no command of its own: a click opens its drop-down.
    static bool IsRibbonDropDownWithoutHandler(int id);

    QWidget* m_menuArea = nullptr;
    std::unique_ptr<RibbonMenu> m_ribbon;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<const QAction*, Handler> m_handlers;
    std::array<QAction*, CommandCount> m_menuItems{};
    std::array<QMenu*, TabCount> m_tabMenuItems{};

    TPaneleStatusow* m_statusPanels;
    TWindowMessages* m_messages = nullptr;
    std::unique_ptr<TAttachmentPreview> m_attachmentPreview;
    // Destroyed in this order: the exchange bridge, the messenger, the common services.
    std::unique_ptr<TVelmoCommon> m_velmoCommon;
    std::unique_ptr<TMessaging> m_messaging;
    std::unique_ptr<TDormoExchange> m_dormoExchange;
    std::unique_ptr<TVelmoeOrvik> m_velmoeOrvik;
    std::unique_ptr<TVelmoFiscalo> m_velmoFiscalo;
    quint32 m_messageHandle = 0;
    bool m_signedIn = false;
    bool m_closing = false;
    bool m_contextUnchanged = false;
    bool m_switchingContext = false;
    std::unique_ptr<QMenu> m_backMenu;
    std::unique_ptr<QMenu> m_forwardMenu;
    QStringList m_historyTexts;
    QStringList m_historyIds;
    int m_historyPosition = 0;
};

extern QPointer<TFMain> FMain;

// The short date format with a four-digit year and the one separator of the program's formats.
QString NormaliseShortDateFormat(QString format, QChar separator);

// Registers the main window (first) and the shared progress window (fifth) with start-up.
void RegisterMainWindow();

// The e-office and tax-order commands, their menu tests and the liabilities statement, as the
// menus and the ribbon reach them by name; they act on the main window of the moment.
void RegisterPortalCommands();
