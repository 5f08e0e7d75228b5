#include "dormo/mainwindow/RibbonMenu.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QWidget>

#include "dormo/core/Configuration.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/HandleException.h"
#include "platform/base/Markup.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/Zasoby.h"
#include "platform/vcl/Exception.h"

std::array<TRibbonTab*, RibbonTabSlots> rbTabs{};
std::array<TRibbonGroup*, RibbonGroupSlots> rbGroups{};
std::array<TRibbonControl*, RibbonControlSlots> rbControls{};
std::array<QString, RibbonControlSlots> rbKeywords{};

namespace {

constexpr int kRibbonButton = TRibbonControl::Button;
constexpr int kRibbonDropDown = TRibbonControl::DropDown;
constexpr int kRibbonSplitButton = TRibbonControl::SplitButton;

// The content, tab by tab in index order (the tabs are added in this order and each stands at
// the place of its index), each group under its tab and each control under its group.
constexpr TRibbonRow kRibbonRows[] = {
    {TRibbonRow::Tab, u"&Start", 0},
    {TRibbonRow::Group, u"Nawigacja", 28},
    {TRibbonRow::Control, u"Do\u00a0&tyłu", 193, 101, kRibbonSplitButton},
    {TRibbonRow::Control, u"Do\u00a0&przodu", 21, 102, kRibbonSplitButton},
    {TRibbonRow::Control, u"&Pulpit informacyjny", 131, 109, kRibbonButton, true},
    {TRibbonRow::Control, u"Wybór\u00a0&udziałowca", 195, 103, kRibbonButton, true},
    {TRibbonRow::Control, u"Wybór\u00a0&firmy", 194, 104, kRibbonButton},
    {TRibbonRow::Tab, u"&Działalność", 1},
    {TRibbonRow::Group, u"Dane firmy", 10},
    {TRibbonRow::Control, u"Dane\u00a0&firmy", 9, 216, kRibbonButton},
    {TRibbonRow::Control, u"&Udziałowcy\u00a0firmy", 170, 103, kRibbonDropDown},
    {TRibbonRow::Control, u"&Zamknij\u00a0firmę", 196, 217, kRibbonButton},
    {TRibbonRow::Group, u"&Ewidencja księgowa", 7},
    {TRibbonRow::Control, u"&Księga przychodów i rozchodów", 64, 201, kRibbonButton},
    {TRibbonRow::Control, u"PIT kasowy - kryteria", 116, 221, kRibbonButton},
    {TRibbonRow::Control, u"Import z KSeF i PontiVo", 37, 219, kRibbonButton},
    {TRibbonRow::Control, u"Dowody &wewnętrzne", 22, 211, kRibbonButton},
    {TRibbonRow::Control, u"Pozycje dowodów wewnętrznych", 127, 222, kRibbonButton},
    {TRibbonRow::Control, u"&Składniki zestawień sprzedaży", 145, 205, kRibbonButton},
    {TRibbonRow::Control, u"Księgowanie de&talu", 65, 204, kRibbonButton},
    {TRibbonRow::Group, u"&Inne ewidencje", 15},
    {TRibbonRow::Control, u"Środki\u00a0t&rwałe", 149, 209, kRibbonButton},
    {TRibbonRow::Control, u"&Wyposażenie", 198, 208, kRibbonButton},
    {TRibbonRow::Control, u"&Rozliczenie jazd", 140, 213, kRibbonButton},
    {TRibbonRow::Control, u"Noty kory&gujące", 77, 207, kRibbonButton},
    {TRibbonRow::Group, u"&Rozliczenia", 36},
    {TRibbonRow::Control, u"Dokumenty &finansowe", 20, 210, kRibbonButton},
    {TRibbonRow::Control, u"&Zapisy - rozliczenia", 203, 206, kRibbonButton},
    {TRibbonRow::Group, u"&Deklaracje podatkowe", 4},
    {TRibbonRow::Control, u"Deklaracje, &formularze, zgłoszenia NIP firmy", 12, 214, kRibbonButton},
    {TRibbonRow::Control, u"&Szczegóły deklaracji firmy", 160, 215, kRibbonDropDown},
    {TRibbonRow::Control, u"Szczegóły deklaracji &VAT-7,VAT-7K", 178, 215, kRibbonButton, false, 160},
    {TRibbonRow::Control, u"Szczegóły deklaracji &PIT-4,ZPIT-4", 114, 215, kRibbonButton, false, 160},
    {TRibbonRow::Group, u"Portal eOrvik", 48},
    {TRibbonRow::Control, u"Skrzynka odbiorcza", 184, 1022, kRibbonButton},
    {TRibbonRow::Group, u"Fiscalo", 51},
    {TRibbonRow::Control, u"Sprawy firmy", 146, 1023, kRibbonButton},
    {TRibbonRow::Tab, u"Płace", 2},
    {TRibbonRow::Group, u"Płace, umowy, ZUS", 31},
    {TRibbonRow::Control, u"P&racownicy", 128, 301, kRibbonButton},
    {TRibbonRow::Control, u"&Listy\u00a0płac", 71, 305, kRibbonButton},
    {TRibbonRow::Control, u"&Typy składników dodatkowych", 167, 314, kRibbonButton},
    {TRibbonRow::Control, u"&Umowy\u00a0zlecenia i\u00a0o\u00a0dzieło", 173, 306, kRibbonButton},
    {TRibbonRow::Control, u"Rozliczenie\u00a0&ZUS", 141, 310, kRibbonButton, true},
    {TRibbonRow::Control, u"Księgowanie &PPK pracodawcy", 66, 312, kRibbonButton},
    {TRibbonRow::Control, u"&Mały ZUS Plus udziałowców", 73, 311, kRibbonButton},
    {TRibbonRow::Group, u"&Deklaracje pracowników", 5},
    {TRibbonRow::Control, u"&Przegląd deklaracji pracowników", 13, 302, kRibbonButton},
    {TRibbonRow::Control, u"Za&liczka na podatek dochodowy od dokonanych wypłat", 201, 308, kRibbonButton},
    {TRibbonRow::Control, u"Deklaracja PI&T-8A za aktualny miesiąc", 115, 309, kRibbonButton},
    {TRibbonRow::Group, u"I&nne", 32},
    {TRibbonRow::Control, u"Przegląd &rachunków umów zlecenia\u00a0i o dzieło", 132, 307, kRibbonButton},
    {TRibbonRow::Control, u"Przegląd pozycj&i list płac", 126, 313, kRibbonButton},
    {TRibbonRow::Control, u"&Ubezpieczeni", 168, 304, kRibbonButton},
    {TRibbonRow::Tab, u"JPK", 3},
    {TRibbonRow::Group, u"Jednolite pliki kontroli", 8},
    {TRibbonRow::Control, u"JPK Kontrola danych", 43, 420, kRibbonDropDown},
    {TRibbonRow::Control, u"dla VAT", 61, 9996, kRibbonButton, false, 43},
    {TRibbonRow::Control, u"dla księgi przychodów i rozchodów", 58, 9999, kRibbonButton, false, 43},
    {TRibbonRow::Control, u"dla ewidencji ryczałtowej", 59, 9998, kRibbonButton, false, 43},
    {TRibbonRow::Control, u"dla środków trwałych", 60, 9997, kRibbonButton, false, 43},
    {TRibbonRow::Control, u"Informacja JPK", 38, 412, kRibbonButton, false, 0, true},
    {TRibbonRow::Control, u"Wyślij plik JPK", 199, 416, kRibbonButton},
    {TRibbonRow::Control, u"Velmo JPK", 185, 218, kRibbonButton},
    {TRibbonRow::Tab, u"&VAT", 4},
    {TRibbonRow::Group, u"Rejestry VAT", 41},
    {TRibbonRow::Control, u"&Rejestry\u00a0VAT", 207, 409, kRibbonDropDown},
    {TRibbonRow::Control, u"Aktualizacja krajowych rejestrów VAT", 2, 411, kRibbonButton},
    {TRibbonRow::Group, u"Deklaracje VAT za aktualny okres", 6},
    {TRibbonRow::Control, u"Deklaracja\u00a0VAT-&7", 177, 404, kRibbonButton},
    {TRibbonRow::Control, u"Deklaracja\u00a0VAT-&UE", 179, 405, kRibbonButton},
    {TRibbonRow::Control, u"Deklaracja\u00a0VAT-UE&K", 180, 406, kRibbonButton},
    {TRibbonRow::Control, u"Korekta rejestrów ze względu na art 89a i 89b ustawy o VAT", 172, 410, kRibbonButton},
    {TRibbonRow::Group, u"Inne", 39},
    {TRibbonRow::Control, u"Współczynniki &odliczenia podatku\u00a0VAT", 192, 407, kRibbonButton, true},
    {TRibbonRow::Control, u"Konfiguracja &wielu działalności na jednej deklaracji VAT", 51, 408, kRibbonButton},
    {TRibbonRow::Control, u"Weryfikacja statusu podatnika w VAT", 151, 413, kRibbonButton},
    {TRibbonRow::Tab, u"Kar&toteki", 5},
    {TRibbonRow::Group, u"Kartoteki indywidualne", 16},
    {TRibbonRow::Control, u"&Kontrahenci", 56, 501, kRibbonButton},
    {TRibbonRow::Control, u"&Zdarzenia gospodarcze", 206, 503, kRibbonButton},
    {TRibbonRow::Control, u"K&lasyfikacje", 45, 502, kRibbonButton},
    {TRibbonRow::Control, u"Źródła dowodów &wewnętrznych", 216, 504, kRibbonButton},
    {TRibbonRow::Control, u"&Samochody", 143, 506, kRibbonButton},
    {TRibbonRow::Control, u"&e-Dokumenty", 25, 507, kRibbonButton},
    {TRibbonRow::Control, u"Domyślna treść pól &uwag", 191, 505, kRibbonButton},
    {TRibbonRow::Control, u"Adresy typowe", 1, 519, kRibbonButton},
    {TRibbonRow::Control, u"Kraje", 63, 523, kRibbonButton},
    {TRibbonRow::Control, u"Ewidencje deklaracji firmy", 30, 524, kRibbonButton},
    {TRibbonRow::Group, u"Stawki ZUS", 20},
    {TRibbonRow::Control, u"Stawki wspól&ne", 155, 508, kRibbonButton},
    {TRibbonRow::Control, u"Stawki ubezpieczenia wypadkowego &tej firmy", 154, 509, kRibbonButton},
    {TRibbonRow::Group, u"Inne stawki", 18},
    {TRibbonRow::Control, u"Stawki za kilo&metr", 153, 510, kRibbonButton},
    {TRibbonRow::Control, u"Stawki podatku &dochodowego", 152, 511, kRibbonButton},
    {TRibbonRow::Control, u"Parametry &amortyzacji środków trwałych", 111, 512, kRibbonButton},
    {TRibbonRow::Control, u"Płace minimalne", 118, 525, kRibbonButton},
    {TRibbonRow::Group, u"Instytucje", 19},
    {TRibbonRow::Control, u"U&rzędy skarbowe, ZUS, GUS", 174, 513, kRibbonButton},
    {TRibbonRow::Control, u"&Banki", 5, 514, kRibbonButton},
    {TRibbonRow::Control, u"Dane biura rachunkowe&go", 8, 515, kRibbonButton},
    {TRibbonRow::Group, u"Waluty", 40},
    {TRibbonRow::Control, u"Lista walut", 70, 520, kRibbonButton},
    {TRibbonRow::Control, u"Kursy walut", 67, 521, kRibbonButton},
    {TRibbonRow::Tab, u"Konfi&guracja", 6},
    {TRibbonRow::Group, u"Konfiguracja", 21},
    {TRibbonRow::Control, u"Parametry\u00a0&księgowania", 112, 603, kRibbonButton},
    {TRibbonRow::Control, u"Konfiguracja rejestrów\u00a0&VAT", 53, 601, kRibbonButton},
    {TRibbonRow::Control, u"S&tawki\u00a0VAT", 176, 602, kRibbonButton},
    {TRibbonRow::Control, u"Sza&blony\u00a0numeracji dokumentów", 159, 604, kRibbonButton},
    {TRibbonRow::Control, u"&Parametry\u00a0deklaracji", 54, 605, kRibbonButton},
    {TRibbonRow::Tab, u"&Osoba", 7},
    {TRibbonRow::Group, u"Udziałowiec", 38},
    {TRibbonRow::Control, u"&Dane\u00a0udziałowca", 10, 701, kRibbonButton},
    {TRibbonRow::Control, u"&Inne działalności udziałowca", 40, 216, kRibbonDropDown},
    {TRibbonRow::Control, u"&Dzieci udziałowców", 23, 526, kRibbonButton},
    {TRibbonRow::Control, u"&Zamknij\u00a0udziałowca", 197, 715, kRibbonButton},
    {TRibbonRow::Group, u"Podatek dochodowy", 33},
    {TRibbonRow::Control, u"Składniki formularza &zaliczki na PD", 144, 702, kRibbonButton},
    {TRibbonRow::Control, u"Zaliczka na PD", 200, 704, kRibbonButton},
    {TRibbonRow::Control, u"Przychody w latach", 129, 716, kRibbonButton},
    {TRibbonRow::Control, u"Przychody dla PIT-28", 210, 719, kRibbonButton},
    {TRibbonRow::Control, u"Przychody dla rozliczenia rocznego składki zdrowotnej", 217, 721, kRibbonButton},
    {TRibbonRow::Control, u"Zestawienie zobowiązań udziałowca", 211, 723, kRibbonButton},
    {TRibbonRow::Control, u"Zestawienia dochodów", 208, 707, kRibbonDropDown},
    {TRibbonRow::Control, u"W miesiącach i dla składki ZUS", 190, 718, kRibbonButton, false, 208},
    {TRibbonRow::Control, u"Dla deklaracji PIT/B", 17, 719, kRibbonButton, false, 208},
    {TRibbonRow::Group, u"Podatek zryczałtowany", 34},
    {TRibbonRow::Control, u"O&bliczenie podatku zryczałtowanego", 99, 705, kRibbonButton},
    {TRibbonRow::Control, u"Odliczenia &od podatku zryczałtowanego", 100, 706, kRibbonButton},
    {TRibbonRow::Control, u"Zaliczki &na podatek zryczałtowany", 202, 704, kRibbonButton},
    {TRibbonRow::Group, u"ZUS", 42},
    {TRibbonRow::Control, u"&Rozliczenie ZUS udziałowca", 142, 710, kRibbonButton},
    {TRibbonRow::Control, u"&Mały ZUS Plus udziałowca", 72, 717, kRibbonButton},
    {TRibbonRow::Control, u"Ś&wiadczenia udziałowca", 156, 711, kRibbonButton},
    {TRibbonRow::Control, u"Ewidencje deklaracji udziałowca", 31, 720, kRibbonButton, true},
    {TRibbonRow::Control, u"Standardowe pods&tawy ubezpieczenia", 120, 712, kRibbonButton},
    {TRibbonRow::Control, u"Podstawy ubezp&ieczenia", 121, 712, kRibbonButton},
    {TRibbonRow::Control, u"Wakacje ZUS", 181, 722, kRibbonButton},
    {TRibbonRow::Group, u"Pozostałe", 3},
    {TRibbonRow::Control, u"De&klaracje i formularze udziałowca", 14, 708, kRibbonButton},
    {TRibbonRow::Control, u"Szcze&góły deklaracji PD", 162, 709, kRibbonButton},
    {TRibbonRow::Group, u"Fiscalo", 53},
    {TRibbonRow::Control, u"Sprawy udziałowca", 148, 1023, kRibbonButton},
    {TRibbonRow::Tab, u"&Narzędzia", 8},
    {TRibbonRow::Group, u"Import zapisów", 12},
    {TRibbonRow::Control, u"Import dokumentów", 36, 806, kRibbonButton, true},
    {TRibbonRow::Group, u"Zmiany danych, archiwa", 25},
    {TRibbonRow::Control, u"Narzędzia\u00a0zmian\u00a0&grupowych", 76, 802, kRibbonDropDown},
    {TRibbonRow::Control, u"Zmiany w zdarzeniach gospodarczych", 214, 503, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Kontrola zapisów z uwagi na art.24d PDOF", 57, 516, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Diagnostyka środków trwałych z uwagi na art.24d PDOF", 62, 517, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Diagnostyka przypisania kwot do kolumn lub stawek podatkowych", 15, 522, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Diagnostyka zapisów", 16, 518, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Zmiana zapisów ryczałtu na KPiR", 166, 810, kRibbonButton, false, 76},
    {TRibbonRow::Control, u"Koja&rzenie\u00a0zapisów", 46, 803, kRibbonButton},
    {TRibbonRow::Control, u"Defragmentacja i kompresja bazy", 47, 809, kRibbonButton},
    {TRibbonRow::Control, u"Kontrola i naprawa danych", 75, 811, kRibbonButton},
    {TRibbonRow::Tab, u"&Harmonogramy", 9},
    {TRibbonRow::Group, u"Harmonogramy", 11},
    {TRibbonRow::Control, u"Lista\u00a0harmono&gramów", 69, 901, kRibbonButton},
    {TRibbonRow::Control, u"Lista\u00a0dni\u00a0&wolnych", 68, 902, kRibbonButton},
    {TRibbonRow::Control, u"&Plan\u00a0zadań", 119, 903, kRibbonButton},
    {TRibbonRow::Tab, u"&Korespondencja", 10},
    {TRibbonRow::Group, u"Korespondencja", 1},
    {TRibbonRow::Control, u"&Powiadomienia", 125, 1008, kRibbonButton},
    {TRibbonRow::Group, u"e-Poczta", 2},
    {TRibbonRow::Control, u"e-&Poczta", 28, 1009, kRibbonButton},
    {TRibbonRow::Control, u"&Nowa wiadomość firmowa", 26, 1010, kRibbonButton, true},
    {TRibbonRow::Control, u"Nowa wiadomość &użytkownika", 27, 1011, kRibbonButton},
    {TRibbonRow::Tab, u"&Inne", 11},
    {TRibbonRow::Group, u"RODO", 45},
    {TRibbonRow::Control, u"Velmo RODO", 188, 1013, kRibbonButton, true},
    {TRibbonRow::Group, u"PPK", 46},
    {TRibbonRow::Control, u"Pracownicze Plany Kapitałowe", 187, 1014, kRibbonButton, true},
    {TRibbonRow::Group, u"Czynności automatyczne", 47},
    {TRibbonRow::Control, u"Pontivo", 182, 1016, kRibbonButton},
    {TRibbonRow::Control, u"Czynności automatyczne", 183, 1017, kRibbonButton},
    {TRibbonRow::Group, u"Portal eOrvik", 49},
    {TRibbonRow::Control, u"Portal eOrvik", 123, 1018, kRibbonButton, true},
    {TRibbonRow::Control, u"Integracja z Velmo ERP", 41, 1019, kRibbonButton},
    {TRibbonRow::Control, u"Dodaj użytkownika Velmo ERP do eOrvika", 18, 1020, kRibbonButton},
    {TRibbonRow::Control, u"Zaproś firmę do eOrvika", 204, 1021, kRibbonButton},
    {TRibbonRow::Control, u"Grupowe zapraszanie firm do eOrvik", 205, 1030, kRibbonButton},
    {TRibbonRow::Group, u"Fiscalo", 52},
    {TRibbonRow::Control, u"Portal Fiscalo", 124, 1024, kRibbonButton},
    {TRibbonRow::Control, u"Dodaj użytkownika Velmo ERP do Fiscalo", 19, 1026, kRibbonButton},
    {TRibbonRow::Control, u"Synchronizuj dane firmy", 157, 1027, kRibbonButton},
    {TRibbonRow::Control, u"Sprawy", 147, 1023, kRibbonButton},
    {TRibbonRow::Control, u"Integracja z Velmo ERP", 42, 1025, kRibbonButton},
    {TRibbonRow::Tab, u"&Administracja", 12},
    {TRibbonRow::Group, u"Administracja", 0},
    {TRibbonRow::Control, u"&Działanie i wygląd programu", 52, 606, kRibbonButton},
    {TRibbonRow::Control, u"&Użytkownicy", 175, 1002, kRibbonButton},
    {TRibbonRow::Control, u"&E-deklaracje", 24, 1004, kRibbonButton},
    {TRibbonRow::Control, u"&Aktywność użytkowników i historia\u00a0zapisów", 34, 1001, kRibbonButton},
    {TRibbonRow::Control, u"&Raport o ilości dokumentów  wprowadzonych do księgi i rejestrów VAT", 35, 1028, kRibbonButton},
    {TRibbonRow::Control, u"&Wyszukiwanie dokumentów", 164, 1005, kRibbonButton},
    {TRibbonRow::Control, u"&Przydzielanie\u00a0firm", 130, 1003, kRibbonButton},
    {TRibbonRow::Control, u"&Renumeracja", 139, 1006, kRibbonButton},
    {TRibbonRow::Control, u"&Blokowanie okresów", 6, 1007, kRibbonButton, true},
    {TRibbonRow::Control, u"Komunikaty fakultatywne", 48, 1012, kRibbonButton, true},
    {TRibbonRow::Control, u"Kontrola i naprawa danych", 50, 1029, kRibbonButton, true},
    {TRibbonRow::Tab, u"&Okna", 13},
    {TRibbonRow::Group, u"Układ okien", 29},
    {TRibbonRow::Control, u"Sąsiadująco\u00a0w\u00a0po&ziomie", 108, 1101, kRibbonButton},
    {TRibbonRow::Control, u"Sąsiadująco\u00a0w\u00a0pi&onie", 107, 1102, kRibbonButton},
    {TRibbonRow::Control, u"&Kaskada\u00a0okien", 101, 1103, kRibbonButton, true},
    {TRibbonRow::Control, u"&Uporządkuj", 106, 1104, kRibbonButton},
    {TRibbonRow::Control, u"Obok &siebie", 104, 1108, kRibbonButton},
    {TRibbonRow::Group, u"Rozmiar okien", 30},
    {TRibbonRow::Control, u"&Maksymalizuj", 102, 1106, kRibbonButton},
    {TRibbonRow::Control, u"M&inimalizuj", 103, 1105, kRibbonButton},
    {TRibbonRow::Control, u"&Przywróć", 105, 1107, kRibbonButton},
    {TRibbonRow::Tab, u"Pomo&c", 14},
    {TRibbonRow::Group, u"Pomoc", 35},
    {TRibbonRow::Control, u"Velmo &Dormo\u00a0Pomoc", 189, 1201, kRibbonButton},
    {TRibbonRow::Control, u"Co\u00a0&nowego w\u00a0programie", 7, 1202, kRibbonButton},
    {TRibbonRow::Control, u"&O\u00a0programie", 109, 1203, kRibbonButton},
    {TRibbonRow::Control, u"&Serwis dla biur rachunkowych", 215, 1204, kRibbonButton},
    {TRibbonRow::Control, u"Strona Velmo ERP", 4, 1205, kRibbonButton},
};

constexpr TRibbonSystemRow kRibbonSystemRows[] = {
    {u"Wybierz &firmę", 194, 104, false},
    {u"Wybierz &udziałowca", 195, 103, false},
    {u"&Zmiana hasła", 212, 108, true},
    {u"Dane użytkownika", 11, 111, false},
    {u"Wyszukiwarka &poleceń", 165, 110, true},
    {u"&Pulpit informacyjny", 131, 109, false},
    {u"Podgląd zdarzeń", 29, 2003, true},
    {u"Ponowne &wejście", 122, 2002, true},
    {u"&Koniec pracy z programem", 55, 2001, false},
};

// The pictures of the image numbers, from the icon theme; a number not listed takes the picture
// of its hundred (the ribbon's numbers go by tab), and a missing picture is drawn.
const QHash<int, const char*>& ribbonIconNames()
{
    static const QHash<int, const char*> names = {
        {100, "document-open-recent-symbolic"}, {101, "go-previous-symbolic"}, {102, "go-next-symbolic"},
        {103, "system-users-symbolic"}, {104, "x-office-address-book-symbolic"}, {108, "dialog-password-symbolic"},
        {109, "user-home-symbolic"}, {110, "system-search-symbolic"}, {111, "user-info-symbolic"},
        {200, "x-office-document-symbolic"}, {201, "accessories-dictionary-symbolic"},
        {204, "accessories-calculator-symbolic"}, {205, "view-list-symbolic"}, {206, "view-list-ordered-symbolic"},
        {207, "document-edit-symbolic"}, {208, "applications-utilities-symbolic"}, {209, "computer-symbolic"},
        {210, "mail-send-receive-symbolic"}, {211, "text-x-generic-symbolic"}, {213, "find-location-symbolic"},
        {214, "x-office-spreadsheet-symbolic"}, {215, "document-properties-symbolic"},
        {216, "x-office-address-book-symbolic"}, {217, "system-log-out-symbolic"}, {219, "document-send-symbolic"},
        {221, "view-sort-ascending-symbolic"}, {222, "view-list-bullet-symbolic"},
        {300, "avatar-default-symbolic"}, {301, "system-users-symbolic"}, {305, "x-office-spreadsheet-symbolic"},
        {306, "accessories-text-editor-symbolic"}, {310, "emblem-shared-symbolic"},
        {400, "x-office-spreadsheet-symbolic"}, {409, "view-grid-symbolic"}, {411, "view-refresh-symbolic"},
        {412, "dialog-information-symbolic"}, {413, "emblem-ok-symbolic"}, {416, "mail-send-symbolic"},
        {420, "tools-check-spelling-symbolic"},
        {500, "folder-documents-symbolic"}, {501, "contact-new-symbolic"}, {502, "view-list-symbolic"},
        {506, "find-location-symbolic"}, {507, "emblem-documents-symbolic"}, {513, "network-workgroup-symbolic"},
        {514, "folder-remote-symbolic"}, {520, "accessories-calculator-symbolic"}, {521, "view-sort-descending-symbolic"},
        {600, "preferences-system-symbolic"}, {606, "preferences-desktop-appearance-symbolic"},
        {700, "avatar-default-symbolic"}, {701, "user-info-symbolic"}, {715, "system-log-out-symbolic"},
        {800, "applications-engineering-symbolic"}, {806, "document-open-symbolic"}, {809, "drive-harddisk-symbolic"},
        {811, "error-correct-symbolic"},
        {900, "x-office-calendar-symbolic"}, {903, "alarm-symbolic"},
        {1000, "preferences-other-symbolic"}, {1001, "document-open-recent-symbolic"}, {1002, "system-users-symbolic"},
        {1003, "emblem-shared-symbolic"}, {1004, "mail-send-symbolic"}, {1005, "edit-find-symbolic"},
        {1006, "view-list-ordered-symbolic"}, {1007, "changes-prevent-symbolic"}, {1008, "alarm-symbolic"},
        {1009, "mail-unread-symbolic"}, {1010, "mail-message-new-symbolic"}, {1011, "mail-reply-sender-symbolic"},
        {1012, "dialog-information-symbolic"}, {1013, "channel-secure-symbolic"}, {1022, "mail-unread-symbolic"},
        {1023, "folder-documents-symbolic"}, {1028, "x-office-spreadsheet-symbolic"}, {1029, "error-correct-symbolic"},
        {1100, "view-dual-symbolic"}, {1101, "view-continuous-symbolic"}, {1102, "view-dual-symbolic"},
        {1103, "view-paged-symbolic"}, {1104, "view-grid-symbolic"}, {1105, "go-bottom-symbolic"},
        {1106, "view-fullscreen-symbolic"}, {1107, "view-restore-symbolic"}, {1108, "view-app-grid-symbolic"},
        {1200, "help-browser-symbolic"}, {1201, "help-contents-symbolic"}, {1202, "starred-symbolic"},
        {1203, "help-about-symbolic"}, {1204, "find-location-symbolic"}, {1205, "web-browser-symbolic"},
        {2001, "application-exit-symbolic"}, {2002, "system-switch-user-symbolic"}, {2003, "utilities-terminal-symbolic"},
        {6000, "dialog-warning-symbolic"}, {9900, "tools-check-spelling-symbolic"},
    };
    return names;
}

// A virtual-key code as a key of the keyboard.
int ribbonQtKey(int key)
{
    if (key >= 0x70 && key <= 0x87)
        return Qt::Key_F1 + (key - 0x70);
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A))
        return key;
    switch (key) {
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x5B:
        return Qt::Key_Meta;
    default:
        return 0;
    }
}

