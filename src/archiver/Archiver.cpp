#include "archiver/Archiver.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "database/Schema.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Dialect.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace dormo::archiver {

namespace {

const QString kSection = QStringLiteral("Parametry");
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// An absent text as the empty text its column holds (a null QString binds as NULL).
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QByteArray fileBytes(const QString& path)
{
    return QFile::encodeName(path);
}

// A connection of the archiver's own to the database, closed with it.
class Connection
{
public:
    // afterOpen: the program's own checks and settings of a connection to its database (not for
    // an empty restore target, which they would claim).
    Connection(const dormo::db::ConnectionSettings& settings, bool afterOpen)
    {
        static std::atomic<int> counter{0};
        m_name = QStringLiteral("dormo-archiver-%1").arg(++counter);
        const auto& dialect = dormo::db::Dialect::For(settings.engine);
        m_db = QSqlDatabase::addDatabase(dialect.DriverName(), m_name);
        dialect.Configure(m_db, settings);
        if (!m_db.open()) {
            const QString reason = dialect.DescribeOpenFailure(settings, m_db.lastError());
            close();
            throw Exception(QStringLiteral("Nie można połączyć się z bazą danych ") + settings.DisplayName() +
                            QStringLiteral(": ") + reason);
        }
        if (afterOpen) {
            try {
                dialect.AfterOpen(m_db, settings);
            } catch (...) {
                close();
                throw;
            }
        }
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase& db() { return m_db; }

    // A statement with its values bound in order; raises with the engine's reason.
    QSqlQuery run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw Exception(sql + QStringLiteral(": ") + query.lastError().text());
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw Exception(query.lastError().text());
        return query;
    }

private:
    void close()
    {
        if (!m_db.isValid())
            return;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    QString m_name;
    QSqlDatabase m_db;
};

// A server database named in a libpq connection string, so that no name is read as an option or
// as a connection string of its own.
QString conninfoOf(const QString& database)
{
    QString quoted = database;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("dbname='") + quoted + u'\'';
}

QStringList serverArguments(const dormo::db::ConnectionSettings& settings)
{
    QStringList arguments{QStringLiteral("--no-password")};
    if (!settings.host.isEmpty())
        arguments << QStringLiteral("--host=") + settings.host;
    if (settings.port > 0)
        arguments << QStringLiteral("--port=") + QString::number(settings.port);
    if (!settings.user.isEmpty())
        arguments << QStringLiteral("--username=") + settings.user;
    arguments << QStringLiteral("--dbname=") + conninfoOf(settings.database);
    return arguments;
}

// Runs one of the server's client programs to its end; false when cancelled (the program is
// stopped then). Raises with the program's own words when it fails.
bool runClientProgram(const QString& program, const QStringList& arguments, Cancel* cancel,
                      QByteArray* output = nullptr)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        throw Exception(QStringLiteral("Nie można uruchomić programu ") + program + QStringLiteral(": ") +
                        process.errorString());
    QByteArray collected;
    while (!process.waitForFinished(100)) {
        if (output)
            collected += process.readAllStandardOutput();
        if (cancel && cancel->Requested()) {
            process.kill();
            process.waitForFinished(-1);
            return false;
        }
    }
    if (output)
        *output = collected + process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(QStringLiteral("Program ") + program + QStringLiteral(" zakończył się błędem:\n") +
                        QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return true;
}

// The scripts a restored database ran must all be known to this program: a copy of a database a
// newer program changed is refused rather than opened half understood.
void checkSchemaScripts(const QStringList& applied)
{
    if (applied.isEmpty())
        throw Exception(QStringLiteral("Archiwum nie zawiera bazy danych programu Velmo Dormo (brak wersji schematu)."));
    const QStringList known = dormo::database::SchemaScripts();
    const QSet<QString> knownSet(known.begin(), known.end());
    for (const QString& script : applied) {
        if (!knownSet.contains(script))
            throw Exception(QStringLiteral("Kopia pochodzi z nowszej wersji programu (nieznany skrypt schematu %1). "
                                           "Zainstaluj aktualną wersję programu.")
                                .arg(script));
    }
}

// What differs between the engines when copying and restoring.
class DatabaseCopy
{
public:
    virtual ~DatabaseCopy() = default;
    // The copy's file name inside the archive.
    virtual QString EntryName(const QString& database) const = 0;
    virtual bool IsEntry(const QString& name) const = 0;
    // Whether the copy is compressed already (then stored as it is).
    virtual bool Compressed() const = 0;
    // Writes a consistent copy of the database to file (which does not exist yet); false when
    // cancelled.
    virtual bool CopyTo(const ArchiveSettings& settings, const QString& file, Cancel& cancel) const = 0;
    // Before anything is unpacked: whether the target can take a restore.
    virtual void CheckTarget(const dormo::db::ConnectionSettings& target) const = 0;
    // Restores the unpacked copy into the target.
    virtual void RestoreFrom(const QString& file, const dormo::db::ConnectionSettings& target) const = 0;
    // Where the unpacked copy is written first.
    virtual QString UnpackFolder(const dormo::db::ConnectionSettings& target) const = 0;
};

class FileDatabaseCopy final : public DatabaseCopy
{
public:
    QString EntryName(const QString& database) const override { return database + QStringLiteral(".db"); }
    bool IsEntry(const QString& name) const override { return name.endsWith(QLatin1String(".db")); }
    bool Compressed() const override { return false; }

