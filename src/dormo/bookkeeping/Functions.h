#pragma once
// Shared bookkeeping operations of the domain windows: social-insurance rates at a date and the
// contribution-code picker; payroll, contribution and personal-data operations.

#include <QString>

#include "platform/vcl/DateTime.h"

struct TStawkiZUS;

namespace Dormos {

// --- Contribution rates and codes --------------------------------------------------------------

// Fills the record with the rates valid at the date for the current company: 1 when it holds
// them (all zeros for an empty date), 0 when no rates are defined for the date (after the alert
// "Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"; the record is left as it was).
int PobierzStawkiZUS(TStawkiZUS& stawki, TDateTime data);
// The same into the rates of the current work (the global StawkiZUS); an empty date is looked up
// like any other.
int WczytajStawkiZUS(TDateTime data);

// Lets the user choose a code of the official list (6 benefit and break codes, 7 basic insurance
// title codes, 14 pension right, 15 disability degree) with the current code selected. tekst, when
// given, goes in as the text of the list's search box and comes back as the chosen code's
// description; a cancelled choice returns the current code and an empty tekst.
QString WybierzKodZUS(int lista, const QString& kod, QString* tekst = nullptr);

// --- Payroll, contribution and personal-data operations ----------------------------------------

// The employer's PPK contributions of the company paid on the date: of payroll lists (basic and
// additional) and of civil-law contracts. The four sums are set to 0 first; idText receives the
// ids of the payroll-list positions as "(0,id,id…)", which is also returned. A failing read
// raises (the sums must not look like zeros).
QString PobierzSkladkiPPK(int idFirmy, double& listaPodstawowa, double& listaDodatkowa, TDateTime data,
                          double& umowaPodstawowa, double& umowaDodatkowa, QString& idText);

// The monthly health contribution (skladka true) or its base of a flat-rate taxpayer from 2022:
// the average pay of the fourth quarter of the year before times 60 % when the yearly revenue
// less social contributions does not exceed 60 000 zł, 100 % up to 300 000 zł and 180 % above,
// times the health rate for the contribution. Dates before 2022 give 0. A missing average pay or
// health rate shows its alert and gives 0. Not rounded.
double ObliczPodstaweZdrowotnej(bool skladka, TDateTime data, double przychod, double skladkiSpoleczne);

// The lowest rate of the income-tax scale at the date: before 1 July 2022 a rate of 12 becomes
// 17, from that day 17 becomes 12; any other rate comes back unchanged.
double StawkaPITWgDaty(double stawka, TDateTime data);

// The birth date a PESEL number holds, or the empty date after the information "Uwaga!
// Prawdopodobnie numer PESEL … jest błędny !" when its date (or, for a full 11-digit number, its
// check digit) is wrong. Texts shorter than six characters give the empty date silently.
TDateTime DataUrodzeniaZPESEL(const QString& pesel);

// How many kinds of additional payroll components the company uses in the month (the procedure
// KP_SD_DrzewoUzycia); a failure is shown and counts 0.
int PoliczUzycieSkladnikowDodatkowych(int idFirmy, int idListy, int idPozycji, TDateTime data);

// The income-tax relief of the employee at the date (procedure KP_P_CzyUlga for kinds 0 to 3):
// the first kind that applies, -1 for none. Failures reach the caller.
int PobierzUlgiPracownika(int idPracownika, TDateTime data);

} // namespace Dormos
