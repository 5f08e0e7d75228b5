#include "dormo/core/FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace {

QStringList EnvironmentDirs(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    QStringList dirs;
    for (const QString& dir : (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts))
        dirs.append(dir);
    return dirs;
}

QString HomeDir(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QDir::homePath() + fallback : value;
}

// Folders holding desktop entries, most important first.
QStringList ApplicationDirs()
{
    QStringList dirs{HomeDir("XDG_DATA_HOME", QStringLiteral("/.local/share")) +
                     QStringLiteral("/applications")};
    for (const QString& dir : EnvironmentDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        dirs.append(dir + QStringLiteral("/applications"));
    return dirs;
}

// The association lists in the order freedesktop.org's rules read them.
QStringList AssociationLists()
{
    QStringList lists;
    QStringList configDirs{HomeDir("XDG_CONFIG_HOME", QStringLiteral("/.config"))};
    configDirs += EnvironmentDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    for (const QString& dir : configDirs) {
        for (const QString& desktop : desktops)
            lists.append(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(dir + QStringLiteral("/mimeapps.list"));
    }
    for (const QString& dir : ApplicationDirs()) {
        for (const QString& desktop : desktops)
            lists.append(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(dir + QStringLiteral("/mimeapps.list"));
        lists.append(dir + QStringLiteral("/defaults.list"));
    }
    return lists;
}

// The values of key in section of a desktop-style file, split at ';'.
QStringList ListValues(const QString& file, const QString& section, const QString& key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream stream(&in);
    bool inSection = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == u'[' + section + u']';
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed().split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

QString DesktopEntryPath(const QString& id)
{
    for (const QString& dir : ApplicationDirs()) {
        // An id "kde-foo.desktop" may also live as kde/foo.desktop.
        const QString direct = dir + u'/' + id;
        if (QFileInfo::exists(direct)) return direct;
        const QString nested = dir + u'/' + QString(id).replace(u'-', u'/');
        if (QFileInfo::exists(nested)) return nested;
    }
    return {};
}

// The entry's command line for the document; empty when the entry cannot run.
DocumentLauncher LauncherOf(const QString& entry, const QString& document)
{
    const QString section = QStringLiteral("Desktop Entry");
    if (ListValues(entry, section, QStringLiteral("Hidden")).value(0) == QStringLiteral("true")) return {};
    QStringList words = QProcess::splitCommand(ListValues(entry, section, QStringLiteral("Exec")).join(u';'));
    if (words.isEmpty()) return {};
    const QString url = QUrl::fromLocalFile(document).toString();
    QStringList arguments;
    bool placed = false;
    for (const QString& word : words.mid(1)) {
        if (word == QStringLiteral("%f") || word == QStringLiteral("%F")) {
            arguments.append(document);
            placed = true;
        } else if (word == QStringLiteral("%u") || word == QStringLiteral("%U")) {
            arguments.append(url);
            placed = true;
        } else if (word.size() == 2 && word[0] == u'%' && word[1] != u'%') {
            continue; // icon, name and location codes carry nothing a document needs
        } else {
            arguments.append(QString(word).replace(QStringLiteral("%%"), QStringLiteral("%")));
        }
    }
    if (!placed) arguments.append(document);
    const QString program = QStandardPaths::findExecutable(words.first());
    if (program.isEmpty()) return {};
    return {program, arguments};
}

} // namespace

DocumentLauncher LauncherForDocument(const QString& path)
{
    const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(path);
    QStringList names{type.name()};
    names += type.aliases();
    names += type.allAncestors();
    names.removeAll(QString());

    const QStringList lists = AssociationLists();
    QStringList candidates;
    for (const QString& name : names) {
        for (const QString& list : lists)
            candidates += ListValues(list, QStringLiteral("Default Applications"), name);
        for (const QString& list : lists)
            candidates += ListValues(list, QStringLiteral("Added Associations"), name);
        for (const QString& dir : ApplicationDirs())
            candidates +=
                ListValues(dir + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), name);
    }
    for (const QString& id : candidates) {
        const QString entry = DesktopEntryPath(id);
        if (entry.isEmpty()) continue;
        DocumentLauncher launcher = LauncherOf(entry, path);
        if (!launcher.program.isEmpty()) return launcher;
    }
    return {};
}
