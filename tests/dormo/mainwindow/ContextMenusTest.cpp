// The menus that follow the context, as a signed-in user meets them: the partners of the company
// in the current month, the other companies of the partner, the company's VAT registers in the
// classic menu, the registers button's drop-down and the ribbon, and what their items open.
#include <QAction>
#include <QDate>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "dormo/mainwindow/Toolbars.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kContextMenusPassword = QStringLiteral("Haslo-menu-kontekstu-1");

class ContextMenus : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        qputenv("DORMO_ADMIN_PASSWORD", kContextMenusPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kContextMenusPassword));
        ASSERT_TRUE(Window->SignedIn());
        ASSERT_TRUE(Window->Ribbon());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A stock-taking of the company at the date with the partners' shares.
    void StockTaking(int company, const char* date, std::initializer_list<int> partners)
    {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, DATA) values (:firma, :data)"),
                  {{QStringLiteral("firma"), company}, {QStringLiteral("data"), QString::fromLatin1(date)}});
        const QVariant id = Db().Scalar(QStringLiteral("select max(ID) from KP_REMANENT"));
        for (int partner : partners)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) "
                                     "values (:remanent, :udzialowiec, 50)"),
                      {{QStringLiteral("remanent"), id}, {QStringLiteral("udzialowiec"), partner}});
    }

    void WorkIn(int company, int partner, const char* month)
    {
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :m where ID_FIRMY = :id"),
                  {{QStringLiteral("m"), QString::fromLatin1(month)}, {QStringLiteral("id"), company}});
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set Miesiac_Aktualny = :m where ID = :id"),
                  {{QStringLiteral("m"), QString::fromLatin1(month)}, {QStringLiteral("id"), partner}});
    }

    // The captions of a menu's items as they stand, separators as "-".
    QStringList Captions(QMenu* menu) const
    {
        QStringList captions;
        for (QAction* item : menu->actions())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }

    // The captions of the ribbon drop-down of a control.
    static QStringList DropDown(int id)
    {
        QStringList captions;
        for (const auto& control : rbControls[size_t(id)]->Controls())
            captions << control->Caption();
        return captions;
    }

    QAction* ItemCaptioned(QMenu* menu, const QString& caption) const
    {
        for (QAction* item : menu->actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }

    std::unique_ptr<TFMain> Window;
};

TEST_F(ContextMenus, TheCompanyListsThePartnersOfItsShareDivisionInTheMonthAndEachEntersItsPartner)
{
    const auto [company, owner] = MakeWizardCompany(QStringLiteral("Spolka"));
    const int second = MakeWizardCompany(QStringLiteral("Drugi")).second;
    const int third = MakeWizardCompany(QStringLiteral("Trzeci")).second;
    const int later = MakeWizardCompany(QStringLiteral("Przyszly")).second;
    // Two stock-takings in March: the later one lists only the third partner, the earlier one
    // adds its two; the one of May is not March's.
    StockTaking(company, "2024-03-05", {owner, second});
    StockTaking(company, "2024-03-20 00:00:00", {third});
    StockTaking(company, "2024-05-01", {later});
    WorkIn(company, owner, "2024-02-01");
    Window->SwitchContext(2, company, true);
    QMenu* partners = Window->Menu(QStringLiteral("mUdzialowcyFirmy"));
    EXPECT_EQ(Captions(partners), (QStringList{"Spolkaowski Jan", "-", "Wybierz..."}));

    // A change of month within the year rebuilds the list without entering the company again.
    Window->SetCurrentMonth(2024, 3);
    // Read from the database by name; each item is put on top, so the last ends first.
    EXPECT_EQ(Captions(partners), (QStringList{"Trzeciowski Jan", "Spolkaowski Jan", "Drugiowski Jan", "-", "Wybierz..."}));
    EXPECT_EQ(DropDown(170), (QStringList{QStringLiteral("&1. Drugiowski Jan [%1]").arg(second),
                                          QStringLiteral("&2. Spolkaowski Jan [%1]").arg(owner),
                                          QStringLiteral("&3. Trzeciowski Jan [%1]").arg(third)}));
    Window->SetCurrentMonth(2024, 5);
    EXPECT_EQ(Captions(partners), (QStringList{"Przyszlyowski Jan", "-", "Wybierz..."}));

    // The partner's item enters the partner and remembers him.
    Window->SetCurrentMonth(2024, 3);
    ItemCaptioned(partners, QStringLiteral("Drugiowski Jan"))->trigger();
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, second);
    EXPECT_EQ(Window->HistoryTexts().constLast(), QStringLiteral("Osoba : Drugiowski Jan"));

    // Back in the company, the ribbon's entry of a partner does the same after the access check.
    Window->HistoryBack(1);
    ASSERT_EQ(TAktualnaFirma::ID, company);
    ASSERT_EQ(rbControls[170]->Controls().size(), 3u);
    rbControls[170]->Controls()[2]->Execute();
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, third);
}

