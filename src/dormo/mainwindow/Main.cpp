#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/ContextPartners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Messaging.h"
#include "dormo/core/MonthHook.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/Startup.h"
#include "dormo/core/UserIni.h"
#include "dormo/dashboard/AttachmentPreview.h"
#include "dormo/dashboard/Dashboard.h"
#include "dormo/dashboard/PostLogin.h"
#include "dormo/dashboard/PulpitInformacyjny.h"
#include "dormo/dashboard/Telemetry.h"
#include "dormo/dashboard/VelmoWebView2.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/DateSectionOnClick.h"
#include "dormo/integrations/VelmoFiscalo.h"
#include "dormo/integrations/VelmoeOrvik.h"
#include "dormo/integrations/DormoExchange.h"
#include "dormo/integrations/VelmoCommon.h"
#include "dormo/integrations/VelmoUpdate.h"
#include "dormo/mainwindow/About.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/MenuSearch.h"
#include "dormo/mainwindow/Progress.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "dormo/mainwindow/WindowMessages.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

QPointer<TFMain> FMain;

namespace {

const QString kCaption = QStringLiteral("Velmo Dormo wersja 9.20.0");
constexpr int kMessageNotice = 0x8001;

// The work area: the wallpaper (a gradient from top to bottom) over it and the logo in its
// bottom-right corner.
class TWorkArea : public QMdiArea
{
public:
    TWorkArea(TFMain* owner) : QMdiArea(owner), m_owner(owner)
    {
        // A window that cannot be made as small as the area (a list whose buttons need more
        // width than a small main window gives) is scrolled to, so none of it is out of reach.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    // The wallpaper and the logo stay where they are while the windows scroll: the scroll moved
    // their pixels with the windows, so the whole area is drawn again.
    void scrollContentsBy(int dx, int dy) override
    {
        QMdiArea::scrollContentsBy(dx, dy);
        if (ProgramOptions::PokazTapete)
            viewport()->update();
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (!ProgramOptions::PokazTapete) {
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        // Filled as a gradient: a stretched picture would cost a scaled copy of every pixel.
        QLinearGradient gradient(0, area.top(), 0, area.bottom());
        gradient.setColorAt(0, QColor(0xe9, 0xef, 0xf6));
        gradient.setColorAt(1, QColor(0xc5, 0xd5, 0xe8));
        painter.fillRect(event->rect(), gradient);
        const QPixmap& logo = m_owner->LogoGraphic;
        if (!logo.isNull())
            painter.drawPixmap(area.width() - logo.width(), area.height() - logo.height(), logo);
    }

private:
    TFMain* m_owner;
};

// The logo is a picture of the program's name (drawing its text would load a font of its own
// at start-up).
QPixmap logo()
{
    const QString file = QStringLiteral(":/dormo/mainwindow/logo.png");
    QPixmap picture(file);
    if (picture.isNull())
        THandleException::SaveToEventLog(QStringLiteral("Brak obrazu ") + file, EVENTLOG_ERROR_TYPE);
    return picture;
}

// The style's picture at 16 pixels: the style's own pixmap (its icon would read the picture's
// files in every size first).
QPixmap standardPicture(QStyle::StandardPixmap kind)
{
    const QPixmap picture = QApplication::style()->standardPixmap(kind);
    if (picture.width() <= 16 && picture.height() <= 16)
        return picture;
    return picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The status panels' pictures: 0 month, 1 entity, 2 not connected, 3 indicators, 4 progress,
// 5 encrypted, 6 encrypted with reduced security, 7 not encrypted.
constexpr QStyle::StandardPixmap kPanelIcons[] = {
    QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon,          QStyle::SP_MessageBoxCritical,
    QStyle::SP_MessageBoxInformation,  QStyle::SP_BrowserReload,        QStyle::SP_DialogApplyButton,
    QStyle::SP_MessageBoxWarning,      QStyle::SP_DriveHDIcon,
};

constexpr QStyle::StandardPixmap kWindowIcons[] = {
    QStyle::SP_FileIcon,          QStyle::SP_DirIcon,           QStyle::SP_FileDialogListView,
    QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon,  QStyle::SP_DriveHDIcon,
    QStyle::SP_ComputerIcon,      QStyle::SP_DesktopIcon,       QStyle::SP_TrashIcon,
    QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogContentsView, QStyle::SP_DriveNetIcon,
    QStyle::SP_DirOpenIcon,       QStyle::SP_FileLinkIcon,      QStyle::SP_DirLinkIcon,
    QStyle::SP_DialogSaveButton,  QStyle::SP_DialogOpenButton,  QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion, QStyle::SP_BrowserReload,    QStyle::SP_ArrowRight,
    QStyle::SP_MediaPlay,         QStyle::SP_DialogHelpButton,  QStyle::SP_FileDialogNewFolder,
    QStyle::SP_DriveCDIcon,       QStyle::SP_DriveFDIcon,
};

template <std::size_t N>
void setStandardPictures(TImageList& list, const QStyle::StandardPixmap (&kinds)[N])
{
    list.SetMaker(int(N), [&kinds](int index) { return standardPicture(kinds[index]); });
}

void logLine(const QString& text)
{
    THandleException::SaveToEventLog(text, EVENTLOG_INFORMATION_TYPE);
}

void resetWindowFlags()
{
    TFMain::CloseWithoutAsking = false;
    TFMain::FirstActivation = true;
}

[[maybe_unused]] const bool g_flagsRegistered = (RegisterStateReset(&resetWindowFlags), true);

void reportException(QObject* sender, const Exception& e)
{
    if (DataM)
        DataM->ApplicationException(sender, e);
    else
        THandleException::SaveToEventLog(e, QString());
}

} // namespace

QString NormaliseShortDateFormat(QString format, QChar separator)
{
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    for (QChar candidate : {u'-', u'.', u','}) {
        if (format.contains(candidate)) {
            format.replace(candidate, separator);
            break;
        }
    }
    return format;
}

TFMain::TFMain(QWidget* parent) : TMainForm(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setMinimumSize(900, 600);
    auto* area = new TWorkArea(this);
    area->setObjectName(QStringLiteral("WorkArea"));
    setWorkArea(area);
    setCentralWidget(area);

    setStandardPictures(IkonyStatusu, kPanelIcons);
    setStandardPictures(ToolSImagesNeu, kWindowIcons);
    statusBar()->setObjectName(QStringLiteral("PanelStatusu"));
    statusBar()->setFixedHeight(23);
    QPalette white = statusBar()->palette();
    white.setColor(QPalette::Window, Qt::white);
    statusBar()->setPalette(white);
    statusBar()->setAutoFillBackground(true);
    m_statusPanels = new TPaneleStatusow(statusBar(), &IkonyStatusu, &ToolSImagesNeu);
    BindStatusBarDate();

    SetHelpContext(this, 1003);
    setWindowTitle(kCaption);
    // Dates show a four-digit year with the program's one separator.
    ShortDateFormat = NormaliseShortDateFormat(ShortDateFormat, DateSeparator);

    UstawMiesiacAktualny() = [this](int year, int month) { SetCurrentMonth(year, month); };
    buildMenu();
    // The VAT registers' drop-down of the registers button, filled when a company is entered.
    m_rejestryMenu = std::make_unique<QMenu>();
    RejestryMenu = m_rejestryMenu.get();
    RejestryMenu->setObjectName(QStringLiteral("RejestryMenu"));
    SubVatImages.SetMaker(4, &TFMain::SubVatPicture);
    // The history drop-downs stand apart from the window's menus (which the ribbon and the
    // command search read).
    m_backMenu = std::make_unique<QMenu>();
    m_forwardMenu = std::make_unique<QMenu>();
    BackMenu = m_backMenu.get();
    BackMenu->setObjectName(QStringLiteral("BackMenu"));
    ForwardMenu = m_forwardMenu.get();
    ForwardMenu->setObjectName(QStringLiteral("ForwardMenu"));
    ResetHistory();

    m_statusPanels->OnSetting = [this](TParametrStatusu* parameter, const QString& name, const QVariant& value,
                                       bool store) { return StatusBarSetting(parameter, name, value, store); };
    // The date panel's test and action belong to the current-month operations; until they
    // exist, the panel's month is only shown.

    BConnect = new QPushButton(QStringLiteral("BConnect"), this);
    BConnect->setObjectName(QStringLiteral("BConnect"));
    BConnect->hide();
    connect(BConnect, &QPushButton::clicked, this, [this] {
        if (!BConnectClick()) {
            // The failing step has shown its reason; the program ends without asking.
            CloseWithoutAsking = true;
            close();
        }
    });

    IdleTimer = new QTimer(this);
    IdleTimer->setObjectName(QStringLiteral("IdleTimer"));
    IdleTimer->setInterval(300000);
    connect(IdleTimer, &QTimer::timeout, this, &TFMain::IdleTimerTimer);
    OpenPreviewAttachmentTimer = new QTimer(this);
    OpenPreviewAttachmentTimer->setObjectName(QStringLiteral("OpenPreviewAttachmentTimer"));
    OpenPreviewAttachmentTimer->setInterval(400);
    m_attachmentPreview = std::make_unique<TAttachmentPreview>(
        OpenPreviewAttachmentTimer, [this](int entryId) { GetVelmoCommon()->PokazZalacznikDokumentu(entryId); });
    // The one messenger to the document-inbox window; the window's endpoint hands it every
    // message and always takes it.
    m_messageHandle = TMessageEndpoints::Register([this](const TMessageEnvelope& envelope) {
        if (m_messaging)
            m_messaging->ReceiveMessage(envelope);
        return 0;
    });
    m_messaging = std::make_unique<TMessaging>(m_messageHandle);
    InstallUsageLog();
    RegisterPortalCommands();

    m_messages = new TWindowMessages([this](const TWindowMessage& message) { Dispatch(message); }, this);

    FMain = this;
    MainFormHooks = this;
    EntryFormServices = this;
    SetDashboardOpener([] { return FMain ? FMain->OpenDashboard() : nullptr; });
    // FormCreate: the window belongs to the context from here on.
    if (Ctx)
        Ctx->SetParentForm(this);
    qApp->installEventFilter(this);
    qApp->installEventFilter(new TDateSectionOnClick(this));
}

TFMain::~TFMain()
{
    qApp->removeEventFilter(this);
    UstawMiesiacAktualny() = nullptr;
    IdleTimer->stop();
    OpenPreviewAttachmentTimer->stop();
    if (Ctx && Ctx->GetParentForm() == this)
        Ctx->SetParentForm(nullptr);
    // The bridges go in this order; messages still queued are dropped with the messenger.
    m_dormoExchange.reset();
    TMessageEndpoints::Unregister(m_messageHandle);
    m_messaging.reset();
    m_velmoCommon.reset();
    m_velmoeOrvik.reset();
    m_velmoFiscalo.reset();
    // The attachments shown from the document buffer go with the program.
    TVelmoeOrvik::RemoveAttachmentFiles();
    if (MainFormHooks == this)
        MainFormHooks = nullptr;
    if (EntryFormServices == this)
        EntryFormServices = nullptr;
    delete m_statusPanels;
    m_statusPanels = nullptr;
    m_ribbon.reset();
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::buildMenu()
{
    // The menu area holds the classic menu and, for the ribbon face, the ribbon under it.
    m_menuArea = new QWidget(this);
    m_menuArea->setObjectName(QStringLiteral("MenuArea"));
    auto* column = new QVBoxLayout(m_menuArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MainMenu = new QMenuBar(m_menuArea);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    column->addWidget(MainMenu);
    setMenuWidget(m_menuArea);
    buildCommandMenus();
    SetTaxMenuCaptions(QDate::currentDate().year());
}

void TFMain::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    // The sign-in runs from the message loop, after the activation has finished.
    QTimer::singleShot(0, BConnect, &QPushButton::click);
}

void TFMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    TMainForm::changeEvent(event);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    // The program's idle: after user input the idle timer runs again (once per stretch of
    // inactivity). An interval of 0 keeps it off.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (!IdleTimer->isActive() && IdleTimer->interval() > 0)
            IdleTimer->start();
        break;
    case QEvent::Close:
        closeFrameAfter(watched);
        break;
    default:
        break;
    }
    return TMainForm::eventFilter(watched, event);
}

bool TFMain::signIn()
{
    // The database is made ready once per process, before the first sign-in reads its users. Its
    // connection stays open until the program's own connections are: on an SQLite file they all
    // share it, where each new one would read the whole schema again.
    TADOConnection prepared;
    if (TConnectionString::GetConnectionString().isEmpty() &&
        !dormo::PrepareDatabase(dormo::ResolveDatabase(QApplication::arguments()), &prepared))
        return false;
    if (!DataM || !DataM->SignIn())
        return false;
    if (!DataM->OpenConnections())
        return false;
    LogoGraphic = logo();
    try {
        return DataM->LoadCurrentUser(TVelmoAdmin::UserName(), QString());
    } catch (const Exception& e) {
        reportException(this, e);
        return false;
    }
}

void TFMain::afterSignIn()
{
    DataM->LoadUserIni();
    DataM->LoadUserPreferences();
    DataM->LoadConfiguration();
    {
        // The panels' choices in one statement.
        const TOpcjeSystemowe::TOdczytZbiorczy atOnce(TOpcjeSystemowe::ScopeProgram, 0, {0});
        m_statusPanels->PersistVisibility(false);
    }
    DataM->DeleteOldHistory();
    RunUpdater();
    AssignToolbars();
    enterEmptyContext();
    CheckDeclarationTemplates2008();
    RepairDeclarationExtra();
    RebuildReceipts();
    IdleTimer->setInterval(ProgramOptions::InterwalOnIdle * ProgramOptions::InterwalOnIdleN * 1000);
    // The program is idle once the sign-in is done: the first stretch of inactivity counts from here.
    if (IdleTimer->interval() <= 0)
        IdleTimer->stop();
    else
        IdleTimer->start();
    openDashboardAtSignIn();
    ShowNewsPage();
    // Mail left waiting in the outbox when the program last ended goes on now.
    try {
        RunRegisteredWindow(QStringLiteral("ePoczta::WznowWysylanie"), this);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString());
    }
    m_signedIn = true;
}

void TFMain::openDashboardAtSignIn()
{
    if (!ProgramOptions::UruchomPulpitInformacyjnyRaz && !ProgramOptions::UruchomPulpitInformacyjnyNaStarcie)
        return;
    // Without its browser the dashboard stays closed at sign-in: the event log tells why, and a
    // command that asks for it tells the user.
    TFPulpitInformacyjny* dashboard = OpenDashboard();
    if (dashboard->Mode() == 3)
        dashboard->ShowPage(1);
    if (ProgramOptions::UruchomPulpitInformacyjnyRaz) {
        ProgramOptions::UruchomPulpitInformacyjnyRaz = false;
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("UruchomPulpitInformacyjnyRaz"), false, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    }
}

TFPulpitInformacyjny* TFMain::OpenDashboard()
{
    if (FPulpitInformacyjny) {
        // The user's windows make way for the dashboard (when it can be shown at all).
        if (FPulpitInformacyjny->Mode() == 3)
            SetChildWindowsState(Qt::WindowMinimized);
        return FPulpitInformacyjny;
    }
    // The dashboard is one of the program's permanent windows: a context switch leaves it open.
    return new TFPulpitInformacyjny(this, WorkArea(), [](QWidget* window) { RegisterPermanentForm(window); });
}

void TFMain::mPulpitInformacyjnyClick()
{
    OpenDashboard()->ShowPage(1);
}

void TFMain::mZnajdzBiuroRachunkoweClick()
{
    OpenDashboard()->ShowPage(3);
}

void TFMain::mCorvaneVelmoClick()
{
    OpenDashboard()->ShowPage(2);
}

void TFMain::RunUpdater()
{
    TVelmoUpdate launcher;
    PostLogin::RunUpdater([&] { launcher.Uruchom(); }, [&] { launcher.RejestrujLogowanie(); });
}

void TFMain::CheckDeclarationTemplates2008()
{
    PostLogin::CheckDeclarationTemplates2008();
}

void TFMain::RepairDeclarationExtra()
{
    PostLogin::RepairDeclarationExtra();
}

void TFMain::RebuildReceipts()
{
    PostLogin::RebuildReceipts();
}

void TFMain::ShowNewsPage()
{
    PostLogin::ShowNewsPage();
}

void TFMain::SetAutoPreviewAttachment(bool on)
{
    m_attachmentPreview->SetAutoPreviewAttachment(on);
}

bool TFMain::GetAutoPreviewAttachment()
{
    return m_attachmentPreview->GetAutoPreviewAttachment();
}

TDormoExchange* TFMain::GetDormoExchange()
{
    if (!m_dormoExchange)
        m_dormoExchange = std::make_unique<TDormoExchange>(quintptr(winId()), m_messageHandle);
    return m_dormoExchange.get();
}

TVelmoCommon* TFMain::GetVelmoCommon()
{
    if (!m_velmoCommon)
        m_velmoCommon = std::make_unique<TVelmoCommon>(quintptr(winId()));
    return m_velmoCommon.get();
}

void TFMain::CloseCompanionWindows()
{
    if (m_dormoExchange)
        m_dormoExchange->CloseAllWindows();
    if (m_velmoCommon)
        m_velmoCommon->CloseAllWindows();
}

void TFMain::RefreshCompanionContexts()
{
    if (m_dormoExchange)
        m_dormoExchange->OdswiezKontekst();
    if (m_velmoCommon)
        m_velmoCommon->OdswiezKontekst();
    if (m_velmoeOrvik)
        m_velmoeOrvik->OdswiezKontekst();
    if (m_velmoFiscalo)
        m_velmoFiscalo->OdswiezKontekst();
}

void TFMain::ExchangeInBox(QWidget* /*sender*/)
{
    TWaitCursor wait;
    mVelmoExchangeInBoxClick(Item(QStringLiteral("mVelmoExchangeInBox")));
}

void TFMain::PreviewAttachment(int entryId)
{
    SetAutoPreviewAttachment(true);
    GetVelmoCommon()->PokazZalacznikDokumentu(entryId);
}

void TFMain::ScheduleAttachmentPreview(int entryId)
{
    m_attachmentPreview->ScheduleAttachmentPreview(entryId);
}

void TFMain::OpenPreviewAttachmentTimerTimer()
{
    m_attachmentPreview->OpenPreviewAttachmentTimerTimer();
}

bool TFMain::BConnectClick()
{
    if (!signIn())
        return false;
    try {
        afterSignIn();
    } catch (const Exception& e) {
        // A step after the sign-in failed: the program is not ready for work. The failure is
        // shown and the program ends, as after a failed sign-in.
        reportException(this, e);
        return false;
    }
    if (m_messages->ServerPath().isEmpty() && m_messages->Listen())
        logLine(QStringLiteral("Nasłuch komunikatów: ") + m_messages->ServerPath());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    grabIfAsked();
    return true;
}

void TFMain::grabIfAsked()
{
    // DORMO_GRAB=file: a picture of the signed-in main window is written there and the program
    // ends (for the documentation's screenshot).
    const QString file = qEnvironmentVariable("DORMO_GRAB");
    if (file.isEmpty())
        return;
    // DORMO_GRAB_RIBBON=file: the ribbon's picture as well.
    const QString ribbonFile = qEnvironmentVariable("DORMO_GRAB_RIBBON");
    // DORMO_GRAB_TOUR=folder: then a list (lista.png), its record form (formularz.png) and a
    // dialog (okno-dialogowe.png), each reached by its command as a user reaches it.
    const QString tour = qEnvironmentVariable("DORMO_GRAB_TOUR");
    // Without a window manager nothing maximises the window: it takes the whole screen itself.
    if (QScreen* display = screen())
        setGeometry(display->availableGeometry());
    QTimer::singleShot(1500, this, [this, file, ribbonFile, tour] {
        if (!grab().save(file, "PNG"))
            THandleException::SaveToEventLog(QStringLiteral("Nie można zapisać pliku ") + file, EVENTLOG_ERROR_TYPE);
        if (!ribbonFile.isEmpty() && m_ribbon && !m_ribbon->Bar()->grab().save(ribbonFile, "PNG"))
            THandleException::SaveToEventLog(QStringLiteral("Nie można zapisać pliku ") + ribbonFile,
                                             EVENTLOG_ERROR_TYPE);
        if (!tour.isEmpty())
            grabTour(tour);
        CloseWithoutAsking = true;
        close();
    });
}

void TFMain::grabTour(const QString& folder)
{
    const auto save = [folder](QWidget* widget, const QString& name) {
        const QString path = folder + u'/' + name;
        if (!widget || !widget->grab().save(path, "PNG"))
            THandleException::SaveToEventLog(QStringLiteral("Nie można zapisać pliku ") + path, EVENTLOG_ERROR_TYPE);
    };
    // A modal window is pictured once it has shown and laid itself out, then closed.
    const auto pictureModal = [this, save](const QString& name) {
        QTimer::singleShot(1200, this, [save, name] {
            QWidget* modal = QApplication::activeModalWidget();
            save(modal, name);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else if (modal)
                modal->close();
        });
    };
    const auto settle = [] {
        QEventLoop wait;
        QTimer::singleShot(1200, &wait, &QEventLoop::quit);
        wait.exec();
    };
    // DORMO_GRAB_TOUR_ITEM names the list's command (the standard remarks unless given).
    const QString item = qEnvironmentVariable("DORMO_GRAB_TOUR_ITEM", QStringLiteral("mWpisyDoPolaUwag"));
    RunMenuItem(Item(item));
    settle();
    save(this, QStringLiteral("lista.png"));
    const QList<TFBrowser*> lists = findChildren<TFBrowser*>();
    if (!lists.isEmpty()) {
        pictureModal(QStringLiteral("formularz.png"));
        lists.constLast()->BInsert->click();
    }
    pictureModal(QStringLiteral("okno-dialogowe.png"));
    RunMenuItem(Item(QStringLiteral("mOProgramie")));
}

void TFMain::enterEmptyContext()
{
    // The empty context: the status bar shows no entity and no month. The accounting month stays
    // as the last company or partner left it, as the context switch to the empty context leaves it.
    if (Ctx)
        Ctx->SetState(TContext::Empty);
    for (TParametrStatusu* parameter : m_statusPanels->PanelWybor->Parameters())
        parameter->SetText(QString());
    m_statusPanels->PanelData->SetDate(TDateTime());
    UpdateMenusForContext();
}

void TFMain::closeFrameAfter(QObject* watched)
{
    // A window of the work area that closes itself ("Zamknij", Esc) takes its frame with it, so
    // no empty frame stays behind and a maximised frame gives back the title and the wallpaper.
    // The frame is closed once the window's own close has run: a refused close keeps both.
    auto* form = qobject_cast<QWidget*>(watched);
    auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    if (!frame || frame->mdiArea() != WorkArea())
        return;
    // (The frame may already have hidden itself with its window: it is closed and freed all the
    // same, which gives the work area back.)
    QTimer::singleShot(0, frame, [frame, closing = QPointer<QWidget>(form)] {
        if (closing && !closing->isHidden())
            return;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->close();
    });
}

void TFMain::AssignToolbars()
{
    logLine(QStringLiteral("Przypisywanie pasków narzędzi..."));
    if (ProgramOptions::NoweIkony == 2) {
        // The ribbon face: the ribbon in place of the classic menu and toolbars.
        logLine(QStringLiteral("Before Skin->Enabled = true;"));
        Skin().SetEnabled(true);
        logLine(QStringLiteral("After Skin->Enabled = true;"));
        MainMenu->hide();
        createRibbon();
        m_classicFace = false;
        if (m_panelTool)
            m_panelTool->hide();
    } else {
        assignClassicToolbars();
    }
    logLine(QStringLiteral("Paski narzędzi przypisane"));
}

bool TFMain::FormCloseQuery()
{
    if (DataM) {
        if (QWidget* registers = DataM->FindOpenBrowser(29, 0, -1)) {
            registers->close();
            return false;
        }
    }
    m_closing = true;
    bool canClose = true;
    if (!CloseWithoutAsking) {
        bool configure = false;
        {
            TFClosing closing(this);
            canClose = UiService::Current().RunModal(closing) == QDialog::Accepted;
            configure = closing.ConfigurationAsked();
        }
        if (configure)
            OpenArchiveConfiguration();
    }
    if (!canClose)
        m_closing = false;
    return canClose;
}

void TFMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    IdleTimer->stop();
    OpenPreviewAttachmentTimer->stop();
    // The main window's end is the program's end.
    QCoreApplication::quit();
}

