#pragma once
// How entries split over the VAT rates: the per-rate strip under the entry lists and in the ledger
// entry form reads it. The ids are integers bound into the statements; an entry with VAT positions
// of its own (IDDokumentuNadrzednego) counts through them, each row once.

#include <vector>

#include <QList>
#include <QString>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

// The rate blocks of KP_ZAPIS in the order of the program's rate table: the caption (the rate's
// name as the lists show it), the suffix of the net and VAT columns, and whether the block has a
// VAT column.
struct EntryRateBlock
{
    const char* caption;
    const char* column;
    bool hasVat;
};
const std::vector<EntryRateBlock>& EntryRateBlocks();

// KP_StawkiZapisu. Source 0: ids of KP_ZAPIS; source 1: ids of register positions, counted as
// the entries they were built from.
// Set 1: "Razem" with the totals, then each rate block holding an amount (Opis, Netto, Vat,
// Brutto, MaVAT, Kolejnosc). Set 2: the facts of each entry or position taking part. Set 3: the
// indicators of a single entry (lp, Symbol, Hint).
std::vector<dormo::db::RowSet> StawkiZapisu(TADOConnection& connection, const QList<int>& ids, int source);
// KP_StawkiZapisu_UE: the distance sales by member state and EU rate (Opis "DE 19% EUR"), each
// currency's "Razem" first. Source 0: ids of KP_ZAPIS, in the currency of the sale; source 1:
// ids of the OSS/IOSS register positions, in euro ("€").
dormo::db::RowSet StawkiZapisuUE(TADOConnection& connection, const QList<int>& ids, int source);

// The argument "@pID_Zapisu": a list of integers (a single integer counts as a list of one).
// Anything else raises EADOError, so no text reaches a statement.
QList<int> EntryIdsArgument(const QVariant& value);

void RegisterEntryRateProcedures();

} // namespace dormo::database