void ribbonException(const Exception& e, const QString& more)
{
    MsgBox(QStringLiteral("Wystąpił wyjątek ") + e.Message + more, QStringLiteral("Uwaga"), MB_ICONWARNING);
}

} // namespace

bool JpkReadiness()
{
    try {
        return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("GotowoscJPK"), QStringLiteral("0"),
                                              TOpcjeSystemowe::KindNumber, TOpcjeSystemowe::ScopeProgram, 0, 0)
                   .toInt() == 1;
    } catch (const Exception& e) {
        // Without the option "Informacja JPK" stays out of sight; the reason goes to the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("GotowoscJPK"));
        return false;
    }
}

std::span<const TRibbonRow> RibbonContent()
{
    return kRibbonRows;
}

std::span<const TRibbonSystemRow> RibbonSystemMenu()
{
    return kRibbonSystemRows;
}

QPixmap RibbonPicture(int image, int size)
{
    const auto& names = ribbonIconNames();
    auto it = names.constFind(image);
    if (it == names.constEnd())
        it = names.constFind(image / 100 * 100);
    if (it == names.constEnd())
        it = names.constFind(image / 1000 * 1000);
    const QString name = it != names.constEnd() ? QString::fromLatin1(it.value())
                                                 : QStringLiteral("image-%1").arg(image);
    return TZasoby::Picture(name, size);
}

