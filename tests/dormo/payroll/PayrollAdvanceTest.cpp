// The tax advance, the health contribution and the amount due of a payroll position or bill, by
// the rules of its year: worked cases to the grosz over the seeded rates and an employee's PIT-2
// statements, the rule of 7 January 2022 across the positions of a month, the middle-class
// relief, contract bills and the 2021 comparison runs, and the cases where the arithmetic has
// nothing to divide by.
#include <cmath>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

TDateTime advanceDay(int year, int month, int d)
{
    return TDateTime(QDate(year, month, d));
}

double grosz(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

class PayrollAdvanceTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollRates();
        SignedInCompany::SetUp();
        SetUpDone();
        m_employee = Employee();
        // The statements (standard costs 250.00): 2021's amount, and the 300.00 of 2022 on that reads
        // 425.00 until June 2022.
        Statement(m_employee, 2021, 43.76);
        Statement(m_employee, 2022, 300.00);
    }

    int Employee()
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, "
                                 "'Nowak', 'Jan')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}});
        return id;
    }
    void Statement(int employee, int year, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values (:p, :r, :a, 0, 250)"),
                  {{QStringLiteral("p"), employee}, {QStringLiteral("r"), year}, {QStringLiteral("a"), amount}});
    }
    // A stored position of a list of the date, with its gross and the difference it withheld.
    void StoredPosition(int id, TDateTime date, double gross, double withheld)
    {
        Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("L%1").arg(id)},
                   {QStringLiteral("d"), date.ToIsoText().left(10)}});
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO, "
                                 "DZNP22ZNP21) values (:id, :p, :id, 1, :b, :w)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), m_employee},
                   {QStringLiteral("b"), gross},
                   {QStringLiteral("w"), withheld}});
    }

    // A payroll position as the position form fills it: every insurance, the statement's
    // costs and tax-reducing amount, the scale rate of the month.
    TParametryRozliczenia Position(TDateTime date, double gross, int id = 0)
    {
        TParametryRozliczenia p;
        p.TypWynagrodzenia = -1;
        p.IDPracownika = m_employee;
        p.ID = id == 0 ? -1 : id;
        p.ID_PLP = id;
        p.Data = date;
        p.Emerytalne = p.Rentowe = p.Chorobowe = p.Wypadkowe = p.Zdrowotne = true;
        p.LiczKosztyUzyskania = true;
        p.ObnizeniePodstawy = -1;
        p.PlacaZasadnicza = gross;
        p.KosztUzyskania = KosztyPodwyzszonePIT2(m_employee, date);
        p.OdliczenieOdPodatku = KwotaZmniejszajacaPodatek(m_employee, false, date);
        p.StawkaPodatku = Dormos::StawkaPITWgDaty(
            StawkaPDPracownika(m_employee, date.Date().year(), date.Date().month(), gross), date);
        p.UstawZasady2021(false);
        return p;
    }
    // A contract bill: no sickness insurance, percentage costs, no tax-reducing amount.
    TParametryRozliczenia Bill(int kind, TDateTime date, double gross, double rate, bool insured = true)
    {
        TParametryRozliczenia p;
        p.TypWynagrodzenia = std::int8_t(kind);
        p.IDPracownika = m_employee;
        p.Data = date;
        p.Emerytalne = p.Rentowe = p.Wypadkowe = p.Zdrowotne = insured;
        p.LiczKosztyUzyskania = true;
        p.ProcentKosztow = 20;
        p.ObnizeniePodstawy = -1;
        p.PlacaZasadnicza = gross;
        p.StawkaPodatku = rate;
        return p;
    }
    static double Contributions(const TParametryRozliczenia& p)
    {
        return grosz(p.SEU + p.SRU + p.SCU);
    }

    int m_employee = 0;
    int m_next = 900;
};

