#pragma once
// A partner's yearly return computed from the books: PIT-36 (the scale) with PIT/B and PIT/O,
// PIT-36L (19 %) with PIT/B, PIT-28 (the flat rate) with PIT-28/B.
//
// The income of the year is each company's revenue and costs times the partner's share at the
// year's end (PIT/B); social contributions, losses of earlier years and the reliefs of the
// registers come off the income (on the flat rate off the revenue), the health contribution by
// the year's rule (none on the scale, up to the year's limit on 19 %, half of what was paid on
// the flat rate); the child relief comes off the tax on the scale; the advances paid are what
// the proper advance forms of the year left to pay. Amounts are grosze until the base and the
// tax due, which are whole złoty (art. 63 § 1 of the Tax Ordinance).

#include <vector>

#include <QString>
#include <QtGlobal>

class TADOConnection;

namespace Dormos {

enum class TFormaOpodatkowania
{
    Skala,
    Liniowy,
    Ryczalt,
};

struct TFirmaZeznania
{
    QString Nip;
    QString Nazwa;
    double Udzial = 0; // percent
    qint64 Przychod = 0;
    qint64 Koszty = 0;
};

struct TZeznanieRoczne
{
    std::vector<TFirmaZeznania> Firmy;
    qint64 Przychod = 0; // grosze
    qint64 Koszty = 0;
    qint64 SkladkiSpoleczne = 0;
    qint64 SkladkiZdrowotne = 0; // the part the year's rule lets off
    qint64 StratyLatUbieglych = 0;
    qint64 OdliczeniaOdDochodu = 0;
    int LiczbaDzieci = 0;
    qint64 UlgaNaDzieci = 0;        // grosze, at most the tax
    qint64 OdliczeniaOdPodatku = 0; // grosze
    qint64 Podstawa = 0;            // whole złoty
    qint64 Podatek = 0;             // grosze, before the deductions from the tax
    qint64 PodatekNalezny = 0;      // whole złoty from here
    qint64 Zaliczki = 0;
    qint64 DoZaplaty = 0;
    qint64 Nadplata = 0;

    qint64 Dochod() const { return qMax<qint64>(Przychod - Koszty, 0); }
};

// The partner's return for the year. Reads are bound and a failing one raises.
TZeznanieRoczne ObliczZeznanieRoczne(TADOConnection& connection, int idUdzialowca, int rok, TFormaOpodatkowania forma);

// The child relief of the year by the months the partner brought each child up (art. 27f): the
// amount in grosze before it is limited by the tax; `liczba` the children it was given for.
qint64 UlgaNaDzieci(TADOConnection& connection, int idUdzialowca, int rok, qint64 dochodPoSkladkach, int& liczba);

// Registers the families PIT36, PIT36L and PIT28 with the declaration computation.
void RegisterAnnualReturnFamilies();

} // namespace Dormos
