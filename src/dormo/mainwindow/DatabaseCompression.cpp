#include "dormo/mainwindow/DatabaseCompression.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/vcl/Exception.h"

using dormo::db::ConnectionSettings;
using dormo::db::Engine;

namespace {

ConnectionSettings SettingsOf(TADOConnection& connection)
{
    return ConnectionSettings::Parse(connection.ConnectionString());
}

// Whether a process other than this one holds a lock on the file, as the kernel lists them in
// /proc/locks ("1: POSIX  ADVISORY  READ 4242 08:01:1234 128 128"). Read there rather than probed
// through a descriptor of our own: closing any descriptor of a file drops every lock this process
// holds on it, the engine's included.
bool LockedByAnotherProcess(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false; // no such file: nobody can hold it
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Nie można sprawdzić, czy inny program używa bazy danych: ") +
                        locks.errorString());
    const QString ours = QString::number(QCoreApplication::applicationPid());
    const QString file = QStringLiteral("%1:%2:%3")
                             .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(quint64(info.st_ino));
    // Read whole: the kernel gives the file no size, so it would look empty line by line.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        // A waiting lock is marked "->" before its number; the owner and file follow the kind.
        const qsizetype at = fields.indexOf(QStringLiteral("ADVISORY")) >= 0 ? fields.indexOf(QStringLiteral("ADVISORY"))
                                                                          : fields.indexOf(QStringLiteral("MANDATORY"));
        if (at < 0 || at + 3 >= fields.size())
            continue;
        if (fields[at + 3].compare(file, Qt::CaseInsensitive) == 0 && fields[at + 2] != ours)
            return true;
    }
    return false;
}

// Every SQLite connection holds a lock on the shared-memory file of the write-ahead log for as
// long as it is open, and on the database file while it reads or writes.
bool SqliteHeldElsewhere(const QString& file)
{
    return LockedByAnotherProcess(file + QStringLiteral("-shm")) || LockedByAnotherProcess(file);
}

QString OurApplicationName()
{
    return QStringLiteral("Velmo Dormo %1").arg(QCoreApplication::applicationPid());
}

} // namespace

QString InnyProgramUzywaBazy(TADOConnection& connection)
{
    const ConnectionSettings settings = SettingsOf(connection);
    if (settings.engine == Engine::SQLite) {
        if (SqliteHeldElsewhere(QFileInfo(settings.database).absoluteFilePath()))
            return QStringLiteral("inny program");
        return {};
    }
    // Each connection of this program names its process; any other client of the database counts.
    const dormo::db::Recordset others = connection.Query(
        QStringLiteral("select coalesce(application_name, '') as program, coalesce(usename, '') as uzytkownik, "
                       "coalesce(client_hostname, host(client_addr), '') as komputer from pg_stat_activity "
                       "where datname = current_database() and pid <> pg_backend_pid() "
                       "and backend_type = 'client backend' and coalesce(application_name, '') <> :ours "
                       "order by backend_start"),
        {{QStringLiteral("ours"), OurApplicationName()}});
    QStringList names;
    for (; others && !others->AtEnd(); others->Next()) {
        QString name = others->Value(0).toString();
        if (name.isEmpty())
            name = QStringLiteral("program bez nazwy");
        const QString user = others->Value(1).toString();
        const QString host = others->Value(2).toString();
        if (!user.isEmpty())
            name += QStringLiteral(" (") + user + (host.isEmpty() ? QString() : u'@' + host) + u')';
        names << name;
    }
    return names.join(QStringLiteral(", "));
}

qint64 RozmiarBazy(TADOConnection& connection)
{
    const ConnectionSettings settings = SettingsOf(connection);
    if (settings.engine == Engine::SQLite) {
        const QFileInfo file(settings.database);
        const QFileInfo log(settings.database + QStringLiteral("-wal"));
        return file.size() + (log.exists() ? log.size() : 0);
    }
    return connection.Scalar(QStringLiteral("select pg_database_size(current_database())")).toLongLong();
}

TRozmiarBazy KompresujBaze(TADOConnection& connection)
{
    const QString other = InnyProgramUzywaBazy(connection);
    if (!other.isEmpty())
        throw Exception(QStringLiteral("Nie można teraz skompresować bazy danych: używa jej %1. "
                                       "Zamknij ten program i spróbuj ponownie.")
                            .arg(other));
    if (connection.InTransaction())
        throw Exception(QStringLiteral("Nie można skompresować bazy danych w trakcie zapisywania danych. "
                                       "Zamknij otwarte okna edycji i spróbuj ponownie."));
    TRozmiarBazy size;
    size.Przed = RozmiarBazy(connection);
    if (SettingsOf(connection).engine == Engine::SQLite) {
        connection.Execute(QStringLiteral("VACUUM"));
        connection.Execute(QStringLiteral("ANALYZE"));
        // Moves the rewritten pages into the file and empties the log, so the file shrinks now.
        connection.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } else {
        connection.Execute(QStringLiteral("VACUUM ANALYZE"));
    }
    size.Po = RozmiarBazy(connection);
    return size;
}

QString OpisRozmiaru(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

TFKompresjaBazy::TFKompresjaBazy(TADOConnection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("FKompresjaBazy"));
    setWindowTitle(QStringLiteral("Defragmentacja i kompresja bazy danych"));
    auto* layout = new QVBoxLayout(this);
    LBaza = new QLabel(QStringLiteral("Baza danych: ") + SettingsOf(connection).DisplayName(), this);
    LBaza->setObjectName(QStringLiteral("LBaza"));
    LBaza->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LBaza);
    LRozmiar = new QLabel(QStringLiteral("Rozmiar bazy: ") + OpisRozmiaru(RozmiarBazy(connection)), this);
    LRozmiar->setObjectName(QStringLiteral("LRozmiar"));
    layout->addWidget(LRozmiar);
    auto* about = new QLabel(QStringLiteral("Kompresja przepisuje bazę danych bez wolnych miejsc i odświeża statystyki "
                                            "używane do wyszukiwania danych. W tym czasie żaden inny program nie może "
                                            "korzystać z bazy."),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    LWynik = new QLabel(this);
    LWynik->setObjectName(QStringLiteral("LWynik"));
    layout->addWidget(LWynik);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BRozpocznij = new QPushButton(QStringLiteral("&Rozpocznij kompresję"), this);
    BRozpocznij->setObjectName(QStringLiteral("BRozpocznij"));
    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("BZamknij"));
    buttons->addWidget(BRozpocznij);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(BRozpocznij, &QPushButton::clicked, this, &TFKompresjaBazy::Rozpocznij);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, sizeHint().height());
}

void TFKompresjaBazy::Rozpocznij()
{
    TRozmiarBazy size;
    try {
        TWaitCursor wait;
        size = KompresujBaze(m_connection);
    } catch (const Exception& e) {
        if (!DataM)
            throw;
        DataM->ApplicationException(this, e);
        return;
    }
    LRozmiar->setText(QStringLiteral("Rozmiar bazy: ") + OpisRozmiaru(size.Po));
    LWynik->setText(QStringLiteral("Rozmiar przed kompresją: %1, po kompresji: %2.")
                        .arg(OpisRozmiaru(size.Przed), OpisRozmiaru(size.Po)));
    MsgBox(QStringLiteral("Kompresja bazy danych zakończona poprawnie.\nRozmiar przed: %1\nRozmiar po: %2")
               .arg(OpisRozmiaru(size.Przed), OpisRozmiaru(size.Po)),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

#include "moc_DatabaseCompression.cpp"
