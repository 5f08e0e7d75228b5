// The main window on a real database: the sign-in sequence and its event-log lines, a failed
// sign-in, the closing question, re-login, the register of child windows and the messages of
// other programs of the family.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "WizardCompany.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/WindowMessages.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

const QString kPassword = QStringLiteral("Haslo-testowe-1");

class MainWindow : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kPassword.toUtf8());
        Window = std::make_unique<TFMain>();
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    void QueueSignIn(const QString& password, bool* windowHidden = nullptr)
    {
        Ui->QueueForm<TFLogowanie>([=, this](TFLogowanie& form) {
            if (windowHidden)
                *windowHidden = !Window->isVisible();
            form.EUzytkownik->setText(QStringLiteral("Administrator"));
            form.EHaslo->setText(password);
            form.accept();
        });
    }

    // The position of each text among the new log lines, searched in order; -1 when missing.
    QList<int> LinesInOrder(const QStringList& texts) const
    {
        const QStringList lines = NewLogLines();
        QList<int> found;
        int from = 0;
        for (const QString& text : texts) {
            int at = -1;
            for (int i = from; i < lines.size(); ++i)
                if (lines[i].startsWith(text)) {
                    at = i;
                    break;
                }
            found.append(at);
            if (at >= 0)
                from = at + 1;
        }
        return found;
    }

    QVariant UserColumn(const char* column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_UZYTKOWNIK where ID = 1000001").arg(QLatin1String(column)),
                           {});
    }

    bool ClosingDialogShown() const
    {
        for (const auto& request : Ui->Requests())
            if (request.formName == u"FClosing")
                return true;
        return false;
    }

    std::unique_ptr<TFMain> Window;
};

TEST_F(MainWindow, SignInRunsItsStepsInOrderAndShowsTheWindowAtTheEnd)
{
    EXPECT_FALSE(Window->isVisible());
    ASSERT_TRUE(Window->BConnectClick());
    const QStringList steps{QStringLiteral("Logowanie..."),
                            QStringLiteral("Zalogowano użytkownika: Administrator"),
                            QStringLiteral("Inicjowanie połączeń do bazy danych..."),
                            QStringLiteral("Ładowanie konfiguracji..."),
                            QStringLiteral("Usuwanie historii..."),
                            QStringLiteral("Przypisywanie pasków narzędzi..."),
                            QStringLiteral("Paski narzędzi przypisane")};
    const QList<int> found = LinesInOrder(steps);
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_GE(found[i], 0) << steps[i].toStdString() << "\n" << NewLogLines().join(u'\n').toStdString();
    EXPECT_TRUE(Window->SignedIn());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Velmo Dormo wersja 9.20.0"));
    EXPECT_EQ(TAktualnyUzytkownik::ID, TVelmoAdmin::AdministratorId);
    // The database panel is filled by the connections, the month panel shows no context.
    TPaneleStatusow* panels = Window->PaneleStatusow();
    EXPECT_FALSE(panels->PanelBaza->Parameter(QStringLiteral("Baza"))->Text().isEmpty());
    EXPECT_EQ(panels->PanelBaza->Ikona, 7);
    EXPECT_EQ(panels->PanelBaza->Parameter(QStringLiteral("Połączenie"))->Text(), QStringLiteral("Nieszyfr."));
    EXPECT_TRUE(panels->PanelData->Date().IsEmpty());
    EXPECT_FALSE(panels->PanelData->IsEnabled());
    EXPECT_TRUE(panels->PanelData->Text().startsWith(QStringLiteral("Dziś: ")));
    // The work area's logo: the program's name in translucent blue on a clear ground.
    const QImage logo = Window->LogoGraphic.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(logo.size(), QSize(260, 72));
    EXPECT_TRUE(logo.hasAlphaChannel());
    for (const auto& [point, colour] : {std::pair{QPoint(0, 0), QRgb(0x00000000)},
                                        std::pair{QPoint(259, 71), QRgb(0x00000000)},
                                        std::pair{QPoint(53, 35), QRgb(0xaa204e7a)},
                                        std::pair{QPoint(95, 42), QRgb(0x221e4b78)}})
        EXPECT_EQ(logo.pixel(point), qPremultiply(colour)) << point.x() << "," << point.y();
}

