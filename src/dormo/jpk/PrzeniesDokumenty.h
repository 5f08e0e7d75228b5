#pragma once
// Takes the user to a record: into its company and the month of its date, after asking, and opens
// the list of its kind at it.

#include <QDate>

namespace Dormos {

// ownerKind: 1 company, -1 partner; objectType 6 opens a VAT register entry (KP_ZAPIS id) in the
// list of its register. A record that is gone is said to be so; declining a question changes
// nothing. Returns 1 when the list was opened at the record, 0 otherwise.
int PrzeniesDokumenty(int ownerId, int ownerKind, int objectType, int recordId, const QDate& date);

} // namespace Dormos
