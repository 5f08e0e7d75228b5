#pragma once
// The object-properties panel's filling for entries (object types 6 and 8) and VAT register
// positions (139, shown as the entry they were built from): the entry's document data, its ledger
// columns, its KSeF data, where it was imported from, its VAT register and amounts per rate, its
// contractor and its settlement state with the payment deadline and the settling documents, then,
// for a correction, the entry it corrects.

class QTreeWidgetItem;
class TFrWlasciwosciObiektu;

namespace Dormos {

// vatItemId: the register position the entry is shown for (its number follows the register number).
void ShowEntryProperties(TFrWlasciwosciObiektu& panel, int entryId, QTreeWidgetItem* parent, int vatItemId = 0);
void ShowVatRegisterItemProperties(TFrWlasciwosciObiektu& panel, int itemId, QTreeWidgetItem* parent);
void RegisterEntryProperties();

} // namespace Dormos
