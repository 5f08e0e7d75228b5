// The main window's commands as a user reaches them: through the menu-item table and its
// dispatcher, the right check, and then the window, the refusal or the message that the
// function is not available yet; which menu items each context shows; the window arrangements.
#include <map>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/companies/DaneFirmy.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/dashboard/WebView.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/mainwindow/About.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/DatabaseCompression.h"
#include "dormo/mainwindow/EventViewer.h"
#include "dormo/framework/Skylet.h"
#include "dormo/integrations/DormoExchange.h"
#include "dormo/integrations/KonfiguracjaPontivo.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/MenuSearch.h"
#include "platform/base/Context.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/QtPrinters.h"
#include "WizardCompany.h"

namespace {

const QString kCommandsPassword = QStringLiteral("Haslo-testowe-1");

// A list window of a kind that no later layer has built yet: it counts its refreshes and, like
// the collective VAT registers, may take another kind for itself and remember its register.
class FakeList : public QWidget, public TBrowserProtocol
{
public:
    FakeList(QWidget* owner, int kind) : QWidget(owner), m_kind(kind)
    {
        setWindowTitle(QStringLiteral("Lista %1").arg(kind));
        if (kind == 113) {
            m_kind = 139;
            setProperty("RejestrZbiorowy", ListaParametrow.GetParametr(QStringLiteral("RejestrZbiorowy")));
        }
    }
    QWidget* Window() override { return this; }
    int Kind() const override { return m_kind; }
    QString SelectRecord(const QString&, TADOCommand*, QStringList*, bool) override { return QStringLiteral("0"); }
    void AfterRefresh() override {}
    void PrepareBrowse(const QStringList*) override {}
    void ShowBrowser() override
    {
        if (MainFormHooks)
            MainFormHooks->ShowInWorkArea(this);
        DataM->RegisterChildWindow(this);
    }
    void RefreshBrowser() override {}
    void ApplyFilter(bool) override {}
    void CurrentMonthChanged() override {}
    void ApplyIdFilter(const QStringList&, bool) override {}
    void RefreshGrid() override { ++Refreshes; }
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }

    int Refreshes = 0;

private:
    int m_kind;
};

void registerFakeLists(std::initializer_list<int> kinds)
{
    RegisterBrowser(kinds, [](QWidget* owner, int kind) -> TBrowserProtocol* { return new FakeList(owner, kind); });
}

class MainCommands : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kCommandsPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        // The commands sign in themselves where they need to: no sign-in posted by an activation.
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        SetRightUseReport([this](const QString& code) { CodesUsed << code; });
        // Every test here reads each box its commands show (NewMessages) and checks it.
        Ui->JudgeMessagesAfterwards();
    }
    void TearDown() override
    {
        SetRightUseReport(nullptr);
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // The context a command runs in, entered through the main window's switch: 0 empty, 1 the
    // owner of a company, 2 the company; a company of the record kind asked for, a VAT payer or
    // not, made as the wizard makes it on first use; April 2024.
    void Enter(int state, int recordKind = 1, bool vatPayer = true)
    {
        const auto [company, partner] = CompanyOf(recordKind < 0 ? 1 : recordKind, vatPayer);
        Window->SwitchContext(state, state == TContext::Company ? company : state == TContext::Partner ? partner : -1,
                              true);
        ASSERT_EQ(Ctx->GetState(), TContext::TState(state)) << "The context switch refused the context";
        Window->SetCurrentMonth(2024, 4);
        if (recordKind < 0) {
            // A company without a record kind for its year: the switch rightly refuses to enter
            // one, so the kind is taken away once inside.
            TAktualnaFirma::IdRodzaju = -1;
            Window->UpdateMenusForContext();
        }
        // The rights the switch itself tested are not the command's.
        CodesUsed.clear();
    }

    // Enters the context as Enter does (a ledger-keeping VAT payer or its owner) unless the
    // program is still in it, in April 2024.
    void EnterAgain(int state)
    {
        const auto [company, partner] = CompanyOf(1, true);
        const bool inside = Ctx->GetState() == TContext::TState(state) &&
                            (state != TContext::Company || TAktualnaFirma::ID == company) &&
                            (state != TContext::Partner || TAktualnyUdzialowiec::ID == partner) &&
                            (state == TContext::Empty || (MiesiacAktualny.Miesiac == 4 && MiesiacAktualny.Rok == 2024));
        if (!inside)
            Enter(state);
    }

    // The forms the walk of every command id meets, answered as a user does: the company's data
    // and its booking parameters are looked at and cancelled, the company and partner choosers
    // choose the walk's own company or partner.
    void QueueWalkStep(int state, int id)
    {
        const auto [company, partner] = CompanyOf(1, true);
        const QString name = CompanyName(1, true);
        if (id == 9 || id == 32)
            Ui->QueueForm<TFFirma>([state, name](TFFirma& form) {
                if (state == TContext::Company) {
                    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych firmy ") + name);
                }
                form.BAnuluj->click();
            });
        if (id == 112)
            Ui->QueueForm<TFDaneFirmy>([](TFDaneFirmy& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja parametrów księgowania"));
                form.BAnuluj->click();
            });
        if (id == 194)
            Ui->QueueForm<TFFirmaB>([company = company](TFFirmaB& chooser) {
                ASSERT_TRUE(chooser.DBGrid->LocateKey(company));
                chooser.BSelect->click();
            });
        if (id == 195)
            Ui->QueueForm<TFContextWyborUdzialowca>([partner = partner](TFContextWyborUdzialowca& chooser) {
                ASSERT_TRUE(chooser.Ustaw(partner));
                chooser.BWybierz->click();
            });
    }
    // The choosers and the context menus' entries entered what was chosen.
    void CheckWalkStep(int state, int id)
    {
        const auto [company, partner] = CompanyOf(1, true);
        if (id == 194 || (id == 39 && state == TContext::Partner)) {
            EXPECT_EQ(Ctx->GetState(), TContext::Company);
            EXPECT_EQ(TAktualnaFirma::ID, company);
        }
        if (id == 195 || (id == 171 && state == TContext::Company)) {
            EXPECT_EQ(Ctx->GetState(), TContext::Partner);
            EXPECT_EQ(TAktualnyUdzialowiec::ID, partner);
        }
    }

    static QString CompanyName(int recordKind, bool vatPayer)
    {
        return QStringLiteral("Firma %1%2").arg(recordKind).arg(vatPayer ? " VAT" : "");
    }

    std::pair<int, int> CompanyOf(int recordKind, bool vatPayer)
    {
        auto& made = m_companies[{recordKind, vatPayer}];
        if (made.first != 0)
            return made;
        // The company's forms and the context commands, as the program registers them at start.
        RegisterCompanies();
        RegisterContextCommands();
        made = MakeWizardCompany(CompanyName(recordKind, vatPayer), recordKind);
        if (!vatPayer)
            Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = 0, KP_VATUE = 0 where ID_FIRMY = :firma"),
                      {{QStringLiteral("firma"), made.first}});
        // The owner of a flat-rate company pays the flat-rate tax.
        if (recordKind == 3)
            Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 2 "
                                     "where IDUdzialowca = :osoba"),
                      {{QStringLiteral("osoba"), made.second}});
        return made;
    }

    void Run(const QString& item) { RunOfferedCommand(*Window, item); }

    QStringList NewMessages()
    {
        const QStringList all = Ui->Messages();
        const QStringList fresh = all.mid(m_seen);
        m_seen = all.size();
        return fresh;
    }

    QString Caption(const QString& item) const { return Window->Item(item)->text(); }

    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }

    std::unique_ptr<TFMain> Window;
    QStringList CodesUsed;

