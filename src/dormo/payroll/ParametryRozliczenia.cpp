#include "dormo/payroll/ParametryRozliczenia.h"

#include "dormo/bookkeeping/Functions.h"

SumySwiadczen& WyczyscSumySwiadczen(SumySwiadczen& sumy)
{
    sumy = SumySwiadczen();
    return sumy;
}

TParametryRozliczenia& TParametryRozliczenia::Wyczysc()
{
    // A fresh record's values are the members' own initialisers; the 2021-rules flag is cleared
    // through its setter, which loads nothing with both dates zero.
    static_cast<TDaneRozliczenia&>(*this) = TDaneRozliczenia();
    UstawZasady2021(false);
    return *this;
}

void TParametryRozliczenia::UstawZasady2021(bool zasady2021)
{
    if (zasady2021 == Zasady2021) return;
    Zasady2021 = zasady2021;
    const TDateTime date = zasady2021 ? TDateTime::FromDate(2021, 12, 31) : Data;
    if (date > TDateTime())
        Dormos::PobierzStawkiZUS(Stawki, date);
}

double TParametryRozliczenia::WynagrodzenieZasadnicze() const
{
    return PlacaZasadnicza + PremiaMiesieczna + PremiaInnaKwota + PracaGodzinowaKwota + UrlopWypoczynkowyKwota;
}

double TParametryRozliczenia::BruttoZeSwiadczeniamiZM() const
{
    return WynagrodzenieZasadnicze() + SkladnikNieObjetyZUS + SumySwiadczen.KwotaZM;
}

double TParametryRozliczenia::WynagrodzenieBrutto() const
{
    return WynagrodzenieZasadnicze() + SkladnikNieObjetyZUS + SumySwiadczen.KwotaPozaSWW + SumySwiadczen.KwotaSWW;
}

void TParametryRozliczenia::Kopiuj(TParametryRozliczenia& target, const TParametryRozliczenia& source)
{
    if (&target == &source) return;
    const TStawkiZUS rates = target.Stawki;
    static_cast<TDaneRozliczenia&>(target) = source;
    target.Stawki = rates;
    TStawkiZUS::KopiujStawki(target.Stawki, source.Stawki);
    target.UstawZasady2021(source.Zasady2021);
}
