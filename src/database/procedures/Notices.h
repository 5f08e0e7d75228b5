#pragma once
// The liabilities of a month as the notices window lists them: KP_SMS_PobierzListeZobowiazan
// returns one XML text of three levels, the partners the user may see ("Osoba"), the companies
// they own ("Firma") and the final declarations of the month with their amounts and the last
// notice sent for each ("Zobowiazanie").

namespace dormo::database {

void RegisterNoticeProcedures();

} // namespace dormo::database
