// An employee's tax exemptions as a user keeps them on his card opened from "Pracownicy": the
// periods of exemptions and requests, the yearly PIT-2 statements, and what the payroll makes of
// them: which exemptions apply on a day, how much exempt revenue the year has left and which
// statement serves a year.
#include <algorithm>
#include <array>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/PracownikOkresZwolnienia.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PracownikPIT2.h"
#include "dormo/payroll/PracownikZwolnienie.h"
#include "dormo/payroll/WyborPracownikZwolnienie.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/GridTexts.h"
#include "support/SignedInCompany.h"

namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::FromDate(y, m, d);
}

class ExemptionsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        SignedInCompany::SetUp();
    }

    int Employee(const QVariant& born)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, DATA_URODZENIA) "
                                 "values (:id, :f, 'Zwolniony', 'Jan', :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("d"), born.isValid() ? born : QVariant(QMetaType(QMetaType::QString))}});
        return id;
    }
    void Period(int employee, int kind, const QDate& from, const QDate& to)
    {
        Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_OKRES_ZWOLNIENIA (ID_PRACOWNIKA, IDRodzaju, OdDnia, DoDnia) "
                                 "values (:p, :k, :od, :do)"),
                  {{QStringLiteral("p"), employee},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("do"), to}});
    }
    // A payroll list of the company dated the day with one position of the employee's exempt amount.
    int ListPosition(int employee, const QDate& date, double exempt)
    {
        const int list = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), list},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QString::number(list)},
                   {QStringLiteral("d"), date.toString(Qt::ISODate)}});
        const int position = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "Oblicz_0PITDM, Wartosc_0PITDM) values (:id, :p, :l, 1, 1, :w)"),
                  {{QStringLiteral("id"), position},
                   {QStringLiteral("p"), employee},
                   {QStringLiteral("l"), list},
                   {QStringLiteral("w"), exempt}});
        return list;
    }

    // Opens the employee's card from "Pracownicy", runs the body on it and closes it with the
    // button the body leaves (OK unless it closed the card itself).
    void OnCard(int employee, const std::function<void(TFPracownik&)>& body, bool save = true)
    {
        RunCommand(QStringLiteral("mPracownicy"));
        TFPracownikB* list = nullptr;
        for (QWidget* window : OpenChildWindows())
            if (auto* found = qobject_cast<TFPracownikB*>(window))
                list = found;
        ASSERT_NE(list, nullptr);
        bool opened = false;
        Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
            opened = true;
            body(card);
            if (save)
                card.BOK->click();
        });
        if (employee > 0) {
            ASSERT_TRUE(list->DBGrid->LocateKey(employee));
            list->BUpdate->click();
        } else {
            list->BInsert->click();
        }
        EXPECT_TRUE(opened);
    }

    // OK on a child form: saved when no refusal is expected, else the refusal is read, the form
    // stays open and is left unsaved.
    void Confirm(TFFormatkaEdit& form, const QString& refusal)
    {
        if (refusal.isEmpty()) {
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
            return;
        }
        Ui->ExpectMessage(refusal);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    }

    int m_next = 900;
};

