// The current company's tax parameters: the activity row of exactly the current year, the
// option of natural persons only, the newest default JPK database of this program.
#include <QString>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class CompanyTax : public SignedInCompany
{
protected:
    void SetUp() override
    {
        // Signed in with no company: company 8 is entered in the month each test asks for.
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        AddCompanyRow(8, QStringLiteral("Osiem"));
        // A flat-rate company from 2021, whose row of 2022 switches the three options on; 2023
        // has no row of its own.
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, RC_XS, "
                                 "PodwojnyLimit85, PITKasowy) values (8, 2021, 3, 0, 0, 0), (8, 2022, 3, 1, 1, 1)"));
        // The cash basis needs each year's criteria met besides the option.
        Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (8, 2022, 1), "
                                 "(8, 2023, 1)"));
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (:u, 8, 3)"),
                  {{QStringLiteral("u"), TAktualnyUzytkownik::ID}});
    }
    // Enters company 8 through the context switch in January of the year, with its opening
    // stock-taking of that year.
    void EnterInJanuary(int year)
    {
        const QString january = QStringLiteral("%1-01-01").arg(year);
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) values (8, 'BO', :dzien)"),
                  {{QStringLiteral("dzien"), january}});
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :dzien where ID_FIRMY = 8"),
                  {{QStringLiteral("dzien"), january}});
        EnterCompany(8);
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
        EnterInJanuary(c.year);
        EXPECT_EQ(TPodatkiFirmy::GetRC_XS(), c.rcxs);
        EXPECT_EQ(TPodatkiFirmy::GetPodwojnyLimit85(), c.limit);
        EXPECT_EQ(TPodatkiFirmy::GetCzyPITKasowy(), c.cash);
    }
}

TEST_F(CompanyTax, TheContractOptionCountsForANaturalPersonOnly)
{
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("NaUCPNipCzyPESEL"), 1, 1, 1, 8, 0);
    // The company's kind of owner, as its form stores it, is read on entering it.
    for (const bool naturalPerson : {false, true}) {
        SCOPED_TRACE(naturalPerson);
        Db().Exec(QStringLiteral("update FIRMA set KP_Osoba_Fizyczna = :osoba where ID_FIRMY = 8"),
                  {{QStringLiteral("osoba"), naturalPerson ? 1 : 0}});
        LeaveContext();
        EnterInJanuary(naturalPerson ? 2023 : 2022);
        EXPECT_EQ(TPodatkiFirmy::GetNaUCPNipCzyPESEL(), naturalPerson);
    }
}

TEST_F(CompanyTax, TheNewestDefaultJpkDatabaseOfThisProgramIsNamed)
{
    EnterInJanuary(2022);
    EXPECT_EQ(TPodatkiFirmy::GetNazwaBazyJPK(), QString());
    Db().Exec(QStringLiteral("insert into FIRMA_BAZY_JPK (ID_FIRMA_BAZY_JPK, ID_FIRMY, PRGKOD, DOMYSLNA, NAZWA_BAZY) "
                             "values (1, 8, 2, 1, 'STARSZA'), (2, 8, 2, 1, 'NOWSZA'), (3, 8, 5, 1, 'OBCA'), "
                             "(4, 8, 2, 0, 'ZWYKLA')"));
    EXPECT_EQ(TPodatkiFirmy::GetNazwaBazyJPK(), QStringLiteral("NOWSZA"));
}

} // namespace