    bool CopyTo(const ArchiveSettings& settings, const QString& file, Cancel& cancel) const override
    {
        Connection connection(settings.Connection, true);
        cancel.SetInterrupt(dormo::db::Dialect::For(settings.Connection.engine).MakeInterrupt(connection.db()));
        try {
            connection.run(QStringLiteral("vacuum into ?"), {file});
        } catch (const Exception&) {
            cancel.SetInterrupt({});
            if (cancel.Requested())
                return false;
            throw;
        }
        cancel.SetInterrupt({});
        return !cancel.Requested();
    }

    void CheckTarget(const dormo::db::ConnectionSettings& target) const override
    {
        // Never over a database that exists: it may be open in the program this very moment.
        if (QFileInfo::exists(target.database))
            throw Exception(QStringLiteral("Plik %1 już istnieje. Kopię przywraca się tylko do nowego pliku.")
                                .arg(QDir::toNativeSeparators(target.database)));
        const QFileInfo folder(QFileInfo(target.database).absolutePath());
        if (!folder.isDir())
            throw Exception(QStringLiteral("Folder %1 nie istnieje.").arg(folder.filePath()));
    }

    QString UnpackFolder(const dormo::db::ConnectionSettings& target) const override
    {
        return QFileInfo(target.database).absolutePath();
    }

    void RestoreFrom(const QString& file, const dormo::db::ConnectionSettings& target) const override
    {
        {
            dormo::db::ConnectionSettings unpacked = target;
            unpacked.database = file;
            // As the program opens its file: its collation and functions, which the indexes use.
            Connection connection(unpacked, true);
            QSqlQuery check = connection.run(QStringLiteral("pragma integrity_check"));
            QStringList problems;
            while (check.next())
                problems << check.value(0).toString();
            if (problems != QStringList{QStringLiteral("ok")})
                throw Exception(QStringLiteral("Kopia bazy danych w archiwum jest uszkodzona:\n") +
                                problems.mid(0, 10).join(u'\n'));
            // No version table: reported below as not the program's database; any other failure
            // of the read is its own.
            QStringList applied;
            QSqlQuery table = connection.run(
                QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'SCHEMA_VERSION'"));
            if (table.next() && table.value(0).toInt() > 0) {
                QSqlQuery scripts = connection.run(QStringLiteral("select SCRIPT from SCHEMA_VERSION"));
                while (scripts.next())
                    applied << scripts.value(0).toString();
            }
            checkSchemaScripts(applied);
        }
        if (!QFile::rename(file, target.database))
            throw Exception(QStringLiteral("Nie można zapisać pliku ") + target.database);
    }
};

class ServerDatabaseCopy final : public DatabaseCopy
{
public:
    QString EntryName(const QString& database) const override { return database + QStringLiteral(".dump"); }
    bool IsEntry(const QString& name) const override { return name.endsWith(QLatin1String(".dump")); }
    bool Compressed() const override { return true; }

    bool CopyTo(const ArchiveSettings& settings, const QString& file, Cancel& cancel) const override
    {
        QStringList arguments{QStringLiteral("--format=custom"),
                              QStringLiteral("--compress=") + QString::number(settings.Zip ? settings.Kompresja : 0),
                              QStringLiteral("--file=") + file};
        arguments << serverArguments(settings.Connection);
        return runClientProgram(QStringLiteral("pg_dump"), arguments, &cancel);
    }