TEST_F(ExemptionsTest, TheRulesOfADayFollowTheAgeThePeriodsAndTheFirstDayOfEachKind)
{
    const int young = Employee(QDate(1998, 5, 10)); // 25 until 9 May 2024
    const int unknownAge = Employee({});
    const int offYoung = Employee(QDate(2000, 1, 1));
    Period(offYoung, 0, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const int requests = Employee(QDate(1960, 1, 1));
    for (int kind = 1; kind <= 6; ++kind)
        Period(requests, kind, QDate(2021, 1, 1), QDate(2024, 6, 30));

    struct Case
    {
        const char* what;
        int employee;
        TDateTime date;
        std::array<bool, 7> kinds;
    } cases[] = {
        {"before the first day nothing applies", young, day(2019, 7, 31), {}},
        {"from 1 August 2019 the young persons' exemption", young, day(2019, 8, 1), {true}},
        {"age 25 on the day", young, day(2024, 5, 9), {true}},
        {"age 26 on the day", young, day(2024, 5, 10), {}},
        {"no birth date, no age, no exemption", unknownAge, day(2024, 5, 9), {}},
        {"a kind-0 period on its first day turns it off", offYoung, day(2024, 3, 1), {}},
        {"a kind-0 period on its last day turns it off", offYoung, day(2024, 3, 31), {}},
        {"after the period it is on again", offYoung, day(2024, 4, 1), {true}},
        {"periods of kinds 1 to 6 count only from 2022", requests, day(2021, 12, 31), {}},
        {"from 2022 every covering period counts", requests, day(2022, 1, 1),
         {false, true, true, true, true, true, true}},
        {"on the last day of the periods", requests, day(2024, 6, 30), {false, true, true, true, true, true, true}},
        {"after them", requests, day(2024, 7, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPracownikZwolnienie rules(c.employee, 0, c.date, 1, 0.0);
        const std::array<bool, 7> found = {rules.ExemptYoung,   rules.ExemptReturning,   rules.ExemptPensioner,
                                           rules.ExemptFourChildren, rules.NoTaxAdvances, rules.NoDeductibleCosts,
                                           rules.NoMiddleClassRelief};
        EXPECT_EQ(found, c.kinds);
        const bool anyPit0 = c.kinds[0] || c.kinds[1] || c.kinds[2] || c.kinds[3];
        EXPECT_EQ(rules.PIT0Remaining > 0, anyPit0);
        // The printouts ask the first PIT-0 kind that applies.
        const auto first = std::find(c.kinds.begin(), c.kinds.begin() + 4, true);
        EXPECT_EQ(Dormos::PobierzUlgiPracownika(c.employee, c.date),
                  first == c.kinds.begin() + 4 ? -1 : int(first - c.kinds.begin()));
    }
    // Any other kind never applies.
    TPracownikZwolnienie rules(young, 0, day(2024, 1, 2), 1, 0.0);
    EXPECT_FALSE(rules.IsApplicable(7));
    EXPECT_FALSE(rules.IsApplicable(-1));
}

TEST_F(ExemptionsTest, TheLimitLeftIsTheYearsLimitLessTheYearsSumPlusTheRowsOwnAmountNeverBelowZero)
{
    EXPECT_DOUBLE_EQ(TOsobaZwolnienie::IncomeLimit(0, day(2019, 7, 31)), 0.0);
    EXPECT_DOUBLE_EQ(TOsobaZwolnienie::IncomeLimit(0, day(2019, 8, 1)), 35636.67);
    EXPECT_DOUBLE_EQ(TOsobaZwolnienie::IncomeLimit(3, day(2019, 12, 31)), 35636.67);
    EXPECT_DOUBLE_EQ(TOsobaZwolnienie::IncomeLimit(2, day(2020, 1, 1)), 85528.00);
    EXPECT_DOUBLE_EQ(TOsobaZwolnienie::IncomeLimit(4, day(2024, 1, 1)), 0.0);
    // The payroll's look-up answers from the same rows.
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2018), 0.0);
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2019), 35636.67);
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2020), 85528.00);

    // A limit of 1 000.00 from 2030 on, and the year's sums of three employees.
    Db().Exec(QStringLiteral("insert into KP_RODZAJ_ZWOLNIENIA_LIMIT (ID, IDRodzaju, OdDnia, LimitPrzychodow) values "
                             "(90, 0, '2030-01-01', 1000.00)"));
    const int used800 = Employee(QDate(2010, 1, 1));
    ListPosition(used800, QDate(2030, 2, 28), 500.00);
    ListPosition(used800, QDate(2030, 3, 31), 300.00);
    ListPosition(used800, QDate(2029, 12, 31), 900.00); // another year
    const int used1200 = Employee(QDate(2010, 1, 1));
    ListPosition(used1200, QDate(2030, 1, 31), 1200.00);
    struct Case
    {
        const char* what;
        int employee;
        TDateTime date;
        double stored;
        double remaining;
    } cases[] = {
        {"limit 1 000, sum 800, stored 100", used800, day(2030, 4, 30), 100.00, 300.00},
        {"sum 1 200, nothing stored: never below 0", used1200, day(2030, 4, 30), 0.0, 0.0},
        {"the year before has a limit of its own", used800, day(2029, 12, 31), 0.0, 85528.00 - 900.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(TPracownikZwolnienie(c.employee, 0, c.date, 1, c.stored).PIT0Remaining, c.remaining, 0.001);
    }
    // No limit row at the date: the limit counts 0, so only a stored amount above the sum is left.
    Db().Exec(QStringLiteral("delete from KP_RODZAJ_ZWOLNIENIA_LIMIT"));
    EXPECT_DOUBLE_EQ(TPracownikZwolnienie(used800, 0, day(2030, 4, 30), 1, 0.0).PIT0Remaining, 0.0);
    EXPECT_NEAR(TPracownikZwolnienie(used800, 0, day(2030, 4, 30), 1, 1000.0).PIT0Remaining, 200.00, 0.001);
}

