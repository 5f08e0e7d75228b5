#include "dormo/dashboard/Dashboard.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include "platform/db/SqlFunctions.h"

void RegisterDashboard()
{
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // PostgreSQL answers version() itself; SQLite gets the same name for its library's version.
    dormo::db::RegisterSqlFunction({.name = QStringLiteral("version"),
                                    .argumentCount = 0,
                                    .body = [](const QVariantList&) -> QVariant {
                                        return QString(QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion()));
                                    },
                                    .deterministic = true,
                                    .serverDefinition = QString()});
}
