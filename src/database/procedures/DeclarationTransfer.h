#pragma once
// The amount a declaration's transfer pays, as the declaration register asks for it:
//   KP_FN_Deklaracja_GetKwotaPrzelewu (@IdDeklaracji, @Pole, @IdWzorca): one row, WARTOSC, the
//     value stored in the declaration's field of that designation read as money (a whole-złoty
//     field as złoty, a field with grosze as written); 0 when the field is not stored, empty, or
//     no designation is given. The old templates' numeric designations are read the same way
//     from their stored fields. A stored text that is no number raises.

#include <QString>

class TADOConnection;

namespace dormo::database {

double KwotaPrzelewuDeklaracji(TADOConnection& connection, int idDeklaracji, const QString& pole);
void RegisterDeclarationTransferProcedures();

} // namespace dormo::database
