#pragma once
// The employer's declarations computed from the payroll, family "PLACE": the advances and the
// flat-rate tax withheld, by the month of the list's date (a list position) or of the bill's date
// (a bill of a civil-law contract), read from the results stored with each position and bill,
// never computed again.
//   ZPIT4, PIT4R    the advances: of employment (list positions) and of contracts taxed by the
//                   scale (bills of contracts that are neither flat-rate nor of a non-resident);
//   ZPIT8A, PIT8AR  the flat-rate tax of bills: art. 30 (KOD_IFT 0) and art. 29 ust. 1 (a
//                   non-resident's contract, KOD_IFT set; such a contract is always flat-rate);
//   PIT11           one person's revenue, costs, income and advances of employment and of contracts,
//                   the exempt revenue of the young, the contributions collected;
//   IFT1R           one non-resident's revenue and tax by the IFT position of the contract.
// Each total is summed exactly in grosze in one grouped statement.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The tax withheld in one month, in grosze.
struct PodatkiMiesiaca
{
    qint64 stosunekPracy = 0;
    qint64 umowyZlecenia = 0;
    qint64 zryczaltowanyArt30 = 0;
    qint64 zryczaltowanyArt29 = 0;
};

// The months of the range (1..12 of the range's year; a range over several years is refused).
QMap<int, PodatkiMiesiaca> PodatkiPlatnika(TADOConnection& connection, int company, const QDate& from, const QDate& to);

// One person's amounts for the PIT-11, in grosze.
struct PrzychodyPIT11
{
    qint64 pracaPrzychod = 0;
    qint64 pracaKoszty = 0;
    qint64 pracaZaliczka = 0;
    qint64 zwolnionyPrzychod = 0; // art. 21 ust. 1 pkt 148
    qint64 zwolnioneSpoleczne = 0;
    qint64 umowyPrzychod = 0;
    qint64 umowyKoszty = 0;
    qint64 umowyZaliczka = 0;
    qint64 spoleczne = 0; // of the taxable revenue
    qint64 zdrowotne = 0;
    // Of the bills, those of contracts of mandate (art. 13 pkt 8), and their exempt revenue.
    qint64 zleceniaPrzychod = 0;
    qint64 zleceniaKoszty = 0;
    qint64 zleceniaZaliczka = 0;
    qint64 zwolnionyUmowy = 0;
};
PrzychodyPIT11 PrzychodyPracownika(TADOConnection& connection, int company, int employee, const QDate& from,
                                   const QDate& to);

// One row of the IFT-1R: the contract's IFT position and rate with the revenue and tax of its bills.
struct WierszIFT
{
    int kod = 0;
    QString stawka; // percent as written, "20"
    qint64 przychod = 0;
    qint64 podatek = 0;
    friend bool operator==(const WierszIFT&, const WierszIFT&) = default;
};
QList<WierszIFT> PrzychodyNierezydenta(TADOConnection& connection, int company, int employee, const QDate& from,
                                       const QDate& to);

void RegisterPayrollDeclarationFamilies();

} // namespace dormo::database