private:
    qsizetype m_seen = 0;
    std::map<std::pair<int, bool>, std::pair<int, int>> m_companies;
};

// ---- the table and the dispatcher ----------------------------------------------------------------

TEST_F(MainCommands, EveryCommandIdGivesItsWindowARefusalOrTheNotYetAvailableMessage)
{
    WebHelpSystem->SetResolver(&ResolveHelpUrl);
    QStringList pages;
    const UrlOpener previous = InstallUrlOpener([&pages](const QUrl& url) {
        pages << url.toString();
        return true;
    });
    Db().Exec(QStringLiteral("insert into KP_POMOC (ID, URL) values (1000, 'https://pomoc.example/1000'), "
                             "(1003, 'https://pomoc.example/1003')"));
    const QString refusal = QStringLiteral("Brak uprawnień do wykonania");
    const QStringList informational{QStringLiteral("menuItems[Control->Id] is null"),
                                    QStringLiteral("Brak podpiętego zdarzenia"),
                                    QStringLiteral("Wyszukiwarka poleceń dostępna jest jedynie po uruchomieniu "
                                                   "menu-wstążki"),
                                    QStringLiteral("Opcja dostępna wyłącznie po wyborze udziałowca lub firmy"),
                                    QStringLiteral("Opcja dostępna wyłącznie po wyborze firmy"),
                                    QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie"),
                                    // Transfers of a partner without a company account.
                                    QStringLiteral("Nie wskazano w danych udziałowca firmowego konta do przelewów"),
                                    // The entry diagnostics of a database with nothing to report.
                                    QStringLiteral("Nie znaleziono błędnych zapisów"),
                                    QStringLiteral("Nie wykryto podejrzanych zapisów w bazie danych"),
                                    // The document exchange without its companion library.
                                    QStringLiteral("Brak zainstalowanej biblioteki Qnt.Velmo.Dormo.ExportedAPI.\n"
                                                   "Proszę zainstalować aktualną wersję programu Velmo Dormo na tym "
                                                   "komputerze."),
                                    // The services manager without its library.
                                    QStringLiteral("Brak zainstalowanej biblioteki Velmo Czynności automatyczne.\n"
                                                   "Proszę zainstalować aktualną wersję programu Velmo Dormo na tym "
                                                   "komputerze."),
                                    // The dashboard's commands where its browser cannot run (root
                                    // without the sandbox).
                                    WebViewUnavailableText()};
    // The command search's window (the ribbon is up).
    RegisterMenuSearch();
    const auto [company, partner] = CompanyOf(1, true);
    // In the empty context no month is chosen and no partner was entered: the partner's and the
    // month's commands say so.
    const QStringList emptyContext{QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna."),
                                   QStringLiteral("Deklarację VAT-UE można utworzyć od maja 2004 roku"),
                                   QStringLiteral("Deklarację VAT-UEK można utworzyć od maja 2004 roku")};
    // Every id runs, hidden ones too, in each context entered through the switch; a command that
    // left it or moved the month is followed by entering it again.
    for (int state : {0, 1, 2}) {
        for (int id = 0; id < TFMain::CommandCount; ++id) {
            EnterAgain(state);
            QAction* item = Window->MenuItemOf(id);
            const QString where = QStringLiteral("context %1, id %2 (%3)")
                                      .arg(state)
                                      .arg(id)
                                      .arg(item ? item->objectName() : QStringLiteral("none"));
            SCOPED_TRACE(where.toStdString());
            // The three commands that show a modal form of their own.
            if (id == 109)
                Ui->QueueForm<TFAbout>([](TFAbout& about) { about.accept(); });
            if (id == 55)
                Ui->QueueForm<TFClosing>([](TFClosing& closing) { closing.reject(); });
            if (id == 29)
                Ui->QueueForm<TFPodgladZdarzen>([](TFPodgladZdarzen& viewer) { viewer.accept(); });
            if (id == 47)
                Ui->QueueForm<TFKompresjaBazy>([](TFKompresjaBazy& compression) { compression.reject(); });
            if (id == 165)
                Ui->QueueForm<TFSzukanieMenu>([](TFSzukanieMenu& search) { search.reject(); });
            // The business-link platform's configuration, which the administrator meets in a company.
            if (id == 182 && state == TContext::Company)
                Ui->QueueForm<TFKonfiguracjaPontivo>([](TFKonfiguracjaPontivo& form) { form.ButtonExit->click(); });
            // The quick month picker, in a partner's or company's context.
            if (id == 213 && state != 0)
                Ui->QueueForm<TFSzybkiMiesiac>([](TFSzybkiMiesiac& picker) { picker.reject(); });
            if (id == 122)
                Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
                    form.EUzytkownik->setText(QStringLiteral("Administrator"));
                    form.EHaslo->setText(kCommandsPassword);
                    form.accept();
                });
            QueueWalkStep(state, id);
            // The context menus' entries take the company or partner chosen in them.
            const QString chosen = id == 39    ? QString::number(company)
                                   : id == 171 ? QString::number(partner)
                                               : QString();
            Window->RibbonExecute(id, 1, chosen);
            // The VAT registers' menu runs its first register when no other is chosen.
            QString firstRegister;
            if (id == 133) {
                const QList<QAction*> registers = Window->Menu(QStringLiteral("mZdefiniowaneRejestryVAT"))->actions();
                if (!registers.isEmpty()) firstRegister = NotYetAvailableText(registers.first()->text());
            }
            CheckWalkStep(state, id);
            for (const QString& message : NewMessages()) {
                const bool expected =
                    message.startsWith(refusal) || informational.contains(message) ||
                    (state == TContext::Empty && emptyContext.contains(message)) ||
                    (id == 133 && message == firstRegister) ||
                    (item && message == NotYetAvailableText(item->text())) ||
                    // The liabilities statement without its library says why.
                    (item && item->objectName() == u"mZestawWydatkow" &&
                     message.startsWith(QStringLiteral("Nie mozna zaladowac KP_Fsc_KK.dll:\n"))) ||
                    (id >= 78 && id <= 98 && message == NotYetAvailableText(QStringLiteral("Historia")));
                EXPECT_TRUE(expected) << where.toStdString() << ": " << message.toStdString();
            }
            EXPECT_TRUE(Window->SignedIn()) << where.toStdString();
        }
    }
    // Help opens its pages ("Co nowego" from every context).
    EXPECT_TRUE(pages.contains(QStringLiteral("https://pomoc.example/1000")));
    EXPECT_EQ(pages.count(QStringLiteral("https://pomoc.example/1003")), 3);
    InstallUrlOpener(previous);
}

