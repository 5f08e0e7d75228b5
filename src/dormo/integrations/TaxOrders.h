#pragma once
// The windows of the tax-order cases: the cases list (kind 182) with its case form, the note
// form (kind 184) and the product kinds to choose from (kind 181).

#include "dormo/integrations/FXSprawaB.h"

// Registers the windows; the cases list reaches the main window's tax-order bridge through the
// getter.
void RegisterTaxOrders(TFiscaloBridgeGetter bridge);
