#pragma once
// The state of the maker's e-office ('ER') and tax-order ('FX') services as this program asks
// for it: the functions over VELMOERP_USLUGI_STAN (each answers one row with a 0/1 column
// "Wynik"; no state row reads as 0), the e-office synchronisation switch and the removal of a
// company's e-office integration, and the contractor's tax number of an inbox document of the
// document buffer.

namespace dormo::database {

void RegisterServiceStateProcedures();

} // namespace dormo::database
