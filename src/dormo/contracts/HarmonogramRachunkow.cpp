#include "dormo/contracts/HarmonogramRachunkow.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <QStringList>
#include <QVariantMap>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "database/procedures/Payroll.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/Lumira.h"
#include "platform/quenta/EQuenta.h"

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

// A column of the insert and its value.
struct Pole
{
    const char* kolumna;
    QVariant wartosc;
};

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

TOsobaUmowy::TOsobaUmowy(const TWarunkiRachunku& warunki) : m_warunki(warunki)
{
    const QVariant firma = dormo::payroll::PayrollConnection().Scalar(
        QStringLiteral("select ID_FIRMY from PRACOWNIK where ID_PRACOWNIKA = :pracownik"),
        {{QStringLiteral("pracownik"), warunki.IdPracownika}});
    if (!firma.isNull())
        m_firma = firma.toInt();
}

TOsobaRachunku TOsobaUmowy::Osoba(TDateTime data)
{
    const int pracownik = m_warunki.IdPracownika;
    TOsobaRachunku o;
    o.E = TPracownikZwolnienie(pracownik, m_warunki.IdUmowy, data, 2, 0.0);
    WyczyscDanePPK(o.ProcentyPPK);
    // The contributions go by the current company's participation, the month of the employer's
    // contribution by the company on the contractor's card: one answer serves both when they are
    // the same company.
    const bool firma = CzyFirmaPodlegaPPK(data);
    o.UczestnikPPK = firma && WczytajProcentySkladekPPK(pracownik, o.ProcentyPPK, data);
    bool miesiac = false;
    if (m_firma && *m_firma == TAktualnaFirma::ID) {
        miesiac = o.UczestnikPPK;
    } else if (m_firma) {
        TADOConnection& db = dormo::payroll::PayrollConnection();
        miesiac = dormo::database::VELMO_PPK_CZY_FIRMA_PODLEGA(db, *m_firma, data) &&
                  (firma ? o.UczestnikPPK : dormo::database::VELMO_PPK_CZY_UCZESTNIK_PODLEGA(db, pracownik, data));
    }
    o.DataPPK = miesiac ? dormo::database::BeginOfNextMonth(data) : TDateTime();
    return o;
}

double TOsobaUmowy::Odliczenie(TDateTime data)
{
    if (data.Date() < TLumira::DataPL20().Date())
        return 0.0;
    // From the mid-2022 rules on, the monthly amount is the year's alone (its adjustment belongs
    // to the months before them): each year is read once.
    const int rok = data.Date().year();
    auto it = m_kwotaRoku.find(rok);
    if (it == m_kwotaRoku.end())
        it = m_kwotaRoku.emplace(rok, KwotaZmniejszajacaPodatek(m_warunki.IdPracownika, true, data)).first;
    return PozostaleOdliczenieOdPodatku(m_warunki.IdPracownika, data, it->second);
}

TOsobaRachunku OsobaRachunku(const TWarunkiRachunku& w, TDateTime data)
{
    return TOsobaUmowy(w).Osoba(data);
}

