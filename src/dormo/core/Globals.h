#pragma once
// The program's current work: the company, partner, user and connection in use, the flat-rate
// and social-insurance rates of the period, the current accounting month, and the few values
// handed to a window while it is being opened. Everything here exists once; fields are read
// directly. ResetProgramState() puts all of it back to the state of a freshly started program.

#include <array>
#include <cstdint>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/vcl/DateTime.h"

struct TAktualnaFirma
{
    static inline int ID = 0;
    static QString Nazwa;
    static QString NazwaPelna;
    static QString Adres;
    static QString Miejscowosc;
    static QString Ulica;
    static QString KodPocztowy;
    static QString NazwaBanku;
    static QString NumerRachunku;
    static QString EMail;
    static inline bool PlatnikVAT = false;
    static inline int IdRodzaju = 0;
    static inline int IdRachunku = 0;
    static QString NIP;
    static inline int MP = 0;
    static inline int KwartalnyVAT = 0;
    static inline int VATUEKwartalny = 0;
    static inline int Rozliczanie = 0;
    static inline int OsobaFizyczna = 0;
    static QString KduPath;
    static inline int Ksiega2007 = 0;
    static inline int Ksiega2016 = 0;
    static inline TDateTime DataZakonczenia;
    static inline std::uint8_t SposobKsiegowaniaMarzy = 0;
    static inline int VATDrukujMiesiecznie = 0;
    static inline int IdOdpowiedzialnego6 = 0;
    static inline int IdOdpowiedzialnego1 = 0;
    static inline int IdOdpowiedzialnego2 = 0;
    static inline TDateTime Miesiac24dPDOF;
    static inline int Auto24D = 0;
    static inline int Wczytana = 0;
    static QString KodProceduryMarzy;

    static QString IdText() { return QString::number(ID); }
    // The margin procedure code for the stored default ("MR_UZ", "MR_T", "----").
    static QString MarginProcedureCode(int idMarzyDomyslnej);
    static void Reset();

    // Whether the company and the contractor are members of one VAT group on the day; a failed
    // read raises (a "no" from a busy database would let an entry between members pass).
    static bool GetCzyWGrupieVAT(int contractorId, const QDate& date);
    // Whether the company reports more than 20 insured persons at the date: 1 more, 0 up to 20,
    // -1 when its settlement kind has no row started by then. A failed read raises.
    static int GetRCA(TDateTime date);
};

struct TAktualnyUdzialowiec
{
    static inline int ID = 0;
    static QString Nazwisko;
    static QString Imie1;
    static QString Imie2;
    static QString NIP;
    static QString KduPath;
    static QString EMail;

    static QString IdText() { return QString::number(ID); }
    static void Reset();
};

struct TAktualnyUzytkownik
{
    static inline int ID = 0;
    static QString Nazwa;
    static QString Imie;
    static QString Nazwisko;
    static QString Telefon;
    static QString Stanowisko;
    static inline bool Grupa1 = false;
    static inline bool GrupaInna = false;
    static inline bool OperacjeBezposrednie = false;
    static inline bool AllowJPK = false;
    static inline bool AllowMojeKonto = false;
    static inline bool AllowVAV = false;

    static QString IdText() { return QString::number(ID); }
    static void Reset();
};

struct TAktualnePolaczenie
{
    static QString HostProcess;
    static QString Serwer;
    static QString Host;
    static inline bool Szyfrowane = false;

    static void Reset();
};

struct Stawka
{
    double Wartosc = 0.0;
    QString Etykieta;
    QString Opis;
    QString EtykietaOpis;
    bool Zdefiniowana = false;
};

struct TStawkiRyczaltu
{
    static inline int Rok = 0;
    static inline int Liczba = 0;
    static std::array<Stawka, 9> Stawki;

    static void Reset();
};

// The social-insurance rates valid at Data. The loading members live with the payroll rates
// (dormo/payroll/StawkiZUS.cpp), which whoever loads links.
struct TStawkiZUS
{
    TStawkiZUS() = default;
    // The rates valid at the date, the company's own accident rate included.
    explicit TStawkiZUS(TDateTime date);

    double Emerytalne = 0.0;
    double Rentowe_Platnik = 0.0;
    double Rentowe_Ubezp = 0.0;
    double Chorobowe = 0.0;
    double Wypadkowe = 0.0;
    double Zdrowotne_P = 0.0;
    double Zdrowotne_O = 0.0;
    double FP = 0.0;
    double FGSP = 0.0;
    double Wynagrodzenie_Minimalne = 0.0;
    TDateTime Data;

    // Loads the rates of a date other than Data. No rates row at the date, or a failed read,
    // raises EQuenta "Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!" and leaves the
    // record and its date as they were: a calculation never goes on with another date's rates.
    void UstawDate(TDateTime date);
    // Loads the rates valid at Data (see UstawDate).
    void Wczytaj();
    // The ten rates of the source into the target; the target keeps its date.
    static void KopiujStawki(TStawkiZUS& target, const TStawkiZUS& source);
};
extern TStawkiZUS StawkiZUS;

// The current accounting month: month (1-12), then year.
struct TMiesiacAktualny
{
    std::uint16_t Miesiac = 0;
    std::uint16_t Rok = 0;
};
extern TMiesiacAktualny MiesiacAktualny;
extern TDateTime DataMiesiacaAktualnego;
extern TDateTime KoniecMiesiacaAktualnego;

// Arguments of the window being opened.
extern int BrowserMode;
extern QString BrowserModeText;

// One-shot SQL parts for the next list window; the window takes and empties them. The parts are
// the program's own SQL text; every value a condition needs (an id, a date, a typed text) is
// bound under a ":name" of the text and travels in Params, never pasted into it.
struct TNextBrowserSql
{
    QString SqlFilter;
    QString SqlJoin;
    QString SqlMainFilter;
    QString SqlMainID;
    QString SqlMainJoin;
    QString SqlOrder;
    QString SqlSource;
    QVariantMap Params;

    // Sets SqlMainFilter to a condition with its bound values.
    void SetMainFilter(const QString& condition, const QVariantMap& values)
    {
        SqlMainFilter = condition;
        Params.insert(values);
    }
};
extern TNextBrowserSql NextBrowserSql;

// Default command timeouts, in seconds.
extern int DefaultCommandTimeout;
extern int LongDeletionTimeout;

// Dates the domain checks compare with.
extern const TDateTime Data20061001;
extern const TDateTime Data20160408;
extern const TDateTime Data20200101;
extern const TDateTime PustaData;

// Names shown in combo boxes; the index is the stored code.
extern const QStringList NazwyWariantuVAT;
extern const QStringList NazwyTypuVAT;
extern const QStringList NazwyWariantuWSTO;
extern const QStringList NazwyTypuOSS;
extern const QStringList NazwyMiesiecy;
extern const QString ListaMiesiecyIKwartalow;

// File and procedure names used across the program.
extern const QString DormoIniName;   // "dormo.ini"
extern const QString SylvoIniName;   // "sylvo.ini"
extern const QString KpMaxProcedure; // "kp_max"

// Resets everything above and the named-parameter list with its window counter.
void ResetProgramState();

// Further program-wide state of later units registers its own reset here, so one call
// still starts every test from a clean program.
void RegisterStateReset(void (*reset)());
