#include "platform/db/Dialect.h"

#include <QSqlField>
#include <QSqlRecord>

#include "platform/db/PostgresDialect.h"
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

bool Dialect::LockRowForEdit(Session&, const RowLockTarget&) const
{
    throw EADOError(QStringLiteral("Row locks of editors are not implemented for this database engine."));
}

void Dialect::UnlockRowForEdit(Session&, const RowLockTarget&) const
{
    throw EADOError(QStringLiteral("Row locks of editors are not implemented for this database engine."));
}

RowLockState Dialect::RowLockStateOf(Session&, const RowLockTarget&) const
{
    throw EADOError(QStringLiteral("Row locks of editors are not implemented for this database engine."));
}

QString Dialect::DescribeOpenFailure(const ConnectionSettings& settings, const QSqlError& error) const
{
    return QStringLiteral("Cannot open database \"%1\" requested by the login. %2").arg(settings.database, error.text());
}

QList<ColumnKind> Dialect::ResultColumnKinds(const QSqlQuery& query) const
{
    QList<ColumnKind> kinds;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        kinds.append(KindOfMetaType(record.field(i).metaType().id()));
    }
    return kinds;
}

const Dialect& Dialect::For(Engine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    if (engine == Engine::PostgreSQL)
        return postgres;
    return sqlite;
}

} // namespace dormo::db
