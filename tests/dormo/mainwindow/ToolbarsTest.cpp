// The classic face's button bars as a user of the classic menu meets them: the layout kept in
// the user's settings file, the bars shown by context and wish, buttons that follow their menu
// items, and a hidden button that stays hidden through a re-login.
#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/Toolbars.h"
#include "platform/base/Context.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/IniFile.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

const QString kToolbarsPassword = QStringLiteral("Haslo-paskow-1");
const QString kColours = QStringLiteral("Kolory");

class ClassicToolbars : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        qputenv("DORMO_ADMIN_PASSWORD", kToolbarsPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        // The classic menu with the 2020 pictures, from the next sign-in on.
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 1, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
        Relogin();
    }
    void TearDown() override
    {
        Window.reset();
        RegisterCompanyProcedures();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    void Relogin()
    {
        Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
            form.EUzytkownik->setText(QStringLiteral("Administrator"));
            form.EHaslo->setText(kToolbarsPassword);
            form.accept();
        });
        Window->mPonowneWejscieClick();
        ASSERT_TRUE(Window->SignedIn());
    }

    std::pair<int, int> Company(const QString& name) { return MakeWizardCompany(name); }

    // The menu items the bar's buttons hold, in display order, "-" before a hidden one.
    static QStringList Held(const TToolBar* bar)
    {
        QStringList held;
        for (const TToolButton* b : bar->Buttons)
            held << (b->Tag >= 1000 ? QStringLiteral("-") : QString()) +
                        (b->MenuItem ? b->MenuItem->objectName() : QStringLiteral("?"));
        return held;
    }

    static void Write(TIniFile& ini, const QString& key, const QString& value)
    {
        ini.WriteString(kColours, key, value);
    }

    std::unique_ptr<TFMain> Window;
};

const QStringList kCompanyItems = {QStringLiteral("mDaneFirmy"),         QStringLiteral("mZapisy"),
                                   QStringLiteral("mKonfiguracjaRejestrowVAT"), QStringLiteral("mZdarzeniaGospodarcze"),
                                   QStringLiteral("mKontrahenci"),       QStringLiteral("mKlasyfikacje"),
                                   QStringLiteral("mRozliczenieJazd"),   QStringLiteral("mDowodyWewnetrzne"),
                                   QStringLiteral("mSrodkiTrwale"),      QStringLiteral("mPrzelewy"),
                                   QStringLiteral("mVAT7")};

struct LayoutCase
{
    const char* name;
    QList<std::pair<QString, QString>> values;  // keys of "Kolory" written before loading
    QStringList company;                        // what the company bar holds afterwards
    QStringList person;                         // what the partner bar holds afterwards
    QString savedCompany;                       // "PasekFirmy" written back
    int ksiega, rejestry, pit5;                 // kept indexes
};

