#pragma once
// Which database the program works on and making it ready: created on first start, its schema
// brought up to date, and a file that is not one of ours refused untouched.

#include <QStringList>

#include "platform/db/ConnectionSettings.h"

class TADOConnection;

namespace dormo {

// The workstation's login.ini in the user's configuration folder: which database the program
// works on, where the secrets' key lies, and the companion programs of this computer.
QString LoginIniPath();

// "--database PATH" on the command line, else $DORMO_DATABASE, else the "Baza"/"Plik" entry
// of login.ini in the configuration folder, else dormo.db in the user's data folder.
db::ConnectionSettings ResolveDatabase(const QStringList& arguments);

// Opens the database (creating an SQLite file when there is none), applies the schema scripts
// it has not run yet, and makes it the connection string of every later connection. On
// failure shows the reason in a stop box and returns false; nothing is written. With keepOpen
// given, the connection that prepared the database is left open in it (the caller's later
// connections to an SQLite file then share it instead of each reading the schema again).
bool PrepareDatabase(const db::ConnectionSettings& settings, TADOConnection* keepOpen = nullptr);

// The secrets' key file named by login.ini ([Klucz] Plik), when it names one, in place of the
// configuration folder's.
void ApplyKeyLocation();

// "--eksportuj-klucz PLIK" writes the key of this workstation to PLIK, "--importuj-klucz PLIK"
// takes it from there (an administrator brings the database's key to another workstation so).
// Says what happened on the standard output (errors on the standard error) and returns the
// process's exit code; -1 when the arguments ask for neither.
int RunKeyCommand(const QStringList& arguments);

} // namespace dormo
