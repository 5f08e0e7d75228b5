#pragma once
// The year limits of tax and payroll law that the program compares dates with, kept as data in
// one place.

#include "platform/vcl/DateTime.h"

struct TLumira
{
    // From this day the lowest income-tax rate of the scale is 12 % instead of 17 % (the act of
    // 9 czerwca 2022 r. amending the income-tax act, in force 1 July 2022).
    static TDateTime DataPL20();
    // From this day the 12 % rate applies to the income taxed at the lowest rate.
    static TDateTime Data12Proc();
    // From this day the tax-free limit of the drivers' mobile allowance applies.
    static TDateTime DataLimituMobilnego();

    // The last tax years whose yearly returns the program prepares.
    static constexpr int MaxYearPIT36 = 2025;
    static constexpr int MaxYearPIT36L = 2025;
    static constexpr int MaxYearPIT28 = 2025;
    // The first year whose health contributions are settled yearly.
    static constexpr int RokStartuRocznegoZUS = 2022;
    // The most kinds of additional payroll components a company may use in a month: the program
    // option "MaxIloscSkladnikowDodatkowychLP", 100 while it is not set.
    static int MaxIloscSkladnikowDodatkowychLP();
    static constexpr int DomyslnaMaxIloscSkladnikowDodatkowychLP = 100;
    // The first year of the cash-basis income tax.
    static constexpr int MinYearPITKasowy = 2025;
    // The last year of the art. 24d income-tax cost correction of unpaid invoices (in force
    // from 2013 to the end of 2015).
    static constexpr int MaxYear24dPDOF = 2015;
    // The first year of the ledger layout with the columns renumbered from 9 (2026).
    static constexpr int MinYearXR2026 = 2026;
};