TEST_F(ClassicToolbars, LayoutStringsPlaceHideAndKeepTheButtons)
{
    // The classic face after the re-login: the classic menu, no ribbon, the 2020 pictures.
    ASSERT_FALSE(Window->Ribbon());
    EXPECT_FALSE(Window->MainMenu->isHidden());
    EXPECT_EQ(Window->ToolImageSet, 1);

    // No saved layout: the panel on top, all four bars wanted, every button in design order.
    EXPECT_EQ(Window->ToolbarsEdge(), Toolbars::Top);
    EXPECT_EQ(Window->toolBarArea(Window->PanelTool()), Qt::TopToolBarArea);
    for (const TToolBar* bar : {Window->ToolNav(), Window->ToolCompany(), Window->ToolPerson(), Window->ToolAlways()})
        EXPECT_TRUE(bar->Tag & 2) << bar->objectName().toStdString();
    EXPECT_EQ(Held(Window->ToolCompany()), kCompanyItems);
    EXPECT_EQ(Held(Window->ToolPerson()),
              QStringList({QStringLiteral("mDaneOsobowe"), QStringLiteral("mZaliczkaNaPodatekDochodowy")}));
    EXPECT_EQ(Held(Window->ToolNav()), QStringList({QStringLiteral("mWstecz"), QStringLiteral("mDoPrzodu1"),
                                                  QStringLiteral("mWyborUdzialowca"), QStringLiteral("mWyborFirmy")}));
    // In the empty context only the navigation and always bars show.
    EXPECT_FALSE(Window->PanelTool()->isHidden());
    EXPECT_TRUE(Window->ToolNav()->Place->isVisible());
    EXPECT_TRUE(Window->ToolAlways()->Place->isVisible());
    EXPECT_FALSE(Window->ToolCompany()->Place->isVisible());
    EXPECT_FALSE(Window->ToolPerson()->Place->isVisible());
    // The hidden information button stays hidden.
    EXPECT_FALSE(Window->ToolAlways()->Buttons[1]->Place->isVisible());

    QStringList reordered = kCompanyItems;
    reordered.swapItemsAt(0, 2);
    for (int i = 3; i < reordered.size(); ++i)
        reordered[i] = u'-' + reordered[i];
    const QStringList defaultPerson = {QStringLiteral("mDaneOsobowe"), QStringLiteral("mZaliczkaNaPodatekDochodowy")};
    const LayoutCase cases[] = {
        {"three shown in reverse, eight hidden",
         {{QStringLiteral("PasekFirmy"), QStringLiteral("CBAdefghijk")}},
         reordered, defaultPerson, QStringLiteral("CBAdefghijk"), 1, 0, 1},
        {"a letter that names no button",
         {{QStringLiteral("PasekFirmy"), QStringLiteral("CBAL")}},
         kCompanyItems, defaultPerson, QStringLiteral("ABCDEFGHIJK"), 1, 2, 1},
        {"a letter given twice",
         {{QStringLiteral("PasekFirmy"), QStringLiteral("CBAc")}},
         kCompanyItems, defaultPerson, QStringLiteral("ABCDEFGHIJK"), 1, 2, 1},
        {"a short value is completed, shown",
         {{QStringLiteral("PasekFirmy"), QStringLiteral("bK")}, {QStringLiteral("PasekUdzialowca"), QStringLiteral("B")}},
         QStringList({u'-' + kCompanyItems[1], kCompanyItems[10]}) + kCompanyItems.mid(0, 1) + kCompanyItems.mid(2, 8),
         {QStringLiteral("mZaliczkaNaPodatekDochodowy"), QStringLiteral("mDaneOsobowe")}, QStringLiteral("bKACDEFGHIJ"),
         0, 3, 0},
    };
    TIniFile& ini = *DataM->Ini();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] : c.values)
            Write(ini, key, value);
        Window->LoadToolbars(ini);
        EXPECT_EQ(Held(Window->ToolCompany()), c.company);
        EXPECT_EQ(Held(Window->ToolPerson()), c.person);
        EXPECT_EQ(Window->IdxKsiega, c.ksiega);
        EXPECT_EQ(Window->IdxRejestry, c.rejestry);
        EXPECT_EQ(Window->IdxPit5, c.pit5);
        for (const TToolButton* b : Window->ToolCompany()->Buttons)
            EXPECT_TRUE(b->Tag < 1000 || !b->Place->isVisible()) << b->objectName().toStdString();
        // Saved through the preferences, the layout comes back as it was read.
        DataM->SaveUserPreferences();
        EXPECT_EQ(ini.ReadString(kColours, QStringLiteral("PasekFirmy"), QString()), c.savedCompany);
        // Back to the default order for the next case, whatever the buttons hold now.
        Write(ini, QStringLiteral("PasekFirmy"), QStringLiteral("ABCDEFGHIJK"));
        Write(ini, QStringLiteral("PasekUdzialowca"), QStringLiteral("AB"));
        Window->LoadToolbars(ini);
        EXPECT_EQ(Held(Window->ToolCompany()), kCompanyItems);
    }

    // The panel's edge: 'A' to 'D', anything else leaves it; the letters after it want the bars.
    const std::pair<QString, Qt::ToolBarArea> edges[] = {{QStringLiteral("Bbcde"), Qt::BottomToolBarArea},
                                                         {QStringLiteral("Cbcde"), Qt::LeftToolBarArea},
                                                         {QStringLiteral("Xbcde"), Qt::LeftToolBarArea},
                                                         {QStringLiteral("DBCDE"), Qt::RightToolBarArea},
                                                         {QStringLiteral("ABCDE"), Qt::TopToolBarArea}};
    for (const auto& [value, area] : edges) {
        SCOPED_TRACE(value.toStdString());
        Write(ini, QStringLiteral("PasekNarzedzi"), value);
        Window->LoadToolbars(ini);
        Window->ArrangeToolbars(Window->ToolbarsEdge());
        EXPECT_EQ(Window->toolBarArea(Window->PanelTool()), area);
        DataM->SaveUserPreferences();
        EXPECT_EQ(ini.ReadString(kColours, QStringLiteral("PasekNarzedzi"), QString()),
                  value == u"Xbcde" ? QStringLiteral("CBCDE") : value.left(1) + QStringLiteral("BCDE"));
    }
}

