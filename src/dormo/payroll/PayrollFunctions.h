#pragma once
// What the payroll calculation asks of the database: the social contributions of a position, the
// employee's scale rate, the benefit sums of a position, the forecast pay, the sickness base the
// month already used, the PIT-2 amounts, the exemption limit, the driver's per-diem share and the
// sums of a position's additional components.
//
// Every read runs on the data module's edit connection with bound values, so an open position
// or bill sees its own uncommitted rows. A failed read raises: a wrong payroll is worse than none,
// so a calculation stops with the cause instead of going on with a zero.

#include <cstdint>
#include <vector>

#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/ResultTree.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

class Exception;

// The kinds of additional components.
inline constexpr int kRodzajWynagrodzenie = 10000;
inline constexpr int kRodzajEkwiwalent = 50000;
inline constexpr int kRodzajPotracenie = 60000;
inline constexpr int kRodzajKoszty = 70000;

// One of the four kinds; any other number means every kind.
inline bool CzyRodzajSkladnika(int rodzaj)
{
    return rodzaj == kRodzajWynagrodzenie || rodzaj == kRodzajEkwiwalent || rodzaj == kRodzajPotracenie ||
           rodzaj == kRodzajKoszty;
}

// The option bits of a component type (CzyOpcja).
enum OpcjaSD : std::uint32_t
{
    SD_PIT = 1,
    SD_ZUS_S = 2,
    SD_ZUS_Z = 4,
    SD_PPK = 8,
    SD_U26 = 16,
    SD_3U = 32,
    SD_KUP50 = 64,
    SD_SwiadczNieodpl = 128,
    SD_RyczaltSanitarny = 256,
};

// The required bits in the low half, the excluded bits in the high half; stored into the mask too.
std::uint64_t MaskaOpcjiSD(std::uint64_t& maska, std::uint32_t wymagane, std::uint32_t wykluczone);

// What the social contributions of a position read: the rates and forecast pay of a date, the
// sums of the position's additional components and the sickness base the month already used.
// This one asks the database at every call; a whole calculation serves them from what it read
// once (TObliczenieLP).
class TOdczytyPlac
{
public:
    virtual ~TOdczytyPlac() = default;
    virtual TStawkiZUS Stawki(TDateTime data);
    virtual double WynagrodzeniePrognozowane(TDateTime data);
    virtual double Skladniki(int idPozycji, int rodzaj, std::uint32_t wymagane, std::uint32_t wykluczone);
    virtual double PUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data);
    // The employee's tax bases of the year dated before the month, and the scale rate of an income.
    virtual double PodstawyPDPrzedMiesiacem(int idPracownika, int rok, int miesiac);
    virtual double StawkaSkaliPD(int rokSkali, double dochod);
};

// The social-insurance base of a position or bill with its capped variants and the six social
// contributions (no health contribution). The rates are those valid at pData.
void ObliczSkladkiZUS(TOdczytyPlac& odczyty, int pID_PLP, int pTypWynagrodzenia, int pIDPracownika, TDateTime pData,
                      bool pEmerytalne, bool pRentowe, bool pChorobowe, bool pZdrowotne, bool pWypadkowe,
                      double pWynagrodzenia_00, double pOPK, double& rPUCW, double& rPUER, double& rPUZD, double& rSEP,
                      double& rSEU, double& rSRP, double& rSRU, double& rSCU, double& rSWP,
                      double& rPodstawaSkladekZUS_S, double pDietaMobilna, bool pChoroboweZLimitem);
void ObliczSkladkiZUS(int pID_PLP, int pTypWynagrodzenia, int pIDPracownika, TDateTime pData, bool pEmerytalne,
                      bool pRentowe, bool pChorobowe, bool pZdrowotne, bool pWypadkowe, double pWynagrodzenia_00,
                      double pOPK, double& rPUCW, double& rPUER, double& rPUZD, double& rSEP, double& rSEU,
                      double& rSRP, double& rSRU, double& rSCU, double& rSWP, double& rPodstawaSkladekZUS_S,
                      double pDietaMobilna, bool pChoroboweZLimitem);

// The employee's scale rate in percent for the tax base of the month; scale year 0: the year.
double StawkaPDPracownika(int idPracownika, int rok, int miesiac, double podstawa, int rokSkali = 0);
double StawkaPDPracownika(TOdczytyPlac& odczyty, int idPracownika, int rok, int miesiac, double podstawa,
                          int rokSkali = 0);
