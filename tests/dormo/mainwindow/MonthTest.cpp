// The current accounting month as the user changes it: the quick month command (Shift+F8) with
// its keyboard-driven picker, and the status bar's month panel. The month is stored in the
// company's or partner's row, shown, told to the open lists in the order of the window list; a
// new year or record kind reloads the context once. The pickers' own behaviour has its cases here.
#include <tuple>

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/mainwindow/MonthNumbering.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "dormo/mainwindow/WizardCompany.h"

namespace {

// ---------------------------------------------------------------- the pickers

TEST(MonthPickers, TheCompassShowsTheMonthItsNeighboursAndTheYearsAroundIt)
{
    TFMiesiacRokFr frame;
    frame.SetMonthYear(2024, 3);
    EXPECT_EQ(frame.lbBiezacy->text(), QStringLiteral("03.2024\r\n1.kw"));
    EXPECT_EQ(frame.lbPoprzedniMiesiac->text(), QStringLiteral("02.2024"));
    EXPECT_EQ(frame.lbNastepnyMiesiac->text(), QStringLiteral("04.2024"));
    EXPECT_EQ(frame.lbNastepnyRok->text(), QStringLiteral("03.2025"));
    EXPECT_EQ(frame.lbPoprzedniRok->text(), QStringLiteral("03.2023"));
    EXPECT_FALSE(frame.YearChanged());
    const int redraws = frame.Redraws();
    frame.SetDate(QDate(2024, 3, 1));
    EXPECT_EQ(frame.Redraws(), redraws) << "the date already shown is not drawn again";
}

TEST(MonthPickers, TheQuickPickerMovesByItsKeysAndClosesWithEnterOrEsc)
{
    struct Case
    {
        int key;
        QDate expected;
        bool yearChanged;
    };
    const Case cases[] = {
        {Qt::Key_PageDown, QDate(2023, 10, 1), true}, {Qt::Key_PageUp, QDate(2024, 4, 1), false},
        {Qt::Key_Left, QDate(2023, 12, 1), true},     {Qt::Key_Right, QDate(2024, 2, 1), false},
        {Qt::Key_Up, QDate(2025, 1, 1), true},        {Qt::Key_Down, QDate(2023, 1, 1), true},
        {Qt::Key_F5, QDate(2024, 1, 1), false},
    };
    for (const Case& c : cases) {
        TFSzybkiMiesiac picker;
        picker.FrMiesiacRok->SetMonthYear(2024, 1);
        picker.HandleKey(c.key);
        EXPECT_EQ(picker.FrMiesiacRok->GetDate(), c.expected) << c.key;
        EXPECT_EQ(picker.FrMiesiacRok->YearChanged(), c.yearChanged) << c.key;
    }
    TFSzybkiMiesiac picker;
    picker.FrMiesiacRok->SetMonthYear(2024, 1);
    picker.HandleKey(Qt::Key_Home);
    EXPECT_EQ(picker.FrMiesiacRok->GetDate(), QDate::currentDate()) << "Home goes to today, not to the 1st";
    const int redraws = picker.FrMiesiacRok->Redraws();
    picker.HandleKey(Qt::Key_Home);
    EXPECT_EQ(picker.FrMiesiacRok->Redraws(), redraws);
    picker.HandleKey(Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    TFSzybkiMiesiac cancelled;
    cancelled.HandleKey(Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

// A left click on the label as the mouse gives it: pressed and released over its middle.
void ClickLabel(QLabel* label)
{
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &event);
    }
}

TEST(MonthPickers, AClickOnANeighbouringMonthMovesThereAsItsKeyDoes)
{
    struct Case
    {
        QLabel* TFMiesiacRokFr::*label;
        QDate expected;
    };
    const Case cases[] = {
        {&TFMiesiacRokFr::lbPoprzedniMiesiac, QDate(2023, 12, 1)}, {&TFMiesiacRokFr::lbNastepnyMiesiac, QDate(2024, 2, 1)},
        {&TFMiesiacRokFr::lbNastepnyRok, QDate(2025, 1, 1)},       {&TFMiesiacRokFr::lbPoprzedniRok, QDate(2023, 1, 1)},
        {&TFMiesiacRokFr::lbBiezacy, QDate(2024, 1, 1)},
    };
    for (const Case& c : cases) {
        TFSzybkiMiesiac picker;
        picker.FrMiesiacRok->SetMonthYear(2024, 1);
        QLabel* label = picker.FrMiesiacRok->*c.label;
        ClickLabel(label);
        EXPECT_EQ(picker.FrMiesiacRok->GetDate(), c.expected) << label->objectName().toStdString();
        EXPECT_NE(picker.result(), QDialog::Accepted) << "a click only moves; Enter takes the month";
    }
}

TEST(MonthPickers, TheSeasonPictureFollowsTheDayOfTheYear)
{
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2024, 2, 14), "imWalentynki"}, {QDate(2024, 1, 1), "imChoinka"},
        {QDate(2024, 12, 24), "imChoinka"},   {QDate(2024, 12, 10), "imBalwan"},
        {QDate(2024, 1, 7), "imGwiazdka"},    {QDate(2024, 3, 20), "imGwiazdka"},
        {QDate(2024, 3, 21), "imLiscMocnoZielony"}, {QDate(2024, 5, 2), "imSlonce"},
        {QDate(2024, 9, 10), "imTablica"},    {QDate(2024, 10, 31), "imJesien"},
        {QDate(2024, 11, 30), "imJesienPozna"},
    };
    for (const auto& [date, picture] : cases)
        EXPECT_EQ(TFMiesiacRokFr::SeasonPictureOf(date), QString::fromLatin1(picture)) << date.toString().toStdString();
}

