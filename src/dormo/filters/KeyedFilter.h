#pragma once
// A filter component of one table used on a list of another whose rows name that table's rows by
// key (the positions of a register and the entries they were built from): the component's
// conditions keep naming the columns of its own table, and select the list's rows whose key names
// a row meeting them.

#include <utility>

#include <QScopeGuard>
#include <QString>

#include "dormo/framework/FilterComponent.h"

// Carries info's condition through the key: correlated on it, so the table is read by its key for
// the list's rows only. The condition's unqualified columns name the table's, the nearest in scope.
inline void ConditionThroughKey(SQLInfo& info, const QString& keyExpression, const QString& table,
                                const QString& tableKey)
{
    if (info.Condition.trimmed().isEmpty())
        return;
    info.Condition = QStringLiteral("exists (select 1 from ") + table + u' ' + info.Join + QStringLiteral(" where ") + table +
                     u'.' + tableKey + QStringLiteral(" = ") + keyExpression + QStringLiteral(" and (") + info.Condition +
                     QStringLiteral("))");
    info.Join.clear();
}

template <class Component>
class TFCPrzezKlucz : public Component
{
public:
    // keyExpression: the list's expression holding the key of table's row; the component's own
    // arguments follow.
    template <class... Args>
    TFCPrzezKlucz(QString keyExpression, QString table, Args&&... args)
        : Component(std::forward<Args>(args)...), m_keyExpression(std::move(keyExpression)), m_table(std::move(table))
    {
    }

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override
    {
        QTreeWidgetItem* next = Component::BuildCondition(node, value, info);
        if (m_inText == 0)
            ConditionThroughKey(info, m_keyExpression, m_table, QStringLiteral("ID"));
        return next;
    }
    // A custom line's condition is carried once, whether or not the component builds it from a
    // node's.
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override
    {
        {
            ++m_inText;
            const auto done = qScopeGuard([this] { --m_inText; });
            Component::BuildConditionFromText(valueText, operatorSql, info);
        }
        ConditionThroughKey(info, m_keyExpression, m_table, QStringLiteral("ID"));
    }

private:
    QString m_keyExpression;
    QString m_table;
    int m_inText = 0;
};
