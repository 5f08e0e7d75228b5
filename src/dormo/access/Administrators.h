#pragma once
// Who administers the program: the members of the administrators' group, the only users who add,
// change and delete users and groups and give rights.

#include <QString>

#include "database/procedures/Rights.h"

class TADOConnection;

namespace dormo::users {

constexpr int UserKind = 18;
constexpr int GroupKind = 38;
constexpr int AdministratorsGroup = dormo::database::AdministratorsGroup;
constexpr int ProgramAdministrator = 1000001;

// Whether the user belongs to the administrators' group, read on the connection.
bool IsAdministrator(TADOConnection& connection, int userId);
// Raises EQuenta unless the signed-in user belongs to the administrators' group: every change
// of users, groups, membership and rights checks it on the connection that writes.
void RequireAdministrator(TADOConnection& connection);
QString AdministratorOnlyText();

} // namespace dormo::users