void TFMain::mKoniecPracyZProgramemClick()
{
    close();
}

void TFMain::mPonowneWejscieClick()
{
    try {
        m_signedIn = false;
        DataM->EditConnection->Exec(
            QStringLiteral("update kp_uzytkownik set hostprocess = '',adres_ip = '',id_firmy = :firma,"
                           "id_udzialowca = :udzialowiec,nr_spid = Null where id = :id"),
            {{QStringLiteral("firma"), TAktualnaFirma::ID},
             {QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
             {QStringLiteral("id"), TAktualnyUzytkownik::ID}});
        CloseChildWindows(false);
        enterEmptyContext();
        Dormos::ZapiszPlikiINIUzytkownika();
        m_statusPanels->PersistVisibility(true);
        DataM->CloseConnections();
        m_ribbon.reset();
    } catch (const Exception& e) {
        reportException(this, e);
        return;
    }
    if (!BConnectClick()) {
        CloseWithoutAsking = true;
        close();
    }
}

void TFMain::mOProgramieClick()
{
    TFAbout about(this);
    UiService::Current().RunModal(about);
}

int TFMain::WorkAreaHeight() const
{
    int h = height();
    if (MainMenu && MainMenu->isVisible())
        h -= MainMenu->height();
    if (m_panelTool && m_panelTool->isVisible())
        h -= m_panelTool->height();
    if (statusBar()->isVisible())
        h -= statusBar()->height();
    if (m_ribbon && m_ribbon->Bar())
        h -= m_ribbon->Bar()->BarHeight();
    return h;
}

QVariant TFMain::StatusBarSetting(TParametrStatusu*, const QString& name, const QVariant& value, bool store)
{
    const QVariant stored = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value;
    try {
        if (store) {
            TOpcjeSystemowe::ZapiszOpcje(name, stored.toString(), TOpcjeSystemowe::KindNumber,
                                         TOpcjeSystemowe::ScopeProgram, 0, 0);
            return value;
        }
        return TOpcjeSystemowe::OdczytajOpcje(name, stored.toString(), TOpcjeSystemowe::KindNumber,
                                              TOpcjeSystemowe::ScopeProgram, 0, 0);
    } catch (const Exception& e) {
        // The status bar goes on with the value it has; the cause is in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("Pasek stanu: opcja %1").arg(name));
        return value;
    }
}

void TFMain::IdleTimerTimer()
{
    // Once per stretch of inactivity: the next key or click starts it again.
    IdleTimer->stop();
}

bool TFMain::Dispatch(const TWindowMessage& message)
{
    if (message.message == kMessageNotice && message.wParam != 0 && message.lParam != 0) {
        THandleException::SaveToEventLog(QStringLiteral("Komunikat - ID babazy(%1) ID w tabeli (%2)")
                                             .arg(message.wParam)
                                             .arg(message.lParam),
                                         EVENTLOG_INFORMATION_TYPE);
        return true;
    }
    // The document inbox's notifications (message 74) go to the messenger, which is not
    // part of this program yet: like every other message they are left to the default handling.
    return false;
}

void TFMain::SetDatabasePanelText(const QString& parameter, const QString& text)
{
    if (TParametrStatusu* p = m_statusPanels->PanelBaza->Parameter(parameter))
        p->SetText(text);
}

void TFMain::SetDatabasePanelIcon(int icon)
{
    m_statusPanels->PanelBaza->SetIcon(icon);
}

void TFMain::HideBeforeLogin()
{
    TMainForm::HideBeforeLogin();
}

void TFMain::RestoreAfterLogin()
{
    // The window comes into sight only when the whole sign-in sequence has run.
    TMainForm::RestoreAfterLogin();
}

void TFMain::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

namespace {

// A window opens whole inside the work area where it can, and with its left and top edges in
// sight where it cannot (its buttons and its first columns are there). A place saved on a larger
// screen may lie outside the area, and the area itself places a window wider than it flush right.
// A window is never made smaller than its controls need: its frame would cut off the right end
// of its button row; the work area scrolls to what lies beyond it instead.
void keepInWorkArea(QMdiSubWindow* frame, const QSize& area)
{
    if (area.isEmpty() || frame->isMaximized() || frame->isMinimized())
        return;
    frame->resize(frame->size().boundedTo(area).expandedTo(frame->minimumSizeHint()));
    const QRect placed = frame->geometry();
    frame->move(std::max(0, std::min(placed.x(), area.width() - placed.width())),
                std::max(0, std::min(placed.y(), area.height() - placed.height())));
}

} // namespace

bool TFMain::ShowInWorkArea(QWidget* form)
{
    if (!form || !WorkArea())
        return false;
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!frame)
        frame = WorkArea()->addSubWindow(form);
    frame->setWindowTitle(form->windowTitle());
    connect(form, &QWidget::windowTitleChanged, frame, &QWidget::setWindowTitle, Qt::UniqueConnection);
    frame->show();
    form->show();
    keepInWorkArea(frame, WorkArea()->viewport()->size());
    WorkArea()->setActiveSubWindow(frame);
    return true;
}

