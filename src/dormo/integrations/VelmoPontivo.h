#pragma once
// The bridge to the maker's business-link platform "Pontivo": the document buffer of the
// program's companion library, the registration of the office as the platform's tenant (with
// the tenant configuration tool and the platform's automatic actions) and the check of an
// invoice's KSeF number by the platform library. Each instance serves one command or one
// validation run and frees both libraries with itself.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "dormo/integrations/CompanionLibrary.h"

// One invoice to be checked: filled from the entry, its company, its contractor and the buffered
// document the entry was made from.
struct TDaneWalidacjiFaktury
{
    QString NIPSprzedawcy;
    QString NIPOdbiorcy;
    QDate DataSprzedazy;
    double KwotaNetto = 0;
    double KwotaBrutto = 0;
    QString KSeFNumer;
    QDateTime KSeFData; // invalid: the zero moment 1899-12-30T00:00:00 is written
    QString NumerFaktury;
    QString NumerRachunku;
    int IDFirmy = 0;
    QString Klucz; // empty when the entry has no buffered document
};

// The invoice document the platform checks: tab-indented elements, no declaration, texts
// escaped, amounts with two decimals and a decimal point whatever the locale.
QString OpisFakturyXML(const TDaneWalidacjiFaktury& dane);
// "ID Firmy: %d\nKlucz: %s\nParamery:\n%s" for the event log.
QString OpisWalidacji(const TDaneWalidacjiFaktury& dane);

// Whether the platform's tenant of the company is configured: a service row of this program
// whose code holds "PONTIVO" in any case. False for company 0.
bool CzyTenantPontivoSkonfigurowany(int companyId);

// The company that stands for the office, as the bridge and its configuration window show it.
struct TFirmaBiuraPontivo
{
    int ID = 0;
    QString Nazwa;
    QString PelnaNazwa;
    QString NIP;
    // Reads the company the program-wide option and the office's tax number name (FirmaBiura).
    void Wczytaj();
    void Wczytaj(int id);
};

class TVelmoPontivo
{
public:
    explicit TVelmoPontivo(quintptr owner);
    ~TVelmoPontivo();
    TVelmoPontivo(const TVelmoPontivo&) = delete;
    TVelmoPontivo& operator=(const TVelmoPontivo&) = delete;

    QString FolderAPI() const { return m_api.FolderBiblioteki(); }
    QString SciezkaAPI() const { return m_api.SciezkaBiblioteki(); }
    QString FolderBiblioteki() const { return m_platform.FolderBiblioteki(); }
    QString SciezkaBiblioteki() const { return m_platform.SciezkaBiblioteki(); }
    bool CzyAPIIstnieje() const { return m_api.CzyBibliotekaIstnieje(); }
    bool CzyBibliotekaIstnieje() const { return m_platform.CzyBibliotekaIstnieje(); }
    void ZaladujAPI() { m_api.ZaladujBiblioteke(); }
    void ZaladujBiblioteke() { m_platform.ZaladujBiblioteke(); }
    bool IsAPILoaded() const { return m_api.IsLoaded(); }
    bool IsLoaded() const { return m_platform.IsLoaded(); }

    // The program-wide option "Pontivo" (default 1) is 1.
    static bool CzyUslugaWlaczona();

    void UruchomBuforDokumentow();
    // The configuration window over the main window; true when it ended with OK.
    bool PokazKonfiguracje();
    void KonfigurujTenanta();
    void UtworzCzynnosci();
    // The platform's reply: empty when the number is confirmed. Failures are logged and raised.
    QString WalidujIdentyfikatorFaktury(const TDaneWalidacjiFaktury& dane);

    TFirmaBiuraPontivo& FirmaBiura() { return m_office; }

private:
    // A company context, the platform switched on, and an administrator or a configured office.
    bool warunekWstepny() const;
    // Registers the office as the platform's tenant: its number of the document buffer.
    int zarejestrujTenanta();

    quintptr m_owner;
    TCompanionLibrary m_api;
    TCompanionLibrary m_platform;
    TFirmaBiuraPontivo m_office;
};
