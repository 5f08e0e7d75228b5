#pragma once
// The split of a car's expense between deductible VAT, the VAT that is not deducted and the part
// of the expense that is a tax-deductible cost, as the advanced booking of the entry forms asks
// for it by name (KP_POJAZD_EKSP_KUP_OBLICZ).

class TADOConnection;

namespace dormo::database {

// Splits the amount into the (100 - percent) % part a and the percent % part b, each to the
// grosz; the grosz the rounding loses or gains goes to a when the parts fall short and to b when
// they exceed, so a + b is always the amount.
void SplitByPercent(double amount, double percent, double& a, double& b);

// What the acts let a business deduct of the expenses of a vehicle of the use, in per cent
// (KP_POJAZD_PRZEZNACZENIE; a use not known counts as mixed use): the VAT deducted by default,
// and the part of the expense that is a cost under the limit of the income-tax act.
struct CarUseShares
{
    double deductiblePercent = 100;
    double costPercent = 100;
};
CarUseShares SharesOfUse(TADOConnection& connection, int use);

// KP_POJAZD_EKSP_KUP_OBLICZ (@Netto, @VAT, @ProcentVAT, @Art23, @Przeznaczenie): the net and VAT
// of the expense in złoty, the deductible percentage (NULL: the default of the use), whether the
// entry falls under the limit (1) and the vehicle's use. One row set with the columns lp, symbol,
// opis, netto, vat, brutto, kup, nkup: "VATODL" (the deductible part, its net a cost at the
// cost share), then, unless the whole VAT is deducted, "VATNODL" (the rest, its gross a cost at
// the cost share). The cost share is that of the use under the limit, 100 % outside it.
void RegisterCarCostProcedures();

} // namespace dormo::database
