#pragma once
// A declaration in the forms engine: the engine prepared for a run, a stored declaration read
// into it, what the user saved written back as the declaration row with its values, messages and
// filing state, and the run itself from preparing the engine to saving by the form's answer.

#include <QList>
#include <QString>

#include "platform/vcl/DateTime.h"

// The forms folder, the count and store procedures, the form's window and its preview: before
// every run of the engine.
void PrzygotujSilnikFormularzy();

// Starts a new declaration of the form in the prepared engine: the proper one of its period,
// computed by the form.
void ZacznijNowaDeklaracje(const QString& formularz);

// Loads the stored declaration into the engine: its modules, each followed by its values, and
// its messages, in their saved order; values without their trailing blanks. Returns its template
// id, -1 when there is no such declaration. zaznaczone: the ids, comma-separated, of the
// declarations printed together with it (the register's marked rows): the read goes over each of
// them in turn, and the engine gets the declaration asked for. A text that is not a list of ids
// raises.
int OdczytajDeklaracje(int idDeklaracji, bool upo, bool drukuj, const QString& zaznaczone = {});

// The ids of a comma-separated list of declarations; raises when an item is not a number.
QList<int> IdentyfikatoryZaznaczonych(const QString& zaznaczone);

// Saves what the engine holds as the declaration: a new row (id -1, or update not allowed) or
// the stored one, in one transaction on the editing connection; a failure leaves nothing of the
// save and goes on to the caller. Returns the new declaration's id, 0 when the stored one was
// updated. Without historia the operation history is left to the caller (the e-forms engine's
// declarations are recorded by their opening, which knows whether one was created or edited).
int ZapiszDeklaracje(int typ, int idWlasciciela, int idDeklaracji, TDateTime dataOd, int idWzorca, int idPracownika,
                     TDateTime dataDo, bool aktualizacja, bool kwartalna, bool historia = true);

// One declaration as the engine runs it.
struct TDeklaracjaWSilniku
{
    int Typ = 0;
    int IdDeklaracji = -1; // -1 new
    int IdWzorca = -1;     // the template of a new declaration
    int IdWlasciciela = 0; // the company or the partner
    int IdPracownika = 0;
    TDateTime DataOd;
    TDateTime DataDo;
    bool Kwartalna = false;
    // With Drukuj the declaration is printed instead of opened: TrybWydruku 0 preview, 6 the
    // printer, 7 the file Plik (empty: the declaration's description in the temporary folder).
    bool Drukuj = false;
    int TrybWydruku = 0;
    QString Plik;
};

// Runs the declaration in the engine: prepares it, loads the template's form (new) or the stored
// declaration, and either prints it or opens its form and saves by the answer: 6 save, 7 save as
// new, 9 save as new and print, 10 save and print. Returns the saved declaration's id, -1 when
// nothing was saved. The open declaration lists read their rows again afterwards.
int UruchomDeklaracjeWSilniku(const TDeklaracjaWSilniku& deklaracja);
// Computes the stored declaration without its window and saves it in place as its form's save
// does (one transaction). The open lists are left to the caller.
void PrzeliczDeklaracjeBezOkna(int idDeklaracji);
// Prints each of the stored declarations in turn, in the given mode (see TDeklaracjaWSilniku).
void DrukujDeklaracje(const QList<int>& ids, int tryb, const QString& plik = {});
// The file a print of the declaration goes to when no file was named.
QString PlikWydrukuDeklaracji(int idDeklaracji);