TEST_F(MainWindow, OnlyTheFirstActivationStartsTheSignInFromTheMessageLoop)
{
    const auto signIns = [this] { return NewLogLines().count(QStringLiteral("Logowanie...")); };
    Window->FormActivate();
    EXPECT_EQ(signIns(), 0); // not inside the activation itself
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window->SignedIn());
    EXPECT_EQ(signIns(), 1);
    Window->FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(signIns(), 1);
}

TEST_F(MainWindow, FailedSignInEndsTheProgramWithoutTheClosingQuestion)
{
    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :h where ID = 1000001"),
              {{"h", dormo::signin::HashPassword(kPassword)}});
    QueueSignIn(QStringLiteral("złe hasło"));
    Ui->ExpectMessage(QStringLiteral("Nieprawidłowo wprowadzona nazwa użytkownika lub hasło"));
    Window->BConnect->click();
    EXPECT_TRUE(TFMain::CloseWithoutAsking);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->SignedIn());
    EXPECT_FALSE(ClosingDialogShown());
}

// A step after the sign-in that fails (here the history clean-up) leaves no window that looks
// ready for work: the failure is shown and the program ends without the closing question.
TEST_F(MainWindow, AFailedStepAfterTheSignInIsShownAndEndsTheProgram)
{
    Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) "
                             "values (1, 8, 1, 5, '1950-01-01')"));
    RefuseWrites(Db(), QStringLiteral("KP_HISTORIA"), QStringLiteral("delete"));
    Ui->ExpectMessage(QStringLiteral("KP_UsunHistorie"));
    Window->BConnect->click();
    EXPECT_TRUE(TFMain::CloseWithoutAsking);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->SignedIn());
    EXPECT_FALSE(ClosingDialogShown());
    EXPECT_EQ(Ui->Messages().size(), 1);
}

