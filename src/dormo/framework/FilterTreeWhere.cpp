#include "dormo/framework/FilterTreeWhere.h"

#include <QTreeWidgetItem>

#include "dormo/core/Data.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"

namespace {

int levelOf(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        ++level;
    return level;
}

// The info of one contributing node; sets next to where the walk continues after it.
SQLInfo nodeInfo(QTreeWidgetItem* node, const TFilterNodeData& data, TFilterHost* host, const SQLInfo& numbering,
                 QTreeWidgetItem*& next)
{
    SQLInfo info = numbering.Fresh();
    if ((data.Kind == 0 || data.Kind == 1) && data.Component)
        next = data.Component->BuildCondition(node, data.Value, info);
    else if (data.Kind == 3)
        TFFilter::BuildCustomFilterSql(host, node, info);
    return info;
}

} // namespace

SQLInfo BuildTreeCondition(QTreeWidgetItem* focused, const QList<QTreeWidgetItem*>& selected,
                           const QTreeWidgetItem* markedNode, TFilterHost* host, const QString& sqlMainId,
                           const QList<QVariant>& markedKeys, const SQLInfo& numbering)
{
    SQLInfo where = numbering.Fresh();
    if (!focused)
        return where;
    QString& w = where.Condition;
    if (focused == markedNode) {
        w = sqlMainId.isEmpty() ? QStringLiteral(" ID in (-10 ") : QString(sqlMainId + QStringLiteral(" in ( -10"));
        for (const QVariant& key : markedKeys) {
            bool number = false;
            const qlonglong value = key.toString().trimmed().toLongLong(&number);
            // Keys that are not numbers are bound like any other value.
            w += u',' + (number ? QString::number(value) : where.Bind(key.toString()));
        }
        w += u')';
        return where;
    }

    const int selectedLevel = levelOf(focused);
    QTreeWidgetItem* current = focused;
    while (current && levelOf(current) > 0) {
        QTreeWidgetItem* next = current->parent();
        if (levelOf(current) == selectedLevel) {
            bool opened = false;
            for (QTreeWidgetItem* node : selected) {
                const TFilterNodeData* data = NodeData(node);
                if (!data)
                    continue;
                QTreeWidgetItem* returned = node->parent();
                const SQLInfo info = nodeInfo(node, *data, host, numbering, returned);
                if (data->Kind == 0 || data->Kind == 1)
                    next = returned;
                const QString condition = where.Adopt(info).first;
                if (!opened)
                    w += w.isEmpty() ? QStringLiteral("(") : QStringLiteral(" and (");
                else
                    w += QStringLiteral(" or ");
                opened = true;
                w += u'(' + (condition.isEmpty() ? QStringLiteral("1=1") : condition) + u')';
                where.AppendJoin(info);
            }
            if (opened)
                w += QStringLiteral(" ) ");
        } else if (const TFilterNodeData* data = NodeData(current)) {
            const SQLInfo info = nodeInfo(current, *data, host, numbering, next);
            const QString condition = where.Adopt(info).first;
            if (!condition.isEmpty())
                w = w.isEmpty() ? QString(u'(' + condition + u')') : QString(w + QStringLiteral(" and (") + condition + u')');
            where.AppendJoin(info);
        }
        current = next;
    }
    return where;
}

namespace {

// The rows of a year in a date column (dates are ISO text): a range, so the column's index serves.
QString yearRange(const QString& column, int year)
{
    return u'(' + column + QStringLiteral(" >= '") + QString::number(year) + QStringLiteral("-01-01' and ") + column +
           QStringLiteral(" < '") + QString::number(year + 1) + QStringLiteral("-01-01')");
}

// The year of a date column as a number.
QString yearOf(const QString& column)
{
    return QStringLiteral("CAST(substr(") + column + QStringLiteral(",1,4) AS INTEGER)");
}

// Records whose period (from, to; either may be empty) touches the year.
QString periodTouches(const QString& from, const QString& to, int year)
{
    return QStringLiteral("(") + from + QStringLiteral(" is null or ") + from + QStringLiteral(" < '") +
           QString::number(year + 1) + QStringLiteral("-01-01') and (") + to + QStringLiteral(" is null or ") + to +
           QStringLiteral(" >= '") + QString::number(year) + QStringLiteral("-01-01')");
}

} // namespace