TEST_F(MainCommands, TheTableTiesIdsToTheirMenuItemsAndTabsToTheirTopLevelMenus)
{
    const std::pair<int, const char*> items[] = {
        {9, "mDaneFirmy"},   {32, "mDaneFirmy"},   {64, "mZapisy"},        {101, "mOknaKaskada"},
        {113, "mZaliczkaNaPodatekOdDokonanychWyplat"}, {201, "mZaliczkaNaPodatekOdDokonanychWyplat"},
        {134, "mZdefiniowaneRejestryVAT"}, {207, "mZdefiniowaneRejestryVAT"}, {150, "mWFDormo"},
        {161, "mVAT7Szczegoly"}, {178, "mVAT7Szczegoly"}, {189, "mDormoPomoc"}, {217, "mZUSZRoczny"}};
    for (const auto& [id, name] : items) {
        ASSERT_NE(Window->MenuItemOf(id), nullptr) << id;
        EXPECT_EQ(Window->MenuItemOf(id)->objectName(), QString::fromLatin1(name)) << id;
    }
    for (int id : {0, 33, 39, 44, 49, 78, 90, 98, 110, 117, 133, 158, 169, 171, 209, 218, -1})
        EXPECT_EQ(Window->MenuItemOf(id), nullptr) << id;

    // Each item stands in the top-level menu of its ribbon tab; items of no tab in "Velmo Dormo".
    const std::pair<int, const char*> homes[] = {
        {9, "mFirma"},        {128, "mPlace"},       {185, "mJPK"},       {177, "mZdefiniowaneRejestryVAT"},
        {56, "mKartoteki"},   {112, "mKonfiguracja"}, {10, "mOsoba"},      {36, "mNarzedzia"},
        {69, "mHarmonogramy"}, {125, "mKorespondencja"}, {188, "mInne"},   {175, "mAdministracja"},
        {107, "mOkna"},       {7, "mPomoc"},         {122, "mWFDormo"},   {74, "mWFDormo"},
        {3, "mWFDormo"},      {213, "mWFDormo"},     {61, "mJPK"},        {15, "mNarzedzia"}};
    for (const auto& [id, menu] : homes) {
        QObject* at = Window->MenuItemOf(id);
        QMenu* top = nullptr;
        for (QObject* o = at ? at->parent() : nullptr; o; o = o->parent())
            if (auto* m = qobject_cast<QMenu*>(o))
                top = m;
        ASSERT_NE(top, nullptr) << id;
        EXPECT_EQ(top->objectName(), QString::fromLatin1(menu)) << id;
    }
    const char* tabs[] = {nullptr,   "mFirma",   "mPlace",        "mJPK",           "mZdefiniowaneRejestryVAT",
                          "mKartoteki", "mKonfiguracja", "mOsoba", "mNarzedzia", "mHarmonogramy",
                          "mKorespondencja", "mInne", "mAdministracja", nullptr, nullptr, nullptr};
    for (int index = 0; index < TFMain::TabCount; ++index) {
        QMenu* menu = Window->TabMenuOf(index);
        if (!tabs[index])
            EXPECT_EQ(menu, nullptr) << index;
        else
            EXPECT_EQ(menu ? menu->objectName() : QString(), QString::fromLatin1(tabs[index])) << index;
    }
}

