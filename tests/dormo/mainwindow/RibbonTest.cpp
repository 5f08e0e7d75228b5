// The ribbon as a user meets it after signing in with the ribbon face: its content, how it follows
// the menus of each context, what its controls, drop-downs and keys run, the notices of its
// message bar, and the choice between the ribbon and the classic menu.
#include <functional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/RightsModel.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonBar.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "WizardCompany.h"

// The shortcut map's entry for a key press (what a key press of the window system goes through).
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace {

const QString kRibbonPassword = QStringLiteral("Haslo-wstazki-1");

class Ribbon : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kRibbonPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        // Signed in here: showing the window starts no second sign-in.
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        ASSERT_TRUE(Window->Ribbon());
        RegisterCompanies();
        RegisterContextCommands();
        Alfa = MakeWizardCompany(QStringLiteral("Alfa"));
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // The context through the main window's switch: 0 empty, 1 Alfa's owner, 2 the company Alfa;
    // the menus and the ribbon follow it.
    void Enter(int state)
    {
        const int id = state == TContext::Company ? Alfa.first : state == TContext::Partner ? Alfa.second : -1;
        Window->SwitchContext(state, id, true);
        ASSERT_EQ(Ctx->GetState(), TContext::TState(state)) << "The context switch refused the context";
    }

    void StoreUserOption(const QString& name, int value)
    {
        TOpcjeSystemowe::ZapiszOpcje(name, value, TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0,
                                     TAktualnyUzytkownik::ID);
    }

    void Relogin()
    {
        Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
            form.EUzytkownik->setText(QStringLiteral("Administrator"));
            form.EHaslo->setText(kRibbonPassword);
            form.accept();
        });
        Window->mPonowneWejscieClick();
        ASSERT_TRUE(Window->SignedIn());
    }

    // The commands that reach the ribbon's dispatcher, recorded in place of running them.
    void RecordCommands()
    {
        Window->Ribbon()->Bar()->SetExecuteHandler([this](int id, int, const QString&) { Recorded.append(id); });
    }

    // A key pressed in the window that has the focus, through the shortcut map.
    bool PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        return qt_sendShortcutOverrideEvent(window->windowHandle(), 0, key, modifiers, QString(), false, 1);
    }

    std::unique_ptr<TFMain> Window;
    QList<int> Recorded;
    // The company and its owner the contexts are entered with.
    std::pair<int, int> Alfa;
};

// The controls of the bar in the order they stand, each with its tab, group and drop-down.
struct PlacedControl
{
    int tab;
    int group;
    TRibbonControl* control;
    int popupOf;
};

QList<PlacedControl> placedControls(TRibbonBar* bar)
{
    QList<PlacedControl> placed;
    for (int t = 0; t < bar->TabCount(); ++t)
        for (const auto& group : bar->TabAt(t)->Groups())
            for (int i = 0; i < group->Count(); ++i) {
                TRibbonControl* control = group->Item(i);
                placed.append({bar->TabAt(t)->Index(), group->Index(), control, 0});
                for (const auto& item : control->Controls())
                    placed.append({bar->TabAt(t)->Index(), group->Index(), item.get(), control->Id()});
            }
    return placed;
}

// ---- content -------------------------------------------------------------------------------------

