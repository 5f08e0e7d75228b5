#pragma once
// The database's answers the payroll calculation asks by name: the first day of a month, an
// employee's scale rate, the benefit codes of a group and the PPK rules of companies and
// employees. Each runs on the caller's connection with bound values, so it sees the rows of the
// caller's open transaction; a failing statement raises EADOError.

#include <optional>
#include <unordered_map>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The first day of the date's month.
TDateTime KP_BeginOfMonth(TDateTime date);
// The first day of the month after the date's.
TDateTime BeginOfNextMonth(TDateTime date);

// The employee's rate of the income-tax scale in percent: the rate of the highest bracket of the
// scale of the year (the latest scale not after it) that his tax bases reach. Counted are the
// bases of his positions and bills of the year dated before the month, and the base given for
// the month. 0 when the year has no scale.
double KP_GetStawkaPDPracownika(TADOConnection& connection, int idPracownika, int rok, int miesiac,
                                double podstawa, int rokSkali);
// The parts of that rate for callers that answer many positions: the employee's tax bases of the
// year dated before the month; the same for every employee of a company in one statement; the
// brackets of the scale of a year (ascending lower bounds) and the rate an income reaches in them.
double KP_PodstawyPDPrzedMiesiacem(TADOConnection& connection, int idPracownika, int rok, int miesiac);
// The sums of a column of the positions and bills of the employees dated from a day to another
// (that one included or not), 0 for an employee without any.
enum class KolumnaSumy
{
    POOP, // the tax base
    PUER, // the pension and disability base
};
std::unordered_map<int, double> KP_SumyPozycjiPracownikow(TADOConnection& connection, KolumnaSumy kolumna,
                                                           const QList<int>& pracownicy, QDate od, QDate doDnia,
                                                           bool zDniemKonca);
std::unordered_map<int, double> KP_PodstawyPDPracownikowPrzedMiesiacem(TADOConnection& connection,
                                                                        const QList<int>& pracownicy, int rok,
                                                                        int miesiac);
struct ProgSkaliPD
{
    double WartoscOd = 0.0;
    double Stawka = 0.0;
};
std::vector<ProgSkaliPD> KP_SkalaPD(TADOConnection& connection, int rokSkali);
double StawkaSkaliPD(const std::vector<ProgSkaliPD>& skala, double dochod);

// The benefit codes of a group ("SWW", "~SWW", "ZM").
QStringList KP_HR_KodySwiadczen(TADOConnection& connection, const QString& grupa);

// Whether the company pays PPK contributions at the date (its PPK start date has come).
bool VELMO_PPK_CZY_FIRMA_PODLEGA(TADOConnection& connection, int idFirmy, TDateTime data);
// Whether the employee is a PPK participant at the date: enrolled by then, not resigned.
bool VELMO_PPK_CZY_UCZESTNIK_PODLEGA(TADOConnection& connection, int idPracownika, TDateTime data);

// The employee's five PPK percents at the date.
struct ProcentySkladekPPK
{
    double podstawowa_pracodawcy = 0.0;
    double dodatkowa_pracodawcy = 0.0;
    double podstawowa_uczestnika = 0.0;
    double dodatkowa_uczestnika = 0.0;
    double obnizona_uczestnika = 0.0;
};
// None when he is no participant at the date.
std::optional<ProcentySkladekPPK> VELMO_PPK_PROCENTY_SKLADEK(TADOConnection& connection, int idPracownika,
                                                            TDateTime data);

// The month (its first day) in which the employer pays the PPK contributions of pay paid at the
// date: the next month, as art. 28 ust. 2 of the act on employee capital plans has them paid by
// the 15th day of the month after the one in which they were withheld. None when the employee's
// company does not pay PPK at the date or he is no participant then.
std::optional<TDateTime> KP_PPK_McSklPracodawcy(TADOConnection& connection, int idPracownika, TDateTime data);

// The payroll lists (each once, in key order) that the positions of header type 1 belong to.
QList<int> PayrollListsOfPositions(TADOConnection& connection, const QList<int>& positions);

void RegisterPayrollProcedures();

} // namespace dormo::database