TEST_F(MainCommands, TheContextClassOfACommandTellsWhatItNeeds)
{
    const std::pair<int, int> cases[] = {{10, 1},  {39, 1},  {217, 1}, {0, 0},   {101, 0}, {189, 0},
                                         {215, 0}, {218, 0}, {500, 0}, {1, 2},   {9, 2},   {64, 2},
                                         {133, 2}, {171, 2}, {207, 2}, {216, 2}, {-3, 0}};
    for (const auto& [id, context] : cases)
        EXPECT_EQ(TFMain::CommandContext(id), context) << id;
}

TEST_F(MainCommands, ADisabledItemRunsNothingAndADropDownButtonOpensItsDropDown)
{
    Enter(0);
    // "Import dokumentów" is disabled outside a company: nothing at all, not even its right.
    Window->RibbonExecute(36);
    EXPECT_TRUE(NewMessages().isEmpty());
    Enter(2);
    // A submenu reached as a command has nothing to run.
    Window->RibbonExecute(43);
    Window->RibbonExecute(208);
    Window->RibbonExecute(33);
    EXPECT_EQ(NewMessages(), (QStringList{QStringLiteral("Brak podpiętego zdarzenia"),
                                          QStringLiteral("Brak podpiętego zdarzenia"),
                                          QStringLiteral("menuItems[Control->Id] is null")}));
    // A label of a drop-down runs nothing; a click on a drop-down button without a command of
    // its own (the group changes, the JPK checks, the partner's income statements) opens it.
    Window->RibbonExecute(64, 8);
    Window->RibbonExecute(76, 3);
    Window->RibbonExecute(43, 3);
    Window->RibbonExecute(208, 3);
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_TRUE(CodesUsed.isEmpty());
}

// ---- which items each context shows --------------------------------------------------------------

