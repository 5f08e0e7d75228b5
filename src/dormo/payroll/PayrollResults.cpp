#include "dormo/payroll/PayrollResults.h"

#include <array>
#include <utility>

#include "dormo/payroll/PayrollFunctions.h"

namespace {

const QString kZl = QStringLiteral("zł");
const QString kProcent = QStringLiteral("%");

// Builds the sections of one tree. The section state (the scratch tree, its node slots and the
// current amount) belongs to one build, never to the program.
class TBudowaWynikow
{
public:
    // Bills have no components: nothing is read for them and no group row is added.
    TBudowaWynikow(const TParametryRozliczenia& r, const TWartosciDrzewaLP22& f)
        : r(r), f(f), m_skladniki(r.TypWynagrodzenia == -1 ? r.ID : -1)
    {
    }

    TDrzewoWynikow Buduj()
    {
        // Each section after every one it nests.
        m_brutto = BudujSekcjeBrutto();
        m_podstawaZUSSpolecznego = BudujSekcjePodstawyZUSSpolecznego();
        m_skladkiZUSSpoleczne = BudujSekcjeSkladekZUSSpolecznych();
        m_podstawaZUSZdrowotnego = BudujSekcjePodstawyZUSZdrowotnego();
        m_skladkaZdrowotna = BudujSekcjeSkladkiZdrowotnej();
        m_ppkPracodawcy = BudujSekcjePPKPracodawcy();
        m_zusDoOdliczenia = BudujSekcjeZUSDoOdliczenia();
        m_koszty = BudujSekcjeKosztow();
        m_ulgaKlasySredniej = BudujSekcjeUlgiKlasySredniej();
        m_odliczeniaOdPrzychodu = BudujSekcjeOdliczenOdPrzychodu();
        m_przychodyDoOpodatkowania = BudujSekcjePrzychodowDoOpodatkowania();
        m_zaliczka = BudujSekcjeZaliczki();
        m_potracenia = BudujSekcjePotracen();
        m_ekwiwalenty = BudujSekcjeEkwiwalentow();
        m_naleznosc = BudujSekcjeNaleznosci();

        RozpocznijSekcje();
        for (const TWezelWyniku* sekcja :
             {&m_brutto, &m_skladkiZUSSpoleczne, &m_skladkaZdrowotna, &m_zaliczka, &m_naleznosc})
            m_drzewo.push_back(*sekcja);
        return std::exchange(m_drzewo, {});
    }

private:
    // ---- the section protocol ------------------------------------------------------------------

    void RozpocznijSekcje()
    {
        m_drzewo.clear();
        m_wezly.fill(nullptr);
        m_kwota = 0.0;
    }
    TWezelWyniku ZakonczSekcje()
    {
        TWezelWyniku sekcja = std::move(m_drzewo.front());
        RozpocznijSekcje();
        return sekcja;
    }

    // A row under the parent (none: the section's head at the top, kept in slot 1).
    TWezelWyniku& wiersz(TWezelWyniku* rodzic, const QString& opis, const QString& jednostka, double wartosc,
                         int znacznik = 0, const QString& uwagi = QString(), double lp = 0.0)
    {
        TWezelWyniku& w =
            THT::AddRow(m_drzewo, rodzic, KomorkiWiersza(opis, jednostka, wartosc, lp, uwagi), znacznik);
        if (!rodzic) m_wezly[1] = &w;
        return w;
    }
    TWezelWyniku& glowa() { return *m_wezly[1]; }
    // A whole section copied in as the last child of the parent.
    static void zagniezdz(TWezelWyniku& rodzic, const TWezelWyniku& sekcja)
    {
        rodzic.Dzieci.push_back(sekcja);
    }
    // The additional components of the position under the node as a group (no node: the sum
    // alone); their sum.
    double skladniki(TWezelWyniku* wezel, int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone,
                     const QString& tytul, int tryb)
    {
        if (!m_skladniki.ZListy()) return 0.0;
        std::uint64_t maska = 0;
        MaskaOpcjiSD(maska, wymagane, wykluczone);
        return wezel ? m_skladniki.Wezel(m_drzewo, *wezel, rodzaj, maska, tytul, tryb)
                     : m_skladniki.Suma(rodzaj, maska, tryb);
    }
    double suma(int rodzaj, std::uint32_t wymagane, int tryb)
    {
        return skladniki(nullptr, rodzaj, wymagane, 0, {}, tryb);
    }
    static void ustawKwote(TWezelWyniku& w, double wartosc, bool lp = false)
    {
        w.Komorki[2] = KwotaWyniku(wartosc);
        if (lp) w.Komorki[3] = w.Komorki[2];
    }

