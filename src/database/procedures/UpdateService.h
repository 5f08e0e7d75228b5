#pragma once
// The update service's record of sign-ins: VELMOERP_Proc_WULogowanieUzytkownika (product code,
// user id, host, host process, user name) writes one row of DORMO_LOGOWANIE_AKTUALIZACJI.

namespace dormo::database {

void RegisterUpdateServiceProcedures();

} // namespace dormo::database