TEST_F(MainCommands, MenusFollowTheContextTheCompanyAndTheUser)
{
    struct Case
    {
        int state;
        int recordKind;
        bool vatPayer;
        bool administrator;
        const char* item;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {0, 1, true, true, "mWFDormo", true, true},
        {0, 1, true, true, "mFirma", false, true},
        {0, 1, true, true, "mOsoba", false, true},
        {0, 1, true, true, "mKartoteki", false, true},
        {0, 1, true, true, "mKonfiguracja", false, true},
        {0, 1, true, true, "mJPK", false, true},
        {0, 1, true, true, "mPlace", false, true},
        {0, 1, true, true, "mZdefiniowaneRejestryVAT", false, true},
        {0, 1, true, true, "mWaluta", true, false},
        {0, 1, true, true, "mNarzedziaZmianGrupowych", true, false},
        {2, 1, true, true, "mWFDormo", false, true},
        {2, 1, true, true, "mFirma", true, true},
        {2, 1, true, true, "mZdefiniowaneRejestryVAT", true, true},
        {2, 1, false, true, "mZdefiniowaneRejestryVAT", false, true},
        {2, 1, true, true, "mPlace", true, true},
        {2, 3, true, true, "mPlace", true, true},
        {2, 2, true, true, "mPlace", false, true},
        {2, 1, true, true, "mWaluta", true, true},
        {2, 1, true, true, "mImportDokumentow", true, true},
        {1, 1, true, true, "mOsoba", true, true},
        {1, 1, true, true, "mFirma", false, true},
        {1, 1, true, true, "mImportDokumentow", true, false},
        {1, 1, true, true, "mNarzedziaZmianGrupowych", true, true},
        {0, 1, true, true, "mUzytkownicy", true, true},
        {0, 1, true, false, "mUzytkownicy", true, false},
        {2, 1, true, false, "mUzytkownicy", true, false},
        {2, 1, true, true, "mKontrolaINaprawa", false, true},
        {2, 1, true, true, "mNagrywanieSQL", false, true},
        // Without the companion program in the program's folder.
        {2, 1, true, true, "mKojarzenieZapisow", true, false},
        {2, 1, true, true, "mInformacjaJPK", false, true},
        // The days-off calendar is reachable in every context; the two empty schedule commands are not shown.
        {0, 1, true, false, "mHarmonogramy", true, true},
        {1, 1, true, false, "mHarmonogramy", true, true},
        {2, 3, false, false, "mHarmonogramy", true, true},
        {2, 1, true, false, "mListaDniWolnych", true, true},
        {2, 1, true, true, "mListaHarmonogramow", false, true},
        {0, 1, true, true, "mPlanZadan", false, true},
    };
    for (const Case& c : cases) {
        TAktualnyUzytkownik::Grupa1 = c.administrator;
        Enter(c.state, c.recordKind, c.vatPayer);
        const QAction* item = Window->Item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        const std::string where = std::string(c.item) + " in context " + std::to_string(c.state) + ", kind " +
                                  std::to_string(c.recordKind) + (c.vatPayer ? ", VAT" : "") +
                                  (c.administrator ? ", administrator" : "");
        EXPECT_EQ(item->isVisible(), c.visible) << where;
        EXPECT_EQ(TFMain::IsItemEnabled(item), c.enabled) << where;
    }
}

TEST_F(MainCommands, TheJpkInformationAndTheEntryAssociationFollowOptionAndProgramFolder)
{
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("GotowoscJPK"), QStringLiteral("1"), TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    QTemporaryDir folder;
    QFile program(folder.path() + QStringLiteral("/brindle.exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    qputenv("DORMO_DATA_DIR", folder.path().toUtf8());
    Enter(2);
    EXPECT_TRUE(Window->Item(QStringLiteral("mInformacjaJPK"))->isVisible());
    EXPECT_TRUE(TFMain::IsItemEnabled(Window->Item(QStringLiteral("mKojarzenieZapisow"))));
    Enter(1);
    EXPECT_FALSE(TFMain::IsItemEnabled(Window->Item(QStringLiteral("mKojarzenieZapisow"))));
    qunsetenv("DORMO_DATA_DIR");
}

// ---- commands with rules of their own --------------------------------------------------------------

TEST_F(MainCommands, VatUeFormsStartInMay2004AndCheckTheirRightOnlyFromThen)
{
    struct Case
    {
        int month;
        int year;
        const char* item;
        const char* right;
        const char* message;
    };
    const Case cases[] = {
        {4, 2004, "mVATUE", nullptr, "Deklarację VAT-UE można utworzyć od maja 2004 roku"},
        {4, 2004, "mVATUEK", nullptr, "Deklarację VAT-UEK można utworzyć od maja 2004 roku"},
        {12, 2003, "mVATUE", nullptr, "Deklarację VAT-UE można utworzyć od maja 2004 roku"},
        {5, 2004, "mVATUE", "KP.Fm.Op.RejVAT.VATUE", nullptr},
        {5, 2004, "mVATUEK", "KP.Fm.Op.RejVAT.VATUEK", nullptr},
        {1, 2025, "mVATUE", "KP.Fm.Op.RejVAT.VATUE", nullptr},
    };
    for (const Case& c : cases) {
        Enter(2);
        MiesiacAktualny = {quint16(c.month), quint16(c.year)};
        CodesUsed.clear();
        Run(QString::fromLatin1(c.item));
        const QString expected = c.message ? QString::fromUtf8(c.message)
                                           : NotYetAvailableText(Caption(QString::fromLatin1(c.item)));
        EXPECT_EQ(NewMessages(), QStringList{expected}) << c.item << " " << c.month << "/" << c.year;
        EXPECT_EQ(CodesUsed, c.right ? QStringList{QString::fromLatin1(c.right)} : QStringList())
            << c.item << " " << c.month << "/" << c.year;
    }
    // Without the right in May 2004 the refusal names it and nothing else follows.
    Refuse(QStringLiteral("KP.Fm.Op.RejVAT.VATUE"));
    MiesiacAktualny = {5, 2004};
    Run(QStringLiteral("mVATUE"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / "
                                                        "Rejestry VAT / VAT-UE\"")});
    ASSERT_FALSE(Ui->Requests().isEmpty());
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Uwaga!"));
}

TEST_F(MainCommands, TaxCaptionsFollowTheYear)
{
    const std::pair<const char*, std::pair<const char*, const char*>> captions[] = {
        {"mSkladnikiFormularzaPIT",
         {"Składniki deklaracji PIT-5/5L", "Składniki formularza zaliczki na podatek dochodowy"}},
        {"mZaliczkaNaPodatekDochodowy", {"PIT-5/5L za aktualny miesiąc", "Formularz zaliczki na podatek dochodowy"}},
        {"mZaliczkaNaPodatekOdDokonanychWyplat",
         {"Pit-4 za aktualny miesiąc", "Formularz podatku od dokonanych wypłat"}},
        {"mDeklaracjeUdzialowca", {"Przegląd deklaracji", "Deklaracje, formularze, zgłoszenia NIP"}},
        {"mDeklaracjaB2", {"Przegląd deklaracji", "Deklaracje, formularze, zgłoszenia NIP"}},
    };
    for (int year : {2006, 2007, 2030}) {
        Window->SetTaxMenuCaptions(year);
        for (const auto& [item, texts] : captions)
            EXPECT_EQ(Caption(QString::fromLatin1(item)), QString::fromUtf8(year < 2007 ? texts.first : texts.second))
                << item << " " << year;
    }
    EXPECT_EQ(Window->Item(QStringLiteral("mZaliczkaNaPodatekDochodowy"))->toolTip(),
              QStringLiteral("Formularz zaliczki na podatek dochodowy"));
}

TEST_F(MainCommands, TheLedgerNeedsARecordKindForTheYear)
{
    registerFakeLists({8});
    Enter(2, -1);
    Run(QStringLiteral("mZapisy"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Nie określono rodzaju działalności na rok 2024.\n"
                                                        "Przeglądarka nie może być uruchomiona.")});
    EXPECT_TRUE(OpenChildWindows().isEmpty());
    Enter(2, 1);
    Run(QStringLiteral("mZapisy"));
    EXPECT_TRUE(NewMessages().isEmpty());
    ASSERT_EQ(OpenChildWindows().size(), 1);
    EXPECT_EQ(AsBrowser(OpenChildWindows().constFirst())->Kind(), 8);
}

