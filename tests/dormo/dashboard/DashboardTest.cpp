// The information dashboard as the main window opens it at sign-in and from its commands (with a
// recording web view and a scripted connection probe), the signals it sends the page, its keys
// and placement; and one page loaded by the real web view from a local HTTP server.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QWebEngineView>

#include <unistd.h>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/dashboard/Dashboard.h"
#include "dormo/dashboard/PulpitInfoWV2.h"
#include "dormo/dashboard/PulpitInformacyjny.h"
#include "dormo/dashboard/WebView.h"
#include "dormo/mainwindow/About.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"

namespace {

const QString kDashboardPassword = QStringLiteral("Haslo-pulpitu-1");

// What the page is asked for, in order: "nav <address>", "refresh", "back", "forward".
class RecordingView final : public TQOR_WebView2
{
public:
    RecordingView(QWidget* parent, QStringList* log) : m_widget(new QWidget(parent)), m_log(log) {}
    QWidget* Widget() override { return m_widget; }
    void Navigate2(const QString& address) override { m_log->append(QStringLiteral("nav ") + address); }
    void Refresh2() override { m_log->append(QStringLiteral("refresh")); }
    void GoBack() override { m_log->append(QStringLiteral("back")); }
    void GoForward() override { m_log->append(QStringLiteral("forward")); }

private:
    QWidget* m_widget;
    QStringList* m_log;
};

QString dashboardEvent(const char* word)
{
    return QStringLiteral("nav ") + DashboardEventAddress(QString::fromLatin1(word));
}

class DashboardTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        RegisterDashboard();
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kDashboardPassword.toUtf8());
        qputenv("DORMO_NEWS_SITE", "https://strony.test/aktualnosci");
        m_factory = SetWebViewFactory([this](QWidget* parent) { return std::make_unique<RecordingView>(parent, &Log); });
        m_probe = TFPulpitInformacyjnyWV2::SetConnectionProbe(
            [this](QObject*, TFPulpitInformacyjnyWV2::TProbeAnswer done) { done(Online); });
        Window = std::make_unique<TFMain>();
        // No sign-in posted by the window's first activation: each test signs in itself.
        TFMain::FirstActivation = false;
    }
    void TearDown() override
    {
        Window.reset();
        SetWebViewFactory(m_factory);
        TFPulpitInformacyjnyWV2::SetConnectionProbe(m_probe);
        qunsetenv("DORMO_NEWS_SITE");
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    void SignIn()
    {
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void SignInAgain()
    {
        Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
            form.EUzytkownik->setText(QStringLiteral("Administrator"));
            form.EHaslo->setText(kDashboardPassword);
            form.accept();
        });
        Window->mPonowneWejscieClick();
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    // The window shown now, or null; a closed one has gone once its deletion ran.
    TFPulpitInformacyjnyWV2* Dashboard()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return FPulpitInformacyjnyWV2;
    }
    QMdiSubWindow* Frame() { return Dashboard() ? qobject_cast<QMdiSubWindow*>(Dashboard()->parentWidget()) : nullptr; }
    QVariant UserOption(const char* name)
    {
        return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(name), QVariant(), TOpcjeSystemowe::KindNumber,
                                              TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    }
    // A key pressed while the dashboard has the focus (the main window's own keys wait behind it).
    void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(target->window());
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
    }
    // The start signals of a new window as they reach the page when the probe answers "online".
    QStringList OnlineStart() const
    {
        const QString user = TAktualnyUzytkownik::AllowMojeKonto ? QStringLiteral("true") : QStringLiteral("false");
        const QString vav = TAktualnyUzytkownik::AllowVAV ? QStringLiteral("true") : QStringLiteral("false");
        return {dashboardEvent("online"),
                QStringLiteral("nav ") +
                    TFPulpitInformacyjnyWV2::ParameterSignal({{QStringLiteral("uprMKonto"), user},
                                                              {QStringLiteral("uprVAV"), vav}}),
                QStringLiteral("nav ") + TFPulpitInformacyjnyWV2::ParameterSignal(
                                             {{QStringLiteral("sqlversion"), TFPulpitInformacyjnyWV2::ServerDescription()}})};
    }
    QString Page(const char* code) const
    {
        return QStringLiteral("nav https://strony.test/aktualnosci?opr=%1&prg=2&nw=9.20.0").arg(QLatin1String(code));
    }

    std::unique_ptr<TFMain> Window;
    QStringList Log;
    bool Online = true;

