#pragma once
// Questions about a fixed asset that the register asks the database by name.

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

// The acceptance and modernisation operations and the expenditures of the asset whose link to a
// purchase entry was made without the user confirming it: what, when, which document, how much.
db::Recordset KP_NiezweryfikowaneDokumentyST(TADOConnection& connection, int asset);

// KP_NiezweryfikowaneDokumentyST @ID_SRODKA: the rows above.
void RegisterFixedAssetProcedures();

} // namespace dormo::database
