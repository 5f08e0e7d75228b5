#pragma once
// What the properties panel shows for a declaration of the register (object type 30): its type
// and owner, the period, the paying financial document, the main amounts of its family of forms,
// its attachment forms and its e-filing state, with the verb that shows its XML.

class QTreeWidgetItem;
class TFrWlasciwosciObiektu;

// The id of the verb "Pokaż deklarację w postaci XML".
inline constexpr int PokazXMLDeklaracjiVerb = 98;

// The declaration under parent (at the top for none).
void ShowDeclaration(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* parent);
// The amounts of the declaration's family of forms under the details row; a type without them
// leaves the row empty, a declaration without its row of amounts hides it.
void ShowDeclarationDetails(TFrWlasciwosciObiektu& panel, int id, int templateType, QTreeWidgetItem* details);
void ShowIncomeTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details);
void ShowVatDeclarationDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details);
void ShowWithheldTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details);
void ShowFlatRateTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details);
void ShowPitRcDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details);

// The filling of object type 30 and the XML verb.
void RegisterDeclarationProperties();