TEST_F(ContextMenus, ThePartnerListsTheCompaniesHeHoldsSharesInAndEachEntersItsCompany)
{
    const auto [first, partner] = MakeWizardCompany(QStringLiteral("Alfa"), 1);
    const int second = MakeWizardCompany(QStringLiteral("Beta"), 3).first;
    const int left = MakeWizardCompany(QStringLiteral("Gamma")).first;
    const int closed = MakeWizardCompany(QStringLiteral("Zamknieta")).first;
    const int lonely = MakeWizardCompany(QStringLiteral("Samotny")).second;
    // A share in Beta from March; Gamma's division of February leaves him out again; the
    // company whose activity ended in February is no activity of March.
    StockTaking(second, "2024-03-01", {partner});
    StockTaking(left, "2024-01-15", {partner});
    StockTaking(left, "2024-02-01", {});
    StockTaking(closed, "2024-01-10", {partner});
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ZAK_DZIAL = '2024-02-29' where ID_FIRMY = :id"),
              {{QStringLiteral("id"), closed}});
    WorkIn(first, partner, "2024-03-01");
    Window->SwitchContext(1, partner, true);

    QMenu* activities = Window->Menu(QStringLiteral("mInneDzialalnosci"));
    EXPECT_EQ(Captions(activities), (QStringList{"Beta", "Alfa", "-", "Wybierz..."}));
    EXPECT_EQ(DropDown(40), (QStringList{QStringLiteral("&1. Alfa [%1] KPiR").arg(first),
                                         QStringLiteral("&2. Beta [%1] Ryczałt").arg(second)}));

    // The ribbon's entry enters the company; its partner is taxed on the general rules he keeps for
    // Alfa, which the flat-rate records of Beta do not take, and entering says so.
    Ui->ExpectMessage(QStringLiteral("niezgodność między sposobem opodatkowania udziałowców"));
    rbControls[40]->Controls()[1]->Execute();
    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, second);
    EXPECT_EQ(Window->HistoryTexts().constLast(), QStringLiteral("Firma : Beta"));
    // And so does the classic menu's item, once back with the partner.
    Window->HistoryBack(1);
    ASSERT_EQ(TAktualnyUdzialowiec::ID, partner);
    ItemCaptioned(activities, QStringLiteral("Alfa"))->trigger();
    EXPECT_EQ(TAktualnaFirma::ID, first);

    // A partner without shares this month keeps only the fixed items.
    Db().Exec(QStringLiteral("delete from KP_UDZIALY where ID_UDZIALOWCA = :id"), {{QStringLiteral("id"), lonely}});
    Window->SwitchContext(1, lonely, true);
    EXPECT_EQ(Captions(activities), (QStringList{"-", "Wybierz..."}));
    EXPECT_TRUE(rbControls[40]->Controls().empty());
    // Its fixed item chooses a company from the list.
    Ui->QueueForm<TFFirmaB>([](TFFirmaB& list) { list.BSelect->click(); });
    ItemCaptioned(activities, QStringLiteral("Wybierz..."))->trigger();
    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, first);
}

