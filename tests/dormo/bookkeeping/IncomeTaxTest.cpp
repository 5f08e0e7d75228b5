// Income tax by the scale of the tax year, the two advances of a partner, and the answers the
// forms engine asks for by name. Every expected amount is worked out from art. 27 of the
// income-tax act as in force in its year (and art. 30c for the linear rate).
#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "database/procedures/IncomeTax.h"
#include "dormo/bookkeeping/IncomeTax.h"
#include "dormo/core/Globals.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "platform/vcl/Exception.h"

namespace {

class IncomeTax : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // Partner 5 on the scale; partner 6 on the linear rate from 2023 (a row of 2023 carries
        // over to later years).
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (5, 'Kowal', 'Jan'), "
                                 "(6, 'Nowak', 'Ewa')"));
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, liniowy_PD) values "
                                 "(1, 5, 2018, 0), (2, 6, 2020, 0), (3, 6, 2023, 1)"));
        TAktualnyUdzialowiec::ID = 5;
    }
};

// The scale stored for each year is the act's: the lowest rate with the yearly reducing amount
// (stored negative), and the threshold with the fixed amount the act writes before 32 %.
TEST_F(IncomeTax, TheSeededScaleOfEveryYearIsTheActs)
{
    struct Act
    {
        int from, to;
        double rate, reducing, threshold, fixed;
    };
    const Act acts[] = {
        // 18 % less 556,02; above 85 528: 14 839,02 + 32 % (= 18 % of 85 528 less 556,02).
        {2009, 2016, 18, 556.02, 85528, 14839.02},
        // The reducing amount is subtracted in both brackets: 15 395,04 is 18 % of 85 528.
        {2017, 2018, 18, 556.02, 85528, 15395.04},
        {2019, 2019, 17.75, 548.30, 85528, 15181.22},
        {2020, 2021, 17, 525.12, 85528, 14539.76},
        // 12 % less 3600; above 120 000: 10 800 + 32 % (= 12 % of 120 000 less 3600).
        {2022, 2026, 12, 3600, 120000, 10800},
    };
    for (const Act& act : acts) {
        for (int year = act.from; year <= act.to; ++year) {
            SCOPED_TRACE(year);
            const auto rows = Db().Query(QStringLiteral("select WARTOSC_OD, STAWKA, WARTOSC_PLUS from KP_STAWKA_PD "
                                                        "where ROK = :rok order by WARTOSC_OD"),
                                         {{QStringLiteral("rok"), year}});
            ASSERT_EQ(rows->RowCount(), 2);
            EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), 0);
            EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), act.rate);
            EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), -act.reducing);
            rows->Next();
            EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), act.threshold);
            EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), 32);
            EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), act.fixed);
        }
    }
}

TEST_F(IncomeTax, TheTaxOfAYearlyIncomeByTheScaleOfItsYear)
{
    struct Case
    {
        int year;
        int income;
        double tax;
    };
    const Case cases[] = {
        // 18 % of 1000 = 180 is less than the reducing amount: no tax.
        {2011, 1000, 0},
        // 18 % of 85 528 = 15 395,04 less 556,02.
        {2016, 85528, 14839.02},
        // 14 839,02 + 32 % of 14 472 (= 4631,04).
        {2016, 100000, 19470.06},
        // 2017-2018: 1188 reduces the tax of incomes up to 6600 (18 % of 6600 = 1188).
        {2017, 6600, 0},
        {2018, 6600, 0},
        // 8800: 1188 - 631,98 x 2200 / 4400 = 872,01 reduces 1584.
        {2018, 8800, 711.99},
        // 11 000: 1980 less 556,02.
        {2018, 11000, 1423.98},
        // 106 264: 15 395,04 + 32 % of 20 736 = 22 030,56 less 556,02 - 556,02 x 20 736 / 41 472.
        {2018, 106264, 21752.55},
        // 127 000: no reducing amount; 15 395,04 + 32 % of 41 472.
        {2018, 127000, 28666.08},
        // 2019: 17,75 % of 8000 = 1420, reduced by the full 1420.
        {2019, 8000, 0},
        // 17,75 % of 85 528 = 15 181,22 less 548,30.
        {2019, 85528, 14632.92},
        // 2020: 17 % of 13 000 = 2210 less 525,12.
        {2020, 13000, 1684.88},
        // 17 % of 85 528 = 14 539,76 less 525,12.
        {2021, 85528, 14014.64},
        // From 2022: 12 % less 3600, above 120 000 10 800 + 32 %.
        {2022, 30000, 0},
        {2022, 120000, 10800},
        {2022, 150000, 20400},
        {2025, 50000, 2400},
        // A year after the last scale takes the latest one.
        {2031, 150000, 20400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << ": " << c.income);
        EXPECT_NEAR(Dormos::ObliczPodatek(c.income, c.year), c.tax, 0.001);
    }
}

