#pragma once
// The check of the KSeF numbers of the invoices imported into the current company: each entry
// with a KSeF number whose status is still 0 is asked about at the business-link platform, and
// the answer is kept as the entry's status pair (KSeF_Status, KSeF_Status_Blad): (1, 1) no key
// of a buffered document, (1, 2) the platform refused the number, (2, 0) confirmed.

#include <QtGlobal>

class TVelmoPontivo;

// The run over the current company's entries not yet checked, with progress and "Anuluj": what
// was checked before a cancel or a failure keeps its status. Failures are logged and raised.
void WalidujFakturyKSeF(quintptr parent);
// One entry with the caller's bridge. Failures are logged and raised.
void WalidujFaktureKSeF(TVelmoPontivo& bridge, int entryId);
