#include "platform/base/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/vcl/Exception.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString Clean(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

QString Created(const QString& path)
{
    const QString folder = Clean(path);
    if (!QDir().mkpath(folder)) throw Exception(QStringLiteral("Nie można utworzyć folderu ") + folder);
    return folder;
}

QString Standard(QStandardPaths::StandardLocation location)
{
    return Created(QStandardPaths::writableLocation(location));
}

// A user name becomes one folder name: never a path of its own.
QString FolderName(const QString& name)
{
    QString folder = name;
    for (QChar& c : folder)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    if (folder == QLatin1String(".") || folder == QLatin1String("..")) folder = QStringLiteral("_");
    return folder;
}

} // namespace

QString TFolders::GetAplikacji() const
{
    const QString configured = qEnvironmentVariable("DORMO_DATA_DIR");
    if (!configured.isEmpty()) return Clean(configured);
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velmo-dormo");
    if (QFileInfo(installed).isDir()) return Clean(installed);
    return Clean(QStringLiteral(DORMO_SOURCE_DATA_DIR));
}

QString TFolders::GetKonfiguracjiInstancjiUzytkownika() const
{
    const QString program = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return Created(m_userName.isEmpty() ? program : program + QLatin1Char('/') + FolderName(m_userName));
}

QString TFolders::GetTymczasowyUzytkownika() const
{
    const QString system = Standard(QStandardPaths::TempLocation);
#ifdef Q_OS_UNIX
    const uint uid = ::getuid();
    const QString folder = system + QStringLiteral("/dormo-") + QString::number(uid);
    QDir(system).mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(folder);
    // Someone else's folder (or a link planted in the shared folder) must not receive our files.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uid || !info.isWritable())
        throw Exception(QStringLiteral("Folder tymczasowy ") + folder +
                        QStringLiteral(" nie należy do użytkownika"));
    return folder;
#else
    return Created(system + QStringLiteral("/dormo"));
#endif
}

QString TFolders::GetWspolnyProdcenta() const
{
    return Standard(QStandardPaths::AppDataLocation);
}

QString TFolders::GetDokumentowUzytkownika() const
{
    return Standard(QStandardPaths::DocumentsLocation);
}
