// The flat-rate rates of a year: the set in force is the latest not after the year; empty
// positions, a rate of 0 and a year before every set.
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
        // Two sets of test figures: 2019 with the fifth position empty, 2022 with a rate of 0.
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

} // namespace
