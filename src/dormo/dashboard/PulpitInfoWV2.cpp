#include "dormo/dashboard/PulpitInfoWV2.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Tex.h"
#include "dormo/core/Url.h"
#include "platform/base/HandleException.h"
#include "platform/db/Field.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

QPointer<TFPulpitInformacyjnyWV2> FPulpitInformacyjnyWV2;

namespace {

// The maker's addresses; settings with these defaults.
QString dashboardNewsAddress()
{
    return qEnvironmentVariable("DORMO_NEWS_SITE", QStringLiteral("https://www.velmo.pl/aktualnosci"));
}

QString dashboardProbeAddress()
{
    return qEnvironmentVariable("DORMO_PROBE_URL", QStringLiteral("https://uslugi.velmo.pl/"));
}

constexpr int kDashboardProbeTimeoutMs = 1000;

void dashboardProbe(QObject* context, TFPulpitInformacyjnyWV2::TProbeAnswer done)
{
    auto* network = new QNetworkAccessManager(context);
    QNetworkRequest request{QUrl(dashboardProbeAddress())};
    request.setTransferTimeout(kDashboardProbeTimeoutMs);
    QNetworkReply* reply = network->head(request);
    // Name look-up and connection count too: after a second the probe gives up.
    QTimer::singleShot(kDashboardProbeTimeoutMs, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, context, [network, reply, done = std::move(done)] {
        // Any answer of the server counts: the connection works.
        const bool online = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (!online)
            THandleException::SaveToEventLog(QStringLiteral("Pulpit informacyjny: brak połączenia z ") +
                                                 dashboardProbeAddress() + QStringLiteral(": ") + reply->errorString(),
                                             EVENTLOG_INFORMATION_TYPE);
        network->deleteLater();
        done(online);
    });
}

TFPulpitInformacyjnyWV2::TConnectionProbe& dashboardProbeFunction()
{
    static TFPulpitInformacyjnyWV2::TConnectionProbe probe;
    return probe;
}

QToolButton* dashboardButton(QWidget* bar, const char* name, int left, QStyle::StandardPixmap icon,
                             const QString& hint, bool toggle)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    button->setGeometry(left, 4, 20, 19);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TFPulpitInformacyjnyWV2::TFPulpitInformacyjnyWV2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FPulpitInformacyjnyWV2"));
    setWindowTitle(QStringLiteral("Pulpit informacyjny"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    PanelNawigacja = new QWidget(this);
    PanelNawigacja->setObjectName(QStringLiteral("PanelNawigacja"));
    PanelNawigacja->setFixedHeight(27);
    UkryjPokazZakladki = dashboardButton(PanelNawigacja, "UkryjPokazZakladki", 7, QStyle::SP_TitleBarShadeButton,
                                         QStringLiteral("Zwiń/rozwiń listę opcji pulpitu informacyjnego"), true);
    UkryjZakladkiPoWybraniu =
        dashboardButton(PanelNawigacja, "UkryjZakladkiPoWybraniu", 35, QStyle::SP_TitleBarUnshadeButton,
                        QStringLiteral("Ukryj listę pulpitu informacyjnego po wybraniu opcji"), true);
    StronaDoTylu = dashboardButton(PanelNawigacja, "StronaDoTylu", 62, QStyle::SP_ArrowBack,
                                   QStringLiteral("Cofnij do poprzedniej strony"), false);
    StronaDoPrzodu = dashboardButton(PanelNawigacja, "StronaDoPrzodu", 90, QStyle::SP_ArrowForward,
                                     QStringLiteral("Idź do następnej strony"), false);
    OdswierzStrone = dashboardButton(PanelNawigacja, "OdswierzStrone", 120, QStyle::SP_BrowserReload,
                                     QStringLiteral("Odśwież stronę <F5>"), false);
    ZamknijPulpit = dashboardButton(PanelNawigacja, "ZamknijPulpit", 150, QStyle::SP_TitleBarCloseButton,
                                    QStringLiteral("Zamknij pulpit."), false);
    UruchomPultpitNaStarcie = new QCheckBox(QStringLiteral("Uruchom pulpit informacyjny na starcie"), PanelNawigacja);
    UruchomPultpitNaStarcie->setObjectName(QStringLiteral("UruchomPultpitNaStarcie"));
    UruchomPultpitNaStarcie->setFocusPolicy(Qt::NoFocus);
    UruchomPultpitNaStarcie->setToolTip(
        QStringLiteral("Panel może być uruchamiany automatycznie po zalogowaniu się do programu"));
    UruchomPultpitNaStarcie->move(182, 5);
    UruchomPultpitNaStarcie->adjustSize();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PanelNawigacja);
    column->addStretch(1);

    for (QToolButton* button : {StronaDoTylu, StronaDoPrzodu, OdswierzStrone, UkryjPokazZakladki})
        connect(button, &QToolButton::clicked, this, [this, button] { NawigacjaClick(button); });
    connect(UruchomPultpitNaStarcie, &QCheckBox::clicked, this, [this] { NawigacjaClick(UruchomPultpitNaStarcie); });
    connect(UkryjZakladkiPoWybraniu, &QToolButton::clicked, this, &TFPulpitInformacyjnyWV2::UkryjZakladkiPoWybraniuClick);
    connect(ZamknijPulpit, &QToolButton::clicked, this, &TFPulpitInformacyjnyWV2::ZamknijPulpitClick);
    // The window's keys come before the web view's and before the main window's own keys
    // (Esc there ends the program).
    qApp->installEventFilter(this);

    // The browser-emulation setting of another platform's web control means nothing to this
    // web view: the window only takes the start option.
    UruchomPultpitNaStarcie->setChecked(ProgramOptions::UruchomPulpitInformacyjnyNaStarcie);
    FPulpitInformacyjnyWV2 = this;
}

TFPulpitInformacyjnyWV2::~TFPulpitInformacyjnyWV2()
{
    // The view's widget is a child of this window and goes with it.
    if (FPulpitInformacyjnyWV2 == this)
        FPulpitInformacyjnyWV2 = nullptr;
}

QMdiSubWindow* TFPulpitInformacyjnyWV2::frame() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TFPulpitInformacyjnyWV2::showEvent(QShowEvent* event)
{
    // The view is made once the window has come into sight and the events of the moment have
    // run, so the main window shows first and the web engine loads after it.
    if (!m_webBrowser)
        QTimer::singleShot(0, this, [this] { createView(); });
    QWidget::showEvent(event);
}

void TFPulpitInformacyjnyWV2::createView()
{
    if (m_webBrowser || m_viewFailure)
        return;
    auto* column = static_cast<QVBoxLayout*>(layout());
    try {
        m_webBrowser = CreateWebView(this);
    } catch (const Exception& e) {
        // The window stays with its reason in place of the pages.
        THandleException::SaveToEventLog(e, QStringLiteral("Pulpit informacyjny"));
        m_viewFailure = new QLabel(e.Message, this);
        m_viewFailure->setObjectName(QStringLiteral("BrakPrzegladarki"));
        m_viewFailure->setWordWrap(true);
        m_viewFailure->setAlignment(Qt::AlignCenter);
        delete column->takeAt(1);
        column->addWidget(m_viewFailure, 1);
        return;
    }
    delete column->takeAt(1);
    column->addWidget(m_webBrowser->Widget(), 1);
    setFocusProxy(m_webBrowser->Widget());
    flush();
}

void TFPulpitInformacyjnyWV2::Navigate(const QString& address)
{
    m_pending.append(address);
    flush();
}

void TFPulpitInformacyjnyWV2::flush()
{
    if (!m_webBrowser || m_probing)
        return;
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& address : pending)
        m_webBrowser->Navigate2(address);
}

