#pragma once
// What the program knows of a company apart from its windows: the name and NIP look-ups, the
// record kind and ledger numbering of a year, the procedure that creates a company with its
// first partner (KP_KreatorFirmy), and the assignment of a company another product keeps to
// this program.

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

// The NIP of the company; empty when there is no such company or the NIP is null.
QString PobierzNIPFirmy(int companyId);
// The short name (NAZWA), or the full name (NAZWA_PELNA) when asked; empty when there is no such
// company.
QString PobierzNazweFirmy(int companyId, bool fullName);

// The company's record kind for the year: the latest yearly row not after it, or the kind of the
// company row when there is none. Codes: "D" 1 ledger, 2 rental, 3 flat rate; "DF" the same with
// 4 for rental taxed at the flat rate; "RN" 1 for rental taxed at the flat rate, else 0. Nothing
// when the company does not exist or the code is unknown.
std::optional<int> KP_ID_RODZAJU(TADOConnection& connection, int companyId, int year, const QString& code);
// How the company numbers its book in the year: 1 per month, any other value (2) through the year
// (per month when no row of the year or before says otherwise).
int KP_TRYB_NUMERACJI(TADOConnection& connection, int companyId, int year);

// What the company wizard collected. Lists are the wizard's item indexes; RodzajEwidencji is the
// record-kind code 1 to 3.
struct TDaneNowejFirmy
{
    int Tryb = 1;
    int Rok = 0;
    QString UdzialowiecImie, UdzialowiecNazwisko, UdzialowiecNIP, UdzialowiecPESEL;
    int UdzialowiecPlec = 1; // 0 woman, 1 man
    int UdzialowiecOpodatkowanie = 0;
    QString UdzialowiecSymbolKraju, UdzialowiecKraj, UdzialowiecKodPocztowy, UdzialowiecMiejscowosc,
        UdzialowiecUlica, UdzialowiecNumerDomu, UdzialowiecNumerLokalu;
    QString FirmaNazwa, FirmaNazwaPelna, FirmaNIP, FirmaREGON;
    int FirmaRodzajEwidencji = 1;
    int FirmaVATRozliczanie = 1;   // 0 none, 1 monthly, 2 quarterly
    int FirmaVATUERozliczanie = 0; // 0 none, 1 monthly, 2 quarterly
    QString FirmaSymbolKraju, FirmaKraj, FirmaKodPocztowy, FirmaMiejscowosc, FirmaUlica, FirmaNumerDomu,
        FirmaNumerLokalu;
};

struct TNowaFirma
{
    int Id = -1;
    QString Opis; // the summary shown to the user
};

// Creates the company, its seat, the partner with his residence and a 100 % share from 1 January
// of the year, and the yearly rows of the year (record kind, ledger numbering, the partner's
// taxation, VAT and VAT-UE periods), kept by this program. Runs on the connection inside the
// caller's transaction; between its statements it calls between, which may raise to stop it.
TNowaFirma KP_KreatorFirmy(TADOConnection& connection, const TDaneNowejFirmy& dane,
                           const std::function<void()>& between = {});

// The booking parameters a new company starts with: the standard business events of its kind of
// records (KP_ZDARZENIE_WZOR) as the defaults of their postings, payroll booked at its gross
// value, and the internal documents of the VAT registers' collective sales numbered by their
// source's template.
// The company's KP_DANE_FIRMY row must exist; runs in the caller's transaction.
void UstawDomyslneParametryKsiegowania(TADOConnection& connection, int companyId, int recordKind);

// Makes the company one of this program's and gives it this program's VAT registers (separate
// registers of corrections unless withoutCorrections) and rates, on the data module's editing
// connection. Statements already run stay when a later one fails.
void PrzydzielFirmeDoProgramu(int companyId, bool withoutCorrections);
// The same on the given connection, in whatever transaction it holds.
void PrzydzielFirmeDoProgramu(TADOConnection& connection, int companyId, bool withoutCorrections);

// The NIP the wizard hands to the company form it opens next, and whether it did.
extern QString NIPZKreatora;
extern bool PrzekazanoNIPZKreatora;
// Set by the company context switch when the program filled the company's history of record
// kinds itself and the user chose to verify it now: the company form then opens on that history.
extern bool WeryfikujHistorieDzialalnosci;
// A condition (" And ID_Firmy In (…)") a window sets just before it opens the companies list;
// the list takes it and clears it when it closes.
extern QString DodatkowyFiltrFirm;
// The only companies the next companies list offers (empty: no such limit); a window sets it
// just before it opens the list and clears it afterwards. The ids are bound, not pasted.
extern QList<int> WybraneFirmy;

class TADOConnection;
// Makes the user the one who signs the e-declarations of the companies (their ids) or partners
// (their ids negated) of the keys, in place of any earlier signer, in one transaction.
void UstawPodpisujacego(TADOConnection& connection, const QList<int>& keys, int userId);

// Registers the company procedures and the removal of the company tables' rows with a company.
void RegisterCompanyProcedures();
