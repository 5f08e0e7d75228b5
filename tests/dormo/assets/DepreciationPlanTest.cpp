// The depreciation plan the database computes for an asset: linear and degressive write-offs,
// monthly, quarterly, yearly and seasonal, the one-off amount, changes of value, suspensions,
// what a new plan keeps, and the refusals below one grosz; the values every operation rests on
// and the plan's summary.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "database/procedures/DepreciationPlan.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"

namespace {

using dormo::database::KP_STGenerujPlanAmortyzacyjny;

struct Op
{
    int kind;
    const char* date;
    double value;
    int entry = 0; // a booked row's entry
};

struct Coefficient
{
    int type;
    const char* from;
    double value;
};

struct Instalment
{
    QString date;
    double amount;
};

class DepreciationPlanTest : public FreshDatabase
{
protected:
    int Asset(const QString& accepted, int method, double rate, int period = 1, int mask = 4095, bool keepYearly = true)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, DATA_PRZYJECIA, SPOSOB_AMORTYZACJI, "
                                 "ODPIS_SEZONOWY, SEZONY, ODPIS_SEZONOWY_SPOSOB) values (:id, 1, 'ŚT', :d, :m, :p, :s, "
                                 ":k)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), accepted}, {QStringLiteral("m"), method},
                   {QStringLiteral("p"), period}, {QStringLiteral("s"), mask}, {QStringLiteral("k"), keepYearly ? 1 : 0}});
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                                 ":d, :r, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), accepted}, {QStringLiteral("r"), rate}});
        return id;
    }
    void Add(int asset, const Op& op)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, ID_ZAPISU) "
                                 "values (:a, :k, :d, :v, :z)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("k"), op.kind}, {QStringLiteral("d"), QString::fromLatin1(op.date)},
                   {QStringLiteral("v"), op.value}, {QStringLiteral("z"), op.entry}});
    }
    void Add(int asset, const Coefficient& c)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_PARAMETRY_AMORTYZACJI (ID_SRODKA, DATA_OD, ID_TYPU_AMORTYZACJI, "
                                 "WSPOLCZYNNIK) values (:a, :d, :t, :w)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("d"), QString::fromLatin1(c.from)},
                   {QStringLiteral("t"), c.type}, {QStringLiteral("w"), c.value}});
    }
    // The unbooked planned instalments in date order, as positive amounts.
    std::vector<Instalment> Plan(int asset)
    {
        std::vector<Instalment> plan;
        for (auto rows = Db().Query(QStringLiteral("select DATA_OPERACJI, WARTOSC_OPERACJI, RODZAJ from KP_ST_OPERACJA where "
                                                   "ID_SRODKA = :a and RODZAJ in (4, 6) and ID_ZAPISU = 0 order by "
                                                   "DATA_OPERACJI"),
                                    {{QStringLiteral("a"), asset}});
             rows && !rows->AtEnd(); rows->Next()) {
            EXPECT_EQ(rows->Value(2).toInt(), 4);
            plan.push_back({rows->Value(0).toString().left(10), -rows->Value(1).toDouble()});
        }
        return plan;
    }

    int m_next = 700;
};

std::map<int, double> YearSums(const std::vector<Instalment>& plan)
{
    std::map<int, double> sums;
    for (const Instalment& i : plan) sums[i.date.left(4).toInt()] += i.amount;
    for (auto& [year, sum] : sums) sum = std::round(sum * 100.0) / 100.0;
    return sums;
}

