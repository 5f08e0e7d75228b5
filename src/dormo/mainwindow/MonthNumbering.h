#pragma once
// The record of the numbering mode of a company's year (per month 1, per year 2). Every value is
// bound. The start number of a year is Dormos::NumerStartowy (companies/CompanyFormRules.h).

class TADOConnection;

namespace Dormos {

// Records the numbering of the year for the ledger (register 0) or a VAT register numbered on its
// own; a row of the same company, year and register is never changed. A mode other than 1 or 2
// and a failure raise.
void ZapiszHistorieNumeracjiKsiegi(int companyId, int year, int mode, int startNumber, int vatRegisterId);

} // namespace Dormos
