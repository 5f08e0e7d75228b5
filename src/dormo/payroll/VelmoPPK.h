#pragma once
// PPK (employee capital plans): the four contributions of one payroll position or bill, the rules
// that say whether a row pays them and at which percents, the month of the employer's
// contribution, the month's sums of the employer's contributions an employee has not yet been
// taxed on, and the launcher of the separate PPK program.
//
// The database reads run on the data module's edit connection (an open position or bill reads
// its own uncommitted rows) with bound values. A failed read raises: a payroll must not go on as
// if the employee paid no PPK.

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/vcl/DateTime.h"

// One contribution: its percent of the base and its value in złoty, rounded to the grosz.
struct TSkladkaPPK
{
    double Procent = 0.0;
    double Wartosc = 0.0;
};

// The contributions of one row. The participant's part (the last three and CzyObnizona) is
// cleared and computed as a unit.
struct TDanePPK
{
    TSkladkaPPK PodstawowaPracodawcy;
    TSkladkaPPK DodatkowaPracodawcy;
    TSkladkaPPK PodstawowaUczestnika;
    TSkladkaPPK DodatkowaUczestnika;
    TSkladkaPPK ObnizonaUczestnika;
    bool CzyObnizona = false;
};

void WyczyscSkladkePPK(TSkladkaPPK& skladka);
// Wartosc = the percent of the base, rounded to the grosz; returns it.
double ObliczSkladkePPK(TSkladkaPPK& skladka, double podstawa);
void ObliczSkladkiPracodawcyPPK(TDanePPK& dane, double podstawa);
void WyczyscSkladkiUczestnikaPPK(TDanePPK& dane);
// The participant's three values, and whether the reduced basic contribution replaces the basic
// one: it does when he has a reduced percent and the base does not exceed 1.2 times the minimum
// pay of the date (art. 27 ust. 2 of the act), the limit rounded to the grosz.
void ObliczSkladkiUczestnikaPPK(TDanePPK& dane, double podstawa, TDateTime data);
void ObliczKwotySkladekPPK(TDanePPK& dane, double podstawa, TDateTime data);
TDanePPK& WyczyscDanePPK(TDanePPK& dane);
const TSkladkaPPK& SkladkaPodstawowaUczestnikaPPK(const TDanePPK& dane);

// The current company pays PPK at the date.
bool CzyFirmaPodlegaPPK(TDateTime data);
bool CzyUczestnikPodlegaPPK(int idPracownika, TDateTime data);
// The month of the employer's contribution; the zero date when the employee pays none then.
TDateTime MiesiacSkladkiPracodawcyPPK(int idPracownika, TDateTime data);
// The five percents of the employee at the date; false, leaving them, when he has none.
bool WczytajProcentySkladekPPK(int idPracownika, TDanePPK& dane, TDateTime data);
// The minimum monthly pay valid at the date; 0 when none.
double WynagrodzenieMinimalne(TDateTime data);
// The rules, then the values; a refused rule leaves the record as it was.
void ObliczSkladkiPPK(int idPracownika, TDanePPK& dane, double podstawa, TDateTime data);
TDanePPK& PobierzDanePPK(TDanePPK& dane, int idPracownika, double podstawa, TDateTime data);

// The employer's contributions of the employee's month not yet taken into his taxable revenue:
// those of his other rows of the header kind (1 list positions, 2 bills) whose PPK month is the
// settlement date's, the current row's own when its PPK date is in that month, less what his
// other rows of the month took into their revenue. Never below 0.
void SumyPPKPracownikaWMiesiacu(int idPracownika, int typNaglowka, int idBiezacegoWiersza, double& sumaDodatkowa,
                                double& sumaPodstawowa, double podstawaBiezacego, TDateTime dataPPKBiezacego,
                                TDateTime dataRozliczenia);

// The separate PPK program, started with the current database connection. Where it lies is a
// setting: DORMO_VELMO_PPK names the program; by default "velmo-ppk" in the folder "Velmo PPK" of
// the maker's common folder. It gets the mode, the date and the connection's server, database and
// user, never a password (the engine's own password file gives it).
class TVelmoPPK
{
public:
    // Starts a program detached; the error text, empty when it started. Tests put their own.
    using Starter = std::function<QString(const QString& program, const QStringList& arguments)>;
    static Starter SetStarter(Starter starter);

    QString FolderPPK() const;
    QString SciezkaProgramu() const;
    bool CzyZainstalowany() const;
    // The right "KP.Inne.VelmoPPK"; a refusal raises EQuenta.
    void SprawdzUprawnienia() const;
    void Uruchom(int tryb, TDateTime data);
    void UruchomPPK() { Uruchom(1, TDateTime()); }
};

// The main window's command "Velmo PPK" runs the launcher.
void RegisterVelmoPPK();
