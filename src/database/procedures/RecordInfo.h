#pragma once
// The information records of a company and of a partner: one row of named values that tell what
// the record is and where its work stands in a month, for the record window that shows them.

#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The company's names and numbers, its record kind and VAT status in the date's year, its
// current month, and how many entries it has in the date's month and year, in its buffer and
// when it entered its last one. No row for an id of no company. Raises on a database error.
db::RowSet KP_F_INFO(TADOConnection& connection, int idFirmy, TDateTime data);

// The partner's names and numbers, the way the partner's income tax is settled in the date's
// year, the current month and the companies the partner holds a share of in the date's month.
// No row for an id of no partner. Raises on a database error.
db::RowSet KP_U_INFO(TADOConnection& connection, int idUdzialowca, TDateTime data);

// KP_F_INFO (@IDFirmy, @Data) and KP_U_INFO (@IDUdzialowca, @Data).
void RegisterRecordInfoProcedures();

} // namespace dormo::database
