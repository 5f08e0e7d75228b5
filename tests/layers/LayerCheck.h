#pragma once
// Reads the program's libraries from the CMake files under a source folder (each
// dormo_add_library with its sources and libraries) and the layer table, and lists every place
// where a library reaches up: a library linked or a header included that does not lie below it.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct TLibrary
{
    QString Name;
    QString CMakeFile;       // relative to the source folder
    QStringList Sources;     // relative to the source folder
    QStringList Libraries;   // DEPS and PRIVATE_DEPS, as written
};

struct TLayerTable
{
    QStringList Order;             // from the bottom up
    QHash<QString, QString> Tier;  // library -> its tier's name
    QStringList Problems;          // lines the table could not take
};

// The table: "[tier]" lines name a tier, every other line that is not empty or a comment ("#")
// names one library; a library lies above those on earlier lines.
TLayerTable ReadLayerTable(const QString& path);

// Every dormo_add_library of the CMakeLists.txt files under sourceRoot.
QMap<QString, TLibrary> ReadLibraries(const QString& sourceRoot);

// Each problem as one line naming the file, the library and what it reaches; empty when every
// library keeps to its layer. A source's quoted includes are resolved against sourceRoot, the
// program's one include root, and then against the source's own folder.
QStringList CheckLayers(const QString& sourceRoot, const TLayerTable& table);
