#pragma once
// The flat-rate income tax of a partner for a month, quarter, half-year or year, without any
// window: the partner's revenue from the flat-rate registers of all her companies, weighted by
// her share and clipped to the days of each share period; the deductions from revenue (with the
// housing relief at hand) spread over the rates by their part of the revenue; the base and the
// tax per rate; the deductions from tax; and, from the start of the year, the advances already
// paid. Every amount goes through TAlgoTools::Round, half away from zero: bases to the grosz up
// to 2005 and to the złoty from 2006, the tax after deductions to 10 groszy up to 2005 and to the
// złoty from 2006. Every read is bound and a failing one raises, so a tax is never computed from
// an empty answer that stands for an error.
//
// The report lays the result out line by line, as the results window shows it.

#include <array>
#include <vector>

#include <QChar>
#include <QDate>
#include <QString>

class TADOConnection;

namespace flattax {

enum class TRodzajOkresu
{
    Miesiac,
    Kwartal,
    PolRoku,
    Rok
};

// 'M', 'K', 'P' or 'R'.
QChar LiteraOkresu(TRodzajOkresu rodzaj);

struct TOkres
{
    QDate Od;
    QDate Do;
};

// The days of the calculation for the month of the year: the month, its quarter, its half-year
// or the year; from the start of the year, 1 January to the same end.
TOkres OkresObliczenia(TRodzajOkresu rodzaj, bool narastajaco, int rok, int miesiac);

// The table's columns: 0 the totals, 1 to 9 one rate each, the rates (1-based positions of the
// year's rates) in this order.
inline constexpr int kKolumny = 10;
inline constexpr std::array<int, 9> kStawkaKolumny{5, 4, 1, 2, 3, 6, 7, 8, 9};
using TKolumny = std::array<double, kKolumny>;

struct TTabela
{
    TKolumny Przychod{};
    TKolumny PrzychodUzyty{};
    TKolumny Udzial{}; // percent of the total revenue, not rounded
    TKolumny Odliczenie{};
    TKolumny Podstawa{};
    TKolumny Podatek{};
};

// The rates of the year by their 1-based position (percent; 0 where the year has none).
using TStawki = std::array<double, 9>;

// The calculation proper, from the revenue per column (column 0 ignored) and the deductions:
// the table and the tax after deductions from tax, never below 0.
struct TKalkulacja
{
    TTabela Tabela;
    double PodatekPoOdliczeniach = 0.0;
};
TKalkulacja Kalkuluj(const TKolumny& przychod, double odliczeniaOdPrzychodu, double odliczeniaOdPodatku,
                     const TStawki& stawki, int rok);

// One row of the partner's activities: a company with the days of a constant share.
struct TFirma
{
    int Id = 0;
    QDate Od;
    QDate Do;
    double Udzial = 0.0; // rounded to the shares' decimals
    bool Pierwsza = false; // the first row of the activities (its block has no rule above it)
    QString Nazwa;
    QString Nip;
    QString Regon;
    TKolumny Przychod{}; // share-weighted, per column, column 0 their sum
};

struct TZaliczka
{
    int Rok = 0;
    QString Nazwa;
    double Wplata = 0.0;
};

struct TObliczenie
{
    TRodzajOkresu Rodzaj = TRodzajOkresu::Miesiac;
    bool Narastajaco = false;
    int Rok = 0;
    int Miesiac = 0;
    TOkres Okres;
    std::vector<TFirma> Firmy; // the rows that overlap the days, in the activities' order
    TTabela Tabela;
    double OdliczeniaOdPrzychodu = 0.0;
    double OdliczeniaOdPodatku = 0.0;
    double PodatekPoOdliczeniach = 0.0;
    double Wplacone = 0.0;
    std::vector<TZaliczka> Zaliczki; // by the start of their period
    double KwotaDoZaplaty = 0.0;
};

class TObliczenieRyczaltu
{
public:
    // decimals: of a share in percent (the option DokladnoscUdzialow).
    TObliczenieRyczaltu(TADOConnection& connection, int idUdzialowca, int decimals, const TStawki& stawki);

    TObliczenie Oblicz(TRodzajOkresu rodzaj, bool narastajaco, int rok, int miesiac) const;

private:
    // The share-weighted revenue of one company's days per column.
    TKolumny przychodFirmy(int idFirmy, const QDate& od, const QDate& doDnia, double udzial, int rok) const;
    double odliczeniaOdPrzychodu(const TOkres& okres) const;
    double odliczeniaOdPodatku(const TOkres& okres) const;
    // The advances of the year whose period starts before the day, by their start.
    std::vector<TZaliczka> zaliczki(int rok, const QDate& przed) const;

    TADOConnection& m_connection;
    int m_udzialowiec;
    int m_decimals;
    TStawki m_stawki;
};

// The year's rates as the program holds them (TStawkiRyczaltu): 0 for a rate not defined.
TStawki StawkiRoku();

// One line of the report and whether it is bold.
struct TLinia
{
    QString Tekst;
    bool Pogrubiona = false;
};

struct TOsoba
{
    QString Nazwisko;
    QString Imie;
    QString DrugieImie;
};

// The report of the calculation: the period and the partner, each company's block, the summed
// revenue, the deductions and their spread, the base, the tax, the tax after deductions and,
// from the start of the year, the advances paid and the amount to pay. A rate whose value is 0
// has no lines in the tables; its text is the year's display text of the rate.
std::vector<TLinia> Raport(const TObliczenie& obliczenie, const TOsoba& osoba, const TStawki& stawki,
                           const std::array<QString, 9>& teksty, int decimals);

} // namespace flattax
