#pragma once
// A partner's yearly revenue statements for his returns, company by company: the PIT/B
// attachment of the general rules and the PIT-28/B attachment of the flat rate. Both are laid out
// from the six row sets of one procedure each and shown in the results window.

namespace Dormos {

// Registers KP_ED_PITB_X and KP_ED_PIT28B202301 (@IDUdzialowca, @DataOd, @DataDo, @Tryb: 1 leaves
// out periods without revenue and costs) and the menu commands "mDlaDeklaracjiPITB" and
// "mZestawieniePIT28B".
void RegisterPitStatements();

} // namespace Dormos
