#pragma once
// Loading the social-insurance rates valid at a date into a rates record: the common row of
// kp_stawka_zus that starts last on or before the date, with the company's own accident rate
// laid over it from 2003 on (the year company rates began).

#include "platform/vcl/DateTime.h"

class TADOConnection;
struct TStawkiZUS;

namespace dormo::payroll {

// Fills the ten rates of the record from the rows valid at the date for the company. Returns
// false, leaving the record as it was, when no common row starts on or before the date. A
// failing statement raises; the record is then left as it was too.
bool LoadZusRates(TADOConnection& connection, TDateTime date, int companyId, TStawkiZUS& rates);

} // namespace dormo::payroll
