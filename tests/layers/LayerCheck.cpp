#include "layers/LayerCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The libraries a library reaches through its own and its libraries' DEPS.
QSet<QString> reachable(const QMap<QString, TLibrary>& libraries, const QString& name)
{
    QSet<QString> seen;
    QStringList pending{name};
    while (!pending.isEmpty()) {
        const auto it = libraries.constFind(pending.takeLast());
        if (it == libraries.cend())
            continue;
        for (const QString& dependency : it->Libraries)
            if (libraries.contains(dependency) && !seen.contains(dependency)) {
                seen.insert(dependency);
                pending.append(dependency);
            }
    }
    return seen;
}

} // namespace

TLayerTable ReadLayerTable(const QString& path)
{
    TLayerTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table.Problems.append(QStringLiteral("the layer table %1 cannot be read").arg(path));
        return table;
    }
    QString tier;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            tier = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        if (line.contains(u' ') || tier.isEmpty()) {
            table.Problems.append(
                QStringLiteral("line %1 of the layer table is not one library under a [tier]: %2").arg(i + 1).arg(line));
            continue;
        }
        if (table.Tier.contains(line)) {
            table.Problems.append(QStringLiteral("the layer table lists %1 twice").arg(line));
            continue;
        }
        table.Order.append(line);
        table.Tier.insert(line, tier);
    }
    return table;
}

QMap<QString, TLibrary> ReadLibraries(const QString& sourceRoot)
{
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    static const QRegularExpression call(QStringLiteral("\\bdormo_add_library\\s*\\(([^)]*)\\)"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QDir root(sourceRoot);
    QMap<QString, TLibrary> libraries;
    QDirIterator files(sourceRoot, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString folder = QFileInfo(path).absolutePath();
        QString text = readText(path);
        text.remove(comment);
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const QStringList words = match.next().captured(1).split(space, Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            TLibrary library;
            library.Name = words.first();
            library.CMakeFile = root.relativeFilePath(path);
            QString section;
            for (const QString& word : words.mid(1)) {
                if (word == u"SOURCES" || word == u"DEPS" || word == u"PRIVATE_DEPS" || word == u"RESOURCES") {
                    section = word;
                    continue;
                }
                if (section == u"SOURCES")
                    library.Sources.append(root.relativeFilePath(QDir::cleanPath(folder + u'/' + word)));
                else if (section == u"DEPS" || section == u"PRIVATE_DEPS")
                    library.Libraries.append(word);
            }
            libraries.insert(library.Name, library);
        }
    }
    return libraries;
}

QStringList CheckLayers(const QString& sourceRoot, const TLayerTable& table)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList problems = table.Problems;
    const QDir root(sourceRoot);
    const QMap<QString, TLibrary> libraries = ReadLibraries(sourceRoot);

    QHash<QString, int> place;
    for (int i = 0; i < table.Order.size(); ++i)
        place.insert(table.Order[i], i);
    for (const QString& name : table.Order)
        if (!libraries.contains(name))
            problems.append(QStringLiteral("the layer table lists %1, which no CMakeLists.txt makes").arg(name));
    QHash<QString, QString> owner;
    for (const TLibrary& library : libraries) {
        if (!place.contains(library.Name))
            problems.append(QStringLiteral("%1 (%2) is missing from the layer table").arg(library.Name, library.CMakeFile));
        for (const QString& source : library.Sources)
            owner.insert(source, library.Name);
    }
    const auto describe = [&](const QString& name) {
        return QStringLiteral("%1 (tier %2)").arg(name, table.Tier.value(name));
    };

    for (const TLibrary& library : libraries) {
        if (!place.contains(library.Name))
            continue;
        const int own = place.value(library.Name);
        for (const QString& dependency : library.Libraries)
            if (place.contains(dependency) && place.value(dependency) >= own)
                problems.append(QStringLiteral("%1: %2 links %3, which does not lie below it")
                                    .arg(library.CMakeFile, describe(library.Name), describe(dependency)));
        const QSet<QString> linked = reachable(libraries, library.Name);
        for (const QString& source : library.Sources) {
            const QString text = readText(root.filePath(source));
            const QString folder = QFileInfo(source).path();
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString header = match.next().captured(1);
                QString target = QDir::cleanPath(header);
                if (!QFileInfo::exists(root.filePath(target))) {
                    target = QDir::cleanPath(folder + u'/' + header);
                    if (!QFileInfo::exists(root.filePath(target)))
                        continue; // a Qt or generated header
                }
                const QString headerOwner = owner.value(target);
                if (headerOwner.isEmpty()) {
                    problems.append(QStringLiteral("%1 includes %2, which no library lists among its sources")
                                        .arg(source, header));
                } else if (headerOwner == library.Name) {
                    continue;
                } else if (!place.contains(headerOwner) || place.value(headerOwner) > own) {
                    problems.append(QStringLiteral("%1 of %2 includes %3 of %4, which lies above it")
                                        .arg(source, describe(library.Name), header, describe(headerOwner)));
                } else if (!linked.contains(headerOwner)) {
                    problems.append(QStringLiteral("%1 of %2 includes %3 of %4, which %2 does not link")
                                        .arg(source, library.Name, header, headerOwner));
                }
            }
        }
    }
    problems.sort();
    return problems;
}
