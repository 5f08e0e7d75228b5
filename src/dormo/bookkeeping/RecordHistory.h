#pragma once
// The change history of a list's current record in its own window, and the company option that
// tells the contract printouts whether to print the FP and FGSP contributions.

#include <QString>

class TWFDBGrid;
class TFHistoriaDokumentu;

namespace Dormos {

// Shows the history of the grid's current record of the object type modally and gives the
// focus back to the grid. A company id of 0 or more narrows the history to that company's rows;
// -1 gives no company condition. Nothing happens without a current row.
void ShowRecordHistory(TWFDBGrid* grid, int objectType, int companyId);

// What the window's heading and frame are given for the grid's current record; false without a
// current row. Split out of ShowRecordHistory so callers and tests can see what it loads.
struct TRecordHistoryTarget
{
    int RecordId = 0;
    QString Prefix;      // what the record is ("Dotyczy"), empty when the list has no such column
    QString Number;      // the document number of its newest history row
    QString OwnerName;   // the owner's name of that row
    QString Heading() const;
};
bool RecordHistoryTarget(TWFDBGrid* grid, int objectType, int companyId, TRecordHistoryTarget& target);
// Fills the window for the target (the frame loads its history).
void PrepareRecordHistory(TFHistoriaDokumentu& window, const TRecordHistoryTarget& target, int objectType,
                          int companyId);

// The company's option "DrukujFPFGSP" (false when it has none).
bool CzyDrukujFPFGSP(int idFirmy);

} // namespace Dormos
