#pragma once
// Lists of keys in statements: " in (:p0, :p1, …)" with each value bound, never pasted.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"

namespace dormo::database {

// " in (:prefix0, :prefix1, …)", each value bound under its name in params.
QString BoundIntList(const QString& prefix, const QList<int>& values, QVariantMap& params);

// The keys as one bound value: a PostgreSQL integer array "{1,2}" or a JSON array "[1,2]" that
// SQLite reads with json_each. Returns the value's text for the engine.
template <class Keys>
QString BoundIntArrayValue(const TADOConnection& connection, const Keys& keys)
{
    QStringList texts;
    texts.reserve(qsizetype(keys.size()));
    for (const int key : keys)
        texts << QString::number(key);
    if (connection.dialect().engine() == dormo::db::Engine::PostgreSQL)
        return u'{' + texts.join(u',') + u'}';
    return u'[' + texts.join(u',') + u']';
}

// "column in (…)" for the keys bound as one value: a statement with thousands of placeholders costs
// the driver far more to prepare than the engine takes to run it. With placeHolders a short list
// binds each key instead, which the engine reads faster than one value to split.
template <class Keys>
QString BoundIntArray(const TADOConnection& connection, const QString& column, const Keys& keys, const QString& name,
                      QVariantMap& params, int placeHolders = 0)
{
    if (qsizetype(keys.size()) <= placeHolders)
        return column + BoundIntList(name, QList<int>(keys.begin(), keys.end()), params);
    params.insert(name, BoundIntArrayValue(connection, keys));
    if (connection.dialect().engine() == dormo::db::Engine::PostgreSQL)
        return column + QStringLiteral(" = any(cast(:") + name + QStringLiteral(" as integer[]))");
    return column + QStringLiteral(" in (select value from json_each(:") + name + QStringLiteral("))");
}

// The keys as a table of one column, value, bound as one value (a subquery to use in a from
// clause under an alias): for statements that pair every key with rows of their own.
template <class Keys>
QString BoundIntTable(const TADOConnection& connection, const Keys& keys, const QString& name, QVariantMap& params)
{
    params.insert(name, BoundIntArrayValue(connection, keys));
    if (connection.dialect().engine() == dormo::db::Engine::PostgreSQL)
        return QStringLiteral("(select unnest(cast(:") + name + QStringLiteral(" as integer[])) as value)");
    return QStringLiteral("(select value from json_each(:") + name + QStringLiteral("))");
}

} // namespace dormo::database
