#pragma once
// A contract's bills made in one step: the contract's amount split into monthly instalments, each
// bill calculated at once by the payroll calculation by the rules of its own date and written as
// a row of KP_POZYCJA_LISTY_PLAC under the contract; and the search for the gross amount whose
// bill pays a given net. Both calculate a bill from the contract's settings alone (the bill form
// is not involved), so they share one preparation of the calculation record.

#include <functional>
#include <map>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "dormo/core/Globals.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/PracownikZwolnienie.h"
#include "dormo/payroll/VelmoPPK.h"
#include "platform/vcl/DateTime.h"

class TADOConnection;

// The contract form's settings a bill is calculated from.
struct TWarunkiRachunku
{
    int IdPracownika = 0;
    int IdUmowy = 0;
    int Rodzaj = 1; // 1 mandate, 2 specific work
    bool KosztyKwotowo = false;
    double ProcentKosztow = 0.0;
    double StawkaPodatku = 0.0;
    bool Zryczaltowany = false;
    bool Emerytalne = false;
    bool Rentowe = false;
    bool Chorobowe = false;
    bool ChoroboweZLimitem = false;
    bool Wypadkowe = false;
    bool Zdrowotne = false;
    bool NaKonto = false;
    bool BrakFP = false;
    bool BrakFGSP = false;
    bool NieUwzgledniaj0701 = false;
};

// One calculated bill: the record after the runs, the person's exemptions at its date and the
// month of its PPK contribution.
struct TObliczonyRachunek
{
    TParametryRozliczenia R;
    TPracownikZwolnienie E;
    TDateTime DataPPK;
};

// What a bill's calculation reads of the contractor at a date whatever its amount: his exemptions,
// the month of his PPK contribution and, when the company and he take part in PPK at the date,
// his PPK percents. The trials of one search share it; each bill of a schedule reads its own, as
// the bills written before it count in the year's exempt sum.
struct TOsobaRachunku
{
    TPracownikZwolnienie E;
    TDateTime DataPPK;
    bool UczestnikPPK = false; // the current company and the contractor take part at the date
    TDanePPK ProcentyPPK;      // his percents then; cleared otherwise
};

// The contractor's facts that stay for every bill of one schedule, each read once: the company
// on his card (whose PPK participation sets the month of his contribution) and the monthly
// tax-reducing amount of each year.
class TOsobaUmowy
{
public:
    explicit TOsobaUmowy(const TWarunkiRachunku& warunki);
    // The contractor at the date (see TOsobaRachunku).
    TOsobaRachunku Osoba(TDateTime data);
    // As OdliczenieRachunku.
    double Odliczenie(TDateTime data);

private:
    TWarunkiRachunku m_warunki;
    std::optional<int> m_firma; // none: no such employee
    std::map<int, double> m_kwotaRoku;
};

TOsobaRachunku OsobaRachunku(const TWarunkiRachunku& warunki, TDateTime data);

// The bill of the gross at the date, calculated with the rates given (those of the date) by the
// rules of the date's year. idWiersza: the row the PPK sums of the month leave out; koszt: the
// costs as an amount (used only with costs by amount); odliczenie: the tax-reducing amount. The
// calculation's look-ups are kept in obliczenie for the next bill or trial; osoba, when given,
// stands for the contractor's reads at the date.
TObliczonyRachunek ObliczRachunekUmowy(const TWarunkiRachunku& warunki, int idWiersza, TDateTime data,
                                       double brutto, double koszt, const TStawkiZUS& stawki, double odliczenie,
                                       TObliczenieLP& obliczenie, const TOsobaRachunku* osoba = nullptr);

// The tax-reducing amount a new bill of the date takes: none before the mid-2022 rules, where
// the bill form refuses one, else what remains of the contractor's month.
double OdliczenieRachunku(int idPracownika, TDateTime data);

// Inserts the bill as the row id under the contract (header kind 2), on the connection given.
void ZapiszRachunekUmowy(TADOConnection& connection, const TWarunkiRachunku& warunki, const TObliczonyRachunek& bill,
                         int id, const QString& numer, TDateTime data);

// One instalment of a schedule.
struct TRataHarmonogramu
{
    QDate Data;
    QString Numer;
    double Brutto = 0.0;
    double Koszt = 0.0; // the costs as an amount; 0 with costs by percentage
};

// The instalments of a schedule: "całej umowy" (doUmowy) splits the amount and the costs into n
// rounded parts, the last taking the remainder; otherwise every instalment is the amount and the
// costs in full. The dates go monthly from the start on its day, the last day of a shorter month
// in its place; the numbers are the contract's number, "/" and the instalment's two digits.
QList<TRataHarmonogramu> RatyHarmonogramu(double kwota, bool doUmowy, int n, bool kosztyKwotowo, double kosztyKwota,
                                          QDate start, const QString& numerUmowy);

// The gross whose bill pays the net, and the net that gross really pays.
struct TBruttoZNetto
{
    double Brutto = 0.0;
    double Netto = 0.0;
};
// Searches the gross by halving-like steps from the net (at most 200 trials), then takes the
// closest of the five grosses around the result, the lowest on a tie. nettoZBrutto calculates
// the net of a gross; krok is told each trial's position (0 to 24) for a progress bar.
TBruttoZNetto SzukajBruttoZNetto(double netto, const std::function<double(double)>& nettoZBrutto,
                                 const std::function<void(int)>& krok = {});