TEST_F(PayrollAdvanceTest, WorkedPositionsOfEachRulesYearToTheGrosz)
{
    const struct
    {
        TDateTime date;
        double gross;
        bool minimumPay;
        double contributions, health, deducted, base, advance, due;
    } cases[] = {
        {advanceDay(2021, 3, 10), 2800.00, false, 383.88, 217.45, 187.25, 2166, 137, 2061.67},
        {advanceDay(2021, 3, 10), 6000.00, false, 822.60, 465.97, 401.25, 4927, 393, 4318.43},
        {advanceDay(2022, 1, 10), 3010.00, true, 412.68, 233.76, 0.00, 2347, 0, 2363.56},
        {advanceDay(2024, 1, 10), 4242.00, true, 581.58, 329.44, 0.00, 3410, 109, 3221.98},
        {advanceDay(2024, 7, 10), 4300.00, true, 589.53, 333.94, 0.00, 3460, 115, 3261.53},
        {advanceDay(2024, 5, 10), 6000.00, false, 822.60, 465.97, 0.00, 4927, 291, 4420.43},
        {advanceDay(2025, 2, 10), 4666.00, true, 639.71, 362.37, 0.00, 3776, 153, 3510.92},
        {advanceDay(2026, 2, 10), 4806.00, true, 658.91, 373.24, 0.00, 3897, 168, 3605.85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date.ToIsoText() + QStringLiteral(" ") + QString::number(c.gross)).toStdString());
        if (c.minimumPay) {
            EXPECT_DOUBLE_EQ(TStawkiZUS(c.date).Wynagrodzenie_Minimalne, c.gross);
        }
        TParametryRozliczenia p = Position(c.date, c.gross);
        TObliczenieLP calculation;
        calculation.Oblicz(p);
        EXPECT_DOUBLE_EQ(Contributions(p), c.contributions);
        EXPECT_DOUBLE_EQ(p.ZdrowotnaPobrana, c.health);
        EXPECT_DOUBLE_EQ(p.ZdrowotnaOdliczona, c.deducted);
        EXPECT_DOUBLE_EQ(p.PodstawaOpodatkowania, c.base);
        EXPECT_DOUBLE_EQ(p.ZaliczkaNaPodatek, c.advance);
        EXPECT_DOUBLE_EQ(grosz(p.Naleznosc), c.due);
        EXPECT_FALSE(p.CzyZasady2021());
    }
}

TEST_F(PayrollAdvanceTest, TheTwoComparisonRunsGiveTheHealthCapAndThe2021Advance)
{
    const struct
    {
        TDateTime date;
        double gross, cap, advance2021, advance, withheld;
    } cases[] = {
        // A 2022 advance below the 2021 one withholds nothing and has nothing to collect back.
        {advanceDay(2022, 1, 10), 3010.00, 355.23, 154, 0, 0.00},
        // From July 2022 the rule of 7 January 2022 no longer applies whatever the 2021 advance.
        {advanceDay(2024, 5, 10), 6000.00, 793.83, 393, 291, 0.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.ToIsoText().toStdString());
        TParametryRozliczenia p = Position(c.date, c.gross);
        TObliczenieLP calculation;
        calculation.Oblicz(p);
        EXPECT_DOUBLE_EQ(p.LimitZdrowotnej, c.cap);
        EXPECT_DOUBLE_EQ(p.ZNP21ZNP22, c.advance2021);
        EXPECT_DOUBLE_EQ(p.ZaliczkaNaPodatek, c.advance);
        EXPECT_DOUBLE_EQ(p.DZNP22ZNP21, c.withheld);
    }
}

