#pragma once
// How one payroll position or contract bill was calculated, as a tree of labelled amounts: gross
// pay, social contributions, the health contribution, the tax advance with its base down to the
// revenues, and the amount due. Fifteen sections are built one after another, each alone; a
// section that explains an amount of another is copied in whole under it, and five of them form
// the top level.
//
// The tree explains the calculation it is given: the record after the run and the figures that
// the calculation object kept of its 2022-rules run (all zero when it ran only the older rules),
// so a tree never mixes two calculations. A failing read of the additional components is shown
// and ends the build with EAbort: nothing half built is returned.

#include <QString>

#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/ResultTree.h"

// The insured person's social contributions (pension, disability, sickness) and all six.
double SkladkiSpoleczneUbezpieczonego(const TParametryRozliczenia& r);
double SkladkiSpoleczneRazem(const TParametryRozliczenia& r);

// The formula text of the middle-class relief for its base.
QString FormulaUlgiKlasySredniej(double podstawa);

// The five top-level branches: "Wynagrodzenie brutto", "Składki ZUS społeczne", "Składka ZUS
// zdrowotna pobrana", "Zaliczka na podatek", "Należność".
TDrzewoWynikow BudujDrzewoRozliczenia(const TParametryRozliczenia& r, const TWartosciDrzewaLP22& wartosci);
TDrzewoWynikow BudujDrzewoRozliczenia(const TParametryRozliczenia& r, const TObliczenieLP& obliczenie);
// The same tree as its saved text.
QString BudujWynikiRozliczenia(const TParametryRozliczenia& r, const TObliczenieLP& obliczenie);
