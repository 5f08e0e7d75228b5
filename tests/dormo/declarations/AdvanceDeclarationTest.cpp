// A partner's income-tax advance and flat-rate tax computed from the books, as the main window's
// "Formularz zaliczki na podatek dochodowy" and "Obliczenie podatku zryczałtowanego" make them:
// the revenue and costs of the year to date times the partner's share, the contributions of the
// registers, the scale or the linear rate, the advances due from the previous proper form, whole
// złoty; saved, opened again unchanged, the amounts kept for the declaration lists.
#include <vector>

#include <QDateEdit>

#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "support/PartnerDeclarations.h"

namespace {

using AdvanceDeclaration = advance::PartnerDeclarations;
using advance::Pola;

TEST_F(AdvanceDeclaration, TheMonthsAdvanceComesFromTheBooksAndTheShareAndIsSavedAndOpenedAgain)
{
    EnterPartnerOf(1, 2025, 3);
    Ledger(QDate(2025, 1, 15), 7, 20000);
    Ledger(QDate(2025, 3, 10), 7, 40000);
    Ledger(QDate(2025, 2, 5), 13, 20000);
    // April is not March's, and last year's revenue is not this year's.
    Ledger(QDate(2025, 4, 1), 7, 99999);
    Ledger(QDate(2024, 12, 31), 7, 55555);
    Deduction(2001010035, QDate(2025, 1, 20), 1500);
    Deduction(2001010035, QDate(2025, 3, 20), 2500);
    StoredAdvance(900, 1020, QStringLiteral("2025-02-01"), QStringLiteral("300"));

    const Pola first = Advance();
    const int id = Last();
    EXPECT_EQ(Amount(first, "P_Przychod"), 60000);
    EXPECT_EQ(Amount(first, "P_Koszty"), 20000);
    EXPECT_EQ(Amount(first, "P_Skladki"), 4000);
    EXPECT_EQ(Amount(first, "P_Podstawa"), 36000);
    EXPECT_EQ(Amount(first, "P_Podatek"), 720);
    EXPECT_EQ(Amount(first, "P_ZaliczkiNalezne"), 300);
    EXPECT_EQ(Amount(first, "P_DoZaplaty"), 420);
    EXPECT_EQ(first.value(QStringLiteral("PTylkoNajem")), QStringLiteral("0"));
    EXPECT_EQ(first.value(QStringLiteral("Rok")) + u'.' + first.value(QStringLiteral("Miesiac")), QStringLiteral("2025.3"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("1020|2025-03-01"));
    // The amounts the declaration lists show, and the field the transfer pays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(Przychod as integer) || '|' || cast(ZusSpoleczne as integer) || "
                                         "'|' || cast(PodstawaOpodatkowania as integer) || '|' || cast(PodatekNalezny as "
                                         "integer) || '|' || cast(DoZaplaty as integer) from KP_D_KWOTY where "
                                         "ID_DEKLARACJI = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("60000|4000|36000|720|420"));
    const QString field = Db().Scalar(QStringLiteral("select PolePrzelewu from KP_WZORZEC_DEKLARACJI where ID = 1020")).toString();
    EXPECT_EQ(Stored(id).value(field).toDouble(), 420);

    // Opened again: the same form.
    EXPECT_EQ(Advance(true), first);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where MIESIAC_ROK = '2025-03-01'")).toInt(), 1);
}

// The share, the rate and, on the linear rate, the health contributions paid since January
// within the year's limit (12 900 zł in 2025) when the partner's parameters of the year choose
// it; the scale deducts none. The books of every case: revenue 60 000 and costs 20 000, social
// contributions 4 000, and February's proper form had 300 due.
TEST_F(AdvanceDeclaration, TheShareAndTheLinearRateDecideTheTax)
{
    EnterPartnerOf(1, 2025, 3);
    Ledger(QDate(2025, 1, 15), 7, 60000);
    Ledger(QDate(2025, 2, 5), 13, 20000);
    Deduction(2001010035, QDate(2025, 2, 20), 4000);
    struct Health
    {
        QDate day;
        double amount;
        bool paid;
    };
    const std::vector<Health> usual{{QDate(2025, 1, 20), 1000, true},
                                    {QDate(2025, 2, 20), 1000, true},
                                    {QDate(2025, 3, 20), 1000, false},  // not paid
                                    {QDate(2025, 4, 20), 1000, true}}; // after March
    struct Case
    {
        const char* name;
        double share;
        bool linear;
        bool reduce; // ObnizO19
        std::vector<Health> health;
        int templateId;
        double deducted, base, tax, due;
    };
    const Case cases[] = {
        // Half of the income less the whole contributions: under the reducing amount.
        {"half", 50, false, false, {}, 1020, 0, 16000, 0, 0},
        // 19 % of 36 000 less the 300 due before.
        {"linear", 100, true, false, {}, 1021, 0, 36000, 6840, 6540},
        // Health contributions not chosen: the same.
        {"not chosen", 100, true, false, usual, 1021, 0, 36000, 6840, 6540},
        // 36 000 - 2 000 paid in the period = 34 000; 19 % = 6 460; less 300 = 6 160.
        {"paid in the period", 100, true, true, usual, 1021, 2000, 34000, 6460, 6160},
        // 14 000 paid, 12 900 deducted: 23 100; 19 % = 4 389; less 300 = 4 089.
        {"over the limit", 100, true, true, {{QDate(2025, 1, 20), 7000, true}, {QDate(2025, 2, 20), 7000, true}}, 1021,
         12900, 23100, 4389, 4089},
        // The scale: 12 % of 36 000 = 4 320, less 3 600 = 720; less 300 = 420.
        {"scale", 100, false, true, usual, 1020, 0, 36000, 720, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI"));
        Db().Exec(QStringLiteral("delete from KP_D_KWOTY"));
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI = 2022010101"));
        for (const Health& h : c.health) {
            Deduction(2022010101, h.day, h.amount);
            Db().Exec(QStringLiteral("update KP_POZYCJA_EWIDENCJI set Zaplacone = :z where ID = :id"),
                      {{QStringLiteral("z"), h.paid ? 1 : 0}, {QStringLiteral("id"), m_id}});
        }
        StoredAdvance(901, c.templateId, QStringLiteral("2025-02-01"), QStringLiteral("300"));
        Share(QDate(2025, 1, 1), c.share);
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set liniowy_PD = :l, ObnizO19 = :o where IDUdzialowca = :p"),
                  {{QStringLiteral("l"), c.linear ? 1 : 0}, {QStringLiteral("o"), c.reduce ? 1 : 0}, {QStringLiteral("p"), Partner}});
        // The database's answer the partner's commands read.
        const auto linear = DataM->EditConnection->ExecProc(QStringLiteral("KP_U_LINIOWY_PD"), {Partner, 2025});
        ASSERT_TRUE(linear && !linear->AtEnd());
        EXPECT_EQ(linear->Value(0).toInt(), c.linear ? 1 : 0);
        const Pola form = Advance();
        EXPECT_EQ(Amount(form, "P_SkladkiZdrowotne"), c.deducted);
        EXPECT_EQ(Amount(form, "P_Podstawa"), c.base);
        EXPECT_EQ(Amount(form, "P_Podatek"), c.tax);
        EXPECT_EQ(Amount(form, "P_DoZaplaty"), c.due);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || cast(coalesce(ZUSZdrowotne, 0) as integer) from "
                                             "KP_DEKLARACJA d left join KP_D_KWOTY k on k.ID_DEKLARACJI = d.ID where d.ID = :id"),
                              {{QStringLiteral("id"), Last()}})
                      .toString(),
                  QStringLiteral("%1|%2").arg(c.templateId).arg(c.deducted));
    }
}