TEST_F(Ribbon, TheContentStandsInTabOrderWithEveryCaptionIdImageKindAndSection)
{
    TRibbonBar* bar = Window->Ribbon()->Bar();
    QList<int> tabs;
    int groups = 0;
    for (int t = 0; t < bar->TabCount(); ++t) {
        tabs.append(bar->TabAt(t)->Index());
        groups += int(bar->TabAt(t)->Groups().size());
    }
    EXPECT_EQ(tabs, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(groups, 41);
    // Without the option GotowoscJPK the control "Informacja JPK" is left out.
    const QList<PlacedControl> placed = placedControls(bar);
    EXPECT_EQ(placed.size(), 164);
    EXPECT_EQ(rbControls[38], nullptr);

    // Rows of the ribbon's table: tab, group, caption (with its ampersand and no-break spaces),
    // id, image, kind, starts a section, the drop-down it stands in.
    struct Row
    {
        int tab;
        int group;
        const char16_t* caption;
        int id;
        int image;
        int kind;
        bool section;
        int popupOf;
    };
    const Row rows[] = {
        {0, 28, u"Do\u00a0&tyłu", 193, 101, 4, false, 0},
        {0, 28, u"Do\u00a0&przodu", 21, 102, 4, false, 0},
        {0, 28, u"Wybór\u00a0&udziałowca", 195, 103, 1, true, 0},
        {1, 10, u"&Udziałowcy\u00a0firmy", 170, 103, 3, false, 0},
        {1, 4, u"Szczegóły deklaracji &PIT-4,ZPIT-4", 114, 215, 1, false, 160},
        {2, 31, u"&Umowy\u00a0zlecenia i\u00a0o\u00a0dzieło", 173, 306, 1, false, 0},
        {2, 31, u"Rozliczenie\u00a0&ZUS", 141, 310, 1, true, 0},
        {3, 8, u"dla środków trwałych", 60, 9997, 1, false, 43},
        {4, 41, u"&Rejestry\u00a0VAT", 207, 409, 3, false, 0},
        {5, 16, u"&e-Dokumenty", 25, 507, 1, false, 0},
        {6, 21, u"S&tawki\u00a0VAT", 176, 602, 1, false, 0},
        {7, 33, u"Dla deklaracji PIT/B", 17, 719, 1, false, 208},
        {8, 25, u"Zmiana zapisów ryczałtu na KPiR", 166, 810, 1, false, 76},
        {8, 12, u"Import dokumentów", 36, 806, 1, true, 0},
        {11, 52, u"Integracja z Velmo ERP", 42, 1025, 1, false, 0},
        {12, 0, u"&Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT", 35, 1028, 1, false, 0},
        {12, 0, u"Kontrola i naprawa danych", 50, 1029, 1, true, 0},
        {13, 29, u"&Kaskada\u00a0okien", 101, 1103, 1, true, 0},
        {14, 35, u"Velmo &Dormo\u00a0Pomoc", 189, 1201, 1, false, 0},
    };
    for (const Row& row : rows) {
        const QString caption = QString::fromUtf16(row.caption);
        const auto it = std::find_if(placed.begin(), placed.end(), [&](const PlacedControl& p) {
            return p.control->Caption() == caption && p.control->Id() == row.id;
        });
        ASSERT_NE(it, placed.end()) << caption.toStdString();
        EXPECT_EQ(it->tab, row.tab) << caption.toStdString();
        EXPECT_EQ(it->group, row.group) << caption.toStdString();
        EXPECT_EQ(it->control->Id(), row.id) << caption.toStdString();
        EXPECT_EQ(it->control->Image(), row.image) << caption.toStdString();
        EXPECT_EQ(it->control->Kind(), row.kind) << caption.toStdString();
        EXPECT_EQ(it->control->BeginGroup(), row.section) << caption.toStdString();
        EXPECT_EQ(it->popupOf, row.popupOf) << caption.toStdString();
        EXPECT_EQ(rbControls[size_t(row.id)], it->control) << caption.toStdString();
    }
    EXPECT_EQ(rbTabs[8]->Caption(), QStringLiteral("&Narzędzia"));
    EXPECT_EQ(rbGroups[36]->Caption(), QStringLiteral("&Rozliczenia"));
    EXPECT_EQ(rbControls[25]->ToolTip(), QStringLiteral("Kliknięcie z przytrzymanym klawiszem Ctrl uruchamia "
                                                        "dostęp do poprzedniej listy dokumentów powiązanych"));
    // Every control with an id has its menu item, apart from the drop-down ids filled later.
    for (const PlacedControl& p : placed)
        EXPECT_NE(Window->MenuItemOf(p.control->Id()), nullptr) << p.control->Id();

    // The system menu.
    QStringList system;
    for (const auto& item : bar->SystemButton()->Controls())
        system << QStringLiteral("%1 %2 %3%4")
                      .arg(item->Caption())
                      .arg(item->Id())
                      .arg(item->Image())
                      .arg(item->BeginGroup() ? QStringLiteral(" |") : QString());
    EXPECT_EQ(system, (QStringList{QStringLiteral("Wybierz &firmę 194 104"), QStringLiteral("Wybierz &udziałowca 195 103"),
                                   QStringLiteral("&Zmiana hasła 212 108 |"), QStringLiteral("Dane użytkownika 11 111"),
                                   QStringLiteral("Wyszukiwarka &poleceń 165 110 |"),
                                   QStringLiteral("&Pulpit informacyjny 131 109"),
                                   QStringLiteral("Podgląd zdarzeń 29 2003 |"),
                                   QStringLiteral("Ponowne &wejście 122 2002 |"),
                                   QStringLiteral("&Koniec pracy z programem 55 2001")}));
    EXPECT_EQ(bar->SystemButton()->ToolButton()->text(), QStringLiteral("S&ystem"));
}

TEST_F(Ribbon, JpkReadinessAddsItsControlAndTheMinimisedOptionStartsTheRibbonMinimised)
{
    EXPECT_FALSE(Window->Ribbon()->Bar()->Minimized());
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("GotowoscJPK"), 1, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    StoreUserOption(QStringLiteral("MinimalizujWstazke"), 1);
    Relogin();
    ASSERT_TRUE(Window->Ribbon());
    EXPECT_EQ(placedControls(Window->Ribbon()->Bar()).size(), 165);
    QStringList jpk;
    for (int i = 0; i < rbGroups[8]->Count(); ++i)
        jpk << rbGroups[8]->Item(i)->Caption();
    EXPECT_EQ(jpk, (QStringList{QStringLiteral("JPK Kontrola danych"), QStringLiteral("Informacja JPK"),
                                QStringLiteral("Wyślij plik JPK"), QStringLiteral("Velmo JPK")}));
    EXPECT_TRUE(Window->Ribbon()->Bar()->Minimized());
}

// ---- the face ------------------------------------------------------------------------------------

TEST_F(Ribbon, TheRibbonTakesThePlaceOfTheClassicMenuUntilAnotherFaceIsChosenAndTheUserSignsInAgain)
{
    Window->resize(1200, 800);
    Window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->MainMenu->isVisible());
    TRibbonBar* bar = Window->Ribbon()->Bar();
    EXPECT_TRUE(bar->isVisible());
    const int statusBar = Window->statusBar()->height();
    EXPECT_GT(bar->height(), 60);
    EXPECT_EQ(Window->WorkAreaHeight(), Window->height() - statusBar - bar->height());

    // The classic face (the configuration keeps the option between 1 and 2).
    StoreUserOption(QStringLiteral("NoweIkony"), 1);
    Relogin();
    EXPECT_EQ(Window->Ribbon(), nullptr);
    EXPECT_TRUE(Window->MainMenu->isVisible());
    EXPECT_EQ(rbControls[193], nullptr);
    QCoreApplication::processEvents();
    // The classic face's tool panel stands under the classic menu.
    ASSERT_TRUE(Window->PanelTool()->isVisible());
    EXPECT_EQ(Window->WorkAreaHeight(),
              Window->height() - statusBar - Window->MainMenu->height() - Window->PanelTool()->height());
    StoreUserOption(QStringLiteral("NoweIkony"), 2);
    Relogin();
    ASSERT_TRUE(Window->Ribbon());
    EXPECT_FALSE(Window->MainMenu->isVisible());
}

TEST_F(Ribbon, AMinimisedRibbonGivesTheWorkAreaItsGroupsAndShowsThemOnlyWhileATabIsInUse)
{
    Window->resize(1200, 800);
    Window->show();
    QCoreApplication::processEvents();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    auto* pages = bar->findChild<QWidget*>(QStringLiteral("RibbonPages"));
    ASSERT_NE(pages, nullptr);
    const int full = Window->WorkAreaHeight();
    bar->SetMinimized(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages->isHidden());
    EXPECT_EQ(Window->WorkAreaHeight(), full + pages->height());
    // A drop-down's command shows its tab until a command runs.
    Enter(TContext::Company);
    rbControls[76]->Execute();
    EXPECT_FALSE(pages->isHidden());
    EXPECT_EQ(bar->SelectedTab(), rbTabs[8]);
    rbControls[76]->Popup()->hide();
    RecordCommands();
    rbControls[47]->Execute();
    EXPECT_EQ(Recorded, QList<int>{47});
    EXPECT_TRUE(pages->isHidden());
    bar->SetMinimized(false);
    EXPECT_FALSE(pages->isHidden());
}

