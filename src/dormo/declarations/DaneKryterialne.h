#pragma once
// The criteria data of one declaration: what the opening of a declaration fixes before the forms
// engine or the e-forms engine starts (type, owner, period, template) and what the e-forms
// engine's start document is made from. A plain value, copied into the form object.

#include <cstdint>

#include <QString>

#include "platform/vcl/DateTime.h"

class TDaneKryterialne
{
public:
    // All defaults, then the declaration id with its e-forms declaration.
    explicit TDaneKryterialne(int idDeklaracji = -1);

    int IdEDeklaracji = -1;
    int IdDeklaracji = -1; // -1: not created yet
    int TypDeklaracji = 0;
    // -1 partner, 1 company, 2 an employee's declaration (ZAP-3).
    std::int16_t RodzajWlasciciela = 0;
    int IdWlasciciela = 0;
    // The extra key: the employee, or a UPL-1's and OPL-1's choice of PIT (1) or VAT (6).
    int IdPracownika = 0;
    int IdKorygowanejVATUE = 0;
    // The quarterly flag of PIT-5 and PIT-5L.
    int Znacznik = 0;
    int DaneZewnetrzne = 0;
    int IdWzorca = 0;
    QString SciezkaWydruku;
    // The period; for PIT-11, IFT-1 and IFT-1R the range stands reversed (its end first). An
    // empty end is the month of the start.
    TDateTime DataPoczatkowa;
    TDateTime DataKoncowa;
    QString IdPojazdow;
    int IdWersji = 0;

    // The declaration, and its e-forms declaration (-1 when it has none).
    void SetIdDeklaracji(int id);
    // The e-forms declaration, and the declaration that holds it (-1 when none does).
    void SetIdEDeklaracji(int id);
};