TEST_F(ExemptionsTest, TwoMarchListsOfAYoungEmployeeCountInTheYearsSumAndLeaveTheRestOfTheLimit)
{
    const int employee = Employee(QDate(1999, 5, 10));
    ListPosition(employee, QDate(2024, 3, 10), 4000.00);
    const int second = ListPosition(employee, QDate(2024, 3, 25), 3000.00);
    // Another employee's list of the same month is not his.
    ListPosition(Employee(QDate(1999, 5, 10)), QDate(2024, 3, 25), 5000.00);
    TPracownikZwolnienie onSecond(employee, second, day(2024, 3, 25), 1, 3000.00);
    EXPECT_DOUBLE_EQ(onSecond.UsedPIT0InYear(0), 7000.00);
    EXPECT_DOUBLE_EQ(onSecond.PIT0Remaining, 85528.00 - 7000.00 + 3000.00);
    TPracownikZwolnienie after(employee, 0, day(2024, 4, 1), 1, 0.0);
    EXPECT_TRUE(after.ExemptYoung);
    EXPECT_DOUBLE_EQ(after.PIT0Remaining, 78528.00);
}

TEST_F(ExemptionsTest, TheFrameOffersOnlyTheKindsOfItsDateAndTicksWhatApplies)
{
    const int requests = Employee(QDate(2001, 1, 1));
    Period(requests, 2, QDate(2021, 1, 1), QDate(2024, 12, 31));
    Period(requests, 5, QDate(2021, 1, 1), QDate(2024, 12, 31));
    const int unknownAge = Employee({});

    TFWyborPracownikZwolnienie frame;
    QList<int> clicked;
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        QObject::connect(frame.Box(kind), &QCheckBox::clicked, &frame, [&clicked, kind] { clicked << kind; });
    frame.SetPersonId(requests);
    frame.SetDate(day(2021, 6, 1));
    frame.ApplyEmployeeExemptions();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind) {
        EXPECT_EQ(frame.Box(kind)->isEnabled(), kind == 0) << kind;
        EXPECT_EQ(frame.Box(kind)->isChecked(), kind == 0) << kind;
    }
    frame.SetDate(day(2024, 6, 1));
    frame.ApplyEmployeeExemptions();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind) {
        EXPECT_TRUE(frame.Box(kind)->isEnabled()) << kind;
        EXPECT_EQ(frame.Box(kind)->isChecked(), kind == 0 || kind == 2 || kind == 5) << kind;
    }
    // Ticking a box runs the host's handler as a user's click does.
    EXPECT_EQ(clicked, (QList<int>{0, 2, 5}));
    EXPECT_TRUE(frame.IsPIT0Checked());
    EXPECT_TRUE(frame.GetNoDeductibleCosts());
    EXPECT_FALSE(frame.GetNoTaxAdvances());
    EXPECT_FALSE(frame.GetNoMiddleClassRelief());

    // Without a birth date the young persons' box stays clear and its hint says why.
    frame.SetPersonId(unknownAge);
    frame.ApplyEmployeeExemptions();
    EXPECT_FALSE(frame.cbObliczPIT0DM->isChecked());
    EXPECT_EQ(frame.cbObliczPIT0DM->toolTip(), QStringLiteral("PIT-0 dla osób młodych - brak daty urodzenia pracownika"));
    EXPECT_FALSE(frame.IsPIT0Checked());

    // A disabled frame ticks nothing.
    frame.SetPersonId(requests);
    EXPECT_EQ(frame.cbObliczPIT0DM->toolTip(), QStringLiteral("PIT-0 dla osób młodych"));
    frame.SetEnabled(false);
    frame.ApplyEmployeeExemptions();
    for (int kind = 0; kind < TOsobaZwolnienie::KindCount; ++kind)
        EXPECT_FALSE(frame.Box(kind)->isChecked()) << kind;
    frame.SetEnabled(true);
    frame.EWartoscPIT0->SetValue(120.0);
    frame.ApplyEmployeeExemptions();
    frame.Clear();
    EXPECT_FALSE(frame.IsPIT0Checked());
    EXPECT_DOUBLE_EQ(frame.EWartoscPIT0->Value(), 0.0);
}