// A partner entitled to the working pensioners' exemption: the advance writes the year's item
// of 85 528 zł, which exempts that much revenue and with it the same part of the income.
// Revenue 200 000, costs 40 000: income 160 000; exempt income 160 000 × 85 528 / 200 000 =
// 68 422.40; less social contributions 4 000: base 87 577.60 → 87 578; 12 % = 10 509.36 less
// 3 600 = 6 909.36 → 6 909. Deducting the whole 85 528 from the income would give 4 857.
TEST_F(AdvanceDeclaration, TheExemptRevenueTakesItsShareOfTheIncomeNotMore)
{
    EnterPartnerOf(1, 2025, 3);
    Ledger(QDate(2025, 1, 15), 7, 200000);
    Ledger(QDate(2025, 2, 5), 13, 40000);
    Deduction(2001010035, QDate(2025, 2, 20), 4000);
    Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set PIT0PE = 1 where IDUdzialowca = :p"),
              {{QStringLiteral("p"), Partner}});
    const Pola form = Advance();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(KWOTA as integer) || '|' || InneWyrozniki from KP_POZYCJA_EWIDENCJI "
                                         "where ID_EWIDENCJI = 2001010032 and ID_UDZIALOWCA = :p"),
                          {{QStringLiteral("p"), Partner}})
                  .toString(),
              QStringLiteral("85528|4"));
    EXPECT_EQ(Amount(form, "P_Zwolniony"), 68422.40);
    EXPECT_EQ(Amount(form, "P_Podstawa"), 87578);
    EXPECT_EQ(Amount(form, "P_Podatek"), 6909);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 6909);
    // The item a later month's advance wrote is the same year's limit: March's advance computed
    // again is unchanged.
    Db().Exec(QStringLiteral("update KP_POZYCJA_EWIDENCJI set DATA_ODLICZENIA = '2025-06-30' where ID_EWIDENCJI = 2001010032"));
    const Dormos::TZaliczkaPIT5 again = Dormos::ObliczZaliczkePIT5(Db(), Partner, QDate(2025, 3, 31), false);
    EXPECT_EQ(again.Zwolniony, 6842240);
    EXPECT_EQ(again.Podatek, 6909);
}