private:
    TWebViewFactory m_factory;
    TFPulpitInformacyjnyWV2::TConnectionProbe m_probe;
};

// First sign-in: the once-option opens the dashboard on page 1, behind every child window, and is
// used up; the second sign-in opens it through the start option; with the box cleared nothing.
TEST_F(DashboardTest, SignInOpensTheDashboardOnceAndThenOnlyWithTheStartOption)
{
    SignIn();
    ASSERT_NE(Dashboard(), nullptr);
    EXPECT_EQ(Log, OnlineStart() + QStringList{Page("akt")});
    EXPECT_EQ(Frame()->mdiArea(), Window->WorkArea());
    EXPECT_FALSE(Frame()->windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(Dashboard()->windowTitle(), QStringLiteral("Pulpit informacyjny"));
    EXPECT_EQ(UserOption("UruchomPulpitInformacyjnyRaz").toInt(), 0);
    EXPECT_FALSE(ProgramOptions::UruchomPulpitInformacyjnyRaz);
    EXPECT_TRUE(Dashboard()->UruchomPultpitNaStarcie->isChecked());

    // A user's window opened later lies above it; the dashboard is permanent, not the user's.
    auto* other = new QLabel(QStringLiteral("okno"));
    Window->ShowInWorkArea(other);
    Window->WorkArea()->setActiveSubWindow(Frame());
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->WorkArea()->subWindowList(QMdiArea::StackingOrder).first(), Frame());
    EXPECT_FALSE(Window->IsUserWindow(Dashboard()));
    EXPECT_FALSE(Window->RegisteredWindows().contains(Dashboard()));
    Window->CloseChildWindows(false);
    ASSERT_NE(Dashboard(), nullptr);

    PressKey(Dashboard(), Qt::Key_Escape);
    EXPECT_EQ(Dashboard(), nullptr);
    Log.clear();
    SignInAgain();
    ASSERT_NE(Dashboard(), nullptr);
    EXPECT_EQ(Log, OnlineStart() + QStringList{Page("akt")});

    Dashboard()->UruchomPultpitNaStarcie->click();
    EXPECT_EQ(UserOption("UruchomPulpitInformacyjnyNaStarcie").toInt(), 0);
    Dashboard()->ZamknijPulpit->click();
    EXPECT_EQ(Dashboard(), nullptr);
    Log.clear();
    SignInAgain();
    EXPECT_EQ(Dashboard(), nullptr);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u'\n').toStdString();
}

// For the system's administrator (root) the browser does not run without its sandbox. Sign-in
// goes on quietly, but each command meant to show the dashboard says why nothing opens and how
// to have it.
TEST_F(DashboardTest, WithoutItsBrowserTheDashboardsCommandsSayWhyNothingOpens)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the browser is refused only to the system's administrator";
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    SetWebViewFactory(nullptr);
    SignIn();
    EXPECT_EQ(Dashboard(), nullptr);
    EXPECT_EQ(Ui->Messages(), QStringList{});
    for (const char* item : {"mPulpitInformacyjny", "mPulpitInformacyjny2", "mZnajdzBiuroRachunkowe", "mCorvaneVelmo"}) {
        SCOPED_TRACE(item);
        const qsizetype before = Ui->Messages().size();
        Ui->ExpectMessage(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1"));
        RunOfferedCommand(*Window, QString::fromLatin1(item));
        const QStringList shown = Ui->Messages().mid(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Pulpit informacyjny nie jest dostępny: przeglądarka nie działa "
                                                       "z uprawnieniami administratora systemu (root)")))
            << shown[0].toStdString();
        EXPECT_EQ(Dashboard(), nullptr);
    }
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u'\n').toStdString();
}

