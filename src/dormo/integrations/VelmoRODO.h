#pragma once
// The maker's GDPR program and the register of exports of personal data. The program works on the
// same database (it anonymises persons and edits the consent dictionaries); it is started for the
// current company with the connection's names on its command line, never with a password. Every
// granted use of a right marked as an export of personal data (KP_UPRAWNIENIE.RODO_Eksport) is
// written to RODO_HISTORIA_EKSPORTOW.

#include <QString>

class TVelmoRODO
{
public:
    // The maker's common folder and "/Velmo RODO".
    static QString Folder();
    // The program file in that folder.
    static QString SciezkaProgramu();
    static bool CzyZainstalowany();
    // The one argument of the program: "server","database",2,company,day,time,login,,encrypted,trusted
    // (names in double quotes with inner double quotes doubled; the password field stays empty).
    static QString Argumenty();
    // Checks "KP.Inne.VelmoRODO", refuses when the program is not installed, starts it and does
    // not wait. Raises EQuenta on a refusal or when the program does not start.
    void Uruchom();
};

// One row of the export register: the current company and the signed-in user with the name and the
// description of the export. A failed write goes to the event log and stops nothing.
void ZapiszEksportRODO(const QString& nazwa, const QString& opis);
// The register row of a granted right when the right exports personal data (its text as the name,
// its place in the rights tree, or "Uprawnienie:" and the code, as the description); nothing for
// any other code. The export rights are read once per signed-in user and database.
void RejestrujEksportRODO(const QString& kod);

// The consent windows (lists 152 and 153, consent form 154), the launcher's command and the
// register's hooks into the rights check and the pictures of windows.
void RegisterGdpr();
