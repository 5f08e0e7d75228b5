#pragma once
// For a fixture that signs in through the main window (SignedInCompany): the sign-in opens the data
// module's connections as the program's does, so the next FreshDatabase set-up leaves them closed
// instead of opening a set the sign-in closes again (on a server, each connection is a new server
// process).
void SignInWillOpenConnections();
