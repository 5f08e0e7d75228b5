#pragma once
// The where clause of a tree browser, without the window: the condition and joins of the nodes
// selected in the filter tree, the year condition of the list kind, and the final filter.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dormo/framework/FilterComponent.h"

class QTreeWidgetItem;

// The condition and joins of the selection. focused is the selected node the walk starts at,
// selected every selected node in tree order; markedNode the tree's "Zaznaczone" node, whose
// selection lists the marked keys under the key column (" ID" when there is none). The result
// numbers its placeholders with numbering.
SQLInfo BuildTreeCondition(QTreeWidgetItem* focused, const QList<QTreeWidgetItem*>& selected,
                           const QTreeWidgetItem* markedNode, TFilterHost* host, const QString& sqlMainId,
                           const QList<QVariant>& markedKeys, const SQLInfo& numbering);

// What the year condition of a list depends on.
struct TYearFilterInput
{
    int Kind = 0;
    QString YearColumn;
    // The date that stands in for an empty YearColumn (a sales register's document date for an
    // entry without a tax point); empty when none does.
    QString YearFallbackColumn;
    bool YearButtonVisible = false;
    bool YearButtonDown = false;
    int Today = 0;             // the calendar year of today
    int CurrentMonthYear = 0;  // the year of the current accounting month
    int ListYear = 0;          // e-declarations: the configured year; JPK readiness: the list's year field
    int CompanyId = 0;
    int RecordKind = 0;        // the company's record kind in the current month
};

struct TYearFilter
{
    QString Condition;
    QString Info;      // the caption of lbInfo
    bool ShowInfo = false;
};

// The years of activity of a company and record kind (the ledger's year condition); the list is
// empty when none could be read.
using ActivityYearsFunction = std::function<QStringList(int companyId, int recordKind)>;

TYearFilter BuildYearFilter(const TYearFilterInput& input, const ActivityYearsFunction& activityYears);

// The years of activity through the procedure KP_LataDanejDzialalnosci; a failure is written to
// the event log and reads as no years.
QStringList ReadActivityYears(int companyId, int recordKind);

// W, the marked-rows filter and Y joined with " and " where both sides are present.
QString CombineListFilter(const QString& treeCondition, const QString& markedFilter, const QString& yearCondition);
