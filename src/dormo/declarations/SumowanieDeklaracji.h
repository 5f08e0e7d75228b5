#pragma once
// The summing of a range of the books as a form: SUM-XR (501, 506 on the cash basis) sums the
// ledger's columns for the range and the year to date, SUM-RC (504, 507) the flat-rate register's
// revenue per rate with its tax. One computation family, "SUMY", serves them all: the form's
// module names the layout (SUMXR2008, SUMXR2017, SUMXR2026, SUMRC; a K after SUMXR or SUMRC the
// cash basis), the field "Sumuj dokumenty" whether the posted entries or the buffer are summed.

#include <QDate>
#include <QString>

#include "database/procedures/LedgerSums.h"

class TADOConnection;

namespace Dormos {

// Which form the family is computing, read from its module's name.
struct TUkladSumowania
{
    bool Ksiega = false;  // SUM-XR; else SUM-RC
    bool Kasowe = false;  // the cash-basis positions
    int Wzor = 0;         // SUM-XR: 2008 (up to 2016), 2017 (2016 to 2025) or 2026
};
// False for a module of no summing form.
bool UkladSumowania(const QString& modul, TUkladSumowania& uklad);

// The ledger layout a company's year is kept in, as the forms name them: 2008, 2017 or 2026.
int WzorSumowaniaKsiegi(int year);

// A flat-rate slot's tax: the amount (grosze) at the rate (a percentage), rounded to the grosz.
qint64 PodatekRyczaltu(qint64 grosze, double stawka);

// Registers the family "SUMY" with the declaration computation.
void RegisterSummingDeclarationFamily();

} // namespace Dormos
