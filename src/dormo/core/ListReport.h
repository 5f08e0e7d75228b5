#pragma once
// A report laid out as the list printout: the rows and the title it reads from its record, printed
// through the print dialog's flexible layout, the printer, a file, or shown as a preview in the
// results window.

#include <functional>
#include <memory>

#include <QVariantList>

#include "platform/reports/ReportRegistry.h"
#include "platform/reports/ReportTypes.h"

class ReportRowSource;
class TADOConnection;

using ListReportRows = std::function<std::unique_ptr<ReportRowSource>(TADOConnection* connection,
                                                                      const ReportRecord& record)>;
using ListReportTitle = std::function<QVariantList(const ReportRecord& record)>;

ReportPlugin ListReport(ListReportRows rows, ListReportTitle title);
