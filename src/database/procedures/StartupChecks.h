#pragma once
// The database side of the checks made on entering a company and of the two entry diagnostics
// of "Narzędzia": the partners' taxation against the company's record kind, the sales entries
// tied to land assets, and the flat-rate entries whose amount lies under no rate of its year.

#include <optional>

#include <QString>

class TADOConnection;

namespace dormo::database {

// Whether, in any year from fromYear on in which the company has a record kind, a partner
// holding a share that year is taxed in a way the kind does not take: the ledger takes the
// scale or the linear tax, the flat-rate register the lump sum, the rental register the lump
// sum or (until 2022 only) the scale.
bool NiezgodnoscOpodatkowania(TADOConnection& connection, int companyId, int fromYear);

// The condition, over KP_ZAPIS as Z and the bound values :firma and :od (the first day looked
// at), that picks the company's main entries (column 15 aside) whose VAT-register assignment does
// not fit their VAT type: none of them (type 0, OSS/IOSS aside) in a register, or a VAT type
// other than 10 or an OSS/IOSS entry outside every register. An entry whose OSS/IOSS variant was
// never set (null) is judged by its type and register alone only in the second case. The
// start-up finder and the data check share it.
QString WarunekPrzypisaniaDoRejestrowVAT();

// The condition, over the columns of KP_ZAPIS and the bound value :firma, that picks the
// company's flat-rate entries with an amount under rate 0, no rate or a rate that its year's
// set of flat rates leaves undefined. The diagnostics list and the procedure share it.
QString WarunekBlednejStawkiRyczaltu();
// The earliest year of such an entry, none when there is none.
std::optional<int> PierwszyRokBlednejStawki(TADOConnection& connection, int companyId);

// The statement listing the company's entries of sales VAT registers linked to a fixed asset
// whose classification symbol begins with 212 (bound value :firma).
QString ZapisyST212WRejestrzeSprzedazySql();

void RegisterStartupCheckProcedures();

} // namespace dormo::database