QString TFPulpitInformacyjnyWV2::PageAddress(int page)
{
    static const char* const codes[] = {"akt", "wpr", "zbr"};
    if (page < 1 || page > 3)
        throw Exception(QStringLiteral("Nieznana strona pulpitu informacyjnego: %1").arg(page));
    return AddProgramUrlParams(dashboardNewsAddress(), QString::fromLatin1(codes[page - 1]));
}

void TFPulpitInformacyjnyWV2::ShowPage(int page)
{
    Navigate(PageAddress(page));
    if (!m_closingRequested && UkryjZakladkiPoWybraniu->isChecked()) {
        UkryjPokazZakladki->setChecked(true);
        NawigacjaClick(UkryjPokazZakladki);
    }
}

QString TFPulpitInformacyjnyWV2::ParameterSignal(const QList<std::pair<QString, QString>>& parameters)
{
    QString address = DashboardParameterAddress() + QStringLiteral("/aktualnosci/index.html");
    for (const auto& [name, value] : parameters)
        address += u'&' + name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return address;
}

QString TFPulpitInformacyjnyWV2::ServerDescription()
{
    // Only the engine's version text: nothing of the server's host (processors, memory,
    // restart) goes to the page.
    Tex version(QStringLiteral("select version()"));
    return version.Eof() ? QString() : version[0]->AsString();
}

void TFPulpitInformacyjnyWV2::IsInternetAvailable(QObject* context, TProbeAnswer done)
{
    if (dashboardProbeFunction())
        dashboardProbeFunction()(context, std::move(done));
    else
        dashboardProbe(context, std::move(done));
}

TFPulpitInformacyjnyWV2::TConnectionProbe TFPulpitInformacyjnyWV2::SetConnectionProbe(TConnectionProbe probe)
{
    return std::exchange(dashboardProbeFunction(), std::move(probe));
}

