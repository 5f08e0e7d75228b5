#pragma once
// The whole calculation of one payroll position or contract bill by the rules of its year: before
// 2022 once by the older rules; from 2022 the older rules twice (variant A: the cap of the health
// contribution, variant B: the advance as 2021 would have withheld it) and then the 2022 rules
// with the middle-class relief and the rule of 7 January 2022.
//
// One TObliczenieLP serves one calculation: it reads each look-up (rates, forecast pay, the
// position's additional components, the rule dates) once and answers the three runs from memory,
// and it keeps the figures of its last 2022-rules run for the result tree, so a tree always
// shows the figures of the calculation it was built from. A failing read stops the calculation
// with its error; nothing counts as 0 by failure.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "database/procedures/Payroll.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "platform/vcl/DateTime.h"

// The intermediate figures of a 2022-rules run that the result tree shows.
struct TWartosciDrzewaLP22
{
    double PodstawaZUSSpoleczne = 0.0;      // social base before the caps
    double ZasilkiMacierzynskieDoPIT = 0.0; // maternity allowance counted into the tax base
    double KosztyPodstawowe = 0.0;          // the standard costs on entry
    double KosztyDodatkoweSD = 0.0;         // cost components of a payroll position
    double PoopZeSDLPNieUlgowymi = 0.0;     // taxable revenue after the exemption
    double PoopPoZUS = 0.0;                 // after the social contributions
    double PoopPoKosztach = 0.0;            // after the costs
    double PoopPoUldze = 0.0;               // after the middle-class relief
};

class TObliczenieLP : public TOdczytyPlac
{
public:
    // The run protocol every caller uses: the record's inputs filled, its outputs written. The
    // record's rates are those of its date (loaded here when the caller left them for another).
    void Oblicz(TParametryRozliczenia& p);

    // The single runs, for callers that run the stages themselves (the payroll position form).
    void ObliczPozycjeLP22(TParametryRozliczenia& p);
    void ObliczPozycjeLP21(TParametryRozliczenia& p);
    // The tax base by the rules before 2022; reliefOstatnia is deducted last (the payroll form
    // passes the increase of the middle-class relief).
    double ObliczPodstaweOpodatkowania(int idPozycji, int typ, int idPracownika, bool emerytalne, bool rentowe,
                                       bool chorobowe, bool zdrowotne, bool wypadkowe, double ulgaOstatnia,
                                       double wz, double snoz, double obnizeniePodstawy, double procentKosztow,
                                       double koszty, const SumySwiadczen& sumy, bool liczKoszty, bool zryczaltowany,
                                       double ppk2, TDateTime data, double zwolnienie, double dietaMobilna,
                                       bool choroboweZLimitem);
    // The share (0 to 1) of the insured's social contributions deducted from the revenue.
    double WspolczynnikOdliczeniaZUS(int idPozycji, int typ, TDateTime data, double wz, double snoz, double sww,
                                     double ppk2, double zwolnienie, double podstawaZUS, double dietaMobilna);
    // The rule of 7 January 2022: an advance by the 2022 rules above the 2021 one withholds the
    // difference; a month above 12 800 zł collects back what the month withheld.
    void KorektaZaliczki0701(bool& nieUwzgledniaj0701, int typ, int idPLP, int idPracownika, TDateTime data,
                             double przychod, double zaliczka2021, double& zaliczka, double& dznp22znp21);

    const TWartosciDrzewaLP22& WartosciDrzewa() const { return m_drzewo; }
    // The day of the mid-2022 rules, read once from KP_DATA_PRZEPISOW.
    TDateTime DataPL20();
    // Database reads this calculation made.
    int Odczyty() const { return m_odczyty; }

    TStawkiZUS Stawki(TDateTime data) override;
    // The rates of the date the caller has already read (the company's, as Stawki reads them):
    // the calculation answers from them in place of reading them again.
    void ZnaneStawki(TDateTime data, const TStawkiZUS& stawki);
    double WynagrodzeniePrognozowane(TDateTime data) override;
    double Skladniki(int idPozycji, int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone) override;
    double PUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data) override;
    double PodstawyPDPrzedMiesiacem(int idPracownika, int rok, int miesiac) override;
    double StawkaSkaliPD(int rokSkali, double dochod) override;
    // The positions of a whole list ask the earlier tax bases of each of its employees for the same
    // month: read them once for all (each employee is otherwise read when first asked; none given:
    // nothing read).
    void WczytajPodstawyPD(const QList<int>& pracownicy, int rok, int miesiac);

private:
    // The notation both rules share: the kind, the position, the gross and the amounts beside it.
    struct Pozycja
    {
        int typ, id;
        double wz, snoz, sww, poza, ppk2;
    };
    static Pozycja pozycja(const TParametryRozliczenia& p, int id);
    // The social contributions into the record; returns the base before the caps.
    double skladki(TParametryRozliczenia& p, int id, double dietaMobilna);
    // The amount due, and the personal account's share of it.
    void naleznosc(TParametryRozliczenia& p, const Pozycja& k, double w, double contr);

    // The inputs and results of the social contributions of a position.
    struct WejscieSkladek
    {
        int id, typ, pracownik;
        double data;
        bool emerytalne, rentowe, chorobowe, zdrowotne, wypadkowe;
        double brutto, obnizenie, dieta;
        bool choroboweZLimitem;
        bool operator==(const WejscieSkladek&) const = default;
    };
    struct Skladki
    {
        double PUCW = 0, PUER = 0, SEP = 0, SEU = 0, SRP = 0, SRU = 0, SCU = 0, SWP = 0, PS = 0;
    };
    const Skladki& skladkiZUS(const WejscieSkladek& wejscie);

    struct Skladnik
    {
        int rodzaj;
        std::uint32_t opcje;
        double wartosc;
    };
    const std::vector<Skladnik>& skladnikiPozycji(int idPozycji);

    TWartosciDrzewaLP22 m_drzewo;
    int m_odczyty = 0;
    std::optional<TDateTime> m_dataPL20;
    std::map<double, TStawkiZUS> m_stawki;
    std::map<double, double> m_prognozowane;
    std::map<int, std::vector<Skladnik>> m_skladniki;
    std::map<std::tuple<int, int, double>, double> m_pucw;
    std::vector<std::pair<WejscieSkladek, Skladki>> m_skladkiZUS;
    std::map<std::tuple<int, int, int>, double> m_podstawyPD; // employee, year, month
    std::set<std::pair<int, int>> m_podstawyPDWczytane;        // year, month read for the employees
    std::map<int, std::vector<dormo::database::ProgSkaliPD>> m_skalePD;
};

// The middle-class relief of a monthly revenue at a date (January to June 2022 only).
double UlgaKlasySredniej(double przychod, TDateTime data);
// The increase of the middle-class relief that an amount adds to the employee's month on payroll
// lists (data: the first day of the month); 0 when the flag is clear or before 2022.
double RoznicaUlgiKlasySredniej(int idPracownika, bool stosuj, double kwota, TDateTime data);