bool TFMain::ActivateInWorkArea(QWidget* form)
{
    auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    if (!frame || frame->mdiArea() != WorkArea())
        return false;
    if (frame->isMinimized())
        frame->showNormal();
    frame->show();
    WorkArea()->setActiveSubWindow(frame);
    return true;
}

void TFMain::RegisterChildWindow(QWidget* form, int imageIndex)
{
    if (!form)
        return;
    TPanelStatusuOkna* panel = m_statusPanels->PanelOkna;
    panel->AddWindow(form, imageIndex);
    panel->RefreshTabs(form);
    // A window that goes without unregistering itself leaves the register all the same.
    connect(form, &QObject::destroyed, panel, [panel, form] { panel->RemoveWindow(form); });
}

void TFMain::UnregisterChildWindow(QWidget* form)
{
    m_statusPanels->PanelOkna->RemoveWindow(form);
}

void TFMain::RefreshChildWindowTabs(QWidget* form)
{
    m_statusPanels->PanelOkna->RefreshTabs(form);
}

namespace {
class StatusBarProgressEntry final : public TProgressEntry
{
public:
    explicit StatusBarProgressEntry(std::unique_ptr<TPostep> entry) : m_entry(std::move(entry)) {}
    void StepBy(int step) override { m_entry->StepBy(step); }

private:
    std::unique_ptr<TPostep> m_entry;
};
} // namespace