TEST_F(Ribbon, BackAndForwardAreDisabledWithNowhereToGoAndAMinimisedRibbonStaysLow)
{
    Window->resize(1200, 800);
    Window->show();
    QCoreApplication::processEvents();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    auto* pages = bar->findChild<QWidget*>(QStringLiteral("RibbonPages"));
    const int full = bar->height();
    bar->SetMinimized(true);
    QCoreApplication::processEvents();
    const int low = bar->height();
    ASSERT_LT(low, full);
    const int area = Window->WorkAreaHeight();
    struct Step
    {
        const char* what;
        std::function<void()> run;
        bool back, forward;
    };
    const Step steps[] = {
        {"one entry", [this] { Window->ResetHistory(); }, false, false},
        {"two entries", [this] { Window->HistoryAdd(2, 7, QStringLiteral("Sklep")); }, true, false},
        {"back at the start", [this] { Window->HistoryBack(1); }, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        QCoreApplication::processEvents();
        EXPECT_EQ(rbControls[193]->Enabled(), step.back);
        EXPECT_EQ(rbControls[21]->Enabled(), step.forward);
        EXPECT_EQ(Window->Item(QStringLiteral("mWstecz"))->isEnabled(), step.back);
        EXPECT_EQ(Window->Item(QStringLiteral("mDoPrzodu1"))->isEnabled(), step.forward);
        EXPECT_TRUE(pages->isHidden());
        EXPECT_EQ(bar->height(), low);
        EXPECT_EQ(Window->WorkAreaHeight(), area);
    }
    // A disabled command runs nothing from the ribbon: not even the step is logged.
    Window->ResetHistory();
    const qsizetype logged = THandleException::ReadEventLog().size();
    Window->RibbonExecute(193);
    Window->RibbonExecute(21);
    EXPECT_EQ(THandleException::ReadEventLog().size(), logged);
}

TEST_F(Ribbon, EveryCaptionReadsWholeAndTheButtonsBeyondTheWidthAreSmallThreeToAColumn)
{
    Enter(TContext::Company);
    Window->showNormal();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    struct Case
    {
        int width;
        bool small;
    };
    // A screen of 1366 pixels, and one wide enough for every button to be large.
    const Case cases[] = {{1366, true}, {3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Window->resize(c.width, 768);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->width(), c.width);
        bool anySmall = false;
        for (int position = 0; position < bar->TabCount(); ++position) {
            TRibbonTab* tab = bar->TabAt(position);
            if (!tab->Visible())
                continue;
            bar->SetSelectedTab(tab);
            QCoreApplication::processEvents();
            SCOPED_TRACE(tab->Caption().toStdString());
            EXPECT_LE(tab->Page()->sizeHint().width(), c.width);
            for (const auto& group : tab->Groups()) {
                if (group->Frame()->isHidden())
                    continue;
                // Small buttons stand at most three to a column, after the group's large ones.
                QHash<int, int> perColumn;
                bool smallSeen = false;
                for (int i = 0; i < group->Count(); ++i) {
                    TRibbonControl* control = group->Item(i);
                    QToolButton* button = control->ToolButton();
                    if (button->isHidden())
                        continue;
                    EXPECT_GE(button->width(), button->sizeHint().width()) << control->Caption().toStdString();
                    EXPECT_EQ(button->toolButtonStyle(), control->Small() ? Qt::ToolButtonTextBesideIcon
                                                                          : Qt::ToolButtonTextUnderIcon);
                    EXPECT_TRUE(!smallSeen || control->Small()) << control->Caption().toStdString();
                    if (control->Small()) {
                        smallSeen = anySmall = true;
                        EXPECT_FALSE(button->text().contains(u'\n'));
                        EXPECT_LE(++perColumn[button->x()], 3) << control->Caption().toStdString();
                    }
                }
            }
        }
        EXPECT_EQ(anySmall, c.small);
    }
}

// The entries of a collapsed group's drop-down as the user opens it: each entry with the control
// it stands for.
QList<QAction*> openDropDown(TRibbonGroup* group)
{
    QList<QAction*> entries;
    QMenu* menu = group->DropDownMenu();
    QTimer::singleShot(0, menu, [menu, &entries] {
        entries = menu->actions();
        menu->close();
    });
    group->DropDownButton()->showMenu();
    return entries;
}

TRibbonControl* controlOf(const QAction* entry)
{
    return reinterpret_cast<TRibbonControl*>(entry->data().value<quintptr>());
}

// The key of a caption (Alt and the letter after its ampersand); empty without one.
QKeyCombination mnemonicOf(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QKeyCombination() : key[0];
}

TEST_F(Ribbon, AfterALongNamedCompanyAndItsPartnerWereVisitedAndLeftEveryTabStaysInSight)
{
    const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Wielobranżowe");
    const auto [company, partner] = MakeWizardCompany(name);
    Window->showNormal();
    Window->resize(1366, 768);
    TRibbonBar* bar = Window->Ribbon()->Bar();
    auto* tabBar = bar->findChild<QTabBar*>(QStringLiteral("RibbonTabs"));
    ASSERT_NE(tabBar, nullptr);
    const auto everyTabInSight = [&](const char* when) {
        QCoreApplication::processEvents();
        for (int i = 0; i < tabBar->count(); ++i) {
            if (!tabBar->isTabVisible(i))
                continue;
            EXPECT_TRUE(tabBar->rect().contains(tabBar->tabRect(i)))
                << when << ": " << tabBar->tabText(i).toStdString();
        }
    };
    Window->SwitchContext(2, company, true);
    EXPECT_TRUE(rbTabs[1]->Caption().endsWith(QStringLiteral(" [%1]").arg(company)))
        << rbTabs[1]->Caption().toStdString();
    everyTabInSight("in the company");
    Window->SwitchContext(1, partner, true);
    everyTabInSight("with its partner");
    // Back from the partner's fewer tabs to the company's many: the row grows again and needs no
    // scroll arrows.
    Window->SwitchContext(2, company, true);
    everyTabInSight("in the company again");
    for (const QToolButton* arrow : tabBar->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible()) << "the tab row scrolls";
    Window->SwitchContext(0, -1, true);
    everyTabInSight("left");
}

TEST_F(Ribbon, AtTheUsersScreenWidthsEveryLabelReadsWholeAndEveryCommandStaysReachableByMouseAndKey)
{
    const int ledger = MakeWizardCompany(QStringLiteral("Księgowa")).first;
    const auto [flatRate, partner] = MakeWizardCompany(QStringLiteral("Ryczałtowa"), 3);
    Window->showNormal();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    auto* tabBar = bar->findChild<QTabBar*>(QStringLiteral("RibbonTabs"));
    struct Context
    {
        const char* name;
        int kind;
        int id;
    };
    const Context contexts[] = {
        {"no context", 0, 0}, {"ledger company", 2, ledger}, {"flat-rate company", 2, flatRate}, {"partner", 1, partner}};
    const int widths[] = {1366, 1280, 1024, 900};
    bool anyCollapsed = false;
    for (const Context& context : contexts) {
        SCOPED_TRACE(context.name);
        if (context.kind != 0)
            Window->SwitchContext(context.kind, context.id, true);
        ASSERT_EQ(Ctx->GetState(), TContext::TState(context.kind));
        for (const int width : widths) {
            SCOPED_TRACE(width);
            Window->resize(width, 768);
            QCoreApplication::processEvents();
            ASSERT_EQ(bar->width(), width);
            for (int position = 0; position < bar->TabCount(); ++position) {
                TRibbonTab* tab = bar->TabAt(position);
                if (!tab->Visible())
                    continue;
                SCOPED_TRACE(tab->Caption().toStdString());
                bar->SetSelectedTab(tab);
                QCoreApplication::processEvents();
                RecordCommands();
                QWidget* page = tab->Page();
                ASSERT_TRUE(page->isVisible());
                EXPECT_LE(page->sizeHint().width(), width);
                // Every button and caption in sight is as wide as its text and inside the bar.
                for (QWidget* shown : page->findChildren<QWidget*>()) {
                    if (!shown->isVisible() || !(qobject_cast<QToolButton*>(shown) || qobject_cast<QLabel*>(shown)))
                        continue;
                    const QString text = qobject_cast<QToolButton*>(shown) ? qobject_cast<QToolButton*>(shown)->text()
                                                                           : qobject_cast<QLabel*>(shown)->text();
                    EXPECT_GE(shown->width(), shown->sizeHint().width()) << text.toStdString();
                    EXPECT_LE(shown->mapTo(bar, QPoint(shown->width(), 0)).x(), width) << text.toStdString();
                }
                // The letters taken by more than one control or tab run none of them.
                QHash<QKeyCombination, int> letters;
                for (int t = 0; t < tabBar->count(); ++t)
                    if (tabBar->isTabVisible(t))
                        ++letters[mnemonicOf(tabBar->tabText(t))];
                ++letters[mnemonicOf(bar->SystemButton()->Caption())];
                for (const auto& group : tab->Groups())
                    for (int i = 0; i < group->Count(); ++i)
                        if (group->Visible() && group->Item(i)->Visible())
                            ++letters[mnemonicOf(group->Item(i)->Caption())];
                for (const auto& group : tab->Groups()) {
                    if (!group->Visible())
                        continue;
                    SCOPED_TRACE(group->Caption().toStdString());
                    EXPECT_FALSE(group->Frame()->isHidden());
                    if (!group->Collapsed()) {
                        for (int i = 0; i < group->Count(); ++i)
                            EXPECT_EQ(group->Item(i)->ToolButton()->isVisible(), group->Item(i)->Visible())
                                << group->Item(i)->Caption().toStdString();
                        continue;
                    }
                    // A group shown as one drop-down button offers each of its controls as it
                    // stands; an entry runs its command, a drop-down's entry opens its drop-down.
                    anyCollapsed = true;
                    ASSERT_TRUE(group->DropDownButton()->isVisible());
                    EXPECT_EQ(group->DropDownButton()->text().replace(u'\n', u' '), group->Caption().remove(u'&'));
                    const QList<QAction*> entries = openDropDown(group.get());
                    QList<TRibbonControl*> offered;
                    for (QAction* entry : entries) {
                        TRibbonControl* control = controlOf(entry);
                        if (entry->isSeparator() || !control || offered.contains(control))
                            continue;
                        offered.append(control);
                        SCOPED_TRACE(control->Caption().toStdString());
                        EXPECT_EQ(entry->text(), control->Caption());
                        EXPECT_EQ(entry->isEnabled(), control->Enabled());
                        if (control->Kind() == TRibbonControl::DropDown) {
                            EXPECT_EQ(entry->menu(), control->Popup());
                        } else if (control->Enabled()) {
                            Recorded.clear();
                            entry->trigger();
                            EXPECT_EQ(Recorded, QList<int>{control->Id()});
                        }
                    }
                    QList<TRibbonControl*> visible;
                    for (int i = 0; i < group->Count(); ++i)
                        if (group->Item(i)->Visible())
                            visible.append(group->Item(i));
                    EXPECT_EQ(offered, visible);
                    // The controls' own letters run them while their buttons are out of sight.
                    for (TRibbonControl* control : visible) {
                        const QKeyCombination key = mnemonicOf(control->Caption());
                        if (!control->Enabled() || key == QKeyCombination() || letters.value(key) != 1)
                            continue;
                        Recorded.clear();
                        EXPECT_TRUE(PressKey(Window.get(), key.key(), key.keyboardModifiers()))
                            << control->Caption().toStdString();
                        EXPECT_EQ(Recorded, QList<int>{control->Id()}) << control->Caption().toStdString();
                    }
                }
            }
        }
    }
    EXPECT_TRUE(anyCollapsed);
    EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'\n').toStdString();
}

