#pragma once
// Opening a declaration of a type in its form, as the summing hands a range over to the summing
// declarations of the later years. The declaration forms register their opener per type here as
// they are built; until a type has one, opening it tells the user that the form is not available
// yet and gives 0, the result of an opening that did not take place.

#include <functional>

#include <QDate>
#include <QString>

// What the opener of a declaration is given.
struct TOtwarcieDeklaracji
{
    int Typ = 0;
    int IdDeklaracji = -1; // -1: a new declaration
    int IdWzorca = -1;     // -1: the template of the type in force
    // The employee of a one-employee declaration; for the summing types 501, 506, 504 and 507 the
    // choice of "Sumuj dokumenty" (0 posted entries, 1 the buffer).
    int Osoba = 0;
    bool Drukuj = false;
    bool DrukujPotwierdzenie = false;
    QString Tekst;
    int Tryb = 0; // with Drukuj: 6 to the printer, 7 into Plik
    QString Plik;
    QDate OkresOd;
    QDate OkresDo;
    int Liczba = 0;
};

using TOtwieranieDeklaracji = std::function<int(const TOtwarcieDeklaracji&)>;

// A later registration of a type replaces an earlier one; an empty opener removes it.
void RegisterEDeclarationForm(int typ, TOtwieranieDeklaracji otworz);
// Opens the declaration through the registered opener and gives what it gives; without one shows
// the not-available message naming the declaration and gives 0.
int OpenEDeclaration(const TOtwarcieDeklaracji& deklaracja);
// The declaration's name in that message ("Sumowanie księgi za wskazany okres").
QString NazwaDeklaracji(int typ);