TYearFilter BuildYearFilter(const TYearFilterInput& input, const ActivityYearsFunction& activityYears)
{
    TYearFilter result;
    const QString column = input.YearColumn;
    if (input.YearButtonVisible && input.YearButtonDown && !column.isEmpty()) {
        switch (input.Kind) {
        case 93:
            result.Condition = yearRange(QStringLiteral("DataModyfikacji"), input.Today);
            break;
        case 98:
            result.Condition = yearRange(column, input.ListYear);
            break;
        case 45:
            result.Condition = periodTouches(QStringLiteral("zatrudnienie_data"), QStringLiteral("zwolnienie_data"),
                                             input.CurrentMonthYear);
            break;
        case 59:
            result.Condition = periodTouches(QStringLiteral("data_nabycia"), QStringLiteral("data_likwidacji"),
                                             input.CurrentMonthYear);
            break;
        case 31:
            // Fixed assets in use during the year: accepted by its end and not struck off
            // before it.
            result.Condition = QStringLiteral("(DATA_PRZYJECIA < '") + QString::number(input.CurrentMonthYear + 1) +
                               QStringLiteral("-01-01' and not (status = 3 and DATA_WYKRESLENIA < '") +
                               QString::number(input.CurrentMonthYear) + QStringLiteral("-01-01'))");
            break;
        case 146:
            result.Condition = yearRange(QStringLiteral("DATA_OD"), input.ListYear);
            break;
        case 142:
            result.Condition = yearRange(column, input.ListYear);
            break;
        default:
            result.Condition = yearRange(column, input.CurrentMonthYear);
            // As ranges on both columns, so their indexes serve it.
            if (!input.YearFallbackColumn.isEmpty())
                result.Condition = QStringLiteral("(") + result.Condition + QStringLiteral(" or (") + column +
                                   QStringLiteral(" is null and ") +
                                   yearRange(input.YearFallbackColumn, input.CurrentMonthYear) + QStringLiteral("))");
            break;
        }
    }
    if (input.Kind != 8 || input.YearButtonDown)
        return result;

    const QString company = QString::number(input.CompanyId);
    const QString kind = QString::number(input.RecordKind);
    result.Condition = yearOf(column) +
                       QStringLiteral(" in (select Rok from KP_HISTORIA_DZIALALNOSCI with (nolock) where IDFIRMY = ") + company;
    if (input.RecordKind == 1 && input.CurrentMonthYear == 2022)
        result.Condition += QStringLiteral(" and (KP_ID_RODZAJU = 1 or (KP_ID_RODZAJU = 3 and COALESCE(RC_XS,0) = 1)))");
    else
        result.Condition += QStringLiteral(" and KP_ID_RODZAJU = ") + kind + u')';
    result.Info = QStringLiteral("Filtr obejmuje lata: ");
    const QStringList years = activityYears ? activityYears(input.CompanyId, input.RecordKind) : QStringList();
    if (!years.isEmpty()) {
        result.Info += years.join(QStringLiteral(", "));
        result.ShowInfo = true;
        result.Condition = yearOf(column) + QStringLiteral(" in (") + years.join(QStringLiteral(", ")) + u')';
    }
    return result;
}

QStringList ReadActivityYears(int companyId, int recordKind)
{
    QStringList years;
    if (!DataM)
        return years;
    try {
        dormo::db::Recordset rows =
            DataM->EC->Connection()->ExecProc(QStringLiteral("KP_LataDanejDzialalnosci"), {companyId, recordKind});
        if (!rows)
            return years;
        const int column = rows->ColumnIndex(QStringLiteral("Rok"));
        for (; column >= 0 && !rows->AtEnd(); rows->Next()) {
            bool ok = false;
            const int year = rows->Value(column).toInt(&ok);
            if (ok) // only numbers go into the condition
                years.append(QString::number(year));
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("KP_LataDanejDzialalnosci"));
        years.clear();
    }
    return years;
}

QString CombineListFilter(const QString& treeCondition, const QString& markedFilter, const QString& yearCondition)
{
    QString filter = treeCondition;
    if (!treeCondition.isEmpty() && !markedFilter.isEmpty())
        filter += QStringLiteral(" and ");
    filter += markedFilter;
    if (!yearCondition.isEmpty() && !filter.isEmpty())
        filter += QStringLiteral(" and ");
    return filter + yearCondition;
}
