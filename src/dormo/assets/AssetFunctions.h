#pragma once
// Small questions about one fixed asset that the asset windows share: the names of operation
// kinds and depreciation methods, the one-off depreciation limit left to an asset, its
// write-offs, subsidies and limits, its acceptance operation, and the values the acceptance
// wizard hands to the asset card. Each reads the database and writes nothing; a read that fails
// is written to the event log and answers as an empty result does (0, no row), as the query
// object reads.

#include <QDate>
#include <QString>

#include "platform/vcl/DateTime.h"

class TADOConnection;

// Object types of the fixed-asset register (also their list kinds and history types).
namespace AssetKinds {
inline constexpr int SrodekTrwaly = 31;
inline constexpr int Operacja = 32;
inline constexpr int KRST = 33;
inline constexpr int StawkaAmortyzacyjna = 34;
inline constexpr int Miejsce = 35;
inline constexpr int Wyposazenie = 59;
inline constexpr int Wydatek = 69;
inline constexpr int WartoscMinST = 70;
inline constexpr int ParametryAmortyzacji = 71;
inline constexpr int Wykreslenie = 72;
inline constexpr int Dotacje = 94;
} // namespace AssetKinds

// Status markers of an asset (type 31) kept by the art. 24d checks; each stands for a message of
// KP_SRC_KOMUNIKATOW of type 31 (5, 4, 3 and 2 in this order).
namespace AssetStatus {
inline constexpr int WylaczonyZ24D = -495;          // excluded from art. 24d by the user
inline constexpr int NiezweryfikowanePrzypisanie = -496; // an automatic assignment is not verified
inline constexpr int OperacjeBezDokumentow = -497;  // operations not assigned to documents
inline constexpr int PrzyjecieBezZapisu = -498;     // the acceptance is linked to no entry
// Message 1 of type 31: the depreciation plan must be made again.
inline constexpr int KoniecznyPlan = 1;
} // namespace AssetStatus

// The zero date that stands for no date in the asset's date columns (a strike-off date of an
// asset in use).
inline constexpr const char* ZeroDateText = "1899-12-30";

// The values the acceptance wizard hands to the asset card, and the card back to the wizard.
// One program-wide set, reset with the rest of the program's state.
struct TDanePrzyjeciaST
{
    bool ZKreatora = false;             // the card is opened by the wizard
    QString NrDokumentu;                // acquisition document number
    QString KSeFNumer;                  // KSeF number of the acquisition document
    TDateTime DataNabycia;              // acquisition date
    TDateTime DataPrzyjecia;            // acceptance date of the asset being handled
    double WartoscNabycia = 0.0;        // acquisition value
    double WartoscPrzyjecia = 0.0;      // initial value of the asset being handled
    double StopienOdliczeniaVAT = 0.0;  // VAT deduction percentage
    double NiePodlegaAmortyzacji = 0.0; // non-deductible amount
    int TrybOdliczenia = 0;             // its mode: 0 percentage, 1 amount
    int IdSamochodu = 0;                // car id
    double KwotaJednorazowa = 0.0;      // amount written off within the one-off limit
    int IdZapisuPrzyjecia = 0;          // purchase entry of the acceptance
};
extern TDanePrzyjeciaST DanePrzyjeciaST;
// The asset of the operation form and of the depreciation-rate form, published by the card.
extern int IdSrodkaOperacji;
extern int IdSrodkaStawek;
// Puts the values above back to those of a started program.
void ResetAssetHandOvers();

// The name of an operation kind; kind 13 is named by DanePrzyjeciaST.DataPrzyjecia as it stands
// at the call; an unknown kind gives an empty text.
QString STOperationKindName(int kind);

// A date as the asset messages write it, "dd mmmm yyyy" in Polish: "01 marca 2024".
QString STLongDate(const QDate& date);

// The text of depreciation method 1..5 for an asset accepted on the date (empty for another
// value): methods 3 and 4 are "Preferencyjna" before 2007, "100 000 €" in 2009 and 2010 and
// "50 000 €" otherwise.
QString STMethodName(int method, const TDateTime& acceptance);

