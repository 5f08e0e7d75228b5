#pragma once
// Small services around stored declarations that the declaration form, the register, the filing
// and the notices use: whether a company's period falls under JPK with quarterly VAT, the metric
// of a declaration, printing stored declarations, whether a template is filed electronically for
// an owner and who signs it, the note that a declaration was read from storage, and the readers
// of what the forms engine holds (values, messages, XML).

#include <QDate>
#include <QList>
#include <QString>

#include "dormo/declarations/Declarations.h"

// The numbers of messages of each type (I, W, E, V), as a declaration keeps them.
struct TLicznikiKomunikatow
{
    int Informacje = 0;
    int Ostrzezenia = 0;
    int Bledy = 0;
    int BledyED = 0;
};

// Whether the company's declarations of the date fall under JPK with quarterly VAT: the company
// keeps JPK from a date (KP_DATA_JPK) of 1 July 2016 or later, the date is neither before it
// nor before July 2016, and the current company settles VAT quarterly at the date.
bool CzyKwartalnyVATWJPK(int idFirmy, const QDate& data);
// The declaration described in one line; empty when there is none.
QString MetrykaDeklaracji(int idDeklaracji);

// Prints a stored declaration into the PDF file, or on the default printer. Raises "Deklaracja
// ID:<id> lub jej wzorzec nie istnieje" when the declaration or its template is missing.
void DrukujDeklaracjeDoPliku(int idDeklaracji, const QString& plik);
void DrukujDeklaracjeBezposrednio(int idDeklaracji);

// Replaces the declaration's note that its data were read from storage with one naming this
// moment. Raises the database's error.
void DodajKomunikatDeklaracjaOdczytana(int idDeklaracji);

// The forms engine's current messages, refilled into the list (texts and descriptions with every
// apostrophe as a blank), and their numbers by type.
TLicznikiKomunikatow PobierzKomunikatyFormularza(TBledyDeklaracji& lista);
// The forms engine's current values, refilled into the list with the groups of their modules;
// values before the first module have none. Returns the number of items.
int PobierzWartosciFormularza(TPolaDeklaracji& lista);
// The XML of the engine's current form.
QString PobierzXMLFormularza();
// The value of the first item of that name, empty when there is none; with usun the item leaves
// the list.
QString PobierzParametrZListy(const QString& nazwa, TPolaDeklaracji& lista, bool usun);

// The employee who answers for the template's declarations of the owner (KP_ODPOWIEDZIALNOSC,
// scope 5): partners' templates keep him under the partner's negative id. 0 when none.
int OdpowiedzialnyZaDeklaracje(int idWlasciciela, int idWzorca);

// Owner kinds of the e-filing options (UdzialowiecProgramFirma of the option rows).
namespace RodzajWlasciciela {
inline constexpr int Udzialowiec = -1;
inline constexpr int Firma = 1;
inline constexpr int Pracownik = 2;
} // namespace RodzajWlasciciela
// Whether the template's declarations are filed electronically for the owner: 0 when electronic
// filing is switched off (or the owner's options do not name the type), -1 when the template is
// no e-declaration, 1 when the owner's "UzywajEDeklaracji" options of its kind name the type.
// An owner id of 0 is the current partner or company, as the context is; a given owner is of the
// given kind (0: a company).
int CzyWzorzecObslugujeEDeklaracje(int idWzorca, int idWlasciciela = 0, int rodzajWlasciciela = 0);
