// The current partner's tax parameters in the current month: the history row in force, the
// 2022 switch of the flat rate to general rules from July, and the last answer of the
// quarterly advances.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class PartnerTax : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, NIP, PESEL, TYP_EWIDENCJI, "
                                 "ROZLICZAJ_ZUS, SPOSOB_ROZLICZANIA_ZUS) values (5, 'Kowal', 'Jan', '5260001246', "
                                 "'80010112345', 0, 0, 3), (6, 'Nowak', 'Ewa', null, '81020212345', 1, 1, 3)"));
        // Partner 5: general rules with linear tax and quarterly advances from 2020; in 2022 the
        // flat rate switched to general rules (RC_XS) with XL_XS set, which a flat rate ignores.
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, "
                                 "Sposob_rozliczania_podatku, RC_XS, XL_XS, liniowy_PD, PIT_kwartalny) values "
                                 "(1, 5, 2020, 1, 0, 1, 1, 1), (2, 5, 2022, 2, 1, 1, 0, 0)"));
    }
    void At(int partner, int year, int month)
    {
        TAktualnyUdzialowiec::ID = partner;
        MiesiacAktualny = {std::uint16_t(month), std::uint16_t(year)};
    }
};

TEST_F(PartnerTax, TheRowInForceAndTheJulySwitchOf2022)
{
    struct Case
    {
        int year, month;
        int method;
        bool rcxs, xlxs;
        int linear;
        bool quarterly;
    };
    const Case cases[] = {
        {2019, 12, 0, false, false, 0, false}, {2021, 5, 1, false, true, 1, true},
        {2022, 6, 2, true, false, 0, false},   {2022, 7, 1, true, false, 0, false},
        {2022, 12, 1, true, false, 0, false},  {2023, 7, 2, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        At(5, c.year, c.month);
        TPodatkiUdzialowca::Zapomnij();
        EXPECT_EQ(TPodatkiUdzialowca::GetSposobRozliczaniaPodatku(), c.method);
        EXPECT_EQ(TPodatkiUdzialowca::GetRC_XS(), c.rcxs);
        EXPECT_EQ(TPodatkiUdzialowca::GetXL_XS(), c.xlxs);
        EXPECT_EQ(TPodatkiUdzialowca::GetCzyLiniowy(), c.linear);
        EXPECT_EQ(TPodatkiUdzialowca::GetCzyPITKwartalny(), c.quarterly);
    }
}

TEST_F(PartnerTax, QuarterlyAdvancesRepeatTheLastAnswerOnlyUntilForgotten)
{
    At(5, 2021, 3);
    EXPECT_TRUE(TPodatkiUdzialowca::GetCzyPITKwartalny());
    // Partner 6 has no history: the previous answer stands until a switch forgets it.
    At(6, 2021, 3);
    EXPECT_TRUE(TPodatkiUdzialowca::GetCzyPITKwartalny());
    TPodatkiUdzialowca::Zapomnij();
    EXPECT_FALSE(TPodatkiUdzialowca::GetCzyPITKwartalny());
}

TEST_F(PartnerTax, IdentityNumbersAndSocialInsurance)
{
    struct Case
    {
        int partner;
        const char* number;
        const char* type;
        int zus;
    };
    const Case cases[] = {{5, "5260001246", "NIP", 0}, {6, "81020212345", "PESEL", 3}, {99, "Brak", "Brak", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        At(c.partner, 2024, 1);
        EXPECT_EQ(TPodatkiUdzialowca::GetNIPLubPESEL(), QString::fromLatin1(c.number));
        EXPECT_EQ(TPodatkiUdzialowca::GetTypNIPLubPESEL(), QString::fromLatin1(c.type));
        EXPECT_EQ(TPodatkiUdzialowca::GetSposobRozliczaniaZUS(), c.zus);
    }
}

} // namespace
