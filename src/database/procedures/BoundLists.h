#pragma once
// Lists of keys in statements: " in (:p0, :p1, …)" with each value bound, never pasted.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace dormo::database {

inline QString BoundIntList(const QString& prefix, const QList<int>& values, QVariantMap& params)
{
    QStringList names;
    for (int value : values) {
        const QString name = prefix + QString::number(names.size());
        names << u':' + name;
        params.insert(name, value);
    }
    return QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + u')';
}

} // namespace dormo::database