TObliczonyRachunek ObliczRachunekUmowy(const TWarunkiRachunku& w, int idWiersza, TDateTime data, double brutto,
                                       double koszt, const TStawkiZUS& stawki, double odliczenie,
                                       TObliczenieLP& obliczenie, const TOsobaRachunku* osoba)
{
    // The rates handed in are those of the date: the calculation does not read them again.
    obliczenie.ZnaneStawki(data, stawki);
    TObliczonyRachunek bill;
    const TOsobaRachunku czytana = osoba ? TOsobaRachunku() : OsobaRachunku(w, data);
    const TOsobaRachunku& o = osoba ? *osoba : czytana;
    TDanePPK ppk;
    WyczyscDanePPK(ppk);
    if ((w.Emerytalne || w.Rentowe || w.Wypadkowe) && o.UczestnikPPK) {
        ppk = o.ProcentyPPK;
        ObliczKwotySkladekPPK(ppk, brutto, data);
    }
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
    // Every column with its value, in the statement's order.
    const Pole pola[] = {
        {"ID", id},
        {"ID_PRACOWNIKA", w.IdPracownika},
        {"ID_Naglowka", w.IdUmowy},
        {"Typ_Naglowka", 2},
        {"Rachunek_Data", dormo::payroll::BoundDay(data)},
        {"Rachunek_Numer", numer},
        {"Placa_Zasadnicza", r.WynagrodzenieBrutto()},
        {"Ekwiwalent", 0.0},
        {"Potracenia", 0.0},
        {"Rachunek_Zaksiegowany", false},
        {"Naleznosc", r.Naleznosc},
        {"Na_Konto_Osobiste", w.NaKonto ? r.Naleznosc : 0.0},
        {"Na_Konto_Wszystko", w.NaKonto},
        {"Rachunek_E", r.Stawki.Emerytalne},
        {"Rachunek_RP", r.Stawki.Rentowe_Platnik},
        {"Rachunek_RU", r.Stawki.Rentowe_Ubezp},
        {"Rachunek_C", r.Stawki.Chorobowe},
        {"Rachunek_W", r.Stawki.Wypadkowe},
        {"Rachunek_Z", r.Stawki.Zdrowotne_P},
        {"OEmerytalne", w.Emerytalne},
        {"ORentowe", w.Rentowe},
        {"OChorobowe", w.Chorobowe},
        {"OWypadkowe", w.Wypadkowe},
        {"OZdrowotne", w.Zdrowotne},
        {"BRUTTO", r.WynagrodzenieBrutto()},
        {"KOSZT_UZYSKANIA", r.KosztUzyskania},
        {"PUCW", r.PUCW},
        {"PUER", r.PUER},
        {"PUZD", r.PUZD},
        {"SEP", r.SEP},
        {"SEU", r.SEU},
        {"SRP", r.SRP},
        {"SRU", r.SRU},
        {"SCU", r.SCU},
        {"SWP", r.SWP},
        {"POOP", r.PodstawaOpodatkowania},
        {"ZUSU", r.SEU + r.SRU + r.SCU},
        {"ZUSP", r.SEP + r.SRP + r.SWP},
        {"Brak_FP", w.BrakFP},
        {"Brak_FGSP", w.BrakFGSP},
        {"ZALICZKA_NA_PODATEK", r.ZaliczkaNaPodatek},
        {"UBEZPIECZENIE_ZDROWOTNE_POBRANE", r.ZdrowotnaPobrana},
        {"UBEZPIECZENIE_ZDROWOTNE_ODLICZONE", r.ZdrowotnaOdliczona},
        {"PPK_PracStPodWart", ppk.PodstawowaPracodawcy.Wartosc},
        {"PPK_PracStPodProc", ppk.PodstawowaPracodawcy.Procent},
        {"PPK_PracStDodWart", ppk.DodatkowaPracodawcy.Wartosc},
        {"PPK_PracStDodProc", ppk.DodatkowaPracodawcy.Procent},
        {"PPK_UczeStPodWart", podstawowaUczestnika.Wartosc},
        {"PPK_UczeStPodProc", podstawowaUczestnika.Procent},
        {"PPK_UczeStDodWart", ppk.DodatkowaUczestnika.Wartosc},
        {"PPK_UczeStDodProc", ppk.DodatkowaUczestnika.Procent},
        {"PPK_UczeStPodObni", ppk.CzyObnizona},
        {"Oblicz_0PITDM", zlecenie && bill.E.ExemptYoung},
        {"Oblicz_PIT0OP", zlecenie && bill.E.ExemptReturning},
        {"Oblicz_PIT0PE", zlecenie && bill.E.ExemptPensioner},
        {"Oblicz_PIT04D", zlecenie && bill.E.ExemptFourChildren},
        {"Wartosc_0PITDM", r.KwotaZwolnienia},
        {"Data_PPK",
         bill.DataPPK > TDateTime() ? dormo::payroll::BoundDay(bill.DataPPK) : QVariant(QMetaType::fromType<int>())},
        {"Stosuj_WNNZNP", bill.E.NoTaxAdvances},
        {"Stosuj_WNNKU", bill.E.NoDeductibleCosts},
        {"Stosuj_WNNUKS", bill.E.NoMiddleClassRelief},
        {"NieUwzgledniaj0701", w.NieUwzgledniaj0701},
        {"DZNP22ZNP21", r.DZNP22ZNP21},
        {"ZNP21ZNP22", r.ZNP21ZNP22},
        {"PPK_POOP_P", r.PPKPodstawowaPracodawcy},
        {"PPK_POOP_D", r.PPKDodatkowaPracodawcy},
        {"WspOdliczZUS_S", r.WspOdliczZUS_S},
        {"Odliczenie_Od_Podatku", r.OdliczenieOdPodatku}};
    static_assert(std::extent_v<decltype(pola)> == std::extent_v<decltype(kKolumny)>);
    QVariantList values;
    values.reserve(qsizetype(std::size(pola)));
    for (qsizetype i = 0; i < qsizetype(std::size(pola)); ++i) {
        // The names stand beside the values so that a column cannot take its neighbour's value.
        if (std::strcmp(pola[i].kolumna, kKolumny[i]) != 0)
            throw EQuenta(QStringLiteral("Kolumna rachunku %1 poza kolejnością.").arg(QLatin1String(pola[i].kolumna)));
        values << pola[i].wartosc;
    }
    connection.Run(insertRachunku(), values);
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
