#pragma once
// The bridge to the e-forms engine, in which the declarations of the newer templates are made,
// edited, viewed and printed: the loader (TVelmoeFormularze) that finds the engine's definition
// of a form version and binds its four entries, and the form object (TVelmoeFormularz) of one
// declaration, which builds the engine's start document from the criteria data and drives the
// entries and the declaration procedures. The engine is the program's forms engine and its form
// window (SilnikEFormularzy); it runs on the program's own connection, so the start document
// carries no connection data at all.

#include <functional>
#include <memory>
#include <set>

#include <QList>
#include <QString>

#include "dormo/declarations/DaneKryterialne.h"

// The one procedure a start document may name to compute its declaration.
inline const QString ProceduraObliczeniaEFormularza = QStringLiteral("KP_EDEK_DeklaracjaOblicz");

// The engine's four entries; a missing one cannot be bound.
struct TEFormularzeWejscia
{
    // The start document -> 1 saved, 3 saved with validation errors, anything else not saved.
    std::function<int(const QString& start)> xml_uruchom;
    // The start document -> 1 printed.
    std::function<int(const QString& start)> xml_zapisz_pdf;
    // The start document -> 0 when the form version's definition is usable.
    std::function<int(const QString& start)> xml_sprawdz_skrypt;
    // The declaration XML of the last run.
    std::function<QString()> pobierzXML;
};
// The engine the loaders bind to (SilnikEFormularzy fills it when registered).
TEFormularzeWejscia& BibliotekaEFormularzy();

// The additional parameters of a declaration: <ParametryDodatkowe> with one <Parametr> (<Nazwa>,
// <Wartosc>) per value, in the order they were added.
class TParametryDodatkowe
{
public:
    TParametryDodatkowe();
    void Dodaj(const QString& nazwa, const QString& wartosc);
    void Dodaj(const QString& nazwa, int wartosc);
    // The date as "yyyymmdd".
    void Dodaj(const QString& nazwa, TDateTime wartosc);
    QString XML() const;

private:
    QList<std::pair<QString, QString>> m_parametry;
};

class TVelmoeFormularz;

class TVelmoeFormularze
{
public:
    TVelmoeFormularze() = default;
    ~TVelmoeFormularze();
    TVelmoeFormularze(const TVelmoeFormularze&) = delete;
    TVelmoeFormularze& operator=(const TVelmoeFormularze&) = delete;

    // The folder of the engine's form definitions.
    static QString KatalogBiblioteki();
    // The definition file of the form version; empty when no definition names the version.
    static QString SciezkaBiblioteki(int idWersji);
    // Whether the engine holds the version's definition (its file is there).
    static bool CzyZainstalowana(int idWersji);
    // Raises EQuenta when the version is not installed; writes the loading line once per version.
    void Zaladuj(int idWersji);

    // The entries, on the start document (its VersionId is the version loaded): the low byte of
    // the engine's result.
    int Uruchom(const QString& startXml);
    int ZapiszPDF(const QString& startXml);
    int SprawdzSkrypt(const QString& startXml);
    QString PobierzXML();

    // Deletes the e-forms declaration with the declaration that holds it; raises the database's
    // error.
    bool UsunDeklaracje(int idEDeklaracji);
    // A prepared form object for a copy of the criteria; null when it cannot be prepared.
    std::unique_ptr<TVelmoeFormularz> UtworzFormularz(const TDaneKryterialne& dane);

private:
    // Binds the entry on its first use; raises when the engine does not offer it.
    void zwiaz(const char* nazwa, bool obecne);
    int zStartem(const char* nazwa, std::function<int(const QString&)> TEFormularzeWejscia::* pole,
                 const QString& startXml);

    std::set<int> m_zaladowane;
    std::set<QString> m_zwiazane;
};

class TVelmoeFormularz
{
public:
    // Raises the invalid-pointer exception without an engine.
    TVelmoeFormularz(TVelmoeFormularze* silnik, const TDaneKryterialne& dane);

    QString XML;
    QString XMLStartowy;
    const TDaneKryterialne& Dane() const { return m_dane; }

    bool Przygotuj(int tryb);
    bool UtworzDeklaracje();
    bool EdytujDeklaracje();
    bool PodgladDeklaracji();
    bool DrukujDeklaracje(bool upo);
    bool PokazUPO();

    bool DodajIOblicz();
    bool ZapiszDeklaracje(int wynikSilnika);
    void WczytajXML();
    QString OdczytajUPO() const;
    // Builds the start document of the mode (0 script check, 1 edit and save, 2 view or print).
    bool UtworzXMLStartowy(int tryb);
    QString ParametryDodatkowe() const;
    // The signer of the declaration: name, surname and ", position"; empty without one.
    QString Podpis1() const;
    QString UID() const;

private:
    // Runs the engine on a start document of mode 1; on 1 or 3 fetches the XML and saves.
    bool uruchomIZapisz();

    TVelmoeFormularze* m_silnik;
    TDaneKryterialne m_dane;
};

// The criteria data the additional parameters give back (the inverse of ParametryDodatkowe for
// the period, the employee, the external data, the corrected VAT-UE and the vehicles).
void DaneZParametrow(TDaneKryterialne& dane, const QList<std::pair<QString, QString>>& parametry);

// What a start document says: the elements the engine reads of it.
struct TStartEFormularza
{
    int IdWersji = 0;
    int IdEDeklaracji = -1;
    int IdFirmy = 0;
    int IdUzytkownika = 0;
    int Tryb = 0;
    QString SciezkaWydruku; // empty when the document names no PrintPath
    QString Podpis1;
    QString NumerUPO;
    // The computing procedure and its parameters (Name, Value) in their order.
    QString Procedura;
    QList<std::pair<QString, QString>> Parametry;
};
// Raises Exception for a text that is no start document.
TStartEFormularza CzytajStartEFormularza(const QString& xml);

// Fills the declaration opening's e-forms entry with this bridge.
void RegisterEForms();