TEST_F(Ribbon, ALetterSharedByControlsOfACollapsedGroupOpensItsDropDownOnOneOfThemAndRunsNothing)
{
    Window->showNormal();
    Window->SwitchContext(2, MakeWizardCompany(QStringLiteral("Księgowa")).first, true);
    Window->resize(900, 768);
    QCoreApplication::processEvents();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    bar->SetSelectedTab(rbTabs[1]);
    QCoreApplication::processEvents();
    // "Dowody &wewnętrzne" and "&Wyposażenie" share their letter; the first one's group has given
    // way, the second one's may have stayed open.
    ASSERT_TRUE(rbGroups[7]->Collapsed());
    RecordCommands();
    // A shared letter takes its controls in turn: within two presses the collapsed one's
    // drop-down opens.
    PressKey(Window.get(), Qt::Key_W, Qt::AltModifier);
    if (!rbGroups[7]->DropDownMenu()->isVisible() && !rbGroups[15]->Collapsed())
        PressKey(Window.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(Recorded.isEmpty());
    QMenu* open = rbGroups[7]->DropDownMenu()->isVisible() || !rbGroups[15]->Collapsed()
                      ? rbGroups[7]->DropDownMenu()
                      : rbGroups[15]->DropDownMenu();
    ASSERT_TRUE(open->isVisible());
    ASSERT_NE(open->activeAction(), nullptr);
    const TRibbonControl* chosen = controlOf(open->activeAction());
    EXPECT_TRUE(chosen == rbControls[22] || chosen == rbControls[198]);
    open->close();
}

// ---- following the menus -------------------------------------------------------------------------

TEST_F(Ribbon, TabsControlsAndGroupsFollowTheMenusOfEachContext)
{
    RegisterWindow(QStringLiteral("TVelmoeOrvik::CzyPortal"), nullptr);
    Enter(TContext::Empty);
    // mFirma is hidden in the empty context: tab 1 with it.
    EXPECT_FALSE(rbTabs[1]->Visible());
    const int firstTab = 1;
    EXPECT_FALSE(Window->Ribbon()->Bar()->findChild<QTabBar*>()->isTabVisible(firstTab));
    // A disabled item (the group-change tools need an entity): its control is disabled, "VD".
    EXPECT_FALSE(rbControls[76]->Enabled());
    EXPECT_EQ(rbControls[76]->Parameter(), QStringLiteral("VD"));
    // The widgets of a page take the state when the page is shown.
    TRibbonBar* bar = Window->Ribbon()->Bar();
    bar->SetSelectedTab(rbTabs[8]);
    EXPECT_FALSE(rbControls[76]->ToolButton()->isEnabled());
    // A hidden item keeps the enabled state the menus gave it (Qt reports it as disabled).
    EXPECT_EQ(rbControls[50]->Parameter(), QStringLiteral("HE"));
    EXPECT_TRUE(rbControls[50]->Enabled());
    bar->SetSelectedTab(rbTabs[12]);
    EXPECT_TRUE(rbControls[50]->ToolButton()->isHidden());
    // The e-office group: all its controls hidden, so the group is hidden.
    EXPECT_FALSE(rbGroups[49]->Visible());
    bar->SetSelectedTab(rbTabs[11]);
    EXPECT_TRUE(rbGroups[49]->Frame()->isHidden());

    // One visible control keeps the group.
    RegisterWindow(QStringLiteral("TVelmoeOrvik::CzyPortal"), [](QWidget*) { return 1; });
    Enter(TContext::Company);
    EXPECT_TRUE(rbGroups[49]->Visible());
    EXPECT_FALSE(rbGroups[49]->Frame()->isHidden());
    EXPECT_EQ(rbControls[123]->Parameter(), QStringLiteral("VE"));
    EXPECT_EQ(rbControls[41]->Parameter(), QStringLiteral("HE"));
    RegisterWindow(QStringLiteral("TVelmoeOrvik::CzyPortal"), nullptr);
    // The company's tab shows with the company's caption.
    EXPECT_TRUE(rbTabs[1]->Visible());
    EXPECT_EQ(rbTabs[1]->Caption(), QStringLiteral("F&IRMA : ") + Window->Menu(QStringLiteral("mFirma"))->title());
    EXPECT_TRUE(rbControls[76]->Enabled());
    EXPECT_EQ(rbControls[76]->Parameter(), QStringLiteral("VE"));
    EXPECT_FALSE(rbTabs[7]->Visible());

    Enter(TContext::Partner);
    EXPECT_TRUE(rbTabs[7]->Visible());
    EXPECT_EQ(rbTabs[7]->Caption(), QStringLiteral("UDZ&IAŁOWIEC : ") + Window->Menu(QStringLiteral("mOsoba"))->title());
    EXPECT_FALSE(rbTabs[1]->Visible());
    // The tabs without a menu of their own are always there.
    for (int always : {0, 13, 14})
        EXPECT_TRUE(rbTabs[size_t(always)]->Visible()) << always;
}

TEST_F(Ribbon, WhileTheMenusChangeTheRibbonRunsNothing)
{
    Enter(TContext::Company);
    int opened = 0;
    RegisterWindow(QStringLiteral("TFSzukanieMenu"), [&opened](QWidget*) { return ++opened; });
    Window->DetachRibbonExecute();
    rbControls[165]->Execute();
    EXPECT_EQ(opened, 0);
    Window->SyncRibbon();
    Window->Ribbon()->Bar()->SystemButton()->Controls()[4]->Execute();
    EXPECT_EQ(opened, 1);
    RegisterWindow(QStringLiteral("TFSzukanieMenu"), nullptr);
}

// ---- running controls ----------------------------------------------------------------------------

TEST_F(Ribbon, DropDownButtonsOpenTheirDropDownOnTheirTabAndLabelsDoNothing)
{
    Enter(TContext::Company);
    Window->show();
    TRibbonBar* bar = Window->Ribbon()->Bar();
    bar->SetSelectedTab(rbTabs[0]);
    rbControls[76]->ToolButton()->click();
    EXPECT_EQ(bar->SelectedTab(), rbTabs[8]);
    EXPECT_EQ(bar->SelectedTab()->Caption(), QStringLiteral("&Narzędzia"));
    EXPECT_TRUE(rbControls[76]->PopupOpen());
    rbControls[76]->Popup()->hide();

    // A label of the VAT register drop-down is no command.
    TRibbonControl* label =
        Window->Ribbon()->InsertPopupItem(rbControls[207], QStringLiteral("REJESTRY KRAJOWE"), 0, false, 0, 8);
    ASSERT_NE(label, nullptr);
    label->Execute();
    EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'\n').toStdString();
    // A command without a table entry is told.
    Ui->ExpectMessage(QStringLiteral("menuItems[Control->Id] is null"));
    Window->RibbonExecute(0);
}

