#pragma once
// The signed-in user's display and behaviour preferences, kept in the user's settings file
// dormo.ini (section "Kolory", and "Inne" for the one-window flag and the print options) and
// loaded by TDataM::LoadUserPreferences after sign-in, saved by TDataM::SaveUserPreferences when
// the configuration window is confirmed. Lists, trees, dialogs and the main window read them
// directly. The one-window flag is TDataM::SingleWindowPerKind.
//
// Colours are integers 0x00BBGGRR: red in the low byte, then green, then blue (ToColor turns
// one into a QColor).

#include <QChar>
#include <QColor>

struct UserPreferences
{
    static inline int Skroty = 32768;                          // shortcut labels of buttons
    static inline int AktywneTlo = 16711679;                   // background of the focused control
    static inline int BrowserLiniaNieparzysta = 13828073;      // lists: every other row (even line)
    static inline int BrowserLiniaParzysta = 16317178;         // lists: odd line
    static inline int BrowserLiniaNieparzysta2 = 16773864;     // lists: even line, second scheme
    static inline int BrowserLiniaParzysta2 = 14286847;        // lists: odd line, second scheme
    static inline int BrowserTlo = 16711679;                   // background of lists
    static inline int BrowserAktywneZaznaczenie = 0;           // selected row of the focused list
    static inline int BrowserNieaktywneZaznaczenie = 8421504;  // selected row of a list without focus
    static inline int BrowserZnacznik = 10;                    // image number of the row marker
    static inline int BrowserSortowanie = 0;                   // image number of the down sort arrow
    static inline int BrowserSortowanieWGore = 1;              // up sort arrow: always the down one + 1
    static inline int Belka = 13164957;                        // title bar of every dialog
    static inline int DrzewkoTlo = 16711679;                   // background of browser trees
    static inline bool PasekNarzedziWzorek = false;            // custom drawing of the company toolbar
    static inline bool DodanieKopiuje = true;                  // adding starts from a copy of the row
    static inline bool DodanieKopiujeDaty = false;             // a copied entry keeps its dates
    static inline bool DodanieKopiujeNrDokSprzedazy = true;    // a copied sales entry keeps its number
    static inline bool DodanieKopiujeNrDokZakupu = false;      // a copied purchase entry keeps its number
    static inline bool KorelacjaDatWZapisie = false;           // correlation of an entry's dates
    static inline bool AdresSiedzibyNaPIT5 = false;            // registered office on PIT-5
    static inline int KontoFirmyWgDaty = 0;                    // company bank account by date
    static inline QChar CSVListSeparator;                      // null until loaded: ListSeparator
    static inline QChar CSVDecimalSeparator;                   // null until loaded: DecimalSeparator
    static inline QChar CSVDateSeparator;                      // null until loaded: DateSeparator
    static inline bool CSVOtworz = true;                       // open the CSV file after export
    static inline bool NumerujRecznie = false;                 // entry numbers typed by hand
    static inline bool TylkoWlasneFirmy = false;               // configuration window of users
    static inline int OpcjeUruchamianiaAlertu = 2;             // configuration window of users
    static inline int Wheel = 1;                               // list rows per mouse-wheel step

    static QColor ToColor(int colourValue);
    static int FromColor(const QColor& colour);

    // Hands the colours, marks and wheel step to the lists, labels and controls, the open ones
    // included.
    static void Apply();

    // Back to the defaults above.
    static void Reset();
};
