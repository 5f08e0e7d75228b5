#include "dormo/contracts/HarmonogramRachunkow.h"

#include <cmath>

#include <QStringList>
#include <QVariantMap>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"

namespace {

// The columns of a bill row the schedule writes; each is bound to the parameter of its name.
const char* const kKolumny[] = {
    "ID", "ID_PRACOWNIKA", "ID_Naglowka", "Typ_Naglowka", "Rachunek_Data", "Rachunek_Numer", "Placa_Zasadnicza",
    "Ekwiwalent", "Potracenia", "Rachunek_Zaksiegowany", "Naleznosc", "Na_Konto_Osobiste", "Na_Konto_Wszystko",
    "Rachunek_E", "Rachunek_RP", "Rachunek_RU", "Rachunek_C", "Rachunek_W", "Rachunek_Z", "OEmerytalne", "ORentowe",
    "OChorobowe", "OWypadkowe", "OZdrowotne", "BRUTTO", "KOSZT_UZYSKANIA", "PUCW", "PUER", "PUZD", "SEP", "SEU", "SRP",
    "SRU", "SCU", "SWP", "POOP", "ZUSU", "ZUSP", "Brak_FP", "Brak_FGSP", "ZALICZKA_NA_PODATEK",
    "UBEZPIECZENIE_ZDROWOTNE_POBRANE", "UBEZPIECZENIE_ZDROWOTNE_ODLICZONE", "PPK_PracStPodWart", "PPK_PracStPodProc",
    "PPK_PracStDodWart", "PPK_PracStDodProc", "PPK_UczeStPodWart", "PPK_UczeStPodProc", "PPK_UczeStDodWart",
    "PPK_UczeStDodProc", "PPK_UczeStPodObni", "Oblicz_0PITDM", "Oblicz_PIT0OP", "Oblicz_PIT0PE", "Oblicz_PIT04D",
    "Wartosc_0PITDM", "Data_PPK", "Stosuj_WNNZNP", "Stosuj_WNNKU", "Stosuj_WNNUKS", "NieUwzgledniaj0701",
    "DZNP22ZNP21", "ZNP21ZNP22", "PPK_POOP_P", "PPK_POOP_D", "WspOdliczZUS_S", "Odliczenie_Od_Podatku"};

const QString& insertRachunku()
{
    static const QString text = [] {
        QStringList columns, values;
        for (const char* column : kKolumny) {
            columns << QString::fromLatin1(column);
            values << u':' + QString::fromLatin1(column);
        }
        return QStringLiteral("insert into kp_Pozycja_Listy_Plac (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + u')';
    }();
    return text;
}

double round2(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

} // namespace

double OdliczenieRachunku(int idPracownika, TDateTime data)
{
    if (data.Date() < TLumira::DataPL20().Date())
        return 0.0;
    return PozostaleOdliczenieOdPodatku(idPracownika, data);
}

TOsobaRachunku OsobaRachunku(const TWarunkiRachunku& w, TDateTime data)
{
    return {TPracownikZwolnienie(w.IdPracownika, w.IdUmowy, data, 2, 0.0),
            MiesiacSkladkiPracodawcyPPK(w.IdPracownika, data)};
}

TObliczonyRachunek ObliczRachunekUmowy(const TWarunkiRachunku& w, int idWiersza, TDateTime data, double brutto,
                                       double koszt, const TStawkiZUS& stawki, double odliczenie,
                                       TObliczenieLP& obliczenie, const TOsobaRachunku* osoba)
{
    TObliczonyRachunek bill;
    TDanePPK ppk;
    WyczyscDanePPK(ppk);
    if (w.Emerytalne || w.Rentowe || w.Wypadkowe)
        ObliczSkladkiPPK(w.IdPracownika, ppk, brutto, data);
    const TOsobaRachunku czytana = osoba ? TOsobaRachunku() : OsobaRachunku(w, data);
    const TOsobaRachunku& o = osoba ? *osoba : czytana;
    bill.DataPPK = o.DataPPK;
    double ppkDodatkowa = 0.0, ppkPodstawowa = 0.0;
    SumyPPKPracownikaWMiesiacu(w.IdPracownika, 2, idWiersza, ppkDodatkowa, ppkPodstawowa, brutto, bill.DataPPK, data);
    bill.E = o.E;

    TParametryRozliczenia& r = bill.R;
    r.Wyczysc();
    r.TypWynagrodzenia = w.Rodzaj == 1 ? -2 : -3;
    r.IDPracownika = w.IdPracownika;
    r.ID_PLP = 0;
    TStawkiZUS::KopiujStawki(r.Stawki, stawki);
    r.Stawki.Data = data;
    r.DanePPK = ppk;
    r.Chorobowe = w.Chorobowe;
    r.ChoroboweZLimitem = w.ChoroboweZLimitem;
    r.NaKontoWszystko = w.NaKonto;
    r.Emerytalne = w.Emerytalne;
    r.Rentowe = w.Rentowe;
    r.Wypadkowe = w.Wypadkowe;
    r.Zdrowotne = w.Zdrowotne;
    r.LiczKosztyUzyskania = !w.KosztyKwotowo;
    r.StosujWNNKU = bill.E.NoDeductibleCosts;
    r.NieUwzgledniaj0701 = w.NieUwzgledniaj0701;
    r.StosujWNNUKS = true;
    r.StosujWNNZNP = bill.E.NoTaxAdvances;
    r.PodatekZryczaltowany = w.Zryczaltowany;
    r.UstawPlaceZasadnicza(brutto);
    r.ProcentKosztow = w.ProcentKosztow;
    r.OdliczenieOdPodatku = odliczenie;
    r.ObnizeniePodstawy = w.Zryczaltowany ? -3.0 : -2.0;
    r.Potracenia = r.SkladnikNieObjetyZUS = r.SkladnikNieObjetyZUS2 = 0.0;
    r.PPKDodatkowaPracodawcy = ppkDodatkowa;
    r.PPKPodstawowaPracodawcy = ppkPodstawowa;
    // The lowest scale rate of the bill's own day: 17 % and 12 % swap at the mid-2022 rules, as
    // the bill form converts them.
    r.StawkaPodatku = Dormos::StawkaPITWgDaty(w.StawkaPodatku, data);
    r.SumySwiadczen.KwotaSWW = r.SumySwiadczen.KwotaPozaSWW = 0.0;
    r.Zasilki = r.LimitZdrowotnej = r.ZNP21ZNP22 = r.ZaliczkaPrzedKorekta = r.DZNP22ZNP21 = 0.0;
    r.KosztUzyskania = w.KosztyKwotowo && koszt != 0.0 ? koszt : 0.0;
    // Specific work knows no PIT-0 exemption.
    r.KwotaZwolnienia = w.Rodzaj == 2 ? 0.0 : bill.E.PIT0Remaining;
    r.Data = r.Data2 = data;

    obliczenie.Oblicz(r);
    return bill;
}

void ZapiszRachunekUmowy(TADOConnection& connection, const TWarunkiRachunku& w, const TObliczonyRachunek& bill,
                         int id, const QString& numer, TDateTime data)
{
    const TParametryRozliczenia& r = bill.R;
    const TDanePPK& ppk = r.DanePPK;
    const TSkladkaPPK& podstawowaUczestnika = SkladkaPodstawowaUczestnikaPPK(ppk);
    // The PIT-0 kinds count for a mandate only.
    const bool zlecenie = w.Rodzaj == 1;
    const QVariantMap values{
        {QStringLiteral("ID"), id},
        {QStringLiteral("ID_PRACOWNIKA"), w.IdPracownika},
        {QStringLiteral("ID_Naglowka"), w.IdUmowy},
        {QStringLiteral("Typ_Naglowka"), 2},
        {QStringLiteral("Rachunek_Data"), dormo::payroll::BoundDay(data)},
        {QStringLiteral("Rachunek_Numer"), numer},
        {QStringLiteral("Placa_Zasadnicza"), r.WynagrodzenieBrutto()},
        {QStringLiteral("Ekwiwalent"), 0.0},
        {QStringLiteral("Potracenia"), 0.0},
        {QStringLiteral("Rachunek_Zaksiegowany"), false},
        {QStringLiteral("Naleznosc"), r.Naleznosc},
        {QStringLiteral("Na_Konto_Osobiste"), w.NaKonto ? r.Naleznosc : 0.0},
        {QStringLiteral("Na_Konto_Wszystko"), w.NaKonto},
        {QStringLiteral("Rachunek_E"), r.Stawki.Emerytalne},
        {QStringLiteral("Rachunek_RP"), r.Stawki.Rentowe_Platnik},
        {QStringLiteral("Rachunek_RU"), r.Stawki.Rentowe_Ubezp},
        {QStringLiteral("Rachunek_C"), r.Stawki.Chorobowe},
        {QStringLiteral("Rachunek_W"), r.Stawki.Wypadkowe},
        {QStringLiteral("Rachunek_Z"), r.Stawki.Zdrowotne_P},
        {QStringLiteral("OEmerytalne"), w.Emerytalne},
        {QStringLiteral("ORentowe"), w.Rentowe},
        {QStringLiteral("OChorobowe"), w.Chorobowe},
        {QStringLiteral("OWypadkowe"), w.Wypadkowe},
        {QStringLiteral("OZdrowotne"), w.Zdrowotne},
        {QStringLiteral("BRUTTO"), r.WynagrodzenieBrutto()},
        {QStringLiteral("KOSZT_UZYSKANIA"), r.KosztUzyskania},
        {QStringLiteral("PUCW"), r.PUCW},
        {QStringLiteral("PUER"), r.PUER},
        {QStringLiteral("PUZD"), r.PUZD},
        {QStringLiteral("SEP"), r.SEP},
        {QStringLiteral("SEU"), r.SEU},
        {QStringLiteral("SRP"), r.SRP},
        {QStringLiteral("SRU"), r.SRU},
        {QStringLiteral("SCU"), r.SCU},
        {QStringLiteral("SWP"), r.SWP},
        {QStringLiteral("POOP"), r.PodstawaOpodatkowania},
        {QStringLiteral("ZUSU"), r.SEU + r.SRU + r.SCU},
        {QStringLiteral("ZUSP"), r.SEP + r.SRP + r.SWP},
        {QStringLiteral("Brak_FP"), w.BrakFP},
        {QStringLiteral("Brak_FGSP"), w.BrakFGSP},
        {QStringLiteral("ZALICZKA_NA_PODATEK"), r.ZaliczkaNaPodatek},
        {QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_POBRANE"), r.ZdrowotnaPobrana},
        {QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE"), r.ZdrowotnaOdliczona},
        {QStringLiteral("PPK_PracStPodWart"), ppk.PodstawowaPracodawcy.Wartosc},
        {QStringLiteral("PPK_PracStPodProc"), ppk.PodstawowaPracodawcy.Procent},
        {QStringLiteral("PPK_PracStDodWart"), ppk.DodatkowaPracodawcy.Wartosc},
        {QStringLiteral("PPK_PracStDodProc"), ppk.DodatkowaPracodawcy.Procent},
        {QStringLiteral("PPK_UczeStPodWart"), podstawowaUczestnika.Wartosc},
        {QStringLiteral("PPK_UczeStPodProc"), podstawowaUczestnika.Procent},
        {QStringLiteral("PPK_UczeStDodWart"), ppk.DodatkowaUczestnika.Wartosc},
        {QStringLiteral("PPK_UczeStDodProc"), ppk.DodatkowaUczestnika.Procent},
        {QStringLiteral("PPK_UczeStPodObni"), ppk.CzyObnizona},
        {QStringLiteral("Oblicz_0PITDM"), zlecenie && bill.E.ExemptYoung},
        {QStringLiteral("Oblicz_PIT0OP"), zlecenie && bill.E.ExemptReturning},
        {QStringLiteral("Oblicz_PIT0PE"), zlecenie && bill.E.ExemptPensioner},
        {QStringLiteral("Oblicz_PIT04D"), zlecenie && bill.E.ExemptFourChildren},
        {QStringLiteral("Wartosc_0PITDM"), r.KwotaZwolnienia},
        {QStringLiteral("Data_PPK"),
         bill.DataPPK > TDateTime() ? dormo::payroll::BoundDay(bill.DataPPK) : QVariant(QMetaType::fromType<int>())},
        {QStringLiteral("Stosuj_WNNZNP"), bill.E.NoTaxAdvances},
        {QStringLiteral("Stosuj_WNNKU"), bill.E.NoDeductibleCosts},
        {QStringLiteral("Stosuj_WNNUKS"), bill.E.NoMiddleClassRelief},
        {QStringLiteral("NieUwzgledniaj0701"), w.NieUwzgledniaj0701},
        {QStringLiteral("DZNP22ZNP21"), r.DZNP22ZNP21},
        {QStringLiteral("ZNP21ZNP22"), r.ZNP21ZNP22},
        {QStringLiteral("PPK_POOP_P"), r.PPKPodstawowaPracodawcy},
        {QStringLiteral("PPK_POOP_D"), r.PPKDodatkowaPracodawcy},
        {QStringLiteral("WspOdliczZUS_S"), r.WspOdliczZUS_S},
        {QStringLiteral("Odliczenie_Od_Podatku"), r.OdliczenieOdPodatku}};
    connection.Exec(insertRachunku(), values);
}

QList<TRataHarmonogramu> RatyHarmonogramu(double kwota, bool doUmowy, int n, bool kosztyKwotowo, double kosztyKwota,
                                          QDate start, const QString& numerUmowy)
{
    QList<TRataHarmonogramu> raty;
    if (n <= 0 || !start.isValid())
        return raty;
    const double koszty = kosztyKwotowo ? kosztyKwota : 0.0;
    const double brutto = doUmowy ? round2(kwota / n) : kwota;
    const double koszt = doUmowy ? round2(koszty / n) : koszty;
    const int day = start.day();
    QDate month(start.year(), start.month(), 1);
    for (int i = 0; i < n; ++i) {
        TRataHarmonogramu rata;
        rata.Data = QDate(month.year(), month.month(), std::min(day, month.daysInMonth()));
        rata.Numer = numerUmowy + u'/' + QString::number(i + 1).rightJustified(2, u'0');
        rata.Brutto = brutto;
        rata.Koszt = koszt;
        if (i == n - 1 && doUmowy) {
            // The last instalment takes what the rounded parts leave of the whole: amounts of
            // two decimals, so the sum is kept to the grosz without a binary remainder.
            rata.Brutto = round2(brutto + (kwota - n * brutto));
            rata.Koszt = round2(koszt + (koszty - n * koszt));
        }
        raty << rata;
        month = month.addMonths(1);
    }
    return raty;
}

TBruttoZNetto SzukajBruttoZNetto(double netto, const std::function<double(double)>& nettoZBrutto,
                                 const std::function<void(int)>& krok)
{
    double g = netto;
    double s = -0.25 * netto;
    for (int i = 0; i < 200; ++i) {
        g += s;
        if (krok)
            krok(i % 20);
        const double m = nettoZBrutto(g);
        if (netto == round2(m))
            break;
        if ((netto > m && s < 0) || (netto < m && s > 0))
            s = -s * 0.75;
    }
    // The five grosses around the result; the first of equal distances, the lowest gross, wins.
    // When none comes within the bound the search's own gross stands, with its net.
    double best = 20000.0;
    TBruttoZNetto wynik{round2(g), 0.0};
    bool found = false;
    for (int k = 0; k < 5; ++k) {
        const double kandydat = round2(g + (k - 2) * 0.01);
        const double m = nettoZBrutto(kandydat);
        if (krok)
            krok(20 + k);
        if (std::abs(netto - m) < best) {
            best = std::abs(netto - m);
            wynik = {kandydat, m};
            found = true;
        }
    }
    if (!found)
        wynik.Netto = nettoZBrutto(wynik.Brutto);
    return wynik;
}
