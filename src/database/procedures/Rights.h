#pragma once
// The decision of a right for a user: KP_DostepDoAkcjiZGrupami (@Kod, @IdObiektu,
// @IdUzytkownika) answers one row with WYNIK 1 when any of the user's groups grants the code
// (full access, or conditional access listing the company or partner asked for or -1 for all of
// them), otherwise 0.

namespace dormo::database {

void RegisterRightsProcedures();

} // namespace dormo::database
