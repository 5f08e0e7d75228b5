#include "platform/db/Dialect.h"

#include "platform/db/SqliteDialect.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

QString Dialect::SavepointSql(const QString& name) const
{
    return QStringLiteral("SAVEPOINT ") + name;
}

QString Dialect::ReleaseSql(const QString& name) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

QString Dialect::RollbackToSql(const QString& name) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

const Dialect& Dialect::For(Engine engine)
{
    static const SqliteDialect sqlite;
    if (engine == Engine::SQLite)
        return sqlite;
    throw EADOError(QStringLiteral("Ta wersja programu nie obsługuje serwera PostgreSQL."));
}

} // namespace dormo::db
