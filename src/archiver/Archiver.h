#pragma once
// The program's archiver: a copy of the database packed into a ZIP archive, and the way back
// from such an archive into a new database. It runs as a program of its own (dormo-archiver),
// started by the program at closing with an INI file of settings, or by hand to restore.
//
// A file database is copied with VACUUM INTO (a consistent copy even while the program still has
// it open) and packed with libzip, AES-256 when the archive has a password; a server database is
// dumped by pg_dump in its custom format and the dump stored in the archive. Each finished archive
// is recorded in the database's DORMO_KOPIA_ZAPASOWA. Nothing is left behind by a failure or a
// cancel: no archive, no part of one, no row.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <QDateTime>
#include <QString>

#include "platform/db/ConnectionSettings.h"

namespace dormo::archiver {

// What the program hands over in the INI file's section "Parametry".
struct ArchiveSettings
{
    QString Serwer;
    QString Baza;
    bool Zip = true;
    int Kompresja = 6;
    QString Katalog;
    QString CzescStala;
    bool NazwaBazy = true;
    bool DataCzas = true;
    QString Uzytkownik;
    dormo::db::ConnectionSettings Connection;
};

// Reads the INI file and deletes it (it is the archiver's to delete, read or not). Raises
// Exception when it cannot be read or names no database.
ArchiveSettings ReadSettingsFile(const QString& fileName);

// The archive's path: Katalog/CzescStala[_database][_yyyyMMdd_HHmmss].zip.
QString ArchivePath(const ArchiveSettings& settings, const QDateTime& moment);

// What a long step tells its watcher: the step's text and how far it is (0 to 100), -1 when
// it cannot tell.
using Progress = std::function<void(const QString& step, int percent)>;

// Asked to stop: the flag, and what breaks off a statement or a child program at once.
class Cancel
{
public:
    bool Requested() const { return m_requested.load(); }
    void Request();
    // What stops the running step (set by the step, called on Request).
    void SetInterrupt(std::function<void()> interrupt);

private:
    std::atomic<bool> m_requested{false};
    std::mutex m_mutex;
    std::function<void()> m_interrupt;
};

struct BackupResult
{
    bool Cancelled = false;
    QString Archive; // the archive written
    qint64 Size = 0;
};

// Copies the database into a new archive and records it. Raises Exception with the reason on
// failure; a cancel returns Cancelled. password: the archive's, empty for none.
BackupResult Backup(const ArchiveSettings& settings, const QString& password, const QDateTime& now,
                    const Progress& progress, Cancel& cancel);

// Restores an archive into a new database: a file that does not exist yet, or a database
// address ("postgresql://…") of an empty database on a server. password(): asked only when the
// archive is protected. Raises Exception with the reason; nothing is written then.
void Restore(const QString& archive, const QString& target, const std::function<QString()>& password);

} // namespace dormo::archiver
