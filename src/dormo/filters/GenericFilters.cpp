#include "dormo/filters/GenericFilters.h"

#include <QStringList>

#include "dormo/framework/Filter.h"

QTreeWidgetItem* NodeTwoUp(QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    return node->parent() ? node->parent()->parent() : nullptr;
}

TFCBool::TFCBool(TFilterHost* browser, const QString& column, const QString& caption, int id, int mode)
    : TFilterComponent(browser), m_column(column), m_mode(mode)
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

QTreeWidgetItem* TFCBool::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (m_mode == 1) {
        if (value == 1)
            info.Condition = m_column + QStringLiteral("=1");
        else
            info.Condition = QStringLiteral("coalesce(") + m_column + QStringLiteral(",0)=0");
    }
    return NodeTwoUp(node);
}

void TFCBool::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNode(headerNode, QStringLiteral("Tak"), 1);
    AddValueNode(headerNode, QStringLiteral("Nie"), 0);
}

void TFCBool::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    dialog.AddValueChoice(lineIndex, QStringLiteral("Tak"), 1);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Nie"), 0);
}

TFCData::TFCData(TFilterHost* browser, const QString& column, const QString& caption, int id)
    : TFilterComponent(browser), m_column(column)
{
    Caption = caption;
    Id = id;
    ValueKind = 4;
    ShowInMenu = false;
}

void TFCData::BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info)
{
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">=")};
    // The operator comes from the dialog's own list; anything else matches nothing.
    if (!comparisons.contains(operatorSql)) {
        info.Condition = QStringLiteral("1=0");
        return;
    }
    info.Condition = m_column + operatorSql + info.Bind(TextToDateTime(valueText).toString(Qt::ISODate));
}