RibbonMenu::RibbonMenu(QWidget* owner) : m_owner(owner)
{
    m_bar = new TRibbonBar(owner);
    m_bar->SetPictures(&RibbonPicture);
    try {
        InitSearchKeywords();
        registerActions();
        m_bar->SetMinimized(ProgramOptions::MinimalizujWstazke != 0);
        buildSystemMenu();
        buildMenu();
        m_bar->RecalcLayout();
    } catch (const Exception& e) {
        ribbonException(e, QString());
    }
}

RibbonMenu::~RibbonMenu()
{
    // No slot may refer to a control of a freed ribbon.
    rbTabs.fill(nullptr);
    rbGroups.fill(nullptr);
    rbControls.fill(nullptr);
    // The ribbon may go while one of its own controls or keys runs a command (re-login): the
    // widgets and actions are freed once that has returned.
    m_bar->SetExecuteHandler(nullptr);
    for (QAction* action : std::as_const(m_actions)) {
        action->setShortcuts({});
        m_owner->removeAction(action);
        action->deleteLater();
    }
    m_actions.clear();
    m_bar->hide();
    m_bar->deleteLater();
}

int RibbonMenu::CommandContext(int id)
{
    return TFMain::CommandContext(id);
}

void RibbonMenu::InitSearchKeywords()
{
    rbKeywords.fill(QString());
    const std::pair<int, const char16_t*> keywords[] = {
        {9, u"ustawienia firma konfiguracja"},
        {10, u"ustawienia udziałowiec konfiguracja"},
        {12, u"VAT7 ZPIT4 ZPIT8A VATUE VATUEK NIP1 NIP2 VATR VATZ PIT4R PIT8AR OPL1 NIP3 UPL1"},
        {13, u"PIT11 PIT40 ZAP3 NIP3"},
        {14, u"PIT28 PIT5 ZPIT5L PIT36 PIT36L UPL1 OPL1 NIP3"},
        {52, u"ustawienia konfiguracja monitoring"},
        {64, u"faktura faktura VAT"},
        {140, u"samochód samochody"},
        {159, u"renumeracja"},
        {203, u"rozrachunki"},
        {207, u"rejestr faktura VAT"}};
    for (const auto& [id, text] : keywords)
        rbKeywords[size_t(id)] = QString::fromUtf16(text);
}