TEST_F(Ribbon, AnotherCompanyOrPartnerIsEnteredOnlyAfterTheAccessCheckAndThenItsTabIsSelected)
{
    // Alfa's owner holds half of two more companies: one the user may see, one not. The owner of
    // the first is hidden from the user.
    const auto [allowed, allowedOwner] = MakeWizardCompany(QStringLiteral("Sklep"));
    const auto [refused, refusedOwner] = MakeWizardCompany(QStringLiteral("Warsztat"));
    for (int company : {allowed, refused}) {
        const QVariantMap firma{{QStringLiteral("firma"), company}};
        Db().Exec(QStringLiteral("update KP_UDZIALY set PROCENT = 50, MIAN_UDZ = 2 where ID_REMANENTU in "
                                 "(select ID from KP_REMANENT where ID_FIRMY = :firma)"),
                  firma);
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                 "select ID, :udzialowiec, 50, 1, 2 from KP_REMANENT where ID_FIRMY = :firma"),
                  {{QStringLiteral("udzialowiec"), Alfa.second}, {QStringLiteral("firma"), company}});
    }
    Db().Exec(QStringLiteral("delete from KP_TB_DOSTEPU where (TypObiektu = 3 and IDObiektu = :firma) or "
                             "(TypObiektu = 1 and IDObiektu = :osoba)"),
              {{QStringLiteral("firma"), refused}, {QStringLiteral("osoba"), allowedOwner}});
    Enter(TContext::Partner);
    TRibbonBar* bar = Window->Ribbon()->Bar();
    // The partner's companies, in the order of their names; the last one's control takes the id.
    QStringList activities;
    for (const auto& item : rbControls[40]->Controls())
        activities << QStringLiteral("%1 %2 %3").arg(item->Caption()).arg(item->Id()).arg(item->Parameter());
    EXPECT_EQ(activities, (QStringList{QStringLiteral("&1. Alfa [%1] KPiR 39 %1").arg(Alfa.first),
                                       QStringLiteral("&2. Sklep [%1] KPiR 39 %1").arg(allowed),
                                       QStringLiteral("&3. Warsztat [%1] KPiR 39 %1").arg(refused)}));
    ASSERT_EQ(rbControls[40]->Controls().size(), 3u);
    EXPECT_EQ(rbControls[39], rbControls[40]->Controls()[2].get());

    bar->SetSelectedTab(rbTabs[7]);
    Ui->ExpectMessage(QStringLiteral("Zalogowany użytkownik "));
    rbControls[40]->Controls()[2]->Execute();
    EXPECT_EQ(bar->SelectedTab(), rbTabs[7]);
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Brak dostępu"));
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    const qsizetype boxes = Ui->Messages().size();
    rbControls[40]->Controls()[1]->Execute();
    EXPECT_EQ(Ui->Messages().size(), boxes);
    EXPECT_EQ(bar->SelectedTab(), rbTabs[1]);
    ASSERT_EQ(Ctx->GetState(), TContext::Company);
    ASSERT_EQ(TAktualnaFirma::ID, allowed);

    // The partners of the company, as entering it filled them, all with id 171 and their ids as
    // parameters.
    QStringList partners;
    for (const auto& item : rbControls[170]->Controls())
        partners << QStringLiteral("%1 %2 %3").arg(item->Caption()).arg(item->Id()).arg(item->Parameter());
    EXPECT_EQ(partners, (QStringList{QStringLiteral("&1. Alfaowski Jan [%1] 171 %1").arg(Alfa.second),
                                     QStringLiteral("&2. Sklepowski Jan [%1] 171 %1").arg(allowedOwner)}));
    // A partner of the company likewise: the refused one leaves the tab, the seen one selects
    // the partner's tab.
    bar->SetSelectedTab(rbTabs[0]);
    Ui->ExpectMessage(QStringLiteral("Zalogowany użytkownik "));
    rbControls[170]->Controls()[1]->Execute();
    EXPECT_EQ(bar->SelectedTab(), rbTabs[0]);
    EXPECT_EQ(TAktualnaFirma::ID, allowed);
    rbControls[170]->Controls()[0]->Execute();
    EXPECT_EQ(bar->SelectedTab(), rbTabs[7]);
    ASSERT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, Alfa.second);

    // Back in the company, its partners refilled by hand: no slot refers to a control that went.
    rbControls[40]->Controls()[1]->Execute();
    ASSERT_EQ(TAktualnaFirma::ID, allowed);
    RibbonMenu* ribbon = Window->Ribbon();
    ribbon->Partners = {{QStringLiteral("Nowak Jan"), 7, {}}, {QStringLiteral("Kowalska Anna"), 8, {}},
                        {QStringLiteral("Wiśniewski Piotr"), 9, {}}};
    ribbon->FillCompanyPartners();
    EXPECT_EQ(rbControls[171], rbControls[170]->Controls().back().get());
    ribbon->Partners.clear();
    ribbon->FillCompanyPartners();
    EXPECT_EQ(rbControls[171], nullptr);
}

