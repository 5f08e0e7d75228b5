#pragma once
// Reads one member of a zip file (an XLSX workbook) with the unzip program.

#include <QProcess>
#include <QString>

inline QString ZipEntry(const QString& zipPath, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}