void TFPulpitInformacyjnyWV2::sendEvent(const QString& event)
{
    Navigate(DashboardEventAddress(event));
}

void TFPulpitInformacyjnyWV2::SendStartSignals()
{
    // Whatever is asked while the probe runs waits behind the signals.
    m_probing = true;
    IsInternetAvailable(this, [this](bool online) { startSignals(online); });
}

void TFPulpitInformacyjnyWV2::startSignals(bool online)
{
    const QStringList asked = std::exchange(m_pending, {});
    m_probing = false;
    if (!online) {
        sendEvent(QStringLiteral("offline"));
    } else {
        sendEvent(QStringLiteral("online"));
        const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        Navigate(ParameterSignal({{QStringLiteral("uprMKonto"), flag(TAktualnyUzytkownik::AllowMojeKonto)},
                                  {QStringLiteral("uprVAV"), flag(TAktualnyUzytkownik::AllowVAV)}}));
        Navigate(ParameterSignal({{QStringLiteral("sqlversion"), ServerDescription()}}));
    }
    m_pending.append(asked);
    flush();
}

void TFPulpitInformacyjnyWV2::FitToMainWindow()
{
    if (!MainFormHooks)
        return;
    const int width = MainFormHooks->ClientWidth();
    const int height = MainFormHooks->WorkAreaHeight();
    QWidget* outer = frame() ? static_cast<QWidget*>(frame()) : this;
    if (width <= 0 || height <= 0)
        return;
    QSize size(width, height);
    // The work area scrolls to windows larger than it; the dashboard is its background and never
    // reaches past the room the area has without scroll bars.
    if (QMdiArea* area = frame() ? frame()->mdiArea() : nullptr)
        size = size.boundedTo(area->maximumViewportSize());
    outer->setGeometry(0, 0, size.width(), size.height());
}

void TFPulpitInformacyjnyWV2::NawigacjaClick(QObject* sender)
{
    if (sender == StronaDoTylu) {
        if (m_webBrowser)
            m_webBrowser->GoBack();
    } else if (sender == StronaDoPrzodu) {
        if (m_webBrowser)
            m_webBrowser->GoForward();
    } else if (sender == OdswierzStrone) {
        if (m_webBrowser)
            m_webBrowser->Refresh2();
    } else if (sender == UkryjPokazZakladki) {
        sendEvent(UkryjPokazZakladki->isChecked() ? QStringLiteral("hidemenu") : QStringLiteral("showmenu"));
    } else if (sender == UruchomPultpitNaStarcie) {
        ProgramOptions::UruchomPulpitInformacyjnyNaStarcie = UruchomPultpitNaStarcie->isChecked();
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("UruchomPulpitInformacyjnyNaStarcie"),
                                     ProgramOptions::UruchomPulpitInformacyjnyNaStarcie, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    }
}

void TFPulpitInformacyjnyWV2::UkryjZakladkiPoWybraniuClick()
{
    sendEvent(UkryjZakladkiPoWybraniu->isChecked() ? QStringLiteral("autohidemenuon")
                                                   : QStringLiteral("autohidemenuoff"));
}

void TFPulpitInformacyjnyWV2::requestClose()
{
    m_closingRequested = true;
    if (QMdiSubWindow* outer = frame())
        outer->close();
    else
        close();
}

void TFPulpitInformacyjnyWV2::ZamknijPulpitClick()
{
    requestClose();
}

void TFPulpitInformacyjnyWV2::FormActivate()
{
    UruchomPultpitNaStarcie->setChecked(ProgramOptions::UruchomPulpitInformacyjnyNaStarcie);
}

bool TFPulpitInformacyjnyWV2::HandleKey(int key, Qt::KeyboardModifiers modifiers, bool run)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    QObject* sender = nullptr;
    if (key == Qt::Key_F5)
        sender = OdswierzStrone;
    else if (ctrl && key == Qt::Key_Left)
        sender = StronaDoTylu;
    else if (ctrl && key == Qt::Key_Right)
        sender = StronaDoPrzodu;
    else if (key != Qt::Key_Escape)
        return false;
    if (!run)
        return true;
    if (sender)
        NawigacjaClick(sender);
    else
        requestClose();
    return true;
}

bool TFPulpitInformacyjnyWV2::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (HandleKey(key->key(), key->modifiers(), type == QEvent::KeyPress)) {
                // Claimed: no shortcut takes the key, and its press comes here.
                event->accept();
                return true;
            }
        }
    }
    // The frame keeps to the work area's top left at the work area's size, behind the others.
    if (watched == frame()) {
        switch (event->type()) {
        case QEvent::Move:
            if (frame()->pos() != QPoint(0, 0))
                QTimer::singleShot(0, this, [this] { FitToMainWindow(); });
            break;
        case QEvent::WindowActivate:
            FormActivate();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_PulpitInfoWV2.cpp"
