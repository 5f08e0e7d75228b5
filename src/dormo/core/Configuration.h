#pragma once
// The program options: one program-wide variable per option, named after its key in the option
// store, loaded after sign-in by TDataM::LoadConfiguration and written back by
// TDataM::SaveConfiguration when the configuration window is confirmed. Consumers read them
// directly. Integers marked "flag" mean on when not 0.
//
// Scope: "user" options are stored for the signed-in user, all others once for the program.
// "KlientPocztyWbudowany" is the global of that name in MailHooks.h.

#include <array>
#include <variant>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/vcl/DateTime.h"

struct ProgramOptions
{
    static inline int Akronimy = 0;        // flag: *acronym* in remarks is replaced from KP_UWAGI
    static inline int AutoArchiwum = 0;    // flag: offer an archive copy when the program closes
    static inline int AutoUsuwaj = 0;
    static inline int BrowserMinSzer = 500; // pixels; capped at the main window's client width
    static inline int BrowserMinWys = 350;  // pixels; capped at the main window's work-area height
    static inline int BrowserCzcionka = 8;  // user; font size of browsers and forms
    static inline QString CzescStalaArchiwum;
    static inline int DataICzasWNazwieArchiwum = 1;
    static inline TDateTime DataOstatniejArchiwizacji; // default today
    static inline int DokladnoscUdzialow = 10;
    static inline int DrukujWartoscZakupu = 0;
    static inline int FiltrPoDacieDo = 0;
    static inline QString HasloArchiwum; // secret: sealed in the store, never shown or logged
    static inline int IleProb = 1;
    static inline int InformujOKontekscie = 0;
    static inline int InterwalArchiwizacji = 7;
    static inline int InterwalArchiwizacjiN = 100;
    static inline int InterwalOnIdle = 0;  // user; flag
    static inline int InterwalOnIdleN = 5; // user; seconds
    static inline QString KatalogArchiwum; // default the user's documents folder
    static inline QString KatalogZrzutow;  // default the user's documents folder
    static inline int Kompresja = 7;
    static inline int KopiujKodyRTH = 0;
    static inline int NazwaBazyWArchiwum = 1;
    static inline int NieUzywajMarzy = 0;
    static inline int NiewaznyKontrahent = 10; // days
    static inline QString NIPFirmy;
    static inline int NIPWNazwieArchiwum = 1;
    static inline int NoweIkony = 2;          // user; 0 classic pictures, 1 icon bar, 2 ribbon
    static inline int MinimalizujWstazke = 0; // user; flag
    static inline int OpoznienieStawek = 0;
    static inline int OstrzegajOEDeklaracjach = 1;
    static inline int PodpowiedzAdresu = 0;
    static inline int IdxPoIluMiesiacachUsunac = 6; // 0..6, see HistoryRetentionMonths
    static inline int PokazTapete = 1;
    static inline int RaportEDeklaracji = 1;
    static inline int RokFiltraEDeklaracji = 0; // default the current year; loaded, never saved
    static inline int Separator = 0;
    static inline QString ServerLogin; // secret
    static inline int StatusPapierowych = 0; // 0..4
    static inline int TimeOutEDeklaracji = 10;
    static inline int TerminZKontrahenta = 0;
    static inline bool UruchomPulpitInformacyjnyRaz = true;       // user; loaded, never saved
    static inline bool UruchomPulpitInformacyjnyNaStarcie = true; // user
    static inline int UruchomArchiwizator = 1;
    static inline int UsuwajArchiwa = 1;
    static inline int UsuwajArchiwaN = 30;
    static inline int UsuwajZadaniaZatwierdzonePoNDniach = 365;
    static inline int UwierzytelnianieNaSerwerze = 1;
    static inline int UzupelniajWojewodztwo = 0;
    static inline int VATzKsiegowymi = 0;
    static inline int UzywajEDeklaracji = 0;
    static inline int Waliduj = 1; // 0 off, 1 on (a stored 2 loads as 1)
    static inline int WyborDeklaracji = 1;
    static inline int WylaczSprawdzanieIZatwierdzanie = 0;
    static inline int ZostawKopie = 5;
    static inline QString SMSLogin;
    static inline QString SMSHaslo; // secret
    static inline QString SMSSender = QStringLiteral("Velmo Dormo");
    static inline int SMSTimeout = 10;
    static inline QString SMSCheckStatus = QStringLiteral("Od ostatniej weryfikacji");
    static inline bool PobierajKursyWalutZNBPAutomatycznie = false;
    static inline bool KompresujArchiwum = true;

    // The history-recording switches of the object types below (option names from
    // TSysTools::Monit); HistoryFlag(n) != 0 means changes of type n go to the change history.
    static constexpr std::array<int, 14> HistoryTypes{30, 36, 23, 3, 4, 8, 45, 121, 102, 28, 31, 1, 49, 142};
    static inline std::array<int, 14> HistoryFlags{};
    static int HistoryFlag(int objectType);
    static void SetHistoryFlag(int objectType, int value);
    static bool RecordsHistory(int objectType) { return HistoryFlag(objectType) != 0; }

    // Back to the defaults above (the run-time defaults stay empty until the next load).
    static void Reset();
};

// One option of the configuration as the load and save treat it: its key, the value kind the
// store reads it with (1 numbers and flags, 3 texts, 4 dates), whether it is kept per user, its
// default and, for integers with a fixed range, the range (a stored value outside it loads as
// the default), and the variable that holds it.
struct ConfigurationOption
{
    QString Name;
    int Kind = 1;
    bool PerUser = false;
    QVariant Default;  // null for the defaults computed at load (folders, today, this year)
    int Min = 0;
    int Max = -1;      // Max < Min: no range
    bool Saved = true; // false: loaded only
    std::variant<int*, bool*, QString*, TDateTime*> Target;
};

// Every option of the configuration in load order (the history switches under their names).
const std::vector<ConfigurationOption>& ConfigurationOptions();
