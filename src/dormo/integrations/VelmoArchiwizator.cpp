#include "dormo/integrations/VelmoArchiwizator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimeZone>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/integrations/CompanionLibrary.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dialect.h"
#include "platform/vcl/FormatSettings.h"
#include "platform/vcl/IniFile.h"

namespace {

const QString kSection = QStringLiteral("Parametry");

// The newest full copy of a database: its end, or its start when it never ended; and the
// database's clock now (current_timestamp: UTC on both engines).
const QString kLastFullBackup = QStringLiteral(
    "select SERWER as ServerName, BAZA as DatabaseName, coalesce(KONIEC, POCZATEK) as LastDate, current_timestamp as "
    "ServerNow from DORMO_KOPIA_ZAPASOWA where RODZAJ = 'D' and BAZA = :DatabaseName and coalesce(KONIEC, POCZATEK) "
    "is not null order by coalesce(KONIEC, POCZATEK) desc limit 1");

// A stored moment ("yyyy-MM-dd HH:mm:ss", local time unless utc says it is UTC) as local time.
TNullable<QDateTime> storedMoment(const QVariant& value, bool utc)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        throw Exception(QStringLiteral("Niepoprawna data kopii zapasowej: ") + value.toString());
    if (utc) {
        moment.setTimeZone(QTimeZone::utc());
        moment = moment.toLocalTime();
    }
    return moment;
}

} // namespace

TNullable<int> TVelmoArchiwizator::TLastBackupInfo::IloscDni() const
{
    if (!MaDaty())
        return {};
    return int(LastDate.Value().date().daysTo(ServerNow.Value().date()));
}

QString TVelmoArchiwizator::TLastBackupInfo::Opis() const
{
    if (!MaDaty())
        return QStringLiteral("Baza %1 nie byla jeszcze archiwizowana.").arg(DatabaseName);
    return QStringLiteral("Data ostatniej kopii zapasowej bazy %1 to %2 (ilosc dni %3)")
        .arg(DatabaseName, LastDate.Value().toString(ShortDateFormat + u' ' + LongTimeFormat))
        .arg(IloscDni().Value());
}

TVelmoArchiwizator::TLastBackupInfo TVelmoArchiwizator::PobierzOstatniaKopie(const QString& databaseName)
{
    TWaitCursor hourglass;
    TLastBackupInfo info;
    const QString name = databaseName.isEmpty() ? NazwaBazy(TConnectionString::Settings()) : databaseName;
    info.DatabaseName = name;
    if (name.isEmpty())
        return info;
    TADOConnection& connection = *DataM->EditConnection;
    const auto row =
        connection.Query(kLastFullBackup, {{QStringLiteral("DatabaseName"), name.left(128)}});
    if (!row || row->AtEnd())
        return info;
    info.ServerName = row->Value(0).toString();
    info.DatabaseName = row->Value(1).toString();
    info.LastDate = storedMoment(row->Value(2), false);
    info.ServerNow = storedMoment(row->Value(3), true);
    return info;
}

QString TVelmoArchiwizator::NazwaBazy(const dormo::db::ConnectionSettings& settings)
{
    return settings.engine == dormo::db::Engine::SQLite ? QFileInfo(settings.database).completeBaseName()
                                                        : settings.database;
}

QString TVelmoArchiwizator::ArchiverProgram()
{
    const QString configured = qEnvironmentVariable("DORMO_ARCHIVER");
    return configured.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/dormo-archiver")
                                : configured;
}

QString TVelmoArchiwizator::RuntimeFolder()
{
    // Qt makes the runtime location the user's own, mode 0700; the program's folder in it is too.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        throw Exception(QStringLiteral("Brak prywatnego folderu tymczasowego użytkownika."));
    const QString folder = base + QStringLiteral("/dormo");
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw Exception(QStringLiteral("Nie można utworzyć folderu ") + folder);
    struct stat status{};
    if (lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid() || (status.st_mode & 077) != 0)
        throw Exception(QStringLiteral("Folder ") + folder + QStringLiteral(" nie jest prywatnym folderem użytkownika."));
    return folder;
}

qint64 TVelmoArchiwizator::Uruchom()
{
    using P = ProgramOptions;
    const auto& settings = TConnectionString::Settings();
    const QString folder = RuntimeFolder();
    // A file of its own, made readable by the user alone before anything is written to it.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString fileName;
    for (int attempt = 0; fileName.isEmpty(); ++attempt) {
        const QString candidate =
            folder + u'/' + stamp + (attempt ? u'_' + QString::number(attempt) : QString()) + QStringLiteral(".tmp");
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            fileName = candidate;
        else if (!file.exists() || attempt > 100)
            throw Exception(QStringLiteral("Nie można utworzyć pliku ") + candidate + QStringLiteral(": ") +
                            file.errorString());
    }
    try {
        const dormo::db::Dialect& dialect = dormo::db::Dialect::For(settings.engine);
        TIniFile ini(fileName);
        ini.WriteString(kSection, QStringLiteral("Serwer"), dialect.ServerLabel(settings));
        ini.WriteString(kSection, QStringLiteral("Baza"), NazwaBazy(settings));
        ini.WriteInteger(kSection, QStringLiteral("WinLogin"), settings.user.isEmpty() ? 1 : 0);
        ini.WriteString(kSection, QStringLiteral("Login"), settings.user);
        // No password here: the server's comes from the user's own password file, the archive's
        // over the archiver's standard input.
        ini.WriteString(kSection, QStringLiteral("Haslo"), QString());
        ini.WriteInteger(kSection, QStringLiteral("Encrypt"), DataM->EditConnection->DescribeSession().encrypted);
        ini.WriteInteger(kSection, QStringLiteral("TrustServerCertificate"), TConnectionString::GetTrustServerCertificate());
        ini.WriteInteger(kSection, QStringLiteral("Zip"), P::KompresujArchiwum ? 1 : 0);
        ini.WriteInteger(kSection, QStringLiteral("Kompresja"), P::Kompresja);
        ini.WriteString(kSection, QStringLiteral("Katalog"), P::KatalogArchiwum);
        ini.WriteString(kSection, QStringLiteral("CzescStala"), P::CzescStalaArchiwum);
        ini.WriteInteger(kSection, QStringLiteral("NazwaBazy"), P::NazwaBazyWArchiwum);
        ini.WriteInteger(kSection, QStringLiteral("DataCzas"), P::DataICzasWNazwieArchiwum);
        ini.WriteString(kSection, QStringLiteral("HasloArchiwum"), QString());
        // How the archiver reaches the database: the connection string, which never holds a password.
        ini.WriteString(kSection, QStringLiteral("Polaczenie"), settings.ToConnectionString());
        ini.WriteString(kSection, QStringLiteral("Uzytkownik"), TAktualnyUzytkownik::Nazwa);
        if (!QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw Exception(QStringLiteral("Nie można ustawić uprawnień pliku ") + fileName);

        qint64 pid = 0;
        const QString program = ArchiverProgram();
        const QString failure = TRunFile::RunWithInput(
            program, {QStringLiteral("tryb=1"), QStringLiteral("inf=") + fileName},
            QCoreApplication::applicationDirPath(), P::HasloArchiwum.toUtf8(), &pid);
        if (!failure.isEmpty())
            throw Exception(QStringLiteral("Nie można uruchomić programu archiwizującego ") + program +
                            QStringLiteral(": ") + failure);
        return pid;
    } catch (...) {
        // The archiver never started: nobody else will delete the file.
        QFile::remove(fileName);
        throw;
    }
}
