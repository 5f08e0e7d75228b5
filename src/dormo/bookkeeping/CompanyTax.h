#pragma once
// The tax parameters of the current company (TAktualnaFirma::ID) in the current month
// (MiesiacAktualny). Every call asks the database anew.

#include <QString>

struct TPodatkiFirmy
{
    // Income tax on a cash basis in the current month (the activity parameters in force).
    static bool GetCzyPITKasowy();
    // The switches of exactly the current year's activity row (none of an earlier year counts).
    static bool GetRC_XS();
    static bool GetPodwojnyLimit85();
    // Civil-law contracts show NIP or PESEL: the company option, only for a natural person.
    static bool GetNaUCPNipCzyPESEL();
    // The name of the company's default JPK database of this program; empty without one.
    static QString GetNazwaBazyJPK();
};