TEST_F(ClassicToolbars, BarsFollowTheContextAndAHiddenButtonOutlastsARelogin)
{
    const auto [company, partner] = Company(QStringLiteral("Paskowa"));
    // The registers' button hidden by the user, through the settings file and a re-login.
    Write(*DataM->Ini(), QStringLiteral("PasekFirmy"), QStringLiteral("ABcDEFGHIJK"));
    Relogin();
    TToolButton* registers = Window->ToolCompany()->Buttons[2];
    EXPECT_EQ(registers->Tag, 1002);

    Window->SwitchContext(2, company, true);
    EXPECT_EQ(Window->ToolCompany()->Tag, 3);
    EXPECT_EQ(Window->ToolPerson()->Tag, 2);
    EXPECT_TRUE(Window->ToolCompany()->Place->isVisible());
    EXPECT_FALSE(Window->ToolPerson()->Place->isVisible());
    EXPECT_FALSE(registers->Place->isVisible());
    // The other buttons show and take their items' captions (the ledger's by record kind).
    TToolButton* ledger = Window->ToolCompany()->Buttons[Window->IdxKsiega];
    EXPECT_TRUE(ledger->Place->isVisible());
    EXPECT_EQ(ledger->text(), QStringLiteral("Księga przychodów i rozchodów"));
    // A button follows its menu item: a disabled item hides it.
    QAction* contractors = Window->Item(QStringLiteral("mKontrahenci"));
    contractors->setEnabled(false);
    contractors->setProperty("ItemEnabled", false);
    EXPECT_FALSE(Window->ToolCompany()->Buttons[4]->Place->isVisible());
    contractors->setProperty("ItemEnabled", true);
    contractors->setEnabled(true);
    EXPECT_TRUE(Window->ToolCompany()->Buttons[4]->Place->isVisible());

    // The company bar wanted but outside its context: hidden, while the panel shows.
    Window->SwitchContext(1, partner, true);
    EXPECT_EQ(Window->ToolCompany()->Tag, 2);
    EXPECT_EQ(Window->ToolPerson()->Tag, 3);
    EXPECT_FALSE(Window->ToolCompany()->Place->isVisible());
    EXPECT_TRUE(Window->ToolPerson()->Place->isVisible());
    EXPECT_FALSE(Window->PanelTool()->isHidden());

    // Another re-login (from the partner's context): the button is still hidden, the bars are
    // those of the empty context, and the layout is saved back as it was.
    Relogin();
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
    EXPECT_EQ(Window->ToolCompany()->Buttons[2]->Tag, 1002);
    EXPECT_EQ(Window->ToolPerson()->Tag, 2);
    Window->SwitchContext(2, company, true);
    EXPECT_FALSE(Window->ToolCompany()->Buttons[2]->Place->isVisible());
    DataM->SaveUserPreferences();
    EXPECT_EQ(DataM->Ini()->ReadString(kColours, QStringLiteral("PasekFirmy"), QString()),
              QStringLiteral("ABcDEFGHIJK"));

    // A button runs the command of the item it holds: "Wybierz..." opens the companies chooser.
    bool chooserShown = false;
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        chooserShown = true;
        list.reject();
    });
    Window->ToolNav()->Buttons[3]->click();
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(TAktualnaFirma::ID, company);
}

