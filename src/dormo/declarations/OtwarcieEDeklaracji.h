#pragma once
// Creating, opening, previewing and printing a declaration of the current templates: the one
// operation every command that opens such a declaration ends in. Before the engine starts it runs
// the checks and questions of the declaration's type in a fixed order (each may stop it), fixes
// the period and the owner, offers the stored declarations of the period, chooses the template
// version; after the engine it links the contractor VAT-status verifications to the declaration
// and has the open declaration lists read their rows again. Also the copy of a declaration and
// the small checks before a declaration opens.

#include <functional>

#include <QString>

#include "platform/vcl/DateTime.h"

class TDaneKryterialne;

// The operation's arguments; the defaults are those of a new declaration opened for editing.
struct TOtwieranaDeklaracja
{
    int Typ = 0;
    int IdDeklaracji = -1; // -1: a new declaration
    int IdWzorca = -1;     // -1: the template in force (a new one) or the declaration's own
    // The employee of a payroll declaration; for the summing declarations whether posted (0) or
    // buffered (1) entries are summed. Non-zero makes the owner kind an employee's.
    int Klucz = 0;
    bool Drukuj = false;
    bool DrukujUPO = false;
    // The register's marked rows (ids, comma-separated) when it prints them: handed to the read
    // of the stored declaration.
    QString Zaznaczone;
    int TrybWydruku = 0; // 0 none (a preview when printing), 6 the printer, 7 the file Plik
    QString Plik;
    TDateTime DataOd; // a period the caller knows already; empty otherwise
    TDateTime DataDo;
    bool RejestrujZmiane = false;
};

// The id of the declaration created, saved, opened or viewed; -1 when the engine ran and nothing
// was saved; 0 when a check, a question or a dialog stopped it (-1 also for a cancelled PIT or
// VAT choice). A refused print right and the failures of the template choice, the read and the
// save raise.
int OpenEDeclaration(const TOtwieranaDeklaracja& deklaracja);

// The context the forms engine is given for the type: the owner, the signed-in user, a value
// and three dates by the type's table; types without a row get none.
void UstawKontekstFormularza(const TDaneKryterialne& dane);

// The forms engine made ready for the declaration: its computation (the template's procedure),
// context and window.
void PrzygotujSilnikDeklaracji(const TDaneKryterialne& dane, const QString& procedura);

// True: stop. A PIT-11 of an employee with bills of contracts for specific work of the current
// year that claim one of the reliefs, when the user does not want to go on.
bool SprawdzUmowyODzieloPIT11(int typ, int idPracownika);
// Set just before each PIT-RC made by the verification of PIT-RC declarations: that PIT-RC shows
// no rental notice. Every PIT-RC check clears it.
extern bool WeryfikacjaPITRCWToku;
// True: stop. The rental notice of a new PIT-RC of a partner with a rental activity, cancelled.
bool SprawdzNajemPITRC(int typ, TDateTime dataOd, int idUdzialowca);
bool CzyWsrodDzialalnosciNajem(int idUdzialowca, TDateTime data);
// 1 go on, 0 stop; sets the JPK files flag of the criteria data.
int ZapytajOImportJPK(int idDeklaracji, int typ, TDaneKryterialne& dane);
// The vehicles chosen for a VAT-26, comma-separated; "0" when none was chosen.
QString WybierzSamochodyVAT26();

// Brings a stored declaration into the current layout: one the forms engine keeps under a
// template the e-forms engine now makes becomes an e-forms declaration (raises the database's
// error, and then nothing is changed).
bool KonwertujNaEFormularz(int idDeklaracji);
// A copy of the stored declaration, in one transaction; its id, or 0 or less for no copy.
int KopiujDeklaracje(int idDeklaracji);

// The partner's income-tax method in the date's year: 1 general rules.
int KP_GetTypDzialalnosciUdzialowca(int idUdzialowca, TDateTime data);
// Whether the partner who paid fixed (simplified) advances in an earlier year has not yet given
// the year's amount: no taxation row of the year, and the latest earlier one names an amount.
bool KP_D_CzyUzupelnicKwoteUpr(int idUdzialowca, int rok);

// Filled at start by the subsystems that depend on this one: the e-forms engine (for a template
// with an e-forms definition OpenEDeclaration hands it the creation, view or edit, with its
// history record), the question about imported JPK VAT files of a VAT-7 (true on OK, with the
// flag), and the opening of a stored declaration of the old per-period templates (ids below 49).
// A program started without one refuses an e-forms template, leaves the JPK flag 0 and tells an
// old declaration it has no library.
extern std::function<int(TDaneKryterialne& dane, const TOtwieranaDeklaracja& deklaracja)> OtworzEFormularz;
extern std::function<bool(int idFirmy, TDateTime dataOd, TDateTime dataDo, const QString& folder, bool& dodajPliki)>
    PytanieOJPKVAT;
extern std::function<int(int typ, int idDeklaracji, int idWzorca, int klucz)> OtworzDeklaracjeStarymWzorcem;

// Registers the operation for every declaration type, the main window's declaration commands
// and the sole-owner companies' dialog.
void RegisterDeclarationOpening();
