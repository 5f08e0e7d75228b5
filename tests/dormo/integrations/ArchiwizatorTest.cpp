// The backup at closing: when the database was last copied, the archiver started by the closing
// dialog with its settings (no password in its file, the file gone), the archive it writes, and
// the way back from that archive into a new database on either engine.
#include <sys/wait.h>

#include <zip.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "archiver/Archiver.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/integrations/Nullable.h"
#include "dormo/integrations/VelmoArchiwizator.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dialect.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"

namespace {

TEST(TVelmoArchiwizatorInfo, DescribesTheLastBackupOrItsAbsence)
{
    using Info = TVelmoArchiwizator::TLastBackupInfo;
    const QDateTime lateYesterday(QDate(2025, 12, 15), QTime(23, 59, 0));
    struct Case
    {
        const char* name;
        TNullable<QDateTime> last;
        TNullable<QDateTime> now;
        QString text;
    };
    const Case cases[] = {
        {"never backed up", {}, QDateTime(QDate(2025, 12, 16), QTime(0, 1)),
         QStringLiteral("Baza dormo nie byla jeszcze archiwizowana.")},
        {"finished yesterday 23:59, asked today 00:01", lateYesterday, QDateTime(QDate(2025, 12, 16), QTime(0, 1)),
         QStringLiteral("Data ostatniej kopii zapasowej bazy dormo to 15.12.2025 23:59:00 (ilosc dni 1)")},
        {"the same day", lateYesterday, QDateTime(QDate(2025, 12, 15), QTime(23, 59, 30)),
         QStringLiteral("Data ostatniej kopii zapasowej bazy dormo to 15.12.2025 23:59:00 (ilosc dni 0)")},
        {"no time of asking", lateYesterday, {}, QStringLiteral("Baza dormo nie byla jeszcze archiwizowana.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Info info;
        info.DatabaseName = QStringLiteral("dormo");
        info.LastDate = c.last;
        info.ServerNow = c.now;
        EXPECT_EQ(info.Opis(), c.text);
        EXPECT_EQ(info.IloscDni().HasValue(), info.MaDaty());
    }
    // An empty holder refuses to be read.
    try {
        Info().IloscDni().Value();
        FAIL() << "an empty holder was read";
    } catch (const NullableException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Próba odczytu wartości z pustego obiektu TNullable."));
    }
}

TEST(DormoArchiver, NamesTheArchiveFromTheOptions)
{
    dormo::archiver::ArchiveSettings settings;
    settings.Katalog = QStringLiteral("/kopie");
    settings.Baza = QStringLiteral("dormo");
    const QDateTime moment(QDate(2025, 12, 16), QTime(18, 5, 7));
    struct Case
    {
        const char* fixed;
        bool withDatabase;
        bool withMoment;
        const char* name;
    };
    const Case cases[] = {
        {"Kopia", true, true, "/kopie/Kopia_dormo_20251216_180507.zip"},
        {"Kopia", false, true, "/kopie/Kopia_20251216_180507.zip"},
        {"Kopia", true, false, "/kopie/Kopia_dormo.zip"},
        {"", false, false, "/kopie/dormo.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.CzescStala = QString::fromUtf8(c.fixed);
        settings.NazwaBazy = c.withDatabase;
        settings.DataCzas = c.withMoment;
        EXPECT_EQ(dormo::archiver::ArchivePath(settings, moment), QString::fromUtf8(c.name));
    }
}

// The entry of an archive as a reader without or with a password sees it: its method of
// encryption and of compression, and whether its whole content reads back.
struct ArchiveEntry
{
    int entries = 0;
    int encryption = -1;
    int compression = -1;
    bool readsBack = false;
};

ArchiveEntry ReadArchive(const QString& path, const QByteArray& password)
{
    ArchiveEntry result;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return result;
    result.entries = int(zip_get_num_entries(zip, 0));
    zip_stat_t stat;
    if (zip_stat_index(zip, 0, 0, &stat) == 0) {
        result.encryption = stat.encryption_method;
        result.compression = stat.comp_method;
    }
    zip_file_t* file = password.isEmpty() ? zip_fopen_index(zip, 0, 0)
                                          : zip_fopen_index_encrypted(zip, 0, 0, password.constData());
    if (file) {
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        }
        result.readsBack = n == 0;
        zip_fclose(file);
    }
    zip_discard(zip);
    return result;
}

class Archiwizator : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        ASSERT_TRUE(Folder.isValid());
        ProgramOptions::KatalogArchiwum = Folder.path();
        ProgramOptions::Kompresja = 6;
        ProgramOptions::KompresujArchiwum = true;
        ProgramOptions::CzescStalaArchiwum = QStringLiteral("Kopia");
        ProgramOptions::NazwaBazyWArchiwum = 1;
        ProgramOptions::DataICzasWNazwieArchiwum = 1;
        ProgramOptions::HasloArchiwum.clear();
        qputenv("DORMO_ARCHIVER", DORMO_ARCHIVER_PROGRAM);
    }
    void TearDown() override
    {
        qunsetenv("DORMO_ARCHIVER");
        ProgramOptions::HasloArchiwum.clear();
        for (const QString& database : m_serverDatabases)
            Db().Exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
        SignedInCompany::TearDown();
    }

    QString BackupName() const
    {
        return TVelmoArchiwizator::NazwaBazy(TConnectionString::Settings());
    }

    // Closes the main window with the backup box ticked, waits for the archiver it started and
    // returns its exit code (-1 when none was started).
    int CloseWithBackup()
    {
        qint64 archiver = 0;
        Ui->QueueForm<TFClosing>([&](TFClosing& closing) {
            EXPECT_TRUE(closing.BackupCheckBox->isEnabled());
            closing.BackupCheckBox->click();
            EXPECT_TRUE(closing.BackupCheckBox->isChecked());
            closing.YesButton->click();
            archiver = closing.ArchiverProcess();
        });
        EXPECT_TRUE(Window->close());
        if (archiver <= 0)
            return -1;
        int status = 0;
        if (waitpid(pid_t(archiver), &status, 0) != pid_t(archiver))
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QStringList Archives() const
    {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // A new, empty restore target: a file path, or an empty database on the test server.
    QString NewTarget(const QString& name)
    {
        if (!TestsRunOnServer())
            return Folder.filePath(name + QStringLiteral(".db"));
        const QString database = DatabasePath() + u'_' + name;
        Db().Exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
        Db().Exec(QStringLiteral("create database %1").arg(database));
        m_serverDatabases << database;
        return QStringLiteral("postgresql:///%1?host=%2&port=%3")
            .arg(database, qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"));
    }

    // The first column of each row of the query on a restored database, over a connection of its own.
    QStringList RowsIn(const QString& target, const QString& sql)
    {
        const auto settings = dormo::db::ConnectionSettings::FromAddress(target);
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(dormo::db::Dialect::For(settings.engine).DriverName(),
                                                        QStringLiteral("restored"));
            dormo::db::Dialect::For(settings.engine).Configure(db, settings);
            EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
            while (query.next())
                rows << query.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("restored"));
        return rows;
    }

    // Whether the target is as it was before a refused restore: no file, or an empty database.
    bool TargetUntouched(const QString& target)
    {
        if (!TestsRunOnServer())
            return !QFileInfo::exists(target);
        return RowsIn(target, QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = "
                                             "c.relnamespace where n.nspname = current_schema()")) ==
               QStringList{QStringLiteral("0")};
    }

    QString RestoreFailure(const QString& archive, const QString& target, const QString& password)
    {
        try {
            dormo::archiver::Restore(archive, target, [&] { return password; });
        } catch (const Exception& e) {
            return e.Message;
        }
        return {};
    }

    QTemporaryDir Folder;

private:
    QStringList m_serverDatabases;
};

const QString kEntries =
    QStringLiteral("select ID || ':' || DATA_ZAPISU || ':' || KWOTA_ZAPISU || ':' || ID_FIRMY from KP_ZAPIS order by ID");

TEST_F(Archiwizator, TheBackupAtClosingRestoresIntoANewDatabaseAsItWas)
{
    for (int i = 0; i < 5; ++i)
        EntryBuilder::Main(910001 + i, Current.Company, QDate(2024, 4, 2 + i)).Write(Db());
    const QStringList booked = Joined(Db(), kEntries).split(u',');
    ASSERT_EQ(booked.size(), 5);
    ProgramOptions::HasloArchiwum = QStringLiteral("tajne");

    // Never copied: the dialog says so of the connected database.
    EXPECT_EQ(TVelmoArchiwizator().PobierzOstatniaKopie(QString()).Opis(),
              QStringLiteral("Baza %1 nie byla jeszcze archiwizowana.").arg(BackupName()));
    ASSERT_EQ(CloseWithBackup(), 0);

    // One archive, named from the options; the settings file is gone with no password left anywhere.
    const QStringList archives = Archives();
    ASSERT_EQ(archives.size(), 1) << archives.join(u' ').toStdString();
    const QString archive = Folder.filePath(archives.first());
    EXPECT_TRUE(archives.first().startsWith(QStringLiteral("Kopia_") + BackupName() + u'_')) << archive.toStdString();
    EXPECT_TRUE(QDir(TVelmoArchiwizator::RuntimeFolder()).entryList(QDir::Files).isEmpty());
    // Only the password opens it.
    const ArchiveEntry withPassword = ReadArchive(archive, "tajne");
    EXPECT_EQ(withPassword.entries, 1);
    EXPECT_EQ(withPassword.encryption, ZIP_EM_AES_256);
    EXPECT_TRUE(withPassword.readsBack);
    EXPECT_FALSE(ReadArchive(archive, "").readsBack);
    EXPECT_FALSE(ReadArchive(archive, "jawne").readsBack);

    // The row of the backup, and the dialog's line from it.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select PLIK || '|' || RODZAJ || '|' || BAZA from DORMO_KOPIA_ZAPASOWA")),
              archive + QStringLiteral("|D|") + BackupName());
    const auto info = TVelmoArchiwizator().PobierzOstatniaKopie(QString());
    ASSERT_TRUE(info.MaDaty());
    EXPECT_EQ(info.IloscDni().Value(), 0);
    EXPECT_TRUE(info.Opis().startsWith(
        QStringLiteral("Data ostatniej kopii zapasowej bazy %1 to %2").arg(BackupName(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))));

    // An entry deleted after the backup comes back with every row as it was.
    Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 910003"));
    const QString target = NewTarget(QStringLiteral("przywrocona"));
    EXPECT_EQ(RestoreFailure(archive, target, QStringLiteral("tajne")), QString());
    EXPECT_EQ(RowsIn(target, kEntries), booked);

    // A second restore never overwrites what is there.
    const QString again = RestoreFailure(archive, target, QStringLiteral("tajne"));
    EXPECT_TRUE(again.contains(TestsRunOnServer() ? QStringLiteral("nie jest pusta") : QStringLiteral("już istnieje")))
        << again.toStdString();
    EXPECT_EQ(RowsIn(target, kEntries), booked);
}

TEST_F(Archiwizator, AWrongPasswordOrADamagedArchiveSaysWhyAndWritesNothing)
{
    EntryBuilder::Main(920001, Current.Company, QDate(2024, 4, 3)).Write(Db());
    ProgramOptions::HasloArchiwum = QStringLiteral("tajne");
    ASSERT_EQ(CloseWithBackup(), 0);
    const QStringList archives = Archives();
    ASSERT_EQ(archives.size(), 1);
    const QString archive = Folder.filePath(archives.first());

    // The same archive with bytes in the middle of its content overwritten.
    const QString damaged = Folder.filePath(QStringLiteral("uszkodzone.zip"));
    ASSERT_TRUE(QFile::copy(archive, damaged));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() / 2));
        file.write(QByteArray(64, '\x5a'));
    }
    const QString notAnArchive = Folder.filePath(QStringLiteral("tekst.zip"));
    {
        QFile file(notAnArchive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("to nie jest archiwum");
    }
    struct Case
    {
        const char* name;
        QString archive;
        QString password;
        QString reason;
    };
    const Case cases[] = {
        {"wrong password", archive, QStringLiteral("jawne"), QStringLiteral("Nieprawidłowe hasło archiwum.")},
        {"no password", archive, QString(), QStringLiteral("Archiwum jest chronione hasłem")},
        {"damaged", damaged, QStringLiteral("tajne"), QStringLiteral("uszkodzon")},
        {"not an archive", notAnArchive, QStringLiteral("tajne"), QStringLiteral("Nie można otworzyć archiwum")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = NewTarget(QStringLiteral("odmowa"));
        const QString failure = RestoreFailure(c.archive, target, c.password);
        EXPECT_TRUE(failure.contains(c.reason)) << failure.toStdString();
        EXPECT_TRUE(TargetUntouched(target));
        // No unpacked copy is left beside the target.
        if (!TestsRunOnServer()) {
            EXPECT_TRUE(QDir(Folder.path()).entryList({QStringLiteral(".dormo-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        }
    }
}

TEST_F(Archiwizator, ACancelledBackupLeavesNoArchiveAndNoRow)
{
    EntryBuilder::Main(930001, Current.Company, QDate(2024, 4, 3)).Write(Db());
    dormo::archiver::ArchiveSettings settings;
    settings.Connection = TConnectionString::Settings();
    settings.Serwer = TConnectionString::ServerName();
    settings.Baza = BackupName();
    settings.Katalog = Folder.path();
    settings.CzescStala = QStringLiteral("Kopia");
    settings.Kompresja = 6;
    // Cancelled while the database is copied, or while the copy is packed.
    for (const bool whilePacking : {false, true}) {
        SCOPED_TRACE(whilePacking ? "while packing" : "while copying");
        dormo::archiver::Cancel cancel;
        const auto result = dormo::archiver::Backup(
            settings, QStringLiteral("tajne"), QDateTime::currentDateTime(),
            [&](const QString&, int percent) {
                if ((percent >= 0) == whilePacking)
                    cancel.Request();
            },
            cancel);
        EXPECT_TRUE(result.Cancelled);
        EXPECT_TRUE(Archives().isEmpty()) << Archives().join(u' ').toStdString();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from DORMO_KOPIA_ZAPASOWA")).toInt(), 0);
    }
}

TEST_F(Archiwizator, TheArchiveIsStoredOrCompressedAsTheOptionsSay)
{
    if (TestsRunOnServer())
        GTEST_SKIP() << "a server's dump is compressed by pg_dump and stored as it is";
    dormo::archiver::ArchiveSettings settings;
    settings.Connection = TConnectionString::Settings();
    settings.Serwer = TConnectionString::ServerName();
    settings.Baza = BackupName();
    settings.Katalog = Folder.path();
    struct Case
    {
        const char* name;
        bool zip;
        int level;
        int method;
    };
    const Case cases[] = {
        {"not compressed", false, 6, ZIP_CM_STORE},
        {"level 0", true, 0, ZIP_CM_STORE},
        {"level 6", true, 6, ZIP_CM_DEFLATE},
        {"level 9", true, 9, ZIP_CM_DEFLATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Zip = c.zip;
        settings.Kompresja = c.level;
        settings.CzescStala = QString::fromUtf8(c.name);
        dormo::archiver::Cancel cancel;
        const auto result = dormo::archiver::Backup(settings, QString(), QDateTime::currentDateTime(), {}, cancel);
        const ArchiveEntry entry = ReadArchive(result.Archive, "");
        EXPECT_EQ(entry.compression, c.method);
        EXPECT_EQ(entry.encryption, ZIP_EM_NONE);
        EXPECT_TRUE(entry.readsBack);
    }
}

TEST_F(Archiwizator, TheLastBackupCountsFullCopiesOfTheDatabaseByTheirEndOrStart)
{
    const QString name = BackupName();
    const QString insert = QStringLiteral("insert into DORMO_KOPIA_ZAPASOWA (SERWER, BAZA, POCZATEK, KONIEC, RODZAJ, PLIK) "
                                          "values ('serwer', :baza, :poczatek, :koniec, :rodzaj, 'plik.zip')");
    auto add = [&](const QString& database, const QVariant& start, const QVariant& end, const QString& kind) {
        Db().Exec(insert, {{QStringLiteral("baza"), database},
                           {QStringLiteral("poczatek"), start},
                           {QStringLiteral("koniec"), end},
                           {QStringLiteral("rodzaj"), kind}});
    };
    add(name, QStringLiteral("2025-12-01 10:00:00"), QStringLiteral("2025-12-01 10:05:00"), QStringLiteral("D"));
    // Started, never finished: counts by its start.
    add(name, QStringLiteral("2025-12-10 09:30:00"), QVariant(QMetaType(QMetaType::QString)), QStringLiteral("D"));
    // Newer, but of another database or not a full copy.
    add(QStringLiteral("inna"), QStringLiteral("2025-12-20 09:30:00"), QStringLiteral("2025-12-20 09:31:00"),
        QStringLiteral("D"));
    add(name, QStringLiteral("2025-12-21 09:30:00"), QStringLiteral("2025-12-21 09:31:00"), QStringLiteral("L"));
    const auto info = TVelmoArchiwizator().PobierzOstatniaKopie(QString());
    ASSERT_TRUE(info.MaDaty());
    EXPECT_EQ(info.LastDate.Value(), QDateTime(QDate(2025, 12, 10), QTime(9, 30)));
    EXPECT_EQ(info.IloscDni().Value(), QDate(2025, 12, 10).daysTo(QDate::currentDate()));
    EXPECT_EQ(info.ServerName, QStringLiteral("serwer"));
    // Another database by name.
    EXPECT_EQ(TVelmoArchiwizator().PobierzOstatniaKopie(QStringLiteral("inna")).LastDate.Value(),
              QDateTime(QDate(2025, 12, 20), QTime(9, 31)));
    EXPECT_FALSE(TVelmoArchiwizator().PobierzOstatniaKopie(QStringLiteral("brak")).MaDaty());
    // The closing dialog shows it.
    Ui->QueueForm<TFClosing>([&](TFClosing& closing) {
        EXPECT_EQ(closing.BackupInfoLabel->text(), info.Opis());
        closing.NoButton->click();
    });
    EXPECT_FALSE(Window->close());
}

TEST_F(Archiwizator, TheArchiverGetsItsSettingsWithoutAPasswordAndThePasswordOnItsInput)
{
    // A stand-in archiver that keeps what it was given: its arguments, the modes of the settings
    // file and of its folder, the file itself and its standard input; then deletes the file.
    const QString kept = Folder.filePath(QStringLiteral("dane"));
    ASSERT_TRUE(QDir().mkpath(kept));
    const QString script = Folder.filePath(QStringLiteral("archiwizator.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\n"
                                  "out='%1'\n"
                                  "f=\"${2#inf=}\"\n"
                                  "printf '%s\\n' \"$@\" > \"$out/args\"\n"
                                  "stat -c %a \"$f\" > \"$out/mode\"\n"
                                  "stat -c %a \"$(dirname \"$f\")\" > \"$out/foldermode\"\n"
                                  "cp \"$f\" \"$out/ini\"\n"
                                  "cat > \"$out/stdin\"\n"
                                  "rm \"$f\"\n")
                       .arg(kept)
                       .toUtf8());
    }
    ASSERT_TRUE(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("DORMO_ARCHIVER", QFile::encodeName(script));
    ProgramOptions::HasloArchiwum = QStringLiteral("tajne \"hasło\"");
    ASSERT_EQ(CloseWithBackup(), 0);

    auto read = [&](const char* name) {
        QFile file(kept + u'/' + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<brak>");
    };
    const QStringList arguments = read("args").split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments.at(0), QStringLiteral("tryb=1"));
    EXPECT_TRUE(arguments.at(1).startsWith(QStringLiteral("inf=") + TVelmoArchiwizator::RuntimeFolder() + u'/'));
    EXPECT_EQ(read("mode").trimmed(), QStringLiteral("600"));
    EXPECT_EQ(read("foldermode").trimmed(), QStringLiteral("700"));
    EXPECT_EQ(read("stdin"), QStringLiteral("tajne \"hasło\""));
    const QString ini = read("ini");
    EXPECT_FALSE(ini.contains(QStringLiteral("tajne"))) << ini.toStdString();
    QStringList keys;
    for (const QString& line : ini.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.contains(u'='))
            keys << line.left(line.indexOf(u'=')).trimmed();
    }
    EXPECT_EQ(keys.mid(0, 14),
              (QStringList{"Serwer", "Baza", "WinLogin", "Login", "Haslo", "Encrypt", "TrustServerCertificate", "Zip",
                           "Kompresja", "Katalog", "CzescStala", "NazwaBazy", "DataCzas", "HasloArchiwum"}));
    EXPECT_TRUE(ini.contains(QStringLiteral("Haslo=\n")) || ini.contains(QStringLiteral("Haslo=\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Katalog=") + Folder.path()));
    EXPECT_TRUE(ini.contains(QStringLiteral("Baza=") + BackupName()));
    EXPECT_TRUE(QDir(TVelmoArchiwizator::RuntimeFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Archiwizator, AnArchiverThatCannotStartIsShownAndTheProgramStaysOpen)
{
    qputenv("DORMO_ARCHIVER", QFile::encodeName(Folder.filePath(QStringLiteral("brak-programu"))));
    Ui->ExpectMessage(QStringLiteral("Nie można uruchomić programu archiwizującego"));
    Ui->QueueForm<TFClosing>([&](TFClosing& closing) {
        closing.BackupCheckBox->click();
        closing.YesButton->click();
        EXPECT_EQ(closing.ArchiverProcess(), 0);
        EXPECT_TRUE(closing.isVisible() || closing.result() != QDialog::Accepted);
        closing.NoButton->click();
    });
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(QDir(TVelmoArchiwizator::RuntimeFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Archiwizator, AnUnreadableBackupHistoryIsToldAndTheProgramStillCloses)
{
    Db().Exec(QStringLiteral("drop table DORMO_KOPIA_ZAPASOWA"));
    Ui->QueueForm<TFClosing>([&](TFClosing& closing) {
        EXPECT_TRUE(closing.BackupInfoLabel->text().startsWith(
            QStringLiteral("Nie można odczytać daty ostatniej kopii zapasowej: ")))
            << closing.BackupInfoLabel->text().toStdString();
        closing.YesButton->click();
    });
    EXPECT_TRUE(Window->close());
}

} // namespace
