#pragma once
// The backup at closing: when the database was last copied (the rows the program's archiver
// writes to DORMO_KOPIA_ZAPASOWA), and the start of that archiver for the current database.
//
// The archiver (dormo-archiver, beside the program) gets the connection and the archive options
// in an INI file that holds no password: the file lies in the user's private runtime folder, is
// readable by the user alone and is deleted by the archiver once read. The archive's password
// reaches it on its standard input; a server password never leaves the user's own password file.

#include <QDateTime>
#include <QString>

#include "dormo/integrations/Nullable.h"
#include "platform/db/ConnectionSettings.h"

class TVelmoArchiwizator
{
public:
    struct TLastBackupInfo
    {
        QString ServerName;
        QString DatabaseName;
        TNullable<QDateTime> LastDate;
        TNullable<QDateTime> ServerNow;

        bool MaDaty() const { return LastDate.HasValue() && ServerNow.HasValue(); }
        TNullable<int> IloscDni() const;
        QString Opis() const;
    };

    // The last full backup of the database (the connected one when the name is empty).
    TLastBackupInfo PobierzOstatniaKopie(const QString& databaseName);
    // Starts the archiver for the current database and returns at once; the archiver's process id.
    qint64 Uruchom();

    // The database's name in its archives' names and its backup rows: the file's name without its
    // extension, or the database's name on a server.
    static QString NazwaBazy(const dormo::db::ConnectionSettings& settings);
    // The archiver's program: the setting DORMO_ARCHIVER, by default dormo-archiver beside the
    // program.
    static QString ArchiverProgram();
    // The private folder the INI files are written to (made readable by the user alone).
    static QString RuntimeFolder();
};
