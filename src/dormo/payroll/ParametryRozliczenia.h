#pragma once
// The record through which one payroll position or one contract bill is calculated: its inputs,
// rules flags, rates, PPK data, benefit sums and results. A plain value, copied member by member.

#include <cstdint>

#include "dormo/core/Globals.h"
#include "dormo/payroll/VelmoPPK.h"
#include "platform/vcl/DateTime.h"

// The benefit sums of one position (group SWW: the employer's own sick pay; ~SWW: other ZUS
// benefits; ZM: maternity allowance; benefits without deductible costs).
struct SumySwiadczen
{
    bool Policzone = false;
    double KwotaSWW = 0.0;
    double KwotaPozaSWW = 0.0;
    double KwotaZM = 0.0;
    double KwotaBezKUP = 0.0;
};

SumySwiadczen& WyczyscSumySwiadczen(SumySwiadczen& sumy);

class TObliczenieLP;

// The record's data in the order a copy copies them.
struct TDaneRozliczenia
{
    std::int32_t ID = -1;
    std::int8_t TypWynagrodzenia = 0;
    std::int32_t IDPracownika = 0;
    std::int32_t ID_PLP = 0;
    TStawkiZUS Stawki;
    TDanePPK DanePPK;
    bool WariantLimituZdrowotnej = false;
    bool WariantZaliczki2021 = false;
    bool Chorobowe = false;
    bool ChoroboweZLimitem = false;
    bool NaKontoWszystko = false;
    bool Emerytalne = false;
    bool LiczKosztyUzyskania = false;
    bool PodatekZryczaltowany = false;
    bool StosujWNNKU = false;
    bool NieUwzgledniaj0701 = false;
    bool StosujWNNUKS = false;
    bool StosujWNNZNP = false;
    bool Rentowe = false;
    bool Wypadkowe = false;
    bool Zdrowotne = false;
    double PlacaZasadnicza = 0.0;
    double PremiaMiesieczna = 0.0;
    double PremiaInnaKwota = 0.0;
    double PracaGodzinowaKwota = 0.0;
    double PracaGodzinowaIlosc = 0.0;
    double PracaGodzinowaStawka = 0.0;
    double UrlopWypoczynkowyKwota = 0.0;
    double DietaMobilna = 0.0;
    double Ekwiwalent = 0.0;
    double ProcentKosztow = 0.0;
    double OdliczenieOdPodatku = 0.0;
    double ObnizeniePodstawy = 0.0;
    double Potracenia = 0.0;
    double PPKDodatkowaPracodawcy = 0.0;
    double PPKPodstawowaPracodawcy = 0.0;
    double SkladnikNieObjetyZUS = 0.0;
    double SkladnikNieObjetyZUS2 = 0.0;
    double StawkaPodatku = 0.0;
    ::SumySwiadczen SumySwiadczen;
    double Zasilki = 0.0;
    double LimitZdrowotnej = 0.0;
    double ZNP21ZNP22 = 0.0;
    double ZaliczkaPrzedKorekta = 0.0;
    double DZNP22ZNP21 = 0.0;
    double ZaliczkaNaPodatek = 0.0;
    double KosztUzyskania = 0.0;
    double Koszty50 = 0.0;
    double NaKontoOsobiste = 0.0;
    double Naleznosc = 0.0;
    double PodatekNalezny = 0.0;
    double PodstawaOpodatkowania = 0.0;
    double PUCW = 0.0;
    double PUER = 0.0;
    double PUZD = 0.0;
    double SCU = 0.0;
    double SEP = 0.0;
    double SEU = 0.0;
    double SRP = 0.0;
    double SRU = 0.0;
    double SWP = 0.0;
    double UKS = 0.0;
    double ZdrowotnaOdliczona = 0.0;
    double ZdrowotnaPobrana = 0.0;
    double WspOdliczZUS_S = 0.0;
    double UdzialZwolnienia = 0.0;
    double KwotaZwolnienia = 0.0;
    TDateTime Data;
    TDateTime Data2;
};

struct TParametryRozliczenia : TDaneRozliczenia
{
    TParametryRozliczenia() { Wyczysc(); }
    TParametryRozliczenia(const TParametryRozliczenia& source) : TDaneRozliczenia() { Kopiuj(*this, source); }
    TParametryRozliczenia& operator=(const TParametryRozliczenia& source)
    {
        Kopiuj(*this, source);
        return *this;
    }

    // Every field back to its reset value; the rates empty, both dates zero.
    TParametryRozliczenia& Wyczysc();
    // Sets the 2021-rules flag; a change reloads the rates: as of 2021-12-31 when it becomes true,
    // as of Data when false (a zero Data loads nothing).
    void UstawZasady2021(bool zasady2021);
    bool CzyZasady2021() const { return Zasady2021; }
    void UstawPlaceZasadnicza(double kwota) { PlacaZasadnicza = kwota; }

    double WynagrodzenieZasadnicze() const;
    double BruttoZeSwiadczeniamiZM() const;
    double WynagrodzenieBrutto() const;

    // One run by the rules from 2022 or before 2022 on this record, with the look-ups of the
    // calculation it belongs to (the whole protocol by the year: TObliczenieLP::Oblicz).
    void ObliczLP22(TObliczenieLP& obliczenie);
    void ObliczLP21(TObliczenieLP& obliczenie);

    // Every field in order; the rates without their date; then the source's 2021-rules flag
    // through UstawZasady2021. A record onto itself does nothing.
    static void Kopiuj(TParametryRozliczenia& target, const TParametryRozliczenia& source);

private:
    // The calculation sets the flag of its variant copies with rates it has read already.
    friend class TObliczenieLP;
    bool Zasady2021 = false;
};
