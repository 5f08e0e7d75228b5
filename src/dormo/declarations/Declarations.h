#pragma once
// The declaration records as the rest of the program meets them: the kinds of the declaration
// lists, the field values and messages carried between the forms engine and the database, the
// filing states of paper declarations, and the registration of the declaration windows.

#include <QChar>
#include <QList>
#include <QString>

namespace DeclarationKinds {
// The lists over stored declarations: the register, the e-declarations, the employees' register.
inline constexpr int Deklaracja = 30;
inline constexpr int EDeklaracja = 98;
inline constexpr int DeklaracjePracownikow = 99;
// The declaration types, and the tax offices by their official code.
inline constexpr int TypDeklaracji = 151;
inline constexpr int UrzadSkarbowyKod = 97;
// The identifier counter of stored declarations: a new one takes its result plus one.
inline constexpr int Licznik = 30;
} // namespace DeclarationKinds

// Whose declaration a type makes (`dotyczy` of KP_TYP_DEKLARACJI).
namespace Dotyczy {
inline constexpr int Udzialowiec = 1;
inline constexpr int Firma = 2;
inline constexpr int Pracownik = 3;
} // namespace Dotyczy

// One field value of a declaration: its name ("Formularz" for the start of a form module, whose
// name is then the value), the value and the three-digit group of its module (POLE_ODNOSNIKA).
struct TPoleDeklaracji
{
    QString Nazwa;
    QString Wartosc;
    QString Grupa;

    static inline const QString ZnacznikModulu = QStringLiteral("Formularz");
    // The longest value a field keeps; a longer one is stored cut.
    static constexpr int MaksymalnaDlugosc = 4999;

    bool JestZnacznikiemModulu() const { return Nazwa == ZnacznikModulu; }
    // Whether the value is stored at all: one empty after trimming is not.
    bool DoZapisu() const { return !Wartosc.trimmed().isEmpty(); }
    // The value as it is stored.
    QString WartoscDoZapisu() const { return Wartosc.left(MaksymalnaDlugosc); }
};
// The fields of a declaration in the form's order; a name may occur once per module.
using TPolaDeklaracji = QList<TPoleDeklaracji>;

// Gives every field the group of the module it follows: the marker of module k (counted from 0)
// "000" for the first and k·10+9 ("019", "029" …) for the others, the fields after it (k+1)·10
// ("010", "020" …); fields before any module have none.
void NadajGrupyPol(TPolaDeklaracji& pola);

// One message of a declaration: its type I information, W warning, E error, V error of the
// electronic declaration, and where it comes from and what it offers.
struct TPoleBledu
{
    QChar Typ;
    QString Zrodlo;
    QString Nazwa;
    QString Tekst;
    QString Opis;
    QString Pole;
    QString Przycisk;
    QString Procedura;
};
using TBledyDeklaracji = QList<TPoleBledu>;

// The filing state of a declaration (Status_KOD) with the text stored beside it.
struct TStatusDeklaracji
{
    int Kod = 0;
    QString Tekst;
};
namespace StatusDeklaracji {
inline constexpr int NieDotyczy = 0;
inline constexpr int Robocza = 800;
inline constexpr int GotowaDoZatwierdzenia = 801;
inline constexpr int Zatwierdzona = 803;
inline constexpr int Wyslana = 899;
inline constexpr int ERobocza = 900;
inline constexpr int EGotowaDoPodpisania = 901;
inline constexpr int EWylaczona = 902;
} // namespace StatusDeklaracji
// The state a paper declaration takes at its save, by the option StatusPapierowych: 0 "Nie
// dotyczy", 1 "Robocza", 2 "Gotowa do zatwierdzenia", 3 "Zatwierdzona", 4 "Wysłana"; any other
// value "Nie dotyczy".
TStatusDeklaracji StatusPapierowejDeklaracji(int statusPapierowych);

// Registers the list of declaration types (151), the tax offices by code (97), the declaration
// configuration, the type list of the offices' printout with its report, the opening of
// declarations with the main window's declaration commands, the list of e-declarations (98) with
// its printout, and what a deleted declaration takes with it.
void RegisterDeclarations();
