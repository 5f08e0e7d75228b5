#pragma once
// A partner's income-tax advance and flat-rate tax computed from the books, the families of the
// calculation forms ZPIT-5 (scale), ZPIT-5L (19 %), PIT-RC and PIT-RCN (flat rate).
//
// The advance: the revenue and costs of each of the partner's companies kept as a ledger (or a
// rental register) from 1 January to the end of the period, times the partner's share in force at
// the period's end; less losses of earlier years, exempt income (the reliefs of the advance-form
// register) and social contributions, each from the partner's registers for the same days, and on
// the linear rate the health contributions paid, within the year's limit, when the partner's
// parameters of the year ask for it; the base in whole złoty, the tax by the year's scale or at
// 19 %, and the advances due from the latest proper advance form of the year. Amounts are whole
// grosze (qint64) until the base and the tax, which are whole złoty (art. 63 § 1 of the Tax
// Ordinance).

#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class TADOConnection;

namespace Dormos {

struct TZaliczkaPIT5
{
    qint64 Przychod = 0; // grosze
    qint64 Koszty = 0;
    qint64 StratyLatUbieglych = 0;
    qint64 Zwolniony = 0;
    qint64 Skladki = 0;
    qint64 SkladkiZdrowotne = 0; // the linear rate's deduction
    qint64 Podstawa = 0; // whole złoty from here
    qint64 Podatek = 0;
    qint64 ZaliczkiNalezne = 0;
    qint64 DoZaplaty = 0;
    bool TylkoNajem = false; // rental activity only

    qint64 Dochod() const { return qMax<qint64>(Przychod - Koszty, 0); }
};

// One company of the partner's in the year to `to`: its revenue and costs kept as a ledger (or as
// a rental register, Najem) from 1 January to `to`, times the share in force at `to`, in grosze.
struct TDzialalnoscUdzialowca
{
    int IdFirmy = 0;
    double Udzial = 0; // percent
    bool Najem = false;
    qint64 Przychod = 0;
    qint64 Koszty = 0;
};
std::vector<TDzialalnoscUdzialowca> DzialalnosciUdzialowca(TADOConnection& connection, int idUdzialowca, const QDate& to);

// The health contributions the partner paid (items of the register marked paid) counted for the
// days, and the year's limit of their deduction on the linear rate, in grosze. The limit is the
// one of the contribution rates in force at the year's end; a year without one raises.
qint64 ZaplaconeSkladkiZdrowotne(TADOConnection& connection, int idUdzialowca, const QDate& od, const QDate& doDnia);
qint64 LimitOdliczeniaZdrowotnej(TADOConnection& connection, int rok);

// The exempt income the advance deducts, in grosze: the PIT-0 exemption items of the register
// (together at most the yearly limit of exempt revenue, and never more than the revenue) exempt
// that revenue, and with it the matching part of the income: the costs fall on the exempt and
// the taxed revenue in proportion, since no cost of exempt revenue is deductible (art. 23 ust. 1
// pkt 56 of the income-tax act); other exempt income of the register besides; never more than
// the income.
qint64 DochodZwolniony(qint64 przychod, qint64 koszty, qint64 zwolnieniaPIT0, qint64 inneZwolnione);

// The tax by the year's scale (with its reducing amount) of a base in whole złoty, in grosze.
qint64 PodatekWgSkaliWGroszach(TADOConnection& connection, qint64 podstawaZl, int rok);

// The advance of the partner for the period ending on `to` (the year is to's). Reads are bound and
// a failing one raises: an advance is never computed from an answer that stands for an error.
TZaliczkaPIT5 ObliczZaliczkePIT5(TADOConnection& connection, int idUdzialowca, const QDate& to, bool liniowy);

// The flat-rate tax of the partner for the days (from the start of the year when narastajaco):
// the amounts the PIT-RC and PIT-RCN forms hold, and what is left to pay as their formulas have it.
struct TRyczaltPITRC
{
    qint64 Przychod = 0; // grosze
    qint64 Odliczenia = 0;
    qint64 Podstawa = 0; // whole złoty
    qint64 Podatek = 0;  // whole złoty
    qint64 OdliczeniaOdPodatku = 0; // grosze
    qint64 Wplacone = 0;            // grosze
    // The revenue taxed at each rate, by the form's field of the rate (P_Przychod17 …), in grosze.
    std::vector<std::pair<QString, qint64>> PrzychodWgStawek;

    qint64 DoZaplaty() const;
};
TRyczaltPITRC ObliczPITRC(TADOConnection& connection, int idUdzialowca, const QDate& od, const QDate& doDnia,
                          bool narastajaco);

// A form's amount as stored (numeric text) in grosze, and an amount in grosze (or whole złoty) as
// a form holds it.
qint64 GroszePola(const QVariant& value);
QString TekstKwoty(qint64 value, bool zloty);

// The whole złoty of an amount in grosze by art. 63 § 1: under 50 grosze down, from 50 up.
qint64 CaleZlote(qint64 grosze);

// Registers the families ZPIT5, ZPIT5L, PITRC and PITRCN with the declaration computation.
void RegisterAdvanceDeclarationFamilies();

} // namespace Dormos
