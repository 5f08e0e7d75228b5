#include "dormo/core/ListReport.h"

#include "dormo/core/ReportDialogHooks.h"
#include "platform/reports/Gridlow.h"
#include "platform/reports/RowSource.h"

ReportPlugin ListReport(ListReportRows rows, ListReportTitle title)
{
    ReportPlugin plugin;
    plugin.PrintReport2 = [rows, title](int call, TADOConnection* connection, int, int, bool toPrinter,
                                        ReportRecord& record, const PrintParameters& layout, QString& result,
                                        TPrinter& printer) {
        const std::unique_ptr<ReportRowSource> source = rows(connection, record);
        GridlowPlugin().PrintReport3(call, *source, 0, 0, toPrinter, title(record), layout, result, printer);
    };
    plugin.PrintReport = [rows, title](int call, TADOConnection* connection, int, int, int outputKind,
                                       ReportRecord& record, TPrinter& printer, QString& fileName) {
        const std::unique_ptr<ReportRowSource> source = rows(connection, record);
        PrintParameters layout(ReportSlotCount);
        layout[PrintSlot::OutputKind] = outputKind;
        layout[PrintSlot::FileName] = fileName;
        QString result;
        GridlowPlugin().PrintReport3(call, *source, 0, 0, outputKind == OutputPrinter, title(record), layout, result,
                                     printer);
        // A preview comes back as text for the results window.
        if (outputKind == OutputPreview && ReportDialogHooks)
            ReportDialogHooks->ShowReportResult(result);
    };
    return plugin;
}
