#pragma once
// The one entry of every command that opens or creates a declaration: summing types go to the
// period summary, new declarations from October 2006 on and every declaration of a current
// template (id 49 or more) to the forms engine (OpenEDeclaration), the rest to the declaration
// libraries of their period. Before a library runs: the VAT registers of a VAT-7, the monthly
// and quarterly VAT-7s of the period, the template of the type and period, and the question
// whether a declaration kept in an older template is made anew in the newer one.
//
// The libraries of the old templates are not shipped: a library is a handler compiled into the
// program under its name (none is registered), never a file loaded from a folder.

#include <functional>

#include <QDate>
#include <QString>

class TADOCommand;

// Where a request goes: the period summary, the forms engine or the library of its template.
enum class TTrasaDeklaracji
{
    Sumowanie,
    Formularze,
    Biblioteka,
};
// By the request and the first day of the current accounting month.
TTrasaDeklaracji TrasaDeklaracji(int typ, int idDeklaracji, int idWzorca, bool zEFormularzy, const QDate& miesiac);

// The result of a library's Execute: the id of the saved declaration (positive), 0 nothing done,
// -1 for any negative result; 0 also when a check stopped the call or the summing dialog ran.
int OpenDeclaration(int typ, int idDeklaracji, int idWzorca, int idPracownika, bool zEFormularzy);

// The library of an old template: its name, empty for a template without one.
QString NazwaBibliotekiDeklaracji(int idWzorca);
// The template of a type for the period by the libraries' table (year, month, the company's
// quarterly-VAT flag); types outside the table keep the template given.
int WzorzecDlaOkresu(int typ, int rok, int miesiac, int kwartalnyVAT, int idWzorca);

// What Execute is given: the period, the employee, the rights of the type and the lock of the
// period's month, and the program's services the library may call back.
struct TDeklaracjaData
{
    std::function<int(int licznik)> NextMaxID;
    std::function<TADOCommand*(QObject* wlasciciel)> NowePolaczenie;
    std::function<bool(int rodzajEwidencji)> PokazEwidencje;
    quint16 Miesiac = 0;
    quint16 Rok = 0;
    int IdPracownika = 0;
    int Znacznik = 3;
    bool PrawoOblicz = false;
    bool PrawoObliczZFormularza = false;
    bool PrawoZapiszIDrukuj = false;
    bool PrawoZapisz = false;
    bool OkresZablokowany = false;
    QString RodzajAdresu; // "S" or "D" for PIT-5 and PIT-5L, empty otherwise
};
// The record for the type and period: rights and lock as the type's row of the table says.
TDeklaracjaData DaneDeklaracji(int typ, int rok, int miesiac, int idPracownika);

// A library's Execute: the declaration id (-1 new) and the record.
using TExecuteDeklaracji = std::function<int(int idDeklaracji, TDeklaracjaData& dane)>;
// A handler for a library name (case as the table spells it); an empty one removes it.
void RegisterDeclarationLibrary(const QString& nazwa, TExecuteDeklaracji execute);
// Binds the library of the name for the next Execute; raises "Błąd podczas ładowania deklaracji
// <name>.\n" and the reason when there is none. Returns where it came from.
QString ZaladujBibliotekeDeklaracji(const QString& nazwa);

// Shows the partner's deduction register of the kind modally; whether an item of it changed.
bool DeklaracjaPokazEwidencje(int rodzajEwidencji);

// While alive, the signed-in user's surname, first name and phone are those of the declaration
// author configured for the type and the current owner (when one is); back at the end, however
// the scope ends.
class TZmienUzytkownika
{
public:
    explicit TZmienUzytkownika(int typDeklaracji);
    ~TZmienUzytkownika();
    TZmienUzytkownika(const TZmienUzytkownika&) = delete;
    TZmienUzytkownika& operator=(const TZmienUzytkownika&) = delete;

private:
    QString m_nazwisko;
    QString m_imie;
    QString m_telefon;
};

// The main window's declaration commands and the old-template route of the forms engine go
// through OpenDeclaration.
void RegisterDeclarationRouting();
