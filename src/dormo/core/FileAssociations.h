#pragma once
// Which program opens a document: the desktop's default application for the file's type, as
// the freedesktop.org association lists (mimeapps.list, mimeinfo.cache) and desktop entries
// name it. Read afresh on every call, so a change the user makes is seen at once.

#include <QString>
#include <QStringList>

struct DocumentLauncher
{
    QString program; // empty: no usable application for the type
    QStringList arguments;
};

// The command that opens path (an existing file or folder) in its type's default application.
DocumentLauncher LauncherForDocument(const QString& path);