    // The pay rows the gross pay, the social base and the revenues to tax share.
    void wierszePlacy(TWezelWyniku& rodzic)
    {
        wiersz(&rodzic, QStringLiteral("Wynagrodzenie zasadnicze"), kZl, r.PlacaZasadnicza);
        wiersz(&rodzic, QStringLiteral("Premia miesięczna"), kZl, r.PremiaMiesieczna);
        wiersz(&rodzic, QStringLiteral("Premia inna"), kZl, r.PremiaInnaKwota);
        TWezelWyniku& godzinowa =
            wiersz(&rodzic, QStringLiteral("Płaca godzinowa"), kZl, r.PracaGodzinowaKwota);
        wiersz(&godzinowa, QStringLiteral("Ilość"), QStringLiteral("h"), r.PracaGodzinowaIlosc);
        wiersz(&godzinowa, QStringLiteral("Stawka"), QStringLiteral("zł/h"), r.PracaGodzinowaStawka);
        wiersz(&rodzic, QStringLiteral("Wynagrodzenie za urlop"), kZl, r.UrlopWypoczynkowyKwota);
    }
    void wierszeSwiadczen(TWezelWyniku& rodzic)
    {
        const SumySwiadczen& s = r.SumySwiadczen;
        TWezelWyniku& swiadczenia =
            wiersz(&rodzic, QStringLiteral("Świadczenia"), kZl, s.KwotaSWW + s.KwotaPozaSWW);
        wiersz(&swiadczenia, QStringLiteral("Nieobjęte ZUS zdrow."), kZl, s.KwotaPozaSWW);
        wiersz(&swiadczenia, QStringLiteral("Objęte ZUS zdrow."), kZl, s.KwotaSWW);
    }

    // ---- gross pay and the insurance bases -------------------------------------------------------

