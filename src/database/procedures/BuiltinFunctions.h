#pragma once
// Functions the program's statements take from the server's own library (NEWID), written once
// for the engines that lack them.

namespace dormo::database {

void RegisterBuiltinFunctions();

} // namespace dormo::database
