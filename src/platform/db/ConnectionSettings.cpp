#include "platform/db/ConnectionSettings.h"

#include <QFileInfo>
#include <QStringList>

namespace dormo::db {

ConnectionSettings ConnectionSettings::Parse(const QString& connectionString)
{
    ConnectionSettings s;
    const QStringList parts = connectionString.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == u"provider")
            s.engine = value.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0 ? Engine::PostgreSQL : Engine::SQLite;
        else if (key == u"data source" || key == u"database")
            s.database = value;
        else if (key == u"host" || key == u"server")
            s.host = value;
        else if (key == u"port")
            s.port = value.toInt();
        else if (key == u"user id" || key == u"user")
            s.user = value;
    }
    return s;
}

QString ConnectionSettings::ToConnectionString() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=") + database;
    QString s = QStringLiteral("Provider=PostgreSQL;Host=") + host + QStringLiteral(";Database=") + database;
    if (port > 0)
        s += QStringLiteral(";Port=") + QString::number(port);
    if (!user.isEmpty())
        s += QStringLiteral(";User ID=") + user;
    return s;
}

QString ConnectionSettings::Key() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("sqlite:") + QFileInfo(database).absoluteFilePath();
    return QStringLiteral("pg:%1:%2:%3:%4").arg(host).arg(port).arg(database, user);
}

QString ConnectionSettings::ProviderName() const
{
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

} // namespace dormo::db