TEST_F(MainCommands, PeriodLocksNeedACompanyOrPartnerAfterTheirRight)
{
    int opened = 0;
    RegisterWindow(QStringLiteral("TFBlokowanieOkresowG"), [&opened](QWidget* owner) {
        EXPECT_NE(owner, nullptr);
        ++opened;
        return 1;
    });
    Enter(0);
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Opcja dostępna wyłącznie po wyborze udziałowca lub firmy")});
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Narz.BlokOkres")});
    EXPECT_EQ(opened, 0);
    for (int state : {1, 2}) {
        Enter(state);
        Run(QStringLiteral("mBlokowanieOkresow"));
    }
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(NewMessages().isEmpty());
    RegisterWindow(QStringLiteral("TFBlokowanieOkresowG"), nullptr);
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(NewMessages(), QStringList{NotYetAvailableText(QStringLiteral("Blokowanie okresów"))});
}

TEST_F(MainCommands, CtrlWithCompanyDataShowsTheInformationRecordAndNeverTheForm)
{
    int forms = 0;
    int information = 0;
    RegisterEditForm(EditFormClassOf(3), [&forms](TEditFormCall&) {
        ++forms;
        return QString();
    });
    for (int i = 0; i < 2; ++i)
        Ui->QueueForm<TFmSkylet>([&information](TFmSkylet& window) {
            ++information;
            window.reject();
        });
    Enter(2);
    Ui->Held = Qt::ControlModifier;
    Window->RibbonExecute(9);
    Window->RibbonExecute(32);
    EXPECT_EQ(information, 2);
    EXPECT_EQ(forms, 0);
    EXPECT_TRUE(NewMessages().isEmpty());
    Ui->Held = {};
    RegisterEditForm(EditFormClassOf(3), nullptr);
    // Without Ctrl and without the company form, the user is told.
    Run(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(NewMessages(), QStringList{NotYetAvailableText(QStringLiteral("Dane firmy"))});
    EXPECT_EQ(ListaParametrow.GetParametr(QStringLiteral("NotFromBrowser")), QVariant());
}

TEST_F(MainCommands, CommandSearchNeedsTheRibbonFace)
{
    ASSERT_EQ(ProgramOptions::NoweIkony, 2);
    ASSERT_TRUE(Window->HasRibbon());
    int searches = 0;
    RegisterWindow(QStringLiteral("TFSzukanieMenu"), [&searches](QWidget*) { return ++searches; });
    Window->RibbonExecute(165);
    EXPECT_EQ(searches, 1);
    // The classic face.
    ProgramOptions::NoweIkony = 1;
    Window->AssignToolbars();
    ASSERT_FALSE(Window->HasRibbon());
    for (int state : {0, 2}) {
        Enter(state);
        Window->RibbonExecute(165);
    }
    EXPECT_EQ(searches, 1);
    const QString text = QStringLiteral("Wyszukiwarka poleceń dostępna jest jedynie po uruchomieniu menu-wstążki");
    EXPECT_EQ(NewMessages(), (QStringList{text, text}));
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Informacja"));
    RegisterWindow(QStringLiteral("TFSzukanieMenu"), nullptr);
}

TEST_F(MainCommands, DocumentImportRefreshesTheChangedListsEvenWhenItsLibraryIsMissing)
{
    registerFakeLists({8, 36, 4});
    Enter(2);
    auto* entries = static_cast<FakeList*>(DataM->OpenBrowser(8));
    auto* documents = static_cast<FakeList*>(DataM->OpenBrowser(36));
    auto* contractors = static_cast<FakeList*>(DataM->OpenBrowser(4));
    ASSERT_TRUE(entries && documents && contractors);
    CodesUsed.clear(); // opening the lists checked their own rights
    bool validated = false;
    RegisterWindow(QStringLiteral("WalidujFakturyKSeF"), [&validated](QWidget*) { return int(validated = true); });
    Run(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Brak zainstalowanej biblioteki Qnt.Velmo.Dormo.ExportedAPI.\n"
                                                        "Proszę zainstalować aktualną wersję programu Velmo Dormo na "
                                                        "tym komputerze.")});
    EXPECT_FALSE(validated);
    EXPECT_EQ(entries->Refreshes, 1);
    EXPECT_EQ(documents->Refreshes, 1);
    EXPECT_EQ(contractors->Refreshes, 0);
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Admin.ImpZapisPlik")});
    EXPECT_FALSE(Window->GetDormoExchange()->IsLoaded());
    RegisterWindow(QStringLiteral("WalidujFakturyKSeF"), nullptr);
}