TEST_F(MainWindow, ClosingAsksAndOnlyYesStoresTheLastCompanyAndClearsTheConnection)
{
    ASSERT_TRUE(Window->BConnectClick());
    TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    // The user worked with the company's owner, then entered the company, through the context switch.
    RegisterCompanies();
    RegisterContextCommands();
    const auto [company, partner] = MakeWizardCompany(QStringLiteral("Ostatnia"));
    Window->SwitchContext(1, partner, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Partner);
    Window->SwitchContext(2, company, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Company);
    ASSERT_EQ(TAktualnaFirma::ID, company);
    ASSERT_EQ(TAktualnyUdzialowiec::ID, partner);
    ASSERT_NE(UserColumn("HOSTPROCESS").toString(), QString());
    const struct
    {
        const char* answer;
        bool closes;
    } cases[] = {{"Nie", false}, {"Esc", false}, {"Tak", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString answer = QString::fromLatin1(c.answer);
        Ui->QueueForm<TFClosing>([answer](TFClosing& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Zamykanie aplikacji Velmo Dormo"));
            EXPECT_EQ(form.MessageTextLabel->text(), QStringLiteral("Czy zakończyć pracę z programem Velmo Dormo?"));
            // Buttons that look like buttons, each with its glyph.
            for (const QPushButton* button : {form.YesButton, form.NoButton}) {
                EXPECT_FALSE(button->isFlat()) << button->text().toStdString();
                EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
            }
            if (answer == u"Tak")
                form.YesButton->click();
            else if (answer == u"Nie")
                form.NoButton->click();
            else
                form.reject();
        });
        EXPECT_EQ(Window->close(), c.closes);
        EXPECT_EQ(Window->Closing(), c.closes);
        EXPECT_EQ(UserColumn("ID_FIRMY").toInt(), c.closes ? company : 0);
        EXPECT_EQ(UserColumn("ID_UDZIALOWCA").toInt(), c.closes ? partner : 0);
        EXPECT_EQ(UserColumn("HOSTPROCESS").toString().isEmpty(), c.closes);
    }
    EXPECT_TRUE(UserColumn("NR_SPID").isNull());
    EXPECT_EQ(UserColumn("ADRES_IP").toString(), QString());
}

TEST_F(MainWindow, ReloginSignsOutAndInAgainKeepingTheStatusBarChoice)
{
    ASSERT_TRUE(Window->BConnectClick());
    TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    Window->PaneleStatusow()->PanelBaza->Parameter(QStringLiteral("Serwer"))->SetVisible(false);
    bool hiddenDuringSignIn = false;
    QueueSignIn(kPassword, &hiddenDuringSignIn);
    Window->mPonowneWejscieClick();
    EXPECT_TRUE(hiddenDuringSignIn);
    EXPECT_TRUE(Window->SignedIn());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(ClosingDialogShown());
    const QList<int> found = LinesInOrder({QStringLiteral("Paski narzędzi przypisane"),
                                           QStringLiteral("Zamykanie połączeń z bazy danych..."),
                                           QStringLiteral("Logowanie..."),
                                           QStringLiteral("Paski narzędzi przypisane")});
    EXPECT_FALSE(found.contains(-1)) << NewLogLines().join(u'\n').toStdString();
    EXPECT_EQ(TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("StatusSerwerWidoczny"), QString(), 1, 0, 0, 0).toInt(),
              0);
    EXPECT_FALSE(Window->PaneleStatusow()->PanelBaza->Parameter(QStringLiteral("Serwer"))->IsVisible());
    EXPECT_TRUE(Window->PaneleStatusow()->PanelBaza->Parameter(QStringLiteral("Baza"))->IsVisible());
}

// The idle timer runs the user's idle time (flag x seconds) after the sign-in and after each
// input; its tick stops it and leaves nothing in the event log. With the flag off it never runs.
TEST_F(MainWindow, TheIdleTimerTicksOnceAfterEachStretchOfInactivity)
{
    struct Case
    {
        int flag;
        int seconds;
        int interval; // 0: the timer never runs
    };
    for (const Case c : {Case{1, 7, 7000}, Case{0, 7, 0}}) {
        SCOPED_TRACE(c.flag);
        TOpcjeSystemowe::SetConnection(&Db());
        for (const auto& [name, value] : {std::pair{QStringLiteral("InterwalOnIdle"), c.flag},
                                          std::pair{QStringLiteral("InterwalOnIdleN"), c.seconds}})
            TOpcjeSystemowe::ZapiszOpcje(name, value, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0,
                                         TVelmoAdmin::AdministratorId);
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        // A second sign-in of the process asks for the password.
        if (c.interval == 0) QueueSignIn(kPassword);
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        QTimer* timer = Window->IdleTimer;
        EXPECT_EQ(timer->isActive(), c.interval > 0);
        if (c.interval > 0) {
            EXPECT_EQ(timer->interval(), c.interval);
        }
        const qsizetype logged = THandleException::ReadEventLog().size();
        Window->IdleTimerTimer();
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(THandleException::ReadEventLog().size(), logged) << "the tick did nothing to log";
        // No input: it stays off. The user's next key starts the next stretch.
        QCoreApplication::processEvents();
        EXPECT_FALSE(timer->isActive());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &key);
        EXPECT_EQ(timer->isActive(), c.interval > 0);
        Window.reset();
    }
}

TEST_F(MainWindow, StatusBarSettingGivesTheValueBackWhenTheStoreFails)
{
    TOpcjeSystemowe::SetConnection(nullptr);
    EXPECT_EQ(Window->StatusBarSetting(nullptr, QStringLiteral("StatusBazaWidoczny"), true, false), QVariant(true));
    EXPECT_EQ(Window->StatusBarSetting(nullptr, QStringLiteral("StatusBazaWidoczny"), false, true), QVariant(false));
    TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    Window->StatusBarSetting(nullptr, QStringLiteral("StatusBazaWidoczny"), false, true);
    EXPECT_EQ(Window->StatusBarSetting(nullptr, QStringLiteral("StatusBazaWidoczny"), true, false).toInt(), 0);
}