std::unique_ptr<TProgressEntry> TFMain::AddProgress(const QString& caption, int maximum)
{
    if (!m_statusPanels || !m_statusPanels->PanelPostep)
        return nullptr;
    return std::make_unique<StatusBarProgressEntry>(m_statusPanels->PanelPostep->AddProgress(caption, maximum));
}

QList<QWidget*> TFMain::RegisteredWindows()
{
    QList<QWidget*> forms;
    TPanelStatusuOkna* panel = m_statusPanels->PanelOkna;
    for (int i = 0; i < panel->Count(); ++i)
        if (QWidget* form = panel->FormAt(i))
            forms.append(form);
    return forms;
}

void RegisterMainWindow()
{
    RegisterDashboard();
    // From here on every record operation is checked against the signed-in user's rights.
    InstallRightsCheck();
    RegisterContextCommands();
    RegisterMenuSearch();
    RegisterLaunchers();
    RegisterWebView2();
    RegisterLongLivedWindow(1, QStringLiteral("TFMain"), [] {
        auto* window = new TFMain();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The main window is never shown before the sign-in: it starts the sign-in itself.
        window->FormActivate();
        return static_cast<QObject*>(window);
    });
    RegisterLongLivedWindow(5, QStringLiteral("TFProgress"), [] {
        auto* progress = new TFProgress(FMain);
        RegisterPermanentForm(progress);
        return static_cast<QObject*>(progress);
    });
}

#include "moc_Main.cpp"
