#pragma once
// The proportion in which a company deducts input VAT (art. 90 ust. 3-4 of the VAT act): the
// share of its sales with the right to deduct in all its VAT sales of a range of dates, read
// from the entries of its domestic sales registers, in whole percent rounded up. Registers marked
// POZA_PROPORCJA hold the sales ust. 5, 5a and 6 leave out of the turnover, and are not read.

#include <QDate>

class TADOConnection;

namespace dormo::database {

struct SprzedazDoProporcji
{
    // Net amounts in grosze: sales that give the right to deduct (every taxed rate and 0 %) and
    // exempt sales.
    qint64 Opodatkowana = 0;
    qint64 Zwolniona = 0;
    // Input VAT of the range's purchases deducted in proportion, in grosze: what the thresholds of
    // art. 90 ust. 10 weigh.
    qint64 NaliczonyProporcjonalnie = 0;
};

// The company's posted sales of the range by VAT date, and the input VAT of its purchases of the
// range deducted in proportion. A VAT position of an entry counts only when its parent entry is
// not itself in a register of the same kind, so no amount is read twice.
SprzedazDoProporcji SprzedazDoProporcjiVAT(TADOConnection& connection, int company, const QDate& from, const QDate& to);

// The percentage 0-100 (rounded up to the whole percent, art. 90 ust. 4), or -1 when the range has
// no VAT sales (or their total is not positive, when corrections outweigh them). Above 98 % it is
// 100 % when the input VAT the proportion leaves undeducted is under 10 000 zł a year (art. 90
// ust. 10 pkt 1). That a proportion of at most 2 % may be taken as 0 % (pkt 2) is the taxpayer's
// choice, asked by the form.
int ProporcjaOdliczenia(const SprzedazDoProporcji& sprzedaz);
// The proportion under which the taxpayer may take it as 0 % (art. 90 ust. 10 pkt 2).
inline constexpr int ProporcjaUznawanaZaZero = 2;

// KP_ObliczWspOdliczenia @IDFirmy, @DataOd, @DataDo: one row, one column, the percentage.
void RegisterDeductionProportionProcedures();

} // namespace dormo::database
