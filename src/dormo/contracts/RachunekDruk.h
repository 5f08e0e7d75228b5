#pragma once
// The printout of one contract bill ("Rachunek"): the ordering company (name, street, NIP), the
// contractor, the contract and the bill's number and date, the gross amount, costs, social and
// health contributions, the tax base and advance, deductions and the amount due with the part
// paid to the account. Layout 1 serves bills dated before 2023 and still shows the health
// contribution deducted from the tax; layout 2, from 2023, shows the PIT-0 exempt revenue instead.
//
// Slots of the report record: [1] the company's street line, [2] its full name, [3] its NIP,
// [35] whether the Labour Fund and FGSP are printed, [47] the bill's id, [53] the layout, [73] the
// contractor's relief. The bill itself is read by its id on the connection.

#include <QDate>
#include <QString>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

inline constexpr const char* BillReport = "Rachunek";

// The record of "Rachunek" for a bill of the date and contractor: the company's slots (its street
// line at the date), the layout of the date (2 from 2023) and the contractor's relief.
ReportRecord BillReportRecord(TADOConnection& connection, int billId, const QDate& date, int employee);

QString BillText(TADOConnection& connection, const ReportRecord& record);
QString BillHtml(TADOConnection& connection, const ReportRecord& record);

void RegisterBillReport();