TEST(MonthPickers, TheTickMonthsDialogReturnsTheTickedMonthsAsBits)
{
    TFMonthQuestion all;
    all.BOK->click();
    EXPECT_EQ(all.result(), QDialog::Accepted);
    EXPECT_EQ(all.Result(), 4095);

    TFMonthQuestion third;
    third.WFBZaznaczWszystkie->click(); // all ticked at start: the first press clears
    third.Months[2]->setChecked(true);
    third.BOK->click();
    EXPECT_EQ(third.Result(), 4);

    // With some months unticked the button ticks them all.
    TFMonthQuestion some;
    some.Months[0]->setChecked(false);
    some.Months[11]->setChecked(false);
    some.WFBZaznaczWszystkie->click();
    some.BAnuluj->click();
    EXPECT_EQ(some.result(), QDialog::Rejected);
    EXPECT_EQ(some.Result(), 4095) << "the bits are computed on cancel too";
}

// ---------------------------------------------------------------- the current month

const QString kMonthPassword = QStringLiteral("Haslo-miesiaca-1");

// A list window that notes when it was told of the month.
class MonthNotedBrowser : public TFBrowser
{
public:
    MonthNotedBrowser(QStringList& told, QString name) : m_told(told) { setObjectName(std::move(name)); }
    void CurrentMonthChanged() override { m_told << objectName(); }

private:
    QStringList& m_told;
};

class MonthTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        qputenv("DORMO_ADMIN_PASSWORD", kMonthPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kMonthPassword));
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A wizard company of 2024 (its yearly rows of 2024) working in March 2024, entered.
    void EnterCompany(int recordKind = 1)
    {
        std::tie(Company, Partner) = MakeWizardCompany(QStringLiteral("Miesięczna"), recordKind);
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2024-03-01' where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), Company}});
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set Miesiac_Aktualny = '2024-03-01' where ID = :id"),
                  {{QStringLiteral("id"), Partner}});
        // The opening stock-taking of 2025, so that entering that year asks for nothing.
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, DATA) values (:id, '2025-01-01')"),
                  {{QStringLiteral("id"), Company}});
        Window->SwitchContext(2, Company, true);
        ASSERT_EQ(DataMiesiacaAktualnego.Date(), QDate(2024, 3, 1));
    }

    // The quick month command with the keys pressed in the picker, then Enter.
    void QuickMonth(QList<int> keys)
    {
        Ui->QueueForm<TFSzybkiMiesiac>([keys](TFSzybkiMiesiac& picker) {
            for (int key : keys)
                picker.HandleKey(key);
            picker.HandleKey(Qt::Key_Return);
        });
        RunOfferedCommand(*Window, QStringLiteral("mPrzesunMiesiac"));
    }

    QDate StoredCompanyMonth()
    {
        return Dormos::DataZBazy(Db().Scalar(QStringLiteral("select KP_Miesiac_Aktualny from FIRMA where ID_FIRMY = :id"),
                                             {{QStringLiteral("id"), Company}}));
    }

    int Reloads(qsizetype from) const
    {
        int count = 0;
        const QList<TEventLogEntry> log = THandleException::ReadEventLog();
        for (qsizetype i = from; i < log.size(); ++i)
            count += log[i].text == QStringLiteral("Zmiana kontekstu...") ? 1 : 0;
        return count;
    }

    std::unique_ptr<TFMain> Window;
    int Company = 0;
    int Partner = 0;
};

