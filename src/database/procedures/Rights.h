#pragma once
// The decision of a right for a user: KP_DostepDoAkcjiZGrupami (@Kod, @IdObiektu,
// @IdUzytkownika) answers one row with WYNIK 1 when any of the user's groups grants the code
// (full access, or conditional access listing the company or partner asked for or -1 for all of
// them), otherwise 0. A code without an area (empty, or an operation suffix alone: the code of a
// kind that has no right code of its own) is granted to the administrators' group only.

#include <QList>
#include <QString>

class TADOConnection;

namespace dormo::database {

// The group whose members administer the program: users, groups and rights.
constexpr int AdministratorsGroup = 1;

// How many active members of the administrators' group there are besides the users named.
int ActiveAdministratorsWithout(TADOConnection& connection, const QList<int>& users);

// The same decision as an SQL condition over many objects at once: true where the user bound as
// :uzytkownik holds the code bound as :kod for the object whose id objectExpression gives (a
// column of the statement around it). For guarded codes only.
QString AccessGrantedCondition(const QString& objectExpression);

void RegisterRightsProcedures();

} // namespace dormo::database