    TWezelWyniku BudujSekcjeBrutto()
    {
        RozpocznijSekcje();
        const double g = r.WynagrodzenieBrutto();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Wynagrodzenie brutto"), kZl, g, 1, {}, g);
        wierszePlacy(head);
        wiersz(&head, QStringLiteral("Składnik nieobjęty ZUS"), kZl, r.SkladnikNieObjetyZUS);
        wierszeSwiadczen(head);
        wiersz(&head, QStringLiteral("Zasiłki finansowane z ZUS"), kZl, r.Zasilki);
        // The pay components that are paid out; the head shows them with the gross.
        m_kwota = skladniki(&head, kRodzajWynagrodzenie, SD_SwiadczNieodpl, 0, QStringLiteral("SDLP"), 1);
        ustawKwote(head, g + m_kwota, true);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjePodstawyZUSSpolecznego()
    {
        RozpocznijSekcje();
        TWezelWyniku& head =
            wiersz(nullptr, QStringLiteral("Podstawa ZUS społecznego"), kZl, f.PodstawaZUSSpoleczne, 1);
        TWezelWyniku& przychody = wiersz(&head, QStringLiteral("Przychody łącznie"), kZl, 0.0, 1);
        wierszePlacy(przychody);
        wierszeSwiadczen(przychody);
        skladniki(&przychody, 0, SD_ZUS_S, 0, QStringLiteral("SDLP"), 0);
        THT::SumaWierszy(przychody, 2, kWzorKwotyWyniku);
        if (r.DietaMobilna > 0) {
            wiersz(&head, QStringLiteral("Dieta wirtualna"), kZl, r.DietaMobilna, 1);
            wiersz(&head, QStringLiteral("Prognozowane przeciętne wynagrodzenie"), kZl,
                   WynagrodzeniePrognozowaneZUS(r.Data), 1);
        }
        m_kwota = skladniki(nullptr, kRodzajEkwiwalent, SD_RyczaltSanitarny, 0, {}, 0);
        if (m_kwota != 0.0) wiersz(&head, QStringLiteral("Dodatek sanitarny"), kZl, m_kwota, 1);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjePodstawyZUSZdrowotnego()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Podstawa"), kZl, r.PUZD, 1);
        zagniezdz(head, m_podstawaZUSSpolecznego);
        zagniezdz(head, m_skladkiZUSSpoleczne);
        skladniki(&head, 0, SD_ZUS_S, SD_ZUS_Z, QStringLiteral("Składniki podlegające tylko ub. społ."), 0);
        skladniki(&head, 0, SD_ZUS_Z, SD_ZUS_S, QStringLiteral("Składniki podlegające tylko ub. zdrowotnemu"),
                  0);
        return ZakonczSekcje();
    }

    // ---- contributions -------------------------------------------------------------------------

    // The base of a pension or disability part: the reduced base, or the whole social base.
    void podstawaCzesci(TWezelWyniku& czesc)
    {
        if (r.ObnizeniePodstawy > -1)
            wiersz(&czesc, QStringLiteral("Podstawa"), kZl, r.ObnizeniePodstawy, 0,
                   QStringLiteral("Zastosowano obniżenie podstawy"));
        else
            zagniezdz(czesc, m_podstawaZUSSpolecznego);
    }
    void czescSkladki(TWezelWyniku& skladka, const QString& opis, double kwota, double stawka)
    {
        TWezelWyniku& czesc = wiersz(&skladka, opis, kZl, kwota);
        wiersz(&czesc, QStringLiteral("Stawka"), kProcent, stawka);
        podstawaCzesci(czesc);
    }

    TWezelWyniku BudujSekcjeSkladekZUSSpolecznych()
    {
        RozpocznijSekcje();
        const TStawkiZUS& s = r.Stawki;
        const double ubezpieczonego = SkladkiSpoleczneUbezpieczonego(r);
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Składki ZUS społeczne"), kZl, -ubezpieczonego, 2,
                                    QStringLiteral("  Składki pracod. i ubezp.: ") +
                                        FormatujKwote(SkladkiSpoleczneRazem(r), kWzorKwotyWyniku),
                                    -ubezpieczonego);
        TWezelWyniku& emerytalna = wiersz(&head, QStringLiteral("Składka emerytalna"), kZl, r.SEP + r.SEU);
        czescSkladki(emerytalna, QStringLiteral("Pracodawcy"), r.SEP, s.Emerytalne * 0.5);
        czescSkladki(emerytalna, QStringLiteral("Ubezpieczonego"), r.SEU, s.Emerytalne * 0.5);
        TWezelWyniku& rentowa = wiersz(&head, QStringLiteral("Składka rentowa"), kZl, r.SRP + r.SRU);
        czescSkladki(rentowa, QStringLiteral("Pracodawcy"), r.SRP, s.Rentowe_Platnik);
        czescSkladki(rentowa, QStringLiteral("Ubezpieczonego"), r.SRU, s.Rentowe_Ubezp);
        // Sickness and accident always on the whole social base.
        TWezelWyniku& chorobowa = wiersz(&head, QStringLiteral("Składka chorobowa"), kZl, r.SCU);
        wiersz(&chorobowa, QStringLiteral("Stawka"), kProcent, s.Chorobowe);
        zagniezdz(chorobowa, m_podstawaZUSSpolecznego);
        TWezelWyniku& wypadkowa = wiersz(&head, QStringLiteral("Składka wypadkowa"), kZl, r.SWP);
        wiersz(&wypadkowa, QStringLiteral("Stawka"), kProcent, s.Wypadkowe);
        zagniezdz(wypadkowa, m_podstawaZUSSpolecznego);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeSkladkiZdrowotnej()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Składka ZUS zdrowotna pobrana"), kZl,
                                    -r.ZdrowotnaPobrana, 3, {}, -r.ZdrowotnaPobrana);
        wiersz(&head, QStringLiteral("Stawka (pobrana)"), kProcent, r.Stawki.Zdrowotne_P);
        zagniezdz(head, m_podstawaZUSZdrowotnego);
        TWezelWyniku& obliczona =
            wiersz(&head, QStringLiteral("Składka zdrowotna obliczona"), kZl, r.ZdrowotnaPobrana);
        // A negative cap means none.
        if (r.LimitZdrowotnej >= 0)
            wiersz(&obliczona, QStringLiteral("Zaliczka wg przepisów '21 i bez ulg"), kZl, r.LimitZdrowotnej)
                .Tag = 6;
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeZUSDoOdliczenia()
    {
        RozpocznijSekcje();
        m_kwota = SkladkiSpoleczneUbezpieczonego(r) * r.WspOdliczZUS_S;
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Składki ZUS Społeczne do odliczenia"), kZl,
                                    -m_kwota, 0, {}, -m_kwota);
        zagniezdz(head, m_skladkiZUSSpoleczne);
        wiersz(&head, QStringLiteral("Część składek możliwa do odliczenia"), kProcent, r.WspOdliczZUS_S * 100,
               0,
               QStringLiteral("Wartość dokładna : ") +
                   FormatujKwote(r.WspOdliczZUS_S * 100, QStringLiteral("0#.00000000000 %")));
        return ZakonczSekcje();
    }

