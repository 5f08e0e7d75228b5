#include "dormo/core/DatabaseSetup.h"

#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dialect.h"
#include "platform/tools/SecretBox.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace dormo {

namespace {

// A database named by the user: a server address ("postgresql://user@host:port/database") or
// the path of a database file.
db::ConnectionSettings named(const QString& text)
{
    bool hadPassword = false;
    db::ConnectionSettings settings = db::ConnectionSettings::FromAddress(text, &hadPassword);
    if (hadPassword)
        THandleException::SaveToEventLog(QStringLiteral("Hasło zapisane w adresie bazy danych zostało pominięte: "
                                                        "program bierze je z pliku ~/.pgpass lub ze zmiennej PGPASSWORD."),
                                         EVENTLOG_WARNING_TYPE);
    return settings;
}

} // namespace

QString LoginIniPath()
{
    const QString folder = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika()
                               : TFolders().GetKonfiguracjiInstancjiUzytkownika();
    return folder + QStringLiteral("/login.ini");
}

namespace {

// The value after "--name" or in "--name=value"; nothing when the option is not given.
std::optional<QString> optionValue(const QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    if (at >= 0) return at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
    for (const QString& a : arguments) {
        if (a.startsWith(name + u'=')) return a.mid(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace

void ApplyKeyLocation()
{
    TIniFile login(LoginIniPath());
    SecretBox::SetKeyFilePath(login.ReadString(QStringLiteral("Klucz"), QStringLiteral("Plik"), QString()));
}

int RunKeyCommand(const QStringList& arguments)
{
    const std::optional<QString> exportArgument = optionValue(arguments, QStringLiteral("--eksportuj-klucz"));
    const std::optional<QString> importArgument = optionValue(arguments, QStringLiteral("--importuj-klucz"));
    if (!exportArgument && !importArgument) return -1;
    const QString exportTo = exportArgument.value_or(QString());
    const QString importFrom = importArgument.value_or(QString());
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        if (exportArgument) {
            if (exportTo.isEmpty()) throw Exception(QStringLiteral("Podaj plik, do którego zapisać klucz."));
            SecretBox::ExportKey(exportTo);
            THandleException::SaveToEventLog(QStringLiteral("Klucz szyfrujący wyeksportowany do pliku ") + exportTo,
                                             EVENTLOG_INFORMATION_TYPE);
            out << "Klucz szyfrujący zapisano w pliku " << exportTo
                << ". Przenieś go na stanowisko i zaimportuj poleceniem dormo --importuj-klucz PLIK, "
                   "potem usuń ten plik.\n";
        } else {
            if (importFrom.isEmpty()) throw Exception(QStringLiteral("Podaj plik klucza do zaimportowania."));
            const QString keptAside = SecretBox::ImportKey(importFrom);
            THandleException::SaveToEventLog(QStringLiteral("Klucz szyfrujący zaimportowany z pliku ") + importFrom,
                                             EVENTLOG_INFORMATION_TYPE);
            out << "Klucz szyfrujący zaimportowano do pliku " << SecretBox::KeyFilePath() << ".\n";
            if (!keptAside.isEmpty()) out << "Dotychczasowy klucz zachowano w pliku " << keptAside << ".\n";
        }
        return 0;
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Klucz szyfrujący"));
        err << e.Message << '\n';
        return 1;
    }
}

db::ConnectionSettings ResolveDatabase(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--database"));
    if (at >= 0 && at + 1 < arguments.size())
        return named(arguments.at(at + 1));
    for (const QString& a : arguments) {
        if (a.startsWith(QLatin1String("--database=")))
            return named(a.mid(11));
    }
    const QString fromEnvironment = qEnvironmentVariable("DORMO_DATABASE");
    if (!fromEnvironment.isEmpty())
        return named(fromEnvironment);
    TIniFile login(LoginIniPath());
    const QString section = QStringLiteral("Baza");
    // A server: [Baza] Serwer (host name or socket folder), Port, Nazwa (the database),
    // Uzytkownik; no password: the server's password file gives it.
    const QString server = login.ReadString(section, QStringLiteral("Serwer"), QString());
    if (!server.isEmpty()) {
        db::ConnectionSettings settings;
        settings.engine = db::Engine::PostgreSQL;
        settings.host = server;
        settings.port = login.ReadString(section, QStringLiteral("Port"), QString()).toInt();
        settings.database = login.ReadString(section, QStringLiteral("Nazwa"), QStringLiteral("dormo"));
        settings.user = login.ReadString(section, QStringLiteral("Uzytkownik"), QString());
        return settings;
    }
    const QString fromIni = login.ReadString(section, QStringLiteral("Plik"), QString());
    if (!fromIni.isEmpty())
        return named(fromIni);
    db::ConnectionSettings settings;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dataFolder);
    settings.database = dataFolder + QStringLiteral("/dormo.db");
    return settings;
}

bool PrepareDatabase(const db::ConnectionSettings& settings, TADOConnection* keepOpen)
{
    const QString path = settings.DisplayName();
    if (!db::Dialect::For(settings.engine).CanCreateAt(settings)) {
        MsgBoxStop(QStringLiteral("Podana baza nie istnieje na tym serwerze.Sprawdź czy nazwa serwera i bazy danych są "
                                  "poprawnie wpisane.\r\nW celu zainstalowania nowej bazy danych uruchom "
                                  "\"Administratora programu Velmo Dormo\".") +
                   QStringLiteral("\r\n") + path);
        return false;
    }
    database::RegisterDatabaseCode();
    try {
        TADOConnection own;
        TADOConnection& connection = keepOpen ? *keepOpen : own;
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