TEST_F(Ribbon, HistoryDropDownsOfferTheNineNearestEntriesEachWayHoweverLongTheHistory)
{
    RibbonMenu* ribbon = Window->Ribbon();
    const auto offered = [](int id) {
        QStringList entries;
        for (const auto& item : rbControls[size_t(id)]->Controls())
            entries << QStringLiteral("%1:%2").arg(item->Id()).arg(item->Caption());
        return entries;
    };
    QStringList history;
    for (int i = 0; i < 25; ++i)
        history << QStringLiteral("Firma %1").arg(i);
    ribbon->FillHistoryPopups(history, 24);
    EXPECT_EQ(offered(193), (QStringList{"78:Firma 23", "79:Firma 22", "80:Firma 21", "81:Firma 20", "82:Firma 19",
                                         "83:Firma 18", "84:Firma 17", "85:Firma 16", "86:Firma 15"}));
    EXPECT_TRUE(offered(21).isEmpty());
    ribbon->FillHistoryPopups(history, 10);
    EXPECT_EQ(offered(193).size(), 9);
    EXPECT_EQ(offered(21), (QStringList{"87:Firma 11", "88:Firma 12", "89:Firma 13", "90:Firma 14", "91:Firma 15",
                                        "92:Firma 16", "93:Firma 17", "94:Firma 18", "95:Firma 19"}));

    ribbon->FillHistoryPopups(history.mid(0, 4), 3);
    EXPECT_EQ(offered(193), (QStringList{"78:Firma 2", "79:Firma 1", "80:Firma 0"}));
    EXPECT_TRUE(offered(21).isEmpty());
    EXPECT_EQ(rbControls[81], nullptr);
    EXPECT_EQ(rbControls[79]->Parameter(), QStringLiteral("1"));
    // Choosing entry 1 from position 3 moves the window's history back; the first entry of the
    // forward list moves it forward (the window's own history has nowhere to go: the moves are
    // only logged).
    const qsizetype logged = THandleException::ReadEventLog().size();
    rbControls[79]->MenuEntry()->trigger();
    ribbon->FillHistoryPopups(history.mid(0, 4), 0);
    rbControls[87]->MenuEntry()->trigger();
    QStringList moves;
    const QList<TEventLogEntry> log = THandleException::ReadEventLog();
    for (qsizetype i = logged; i < log.size(); ++i)
        if (log[i].text == QStringLiteral("Do tyłu") || log[i].text == QStringLiteral("Do przodu"))
            moves << log[i].text;
    EXPECT_EQ(moves, (QStringList{QStringLiteral("Do tyłu"), QStringLiteral("Do przodu")}));
    EXPECT_EQ(Window->HistoryPosition(), 0);
}