// Which function of the database each year asks, and with what: the partner up to 2018, the
// year always (2019, 2020-2021 and 2022 on differ).
TEST_F(IncomeTax, EachYearAsksItsFunctionOfTheDatabase)
{
    QStringList calls;
    for (const char* name : {"KP_D_ObliczPodatek", "KP_DN_PD2017", "KP_DN_PD2018", "KP_DN_PD2019"}) {
        const QString function = QString::fromLatin1(name);
        const QStringList parameters = dormo::db::FindProcedure(function)->parameters;
        dormo::db::RegisterProcedure({function, parameters, [&calls, function, parameters](dormo::db::ProcedureCall& call) {
                                          QStringList arguments;
                                          for (const QString& parameter : parameters)
                                              arguments << call.Arg(parameter).toString();
                                          calls << function + u'(' + arguments.join(u',') + u')';
                                          dormo::db::RowSet rows;
                                          rows.columns = {QStringLiteral("Podatek")};
                                          rows.AddRow({1.5});
                                          call.Results.push_back(std::move(rows));
                                      }});
    }
    for (const int year : {2011, 2016, 2017, 2018, 2019, 2021, 2022})
        EXPECT_DOUBLE_EQ(Dormos::ObliczPodatek(1000, year), 1.5);
    dormo::database::RegisterIncomeTaxProcedures();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("KP_D_ObliczPodatek(1000,2011,5)"),
                                  QStringLiteral("KP_D_ObliczPodatek(1000,2016,5)"),
                                  QStringLiteral("KP_DN_PD2017(1000,2017,5)"), QStringLiteral("KP_DN_PD2018(1000,2018,5)"),
                                  QStringLiteral("KP_DN_PD2019(1000,2019)"), QStringLiteral("KP_DN_PD2019(1000,2021)"),
                                  QStringLiteral("KP_DN_PD2019(1000,2022)")}));
    EXPECT_DOUBLE_EQ(Dormos::ObliczPodatek(85528, 2016), 14839.02);
}

TEST_F(IncomeTax, AYearWithoutAScaleIsRefusedNotTaxedAtNil)
{
    try {
        Dormos::ObliczPodatek(50000, 2005);
        ADD_FAILURE() << "no scale of 2005, yet a tax came back";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Brak skali podatku dochodowego na rok 2005"))) << e.Message.toStdString();
    }
}