// The one-off depreciation limit of the asset's acceptance year (date empty: the asset's
// DATA_PRZYJECIA, whose WARTOSC_PRZYJECIA then becomes DanePrzyjeciaST.WartoscPrzyjecia).
struct TLimitJednorazowy
{
    double Roczny = 0.0;      // the year's limit (the latest KP_ST_WARTOSC row not after the year)
    double Pozostaly = 0.0;   // the limit less what the company's assets used in the year
    double InneSrodki = 0.0;  // used by the company's other assets in the year
    double TenSrodek = 0.0;   // used by this asset from 2007
    double Maksymalny = 0.0;  // what this asset may still write off: its value within the limit
    bool BezOdpisu = false;   // no one-off write-off (kind 13) is booked for the asset
};
// Returns BezOdpisu; the amounts go to limit.
bool LimitAmortyzacjiJednorazowej(int idSrodka, TDateTime date, TLimitJednorazowy& limit,
                                  TADOConnection* connection = nullptr);

// Whether the acceptance operation is dated on or before the date (an acceptance without a date
// counts as 2900-01-01; no acceptance counts as the zero date).
bool CzyPrzyjetoDoDatyST(int idSrodka, const TDateTime& date, TADOConnection* connection = nullptr);
// Whether write-offs of kinds 3, 12 or 13 are dated on or after the date.
bool IstniejaOdpisyOdDaty(int idSrodka, const TDateTime& date, TADOConnection* connection = nullptr);
// The id of the acceptance operation, and its entry; 0 when none.
int IdOperacjiPrzyjeciaST(int idSrodka, TADOConnection* connection = nullptr);
int IdZapisuPrzyjeciaST(int idSrodka, TADOConnection* connection = nullptr);
// The sum of the asset's subsidies (Dotacja 1), without the row pominiety when pomin is set.
double SumaDotacjiST(int idSrodka, int pominiety = 0, bool pomin = false, TADOConnection* connection = nullptr);
// Whether another asset in use has the car.
bool SamochodPrzypisanyInnemuST(int idSamochodu, int idSrodka, TADOConnection* connection = nullptr);
// Whether the asset has a limit row (Dotacja 0).
bool IstniejaLimityST(int idSrodka, TADOConnection* connection = nullptr);

// The asset's depreciation data as the strike-off reads them, on the caller's connection (its
// transaction's rows included). A failing read raises: the answers decide what is charged to costs.
// The asset's name; empty when none.
QString NazwaST(TADOConnection& connection, int idSrodka);
// WARTOSC_POCZATKOWA of the asset's earliest operation; 0 when none.
double WartoscPoczatkowaST(TADOConnection& connection, int idSrodka);
// The sum of the planned instalments (kinds 4 and 6) dated on or after the date: a negative amount.
double SumaOperacjiST(TADOConnection& connection, int idSrodka, const QDate& date);
// KWOTA_DW of the operations dated up to the date: what internal documents charged to costs.
double SumaKwotDWST(TADOConnection& connection, int idSrodka, const QDate& date);
// The subsidies (Dotacja other than 0) dated up to the date.
double SumaDotacjiDoDaty(TADOConnection& connection, int idSrodka, const QDate& date);
// Whether an operation other than a planned instalment is dated after the date.
bool CzyOperacjaPoDacieST(TADOConnection& connection, int idSrodka, const QDate& date);

// When a purchase document of the asset (acceptance, modernisation, expenditure) is being
// settled, warns and asks whether to go on; true when the caller must stop.
bool SprawdzRozliczanieST(int idSrodka);

// When operations or expenditures of the asset were linked to purchase entries without the user
// confirming the link, tells so and lists them; otherwise shows nothing.
void PokazNiezweryfikowaneDokumentyST(int idSrodka, TADOConnection* connection = nullptr);

// Links of documents to assets that the entry's link questions ask about (kinds 8, 12 and 15).
void RegisterAssetLinks();
