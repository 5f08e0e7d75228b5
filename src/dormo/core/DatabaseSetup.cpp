#include "dormo/core/DatabaseSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace dormo {

db::ConnectionSettings ResolveDatabase(const QStringList& arguments)
{
    db::ConnectionSettings settings;
    const qsizetype at = arguments.indexOf(QStringLiteral("--database"));
    if (at >= 0 && at + 1 < arguments.size()) {
        settings.database = arguments.at(at + 1);
        return settings;
    }
    for (const QString& a : arguments) {
        if (a.startsWith(QLatin1String("--database="))) {
            settings.database = a.mid(11);
            return settings;
        }
    }
    const QString fromEnvironment = qEnvironmentVariable("DORMO_DATABASE");
    if (!fromEnvironment.isEmpty()) {
        settings.database = fromEnvironment;
        return settings;
    }
    const QString folder = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika()
                               : TFolders().GetKonfiguracjiInstancjiUzytkownika();
    const QString fromIni = TIniFile(folder + QStringLiteral("/login.ini")).ReadString(
        QStringLiteral("Baza"), QStringLiteral("Plik"), QString());
    if (!fromIni.isEmpty()) {
        settings.database = fromIni;
        return settings;
    }
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dataFolder);
    settings.database = dataFolder + QStringLiteral("/dormo.db");
    return settings;
}

bool PrepareDatabase(const db::ConnectionSettings& settings)
{
    const QString path = QFileInfo(settings.database).absoluteFilePath();
    if (settings.engine == db::Engine::SQLite && !QFileInfo(path).absoluteDir().exists()) {
        MsgBoxStop(QStringLiteral("Podana baza nie istnieje na tym serwerze.Sprawdź czy nazwa serwera i bazy danych są "
                                  "poprawnie wpisane.\r\nW celu zainstalowania nowej bazy danych uruchom "
                                  "\"Administratora programu Velmo Dormo\".") +
                   QStringLiteral("\r\n") + path);
        return false;
    }
    database::RegisterDatabaseCode();
    try {
        TADOConnection connection;
        connection.SetConnectionString(settings.ToConnectionString());
        connection.Open();
        const int applied = database::ApplySchema(connection);
        if (applied > 0)
            THandleException::SaveToEventLog(QStringLiteral("Baza danych przygotowana: %1 (skrypty: %2)")
                                                 .arg(path)
                                                 .arg(applied),
                                             EVENTLOG_INFORMATION_TYPE);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Przygotowanie bazy danych"));
        MsgBoxStop(e.Message);
        return false;
    }
    TConnectionString::Set(settings);
    return true;
}

} // namespace dormo
