#pragma once
// The launchers of the maker's update and customer-account programs, which live in the maker's
// common folder (TCompanionLibrary::CommonFolder). Both are made for one call.

#include <QString>

class TVelmoUpdate
{
public:
    static QString FolderProgramu();
    static QString SciezkaProgramu();
    static bool CzyProgramIstnieje();
    // Starts the update program with the server's and the database's names (two arguments), not
    // waited for; nothing at all when it is not installed. A start that fails raises.
    void Uruchom();
    // Records the sign-in for the update service; a failure goes to the event log and never stops
    // the sign-in.
    void RejestrujLogowanie();
};

class TVelmoMojeKonto
{
public:
    static QString FolderProgramu();
    static QString SciezkaProgramu();
    static bool CzyProgramIstnieje();
    // Checks the right "KP.Inne.VelmoMojeKonto", then starts the program with the tax number of
    // the open company or partner; a missing program is refused with EQuenta.
    void Uruchom();
};

// The menu's operation "TVelmoMojeKonto::Uruchom".
void RegisterLaunchers();