    // ---- the tax advance -------------------------------------------------------------------------

    TWezelWyniku BudujSekcjePPKPracodawcy()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Składki PPK Pracodawcy"), kZl,
                                    r.PPKPodstawowaPracodawcy + r.PPKDodatkowaPracodawcy);
        wiersz(&head, QStringLiteral("Składka podstawowa"), kZl, r.PPKPodstawowaPracodawcy);
        wiersz(&head, QStringLiteral("Składka dodatkowa"), kZl, r.PPKDodatkowaPracodawcy);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeKosztow()
    {
        RozpocznijSekcje();
        TWezelWyniku& head =
            wiersz(nullptr, QStringLiteral("Koszty uzyskania przychodów"), kZl, -r.KosztUzyskania);
        wiersz(&head, QStringLiteral("Podstawowe"), kZl, f.KosztyPodstawowe);
        wiersz(&head, QStringLiteral("Dodatkowe"), kZl, f.KosztyDodatkoweSD);
        wiersz(&head, QStringLiteral("Z art.29 ust.9 pkt.3"), kZl, r.Koszty50, 0,
               QStringLiteral("KUP 50% przychodów"));
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeUlgiKlasySredniej()
    {
        RozpocznijSekcje();
        m_kwota = r.WynagrodzenieBrutto() + suma(kRodzajWynagrodzenie, 0, 0);
        TWezelWyniku& head =
            wiersz(nullptr, QStringLiteral("Wartość Ulgi dla klasy średniej"), kZl, r.UKS, 11);
        wiersz(&head, QStringLiteral("Podstawa obliczenia"), kZl, m_kwota);
        wiersz(&head, QStringLiteral("Formuła"), QString(), 0.0, 1, FormulaUlgiKlasySredniej(m_kwota));
        return ZakonczSekcje();
    }

    double dietaZwolniona() const { return WspolczynnikDietyMobilnej(r.Data) * r.DietaMobilna; }

    TWezelWyniku BudujSekcjeOdliczenOdPrzychodu()
    {
        RozpocznijSekcje();
        const double w = WspolczynnikDietyMobilnej(r.Data);
        m_kwota = dietaZwolniona() + r.KwotaZwolnienia;
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Odliczenia od przychodu"), kZl, -m_kwota);
        wiersz(&head, QStringLiteral("Ulgi Polskiego Ładu"), kZl, r.KwotaZwolnienia);
        TWezelWyniku& dieta = wiersz(&head, QStringLiteral("Dieta wirtualna"), kZl, dietaZwolniona());
        wiersz(&dieta, QStringLiteral("Podstawa"), kZl, r.DietaMobilna);
        wiersz(&dieta, QStringLiteral("Wskaźnik"), kProcent, w * 100, 0,
               QStringLiteral("Do obliczeń kwot przyjmowana wartośc dokładna."));
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjePrzychodowDoOpodatkowania()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Przychody do opodatkowania"), kZl, 0.0, 1);
        wierszePlacy(head);
        wiersz(&head, QStringLiteral("Składnik nieobjęty ZUS"), kZl, r.SkladnikNieObjetyZUS);
        TWezelWyniku& swiadczenia = wiersz(&head, QStringLiteral("Świadczenia"), kZl,
                                           r.SumySwiadczen.KwotaSWW + f.ZasilkiMacierzynskieDoPIT);
        wiersz(&swiadczenia, QStringLiteral("typ: wynagrodzenie"), kZl, r.SumySwiadczen.KwotaSWW);
        wiersz(&swiadczenia, QStringLiteral("typ: zasiłek macierzyński"), kZl, f.ZasilkiMacierzynskieDoPIT);
        wiersz(&head, QStringLiteral("Zasiłki finansowane z ZUS"), kZl, r.Zasilki);
        zagniezdz(head, m_ppkPracodawcy);
        // The components covered by the reliefs; the head never shows a negative revenue.
        const double a = skladniki(&head, kRodzajWynagrodzenie, SD_U26 | SD_3U, 0,
                                   QStringLiteral("SDLP podlegające ulgom"), 2);
        zagniezdz(head, m_odliczeniaOdPrzychodu);
        m_kwota = a - dietaZwolniona() - r.KwotaZwolnienia;
        const double przychod = r.BruttoZeSwiadczeniamiZM();
        if (przychod + m_kwota < 0) m_kwota = -przychod;
        ustawKwote(head, przychod + m_kwota);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeZaliczki()
    {
        RozpocznijSekcje();
        m_kwota = r.PodstawaOpodatkowania * r.StawkaPodatku * 0.01 - r.OdliczenieOdPodatku;
        TWezelWyniku& head =
            wiersz(nullptr, QStringLiteral("Zaliczka na podatek"), kZl, -r.ZaliczkaNaPodatek, 0,
                   QStringLiteral("  Wartość przed zaokr. : ") + FormatujKwote(m_kwota, kWzorKwotyWyniku));
        TWezelWyniku& poop =
            wiersz(&head, QStringLiteral("Podstawa opodatkowania POOP"), kZl, r.PodstawaOpodatkowania);
        TWezelWyniku& poUldze =
            wiersz(&poop, QStringLiteral("POOP po odlicz. ulgi dla klasy średniej"), kZl, f.PoopPoUldze);
        TWezelWyniku& poKosztach =
            wiersz(&poUldze, QStringLiteral("POOP po odlicz. kosztów uzyskania"), kZl, f.PoopPoKosztach);
        TWezelWyniku& poZUS =
            wiersz(&poKosztach, QStringLiteral("POOP po odlicz. ZUS Społecznego"), kZl, f.PoopPoZUS);
        TWezelWyniku& przychody = wiersz(&poZUS, QStringLiteral("POOP po uwzgl SDLP nie podl. ulgom"), kZl,
                                         f.PoopZeSDLPNieUlgowymi);
        zagniezdz(przychody, m_przychodyDoOpodatkowania);
        // Taxed and outside both reliefs: CzyPIT set, CzyU26 and Czy3U clear.
        skladniki(&przychody, kRodzajWynagrodzenie, SD_PIT, SD_U26 | SD_3U,
                  QStringLiteral("SDLP nie podlegające ulgom"), 0);
        zagniezdz(poZUS, m_zusDoOdliczenia);
        zagniezdz(poKosztach, m_koszty);
        zagniezdz(poUldze, m_ulgaKlasySredniej);
        wiersz(&head, QStringLiteral("Stawka podatku dochodowego"), kProcent, r.StawkaPodatku);
        wiersz(&head, QStringLiteral("Odliczenie od podatku"), kZl, -r.OdliczenieOdPodatku);
        return ZakonczSekcje();
    }

    // ---- what is paid out ------------------------------------------------------------------------

    TWezelWyniku BudujSekcjePotracen()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Potrącenia"), kZl, 0.0);
        wiersz(&head, QStringLiteral("Podstawowe"), kZl, r.Potracenia);
        m_kwota = skladniki(&head, kRodzajPotracenie, 0, 0, QStringLiteral("Dodatkowe"), 0);
        // The participant's PPK is shown here without being part of the head's amount.
        const TDanePPK& ppk = r.DanePPK;
        TWezelWyniku& uczestnika = wiersz(&head, QStringLiteral("Składki pracownika na PPK"), kZl,
                                          ppk.PodstawowaUczestnika.Wartosc + ppk.DodatkowaUczestnika.Wartosc +
                                              ppk.ObnizonaUczestnika.Wartosc);
        wiersz(&uczestnika, QStringLiteral("Podstawowa"), kZl, ppk.PodstawowaUczestnika.Wartosc);
        wiersz(&uczestnika, QStringLiteral("Dodatkowa"), kZl, ppk.DodatkowaUczestnika.Wartosc);
        wiersz(&uczestnika, QStringLiteral("Obniżona"), kZl, ppk.ObnizonaUczestnika.Wartosc);
        ustawKwote(head, -(m_kwota + r.Potracenia));
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeEkwiwalentow()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Ekwiwalenty"), kZl, 0.0);
        wiersz(&head, QStringLiteral("Podstawowe"), kZl, r.Ekwiwalent);
        m_kwota = skladniki(&head, kRodzajEkwiwalent, 0, 0, QStringLiteral("Dodatkowe"), 0);
        ustawKwote(head, m_kwota + r.Ekwiwalent);
        return ZakonczSekcje();
    }

    TWezelWyniku BudujSekcjeNaleznosci()
    {
        RozpocznijSekcje();
        TWezelWyniku& head = wiersz(nullptr, QStringLiteral("Należność"), kZl, r.Naleznosc);
        for (const TWezelWyniku* sekcja : {&m_brutto, &m_skladkiZUSSpoleczne, &m_skladkaZdrowotna,
                                           &m_zaliczka, &m_ekwiwalenty, &m_potracenia})
            zagniezdz(head, *sekcja);
        return ZakonczSekcje();
    }

    const TParametryRozliczenia& r;
    const TWartosciDrzewaLP22& f;
    const TSkladnikiPozycji m_skladniki;

    TDrzewoWynikow m_drzewo;
    std::array<TWezelWyniku*, 9> m_wezly{};
    double m_kwota = 0.0;

    TWezelWyniku m_brutto, m_podstawaZUSSpolecznego, m_podstawaZUSZdrowotnego, m_skladkiZUSSpoleczne,
        m_skladkaZdrowotna, m_zusDoOdliczenia, m_ppkPracodawcy, m_koszty, m_ulgaKlasySredniej,
        m_odliczeniaOdPrzychodu, m_przychodyDoOpodatkowania, m_zaliczka, m_potracenia, m_ekwiwalenty,
        m_naleznosc;
};

} // namespace