TEST_F(PayrollAdvanceTest, TheRuleOf7January2022WithholdsThenCollectsBackOnceTheMonthPasses12800)
{
    TParametryRozliczenia first = Position(advanceDay(2022, 3, 10), 12000.00, 501);
    TObliczenieLP calculation;
    calculation.Oblicz(first);
    EXPECT_DOUBLE_EQ(first.ZaliczkaPrzedKorekta, 1293);
    EXPECT_DOUBLE_EQ(first.ZNP21ZNP22, 872);
    EXPECT_DOUBLE_EQ(first.DZNP22ZNP21, 421.00);
    EXPECT_DOUBLE_EQ(first.ZaliczkaNaPodatek, 872);
    EXPECT_DOUBLE_EQ(grosz(first.Naleznosc), 8550.87);
    EXPECT_FALSE(first.NieUwzgledniaj0701);
    StoredPosition(501, first.Data, 12000.00, first.DZNP22ZNP21);

    // The second position brings the month above 12 800 zł: it collects the 421.00 back.
    TParametryRozliczenia second = Position(advanceDay(2022, 3, 25), 2000.00, 502);
    TObliczenieLP secondCalculation;
    secondCalculation.Oblicz(second);
    EXPECT_TRUE(second.NieUwzgledniaj0701);
    EXPECT_DOUBLE_EQ(second.DZNP22ZNP21, -421.00);
    EXPECT_DOUBLE_EQ(second.ZaliczkaNaPodatek, second.ZaliczkaPrzedKorekta + 421.00);
    StoredPosition(502, second.Data, 2000.00, second.DZNP22ZNP21);

    // A third finds the month's withheld differences collected already.
    TParametryRozliczenia third = Position(advanceDay(2022, 3, 28), 500.00, 503);
    TObliczenieLP thirdCalculation;
    thirdCalculation.Oblicz(third);
    EXPECT_TRUE(third.NieUwzgledniaj0701);
    EXPECT_DOUBLE_EQ(third.DZNP22ZNP21, 0.00);
    EXPECT_DOUBLE_EQ(third.ZaliczkaNaPodatek, third.ZaliczkaPrzedKorekta);
}

TEST_F(PayrollAdvanceTest, TheRuleOf7January2022HoldsOnlyInTheFirstHalfOf2022WhateverTheFlagCarried)
{
    // A schedule of bills begun in March 2022 carries the flag clear into later months. A
    // mandate bill of 3000.00 taxed at 17 %: 362 by the 2022 rules, 156 by the 2021 ones (which
    // deducted the health contribution).
    const struct
    {
        TDateTime date;
        bool applies;
    } cases[] = {{advanceDay(2022, 6, 30), true}, {advanceDay(2022, 7, 1), false}, {advanceDay(2023, 3, 10), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.ToIsoText().toStdString());
        TParametryRozliczenia bill = Bill(-2, c.date, 3000.00, 17);
        TObliczenieLP calculation;
        calculation.Oblicz(bill);
        EXPECT_DOUBLE_EQ(bill.ZaliczkaPrzedKorekta, 362);
        EXPECT_DOUBLE_EQ(bill.ZNP21ZNP22, 156);
        EXPECT_DOUBLE_EQ(bill.DZNP22ZNP21, c.applies ? 206.00 : 0.00);
        EXPECT_DOUBLE_EQ(bill.ZaliczkaNaPodatek, c.applies ? 156 : 362);
    }
}