TEST_F(ClassicToolbars, BarsFirstAskedForUnderTheRibbonCarryTheLayoutContextAndHistoryOfTheirWindow)
{
    const auto [company, partner] = Company(QStringLiteral("Wstążkowa"));
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 2, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    // The company bar reordered with buttons hidden, the partner bar not wanted.
    Write(*DataM->Ini(), QStringLiteral("PasekFirmy"), QStringLiteral("CBAdefghijk"));
    Write(*DataM->Ini(), QStringLiteral("PasekNarzedzi"), QStringLiteral("ABCdE"));
    // A new main window signed in under the ribbon, as at start-up: its bars are not made.
    Window.reset();
    Window = std::make_unique<TFMain>();
    Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
        form.EUzytkownik->setText(QStringLiteral("Administrator"));
        form.EHaslo->setText(kToolbarsPassword);
        form.accept();
    });
    ASSERT_TRUE(Window->BConnectClick());
    ASSERT_TRUE(Window->Ribbon());
    EXPECT_FALSE(Window->ToolbarsMade());
    Window->SwitchContext(2, company, true);
    Window->SwitchContext(1, partner, true);
    ASSERT_EQ(Window->HistoryPosition(), 2);
    EXPECT_FALSE(Window->ToolbarsMade());

    // Asked for now (the configuration window does), they are what they would have been.
    QStringList reordered = kCompanyItems;
    reordered.swapItemsAt(0, 2);
    for (int i = 3; i < reordered.size(); ++i)
        reordered[i] = u'-' + reordered[i];
    EXPECT_EQ(Held(Window->ToolCompany()), reordered);
    EXPECT_EQ(Window->IdxKsiega, 1);
    EXPECT_EQ(Window->IdxRejestry, 0);
    EXPECT_EQ(Window->ToolCompany()->Tag, 2);
    EXPECT_EQ(Window->ToolPerson()->Tag, 1);
    EXPECT_EQ(Window->ToolNav()->Tag, 3);
    const TToolButton* back = Window->ToolNav()->Buttons[Window->IdxBack];
    const TToolButton* forward = Window->ToolNav()->Buttons[Window->IdxForward];
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(back->toolTip(), Window->HistoryTexts().at(1));
    EXPECT_EQ(back->menu(), Window->BackMenu);
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_EQ(Window->ToolCompany()->Buttons[Window->IdxRejestry]->menu(), Window->RejestryMenu);
    // Under the ribbon the panel stays out of sight.
    EXPECT_TRUE(Window->PanelTool()->isHidden());
    DataM->SaveUserPreferences();
    EXPECT_EQ(DataM->Ini()->ReadString(kColours, QStringLiteral("PasekFirmy"), QString()),
              QStringLiteral("CBAdefghijk"));
    EXPECT_EQ(DataM->Ini()->ReadString(kColours, QStringLiteral("PasekNarzedzi"), QString()),
              QStringLiteral("ABCdE"));

    // The classic face from the next sign-in: the panel shows the wanted bars of the empty context.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 1, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    Relogin();
    EXPECT_FALSE(Window->PanelTool()->isHidden());
    EXPECT_TRUE(Window->ToolNav()->Place->isVisible());
    EXPECT_FALSE(Window->ToolPerson()->Place->isVisible());
}

TEST_F(ClassicToolbars, NoBarWantedHidesThePanelAndTheRibbonFaceHidesItToo)
{
    // The configuration window takes every bar's wish away and arranges the bars.
    for (TToolBar* bar : {Window->ToolNav(), Window->ToolCompany(), Window->ToolPerson(), Window->ToolAlways()})
        bar->Tag &= ~2;
    Window->ArrangeToolbars(Window->ToolbarsEdge());
    EXPECT_TRUE(Window->PanelTool()->isHidden());
    EXPECT_FALSE(Window->MainMenu->isHidden());
    DataM->SaveUserPreferences();
    EXPECT_EQ(DataM->Ini()->ReadString(kColours, QStringLiteral("PasekNarzedzi"), QString()), QStringLiteral("Abcde"));

    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 2, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    Write(*DataM->Ini(), QStringLiteral("PasekNarzedzi"), QStringLiteral("ABCDE"));
    Relogin();
    ASSERT_TRUE(Window->Ribbon());
    EXPECT_TRUE(Window->PanelTool()->isHidden());
    // Arranging does nothing under the ribbon.
    Window->ArrangeToolbars(Toolbars::Top);
    EXPECT_TRUE(Window->PanelTool()->isHidden());
}

TEST_F(ClassicToolbars, TheClassicFaceChosenUnderTheRibbonComesWithTheNextSignIn)
{
    const auto [company, partner] = Company(QStringLiteral("Wstążkowa"));
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 2, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    Relogin();
    ASSERT_TRUE(Window->Ribbon());
    // The configuration saved the classic face: the option changes at once, the face does not.
    ProgramOptions::NoweIkony = 0;
    Window->SwitchContext(2, company, true);
    Window->SwitchContext(1, partner, true);
    EXPECT_TRUE(Window->PanelTool()->isHidden());
    Window->ArrangeToolbars(Toolbars::Top);
    EXPECT_TRUE(Window->PanelTool()->isHidden());
    EXPECT_TRUE(Window->Ribbon());
    // The next sign-in brings the classic face, bars and all.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NoweIkony"), 0, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, TAktualnyUzytkownik::ID);
    Relogin();
    EXPECT_FALSE(Window->Ribbon());
    EXPECT_FALSE(Window->PanelTool()->isHidden());
}

} // namespace
