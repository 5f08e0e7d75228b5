#pragma once
// Filter components any list uses with a column of its own.

#include "dormo/framework/FilterComponent.h"

// The node two levels up: the node under which the user added the component, for a value node
// right below the component's own node; null for a null node.
QTreeWidgetItem* NodeTwoUp(QTreeWidgetItem* node);

// A yes/no column: "Tak" selects the rows where it is 1, "Nie" those where it is 0 or null. A
// mode other than 1 writes no condition.
class TFCBool : public TFilterComponent
{
public:
    TFCBool(TFilterHost* browser, const QString& column, const QString& caption, int id, int mode = 1);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    const QString& Column() const { return m_column; }

private:
    QString m_column;
    int m_mode;
};

// A date condition, for custom-filter lines only: the column (ISO date text), the operator and
// the line's date, bound. "<>" is the SQL operator itself.
class TFCData : public TFilterComponent
{
public:
    TFCData(TFilterHost* browser, const QString& column, const QString& caption, int id);
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;

private:
    QString m_column;
};