TEST_F(PayrollAdvanceTest, MiddleClassReliefRisesAndFallsWithTheRevenueOfTheFirstHalfOf2022)
{
    const struct
    {
        double revenue, relief;
    } cases[] = {{5701.00, 0.00},    {5701.01, 1.93},     {7000.00, 512.35}, {8549.00, 1121.02},
                 {8549.01, 1121.93}, {11141.00, 1.27},    {11141.01, 0.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        EXPECT_DOUBLE_EQ(UlgaKlasySredniej(c.revenue, advanceDay(2022, 1, 1)), c.relief);
        EXPECT_DOUBLE_EQ(UlgaKlasySredniej(c.revenue, advanceDay(2022, 6, 30)), c.relief);
        EXPECT_DOUBLE_EQ(UlgaKlasySredniej(c.revenue, advanceDay(2022, 7, 1)), 0.00);
        EXPECT_DOUBLE_EQ(UlgaKlasySredniej(c.revenue, advanceDay(2021, 12, 31)), 0.00);
    }
    // A position takes it off its income; a bill never does.
    TParametryRozliczenia position = Position(advanceDay(2022, 2, 10), 7000.00);
    TObliczenieLP calculation;
    calculation.Oblicz(position);
    EXPECT_DOUBLE_EQ(position.UKS, 512.35);
    EXPECT_DOUBLE_EQ(calculation.WartosciDrzewa().PoopPoUldze,
                     calculation.WartosciDrzewa().PoopPoKosztach - 512.35);
    TParametryRozliczenia bill = Bill(-2, advanceDay(2022, 2, 10), 7000.00, 17);
    TObliczenieLP billCalculation;
    billCalculation.Oblicz(bill);
    EXPECT_DOUBLE_EQ(bill.UKS, 0.00);

    // What a further amount adds to the relief of a month that has 5000.00 on its lists already.
    StoredPosition(601, advanceDay(2022, 2, 10), 5000.00, 0.00);
    EXPECT_DOUBLE_EQ(RoznicaUlgiKlasySredniej(m_employee, true, 2000.00, advanceDay(2022, 2, 1)), 512.35);
    EXPECT_DOUBLE_EQ(RoznicaUlgiKlasySredniej(m_employee, false, 2000.00, advanceDay(2022, 2, 1)), 0.00);
    EXPECT_DOUBLE_EQ(RoznicaUlgiKlasySredniej(m_employee, true, 2000.00, advanceDay(2022, 3, 1)), 0.00);
}

TEST_F(PayrollAdvanceTest, AMandateBillOf2025AndItsFlatRateTax)
{
    TParametryRozliczenia bill = Bill(-2, advanceDay(2025, 4, 15), 1000.00, 12);
    TObliczenieLP calculation;
    calculation.Oblicz(bill);
    EXPECT_DOUBLE_EQ(Contributions(bill), 112.60);
    EXPECT_DOUBLE_EQ(bill.KosztUzyskania, 177.48);
    EXPECT_DOUBLE_EQ(bill.PodstawaOpodatkowania, 710);
    EXPECT_DOUBLE_EQ(bill.ZaliczkaNaPodatek, 85);
    EXPECT_DOUBLE_EQ(bill.ZdrowotnaPobrana, 79.87);
    EXPECT_DOUBLE_EQ(grosz(bill.Naleznosc), 722.53);

    // The flat-rate tax takes the whole revenue as it stands, grosze and all.
    TParametryRozliczenia flat = Bill(-2, advanceDay(2025, 4, 15), 180.40, 12);
    flat.PodatekZryczaltowany = true;
    TObliczenieLP flatCalculation;
    flatCalculation.Oblicz(flat);
    EXPECT_DOUBLE_EQ(flat.PodstawaOpodatkowania, 180.40);
    EXPECT_DOUBLE_EQ(flat.ZdrowotnaOdliczona, 0.00);
}

TEST_F(PayrollAdvanceTest, The2021ComparisonOfASpecificWorkBillAndItsRoundingByRunAndYear)
{
    // No insurance, costs 20 %: 1003.00 - 200.60 = 802.40, a base of 802.
    Db().Exec(QStringLiteral("insert into kp_stawka_zus (DATA_OD, EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, "
                             "WYPADKOWE, ZDROWOTNE_P, ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne) values "
                             "('2005-01-01', 19.52, 6.50, 6.50, 2.45, 1.93, 8.50, 7.75, 2.45, 0.10, 849.00)"));
    const struct
    {
        const char* what;
        TDateTime date;
        double rate;
        bool variantA;
        double advance;
    } cases[] = {
        {"variant A: 12 % becomes 17 %, in grosze", advanceDay(2022, 3, 10), 12, true, 136.34},
        {"variant A: 13 % stands", advanceDay(2022, 3, 10), 13, true, 104.26},
        {"variant A: 32 % stands", advanceDay(2022, 3, 10), 32, true, 256.64},
        {"2021 rules: whole złoty", advanceDay(2021, 3, 10), 17, false, 111},
        {"2005: tenths of a złoty", advanceDay(2005, 12, 31), 19, false, 127.4},
        {"2006: whole złoty", advanceDay(2006, 1, 2), 19, false, 127},
    };
    // Variant A of a bill takes off no tax-reducing amount; the other runs take the bill's 25.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TParametryRozliczenia bill = Bill(-3, c.date, 1003.00, c.rate, false);
        bill.OdliczenieOdPodatku = 25.00;
        bill.WariantLimituZdrowotnej = c.variantA;
        TObliczenieLP calculation;
        bill.ObliczLP21(calculation);
        EXPECT_DOUBLE_EQ(bill.PodstawaOpodatkowania, 802);
        EXPECT_DOUBLE_EQ(bill.ZaliczkaNaPodatek, c.advance);
    }

    // Variant B keeps the bill's own tax-reducing amount and takes the employee's 2021 scale rate.
    TParametryRozliczenia bill = Bill(-3, advanceDay(2022, 3, 10), 1003.00, 12, false);
    bill.OdliczenieOdPodatku = 25.00;
    TObliczenieLP calculation;
    calculation.Oblicz(bill);
    EXPECT_DOUBLE_EQ(bill.LimitZdrowotnej, 136.34);
    EXPECT_DOUBLE_EQ(bill.ZNP21ZNP22, 111);
}