TEST_F(DepreciationPlanTest, PlansTheInstalmentsOfEachMethodAndPeriod)
{
    struct Case
    {
        const char* name;
        const char* accepted;
        double value;
        double rate;
        int method;
        int period;
        int mask;
        bool keepYearly;
        std::vector<Op> operations;
        std::vector<Coefficient> coefficients;
        qint64 oneOffGrosze;
        size_t count;
        Instalment first;
        Instalment last;
        std::map<int, double> years; // the sums of the years named
    };
    const std::vector<Case> cases = {
        {"linear monthly", "2024-03-15", 24000, 20, 1, 1, 4095, true, {}, {}, 0, 60,
         {QStringLiteral("2024-04-30"), 400}, {QStringLiteral("2029-03-31"), 400}, {{2024, 3600}, {2025, 4800}, {2029, 1200}}},
        {"linear quarterly", "2024-03-15", 24000, 20, 1, 2, 2340, true, {}, {}, 0, 20,
         {QStringLiteral("2024-06-30"), 1200}, {QStringLiteral("2029-03-31"), 1200}, {{2024, 3600}, {2025, 4800}}},
        {"linear yearly", "2024-03-15", 24000, 20, 1, 3, 2048, true, {}, {}, 0, 6,
         {QStringLiteral("2024-12-31"), 3600}, {QStringLiteral("2029-12-31"), 1200}, {{2025, 4800}, {2028, 4800}}},
        {"linear with a rest", "2024-03-15", 10000, 14, 1, 1, 4095, true, {}, {}, 0, 86,
         {QStringLiteral("2024-04-30"), 116.67}, {QStringLiteral("2031-05-31"), 83.05}, {}},
        {"degressive then linear", "2020-12-15", 100000, 14, 2, 1, 4095, true, {}, {{2, "1899-12-30", 2.0}}, 0, 68,
         {QStringLiteral("2021-01-31"), 2333.33}, {QStringLiteral("2026-08-31"), 1158.11},
         {{2021, 28000}, {2022, 20160}, {2023, 14515.20}, {2024, 14000}, {2025, 14000}, {2026, 9324.80}}},
        {"seasonal keeping the month's amount", "2023-12-10", 12000, 10, 1, 1, 504, false, {}, {}, 0, 120,
         {QStringLiteral("2024-04-30"), 100}, {QStringLiteral("2043-09-30"), 100}, {{2024, 600}}},
        {"seasonal keeping the year's amount", "2023-12-10", 12000, 10, 1, 1, 504, true, {}, {}, 0, 60,
         {QStringLiteral("2024-04-30"), 200}, {QStringLiteral("2033-09-30"), 200}, {{2024, 1200}}},
        {"suspended July to September", "2024-03-15", 24000, 20, 1, 1, 4095, true,
         {{10, "2024-06-10", 0}, {11, "2024-09-05", 0}}, {}, 0, 60,
         {QStringLiteral("2024-04-30"), 400}, {QStringLiteral("2029-06-30"), 400}, {{2024, 2400}}},
        {"one-off amount then linear", "2024-03-15", 24000, 20, 3, 1, 4095, true, {}, {}, 500000, 49,
         {QStringLiteral("2024-03-31"), 5000}, {QStringLiteral("2028-03-31"), 200}, {{2024, 8600}}},
        {"modernised after booked months", "2024-03-15", 24000, 20, 1, 1, 4095, true,
         {{3, "2024-04-30", -400, 1}, {3, "2024-05-31", -400, 1}, {3, "2024-06-30", -400, 1}, {3, "2024-07-31", -400, 1},
          {3, "2024-08-31", -400, 1}, {3, "2024-09-30", -400, 1}, {3, "2024-10-31", -400, 1}, {3, "2024-11-30", -400, 1},
          {3, "2024-12-31", -400, 1}, {3, "2025-01-31", -400, 1}, {3, "2025-02-28", -400, 1}, {3, "2025-03-31", -400, 1},
          {3, "2025-04-30", -400, 1}, {3, "2025-05-31", -400, 1}, {3, "2025-06-30", -400, 1}, {2, "2025-06-10", 12000}},
         {}, 0, 50, {QStringLiteral("2025-07-31"), 600}, {QStringLiteral("2029-08-31"), 600}, {{2025, 3600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QString::fromLatin1(c.accepted), c.method, c.rate, c.period, c.mask, c.keepYearly);
        Add(asset, Op{1, c.accepted, c.value});
        for (const Op& op : c.operations) Add(asset, op);
        for (const Coefficient& k : c.coefficients) Add(asset, k);
        ASSERT_EQ(KP_STGenerujPlanAmortyzacyjny(Db(), asset, {}, c.oneOffGrosze, c.oneOffGrosze > 0), 0);
        const std::vector<Instalment> plan = Plan(asset);
        ASSERT_EQ(plan.size(), c.count);
        EXPECT_EQ(plan.front().date, c.first.date);
        EXPECT_DOUBLE_EQ(plan.front().amount, c.first.amount);
        EXPECT_EQ(plan.back().date, c.last.date);
        EXPECT_DOUBLE_EQ(plan.back().amount, c.last.amount);
        const std::map<int, double> years = YearSums(plan);
        for (const auto& [year, sum] : c.years) EXPECT_DOUBLE_EQ(years.at(year), sum) << year;
        // Never more than one instalment a month, and the plan with the booked write-offs makes the value.
        for (size_t i = 1; i < plan.size(); ++i) EXPECT_NE(plan[i].date.left(7), plan[i - 1].date.left(7));
        EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select min(SALDO) from KP_ST_OPERACJA where ID_SRODKA = :a"),
                                     {{QStringLiteral("a"), asset}})
                             .toDouble(),
                         0.0);
    }
}

