#pragma once
// Filter components any list uses with a column of its own.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "dormo/framework/FilterComponent.h"

// The node two levels up: the node under which the user added the component, for a value node
// right below the component's own node; null for a null node.
QTreeWidgetItem* NodeTwoUp(QTreeWidgetItem* node);

// The node the filter walk goes on from after a value node: the one above the component's own
// node, or the value node's parent when no component node holds it; null for a null node.
QTreeWidgetItem* NodeAboveComponent(QTreeWidgetItem* node);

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

// Periods of a date column kept as ISO text: the current week, the calendar month, the
// accounting month and year, or a month of any year. With the id EmploymentId ("Pracujący w
// okresie", the employees list) the column is not used: the periods select the employees
// employed on some day of them, and two nodes more the dismissed and the others.
class TFCOkresy : public TFilterComponent
{
public:
    TFCOkresy(TFilterHost* browser, QString column, const QString& caption, int id);

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    // The kind of the owning list (the week and the accounting year depend on it).
    int ListKind = 0;
    static const QStringList MonthNames;
    static constexpr int EmploymentId = 609;

    // The employment condition of value at the moment now with the accounting month given by its
    // first day, on ZATRUDNIENIE_DATA and ZWOLNIENIE_DATA (ISO days); empty for a value without one.
    static QString EmploymentCondition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info);

private:
    void fillEmploymentTree(QTreeWidgetItem* headerNode);

    QString m_column;
};

// A date condition, for custom-filter lines only: the column (ISO date text), the operator and
// the line's date, bound. "<>" is the SQL operator itself.
class TFCData : public TFilterComponent
{
public:
    TFCData(TFilterHost* browser, const QString& column, const QString& caption, int id);
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;

protected:
    QString m_column;
};

class TADOConnection;
// The connection the components read their lists with; null while there is none.
TADOConnection* FilterConnection();

// The look-up of a component keyed by a record id: the selection list of kind opened on currentId;
// the chosen id, or currentId when the user cancelled. text becomes the name that nameSql (with
// ":id" for the key) reads of it, and stays as it was when no row comes back.
int SelectKeyWithName(int kind, int currentId, const QString& nameSql, QString& text);