TEST_F(ContextMenus, ThePartnersWayOfPayingIncomeTaxPicksHisTaxItems)
{
    struct Case
    {
        int method;
        bool general;
        const char* forPitB;
        const char* pit5;
    };
    const Case cases[] = {
        {1, true, "Dla załącznika PIT/B", "mZaliczkaNaPodatekDochodowy"},
        {2, false, "Dla deklaracji PIT-28 załącznika PIT28/B", "mObliczenieRyczaltu"},
    };
    const auto [company, partner] = MakeWizardCompany(QStringLiteral("Podatnik"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = :s "
                                 "where IDUdzialowca = :id"),
                  {{QStringLiteral("s"), c.method}, {QStringLiteral("id"), partner}});
        Window->SwitchContext(1, partner, true);
        for (const char* name : {"mSkladnikiFormularzaPIT", "mZaliczkaNaPodatekDochodowy", "N20",
                                 "mZestawienieDochodowWMiesiacach"})
            EXPECT_EQ(Window->Item(QString::fromLatin1(name))->isVisible(), c.general) << name;
        for (const char* name : {"mOdliczeniaOdRyczaltu", "mZestawieniePIT28B", "mObliczenieRyczaltu",
                                 "mZaliczkiNaPodatekZryczaltowany"})
            EXPECT_EQ(Window->Item(QString::fromLatin1(name))->isVisible(), !c.general) << name;
        EXPECT_TRUE(Window->Item(QStringLiteral("mPrzychodyWLatachPoprzednich"))->isVisible());
        EXPECT_EQ(Window->Item(QStringLiteral("mDlaDeklaracjiPITB"))->text(), QString::fromUtf8(c.forPitB));
        EXPECT_EQ(Window->ToolPerson()->Buttons[Window->IdxPit5]->MenuItem, Window->Item(QString::fromLatin1(c.pit5)));
    }
}

