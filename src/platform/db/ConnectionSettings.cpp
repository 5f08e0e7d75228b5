#include "platform/db/ConnectionSettings.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "platform/db/Dialect.h"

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

ConnectionSettings ConnectionSettings::FromAddress(const QString& text, bool* hadPassword)
{
    ConnectionSettings s;
    if (hadPassword)
        *hadPassword = false;
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        s.database = text;
        return s;
    }
    const QUrl url(text);
    s.engine = Engine::PostgreSQL;
    s.host = url.host();
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        s.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    s.port = url.port(0);
    s.database = url.path(QUrl::FullyDecoded).mid(1);
    s.user = url.userName(QUrl::FullyDecoded);
    if (hadPassword)
        *hadPassword = !url.password().isEmpty();
    return s;
}

QString ConnectionSettings::DisplayName() const
{
    const Dialect& dialect = Dialect::For(engine);
    const QString server = dialect.ServerLabel(*this);
    const QString name = dialect.DatabaseLabel(*this);
    return name.startsWith(u'/') ? name : name + QStringLiteral(" (") + server + u')';
}

QString ConnectionSettings::ToConnectionString() const
{
    QString s = QStringLiteral("Provider=") + ProviderName() + QStringLiteral(";Data Source=") + database;
    if (!host.isEmpty())
        s += QStringLiteral(";Host=") + host;
    if (port > 0)
        s += QStringLiteral(";Port=") + QString::number(port);
    if (!user.isEmpty())
        s += QStringLiteral(";User ID=") + user;
    return s;
}

QString ConnectionSettings::Key() const
{
    return Dialect::For(engine).DatabaseKey(*this);
}

QString ConnectionSettings::ProviderName() const
{
    return Dialect::For(engine).ProviderName();
}

} // namespace dormo::db