TEST_F(MainCommands, ACollectiveRegisterOpensOnceAndEachRegisterHasItsOwnWindow)
{
    registerFakeLists({113});
    Enter(2);
    Run(QStringLiteral("mRejVATZbiorczyNalezny"));
    Run(QStringLiteral("mRejVATZbiorczyNalezny"));
    Run(QStringLiteral("mRejVATZbiorczyNaliczony"));
    Run(QStringLiteral("mVATOSS"));
    Run(QStringLiteral("mRejVATZbiorczyNaliczony"));
    QList<int> registers;
    for (QWidget* window : OpenChildWindows()) {
        EXPECT_EQ(AsBrowser(window)->Kind(), 139);
        registers << window->property("RejestrZbiorowy").toInt();
    }
    EXPECT_EQ(registers, (QList<int>{1, 2, 13}));
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(MainCommands, BothDataCheckAndRepairCommandsNeedTheirRight)
{
    Enter(0);
    Window->RibbonExecute(50);
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Narz.KontrNapr")});
    EXPECT_EQ(NewMessages(), QStringList{NotYetAvailableText(QStringLiteral("Kontrola i naprawa danych"))});
    Refuse(QStringLiteral("KP.Narz.KontrNapr"));
    int opened = 0;
    RegisterWindow(QStringLiteral("TFKontrolaINaprawa"), [&opened](QWidget*) { return ++opened; });
    Window->RibbonExecute(50);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Narzędzia / Kontrola "
                                                        "i naprawa danych\"")});
    RegisterWindow(QStringLiteral("TFKontrolaINaprawa"), nullptr);
}

TEST_F(MainCommands, EntryAssociationStartsTheProgramOfTheProgramFolderWithoutASecret)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/brindle.exe");
    QFile program(path);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("DORMO_DATA_DIR", folder.path().toUtf8());
    QString started;
    QStringList arguments;
    QString failure;
    const TFMain::CompanionStarter previous =
        TFMain::SetCompanionStarter([&](const QString& p, const QStringList& a) {
            started = p;
            arguments = a;
            return failure;
        });
    Enter(2);
    TAktualnePolaczenie::Szyfrowane = false;
    Window->RibbonExecute(46);
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_EQ(QFileInfo(started).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(started).isAbsolute());
    const QString connection = QStringList{TConnectionString::ServerName(), TConnectionString::DatabaseName(),
                                           TConnectionString::UserName(), QString(),
                                           QStringLiteral("Encrypt=False"),
                                           QStringLiteral("TrustServerCertificate=False")}
                                   .join(u',');
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("DORMO"), connection, QStringLiteral("1"),
                                      QString::number(TVelmoAdmin::AdministratorId)}));
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Admin.KojarzZapis")});

    failure = QStringLiteral("Permission denied");
    Window->RibbonExecute(46);
    EXPECT_EQ(NewMessages(),
              QStringList{QStringLiteral("Nie udało się uruchomić programu ") + started + QStringLiteral(":\nPermission denied")});
    TFMain::SetCompanionStarter(previous);
    qunsetenv("DORMO_DATA_DIR");
}