TEST_F(ContextMenus, TheRibbonOffersTheTaxCommandsOfThePartnerChosen)
{
    const int general = MakeWizardCompany(QStringLiteral("Ogolny")).second;
    const int flatRate = MakeWizardCompany(QStringLiteral("Ryczaltowy"), 3).second;
    Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 2 "
                             "where IDUdzialowca = :id"),
              {{QStringLiteral("id"), flatRate}});
    // The ribbon's control of a menu item.
    const auto control = [this](const char* name) -> TRibbonControl* {
        QAction* item = Window->Item(QString::fromLatin1(name));
        for (int id = 0; id < TFMain::CommandCount; ++id)
            if (item && Window->MenuItemOf(id) == item && rbControls[size_t(id)])
                return rbControls[size_t(id)];
        return nullptr;
    };
    struct Case
    {
        int partner;
        bool general;
    };
    // Each partner is chosen after one of the other way of paying, and from the start.
    for (const Case& c : {Case{general, true}, Case{flatRate, false}, Case{general, true}}) {
        SCOPED_TRACE(c.partner);
        Ui->QueueForm<TFContextWyborUdzialowca>([&](TFContextWyborUdzialowca& chooser) {
            ASSERT_TRUE(chooser.Ustaw(c.partner));
            chooser.BWybierz->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
        ASSERT_EQ(TAktualnyUdzialowiec::ID, c.partner);
        for (const char* name : {"mSkladnikiFormularzaPIT", "mZaliczkaNaPodatekDochodowy"}) {
            ASSERT_TRUE(control(name)) << name;
            EXPECT_EQ(control(name)->Visible(), c.general) << name;
        }
        for (const char* name : {"mOdliczeniaOdRyczaltu", "mZestawieniePIT28B", "mObliczenieRyczaltu",
                                 "mZaliczkiNaPodatekZryczaltowany"}) {
            ASSERT_TRUE(control(name)) << name;
            EXPECT_EQ(control(name)->Visible(), !c.general) << name;
        }
        ASSERT_TRUE(control("mPrzychodyWLatachPoprzednich"));
        EXPECT_TRUE(control("mPrzychodyWLatachPoprzednich")->Visible());
    }
}

TEST_F(ContextMenus, TwelveVatRegistersTakeKeysOneToCUnderTheirHeadingsAndOpenTheirLists)
{
    const auto [company, partner] = MakeWizardCompany(QStringLiteral("Rejestrowa"));
    struct Register
    {
        const char* name;
        int vat7;
        int wsto;
    };
    // Sorted by procedure, then name: the ten domestic ones, then IOSS and OSS.
    const Register registers[] = {
        {"R01 Sprzedaż", 1, 0}, {"R02 Zakupy", 2, 0},   {"R03 Środki", 3, 0},  {"R04 WNT ŚT", 4, 0},
        {"R05 Odwrotne", 5, 0}, {"R06 Brak", 0, 0},     {"R07 Sprzedaż", 1, 0}, {"R08 Zakupy", 2, 0},
        {"R09 Zakupy", 2, 0},   {"R10 Zakupy", 2, 0},   {"Z IOSS", 0, 1},       {"A OSS", 0, 2},
    };
    // These twelve in place of the registers the company was made with.
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :firma"), {{QStringLiteral("firma"), company}});
    for (const Register& r : registers)
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, WARIANT_WSTO) "
                                 "values (:firma, :nazwa, :vat7, :wsto)"),
                  {{QStringLiteral("firma"), company},
                   {QStringLiteral("nazwa"), QString::fromUtf8(r.name)},
                   {QStringLiteral("vat7"), r.vat7},
                   {QStringLiteral("wsto"), r.wsto}});
    WorkIn(company, partner, "2024-03-01");
    Window->SwitchContext(2, company, true);

    QStringList ribbon;
    for (const auto& control : rbControls[207]->Controls())
        ribbon << QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(control->Caption())
                      .arg(control->Kind())
                      .arg(control->Id())
                      .arg(control->Image())
                      .arg(control->BeginGroup() ? 1 : 0)
                      .arg(control->Kind() == TRibbonControl::Button && control->Id() == 133 ? control->Parameter()
                                                                                              : QString());
    EXPECT_EQ(ribbon, (QStringList{
                          "REJESTRY KRAJOWE|8|0|0|1|",
                          "&1. R01 Sprzedaż|1|133|401|1|0",
                          "&2. R02 Zakupy|1|133|402|0|1",
                          "&3. R03 Środki|1|133|402|0|2",
                          "&4. R04 WNT ŚT|1|133|403|0|3",
                          "&5. R05 Odwrotne|1|133|403|0|4",
                          "&6. R06 Brak|1|133|402|0|5",
                          "&7. R07 Sprzedaż|1|133|401|0|6",
                          "&8. R08 Zakupy|1|133|402|0|7",
                          "&9. R09 Zakupy|1|133|402|0|8",
                          "&A. R10 Zakupy|1|133|402|0|9",
                          "REJESTRY TRANSAKCJI IOSS/OSS|8|0|0|1|",
                          "&B. Z IOSS|1|133|417|1|10",
                          "&C. A OSS|1|133|417|0|11",
                          "REJESTRY ZBIORCZE|8|0|0|1|",
                          "&Rejestr VAT należny|1|137|414|1|",
                          "&Rejestr VAT naliczony|1|138|415|0|",
                          "&Rejestr VAT IOSS|1|135|418|0|",
                          "&Rejestr VAT OSS|1|136|419|0|",
                      }));

    // The classic menu holds them at its top in the same order, the registers button's drop-down
    // after them.
    QMenu* vat = Window->Menu(QStringLiteral("mZdefiniowaneRejestryVAT"));
    QStringList names;
    for (const Register& r : registers)
        names << QString::fromUtf8(r.name);
    EXPECT_EQ(Captions(vat).mid(0, 13), names + QStringList{"-"});
    EXPECT_EQ(Captions(Window->RejestryMenu), names);
    EXPECT_EQ(Window->ToolCompany()->Buttons[Window->IdxRejestry]->menu(), Window->RejestryMenu);
    EXPECT_TRUE(Window->Item(QStringLiteral("mVAT7"))->isVisible());

    // A register opens from the ribbon, the menu or the drop-down with its name; its list is
    // not in the program yet, which the user is told.
    Ui->ExpectMessage(QStringLiteral("Funkcja „Z IOSS” nie jest jeszcze dostępna"));
    rbControls[207]->Controls()[12]->Execute();
    EXPECT_EQ(TFMain::NazwaOtwieranegoRejestru, QStringLiteral("Z IOSS"));
    Ui->ExpectMessage(QStringLiteral("Funkcja „R04 WNT ŚT” nie jest jeszcze dostępna"));
    Window->RejestryMenu->actions()[3]->trigger();
    EXPECT_EQ(TFMain::NazwaOtwieranegoRejestru, QStringLiteral("R04 WNT ŚT"));

    // Another company without registers: the fixed items and the collective group only.
    const int bare = MakeWizardCompany(QStringLiteral("Pusta"), 3).first;
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :firma"), {{QStringLiteral("firma"), bare}});
    Window->SwitchContext(2, bare, true);
    EXPECT_EQ(Captions(vat).first(), QStringLiteral("-"));
    EXPECT_TRUE(Window->RejestryMenu->actions().isEmpty());
    EXPECT_EQ(DropDown(207), (QStringList{"REJESTRY ZBIORCZE", "&Rejestr VAT należny", "&Rejestr VAT naliczony",
                                          "&Rejestr VAT IOSS", "&Rejestr VAT OSS"}));
    EXPECT_EQ(rbControls[133], nullptr);
}

