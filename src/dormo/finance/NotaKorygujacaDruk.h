#pragma once
// The printout of a corrective note ("NotaKorygujaca"): the issuer and the receiver (the company
// and the contractor, who issues depends on the corrected entry's direction), the corrected
// invoice's number and date, the corrected and the correct text, remarks, the note's number and
// date and places for the signatures.
//
// Slots of the report record: [0] the note's id, [1] the company id, [2] the contractor, [3] its
// address, [4] its NIP, [5] the invoice number, [6] the invoice date, [7] the direction (1 sale,
// 2 purchase), [8] the contractor's country code. The note itself is read on the connection.

#include <QString>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

// The printout as text (the text output and the results window) and as the page drawn on the
// printer and into PDF.
QString CorrectiveNoteText(TADOConnection& connection, const ReportRecord& record);
QString CorrectiveNoteHtml(TADOConnection& connection, const ReportRecord& record);

// Prints the note through the print dialog.
void PrintCorrectiveNote(ReportRecord record, TADOConnection* connection);
void RegisterCorrectiveNoteReport();

inline constexpr const char* CorrectiveNoteReport = "NotaKorygujaca";
