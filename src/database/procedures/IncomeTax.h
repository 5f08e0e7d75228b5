#pragma once
// The database's income-tax functions: the tax of a yearly income by the scale of the tax year
// (KP_STAWKA_PD with the rules of art. 27 of the income-tax act for that year), the tax advances
// of a partner at a date, and the partner's activities of a record kind. Each runs on the
// caller's connection and is also registered as a procedure by name; the tax functions answer
// one row with the column "Podatek". A year without a scale raises EADOError, as does a failing
// statement.

#include <vector>

#include <QDate>
#include <QList>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The tax of the yearly income by the scale of the year (the latest scale not after it), in
// grosze precision, never below 0. The same for every tax year; the names the program calls
// by year (KP_D_ObliczPodatek to 2016, KP_DN_PD2017, KP_DN_PD2018, KP_DN_PD2019 from 2019, which
// takes the year too) all answer with it.
double PodatekWgSkali(TADOConnection& connection, double dochod, int rok);

// The advance of the tax on the income since the start of the year at the date: a partner taxed
// at the linear rate in that year pays 19 %; otherwise the scale of the year with a fixed
// reducing amount (the amount of the lowest threshold; up to 30 June 2022 17 % less 5100 zł, above
// 120 000 zł 15 300 zł + 32 %).
double KP_DN_ZPD2017(TADOConnection& connection, double dochod, TDateTime data, int idUdzialowca);

// The advance of the tax on the income of one month at the date: 19 % for the linear rate,
// otherwise the lowest rate of the scale at the date less a twelfth of the reducing amount of
// the advances.
double KP_DN_ObliczZaliczke(TADOConnection& connection, double dochod, TDateTime data, int idUdzialowca);

// Whether the partner pays the linear tax (art. 30c) in the year: the partner's parameters in
// force in the year.
bool CzyPodatekLiniowy(TADOConnection& connection, int idUdzialowca, int rok);

// The partner's companies (kept by this program) whose record kind in the date's year is the
// given one (1 ledger, 2 rental, 3 flat rate), whose activity runs in the date's month and in
// whose share division in force at the end of that month the partner holds a share.
QList<int> KP_D_DzialalnosciZDatami(TADOConnection& connection, int idUdzialowca, int rodzaj, TDateTime data);

// One period of a constant share of the partner in one company: the days it covers (the
// company's activity within the share division's days) and the share in percent.
struct TOkresDzialalnosci
{
    int IdFirmy = 0;
    QDate Od;
    QDate Do; // kOtwartaDzialalnosc when the activity has no end
    double Udzial = 0.0;
};
inline const QDate kOtwartaDzialalnosc(9999, 12, 31);

// The partner's activities of a record kind (3: the flat-rate register) with the share by date:
// one row per company and share division (a stock-taking's division lasts until the next one)
// in which the partner holds a share, for the companies kept by this program whose record kind in
// the date's year is the given one; only rows that reach into the date's year and begin by the
// end of the date's month. Rows by company, then by date. A failing read raises.
std::vector<TOkresDzialalnosci> KP_DzialalnosciZDatami(TADOConnection& connection, int idUdzialowca, int rodzaj,
                                                           TDateTime data);

// The housing relief a flat-rate partner may still deduct from revenue at the date: the
// unrealised housing reliefs he is entitled to (register 2001010041) and the housing expenses
// already deducted (register 2001010042), each summed over the items of the date's year up to
// the date; the relief at hand is the first less the second. Both 0 when the registers hold
// nothing.
struct TUlgiZostalo
{
    double UlgaLacznie = 0.0;
    double Wykorzystano = 0.0;
    double UlgaDyspozycyjna() const { return UlgaLacznie - Wykorzystano; }
};
TUlgiZostalo KP_U_3UlgiZostalo(TADOConnection& connection, int idUdzialowca, TDateTime data);

void RegisterIncomeTaxProcedures();

} // namespace dormo::database