TEST_F(PayrollAdvanceTest, CostsAndExemptRevenueAtTheirLimits)
{
    const struct
    {
        const char* what;
        bool noCosts;
        double gross, benefitsWithoutCosts, exempt;
        double costs, exemptAfter, share;
    } cases[] = {
        {"costs not applied on request", true, 6000.00, 0.00, 0.00, 0.00, 0.00, 1.0},
        {"benefits only, none bearing costs", false, 0.00, 1500.00, 0.00, 0.00, 0.00, 1.0},
        {"exempt revenue above the eligible is capped, share 1", false, 6000.00, 0.00, 9000.00, 250.00, 6000.00, 1.0},
        {"part of the revenue exempt", false, 6000.00, 0.00, 1500.00, 250.00, 1500.00, 0.25},
        {"exempt revenue with nothing eligible: share 0", false, 0.00, 0.00, 500.00, 250.00, 0.00, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TParametryRozliczenia p = Position(advanceDay(2025, 5, 10), c.gross);
        p.StosujWNNKU = c.noCosts;
        p.SumySwiadczen.KwotaBezKUP = c.benefitsWithoutCosts;
        p.SumySwiadczen.KwotaPozaSWW = c.benefitsWithoutCosts;
        p.KwotaZwolnienia = c.exempt;
        TObliczenieLP calculation;
        calculation.Oblicz(p);
        EXPECT_DOUBLE_EQ(p.KosztUzyskania, c.costs);
        EXPECT_DOUBLE_EQ(p.KwotaZwolnienia, c.exemptAfter);
        EXPECT_DOUBLE_EQ(p.UdzialZwolnienia, c.share);
        EXPECT_TRUE(std::isfinite(p.Naleznosc));
    }
}

TEST_F(PayrollAdvanceTest, FiftyPercentCostsCountOnceWhenTheCallerLeavesTheCostsToTheCalculation)
{
    // A position of 2021 paid only by a creative component of 4000.00 (taxable, socially
    // insured, 50 % costs).
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (7, :f, 'L7', "
                             "'2021-03-10')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA) values "
                             "(70, :p, 7, 1)"),
              {{QStringLiteral("p"), m_employee}});
    Db().Exec(QStringLiteral("insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyPIT, CzyZUS_S, CzyZUS_Z, "
                             "CzyKUP50) values (1, :f, 'Twórcze', 10000, 1, :pit, 1, 1, 1)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("pit"), 1}});
    Db().Exec(QStringLiteral("insert into KP_SD_PLP (ID, ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, MNOZNIK_01) values "
                             "(1, 70, 1, 10000, 4000, 1)"));

    // Contributions 548.40 = 13.71 % of 4000.00; the 50 % costs 0.5 × (4000.00 − 548.40) =
    // 1725.80 with the standard 250.00: 4000.00 − 548.40 − 1975.80 = 1475.80, a base of 1476.
    for (const bool callerCosts : {true, false}) {
        SCOPED_TRACE(callerCosts ? "costs set by the caller" : "costs left to the calculation");
        TParametryRozliczenia p = Position(advanceDay(2021, 3, 10), 0.00, 70);
        p.LiczKosztyUzyskania = callerCosts;
        TObliczenieLP calculation;
        calculation.Oblicz(p);
        EXPECT_DOUBLE_EQ(p.PodstawaOpodatkowania, 1476);
    }

    // Without pay or taxable components there is no proportional part of the contributions.
    Db().Exec(QStringLiteral("update KP_SD_TYP set CzyPIT = 0 where ID = 1"));
    TParametryRozliczenia p = Position(advanceDay(2021, 3, 10), 0.00, 70);
    TObliczenieLP calculation;
    calculation.Oblicz(p);
    EXPECT_TRUE(std::isfinite(p.PodstawaOpodatkowania));
    EXPECT_DOUBLE_EQ(p.PodstawaOpodatkowania, 0);
}

TEST_F(PayrollAdvanceTest, EachCalculationKeepsItsOwnFiguresAndTheRuleDateComesFromTheDatabase)
{
    TParametryRozliczenia big = Position(advanceDay(2022, 6, 15), 12000.00);
    big.SumySwiadczen.KwotaZM = 1000.00;
    TObliczenieLP bigCalculation;
    bigCalculation.Oblicz(big);
    TParametryRozliczenia small = Position(advanceDay(2025, 2, 10), 4666.00);
    TObliczenieLP smallCalculation;
    smallCalculation.Oblicz(small);

    const TWartosciDrzewaLP22& figures = bigCalculation.WartosciDrzewa();
    EXPECT_DOUBLE_EQ(figures.PodstawaZUSSpoleczne, 12000.00);
    EXPECT_DOUBLE_EQ(figures.ZasilkiMacierzynskieDoPIT, 0.00);
    EXPECT_DOUBLE_EQ(figures.KosztyPodstawowe, 250.00);
    EXPECT_DOUBLE_EQ(figures.PoopZeSDLPNieUlgowymi, 12000.00);
    EXPECT_DOUBLE_EQ(grosz(figures.PoopPoZUS), 10354.80);
    EXPECT_DOUBLE_EQ(grosz(figures.PoopPoKosztach), 10104.80);
    EXPECT_DOUBLE_EQ(smallCalculation.WartosciDrzewa().PodstawaZUSSpoleczne, 4666.00);

    // The mid-2022 rules moved to 1 June: the maternity allowance of 15 June counts.
    Db().Exec(QStringLiteral("update KP_DATA_PRZEPISOW set DATA_OD = '2022-06-01' where NAZWA = 'DataPL20'"));
    TParametryRozliczenia moved = Position(advanceDay(2022, 6, 15), 12000.00);
    moved.SumySwiadczen.KwotaZM = 1000.00;
    TObliczenieLP movedCalculation;
    movedCalculation.Oblicz(moved);
    EXPECT_DOUBLE_EQ(movedCalculation.WartosciDrzewa().ZasilkiMacierzynskieDoPIT, 1000.00);
    EXPECT_DOUBLE_EQ(movedCalculation.WartosciDrzewa().PoopZeSDLPNieUlgowymi, 13000.00);
}

TEST_F(PayrollAdvanceTest, AFailingLookUpStopsTheCalculationWithItsCause)
{
    // No rates before 2005 in this database: nothing is computed with zero rates.
    TParametryRozliczenia p = Bill(-2, advanceDay(2004, 3, 10), 1000.00, 19);
    TObliczenieLP calculation;
    try {
        calculation.Oblicz(p);
        FAIL() << "calculated without rates";
    } catch (const EQuenta& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"));
    }
    EXPECT_DOUBLE_EQ(p.ZaliczkaNaPodatek, 0.0);
}

} // namespace