TEST_F(DepreciationPlanTest, ANewPlanReplacesOnlyUnbookedPlannedRowsAndTheValuesFollow)
{
    const int asset = Asset(QStringLiteral("2024-03-15"), 1, 20);
    Add(asset, Op{1, "2024-03-15", 24000});
    ASSERT_EQ(KP_STGenerujPlanAmortyzacyjny(Db(), asset), 0);
    // April is booked through an entry, May as an instalment; the rate goes up from July.
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = 77 where ID_SRODKA = :a and DATA_OPERACJI = '2024-04-30'"),
              {{QStringLiteral("a"), asset}});
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set RODZAJ = 3 where ID_SRODKA = :a and DATA_OPERACJI = '2024-05-31'"),
              {{QStringLiteral("a"), asset}});
    Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:a, "
                             "'2024-07-01', 10, 3)"),
              {{QStringLiteral("a"), asset}});
    ASSERT_EQ(KP_STGenerujPlanAmortyzacyjny(Db(), asset), 0);
    const std::vector<Instalment> plan = Plan(asset);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front().date, QStringLiteral("2024-06-30"));
    EXPECT_DOUBLE_EQ(plan.front().amount, 400);
    EXPECT_DOUBLE_EQ(plan[1].amount, 600); // 24 000 × 10 % × 3 / 12
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a and ID_ZAPISU = 77"),
                          {{QStringLiteral("a"), asset}})
                  .toInt(),
              1);
    // Every row carries the values up to it: after the booked May, 800 written off of 24 000.
    const auto may = Db().Query(QStringLiteral("select WARTOSC_POCZATKOWA, wartosc_umorzenia, SALDO from KP_ST_OPERACJA where "
                                               "ID_SRODKA = :a and DATA_OPERACJI = '2024-05-31'"),
                                {{QStringLiteral("a"), asset}});
    ASSERT_TRUE(may && !may->AtEnd());
    EXPECT_DOUBLE_EQ(may->Value(0).toDouble(), 24000);
    EXPECT_DOUBLE_EQ(may->Value(1).toDouble(), 800);
    EXPECT_DOUBLE_EQ(may->Value(2).toDouble(), 23200);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID = :a"),
                                 {{QStringLiteral("a"), asset}})
                         .toDouble(),
                     24000);

    // The operations with their asset's company, as the period locks read them.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_V_ST_OPERACJA_IDSRODKA where ID_SRODKA = :a and "
                                         "ID_FIRMY = 1"),
                          {{QStringLiteral("a"), asset}})
                  .toInt(),
              Db().Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :a"),
                          {{QStringLiteral("a"), asset}})
                  .toInt());

    const dormo::database::PlanSummary summary = dormo::database::KP_STPodaj_Dane(Db(), asset);
    EXPECT_DOUBLE_EQ(summary.NextInstalment, 400);
    EXPECT_DOUBLE_EQ(summary.Value, 24000);
    EXPECT_EQ(summary.End, QDate::fromString(plan.back().date, Qt::ISODate));
    EXPECT_EQ(summary.State, 0);
}

TEST_F(DepreciationPlanTest, AnInstalmentBelowAGroszStopsTheFirstTimeAndFailsLater)
{
    // The first instalment: nothing changes and the answer is -1.
    const int tiny = Asset(QStringLiteral("2024-03-15"), 1, 1);
    Add(tiny, Op{1, "2024-03-15", 0.50});
    Add(tiny, Op{4, "2024-04-30", -0.01});
    EXPECT_EQ(KP_STGenerujPlanAmortyzacyjny(Db(), tiny), -1);
    EXPECT_EQ(Plan(tiny).size(), 1u);

    // A later one, after a decrease of value: the error names MALA_RATA and the plan is undone.
    const int shrunk = Asset(QStringLiteral("2024-03-15"), 1, 0.1);
    Add(shrunk, Op{1, "2024-03-15", 1000});
    Add(shrunk, Op{9, "2024-05-10", -995});
    Add(shrunk, Op{4, "2030-01-31", -5});
    try {
        KP_STGenerujPlanAmortyzacyjny(Db(), shrunk);
        ADD_FAILURE() << "no error";
    } catch (const EADOError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("MALA_RATA"))) << e.Message.toStdString();
    }
    const std::vector<Instalment> kept = Plan(shrunk);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().date, QStringLiteral("2030-01-31"));
}

