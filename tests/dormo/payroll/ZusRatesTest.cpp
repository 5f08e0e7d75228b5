// The common social-insurance rates the program ships, checked date by date against the acts,
// regulations and announcements they come from, and their loading at a date with a company's
// own accident rate.
#include <ostream>

#include <gtest/gtest.h>

#include "database/Schema.h"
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
// - average pay of the fourth quarter of the year before from the GUS announcement of January
//   (Q4 2025: 9228.64, announced on 22 January 2026).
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
    {"2020-02-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2600.00, 0},
    {"2020-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2600.00, 0},
    {"2021-12-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2800.00, 0},
    {"2022-01-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3010.00, 6221.04},
    {"2022-05-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3010.00, 6221.04},
    {"2022-06-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3010.00, 6221.04},
    {"2023-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3490.00, 6965.94},
    {"2023-07-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3600.00, 6965.94},
    {"2024-06-30", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4242.00, 7767.85},
    {"2024-07-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4300.00, 7767.85},
    {"2025-12-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4666.00, 8549.18},
    {"2026-01-01", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4806.00, 9228.64},
    {"2026-12-31", 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4806.00, 9228.64},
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

// The amounts of the rates rows that no rate record carries: the forecast average pay, the
// revenue limit of contributions that follow the revenue, and the limit of health contributions
// a flat-rate income-tax payer counts as costs.
struct ShippedLimits
{
    const char* date;
    double prognozowane, limitPrzychodu, limitZdrowotnej;
};

void PrintTo(const ShippedLimits& r, std::ostream* os)
{
    *os << r.date;
}

// Expected figures, from the sources:
// - forecast average pay of the budget act, whose 60 % is the lowest base of a business owner
//   (2114.40 in 2012 ... 3553.20 in 2022 ... 5652.00 in 2026);
// - revenue limit of art. 18c of the social insurance act: 30 x 2100 = 63 000 in 2019,
//   30 x 2250 = 67 500 in January 2020 (the 2019 wording still in force), 120 000 ("mały ZUS
//   plus") from 1 February 2020, none before;
// - health contributions counted as costs on the flat 19 % tax: none until 31 May 2022, 8700
//   from 1 June 2022, then the Minister of Finance's yearly announcement.
const ShippedLimits kShippedLimits[] = {
    {"2012-01-01", 3524, 0, 0},      {"2012-04-01", 3524, 0, 0},      {"2012-12-31", 3524, 0, 0},
    {"2013-01-01", 3713, 0, 0},      {"2013-12-31", 3713, 0, 0},      {"2014-01-01", 3746, 0, 0},
    {"2014-12-31", 3746, 0, 0},      {"2015-01-01", 3959, 0, 0},      {"2015-12-31", 3959, 0, 0},
    {"2016-01-01", 3929, 0, 0},      {"2016-12-31", 3929, 0, 0},      {"2017-01-01", 4263, 0, 0},
    {"2017-12-31", 4263, 0, 0},      {"2018-01-01", 4443, 0, 0},      {"2018-04-01", 4443, 0, 0},
    {"2018-12-31", 4443, 0, 0},      {"2019-01-01", 4765, 63000, 0},  {"2019-12-31", 4765, 63000, 0},
    {"2020-01-01", 5227, 67500, 0},  {"2020-01-31", 5227, 67500, 0},  {"2020-02-01", 5227, 120000, 0},
    {"2020-12-31", 5227, 120000, 0}, {"2021-01-01", 5259, 120000, 0},
    {"2021-12-31", 5259, 120000, 0}, {"2022-01-01", 5922, 120000, 0}, {"2022-05-31", 5922, 120000, 0},
    {"2022-06-01", 5922, 120000, 8700}, {"2022-12-31", 5922, 120000, 8700},
    {"2023-01-01", 6935, 120000, 10200}, {"2023-07-01", 6935, 120000, 10200},
    {"2023-12-31", 6935, 120000, 10200}, {"2024-01-01", 7824, 120000, 11600},
    {"2024-07-01", 7824, 120000, 11600}, {"2024-12-31", 7824, 120000, 11600},
    {"2025-01-01", 8673, 120000, 12900}, {"2025-12-31", 8673, 120000, 12900},
    {"2026-01-01", 9420, 120000, 14100}, {"2026-12-31", 9420, 120000, 14100},
};

// An amount of the rates row valid at the date, as the yearly views read it.
double ratesRowAmount(TADOConnection& db, const char* column, const char* date)
{
    const QVariant value = db.Scalar(QStringLiteral("select %1 from kp_stawka_zus where DATA_OD <= :data "
                                                    "order by DATA_OD desc limit 1")
                                         .arg(QString::fromLatin1(column)),
                                     {{QStringLiteral("data"), QVariant::fromValue(ratesDate(date).DatePart())}});
    return value.isNull() ? -1.0 : value.toDouble();
}

class ShippedLimitsTest : public FreshDatabase, public ::testing::WithParamInterface<ShippedLimits>
{
};

TEST_P(ShippedLimitsTest, HoldTheFiguresOfTheirSources)
{
    const ShippedLimits& r = GetParam();
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Prognozowane", r.date), r.prognozowane);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LIMIT_PRZYCH_PRDG", r.date), r.limitPrzychodu);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", r.date), r.limitZdrowotnej);
}

INSTANTIATE_TEST_SUITE_P(ByDate, ShippedLimitsTest, ::testing::ValuesIn(kShippedLimits));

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

TEST_F(ZusRatesTest, AnOlderDatabaseGetsTheMissingFiguresAndCodesAndKeepsTheUsersOwn)
{
    // A database made before the limits were shipped: the amounts 0, no rows of 1 February 2020
    // and 1 June 2022, fewer codes; and what its user entered meanwhile.
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT in ('33_contributions_seed.sql', "
                             "'57_contribution_codes.sql')"));
    Db().Exec(QStringLiteral("delete from kp_stawka_zus where DATA_OD in ('2020-02-01', '2022-06-01')"));
    Db().Exec(QStringLiteral("update kp_stawka_zus set LIMIT_PRZYCH_PRDG = 0, LimitOdliczeniaZUSZ = 0, "
                             "Wynagrodzenie_Prognozowane = 0"));
    Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Za_IV_Kw = 0 where DATA_OD >= '2026-01-01'"));
    Db().Exec(QStringLiteral("delete from KP_KOD_ZUS where (LISTA = 6 and KOD in ('319', '320', '327', '328')) "
                             "or (LISTA = 7 and KOD in ('0113', '0124', '0125'))"));
    Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Za_IV_Kw = 9200 where DATA_OD = '2026-01-01'"));
    Db().Exec(QStringLiteral("update kp_stawka_zus set LimitOdliczeniaZUSZ = 11000 where DATA_OD = '2024-07-01'"));
    Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Minimalne = 3011 where DATA_OD = '2022-01-01'"));
    Db().Exec(QStringLiteral("delete from KP_KOD_ZUS where LISTA = 7 and KOD = '0940'"));
    Db().Exec(QStringLiteral("insert into KP_KOD_ZUS (LISTA, KOD, OPIS, GRUPA) values "
                             "(6, '319', 'urlop rodzicielski (opis własny)', 'Moje'), "
                             "(7, '0940', 'przedemerytalne (opis własny)', 'Moje')"));

    EXPECT_EQ(dormo::database::ApplySchema(Db()), 2);

    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Za_IV_Kw", "2026-03-01"), 9200.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", "2024-07-01"), 11000.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", "2024-06-30"), 11600.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", "2026-01-01"), 14100.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Prognozowane", "2013-05-01"), 3713.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LIMIT_PRZYCH_PRDG", "2019-05-01"), 63000.0);
    // January 2020 still has the limit of the 2019 wording; the row of 1 February 2020 carries on
    // the other figures of January.
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LIMIT_PRZYCH_PRDG", "2020-01-31"), 67500.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from kp_stawka_zus where DATA_OD = '2020-02-01'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LIMIT_PRZYCH_PRDG", "2020-02-01"), 120000.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Minimalne", "2020-02-01"), 2600.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Prognozowane", "2020-02-01"), 5227.0);
    // The row of 1 June 2022 carries on the figures of the row before it, the user's included.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from kp_stawka_zus where DATA_OD = '2022-06-01'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", "2022-06-01"), 8700.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "LimitOdliczeniaZUSZ", "2022-05-31"), 0.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Minimalne", "2022-06-01"), 3011.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "Wynagrodzenie_Prognozowane", "2022-06-01"), 5922.0);
    EXPECT_DOUBLE_EQ(ratesRowAmount(Db(), "ZDROWOTNE_P", "2022-06-01"), 9.0);
    // Codes: the missing ones come, the user's own description stays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select OPIS from KP_KOD_ZUS where LISTA = 6 and KOD = '319'")).toString(),
              QStringLiteral("urlop rodzicielski (opis własny)"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select GRUPA || ': ' || OPIS from KP_KOD_ZUS where LISTA = 7 and KOD = '0940'"))
                  .toString(),
              QStringLiteral("Moje: przedemerytalne (opis własny)"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_KOD_ZUS where (LISTA = 6 and KOD in ('320', "
                                         "'327', '328')) or (LISTA = 7 and KOD in ('0113', '0124', '0125'))"))
                  .toInt(),
              6);
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 0);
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