TEST_F(IncomeTax, AdvancesSinceTheStartOfTheYearAndOfOneMonth)
{
    struct Case
    {
        bool month; // the income of one month (ObliczZaliczke), else since the start of the year
        int partner;
        QDate date;
        int income;
        double advance;
    };
    const Case cases[] = {
        // 2018: 18 % less the fixed 556,02 (not the sliding amount of the yearly tax).
        {false, 5, QDate(2018, 6, 30), 50000, 8443.98},
        {false, 5, QDate(2018, 12, 31), 100000, 19470.06},
        {false, 5, QDate(2018, 1, 31), 3000, 0},
        // Up to 30 June 2022: 17 % less 5100; above 120 000: 15 300 + 32 %.
        {false, 5, QDate(2022, 6, 30), 30000, 0},
        {false, 5, QDate(2022, 6, 30), 50000, 3400},
        {false, 5, QDate(2022, 6, 30), 150000, 24900},
        // From 1 July 2022: 12 % less 3600; above 120 000: 10 800 + 32 %.
        {false, 5, QDate(2022, 7, 1), 50000, 2400},
        {false, 5, QDate(2022, 7, 1), 150000, 20400},
        // The linear rate: 19 % of the income, no reducing amount, in the years it is chosen
        // (2022 still on the scale: 12 % of 100 000 less 3600).
        {false, 6, QDate(2022, 12, 31), 100000, 8400},
        {false, 6, QDate(2023, 3, 31), 100000, 19000},
        {false, 6, QDate(2025, 3, 31), 100000, 19000},
        // One month: 17 % of 5000 = 850 less 525,12 / 12 = 43,76.
        {true, 5, QDate(2021, 3, 31), 5000, 806.24},
        // Up to June 2022 17 % less 5100 / 12 = 425; from July 12 % less 3600 / 12 = 300.
        {true, 5, QDate(2022, 3, 31), 5000, 425},
        {true, 5, QDate(2022, 7, 31), 5000, 300},
        {true, 5, QDate(2024, 1, 31), 2000, 0},
        {true, 6, QDate(2024, 1, 31), 5000, 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.month ? "month " : "year ") << c.partner << ' '
                                        << c.date.toString(Qt::ISODate).toStdString() << ": " << c.income);
        TAktualnyUdzialowiec::ID = c.partner;
        EXPECT_NEAR(c.month ? Dormos::ObliczZaliczke(c.income, c.date) : Dormos::ObliczPodatekZPD2017(c.income, c.date),
                    c.advance, 0.001);
    }
}

TEST_F(IncomeTax, TheFormsEngineGetsTheTaxInGroszeAsText)
{
    struct Case
    {
        const char* name;
        const char* argument1;
        const char* argument2;
        const char* result;
    };
    const Case cases[] = {
        // A year that is no number computes by the scale of 2011: 14 839,02 zł.
        {"ObliczPodatek", "85528", "", "1483902"},
        {"ObliczPodatek", "85528", "rok", "1483902"},
        {"ObliczPodatek", "150000", "2022", "2040000"},
        // An income that is no number is 0.
        {"ObliczPodatek", "dużo", "2022", "0"},
        // 17 % of 50 000 less 5100 since the start of 2022; 12 % of 5000 less 300 for July.
        {"ObliczZaliczke", "50000", "31.03.2022", "340000"},
        {"ObliczZaliczkeWOkresie", "5000", "2022-07-31", "30000"},
        // 17 % of 5000 less 43,76 for March 2021.
        {"ObliczZaliczkeWOkresie", "5000", "31.03.2021", "80624"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << '(' << c.argument1 << ", " << c.argument2 << ')');
        const std::optional<QString> answer = Dormos::ObliczeniePodatkuFormularza(
            QString::fromLatin1(c.name), QString::fromUtf8(c.argument1), QString::fromLatin1(c.argument2));
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, QString::fromLatin1(c.result));
    }
    EXPECT_FALSE(Dormos::ObliczeniePodatkuFormularza(QStringLiteral("obliczpodatek"), QStringLiteral("1"), {}));
    EXPECT_FALSE(Dormos::ObliczeniePodatkuFormularza(QStringLiteral("KwotaEwidencji"), QStringLiteral("1"), {}));
}

TEST_F(IncomeTax, TheEnginesCallClearsItsBufferAndShowsAFailure)
{
    std::array<char, 4096> buffer;
    buffer.fill('#');
    Dormos::ProceduraPodatkowaFormularza("ObliczPodatek", "100000", "2016", buffer.data());
    EXPECT_STREQ(buffer.data(), "1947006");
    EXPECT_EQ(buffer.back(), '\0');

    buffer.fill('#');
    Dormos::ProceduraPodatkowaFormularza("GetAppPath", "", "", buffer.data());
    EXPECT_STREQ(buffer.data(), "");
    EXPECT_EQ(buffer.back(), '\0');

    // No scale of 2005: the engine gets nothing, the user is told why.
    Ui->ExpectMessage(QStringLiteral("Brak skali podatku dochodowego na rok 2005"));
    buffer.fill('#');
    Dormos::ProceduraPodatkowaFormularza("ObliczPodatek", "100000", "2005", buffer.data());
    EXPECT_STREQ(buffer.data(), "");
}

} // namespace
