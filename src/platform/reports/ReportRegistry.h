#pragma once
// The program's reports, by name. A report offers some of the entries the report runner and the
// list printout call; each entry draws through Qt's printing (printer, PDF) or writes a text
// file, and a flexible one may return its text for the results window instead.

#include <functional>

#include <QString>

#include "platform/reports/ReportTypes.h"

class ReportRowSource;
class TADOConnection;
class TPrinter;

struct ReportPlugin
{
    // Every entry first receives the number of the call (counted by the runner).

    // "PrintReport": the report's own fixed layout into outputKind; fileName is the output file.
    std::function<void(int call, TADOConnection* connection, int reportKind, int reserved, int outputKind,
                       ReportRecord& record, TPrinter& printer, QString& fileName)>
        PrintReport;
    // "PrintReport2": the flexible layout; the text for the results window comes back in result.
    std::function<void(int call, TADOConnection* connection, int reportKind, int reserved, bool toPrinter,
                       ReportRecord& record, const PrintParameters& layout, QString& result, TPrinter& printer)>
        PrintReport2;
    // "PrintReportWithDialog": asks the user itself; returns the output kind chosen in outputKind
    // (OutputPdfByMail: the PDF at pdfPath is to be mailed).
    std::function<void(int call, TADOConnection* connection, int reportKind, int reserved, int& outputKind,
                       ReportRecord& record, TPrinter& printer, QString& pdfPath)>
        PrintReportWithDialog;
    // "PokazWykres": a chart over the caller's values.
    std::function<void(TADOConnection* connection, QVariantList& values)> PokazWykres;
    // "PrintReport3": the rows of a list with its title (title[0]).
    std::function<void(int call, ReportRowSource& rows, int reserved1, int reserved2, bool toPrinter,
                       const QVariantList& title, const PrintParameters& layout, QString& result, TPrinter& printer)>
        PrintReport3;
};

// Adds or replaces the report of that name (names compare without regard to case).
void RegisterReportPlugin(const QString& name, ReportPlugin plugin);
void UnregisterReportPlugin(const QString& name);
// The report of that name, or null. The list printout "Gridlow" is always there.
const ReportPlugin* FindReportPlugin(const QString& name);
