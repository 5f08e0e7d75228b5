#pragma once
// The proportion in which a company deducts input VAT (art. 90 ust. 3-4 of the VAT act): the
// share of its sales with the right to deduct in all its VAT sales of a range of dates, read
// from the entries of its domestic sales registers, in whole percent rounded up.

#include <QDate>

class TADOConnection;

namespace dormo::database {

struct SprzedazDoProporcji
{
    // Net amounts in grosze: sales that give the right to deduct (every taxed rate and 0 %) and
    // exempt sales.
    qint64 Opodatkowana = 0;
    qint64 Zwolniona = 0;
};

// The company's posted sales of the range by VAT date. A VAT position of an entry counts only
// when its parent entry is not itself in a sales register, so no amount is read twice.
SprzedazDoProporcji SprzedazDoProporcjiVAT(TADOConnection& connection, int company, const QDate& from, const QDate& to);

// The percentage 0-100 (rounded up), or -1 when the range has no VAT sales (or their total is
// not positive, when corrections outweigh them).
int ProporcjaOdliczenia(const SprzedazDoProporcji& sprzedaz);

// KP_ObliczWspOdliczenia @IDFirmy, @DataOd, @DataDo: one row, one column, the percentage.
void RegisterDeductionProportionProcedures();

} // namespace dormo::database
