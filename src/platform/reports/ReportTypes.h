#pragma once
// The values a report's caller and the print-parameters dialog hand to a report: two arrays of
// 82 values each, indexed by the slot numbers below.

#include <QVariant>
#include <QVariantList>

// The report's own values (company, year, dates, flags …), filled by its caller; the print
// dialog reads a few slots and writes its options into others.
using ReportRecord = QVariantList;
// The layout the print dialog built from the user's choices.
using PrintParameters = QVariantList;

inline constexpr int ReportSlotCount = 82;

inline ReportRecord NewReportRecord()
{
    return ReportRecord(ReportSlotCount);
}

// Where a report goes.
enum ReportOutputKind : int
{
    OutputPrinter = 0,
    OutputPreview = 1,
    OutputText = 2,
    OutputPdf = 3,
    OutputPdfByMail = 4, // only returned by a report that asks the user itself
};

// Slots of the print parameters.
namespace PrintSlot {
inline constexpr int PrinterType = 0;
inline constexpr int PaperSize = 1;
inline constexpr int Polish = 2;
inline constexpr int HorDensity = 3;
inline constexpr int VertDensity = 4;
inline constexpr int MakePages = 5;
inline constexpr int Apply = 6;
inline constexpr int HideColumns = 7;
inline constexpr int Numbers = 8;
inline constexpr int TableHeaders = 9;
inline constexpr int Sums = 10;
inline constexpr int SeparateSums = 11;
inline constexpr int OutputKind = 12;
inline constexpr int FileName = 13;
inline constexpr int ReportName = 14;
inline constexpr int MarginLeft = 15;
inline constexpr int MarginTop = 16;
inline constexpr int MarginRight = 17;
inline constexpr int MarginBottom = 18;
inline constexpr int FirstPage = 19;
inline constexpr int LastPage = 20;
inline constexpr int SinglePage = 21;
inline constexpr int OptimizeHeader = 22;
inline constexpr int HideBrutto = 23;
inline constexpr int ColumnWidths = 24;
} // namespace PrintSlot

// Slots of the report record the print dialog reads or writes.
namespace RecordSlot {
inline constexpr int SumsOnLastPage = 30;
inline constexpr int GreyParts = 31;
inline constexpr int LedgerSort = 37;
inline constexpr int LedgerRow = 52;
inline constexpr int PeriodStart = 63;
inline constexpr int Ledger26Heights = 70;
inline constexpr int Ledger26Sort = 71;
inline constexpr int Ledger26Positions = 72;
inline constexpr int NoStandardLayout = 80;
inline constexpr int NoFlexibleLayout = 81;
} // namespace RecordSlot
