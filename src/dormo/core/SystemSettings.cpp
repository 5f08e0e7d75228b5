#include "dormo/core/SystemSettings.h"

#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

int userOrSignedIn(int user)
{
    return user == 0 ? TAktualnyUzytkownik::ID : user;
}

} // namespace

namespace Dormos {

bool SystemSettingExists(const QString& name, int user)
{
    // Only the name and the user count: a program-wide row of the name (user 0) is not the
    // signed-in user's marker.
    const QString sql = QStringLiteral(
        "select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :nazwa and IDUzytkownika = :uzytkownik");
    try {
        TADOConnection* c = TOpcjeSystemowe::Connection();
        if (!c) throw Exception(QStringLiteral("Brak połączenia z bazą danych opcji programu"));
        return c->Scalar(sql, {{QStringLiteral("nazwa"), name}, {QStringLiteral("uzytkownik"), userOrSignedIn(user)}})
                   .toInt() > 0;
    } catch (const Exception& e) {
        // As the query object does: logged, and read as no row (the one-time action runs again).
        THandleException::SaveToEventLog(e, sql);
        return false;
    }
}

void SetSystemSettingFlag(const QString& name, bool replace, int user)
{
    const int id = userOrSignedIn(user);
    if (replace) {
        const QString sql = QStringLiteral(
            "delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :nazwa and IDUzytkownika = :uzytkownik");
        try {
            if (TADOConnection* c = TOpcjeSystemowe::Connection())
                c->Exec(sql, {{QStringLiteral("nazwa"), name}, {QStringLiteral("uzytkownik"), id}});
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, sql);
        }
    }
    TOpcjeSystemowe::ZapiszOpcje(name, 1, 1, 0, 0, id);
}

} // namespace Dormos
