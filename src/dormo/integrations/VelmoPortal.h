#pragma once
// The common base of the bridges to the maker's service portals (the e-office and the tax-order
// service). Both live in the common service library, whose every entry takes the owner window
// and the application-context document; the base owns the library and the context, and the
// derived bridges add their entries and the tests that decide when each may run. The company
// that stands for the accounting office and the services' state are read here as well.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "dormo/integrations/CompanionLibrary.h"
#include "dormo/integrations/VelmoApplicationContext.h"

class TVelmoPortal
{
public:
    explicit TVelmoPortal(quintptr owner);
    virtual ~TVelmoPortal();
    TVelmoPortal(const TVelmoPortal&) = delete;
    TVelmoPortal& operator=(const TVelmoPortal&) = delete;

    virtual void OdswiezKontekst();
    virtual void UruchomPortal() = 0;
    virtual void UruchomIntegracje() = 0;
    virtual void DodajUzytkownikow() = 0;

    QString FolderBiblioteki() const { return m_library.FolderBiblioteki(); }
    QString SciezkaBiblioteki() const { return m_library.SciezkaBiblioteki(); }
    bool CzyBibliotekaIstnieje() const { return m_library.CzyBibliotekaIstnieje(); }
    void ZaladujBiblioteke() { m_library.ZaladujBiblioteke(); }
    bool IsLoaded() const { return m_library.IsLoaded(); }
    bool IsBound(const char* entry) const { return m_library.IsBound(entry); }

    TVelmoApplicationContext& Context() { return m_context; }

protected:
    // Loads the library and binds the entry (its failures raise): the steps before an entry's
    // event-log line.
    using TEntry = void (*)(quintptr owner, const char* context);
    TEntry Przygotuj(const char* entry);
    // Writes the line to the event log and calls the entry with the owner and the document.
    void Wywolaj(TEntry entry, const QString& logLine);
    // The whole call of an entry without additional parameters.
    void Uruchom(const char* entry, const QString& logLine) { Wywolaj(Przygotuj(entry), logLine); }

private:
    quintptr m_owner;
    TCompanionLibrary m_library;
    TVelmoApplicationContext m_context;
};

// The context tests of the portals' preconditions.
bool CzyKontekstFirmy();
bool CzyKontekstUdzialowca();
bool CzyKontekstFirmyLubUdzialowca();

// The code by which the maker's services know this program.
inline constexpr int kVelmoProgramCode = 2;

// The company that stands for the accounting office the maker's services are set up for: the
// company the program-wide option "FirmaBiura" names when it exists, else the only company whose
// tax number is the office's (KP_BIURO), else none (0).
int FirmaBiura();

// A service option read program-wide ("eOrvik", "Fiscalo"): whether it is 1 (default 0).
bool CzyOpcjaUslugiWlaczona(const QString& option);

// Whether the service's integration has been started for the office: a company or partner
// context, the service's option on, a company that stands for the office, and the state
// function's answer for it.
bool CzyIntegracjaUslugiUruchomiona(const QString& option, const char* function);

// The answer of a state function of the services ("ER_IntegracjaUruchomiona_FN" ...) for an id
// and this program's code; false without a state row. A failing query is written to the event
// log and read as false, as a failing query of the query object is.
bool StanUslugi(const char* function, int id);
