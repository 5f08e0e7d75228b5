#pragma once
// The decision of a right for a user: KP_DostepDoAkcjiZGrupami (@Kod, @IdObiektu,
// @IdUzytkownika) answers one row with WYNIK 1 when any of the user's groups grants the code
// (full access, or conditional access listing the company or partner asked for or -1 for all of
// them), otherwise 0. A code without an area (empty, or an operation suffix alone: the code of a
// kind that has no right code of its own) is granted to every user who belongs to a group.

namespace dormo::database {

void RegisterRightsProcedures();

} // namespace dormo::database
