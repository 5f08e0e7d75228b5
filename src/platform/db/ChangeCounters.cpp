#include "platform/db/ChangeCounters.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/db/ADOConnection.h"
#include "platform/db/ByEngine.h"

namespace dormo::db {

namespace {

const QString kWhat = QStringLiteral("liczników zmian");

} // namespace

QString CompanyOfRow(const QString& company, const QString& alias)
{
    static const QRegularExpression row(QStringLiteral("\\brow\\."), QRegularExpression::CaseInsensitiveOption);
    QString spelled = company;
    return spelled.replace(row, alias + u'.');
}

QStringList CreateChangeCounterSql(const Dialect& dialect, const QString& name, const QString& table,
                                   const QString& counterTable, const QStringList& companies)
{
    return ByEngine<QStringList>(dialect, kWhat, [&](const auto& d) {
        return d.CreateChangeCounterSql(name, table, counterTable, companies);
    });
}

bool ChangeCountersInForce(TADOConnection& connection, const QStringList& names)
{
    const Dialect& dialect = connection.dialect();
    QSet<QString> present;
    const QString list = ByEngine<QString>(dialect, kWhat, [](const auto& d) { return d.TriggersInForceSql(); });
    for (auto rows = connection.Query(list); rows && !rows->AtEnd(); rows->Next())
        present.insert(rows->Value(0).toString().toLower());
    for (const QString& name : names) {
        const QStringList triggers =
            ByEngine<QStringList>(dialect, kWhat, [&](const auto& d) { return d.ChangeCounterTriggers(name); });
        for (const QString& trigger : triggers) {
            if (!present.contains(trigger.toLower())) return false;
        }
    }
    return true;
}

} // namespace dormo::db
