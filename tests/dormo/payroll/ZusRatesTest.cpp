// The common social-insurance rates the program ships, checked date by date against the acts,
// regulations and announcements they come from, and their loading at a date with a company's
// own accident rate.
#include <ostream>

#include <gtest/gtest.h>

#include "database/procedures/Contributions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/StawkiZUS.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

struct ShippedRates
{
    const char* date; // a day the figures must hold on
    double emerytalne, rentoweP, rentoweU, chorobowe, wypadkowe, zdrowotneP, zdrowotneO, fp, fgsp;
    double minimalne;
    double przecietneIVKw; // 0: not announced or not used
};

void PrintTo(const ShippedRates& r, std::ostream* os)
{
    *os << r.date;
}

// Expected figures, from the sources:
// - pension 19.52 and sickness 2.45: act on the social insurance system, art. 22 ust. 1;
// - disability 4.50 + 1.50 until 31.01.2012, 6.50 + 1.50 from 1.02.2012 (art. 22 ust. 1 pkt 2
//   after the act of 16.12.2011);
// - accident rate of payers of up to 9 insured: half the highest group rate of the regulation on
//   accident rates: 1.67 (to 31.03.2012), 1.93 (from 1.04.2012), 1.80 (from 1.04.2015), 1.67
//   (from 1.04.2018);
// - health 9.00 (health-care benefits act, art. 79), of it deductible 7.75 until 2021 and
//   nothing from 2022;
// - Labour Fund 2.45, FGŚP 0.10;
// - minimum pay from the Council of Ministers' regulation of each year;
// - average pay of the fourth quarter of the year before from the GUS announcement of January.
const ShippedRates kShipped[] = {
    {"2012-01-31", 19.52, 4.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 1500.00, 0},
    {"2012-02-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 1500.00, 0},
    {"2012-03-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 1500.00, 0},
    {"2012-04-01", 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1500.00, 0},
    {"2013-12-31", 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1600.00, 0},
    {"2014-06-30", 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1680.00, 0},
    {"2015-03-31", 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1750.00, 0},
    {"2015-04-01", 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 1750.00, 0},
    {"2016-06-30", 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 1850.00, 0},
    {"2017-06-30", 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 2000.00, 0},
    {"2018-03-31", 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 2100.00, 0},
    {"2018-04-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2100.00, 0},
    {"2019-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2250.00, 0},
    {"2020-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2600.00, 0},
    {"2021-12-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2800.00, 0},
    {"2022-01-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3010.00, 6221.04},
    {"2023-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3490.00, 6965.94},
    {"2023-07-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3600.00, 6965.94},
    {"2024-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4242.00, 7767.85},
    {"2024-07-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4300.00, 7767.85},
    {"2025-12-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4666.00, 8549.18},
    {"2026-01-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4806.00, 0},
};

TDateTime ratesDate(const char* iso)
{
    return *TDateTime::FromIsoText(QString::fromLatin1(iso));
}

class ShippedRatesTest : public FreshDatabase, public ::testing::WithParamInterface<ShippedRates>
{
};

TEST_P(ShippedRatesTest, HoldTheFiguresOfTheirSources)
{
    const ShippedRates& r = GetParam();
    TStawkiZUS rates;
    ASSERT_TRUE(dormo::payroll::LoadZusRates(Db(), ratesDate(r.date), 0, rates));
    EXPECT_DOUBLE_EQ(rates.Emerytalne, r.emerytalne);
    EXPECT_DOUBLE_EQ(rates.Rentowe_Platnik, r.rentoweP);
    EXPECT_DOUBLE_EQ(rates.Rentowe_Ubezp, r.rentoweU);
    EXPECT_DOUBLE_EQ(rates.Chorobowe, r.chorobowe);
    EXPECT_DOUBLE_EQ(rates.Wypadkowe, r.wypadkowe);
    EXPECT_DOUBLE_EQ(rates.Zdrowotne_P, r.zdrowotneP);
    EXPECT_DOUBLE_EQ(rates.Zdrowotne_O, r.zdrowotneO);
    EXPECT_DOUBLE_EQ(rates.FP, r.fp);
    EXPECT_DOUBLE_EQ(rates.FGSP, r.fgsp);
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, r.minimalne);
    EXPECT_DOUBLE_EQ(dormo::database::KP_ZUS_Wynagrodzenie_Za_IV_Kw(Db(), ratesDate(r.date)), r.przecietneIVKw);
    EXPECT_DOUBLE_EQ(dormo::database::KP_ZUS_StawkiWspolne(Db(), ratesDate(r.date), 6), r.zdrowotneP);
    EXPECT_DOUBLE_EQ(dormo::database::KP_ZUS_StawkiWspolne(Db(), ratesDate(r.date), 10), r.minimalne);
}

INSTANTIATE_TEST_SUITE_P(ByDate, ShippedRatesTest, ::testing::ValuesIn(kShipped));

using ZusRatesTest = FreshDatabase;

TEST_F(ZusRatesTest, NoRatesBeforeTheFirstRowLeaveTheRecordAsItWas)
{
    TStawkiZUS rates;
    rates.Emerytalne = 11.0;
    EXPECT_FALSE(dormo::payroll::LoadZusRates(Db(), ratesDate("2011-12-31"), 0, rates));
    EXPECT_DOUBLE_EQ(rates.Emerytalne, 11.0);
    EXPECT_DOUBLE_EQ(dormo::database::KP_ZUS_StawkiWspolne(Db(), ratesDate("2011-12-31"), 1), 0.0);
    EXPECT_THROW(dormo::database::KP_ZUS_StawkiWspolne(Db(), ratesDate("2024-01-01"), 11), EADOError);
}

TEST_F(ZusRatesTest, ACompanyAccidentRateReplacesTheCommonOneFrom2003Only)
{
    Db().Exec(QStringLiteral("insert into kp_stawka_zus (DATA_OD, EMERYTALNE, WYPADKOWE, ZDROWOTNE_P) "
                             "values ('2002-01-01', 19.52, 1.62, 7.75)"));
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (5, 'Alfa'), (6, 'Beta')"));
    Db().Exec(QStringLiteral("insert into kp_stawka_wypadkowa (id_firmy, Data_OD, wartosc) values "
                             "(5, '2002-03-01', 3.00), (5, '2024-03-01', 0.93), (6, '2024-03-01', 2.60)"));
    struct Case
    {
        const char* date;
        int company;
        double accident;
    } cases[] = {
        {"2002-12-31", 5, 1.62}, // before 2003 the company's row is never read
        {"2003-01-01", 5, 3.00}, // an older company row still replaces the common rate
        {"2024-02-29", 5, 3.00},
        {"2024-03-01", 5, 0.93},
        {"2025-06-30", 5, 0.93},
        {"2024-03-01", 7, 1.67}, // a company without rows keeps the common rate
        {"2024-02-29", 6, 1.67},
    };
    for (const Case& c : cases) {
        TStawkiZUS rates;
        ASSERT_TRUE(dormo::payroll::LoadZusRates(Db(), ratesDate(c.date), c.company, rates));
        EXPECT_DOUBLE_EQ(rates.Wypadkowe, c.accident) << c.date << " company " << c.company;
    }
}

} // namespace