double SkladkiSpoleczneUbezpieczonego(const TParametryRozliczenia& r)
{
    return r.SEU + r.SRU + r.SCU;
}

double SkladkiSpoleczneRazem(const TParametryRozliczenia& r)
{
    return r.SEP + r.SEU + r.SRP + r.SRU + r.SCU + r.SWP;
}

QString FormulaUlgiKlasySredniej(double podstawa)
{
    // The limits of the months of 2022 in which the relief applied.
    if (podstawa <= 5701.0) return QStringLiteral("0.0 - poniżej limitu 5.701,00 zł");
    if (podstawa <= 8549.0)
        return QStringLiteral("(") + FormatujKwote(podstawa, kWzorKwotyWyniku) +
               QStringLiteral(" * 6.68/100.0 - 380.50)/0.17 zł");
    if (podstawa <= 11141.0)
        return QStringLiteral("(-") + FormatujKwote(podstawa, kWzorKwotyWyniku) +
               QStringLiteral("*7.35/100.0 + 819.08)/0.17 zł");
    return QStringLiteral("0.0 - powyżej limitu 11.141,00 zł");
}

TDrzewoWynikow BudujDrzewoRozliczenia(const TParametryRozliczenia& r, const TWartosciDrzewaLP22& wartosci)
{
    return TBudowaWynikow(r, wartosci).Buduj();
}

TDrzewoWynikow BudujDrzewoRozliczenia(const TParametryRozliczenia& r, const TObliczenieLP& obliczenie)
{
    return BudujDrzewoRozliczenia(r, obliczenie.WartosciDrzewa());
}

QString BudujWynikiRozliczenia(const TParametryRozliczenia& r, const TObliczenieLP& obliczenie)
{
    return ZapiszDrzewoWynikow(BudujDrzewoRozliczenia(r, obliczenie));
}
