#pragma once
// The object-properties panel's filling for entries (object type 8): the entry's document data,
// its contractor and its settlement state with the payment deadline and the settling documents,
// then, for a correction, the entry it corrects.

class QTreeWidgetItem;
class TFrWlasciwosciObiektu;

namespace Dormos {

void ShowEntryProperties(TFrWlasciwosciObiektu& panel, int entryId, QTreeWidgetItem* parent);
void RegisterEntryProperties();

} // namespace Dormos