// ---- keys ----------------------------------------------------------------------------------------

TEST_F(Ribbon, KeysRunTheirCommandsAndEscapeEndsTheProgramOnlyFromTheBareMainWindow)
{
    RecordCommands();
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    // F1 is bound to help; in the main window the context help answers it first with the same
    // help.
    EXPECT_EQ(Window->Ribbon()->ActionOf(189)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F1)});
    const Key keys[] = {
        {Qt::Key_F8, Qt::ShiftModifier, 213},
        {Qt::Key_F11, Qt::ShiftModifier, 193},       {Qt::Key_F12, Qt::ShiftModifier, 21},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, 164}, {Qt::Key_Space, Qt::ControlModifier, 165},
        {Qt::Key_Escape, Qt::NoModifier, 55},
    };
    for (const Key& key : keys) {
        Recorded.clear();
        EXPECT_TRUE(PressKey(Window.get(), key.key, key.modifiers)) << key.command;
        EXPECT_EQ(Recorded, QList<int>{key.command});
    }

    // A dialog's Esc is its own.
    Recorded.clear();
    QDialog dialog(Window.get());
    PressKey(&dialog, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(Recorded.isEmpty());
    dialog.hide();

    // While a child window is open Esc is no command; when the last one closes it is again.
    auto* child = new QWidget();
    DataM->RegisterChildWindow(child);
    Recorded.clear();
    PressKey(Window.get(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(Recorded.isEmpty());
    DataM->UnregisterChildWindow(child);
    delete child;
    PressKey(Window.get(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(Recorded, QList<int>{55});
    EXPECT_EQ(Window->Ribbon()->ActionOf(55)->text(), QStringLiteral("&Koniec pracy z programem"));
}

// ---- notices -------------------------------------------------------------------------------------

TEST_F(Ribbon, ANoticeShowsItsMarkupAndItsButtonRunsItsCommand)
{
    Window->show();
    RibbonMenu* ribbon = Window->Ribbon();
    const QString title = QStringLiteral("Uwaga");
    const QString text = QStringLiteral("Miesiąc kontroli: <Bold><Run Foreground=\"Red\">marzec 2024</Run></Bold>.");
    ribbon->ShowNotice(title, text, QStringLiteral("Kliknij,aby otworzyć konfigurację firmy"),
                       QStringLiteral("Otwórz konfigurację firmy"), 32, 6000);
    EXPECT_EQ(ribbon->NoticeMarkup(),
              QStringLiteral("<StackPanel Background = \"Yellow\" Orientation=\"Horizontal\"> <Image Source=\"6000\"/> "
                             "<TextBlock Padding=\"3, 0, 0, 0\" VerticalAlignment=\"Center\"><Bold>Uwaga</Bold>"
                             "</TextBlock> <TextBlock Padding=\"20, 0, 50, 0\" VerticalAlignment=\"Center\" "
                             "TextWrapping = \"Wrap\" MaxWidth = \"1000\">") +
                  text + QStringLiteral("</TextBlock></StackPanel>"));
    TRibbonBar* bar = ribbon->Bar();
    EXPECT_TRUE(bar->MessageBar()->isVisible());
    const QString shown = bar->MessageText()->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("marzec 2024"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("TextBlock"))) << shown.toStdString();
    EXPECT_EQ(bar->MessageCloseButton()->toolTip(), QStringLiteral("Zamknij okno"));
    ASSERT_NE(bar->MessageButton(), nullptr);
    EXPECT_EQ(bar->MessageButton()->ToolButton()->text(), QStringLiteral("Otwórz konfigurację firmy"));
    EXPECT_EQ(bar->MessageButton()->ToolButton()->toolTip(), QStringLiteral("Kliknij,aby otworzyć konfigurację firmy"));
    // The strip reads from left to right: picture, text, command button, close button; none
    // covers another.
    bar->MessageBar()->layout()->activate();
    const QRect textArea = bar->MessageText()->geometry();
    const QRect command = bar->MessageButton()->ToolButton()->geometry();
    const QRect close = bar->MessageCloseButton()->geometry();
    EXPECT_LT(textArea.right(), command.left());
    EXPECT_LT(command.right(), close.left());
    EXPECT_LE(close.right(), bar->MessageBar()->contentsRect().right());

    // A second notice replaces the button; its command goes through the dispatcher.
    ribbon->ShowNotice(title, text, QStringLiteral("Kliknij"), QStringLiteral("Otwórz konfigurację firmy"), 32, 6000);
    EXPECT_EQ(bar->MessageBar()->findChildren<QToolButton*>(QStringLiteral("RibbonMessageButton")).size(), 1);
    RecordCommands();
    bar->MessageButton()->ToolButton()->click();
    EXPECT_EQ(Recorded, QList<int>{32});
    bar->MessageCloseButton()->click();
    EXPECT_FALSE(bar->MessageBar()->isVisible());
}

TEST(RibbonTabs, EveryTabTakesTheSizeOfItsCaptionAfterEachChange)
{
    // The ribbon's tabs against a plain tab bar in the same place, given the same captions and
    // the same changes.
    TRibbonBar bar;
    auto* tabs = bar.findChild<QTabBar*>(QStringLiteral("RibbonTabs"));
    ASSERT_NE(tabs, nullptr);
    QTabBar& plain = *new QTabBar(&bar);
    plain.setObjectName(tabs->objectName());
    plain.setDrawBase(false);
    plain.setExpanding(false);
    const QStringList captions{QStringLiteral("&Start"), QStringLiteral("Księgowość"),
                               QStringLiteral("Kadry i płace"), QStringLiteral("Start")};
    for (int i = 0; i < captions.size(); ++i) {
        bar.InsertTab(i, captions[i]);
        plain.addTab(captions[i]);
    }
    QFont larger = tabs->font();
    larger.setPointSize(larger.pointSize() + 6);
    const std::pair<const char*, std::function<void(QTabBar*)>> changes[] = {
        {"as built", [](QTabBar*) {}},
        {"another tab chosen", [](QTabBar* t) { t->setCurrentIndex(2); }},
        {"a caption renamed", [](QTabBar* t) { t->setTabText(1, QStringLiteral("Księgowość i podatki VAT")); }},
        {"a caption shortened", [](QTabBar* t) { t->setTabText(2, QStringLiteral("Kadry")); }},
        {"a larger font", [&larger](QTabBar* t) { t->setFont(larger); }},
        {"a tab disabled", [](QTabBar* t) { t->setTabEnabled(0, false); }},
    };
    for (const auto& [change, apply] : changes) {
        apply(tabs);
        apply(&plain);
        for (int i = 0; i < plain.count(); ++i)
            EXPECT_EQ(tabs->tabRect(i).size(), plain.tabRect(i).size()) << change << ", tab " << i;
    }
}

TEST(RibbonGroups, ASplitButtonOfACollapsedGroupOffersItsCommandAndThenItsDropDown)
{
    // The bar in a window narrower than its page, as in the main window.
    QWidget window;
    TRibbonBar& bar = *new TRibbonBar(&window);
    QList<int> run;
    bar.SetExecuteHandler([&run](int id, int, const QString&) { run.append(id); });
    TRibbonTab* tab = bar.InsertTab(0, QStringLiteral("&Start"));
    TRibbonGroup* group = tab->AddGroup(QStringLiteral("Nawigacja"), 28);
    TRibbonControl* back = group->Add(QStringLiteral("Do\u00a0&tyłu"), 101, false, 193, TRibbonControl::SplitButton);
    back->AddControl(QStringLiteral("Firma 1"), 100, false, 78, TRibbonControl::Button);
    group->Add(QStringLiteral("Wybór\u00a0&firmy"), 104, true, 194, TRibbonControl::Button);
    // Wider than the bar's narrowest width even on one line.
    const QString wide = QStringLiteral("Konfiguracja\u00a0wielu\u00a0działalności\u00a0na\u00a0jednej\u00a0deklaracji\u00a0VAT");
    group->Add(wide, 408, false, 51, TRibbonControl::Button);
    window.resize(240, 150);
    bar.setGeometry(0, 0, 240, 150);
    window.show();
    bar.SetSelectedTab(tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(group->Collapsed());
    const QList<QAction*> entries = openDropDown(group);
    QStringList captions;
    for (QAction* entry : entries)
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Do\u00a0&tyłu"), QStringLiteral("Do\u00a0&tyłu"), QStringLiteral("-"),
                                     QStringLiteral("Wybór\u00a0&firmy"), wide}));
    ASSERT_EQ(entries.size(), 5);
    entries[0]->trigger();
    EXPECT_EQ(run, QList<int>{193});
    EXPECT_EQ(entries[1]->menu(), back->Popup());
    // Wide enough again, the group shows its buttons.
    window.resize(1200, 150);
    bar.setGeometry(0, 0, 1200, 150);
    QCoreApplication::processEvents();
    EXPECT_FALSE(group->Collapsed());
    EXPECT_TRUE(back->ToolButton()->isVisible());
}

} // namespace

