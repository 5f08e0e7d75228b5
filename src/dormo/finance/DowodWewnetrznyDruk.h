#pragma once
// The printouts of an internal document: "DowodWewnIC" (items with quantity and price) and
// "DowodWewnO" (described amounts), with the company as issuer, the counterparty, both
// descriptions, the items and the total, in words when the document asks for it.
//
// Slots of the report record: [0] the document id, [1] title, [2] number, [3] counterparty,
// [4] its address, [5] Opis 1, [6] Opis 2, [7] amount in words 0/1, [8] total, [9] the company's
// town, [10] date, [11] the company's full name, [12] its address, [13] its NIP.

#include <QString>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

// The printout as text (the text output and the results window) and as the page drawn on the
// printer and into PDF; the items are read on the connection.
QString InternalDocumentText(TADOConnection& connection, const ReportRecord& record, bool priced);
QString InternalDocumentHtml(TADOConnection& connection, const ReportRecord& record, bool priced);

// Prints the document through the print dialog, in its kind's layout.
void PrintInternalDocument(int documentId, TADOConnection* connection);
void RegisterInternalDocumentReports();