TEST_F(MonthTest, MarchToAprilIsStoredShownAndToldToTheOpenListsWithoutAReload)
{
    EnterCompany();
    QStringList told;
    auto* first = new MonthNotedBrowser(told, QStringLiteral("pierwsza"));
    auto* other = new QWidget;
    auto* second = new MonthNotedBrowser(told, QStringLiteral("druga"));
    Window->RegisterChildWindow(first, 0);
    Window->RegisterChildWindow(other, 0);
    Window->RegisterChildWindow(second, 0);
    const qsizetype logged = THandleException::ReadEventLog().size();

    QuickMonth({Qt::Key_Right});

    EXPECT_EQ(StoredCompanyMonth(), QDate(2024, 4, 1));
    EXPECT_EQ(MiesiacAktualny.Miesiac, 4);
    EXPECT_EQ(KoniecMiesiacaAktualnego.Date(), QDate(2024, 4, 30));
    EXPECT_EQ(Window->PaneleStatusow()->PanelData->Date().Date(), QDate(2024, 4, 1));
    EXPECT_EQ(told, QStringList({QStringLiteral("pierwsza"), QStringLiteral("druga")}))
        << "each list once, in the order of the window list";
    EXPECT_EQ(Reloads(logged), 0);
    delete first;
    delete other;
    delete second;
}

TEST_F(MonthTest, MonthsClickedInThePickerBecomeTheCurrentMonth)
{
    EnterCompany();
    Ui->QueueForm<TFSzybkiMiesiac>([](TFSzybkiMiesiac& picker) {
        ClickLabel(picker.FrMiesiacRok->lbNastepnyMiesiac);
        ClickLabel(picker.FrMiesiacRok->lbNastepnyMiesiac);
        ClickLabel(picker.FrMiesiacRok->lbNastepnyRok);
        EXPECT_EQ(picker.FrMiesiacRok->lbBiezacy->text(), QStringLiteral("05.2025\r\n2.kw"));
        picker.HandleKey(Qt::Key_Return);
    });
    RunOfferedCommand(*Window, QStringLiteral("mPrzesunMiesiac"));
    EXPECT_EQ(StoredCompanyMonth(), QDate(2025, 5, 1));
    EXPECT_EQ(Window->PaneleStatusow()->PanelData->Date().Date(), QDate(2025, 5, 1));
    EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'|').toStdString();
}

TEST_F(MonthTest, AnotherYearReloadsTheContextOnceAndEscChangesNothing)
{
    EnterCompany();
    Ui->QueueForm<TFSzybkiMiesiac>([](TFSzybkiMiesiac& picker) {
        picker.HandleKey(Qt::Key_Up);
        picker.HandleKey(Qt::Key_Escape);
    });
    RunOfferedCommand(*Window, QStringLiteral("mPrzesunMiesiac"));
    EXPECT_EQ(StoredCompanyMonth(), QDate(2024, 3, 1));

    const qsizetype logged = THandleException::ReadEventLog().size();
    QuickMonth({Qt::Key_Up});
    EXPECT_EQ(StoredCompanyMonth(), QDate(2025, 3, 1));
    EXPECT_EQ(MiesiacAktualny.Rok, 2025);
    EXPECT_EQ(Reloads(logged), 1);
    EXPECT_EQ(Window->PaneleStatusow()->PanelData->Date().Date(), QDate(2025, 3, 1));
}

TEST_F(MonthTest, AYearWithoutAnActivityKindIsRefusedAndChangesNothing)
{
    EnterCompany();
    Ui->ExpectMessage(QStringLiteral("Nie określono rodzaju działalności dla tej firmy na rok 2023.\nUzupełnij rodzaj "
                                     "działalności w danych firmy, a następnie dokonaj zmiany roku."));
    QuickMonth({Qt::Key_Down});
    EXPECT_EQ(StoredCompanyMonth(), QDate(2024, 3, 1));
    EXPECT_EQ(MiesiacAktualny.Rok, 2024);
    EXPECT_EQ(Window->PaneleStatusow()->PanelData->Date().Date(), QDate(2024, 3, 1));
}

