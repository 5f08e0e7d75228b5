#pragma once
// Per-user markers in the option store: actions that run once per user ("PrzeczytaneCoNowego",
// "ZmienKolory") remember that they ran as a row of the option for the user.

#include <QString>

namespace Dormos {

// Whether the store holds a row of the option for the user (0: the signed-in user). A failing
// query answers false.
bool SystemSettingExists(const QString& name, int user);
// Stores the value 1 of the option for the user (0: the signed-in user); with replace set the
// user's earlier rows of the option are removed first.
void SetSystemSettingFlag(const QString& name, bool replace, int user);

} // namespace Dormos