    void CheckTarget(const dormo::db::ConnectionSettings& target) const override
    {
        Connection connection(target, false);
        QSqlQuery objects =
            connection.run(QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                          "where n.nspname = current_schema()"));
        if (objects.next() && objects.value(0).toInt() != 0)
            throw Exception(QStringLiteral("Baza danych %1 nie jest pusta. Kopię przywraca się tylko do pustej bazy.")
                                .arg(target.database));
    }

    QString UnpackFolder(const dormo::db::ConnectionSettings&) const override { return QDir::tempPath(); }

    void RestoreFrom(const QString& file, const dormo::db::ConnectionSettings& target) const override
    {
        QByteArray versions;
        runClientProgram(QStringLiteral("pg_restore"),
                         {QStringLiteral("--data-only"), QStringLiteral("--table=schema_version"),
                          QStringLiteral("--file=-"), file},
                         nullptr, &versions);
        QStringList applied;
        bool inData = false;
        for (const QByteArray& line : versions.split('\n')) {
            if (inData && line == "\\.")
                break;
            if (inData)
                applied << QString::fromUtf8(line.left(line.indexOf('\t')));
            else if (line.startsWith("COPY "))
                inData = true;
        }
        checkSchemaScripts(applied);
        // One transaction: a restore that fails leaves the target as empty as it was.
        QStringList arguments{QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"),
                              QStringLiteral("--single-transaction")};
        arguments << serverArguments(target) << file;
        runClientProgram(QStringLiteral("pg_restore"), arguments, nullptr);
    }
};

std::unique_ptr<DatabaseCopy> copyFor(dormo::db::Engine engine)
{
    if (engine == dormo::db::Engine::PostgreSQL)
        return std::make_unique<ServerDatabaseCopy>();
    return std::make_unique<FileDatabaseCopy>();
}

// ---- ZIP ----------------------------------------------------------------------------------------

struct ZipWatch
{
    const Progress* progress;
    Cancel* cancel;
};

void zipProgress(zip_t*, double done, void* state)
{
    const auto* watch = static_cast<ZipWatch*>(state);
    if (*watch->progress)
        (*watch->progress)(QStringLiteral("Pakowanie archiwum..."), int(done * 100));
}

int zipCancel(zip_t*, void* state)
{
    return static_cast<ZipWatch*>(state)->cancel->Requested() ? 1 : 0;
}

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Packs source into a new archive (replacing one of the same name only once it is complete);
// false when cancelled.
bool writeArchive(const QString& archive, const QString& source, const QString& entry, bool compress, int level,
                  const QString& password, const Progress& progress, Cancel& cancel)
{
    int code = 0;
    zip_t* zip = zip_open(fileBytes(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw Exception(QStringLiteral("Nie można utworzyć archiwum ") + archive + QStringLiteral(": ") +
                        zipErrorText(code));
    auto fail = [&](const QString& what) {
        const QString reason = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        throw Exception(what + QStringLiteral(": ") + reason);
    };
    zip_source_t* data = zip_source_file(zip, fileBytes(source).constData(), 0, 0);
    if (!data)
        fail(QStringLiteral("Nie można odczytać kopii bazy danych"));
    const zip_int64_t index = zip_file_add(zip, entry.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(data);
        fail(QStringLiteral("Nie można dodać kopii do archiwum"));
    }
    const bool deflate = compress && level > 0;
    if (zip_set_file_compression(zip, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 deflate ? zip_uint32_t(level) : 0) != 0)
        fail(QStringLiteral("Nieobsługiwany poziom kompresji %1").arg(level));
    const QByteArray secret = password.toUtf8();
    if (!secret.isEmpty() &&
        zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
        fail(QStringLiteral("Nie można zaszyfrować archiwum"));
    ZipWatch watch{&progress, &cancel};
    zip_register_progress_callback_with_state(zip, 0.01, zipProgress, nullptr, &watch);
    zip_register_cancel_callback_with_state(zip, zipCancel, nullptr, &watch);
    if (zip_close(zip) != 0) {
        if (cancel.Requested()) {
            zip_discard(zip);
            return false;
        }
        fail(QStringLiteral("Nie można zapisać archiwum ") + archive);
    }
    return true;
}

QString readError(zip_file_t* file)
{
    zip_error_t* error = zip_file_get_error(file);
    if (zip_error_code_zip(error) == ZIP_ER_WRONGPASSWD)
        return QStringLiteral("Nieprawidłowe hasło archiwum.");
    if (zip_error_code_zip(error) == ZIP_ER_CRC)
        return QStringLiteral("Archiwum jest uszkodzone (niezgodna suma kontrolna).");
    return QStringLiteral("Archiwum jest uszkodzone: ") + QString::fromLocal8Bit(zip_error_strerror(error));
}

// Unpacks the archive's one copy into file; the copy's entry name in *entryName.
void unpack(const QString& archive, const QString& file, const DatabaseCopy& copy,
            const std::function<QString()>& password)
{
    int code = 0;
    zip_t* zip = zip_open(fileBytes(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip)
        throw Exception(QStringLiteral("Nie można otworzyć archiwum ") + archive + QStringLiteral(": ") +
                        zipErrorText(code));
    std::unique_ptr<zip_t, void (*)(zip_t*)> closer(zip, [](zip_t* z) { zip_discard(z); });
    if (zip_get_num_entries(zip, 0) != 1)
        throw Exception(QStringLiteral("Archiwum ") + archive + QStringLiteral(" nie jest kopią bazy danych programu."));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, 0, 0, &stat) != 0)
        throw Exception(QStringLiteral("Archiwum jest uszkodzone: ") + QString::fromLocal8Bit(zip_strerror(zip)));
    const QString name = QString::fromUtf8(stat.name);
    if (!copy.IsEntry(name))
        throw Exception(QStringLiteral("Archiwum zawiera kopię bazy innego rodzaju (%1) niż baza docelowa.").arg(name));
    QByteArray secret;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        secret = password ? password().toUtf8() : QByteArray();
        if (secret.isEmpty())
            throw Exception(QStringLiteral("Archiwum jest chronione hasłem: podaj hasło archiwum."));
    }
    zip_file_t* entry = secret.isEmpty() ? zip_fopen_index(zip, 0, 0)
                                         : zip_fopen_index_encrypted(zip, 0, 0, secret.constData());
    if (!entry) {
        if (zip_error_code_zip(zip_get_error(zip)) == ZIP_ER_WRONGPASSWD)
            throw Exception(QStringLiteral("Nieprawidłowe hasło archiwum."));
        throw Exception(QStringLiteral("Archiwum jest uszkodzone: ") + QString::fromLocal8Bit(zip_strerror(zip)));
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entryCloser(entry, zip_fclose);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + file + QStringLiteral(": ") + out.errorString());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            throw Exception(readError(entry));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            throw Exception(QStringLiteral("Nie można zapisać pliku ") + file + QStringLiteral(": ") + out.errorString());
    }
    if (!out.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + file + QStringLiteral(": ") + out.errorString());
}

} // namespace

void Cancel::Request()
{
    m_requested = true;
    std::lock_guard lock(m_mutex);
    if (m_interrupt)
        m_interrupt();
}

void Cancel::SetInterrupt(std::function<void()> interrupt)
{
    std::lock_guard lock(m_mutex);
    m_interrupt = std::move(interrupt);
}

ArchiveSettings ReadSettingsFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        throw Exception(QStringLiteral("Brak pliku ustawień archiwizacji ") + fileName);
    const QStringList values = TIniFile(fileName).ReadSectionValues(kSection);
    // The file is the archiver's to delete once read, whatever it holds.
    if (!QFile::remove(fileName))
        throw Exception(QStringLiteral("Nie można usunąć pliku ustawień archiwizacji ") + fileName);
    auto value = [&](const char* key) { return TIniFile::ValueIn(values, QString::fromLatin1(key)); };
    auto number = [&](const char* key, int def) {
        bool ok = false;
        const int n = value(key).toInt(&ok);
        return ok ? n : def;
    };
    ArchiveSettings settings;
    settings.Serwer = value("Serwer");
    settings.Baza = value("Baza");
    settings.Zip = number("Zip", 1) != 0;
    settings.Kompresja = number("Kompresja", 6);
    settings.Katalog = value("Katalog");
    settings.CzescStala = value("CzescStala");
    settings.NazwaBazy = number("NazwaBazy", 1) != 0;
    settings.DataCzas = number("DataCzas", 1) != 0;
    settings.Uzytkownik = value("Uzytkownik");
    settings.Connection = dormo::db::ConnectionSettings::Parse(value("Polaczenie"));
    if (settings.Connection.database.isEmpty())
        throw Exception(QStringLiteral("Plik ustawień archiwizacji nie wskazuje bazy danych."));
    if (settings.Baza.isEmpty())
        throw Exception(QStringLiteral("Plik ustawień archiwizacji nie podaje nazwy bazy danych."));
    return settings;
}

