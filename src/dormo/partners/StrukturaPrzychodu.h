#pragma once
// A partner's income in the months of a year: the ledger of each of his companies taken at his
// share of the stock-taking in force on the entry's day, the stock differences, his own social
// contributions and the suspended months; the year's totals follow as the last row. From 2022 the
// same figures, cumulated, give the monthly health-contribution base.

#include <vector>

#include <QDate>

class TADOConnection;

namespace Dormos {

// One month (or, last, the year) in grosze.
struct TMiesiacPrzychodu
{
    QDate Poczatek;
    qint64 Przychod = 0, Koszty = 0, Remanent = 0, ZusS = 0, Dochod = 0, Strata = 0;
    qint64 PrzychodN = 0, KosztyN = 0, RemanentN = 0, ZusSN = 0, DochodPoprzedni = 0, DochodZus = 0, PodstawaZus = 0;
    bool Zawieszone = false;
};

// Twelve month rows and the year's totals; nothing when the partner has no share in any company.
// Under the health rules a positive stock difference of 2022 is left out.
std::vector<TMiesiacPrzychodu> StrukturaPrzychodu(TADOConnection& connection, int partner, int year, bool healthRules);

// The minimum health-contribution base of the day's month, in grosze: the minimum pay times the
// factor in force.
qint64 MinimalnaPodstawaZdrowotna(TADOConnection& connection, const QDate& day);

// Registers KP_X_StrukturaPrzychodu_2022, _2025 and _2026 (@IDUdzialowca, @Data, @Wariant,
// @Podatkowo: 1 the tax rules, 0 the health rules), KP_U_XRC_Update, and the menu command
// "mWMiesiacach".
void RegisterIncomeStructure();

} // namespace Dormos