class RefusingWindow : public QWidget
{
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(MainWindow, ChildWindowsAreRegisteredAsTabsAndLeaveWhenDestroyed)
{
    auto* form = new QWidget;
    form->setWindowTitle(QStringLiteral("Uwagi"));
    ASSERT_TRUE(Window->ShowInWorkArea(form));
    Window->RegisterChildWindow(form, 0);
    EXPECT_EQ(Window->RegisteredWindows(), QList<QWidget*>{form});
    EXPECT_EQ(Window->ChildWindows(), QList<QWidget*>{form});
    TPanelStatusuOkna* panel = Window->PaneleStatusow()->PanelOkna;
    EXPECT_EQ(panel->Tabs()->tabText(0), QStringLiteral("Uwagi"));
    delete form;
    EXPECT_TRUE(Window->RegisteredWindows().isEmpty());
    EXPECT_EQ(panel->Tabs()->count(), 0);
}

TEST_F(MainWindow, ClosingChildWindowsStopsAtTheFirstRefusal)
{
    QList<QWidget*> forms{new QWidget, new RefusingWindow, new QWidget};
    for (QWidget* form : forms) {
        Window->ShowInWorkArea(form);
        Window->RegisterChildWindow(form, -1);
    }
    QPointer<QWidget> first = forms[0];
    QPointer<QWidget> last = forms[2];
    try {
        Window->CloseChildWindows(true);
        ADD_FAILURE() << "the refusal was not raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Jedno z okien nie może zostać teraz zamknięte!"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(last.isNull());
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(Window->ChildWindows().size(), 2);
}

TEST_F(MainWindow, ARemarksListClosedWithItsButtonOrEscapeTakesItsFrameAndGivesBackTitleAndWallpaper)
{
    RegisterStandardRemarks();
    Window->FormActivate(); // the sign-in runs from the message loop, as at start
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window->SignedIn());
    QMdiArea* area = Window->WorkArea();
    const QString caption = Window->windowTitle();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Zamknij");
        QCoreApplication::processEvents();
        const QImage wallpaper = area->viewport()->grab().toImage();
        Window->mWpisyDoPolaUwag->trigger();
        ASSERT_EQ(area->subWindowList().size(), 1);
        QMdiSubWindow* frame = area->subWindowList().first();
        frame->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_NE(area->viewport()->grab().toImage(), wallpaper);
        auto* list = qobject_cast<TFUwagiB*>(frame->widget());
        ASSERT_NE(list, nullptr);
        if (escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(list->DBGrid, &press);
        } else {
            list->BClose->click();
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_EQ(Window->windowTitle(), caption);
        EXPECT_EQ(area->viewport()->grab().toImage(), wallpaper);
        EXPECT_TRUE(Window->RegisteredWindows().isEmpty());
    }
}

TEST_F(MainWindow, AListWindowOpensInsideTheWorkAreaWhereverItsPlaceWasSaved)
{
    RegisterStandardRemarks();
    Window->resize(900, 600);
    Window->FormActivate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window->SignedIn());
    QMdiArea* area = Window->WorkArea();
    const QSize size = area->viewport()->size();
    const auto open = [&] {
        Window->mWpisyDoPolaUwag->trigger();
        QCoreApplication::processEvents();
        return area->subWindowList().isEmpty() ? nullptr : area->subWindowList().first();
    };
    const auto close = [&](QMdiSubWindow* frame) {
        qobject_cast<TFUwagiB*>(frame->widget())->BClose->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QMdiSubWindow* first = open();
    ASSERT_NE(first, nullptr);
    const QString section = qobject_cast<TFUwagiB*>(first->widget())->PositionSection();
    // A saved size the list can take: never below what its controls need.
    const QSize saved = QSize(400, 300).expandedTo(first->size());
    close(first);

    const struct
    {
        const char* what;
        QRect saved;
        QRect expected; // an empty rectangle: only inside the area
    } cases[] = {
        {"left of and above the area", QRect(QPoint(-200, -50), saved), QRect(QPoint(0, 0), saved)},
        {"beyond the right and bottom", QRect(QPoint(5000, 4000), saved),
         QRect(QPoint(size.width() - saved.width(), size.height() - saved.height()), saved)},
        {"partly out on the right", QRect(QPoint(size.width() - 100, 10), saved),
         QRect(QPoint(size.width() - saved.width(), 10), saved)},
        {"larger than the area", QRect(-30, 20, 3000, 2000), QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataM->Ini()->WriteInteger(section, QStringLiteral("Left"), c.saved.x());
        DataM->Ini()->WriteInteger(section, QStringLiteral("Top"), c.saved.y());
        DataM->Ini()->WriteInteger(section, QStringLiteral("Width"), c.saved.width());
        DataM->Ini()->WriteInteger(section, QStringLiteral("Height"), c.saved.height());
        QMdiSubWindow* frame = open();
        ASSERT_NE(frame, nullptr);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(frame->geometry(), c.expected);
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(frame->geometry()))
            << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x" << frame->height();
        close(frame);
    }

    // A window that cannot be narrower than the area keeps its left edge in sight, is not cut
    // by its frame, and the area scrolls to its right end.
    auto* wide = new QWidget;
    wide->setMinimumSize(size.width() + 300, 100);
    Window->ShowInWorkArea(wide);
    QCoreApplication::processEvents();
    EXPECT_EQ(wide->parentWidget()->x(), 0);
    EXPECT_GE(wide->parentWidget()->y(), 0);
    EXPECT_GE(wide->width(), wide->minimumWidth());
    // (The bars' ranges settle once the one bar has taken its room from the other's side.)
    for (int settle = 0; settle < 2; ++settle) {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_LE(wide->mapTo(area->viewport(), QPoint(wide->width(), 0)).x(), area->viewport()->width());
}

TEST_F(MainWindow, TilingPutsWindowsInPairsSideBySideAndLeavesAnOddOneWhereItIs)
{
    Window->resize(1000, 700);
    Window->show();
    QList<QWidget*> frames;
    for (int i = 0; i < 5; ++i) {
        auto* form = new QWidget;
        Window->ShowInWorkArea(form);
        frames.append(form->parentWidget());
        frames.last()->setGeometry(10 + i, 20 + i, 200, 150);
    }
    frames[2]->showMinimized();
    Window->TileChildWindows();
    const int h = Window->WorkAreaHeight();
    const int w = Window->WorkArea()->viewport()->width() / 2;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frames[i]->geometry(), QRect(i % 2 == 0 ? 0 : w, 0, w, h)) << i;
    EXPECT_FALSE(frames[2]->isMinimized());
    EXPECT_EQ(frames[4]->geometry(), QRect(14, 24, 200, 150));
}

TEST_F(MainWindow, ANoticeFromAnotherProgramIsLoggedOnlyWithBothIds)
{
    EXPECT_TRUE(Window->Dispatch({0x8001, 5, 9}));
    EXPECT_FALSE(Window->Dispatch({0x8001, 0, 9}));
    EXPECT_FALSE(Window->Dispatch({74, 1, 2}));
    EXPECT_FALSE(Window->Dispatch({0x8002, 1, 2}));
    int notices = 0;
    for (const QString& line : NewLogLines())
        if (line.startsWith(QStringLiteral("Komunikat - "))) {
            ++notices;
            EXPECT_EQ(line, QStringLiteral("Komunikat - ID babazy(5) ID w tabeli (9)"));
        }
    EXPECT_EQ(notices, 1);
}

} // namespace
