#pragma once
// A financial document pays a list of entries at once: an ordinary document spends its amount
// on the entries in the order of their dates; a compensation ("Kompensata") offsets corrections
// against corrections, corrections against invoices, and costs against revenues. The amounts are
// worked out on what the entries have left in the document's currency, read on the caller's
// connection (so inside its open transaction), and the rows are written by the settlement engine
// in one go.

#include <QList>
#include <QString>

class TADOConnection;

namespace findocs {

struct AutoSettlement
{
    int documentId = 0;
    // The document's currency ("PLN": the base one) and its amount in that currency.
    QString currency = QStringLiteral("PLN");
    double amount = 0;
    bool compensation = false;
    QList<int> entryIds;
};

// One row to write: the entry, the amount in the document's currency in grosze (cents), and
// whether it must not reduce what the document has left.
struct PlannedRow
{
    int entryId = 0;
    qint64 cents = 0;
    bool leavesDocumentRemaining = false;
    bool operator==(const PlannedRow&) const = default;
};

// What the engine knows of an entry to plan: the remaining amount in the document's currency.
struct OpenEntry
{
    int id = 0;
    int direction = 0; // 1 revenue, 2 cost
    bool correction = false;
    bool fixed = false; // not subject to settlement: what it has left never moves
    qint64 remainingCents = 0;
};

// The rows for entries given in the order of their dates (then ids). An ordinary document with
// no entry raises "Lista dokumentów do rozliczenia jest pusta".
QList<PlannedRow> PlanSettlement(const QList<OpenEntry>& entries, qint64 amountCents, bool compensation);

// Reads the entries of the document's currency among the ids, plans and writes the rows;
// returns how many rows were written.
int RozliczAutomatycznie(TADOConnection& connection, const AutoSettlement& settlement);

} // namespace findocs
