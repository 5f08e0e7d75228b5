#pragma once
// The printouts of the fixed-asset register offered by "&Drukuj" of the asset list (the register,
// an asset's card, the yearly write-offs, the use of the one-off depreciation limit) and the
// yearly depreciation chart of "&Grafika", with the reports that draw them.

#include <QString>

class TFSrodekTrwalyB;

// The report names the register's printouts run.
inline constexpr const char* WykazReportName = "WykazSrodkowTrwalych";
inline constexpr const char* KartaReportName = "KartaSrodkaTrwalego";
inline constexpr const char* LimitReportName = "Amortyzacja50kEUR";

// Positions of the printouts' parameter array.
namespace AssetPrintSlot {
inline constexpr int Company = 0;
inline constexpr int Year = 1;
inline constexpr int FullName = 2;
inline constexpr int Street = 3;
inline constexpr int Nip = 4;
inline constexpr int Town = 5;
inline constexpr int Subject = 6; // the record kind, the asset or the filter's captions
inline constexpr int MonthEnd = 7;
inline constexpr int PurchaseValue = 8;
// The list's rows as its condition and the values it binds, never as statement text.
inline constexpr int ListQuery = 40;
} // namespace AssetPrintSlot

// The caption of the limit printout in the year, empty in a year without the one-off limit
// (before 2007).
QString LimitAmortyzacjiCaption(int year);

// "&Drukuj" of the asset list: the chooser, the printout's right, then the printout.
void DrukujSrodkiTrwale(TFSrodekTrwalyB& list);
// "&Grafika": the chosen months of the current year's booked depreciation as a chart.
void PokazWykresAmortyzacji(TFSrodekTrwalyB& list);

// Registers the reports with the report registry.
void RegisterAssetPrintouts();
