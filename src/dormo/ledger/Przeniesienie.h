#pragma once
// The amounts a company brings for the months of the year it kept its records elsewhere, before
// it came into the program: one unnumbered entry row per company, month and direction (revenue
// 1, expenses 2), marked by the carried-forward status bit, so numbering leaves it alone and the
// year's sums include it. The database procedures KP_X_PRZENIESIENIE (ledger),
// KP_N_PRZENIESIENIE (rental register) and KP_R_PRZENIESIENIE (flat-rate register) write it.

#include <QList>

class TADOConnection;

namespace Dormos {

// Replaces the carried-forward row of the company's month and direction with one holding the
// values in its amount columns 1, 2 … (each in the ledger or register column of the same
// position of columns), or only deletes it when remove is set; with summaries an unmarked
// summary row of the period before the program (RENUMERUJ 0) goes too. On the caller's
// connection, so it joins the caller's transaction; failures raise.
void ZapiszPrzeniesienie(TADOConnection& connection, int companyId, int year, int month, int direction,
                         const QList<double>& values, const QList<int>& columns, bool remove,
                         bool summaries = false);

// Registers the three procedures.
void RegisterCarriedForward();

} // namespace Dormos