// The commands: each shows its page; a dashboard closed with Esc comes back as a new window that
// sends its start signals again, "offline" alone when the probe fails. The maker's link of the
// about window shows page 2.
TEST_F(DashboardTest, CommandsShowTheirPagesAndAClosedDashboardStartsAgain)
{
    SignIn();
    ASSERT_NE(Dashboard(), nullptr);
    Log.clear();
    RunOfferedCommand(*Window, QStringLiteral("mZnajdzBiuroRachunkowe"));
    RunOfferedCommand(*Window, QStringLiteral("mCorvaneVelmo"));
    RunOfferedCommand(*Window, QStringLiteral("mPulpitInformacyjny2"));
    EXPECT_EQ(Log, (QStringList{Page("zbr"), Page("wpr"), Page("akt")}));

    PressKey(Dashboard(), Qt::Key_Escape);
    ASSERT_EQ(Dashboard(), nullptr);
    Log.clear();
    Online = false;
    RunOfferedCommand(*Window, QStringLiteral("mPulpitInformacyjny"));
    ASSERT_NE(Dashboard(), nullptr);
    EXPECT_EQ(Log, (QStringList{dashboardEvent("offline"), Page("akt")}));

    Log.clear();
    {
        TFAbout about(Window.get());
        about.LinkClick(about.Link_Strona);
    }
    EXPECT_EQ(Log, QStringList{Page("wpr")});
}

// The navigation bar and the keys; with the list set to hide after a choice, showing a page hides
// it, but not once closing was asked for.
TEST_F(DashboardTest, NavigationBarKeysAndTheAutoHiddenList)
{
    SignIn();
    TFPulpitInformacyjnyWV2* window = Dashboard();
    ASSERT_NE(window, nullptr);
    Log.clear();
    window->StronaDoTylu->click();
    window->StronaDoPrzodu->click();
    window->OdswierzStrone->click();
    PressKey(window, Qt::Key_F5);
    PressKey(window, Qt::Key_Left, Qt::ControlModifier);
    PressKey(window, Qt::Key_Right, Qt::ControlModifier);
    window->UkryjPokazZakladki->click();
    window->UkryjPokazZakladki->click();
    window->UkryjZakladkiPoWybraniu->click();
    EXPECT_EQ(Log, (QStringList{QStringLiteral("back"), QStringLiteral("forward"), QStringLiteral("refresh"),
                                QStringLiteral("refresh"), QStringLiteral("back"), QStringLiteral("forward"),
                                dashboardEvent("hidemenu"), dashboardEvent("showmenu"), dashboardEvent("autohidemenuon")}));

    Log.clear();
    window->ShowPage(3);
    EXPECT_EQ(Log, (QStringList{Page("zbr"), dashboardEvent("hidemenu")}));
    EXPECT_TRUE(window->UkryjPokazZakladki->isChecked());

    window->UkryjPokazZakladki->setChecked(false);
    window->ZamknijPulpit->click();
    Log.clear();
    window->ShowPage(1);
    EXPECT_EQ(Log, QStringList{Page("akt")});
}

// The window keeps to the work area: moved away it comes back to the top left, and the main
// window's resize fits it again.
TEST_F(DashboardTest, TheDashboardFillsTheWorkAreaFromItsTopLeft)
{
    SignIn();
    ASSERT_NE(Frame(), nullptr);
    Window->resize(1300, 900);
    QCoreApplication::processEvents();
    QMdiArea* area = Window->WorkArea();
    const QSize room = area->maximumViewportSize();
    EXPECT_EQ(Frame()->geometry(), QRect(0, 0, std::min(Window->ClientWidth(), room.width()),
                                         std::min(Window->WorkAreaHeight(), room.height())));
    Frame()->move(40, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame()->pos(), QPoint(0, 0));
    // A style that draws a frame round the work area takes room the main window's own sums do
    // not see: the dashboard still keeps within the area, which shows no scroll bars for it.
    area->setFrameShape(QFrame::Box);
    area->setLineWidth(3);
    Window->resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_LE(Frame()->width(), area->maximumViewportSize().width());
    EXPECT_LE(Frame()->height(), area->maximumViewportSize().height());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

// The parameters the page gets are encoded; the server is described by its engine's version only.
TEST_F(DashboardTest, ParameterSignalsAreEncodedAndTheServerGivesOnlyItsVersion)
{
    EXPECT_EQ(TFPulpitInformacyjnyWV2::ParameterSignal({{QStringLiteral("a"), QStringLiteral("x&b=ł y")},
                                                        {QStringLiteral("c"), QStringLiteral("1")}}),
              DashboardParameterAddress() + QStringLiteral("/aktualnosci/index.html&a=x%26b%3D%C5%82%20y&c=1"));
    const QString version = TFPulpitInformacyjnyWV2::ServerDescription();
    EXPECT_TRUE(version.startsWith(TestsRunOnServer() ? QStringLiteral("PostgreSQL ") : QStringLiteral("SQLite ")))
        << version.toStdString();
    EXPECT_FALSE(version.contains(QStringLiteral("procesor"), Qt::CaseInsensitive));
}

// One answer of a local HTTP server: the page records every signal it receives in its title.
class LocalPageServer : public QTcpServer
{
public:
    LocalPageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    const QByteArray page =
                        "<html><head><title>strona</title><script>"
                        "window.addEventListener('dormo', function (e) { document.title += '|' + e.detail; });"
                        "</script></head><body>Aktualności</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
    }
};