TEST_F(MainCommands, TheYearLimitOfThePartnerRegistersAndTheRegistersWindow)
{
    int opened = 0;
    RegisterWindow(QStringLiteral("TFEwidencjaB"), [&opened](QWidget*) { return ++opened; });
    Enter(1);
    // The registers reach the year after the current one.
    const auto beyond = uint16_t(QDate::currentDate().year() + 2);
    Window->SetCurrentMonth(beyond, 1);
    Run(QStringLiteral("mSkladnikiFormularzaPIT"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Brak ewidencji dla roku ") + QString::number(beyond)});
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Ud.Op.PIT5")});
    // The deductions from the flat-rate tax know no year limit: the owner of a flat-rate company.
    Enter(1, 3);
    Window->SetCurrentMonth(beyond, 1);
    Run(QStringLiteral("mOdliczeniaOdRyczaltu"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Ud.Op.PIT5")});
    Enter(1);
    Window->SetCurrentMonth(beyond - 1, 12);
    Run(QStringLiteral("mSkladnikiFormularzaPIT"));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_EQ(CodesUsed, QStringList{QStringLiteral("KP.Ud.Op.PIT5")});
    RegisterWindow(QStringLiteral("TFEwidencjaB"), nullptr);
}

TEST_F(MainCommands, ListCommandsCheckTheirRightAndOwnerBeforeOpening)
{
    registerFakeLists({66, 19});
    Enter(1);
    Run(QStringLiteral("mPodstawyZUSstandardowe"));
    Run(QStringLiteral("mPodstawyZUSUdzialowca"));
    Run(QStringLiteral("mPodstawyZUSstandardowe"));
    QList<int> owners;
    for (QWidget* window : OpenChildWindows())
        owners << AsBrowser(window)->ModeArgument;
    EXPECT_EQ(owners, (QList<int>{0, TAktualnyUdzialowiec::ID}));
    EXPECT_TRUE(CodesUsed.contains(QStringLiteral("KP.Ud.Op.ZUSStd")));
    EXPECT_TRUE(CodesUsed.contains(QStringLiteral("KP.Ud.Op.PodstZUSUd")));
    EXPECT_TRUE(NewMessages().isEmpty());
    // A refused right opens nothing.
    Refuse(QStringLiteral("KP.KartotOg.US"));
    Enter(2);
    Run(QStringLiteral("mUrzedy"));
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Kartoteki ogólne / "
                                                        "Urzędy skarbowe\"")});
}

// ---- windows ---------------------------------------------------------------------------------

class MainWindowArrangement : public MainCommands
{
protected:
    QList<QMdiSubWindow*> OpenWindows(int count)
    {
        QList<QMdiSubWindow*> frames;
        for (int i = 0; i < count; ++i) {
            auto* form = new QWidget;
            form->setWindowTitle(QStringLiteral("Okno %1").arg(i));
            QMdiSubWindow* frame = Window->WorkArea()->addSubWindow(form);
            frame->resize(200, 150);
            frame->show();
            frames << frame;
        }
        return frames;
    }
};

TEST_F(MainWindowArrangement, TilingPutsTheWindowsSideBySideOrOneAboveAnother)
{
    Window->resize(1000, 700);
    const QList<QMdiSubWindow*> frames = OpenWindows(3);
    const QRect area = Window->WorkArea()->viewport()->rect();
    Run(QStringLiteral("mOknaWPionie"));
    const int width = area.width() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect g = frames[i]->geometry();
        EXPECT_EQ(g.left(), width * i) << i;
        EXPECT_EQ(g.top(), 0) << i;
        EXPECT_EQ(g.height(), area.height()) << i;
        EXPECT_EQ(g.width(), i == 2 ? area.width() - 2 * width : width) << i;
    }
    Run(QStringLiteral("mOknaWPoziomie"));
    const int height = area.height() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect g = frames[i]->geometry();
        EXPECT_EQ(g.top(), height * i) << i;
        EXPECT_EQ(g.left(), 0) << i;
        EXPECT_EQ(g.width(), area.width()) << i;
        EXPECT_EQ(g.height(), i == 2 ? area.height() - 2 * height : height) << i;
    }
    // Side by side in pairs: the third window has no partner and stays where it was.
    const QRect third = frames[2]->geometry();
    Run(QStringLiteral("mOknaObokSiebie"));
    EXPECT_EQ(frames[0]->geometry().left(), 0);
    EXPECT_EQ(frames[1]->geometry().left(), frames[0]->geometry().width());
    EXPECT_EQ(frames[2]->geometry(), third);
    Run(QStringLiteral("mOknaKaskada"));
    const QList<int> tops{frames[0]->geometry().top(), frames[1]->geometry().top(), frames[2]->geometry().top()};
    EXPECT_NE(tops[0], tops[1]);
    EXPECT_NE(tops[1], tops[2]);
    EXPECT_NE(tops[0], tops[2]);
    EXPECT_TRUE(NewMessages().isEmpty());
}

TEST_F(MainWindowArrangement, ArrangingPutsTheMinimisedWindowsAlongTheBottom)
{
    Window->resize(1000, 700);
    const QList<QMdiSubWindow*> frames = OpenWindows(3);
    frames[0]->showMinimized();
    frames[2]->showMinimized();
    frames[0]->move(300, 10);
    frames[2]->move(40, 200);
    Run(QStringLiteral("mOknaUporzadkuj"));
    const QRect area = Window->WorkArea()->viewport()->rect();
    EXPECT_EQ(frames[0]->geometry().left(), 0);
    EXPECT_EQ(frames[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(frames[2]->geometry().left(), frames[0]->geometry().width());
    EXPECT_EQ(frames[2]->geometry().bottom(), area.bottom());
    // The window that is not minimised stays out of the row.
    EXPECT_FALSE(frames[1]->isMinimized());
}

} // namespace