TEST_F(ContextMenus, TheRibbonsLedgerCommandIsNamedAfterTheRecordKind)
{
    struct Case
    {
        int kind;
        int image;
        const char* caption;
    };
    const Case cases[] = {
        {1, 201, "Księga przychodów i\u00a0rozchodów"},
        {2, 203, "Ewidencja przychodów i\u00a0rozchodów"},
        {3, 202, "Ewidencja przychodów"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int company = MakeWizardCompany(QStringLiteral("Rodzaj%1").arg(c.kind), c.kind).first;
        Window->SwitchContext(2, company, true);
        EXPECT_EQ(rbControls[64]->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(rbControls[64]->ToolTip(), QString::fromUtf8(c.caption));
        EXPECT_EQ(rbControls[64]->Image(), c.image);
    }
}

} // namespace

TEST_F(ContextMenus, ClosingTheCompanyOrThePartnerLeavesForTheEmptyContextFromTheRibbonAndTheMenu)
{
    const auto [company, partner] = MakeWizardCompany(QStringLiteral("Zamykana"));
    struct Case
    {
        int kind, id;
        int ribbonControl;
        const char* item;
    };
    const Case cases[] = {{2, company, 196, "mWyjscie1"}, {1, partner, 197, "mWyjscie2"}};
    for (const Case& c : cases) {
        for (const bool ribbon : {true, false}) {
            SCOPED_TRACE(std::string(c.item) + (ribbon ? " from the ribbon" : " from the menu"));
            Window->SwitchContext(c.kind, c.id, true);
            ASSERT_EQ(Ctx->GetState(), c.kind == 2 ? TContext::Company : TContext::Partner);
            ASSERT_EQ(Window->HistoryTexts().size(), 2);
            if (ribbon)
                rbControls[size_t(c.ribbonControl)]->Execute();
            else
                RunOfferedCommand(*Window, QString::fromLatin1(c.item));
            EXPECT_EQ(Ctx->GetState(), TContext::Empty);
            // Left as the program starts: nothing named on the status bar, no way back to it.
            EXPECT_EQ(Window->PaneleStatusow()->PanelWybor->Parameter(QStringLiteral("Podmiot"))->Text(), QString());
            EXPECT_EQ(Window->HistoryTexts(), QStringList({QStringLiteral("Wyjście")}));
            EXPECT_FALSE(Window->Menu(QStringLiteral("mFirma"))->menuAction()->isVisible());
            EXPECT_FALSE(Window->Menu(QStringLiteral("mOsoba"))->menuAction()->isVisible());
            EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'|').toStdString();
        }
    }
}

TEST_F(ContextMenus, TheMenusCaptionsAreWrittenWithTheirPolishLetters)
{
    const std::pair<const char*, QString> cases[] = {
        {"mZrodlaDowodowWewnetrznych", QStringLiteral("Źródła dowodów wewnętrznych")},
        {"mSwiadczeniaUdzialowca", QStringLiteral("Świadczenia")},
        {"mPodstawyZUSUdzialowca", QStringLiteral("Podstawy ZUS (tylko tego udziałowca)")},
    };
    for (const auto& [item, caption] : cases) {
        QAction* action = Window->Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        EXPECT_EQ(action->text(), caption) << item;
    }
}