TEST_F(AdvanceDeclaration, ExemptIncomeIsCappedByTheLimitTheRevenueAndTheIncome)
{
    struct Case
    {
        const char* name;
        qint64 revenue, costs, pit0, other, exempt; // grosze
    } cases[] = {
        // 160 000 × 85 528 / 200 000 = 68 422.40.
        {"part of the revenue", 20000000, 4000000, 8552800, 0, 6842240},
        // Two items still exempt 85 528 of revenue together.
        {"two items", 20000000, 4000000, 17105600, 0, 6842240},
        // Revenue under the limit: all of it exempt, so the whole income.
        {"all the revenue", 5000000, 1000000, 8552800, 0, 4000000},
        // Other exempt income besides: 68 422.40 + 1 000.
        {"other exempt income", 20000000, 4000000, 8552800, 100000, 6942240},
        // Never more than the income.
        {"other above the income", 1000000, 400000, 0, 900000, 600000},
        {"a loss", 1000000, 2000000, 8552800, 0, 0},
        {"no revenue", 0, 0, 8552800, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dormos::DochodZwolniony(c.revenue, c.costs, c.pit0, c.other), c.exempt) << c.name;
}

// Each rate's revenue of the period in the field the form has for it and in the declaration's
// amounts: 10 000 at 8.5 %, 2 000 at 3 %, 500 at 17 %, nothing at 15 %.
TEST_F(AdvanceDeclaration, TheFlatRateFormHoldsTheRevenueOfEachRate)
{
    EnterPartnerOf(3, 2026, 5);
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2026));
    for (const auto& [rate, amount] : {std::pair{8.5, 10000.0}, std::pair{3.0, 2000.0}, std::pair{17.0, 500.0}}) {
        ASSERT_GT(RatePosition(rate), 0) << rate;
        FlatRevenue(QDate(2026, 5, 12), RatePosition(rate), amount);
    }
    const Pola form = FlatRateTax();
    EXPECT_EQ(Amount(form, "P_Przychod"), 12500);
    EXPECT_EQ(Amount(form, "P_Przychod85"), 10000);
    EXPECT_EQ(Amount(form, "P_Przychod30"), 2000);
    EXPECT_EQ(Amount(form, "P_Przychod17"), 500);
    EXPECT_EQ(Amount(form, "P_Przychod15"), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(Przychod85 as integer) || '|' || cast(Przychod30 as integer) || '|' || "
                                         "cast(Przychod17 as integer) || '|' || cast(Przychod as integer) from KP_D_KWOTY "
                                         "where ID_DEKLARACJI = :id"),
                          {{QStringLiteral("id"), Last()}})
                  .toString(),
              QStringLiteral("10000|2000|500|12500"));
}

TEST_F(AdvanceDeclaration, TheFlatRateTaxOfMayComesFromTheRegisterLessTheContributions)
{
    EnterPartnerOf(3, 2026, 5);
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2026));
    ASSERT_GT(RatePosition(8.5), 0);
    FlatRevenue(QDate(2026, 5, 12), RatePosition(8.5), 10000);
    Deduction(2001011001, QDate(2026, 5, 20), 1000);
    const Pola form = FlatRateTax([](TFDateRCQuestion& q) {
        EXPECT_EQ(q.dtDataOd->date(), QDate(2026, 5, 1));
        EXPECT_EQ(q.dtDataDo->date(), QDate(2026, 5, 31));
    });
    EXPECT_EQ(Amount(form, "P_Przychod"), 10000);
    EXPECT_EQ(Amount(form, "P_Przychod85"), 10000);
    EXPECT_EQ(Amount(form, "P_Odliczenia"), 1000);
    EXPECT_EQ(Amount(form, "P_Podstawa"), 9000);
    EXPECT_EQ(Amount(form, "P_Podatek"), 765);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 765);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select w.TYP || '|' || d.MIESIAC_ROK from KP_DEKLARACJA d join "
                                         "KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA where d.ID = :id"),
                          {{QStringLiteral("id"), Last()}})
                  .toString(),
              QStringLiteral("505|2026-05-01"));
}

TEST_F(AdvanceDeclaration, WholeZlotyFollowTheTaxOrdinance)
{
    const std::pair<qint64, qint64> cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {150, 2}, {-50, -1}, {-49, 0},
                                               {3600049, 36000}, {3600050, 36001}};
    for (const auto& [grosze, zloty] : cases)
        EXPECT_EQ(Dormos::CaleZlote(grosze), zloty) << grosze;
}

} // namespace

namespace {

// A partner whose only company keeps the rental register: its revenue (1) and expense (2) of the
// year, and the form in its rental-only mode.
TEST_F(AdvanceDeclaration, ARentalRegisterAloneGivesTheRentalOnlyMode)
{
    EnterPartnerOf(2, 2025, 3);
    Ledger(QDate(2025, 2, 10), 1, 12000);
    Ledger(QDate(2025, 3, 10), 2, 2000);
    const Dormos::TZaliczkaPIT5 z = Dormos::ObliczZaliczkePIT5(Db(), Partner, QDate(2025, 3, 31), false);
    EXPECT_TRUE(z.TylkoNajem);
    EXPECT_EQ(z.Przychod, 1200000);
    EXPECT_EQ(z.Koszty, 200000);
    EXPECT_EQ(z.Podstawa, 10000);
}

} // namespace