TEST_F(ExemptionsTest, PeriodsOfOneKindOnTheCardNeverOverlapAndTheRulesReadThem)
{
    const int employee = Employee(QDate(1960, 1, 1));
    OnCard(employee, [&](TFPracownik& card) {
        card.PageControl->setCurrentWidget(card.frOkresZwolnienia->parentWidget());
        EXPECT_EQ(card.PageControl->tabText(card.PageControl->currentIndex()), QStringLiteral("Okresy &zwolnień"));
        struct Case
        {
            int kind;
            QDate from, to;
            QString refusal; // empty: saved
        } cases[] = {
            {2, QDate(2024, 3, 1), QDate(2024, 12, 31), QString()},
            {2, QDate(2024, 12, 1), QDate(2025, 1, 31),
             QStringLiteral("Istnieje już zapis od 01.03.2024 do 31.12.2024 który pokrywa lub zawiera się z podanym od "
                            "01.12.2024 do 31.01.2025!")},
            {4, QDate(2024, 12, 1), QDate(2025, 1, 31), QString()},
        };
        for (const Case& c : cases) {
            Ui->QueueForm<TFPracownikOkresZwolnienia>([&](TFPracownikOkresZwolnienia& form) {
                EXPECT_EQ(form.ERodzaj->count(), 7); // every kind is an employee's
                form.ERodzaj->setCurrentIndex(form.ERodzaj->findData(c.kind));
                form.cbDataWniosku->setChecked(false);
                form.cbDataWniosku->click();
                form.EDataWniosku->setDate(QDate(2024, 1, 1));
                form.EOdDnia->setDate(c.from);
                form.EDoDnia->setDate(c.to);
                Confirm(form, c.refusal);
            });
            card.frOkresZwolnienia->BInsert->click();
        }
        EXPECT_EQ(GridColumnTexts(card.frOkresZwolnienia->DBGrid, QStringLiteral("Rodzaj")),
                  (QStringList{QStringLiteral("PIT-0 dla pracujących emerytów"),
                               QStringLiteral("Wniosek o niepobieranie zaliczek na podatek")}));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PRACOWNIK_OKRES_ZWOLNIENIA where ID_PRACOWNIKA = :p"),
                          {{QStringLiteral("p"), employee}})
                  .toInt(),
              2);
    TPracownikZwolnienie rules(employee, 0, day(2024, 12, 31), 1, 0.0);
    EXPECT_TRUE(rules.ExemptPensioner);
    EXPECT_TRUE(rules.NoTaxAdvances);
    EXPECT_DOUBLE_EQ(rules.PIT0Remaining, 85528.00);
    EXPECT_EQ(Dormos::PobierzUlgiPracownika(employee, day(2024, 12, 31)), 2);
}

TEST_F(ExemptionsTest, ANewCardCancelledAfterAPeriodAndAStatementLeavesNeither)
{
    OnCard(
        0,
        [&](TFPracownik& card) {
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Ewa"));
            Ui->QueueForm<TFPracownikOkresZwolnienia>([](TFPracownikOkresZwolnienia& form) {
                form.ERodzaj->setCurrentIndex(form.ERodzaj->findData(2));
                form.BOK->click();
            });
            card.frOkresZwolnienia->BInsert->click();
            EXPECT_EQ(card.frOkresZwolnienia->DBGrid->Model()->rowCount(), 1);
            Ui->QueueForm<TFPracownikPIT2>([](TFPracownikPIT2& form) { form.BOK->click(); });
            card.frPIT2->BInsert->click();
            EXPECT_EQ(card.frPIT2->DBGrid->Model()->rowCount(), 1);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            card.BAnuluj->click();
        },
        false);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PRACOWNIK_OKRES_ZWOLNIENIA")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PRACOWNIK_PIT2")).toInt(), 0);
}