// ---- building ------------------------------------------------------------------------------------

TRibbonTab* RibbonMenu::InsertTab(int index, const QString& caption)
{
    TRibbonTab* tab = nullptr;
    try {
        tab = m_bar->InsertTab(index, caption);
    } catch (const Exception& e) {
        const bool empty = index < 0 || index >= RibbonTabSlots || !rbTabs[size_t(index)];
        ribbonException(e, QStringLiteral(" przy dodawaniu zakładki %1 index=%2%3")
                               .arg(caption)
                               .arg(index)
                               .arg(empty ? QStringLiteral(" rbTabs[index]=NULL") : QString()));
        return nullptr;
    }
    if (index < 0 || index >= RibbonTabSlots) {
        MsgBox(QStringLiteral("RibbonMenu::InsertTab(__RibbonTabs index,AnsiString Nazwa)"), QString(), MB_OK);
        return tab;
    }
    rbTabs[size_t(index)] = tab;
    m_currentTab = index;
    return tab;
}

TRibbonGroup* RibbonMenu::InsertGroup(const QString& caption, int index)
{
    return InsertGroup(m_currentTab, caption, index);
}

TRibbonGroup* RibbonMenu::InsertGroup(int tabIndex, const QString& caption, int index)
{
    TRibbonTab* tab = tabIndex >= 0 && tabIndex < RibbonTabSlots ? rbTabs[size_t(tabIndex)] : nullptr;
    if (!tab) {
        MsgBox(QStringLiteral("Wystąpił wyjątek  dla kontrolki ") + caption +
                   QStringLiteral(";\r\nwskaźnik rbTabs[TabIndex] jest NULL."),
               QStringLiteral("Uwaga"), MB_ICONWARNING);
        return nullptr;
    }
    TRibbonGroup* group = tab->AddGroup(caption, index);
    if (index < 0 || index >= RibbonGroupSlots) {
        MsgBox(QStringLiteral("RibbonMenu::InsertGroup"), QString(), MB_OK);
        return group;
    }
    rbGroups[size_t(index)] = group;
    m_currentGroup = index;
    return group;
}