QString ArchivePath(const ArchiveSettings& settings, const QDateTime& moment)
{
    QStringList parts;
    if (!settings.CzescStala.isEmpty())
        parts << settings.CzescStala;
    if (settings.NazwaBazy || parts.isEmpty())
        parts << settings.Baza;
    if (settings.DataCzas)
        parts << moment.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return QDir(settings.Katalog).filePath(parts.join(u'_') + QStringLiteral(".zip"));
}

BackupResult Backup(const ArchiveSettings& settings, const QString& password, const QDateTime& now,
                    const Progress& progress, Cancel& cancel)
{
    dormo::database::RegisterDatabaseCode();
    if (settings.Kompresja < 0 || settings.Kompresja > 9)
        throw Exception(QStringLiteral("Nieprawidłowy poziom kompresji %1 (dozwolony od 0 do 9).").arg(settings.Kompresja));
    if (!QFileInfo(settings.Katalog).isDir())
        throw Exception(QStringLiteral("Folder archiwum %1 nie istnieje.").arg(settings.Katalog));
    BackupResult result;
    const auto copy = copyFor(settings.Connection.engine);
    const QString archive = ArchivePath(settings, now);
    // The copy is made beside the archive: one file system, the user's own folder.
    QTemporaryDir work(QDir(settings.Katalog).filePath(QStringLiteral(".dormo-archiwizacja-XXXXXX")));
    if (!work.isValid())
        throw Exception(QStringLiteral("Nie można utworzyć folderu roboczego w ") + settings.Katalog +
                        QStringLiteral(": ") + work.errorString());
    const QString copied = work.filePath(copy->EntryName(settings.Baza));
    const QDateTime started = QDateTime::currentDateTime();
    if (progress)
        progress(QStringLiteral("Kopiowanie bazy danych %1...").arg(settings.Baza), -1);
    if (!copy->CopyTo(settings, copied, cancel)) {
        result.Cancelled = true;
        return result;
    }
    if (!writeArchive(archive, copied, copy->EntryName(settings.Baza), settings.Zip && !copy->Compressed(),
                      settings.Kompresja, password, progress, cancel)) {
        result.Cancelled = true;
        return result;
    }
    result.Archive = archive;
    result.Size = QFileInfo(archive).size();
    Connection connection(settings.Connection, true);
    connection.run(QStringLiteral("insert into DORMO_KOPIA_ZAPASOWA (SERWER, BAZA, POCZATEK, KONIEC, RODZAJ, PLIK, "
                                  "ROZMIAR, UZYTKOWNIK) values (?, ?, ?, ?, 'D', ?, ?, ?)"),
                   {notNull(settings.Serwer.left(128)), settings.Baza.left(128), started.toString(kMomentFormat),
                    QDateTime::currentDateTime().toString(kMomentFormat), archive, result.Size,
                    notNull(settings.Uzytkownik.left(128))});
    return result;
}

void Restore(const QString& archive, const QString& target, const std::function<QString()>& password)
{
    dormo::database::RegisterDatabaseCode();
    if (!QFileInfo(archive).isFile())
        throw Exception(QStringLiteral("Archiwum ") + archive + QStringLiteral(" nie istnieje."));
    bool hadPassword = false;
    const dormo::db::ConnectionSettings settings = dormo::db::ConnectionSettings::FromAddress(target, &hadPassword);
    if (hadPassword)
        throw Exception(QStringLiteral("Hasło nie może być częścią adresu bazy: serwer podaje je z pliku haseł "
                                       "użytkownika."));
    const auto copy = copyFor(settings.engine);
    copy->CheckTarget(settings);
    QTemporaryFile unpacked(QDir(copy->UnpackFolder(settings)).filePath(QStringLiteral(".dormo-przywracanie-XXXXXX")));
    if (!unpacked.open())
        throw Exception(QStringLiteral("Nie można utworzyć pliku tymczasowego: ") + unpacked.errorString());
    unpacked.close();
    unpack(archive, unpacked.fileName(), *copy, password);
    copy->RestoreFrom(unpacked.fileName(), settings);
}

} // namespace dormo::archiver