namespace {

// A wide group that must give way on the left leaves the narrow groups on its right open when
// the room it frees is enough for them.
TEST(RibbonGroups, NarrowGroupsRightOfAWideGroupThatGaveWayStayOpen)
{
    QWidget window;
    TRibbonBar& bar = *new TRibbonBar(&window);
    bar.SetExecuteHandler([](int, int, const QString&) {});
    TRibbonTab* tab = bar.InsertTab(0, QStringLiteral("&Kartoteki"));
    // Wider than the bar even with small buttons, three to a column.
    TRibbonGroup* wide = tab->AddGroup(QStringLiteral("Szerokie"), 28);
    const QString longCaption =
        QStringLiteral("Polecenie\u00a0o\u00a0bardzo\u00a0długiej\u00a0nazwie\u00a0której\u00a0nie\u00a0da\u00a0się\u00a0skrócić\u00a0%1");
    for (int i = 0; i < 6; ++i)
        wide->Add(longCaption.arg(i), 500 + i, false, 51, TRibbonControl::Button);
    QList<TRibbonGroup*> narrow;
    for (int g = 0; g < 3; ++g) {
        narrow.append(tab->AddGroup(QStringLiteral("Wąska %1").arg(g), 28));
        narrow.last()->Add(QStringLiteral("Pierwsze\u00a0polecenie"), 600 + g, false, 51, TRibbonControl::Button);
        narrow.last()->Add(QStringLiteral("Drugie\u00a0polecenie"), 700 + g, false, 51, TRibbonControl::Button);
    }
    window.resize(700, 150);
    bar.setGeometry(0, 0, 700, 150);
    window.show();
    bar.SetSelectedTab(tab);
    QCoreApplication::processEvents();
    ASSERT_GT(wide->Frame()->minimumSizeHint().width(), 0);
    ASSERT_TRUE(wide->Collapsed());
    for (TRibbonGroup* group : narrow)
        EXPECT_FALSE(group->Collapsed()) << group->Caption().toStdString();
}

} // namespace
