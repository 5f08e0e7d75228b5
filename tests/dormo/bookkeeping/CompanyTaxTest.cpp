// The current company's tax parameters: the activity row of exactly the current year, the
// option of natural persons only, the newest default JPK database of this program.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class CompanyTax : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (8, 'Osiem')"));
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok, KP_ID_Rodzaju, RC_XS, "
                                 "PodwojnyLimit85, PITKasowy) values (1, 8, 2022, 3, 1, 1, 1)"));
        TAktualnaFirma::ID = 8;
    }
};

TEST_F(CompanyTax, OnlyTheRowOfTheCurrentYearSwitches)
{
    struct Case
    {
        int year;
        bool rcxs, limit, cash;
    };
    const Case cases[] = {{2021, false, false, false}, {2022, true, true, true}, {2023, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        MiesiacAktualny = {1, std::uint16_t(c.year)};
        EXPECT_EQ(TPodatkiFirmy::GetRC_XS(), c.rcxs);
        EXPECT_EQ(TPodatkiFirmy::GetPodwojnyLimit85(), c.limit);
        EXPECT_EQ(TPodatkiFirmy::GetCzyPITKasowy(), c.cash);
    }
}

TEST_F(CompanyTax, TheContractOptionCountsForANaturalPersonOnly)
{
    TOpcjeSystemowe::SetConnection(&Db());
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NaUCPNipCzyPESEL"), 1, 1, 1, 8, 0);
    TAktualnaFirma::OsobaFizyczna = 0;
    EXPECT_FALSE(TPodatkiFirmy::GetNaUCPNipCzyPESEL());
    TAktualnaFirma::OsobaFizyczna = 1;
    EXPECT_TRUE(TPodatkiFirmy::GetNaUCPNipCzyPESEL());
}

TEST_F(CompanyTax, TheNewestDefaultJpkDatabaseOfThisProgramIsNamed)
{
    EXPECT_EQ(TPodatkiFirmy::GetNazwaBazyJPK(), QString());
    Db().Exec(QStringLiteral("insert into FIRMA_BAZY_JPK (ID_FIRMA_BAZY_JPK, ID_FIRMY, PRGKOD, DOMYSLNA, NAZWA_BAZY) "
                             "values (1, 8, 2, 1, 'Starsza'), (2, 8, 2, 1, 'Nowsza'), (3, 8, 5, 1, 'Obca'), "
                             "(4, 8, 2, 0, 'Zwykla')"));
    EXPECT_EQ(TPodatkiFirmy::GetNazwaBazyJPK(), QStringLiteral("Nowsza"));
}

} // namespace