TRibbonControl* RibbonMenu::InsertItem(const QString& caption, int image, bool beginGroup, int id, int kind)
{
    return InsertItem(m_currentGroup, caption, image, beginGroup, id, kind);
}

TRibbonControl* RibbonMenu::InsertItem(int groupIndex, const QString& caption, int image, bool beginGroup, int id,
                                       int kind)
{
    if (groupIndex < 0 || groupIndex >= RibbonGroupSlots || !rbGroups[size_t(groupIndex)]) {
        MsgBox(QStringLiteral("RibbonMenu::InsertItem GroupIndex=%1").arg(groupIndex), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return nullptr;
    }
    TRibbonControl* control = rbGroups[size_t(groupIndex)]->Add(caption, image, beginGroup, id, kind);
    m_lastId = id;
    if (id < 0 || id >= RibbonControlSlots) {
        MsgBox(QStringLiteral("RibbonMenu::InsertItem index=%1").arg(id), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return control;
    }
    rbControls[size_t(id)] = control;
    return control;
}

TRibbonControl* RibbonMenu::InsertPopupItem(TRibbonControl* parent, const QString& caption, int image, bool beginGroup,
                                            int id, int kind)
{
    if (!parent)
        return nullptr;
    TRibbonControl* control = parent->AddControl(caption, image, beginGroup, id, kind);
    if (id >= 0 && id < RibbonControlSlots)
        rbControls[size_t(id)] = control;
    return control;
}

void RibbonMenu::DeletePopupItems(TRibbonControl* parent)
{
    if (!parent)
        return;
    for (const auto& control : parent->Controls())
        for (TRibbonControl*& slot : rbControls)
            if (slot == control.get())
                slot = nullptr;
    parent->DeleteAllControls();
}

void RibbonMenu::buildSystemMenu()
{
    TRibbonControl* system = m_bar->SystemButton();
    for (const TRibbonSystemRow& row : kRibbonSystemRows)
        InsertPopupItem(system, QString::fromUtf16(row.caption), row.image, row.section, row.id, kRibbonButton);
}

void RibbonMenu::buildMenu()
{
    const bool readiness = JpkReadiness();
    for (const TRibbonRow& row : kRibbonRows) {
        const QString caption = QString::fromUtf16(row.caption);
        switch (row.row) {
        case TRibbonRow::Tab:
            InsertTab(row.id, caption);
            break;
        case TRibbonRow::Group:
            InsertGroup(caption, row.id);
            break;
        case TRibbonRow::Control:
            if (row.jpkReadiness && !readiness)
                break;
            if (row.popupOf)
                InsertPopupItem(rbControls[size_t(row.popupOf)], caption, row.image, row.section, row.id, row.kind);
            else
                InsertItem(caption, row.image, row.section, row.id, row.kind);
            break;
        }
    }
    if (TRibbonControl* documents = rbControls[25])
        documents->SetToolTip(QStringLiteral("Kliknięcie z przytrzymanym klawiszem Ctrl uruchamia dostęp do "
                                             "poprzedniej listy dokumentów powiązanych"));
    if (rbTabs[0])
        m_bar->SetSelectedTab(rbTabs[0]);
}

// ---- actions -------------------------------------------------------------------------------------

void RibbonMenu::registerActions()
{
    constexpr int shift = 4;
    constexpr int ctrl = 8;
    AddAction(189, QString(), 0, 0x70);
    AddAction(213, QString(), shift, 0x77);
    AddAction(193, QString(), shift, 0x7A);
    AddAction(21, QString(), shift, 0x7B);
    AddAction(213, QString(), ctrl, 0x5B);
    AddAction(164, QString(), ctrl | shift, 0x46);
    AddAction(165, QString(), ctrl, 0x20);
    for (int id : {194, 195, 212, 11, 122, 29})
        AddAction(id, QString(), 0, 0);
    AddAction(55, QStringLiteral("&Koniec pracy z programem"), 0, 0x1B);
}

void RibbonMenu::AddAction(int id, const QString& caption, int modifiers, int key)
{
    QAction* action = m_actions.value(id);
    if (!action) {
        action = new QAction(m_owner);
        action->setObjectName(QStringLiteral("RibbonAction%1").arg(id));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, m_bar, [bar = m_bar, id] {
            // A key runs its command like a button of the ribbon.
            bar->ExecuteCommand(id, TRibbonControl::Button, QString());
        });
        m_owner->addAction(action);
        m_actions.insert(id, action);
    }
    action->setText(caption);
    const int qtKey = ribbonQtKey(key);
    if (modifiers == 0 && key == 0)
        return;
    Qt::KeyboardModifiers held;
    if (modifiers & 4)
        held |= Qt::ShiftModifier;
    if (modifiers & 8)
        held |= Qt::ControlModifier;
    if (qtKey == 0)
        return;
    const QKeySequence sequence(QKeyCombination(held, Qt::Key(qtKey)));
    QList<QKeySequence> keys = action->shortcuts();
    if (!keys.contains(sequence))
        keys.append(sequence);
    action->setShortcuts(keys);
}

void RibbonMenu::RemoveKeyBindings(int id)
{
    if (QAction* action = m_actions.value(id))
        action->setShortcuts({});
}

// ---- state ---------------------------------------------------------------------------------------

void RibbonMenu::UpdateGroupVisibility(TRibbonGroup* group)
{
    bool visible = false;
    for (int i = 0; i < group->Count() && !visible; ++i)
        visible = group->Item(i)->Parameter().contains(u'V');
    group->SetVisible(visible);
}

void RibbonMenu::UpdateGroupsVisibility()
{
    for (TRibbonGroup* group : rbGroups)
        if (group)
            UpdateGroupVisibility(group);
    m_bar->RecalcLayout();
}

// ---- drop-downs filled at run time ---------------------------------------------------------------

int RibbonMenu::HistorySteps(int id)
{
    if (id >= HistoryBackFirstId && id < HistoryBackFirstId + HistoryDepth)
        return -(id - HistoryBackFirstId + 1);
    if (id >= HistoryForwardFirstId && id < HistoryForwardFirstId + HistoryDepth)
        return id - HistoryForwardFirstId + 1;
    return 0;
}

void RibbonMenu::FillHistoryPopups(const QStringList& history, int position)
{
    for (int id = HistoryBackFirstId; id <= 98; ++id)
        rbControls[size_t(id)] = nullptr;
    const auto fill = [this, &history, position](TRibbonControl* parent, int firstId, int direction) {
        DeletePopupItems(parent);
        if (!parent)
            return;
        for (int k = 1; k <= HistoryDepth; ++k) {
            const int entry = position + direction * k;
            if (entry < 0 || entry >= history.size())
                break;
            if (TRibbonControl* c = InsertPopupItem(parent, history[entry], 100, false, firstId + k - 1, kRibbonButton))
                c->SetParameter(QString::number(entry));
        }
    };
    fill(rbControls[193], HistoryBackFirstId, -1);
    fill(rbControls[21], HistoryForwardFirstId, +1);
}

void RibbonMenu::FillCompanyPartners()
{
    TRibbonControl* parent = rbControls[170];
    DeletePopupItems(parent);
    int n = 0;
    for (const TEntry& entry : Partners) {
        const QString caption = QStringLiteral("&%1. %2 [%3]").arg(++n).arg(entry.text).arg(entry.id);
        if (TRibbonControl* c = InsertPopupItem(parent, caption, 103, false, 171, kRibbonButton))
            c->SetParameter(QString::number(entry.id));
    }
}

void RibbonMenu::FillPartnerActivities()
{
    TRibbonControl* parent = rbControls[40];
    DeletePopupItems(parent);
    int n = 0;
    for (const TEntry& entry : Activities) {
        const QString caption =
            QStringLiteral("&%1. %2 [%3] %4").arg(++n).arg(entry.text).arg(entry.id).arg(entry.detail);
        if (TRibbonControl* c = InsertPopupItem(parent, caption, 216, false, 39, kRibbonButton))
            c->SetParameter(QString::number(entry.id));
    }
}

// ---- notices -------------------------------------------------------------------------------------

void RibbonMenu::ShowNotice(const QString& title, const QString& text, const QString& buttonToolTip,
                            const QString& buttonCaption, int buttonId, int image)
{
    m_noticeMarkup = QStringLiteral("<StackPanel Background = \"Yellow\" Orientation=\"Horizontal\"> <Image Source=\"") +
                     QString::number(image) +
                     QStringLiteral("\"/> <TextBlock Padding=\"3, 0, 0, 0\" VerticalAlignment=\"Center\"><Bold>") +
                     title +
                     QStringLiteral("</Bold></TextBlock> <TextBlock Padding=\"20, 0, 50, 0\" "
                                    "VerticalAlignment=\"Center\" TextWrapping = \"Wrap\" MaxWidth = \"1000\">") +
                     text + QStringLiteral("</TextBlock></StackPanel>");
    m_bar->ShowMessage(image, NoticeRichText(m_noticeMarkup), buttonId, buttonCaption, buttonToolTip,
                       QStringLiteral("Zamknij okno"));
}

QString RibbonMenu::NoticeRichText(const QString& markup)
{
    return MarkupToRichText(markup);
}
