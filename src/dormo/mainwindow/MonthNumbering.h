#pragma once
// The yearly numbering of a company's ledger: the first entry number of a year and the record of
// the numbering mode of a year (per month 1, per year 0). Every value is bound.

class TADOConnection;

namespace Dormos {

// The first entry number of the company's year (the latest ledger row up to the year); 1 when
// there is none or the read fails (the failure is logged).
int NumerStartowy(int year, int companyId);
// Records the numbering of the year for the ledger (register 0) or a VAT register numbered on its
// own; a row of the same company, year and register is never changed. A failure raises.
void ZapiszHistorieNumeracjiKsiegi(int companyId, int year, int mode, int startNumber, int vatRegisterId);

} // namespace Dormos
