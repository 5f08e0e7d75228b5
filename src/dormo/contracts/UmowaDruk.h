#pragma once
// The printout of one civil-law contract ("Umowa"): the company (name, seat address, NIP, or the
// partner's PESEL when the company's option asks for it) as the ordering party, the contractor,
// the kind of the contract, its number, date and period, the scope of work, the other terms, the
// amount and places for the signatures.
//
// Slots of the report record: [1] the company's seat address in one line, [2] its full name,
// [3] its NIP, [36] the user's configuration folder, [47] the contract's id, [60] the town of the
// seat, [61] whether the PESEL stands for the NIP, [62] the partner's PESEL, [73] the contractor's
// relief. The contract itself is read by its id on the connection.

#include <QString>

#include "platform/reports/ReportTypes.h"

class TADOConnection;

inline constexpr const char* ContractReport = "Umowa";

QString ContractText(TADOConnection& connection, const ReportRecord& record);
QString ContractHtml(TADOConnection& connection, const ReportRecord& record);

void RegisterContractReport();