TEST_F(MonthTest, APartnerYearWithoutATaxationMethodIsRefused)
{
    EnterCompany();
    Window->SwitchContext(1, Partner, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Partner);
    Ui->ExpectMessage(QStringLiteral("Nie określono rodzaju sposobu opodatkowania dla tego udziałowca na rok 2023."));
    QuickMonth({Qt::Key_Down});
    EXPECT_EQ(MiesiacAktualny.Rok, 2024);

    // A partner moves on into a year it has a method for, and never hears of ledger numbering.
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI"));
    const qsizetype logged = THandleException::ReadEventLog().size();
    QuickMonth({Qt::Key_Up});
    EXPECT_EQ(Dormos::DataZBazy(Db().Scalar(QStringLiteral("select Miesiac_Aktualny from KP_UDZIALOWIEC where ID = :id"),
                                            {{QStringLiteral("id"), Partner}})),
              QDate(2025, 3, 1));
    EXPECT_EQ(Reloads(logged), 1);
    EXPECT_TRUE(Ui->Messages().filter(QStringLiteral("numeracji")).isEmpty());
}

TEST_F(MonthTest, AYearWithoutNumberingIsToldOnceAndRecordedForTheLedger)
{
    EnterCompany();
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"),
              {{QStringLiteral("id"), Company}});
    const qsizetype logged = THandleException::ReadEventLog().size();
    QuickMonth({Qt::Key_Up});
    const QStringList notices = Ui->Messages().filter(QStringLiteral("Nie wprowadzono sposobu numeracji"));
    ASSERT_EQ(notices.size(), 1) << "one change, one notice";
    EXPECT_TRUE(notices[0].startsWith(
        QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2025.\r\nPrzed uruchomieniem")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("W przeciwnym razie zapisy w roku 2025 i późniejszych będą "
                                                   "renumerowane miesięcznie. ")));
    EXPECT_EQ(Reloads(logged), 1);
    EXPECT_EQ(dormo::database::LedgerStartNumberOfYear(Db(), Company, 2025), 1);

    // The stored row stops it next time (2024 lost its row above, so going back is told once too).
    QuickMonth({Qt::Key_Down});
    QuickMonth({Qt::Key_Up});
    const QStringList all = Ui->Messages().filter(QStringLiteral("Nie wprowadzono sposobu numeracji"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[1].contains(QStringLiteral("na rok 2024.")));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and "
                                         "ROK = 2025 and IDRejestruVAT = 0 and TRYB_NUMERACJI = 1"),
                          {{QStringLiteral("id"), Company}})
                  .toInt(),
              1);
}

TEST_F(MonthTest, TheMonthPanelsMenuChangesTheMonthOnce)
{
    EnterCompany();
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"),
              {{QStringLiteral("id"), Company}});
    TPanelStatusuData* panel = Window->PaneleStatusow()->PanelData;
    panel->SetMaxYear(2025);
    // The panel rebuilds its menu after every choice: its items are looked up afresh.
    const auto item = [panel](int group, int tag) -> QAction* {
        for (QAction* action : panel->Menu()->actions())
            if (action->isCheckable() && action->data().toInt() == tag &&
                (group == 2) == (tag > 1000))
                return action;
        return nullptr;
    };
    ASSERT_NE(item(1, 4), nullptr);
    panel->MenuItemClick(item(1, 4));
    EXPECT_EQ(StoredCompanyMonth(), QDate(2024, 4, 1));
    QAction* year2025 = item(2, 2025);
    ASSERT_NE(year2025, nullptr);
    const qsizetype logged = THandleException::ReadEventLog().size();
    panel->MenuItemClick(year2025);
    EXPECT_EQ(StoredCompanyMonth(), QDate(2025, 4, 1));
    EXPECT_EQ(Reloads(logged), 1);
    EXPECT_EQ(Ui->Messages().filter(QStringLiteral("Nie wprowadzono sposobu numeracji")).size(), 1);
}

TEST_F(MonthTest, NumberingIsRecordedOncePerCompanyYearAndRegister)
{
    EnterCompany();
    Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"),
              {{QStringLiteral("id"), Company}});
    EXPECT_EQ(dormo::database::LedgerStartNumberOfYear(Db(), Company, 2024), 1) << "no row gives 1";
    EXPECT_THROW(Dormos::ZapiszHistorieNumeracjiKsiegi(Company, 2024, 0, 17, 0), Exception)
        << "a mode is 1 (per month) or 2 (per year)";
    Dormos::ZapiszHistorieNumeracjiKsiegi(Company, 2024, 2, 17, 0);
    Dormos::ZapiszHistorieNumeracjiKsiegi(Company, 2024, 1, 99, 0);
    Dormos::ZapiszHistorieNumeracjiKsiegi(Company, 2024, 1, 5, 3);
    EXPECT_EQ(dormo::database::LedgerStartNumberOfYear(Db(), Company, 2024), 17) << "an existing row is never changed";
    EXPECT_EQ(dormo::database::LedgerStartNumberOfYear(Db(), Company, 2026), 1)
        << "a start number serves the year the company came with, not the years after it";
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"),
                          {{QStringLiteral("id"), Company}})
                  .toInt(),
              2)
        << "a row of another register does not prevent the insert";
}

} // namespace

