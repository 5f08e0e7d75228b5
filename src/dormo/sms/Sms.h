#pragma once
// The SMS module's part in the program: the provider's client for the database's SMS procedures,
// and the portal pages for the configuration window's buttons.

namespace dormo::sms {

void RegisterSms();

} // namespace dormo::sms
