#pragma once
// A partner's income in the months of a year: the ledger of each of his companies taken at his
// share of the stock-taking in force on the entry's day, the stock differences, his own social
// contributions and the suspended months; the year's totals follow as the last row. From 2022 the
// same figures, cumulated, give the monthly health-contribution base.

#include <utility>
#include <vector>

#include <QDate>
#include <QString>

class TADOConnection;

namespace Dormos {

// One month (or, last, the year) in grosze.
struct TMiesiacPrzychodu
{
    QDate Poczatek;
    qint64 Przychod = 0, Koszty = 0, Remanent = 0, ZusS = 0, Dochod = 0, Strata = 0;
    qint64 PrzychodN = 0, KosztyN = 0, RemanentN = 0, ZusSN = 0, DochodPoprzedni = 0, DochodZus = 0,
           PodstawaZus = 0;
    bool Zawieszone = false;
};

// Twelve month rows and the year's totals; nothing when the partner has no share in any company.
// Under the health rules a positive stock difference of 2022 is left out.
std::vector<TMiesiacPrzychodu> StrukturaPrzychodu(TADOConnection& connection, int partner, int year,
                                                  bool healthRules);

// The minimum health-contribution base of the day's month, in grosze: the minimum pay times the
// factor in force.
qint64 MinimalnaPodstawaZdrowotna(TADOConnection& connection, const QDate& day);

// A period of one of the partner's companies over which his share stood still, within the
// statement's period; amounts in grosze, those of the company taken at his share.
struct TOkresUdzialu
{
    int Firma = 0;
    QDate Od, Do;
    qint64 RemanentP = 0, RemanentK = 0;
    double Udzial = 0; // percent
    qint64 Przychody = 0, Koszty = 0, Roznica = 0;
};

// The yearly health contribution of a partner over a period within one year, in grosze. Under the
// general rules and the linear tax (method 1) the base is the income, never below the months of
// insurance times the minimum base; under the flat rate (method 2) it is the months times the
// average pay of the last quarter of the year before times the multiplier of the revenue less the
// social contributions.
struct TSkladkaRoczna
{
    int Sposob = 0;
    std::vector<TOkresUdzialu> Okresy;
    std::vector<std::pair<int, QString>> Firmy; // the companies of the periods and their full names
    qint64 Przychody = 0, Koszty = 0, ZusS = 0, Roznica = 0, Podstawa = 0;
    double Stawka = 0; // percent
    qint64 Skladka = 0, Zaplacone = 0, DoZaplaty = 0, DoZwrotu = 0;
    int Miesiace = 0;
    qint64 WynagrodzenieSrednie = 0;
    double Mnoznik = 0;
};
TSkladkaRoczna SkladkaRoczna(TADOConnection& connection, int partner, const QDate& from, const QDate& to);

// Registers KP_X_StrukturaPrzychodu_2022, _2025 and _2026 (@IDUdzialowca, @Data, @Wariant,
// @Podatkowo: 1 the tax rules, 0 the health rules), KP_U_XRC_Update, KP_ZUS_SkladkaRocznaZUS_Z_U
// (@IDUdzialowca, @DataOd, @DataDo, @Tryb: the periods, the companies' names and the totals as three
// row sets) and the menu commands "mWMiesiacach" and "mZUSZRoczny".
void RegisterIncomeStructure();

} // namespace Dormos
