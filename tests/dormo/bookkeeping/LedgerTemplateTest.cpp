// The ledger template of a year follows the current company's record kind and its choices of
// the 2007 and 2016 templates.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/core/Globals.h"
#include "support/QtPrinters.h"

namespace {

TEST(LedgerTemplate, TheVersionOfEachYearAndItsName)
{
    struct Case
    {
        int kind, flag2007, flag2016, year, version;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, 0, 2005, 1, " wzór KPiR"},  {1, 0, 0, 2006, 1, " wzór KPiR"},
        {1, 0, 0, 2007, 4, "STARY wzór KPiR"}, {1, 1, 0, 2007, 5, " wzór KPiR"},
        {1, 0, 0, 2015, 5, " wzór KPiR"},  {1, 0, 0, 2016, 5, " wzór KPiR"},
        {1, 0, 1, 2016, 7, " wzór KPiR"},  {1, 0, 0, 2025, 7, " wzór KPiR"},
        {1, 0, 0, 2026, 9, " wzór KPiR"},  {1, 0, 0, 2031, 9, " wzór KPiR"},
        // Not a ledger company now: no template, also for years it kept the ledger.
        {3, 1, 1, 2010, 0, " wzór KPiR"},  {2, 0, 0, 2026, 0, " wzór KPiR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << '/' << c.year);
        TAktualnaFirma::IdRodzaju = c.kind;
        TAktualnaFirma::Ksiega2007 = c.flag2007;
        TAktualnaFirma::Ksiega2016 = c.flag2016;
        EXPECT_EQ(WersjaWzoruKPiR(c.year), c.version);
        EXPECT_EQ(CzyNowyWzorKPiR(c.year), c.version == 5);
        EXPECT_EQ(CzyWzorKPiR2017(c.year), c.version == 7);
        EXPECT_EQ(OpisWzoruKPiR(1, c.year), QString::fromUtf8(c.name));
    }
    TAktualnaFirma::IdRodzaju = 1;
    TAktualnaFirma::Ksiega2007 = 0;
    EXPECT_EQ(OpisWzoruKPiR(0, 2007), QStringLiteral("STARY wzór"));
    EXPECT_EQ(OpisWzoruKPiR(2, 2010), QStringLiteral(" wzór KPiR (obowiązuje od 15 marca 2007)"));
    ResetProgramState();
}

} // namespace