// The benefit sums of a position; a zero date takes the date of its list (or of the bill).
SumySwiadczen& SumySwiadczenPozycji(int idPozycji, SumySwiadczen& sumy, TDateTime data = TDateTime());
double WynagrodzeniePrognozowaneZUS(TDateTime data);
// The sickness and accident base of the employee's other positions and bills of the date's month.
double SumaPUCWInnychPozycji(int idPracownika, int idPozycji, TDateTime data);
// The monthly tax-reducing amount: of the latest PIT-2 statement of the year or earlier (for
// employment, or for contracts), else a twelfth of the year's scale amount.
double KwotaZmniejszajacaPodatek(int idPracownika, bool umowa, TDateTime data);
// The contract tax-reducing amount still free in the month; never below 0.
double PozostaleOdliczenieOdPodatku(int idPracownika, TDateTime data);
// The same of a monthly amount already known (KwotaZmniejszajacaPodatek for contracts at the date).
double PozostaleOdliczenieOdPodatku(int idPracownika, TDateTime data, double kwotaMiesiaca);
// The deductible costs of the latest PIT-2 statement, 250.00 without one.
double KosztyPodwyzszonePIT2(int idPracownika, TDateTime data);
// The yearly revenue limit of the PIT-0 exemptions in force at the end of the year, from
// KP_RODZAJ_ZWOLNIENIA_LIMIT as the exemption rules read it; 0 before 2019.
double LimitPrzychoduZwolnienia(int rok);
// The tax-exempt share of a driver's mobile per diem: 30 % until 18 August 2023, a third from 19
// August 2023.
double WspolczynnikDietyMobilnej(TDateTime data);

// The sum of a position's additional components of a kind (any other number: every kind) whose
// options match the mask: mode 0 all required bits and none of the excluded, 1 none of the low
// bits, 2 any of them, 3 the program's own condition text. Only payroll-list positions have
// components: a bill or the id -1 gives 0 without asking. A failed read is shown in a stop box and
// aborts the calculation silently.
double SkladnikiDodatkoweWezel(int rodzaj, int idPozycji, std::uint64_t maska, int tryb,
                               const QString& warunek = QString());
// The additional components of one position read at once (a bill or the id -1: none), for the
// result tree that lists them in several groups. A failed read is shown as the sums show it.
class TSkladnikiPozycji
{
public:
    explicit TSkladnikiPozycji(int idPozycji);
    // A row of a payroll list (only those carry components).
    bool ZListy() const { return m_zListy; }
    // The sum of the components of a kind whose options match the mask in mode 0, 1 or 2.
    double Suma(int rodzaj, std::uint64_t maska, int tryb) const;
    // Under the node a group row titled so, with the sum, and one row per component (its name,
    // value and text); returns the sum. Bills have no components and add no group.
    double Wezel(TDrzewoWynikow& drzewo, TWezelWyniku& wezel, int rodzaj, std::uint64_t maska, const QString& tytul,
                 int tryb) const;

private:
    struct Skladnik
    {
        QString nazwa;
        double wartosc;
        QString tekst;
        int rodzaj;
        std::uint32_t opcje;
    };
    static bool Pasuje(const Skladnik& s, int rodzaj, std::uint64_t maska, int tryb);
    bool m_zListy = false;
    std::vector<Skladnik> m_skladniki;
};

// With a node of a result tree: the group of the position's components under it (modes 0 to 2);
// without one, or in mode 3, the sum alone.
double SkladnikiDodatkoweWezel(TDrzewoWynikow& drzewo, TWezelWyniku* wezel, int rodzaj, int idPozycji,
                               std::uint64_t maska, const QString& tytul, int tryb,
                               const QString& warunek = QString());
double SumaSkladnikowDodatkowych(int idPozycji, int rodzaj, int tryb, std::uint64_t maska);
// Shows why a position's components could not be read and ends the calculation without a
// second message.
[[noreturn]] void BladSkladnikowDodatkowych(int idPozycji, const Exception& e);
// The components of a kind having all the bits: name, amount, multiplier, value and text.
dormo::db::Recordset ZestawienieSkladnikowDodatkowych(int rodzaj, int idPozycji, std::uint32_t bity);