namespace {

// ---------------------------------------------------------------- back/forward history

class HistoryTest : public MonthTest
{
protected:
    int Make(const QString& name, int recordKind = 1)
    {
        const int id = MakeWizardCompany(name, recordKind).first;
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, DATA) values (:id, '2024-01-01')"),
                  {{QStringLiteral("id"), id}});
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2024-03-01' where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), id}});
        return id;
    }
    QStringList Offered(QMenu* menu) const
    {
        QStringList texts;
        for (QAction* item : menu->actions())
            texts << item->text();
        return texts;
    }
};

TEST_F(HistoryTest, BackListsTheNineNearestAndANewSwitchDropsTheForwardEntries)
{
    QList<int> ids;
    for (int i = 0; i < 10; ++i) {
        ids << Make(QStringLiteral("Firma%1").arg(i));
        Window->SwitchContext(2, ids.last(), true);
    }
    EXPECT_EQ(Window->HistoryTexts().size(), 11);
    EXPECT_EQ(Offered(Window->BackMenu),
              (QStringList{"Firma : Firma8", "Firma : Firma7", "Firma : Firma6", "Firma : Firma5", "Firma : Firma4",
                           "Firma : Firma3", "Firma : Firma2", "Firma : Firma1", "Firma : Firma0"}));
    EXPECT_TRUE(Offered(Window->ForwardMenu).isEmpty());

    // The third entry of the back list goes back three.
    Window->BackMenu->actions()[2]->trigger();
    EXPECT_EQ(TAktualnaFirma::ID, ids[6]);
    EXPECT_EQ(Window->HistoryPosition(), 7);
    EXPECT_EQ(Offered(Window->ForwardMenu),
              (QStringList{"Firma : Firma7", "Firma : Firma8", "Firma : Firma9"}));
    RunOfferedCommand(*Window, QStringLiteral("mDoPrzodu1"));
    EXPECT_EQ(TAktualnaFirma::ID, ids[7]);

    Window->SwitchContext(2, ids[0], true);
    EXPECT_EQ(Window->HistoryTexts().size(), 10);
    EXPECT_EQ(Window->HistoryTexts().last(), QStringLiteral("Firma : Firma0"));
    EXPECT_TRUE(Offered(Window->ForwardMenu).isEmpty()) << "a new switch drops every forward entry";
}

TEST_F(HistoryTest, ARentalEntryOpensAsACompanyAndWyjscieEntersTheEmptyContext)
{
    const int rental = Make(QStringLiteral("Kamienica"), 2);
    const int ledger = Make(QStringLiteral("Sklep"));
    Window->SwitchContext(2, rental, true);
    Window->SwitchContext(2, ledger, true);
    EXPECT_EQ(Window->HistoryTexts(),
              (QStringList{"Wyjście", "Najem : Kamienica", "Firma : Sklep"}));
    RunOfferedCommand(*Window, QStringLiteral("mWstecz"));
    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, rental);
    RunOfferedCommand(*Window, QStringLiteral("mWstecz"));
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
    EXPECT_EQ(Window->HistoryPosition(), 0);
    EXPECT_EQ(Offered(Window->ForwardMenu), (QStringList{"Najem : Kamienica", "Firma : Sklep"}));
}

TEST_F(HistoryTest, ASwitchRefusedForLackOfAccessLeavesThePositionWhereItWas)
{
    const int first = Make(QStringLiteral("Pierwsza"));
    const int second = Make(QStringLiteral("Druga"));
    Window->SwitchContext(2, first, true);
    Window->SwitchContext(2, second, true);
    Db().Exec(QStringLiteral("delete from KP_TB_DOSTEPU where IDObiektu = :id and TypObiektu = 3"),
              {{QStringLiteral("id"), first}});
    Ui->JudgeMessagesAfterwards();
    RunOfferedCommand(*Window, QStringLiteral("mWstecz"));
    EXPECT_FALSE(Ui->Messages().isEmpty()) << "the refusal is shown";
    EXPECT_EQ(TAktualnaFirma::ID, second);
    EXPECT_EQ(Window->HistoryPosition(), 2);
}

} // namespace