TEST_F(ExemptionsTest, AStatementTakesTheAmountsItsYearAllowsOncePerYearAndServesTheYearsAfter)
{
    const int employee = Employee(QDate(1980, 1, 1));
    const QString fourAmounts = QStringLiteral("Kwota odliczenia musi wynosić 0, 100, 150 lub 300 zł!");
    const QString sumCap = QStringLiteral("Suma kwot odliczenia UP i UCP nie może przekraczać 300 zł!");
    const QString twice = QStringLiteral("Dla podanego roku już istnieje wiersz odliczenia od podatku!");
    OnCard(employee, [&](TFPracownik& card) {
        card.PageControl->setCurrentWidget(card.frPIT2->parentWidget());
        EXPECT_EQ(card.PageControl->tabText(card.PageControl->currentIndex()), QStringLiteral("&8. PIT-2"));
        ASSERT_EQ(card.findChild<QPushButton*>(QStringLiteral("btPIT2Dodaj")), card.frPIT2->BInsert);
        struct Case
        {
            int year;
            double up, ucp, kup;
            QString refusal; // empty: saved
        } cases[] = {
            {2024, 300.00, 100.00, 250.00, sumCap},
            {2024, 299.99, 0.00, 250.00, fourAmounts},
            {2024, 0.00, 299.99, 250.00, fourAmounts},
            {2024, 150.00, 150.00, 300.00, QString()},
            {2024, 300.00, 0.00, 250.00, twice},
            // Before 2023 a statement gave the year's one monthly amount or none.
            {2021, 100.00, 0.00, 250.00, QStringLiteral("Kwota odliczenia musi wynosić 0 lub 43,76 zł!")},
            {2022, 150.00, 0.00, 250.00, QStringLiteral("Kwota odliczenia musi wynosić 0 lub 300 zł!")},
            {2022, 300.00, 300.00, 250.00, QString()},
            {2019, 46.33, 0.00, 250.00, QString()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.year);
            Ui->QueueForm<TFPracownikPIT2>([&](TFPracownikPIT2& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie odliczenia PIT-2"));
                EXPECT_EQ(form.ERok->Value(), QDate::currentDate().year());
                form.ERok->SetValue(c.year);
                form.EUP->SetValue(c.up);
                form.EUCP->SetValue(c.ucp);
                form.EKUP_UP->SetValue(c.kup);
                Confirm(form, c.refusal);
            });
            card.frPIT2->BInsert->click();
        }
        EXPECT_EQ(GridColumnTexts(card.frPIT2->DBGrid, QStringLiteral("Rok")),
                  (QStringList{QStringLiteral("2019"), QStringLiteral("2022"), QStringLiteral("2024")}));
        // Editing another row into a year already stated is refused; the row itself keeps its year.
        ASSERT_TRUE(card.frPIT2->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_PRACOWNIK_PIT2 where Rok = 2022")).toInt()));
        Ui->QueueForm<TFPracownikPIT2>([&](TFPracownikPIT2& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja odliczenia PIT-2"));
            EXPECT_EQ(form.LName->text(), QStringLiteral("2022"));
            form.ERok->SetValue(2024);
            form.EUCP->SetValue(0.00);
            Confirm(form, twice);
        });
        card.findChild<QPushButton*>(QStringLiteral("btPIT2Popraw"))->click();
        ASSERT_TRUE(card.frPIT2->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_PRACOWNIK_PIT2 where Rok = 2024")).toInt()));
        Ui->QueueForm<TFPracownikPIT2>([&](TFPracownikPIT2& form) {
            EXPECT_DOUBLE_EQ(form.EUP->Value(), 150.00);
            form.EUP->SetValue(100.00);
            Confirm(form, QString());
        });
        card.frPIT2->BUpdate->click();
    });
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select UP from KP_PRACOWNIK_PIT2 where ID_PRACOWNIKA = :p and Rok = 2024"),
                                 {{QStringLiteral("p"), employee}})
                         .toDouble(),
                     100.00);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select KUP_UP from KP_PRACOWNIK_PIT2 where Rok = 2024")).toDouble(), 300.00);
    // The payroll takes the latest statement of its year or before: 2024's serves 2025 until 2025 has one.
    EXPECT_DOUBLE_EQ(KwotaZmniejszajacaPodatek(employee, false, day(2025, 3, 31)), 100.00);
    EXPECT_DOUBLE_EQ(KwotaZmniejszajacaPodatek(employee, true, day(2025, 3, 31)), 150.00);
    OnCard(employee, [&](TFPracownik& card) {
        Ui->QueueForm<TFPracownikPIT2>([&](TFPracownikPIT2& form) {
            form.ERok->SetValue(2025);
            form.EUP->SetValue(300.00);
            form.EUCP->SetValue(0.00);
            Confirm(form, QString());
        });
        card.frPIT2->BInsert->click();
    });
    EXPECT_DOUBLE_EQ(KwotaZmniejszajacaPodatek(employee, false, day(2025, 3, 31)), 300.00);
    EXPECT_DOUBLE_EQ(KwotaZmniejszajacaPodatek(employee, false, day(2024, 3, 31)), 100.00);
}

} // namespace