TEST_F(DepreciationPlanTest, TheCompanysSuspensionPausesThePlanUnlessTheAssetIsDepreciatedInIt)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values (1, 'Firma', 'Firma')"));
    // Suspended from 10 June to 20 August 2024: July and August have no instalment.
    Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID_FIRMY, DataOd, DataDo) values (1, '2024-06-10', '2024-08-20')"));
    for (const bool inSuspension : {false, true}) {
        SCOPED_TRACE(inSuspension);
        const int asset = Asset(QStringLiteral("2024-03-15"), 1, 20);
        Add(asset, Op{1, "2024-03-15", 24000});
        ASSERT_EQ(KP_STGenerujPlanAmortyzacyjny(Db(), asset, {}, 0, false, inSuspension), 0);
        const std::vector<Instalment> plan = Plan(asset);
        ASSERT_EQ(plan.size(), 60u);
        EXPECT_EQ(plan[3].date, inSuspension ? QStringLiteral("2024-07-31") : QStringLiteral("2024-09-30"));
        EXPECT_EQ(plan.back().date, inSuspension ? QStringLiteral("2029-03-31") : QStringLiteral("2029-05-31"));
    }
}

TEST_F(DepreciationPlanTest, TheProcedureTakesTwoFourOrFiveArgumentsAndAnswersInItsFirstColumn)
{
    struct Case
    {
        const char* name;
        QVariantList tail; // after the asset
        double value;
        int answer;
        const char* first;
        double amount;
    };
    const std::vector<Case> cases = {
        {"two", {QStringLiteral("18991230")}, 24000, 0, "2024-04-30", 400},
        {"four with the one-off amount", {QStringLiteral("18991230"), 1234567, 1}, 24000, 0, "2024-03-31", 12345.67},
        {"five depreciated in a suspension", {QStringLiteral("18991230"), 0, 0, 1}, 24000, 0, "2024-04-30", 400},
        {"two below a grosz", {QStringLiteral("18991230")}, 0.5, -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QStringLiteral("2024-03-15"), 3, c.value < 1 ? 1 : 20);
        Add(asset, Op{1, "2024-03-15", c.value});
        QVariantList args{asset};
        args.append(c.tail);
        const auto rows = Db().ExecProc(QStringLiteral("KP_STGenerujPlanAmortyzacyjny"), args);
        ASSERT_TRUE(rows && !rows->AtEnd());
        EXPECT_EQ(rows->Value(0).toInt(), c.answer);
        const std::vector<Instalment> plan = Plan(asset);
        if (!c.first) {
            EXPECT_TRUE(plan.empty());
            continue;
        }
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan.front().date, QString::fromLatin1(c.first));
        EXPECT_DOUBLE_EQ(plan.front().amount, c.amount);
    }
}

TEST_F(DepreciationPlanTest, DefaultCoefficientsFillOnlyTheMissingTypesOfTheStrategy)
{
    using namespace dormo::database;
    const int asset = Asset(QStringLiteral("2024-03-15"), 4, 20);
    Add(asset, Coefficient{1, "2024-06-01", 1.5});
    EXPECT_EQ(KP_SprawdzCzySaMnozniki(Db(), asset, 1), 0);
    EXPECT_EQ(KP_SprawdzCzySaMnozniki(Db(), asset, 4), 2);
    EXPECT_EQ(KP_SprawdzCzySaMnozniki(Db(), asset, 5), 0);
    KP_STWstawDomyslneMnozniki(Db(), asset, 4, 0);
    EXPECT_EQ(KP_SprawdzCzySaMnozniki(Db(), asset, 4), 0);
    const TDateTime july(QDate(2024, 7, 15));
    EXPECT_DOUBLE_EQ(KP_GetWspolczynnikAmortyzacji(Db(), asset, 2, july, QStringLiteral("W"), 1), 2.0);
    EXPECT_DOUBLE_EQ(KP_GetWspolczynnikAmortyzacji(Db(), asset, 1, july, QStringLiteral("W"), 1), 1.5);
    EXPECT_DOUBLE_EQ(KP_GetWspolczynnikAmortyzacji(Db(), asset, 1, TDateTime(QDate(2024, 5, 31)), QStringLiteral("W"), 1), 1.0);
    EXPECT_DOUBLE_EQ(KP_GetWspolczynnikAmortyzacji(Db(), asset, 3, july, QStringLiteral("P"), 1), 1.0);
    EXPECT_EQ(KP_GetIloscMiesiecyOdpisu(2340, asset, 1), 4);
    EXPECT_DOUBLE_EQ(KP_GetProcentAmortyzacji(Db(), asset), 20.0);
}

} // namespace
