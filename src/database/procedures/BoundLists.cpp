#include "database/procedures/BoundLists.h"

namespace dormo::database {

QString BoundIntList(const QString& prefix, const QList<int>& values, QVariantMap& params)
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