// Runs the events until done answers true or a generous limit for a loaded machine has passed;
// the tests wait for the page, they do not time it.
void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST_F(DashboardTest, TheRealWebViewLoadsThePageAndPassesTheSignalsOn)
{
    // The engine's sandbox refuses to run for the administrator (as on a CI machine).
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    LocalPageServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    qputenv("DORMO_NEWS_SITE", QStringLiteral("http://127.0.0.1:%1/aktualnosci").arg(server.serverPort()).toUtf8());
    SetWebViewFactory(nullptr);

    TFPulpitInformacyjnyWV2 window;
    window.resize(800, 600);
    window.SendStartSignals();
    window.ShowPage(1);
    window.show();
    EXPECT_EQ(window.WebBrowser(), nullptr); // made once the window's showing has run
    QCoreApplication::processEvents();
    ASSERT_NE(window.WebBrowser(), nullptr);
    auto* view = qobject_cast<QWebEngineView*>(window.WebBrowser()->Widget());
    ASSERT_NE(view, nullptr);
    const QString expected = QStringLiteral("strona|online|/aktualnosci/index.html&uprMKonto=false&uprVAV=false");
    WaitFor([&] { return view->title().startsWith(expected); });
    EXPECT_TRUE(view->title().startsWith(expected)) << view->title().toStdString();
    EXPECT_EQ(view->url().path(), QStringLiteral("/aktualnosci"));
}

// Without an answer from the site the page says in the program's language what is wrong and how to
// try again; F5 then asks for the same page, which shows once the site answers.
TEST_F(DashboardTest, AnUnreachableSiteGetsAnExplanationAndF5TriesAgain)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    LocalPageServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close(); // nobody answers on the port for now
    qputenv("DORMO_NEWS_SITE", QStringLiteral("http://127.0.0.1:%1/aktualnosci").arg(port).toUtf8());
    SetWebViewFactory(nullptr);

    TFPulpitInformacyjnyWV2 window;
    window.resize(800, 600);
    window.ShowPage(1);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_NE(window.WebBrowser(), nullptr);
    auto* view = qobject_cast<QWebEngineView*>(window.WebBrowser()->Widget());
    ASSERT_NE(view, nullptr);
    const QString unreachable = QStringLiteral("Pulpit informacyjny: strona niedostępna");
    WaitFor([&] { return view->title() == unreachable; });
    ASSERT_EQ(view->title(), unreachable);
    QString text;
    view->page()->toPlainText([&text](const QString& plain) { text = plain.isEmpty() ? QStringLiteral("-") : plain; });
    WaitFor([&] { return !text.isEmpty(); });
    EXPECT_TRUE(text.contains(QStringLiteral("Nie można wyświetlić strony pulpitu informacyjnego"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strona http://127.0.0.1:%1/aktualnosci?opr=akt").arg(port)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sprawdź połączenie z Internetem"))) << text.toStdString();

    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    PressKey(view, Qt::Key_F5);
    WaitFor([&] { return view->title().startsWith(QStringLiteral("strona")); });
    EXPECT_EQ(view->title(), QStringLiteral("strona"));
    EXPECT_EQ(view->url().path(), QStringLiteral("/aktualnosci"));
}

} // namespace
