// The flat-rate rates of a year: the set in force is the latest not after the year; empty
// positions, a rate of 0 and a year before every set.
#include <vector>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/FormatSettings.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class FlatRates : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        ResetFormatSettings();
        // Two sets of test figures in place of the program's own: 2019 with the fifth position
        // empty, 2022 with a rate of 0.
        Db().Exec(QStringLiteral("delete from KP_Stawka_Ryczaltu"));
        Db().Exec(QStringLiteral("insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, "
                                 "Stawka5, Stawka6, Stawka7, Stawka8, Stawka9, ST1_TXT, ST5_TXT) values (1, 2019, 20, 17, "
                                 "10, 8.5, null, 5.5, 3, 2, 1, 'Wolne zawody', 'Pusta')"));
        Db().Exec(QStringLiteral("insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, ST1_TXT, Stawka2, ST2_TXT) "
                                 "values (2, 2022, 17, 'Usługi', 0, 'Zerowa')"));
    }
};

TEST_F(FlatRates, TheSetInForceInTheYearIsLoaded)
{
    struct Case
    {
        int year;
        int count;
        double first;
        const char* firstLabel;
    };
    const Case cases[] = {
        {2019, 8, 20.0, "   20,00%: Wolne zawody"},
        {2021, 8, 20.0, "   20,00%: Wolne zawody"},
        {2022, 2, 17.0, "   17,00%: Usługi"},
        {2030, 2, 17.0, "   17,00%: Usługi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), c.year));
        EXPECT_EQ(TStawkiRyczaltu::Rok, c.year);
        EXPECT_EQ(TStawkiRyczaltu::Liczba, c.count);
        EXPECT_DOUBLE_EQ(TStawkiRyczaltu::Stawki[0].Wartosc, c.first);
        EXPECT_EQ(TStawkiRyczaltu::Stawki[0].EtykietaOpis, QString::fromUtf8(c.firstLabel));
    }
    // 2022: a rate stored as 0 is defined and has its texts; an empty position has none.
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2022));
    EXPECT_TRUE(TStawkiRyczaltu::Stawki[1].Zdefiniowana);
    EXPECT_EQ(TStawkiRyczaltu::Stawki[1].Etykieta, QStringLiteral("    0,00%"));
    EXPECT_FALSE(TStawkiRyczaltu::Stawki[2].Zdefiniowana);
    EXPECT_EQ(TStawkiRyczaltu::Stawki[2].Etykieta, QString());
    // 2019: the empty fifth position keeps its description but no texts.
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2019));
    const Stawka& fifth = TStawkiRyczaltu::Stawki[4];
    EXPECT_FALSE(fifth.Zdefiniowana);
    EXPECT_DOUBLE_EQ(fifth.Wartosc, 0.0);
    EXPECT_EQ(fifth.Opis, QStringLiteral("Pusta"));
    EXPECT_EQ(fifth.Etykieta, QString());
    EXPECT_EQ(fifth.EtykietaOpis, QString());
}

TEST_F(FlatRates, AYearBeforeEverySetIsRefusedAndTheLoadedRatesStay)
{
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2022));
    Ui->ExpectMessage(QStringLiteral("Nie zdefiniowano stawek ryczałtu dla roku 2018!"));
    EXPECT_FALSE(WczytajStawkiRyczaltu(Db(), 2018));
    EXPECT_EQ(TStawkiRyczaltu::Rok, 2022);
    EXPECT_EQ(TStawkiRyczaltu::Liczba, 2);
}

// The program's own sets, as a fresh database holds them, against art. 12 of the flat-rate act in
// force in each year: 2015 without the 2 % and 12,5 % rates, 2017 with the 2 % of processed farm
// products (from 2016), 2018 with the 12,5 % too, 2021 with the free
// professions at 17 % and the new 15 %, 2022 with 14 % and 12 % in place of 20 % and 2 %.
class FlatRatesOfTheProgram : public FreshDatabase
{
};

TEST_F(FlatRatesOfTheProgram, EachYearHasTheRatesOfTheActInForce)
{
    ResetFormatSettings();
    struct Case
    {
        int year;
        std::vector<double> rates; // positions 1 to 9, 0 for an empty one
    };
    const Case cases[] = {
        {2003, {8.5, 5.5, 3, 17, 20, 10, 0, 0, 0}},
        {2015, {8.5, 5.5, 3, 17, 20, 10, 0, 0, 0}},
        {2017, {8.5, 5.5, 3, 17, 20, 10, 2, 0, 0}},
        {2018, {8.5, 5.5, 3, 17, 20, 10, 2, 12.5, 0}},
        {2020, {8.5, 5.5, 3, 17, 20, 10, 2, 12.5, 0}},
        {2021, {8.5, 5.5, 3, 17, 0, 10, 2, 12.5, 15}},
        {2022, {8.5, 5.5, 3, 17, 14, 10, 12, 12.5, 15}},
        {2026, {8.5, 5.5, 3, 17, 14, 10, 12, 12.5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), c.year));
        int defined = 0;
        for (int n = 0; n < 9; ++n) {
            const Stawka& rate = TStawkiRyczaltu::Stawki[n];
            EXPECT_EQ(rate.Zdefiniowana, c.rates[size_t(n)] != 0) << "position " << n + 1;
            EXPECT_DOUBLE_EQ(rate.Wartosc, c.rates[size_t(n)]) << "position " << n + 1;
            EXPECT_EQ(rate.Zdefiniowana, !rate.Opis.isEmpty()) << "position " << n + 1;
            defined += rate.Zdefiniowana ? 1 : 0;
        }
        EXPECT_EQ(TStawkiRyczaltu::Liczba, defined);
    }
}

} // namespace
