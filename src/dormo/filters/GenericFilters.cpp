#include "dormo/filters/GenericFilters.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <utility>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

QTreeWidgetItem* NodeTwoUp(QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    return node->parent() ? node->parent()->parent() : nullptr;
}

QTreeWidgetItem* NodeAboveComponent(QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    QTreeWidgetItem* head = FilterHeadAbove(node);
    return head ? head->parent() : node->parent();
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

const QStringList TFCOkresy::MonthNames = {
    QStringLiteral("Styczeń"), QStringLiteral("Luty"),     QStringLiteral("Marzec"),      QStringLiteral("Kwiecień"),
    QStringLiteral("Maj"),     QStringLiteral("Czerwiec"), QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"),
    QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};

TFCOkresy::TFCOkresy(TFilterHost* browser, QString column, const QString& caption, int id)
    : TFilterComponent(browser), m_column(std::move(column))
{
    Caption = caption;
    Id = id;
    ValueKind = 3;
}

void TFCOkresy::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    if (Id == EmploymentId) {
        fillEmploymentTree(headerNode);
        return;
    }
    AddValueNode(headerNode, QStringLiteral("Wszystkie"), 0);
    if (ListKind != 30) AddValueNode(headerNode, QStringLiteral("Bieżący tydzień"), 10);
    AddValueNode(headerNode, QStringLiteral("Bieżący miesiąc"), 20);
    AddValueNode(headerNode, QStringLiteral("Aktualny miesiąc"), 30);
    if (ListKind == 45) AddValueNode(headerNode, QStringLiteral("Aktualny rok"), 200);
    TFilterNode* anyMonth = AddValueNode(headerNode, QStringLiteral("Dowolny miesiąc"), 0);
    for (int month = 1; month <= 12; ++month)
        AddValueNode(anyMonth, MonthNames[month - 1], 100 + month);
}

void TFCOkresy::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    dialog.AddValueChoice(lineIndex, QStringLiteral("Bieżący tydzień"), 10);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Bieżący miesiąc"), 20);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Aktualny miesiąc"), 30);
    if (ListKind == 45) dialog.AddValueChoice(lineIndex, QStringLiteral("Aktualny rok"), 200);
    for (int month = 1; month <= 12; ++month)
        dialog.AddValueChoice(lineIndex, MonthNames[month - 1], 100 + month);
}

void TFCOkresy::fillEmploymentTree(QTreeWidgetItem* headerNode)
{
    if (ListKind != 30) AddValueNode(headerNode, QStringLiteral("Bieżący tydzień"), 10);
    AddValueNode(headerNode, QStringLiteral("Bieżący miesiąc"), 20);
    AddValueNode(headerNode, QStringLiteral("Aktualny miesiąc"), 30);
    if (ListKind == 45) AddValueNode(headerNode, QStringLiteral("Aktualny rok"), 200);
    TFilterNode* anyMonth = AddValueNode(headerNode, QStringLiteral("Dowolny miesiąc aktualnego roku"), 0);
    for (int month = 1; month <= 12; ++month)
        AddValueNode(anyMonth, MonthNames[month - 1], 100 + month);
    AddValueNode(headerNode, QStringLiteral("Zwolniony (kiedykolwiek)"), 300);
    AddValueNode(headerNode, QStringLiteral("Niezwolniony "), 400);
}

QString TFCOkresy::EmploymentCondition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info)
{
    // Employed on some day from first to last: hired by the last day and not dismissed before the
    // first. The days are ISO text, so the ranges compare as text and the indexes serve.
    const auto employed = [&info](const QDate& first, const QDate& last) {
        return QStringLiteral("ZATRUDNIENIE_DATA <= ") + info.Bind(last.toString(Qt::ISODate)) +
               QStringLiteral(" and coalesce(ZWOLNIENIE_DATA,'2200-01-01') >= ") + info.Bind(first.toString(Qt::ISODate));
    };
    const auto month = [&employed](int year, int m) {
        const QDate first(year, m, 1);
        return employed(first, first.addMonths(1).addDays(-1));
    };
    switch (value) {
    case 10: {
        // Hired by the Sunday ending the week, not dismissed before the Monday starting it.
        const int dayOfWeek = now.date().dayOfWeek() % 7; // 0 Sunday … 6 Saturday
        const QDate sunday = now.date().addDays(-dayOfWeek);
        return employed(sunday.addDays(1), sunday.addDays(7));
    }
    case 20:
        return month(now.date().year(), now.date().month());
    case 30:
        return month(accountingMonth.year(), accountingMonth.month());
    case 200:
        return employed(QDate(accountingMonth.year(), 1, 1), QDate(accountingMonth.year(), 12, 31));
    case 300:
        return QStringLiteral("ZWOLNIENIE_DATA is not null");
    case 400:
        return QStringLiteral("ZWOLNIENIE_DATA is null");
    default:
        if (value >= 101 && value <= 112)
            return month(accountingMonth.year(), value - 100);
        return {};
    }
}

QTreeWidgetItem* TFCOkresy::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    if (Id == EmploymentId) {
        info.Condition = EmploymentCondition(value, QDateTime::currentDateTime(),
                                             QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1), info);
        if (info.Condition.isEmpty())
            return node ? node->parent() : nullptr;
        return NodeAboveComponent(node);
    }
    // The column holds ISO text: the month and the year are its digits.
    const QString month = QStringLiteral("CAST(substr(") + m_column + QStringLiteral(",6,2) AS INTEGER)=");
    const QString year = QStringLiteral("CAST(substr(") + m_column + QStringLiteral(",1,4) AS INTEGER)=");
    if (value == 0) {
        info.Condition = m_column + QStringLiteral(" is not null ");
    } else if (value == 10) {
        // From the Monday after the Sunday on or before today to the next Sunday.
        const QDateTime now = QDateTime::currentDateTime();
        const int dayOfWeek = now.date().dayOfWeek() % 7; // 0 Sunday … 6 Saturday
        const QDateTime weekStart = now.addDays(-dayOfWeek);
        const QDateTime weekEnd = weekStart.addDays(7);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        info.Condition = m_column + QStringLiteral(" > ") + info.Bind(weekStart.toString(format)) +
                         QStringLiteral(" and ") + m_column + QStringLiteral(" <= ") +
                         info.Bind(weekEnd.toString(format));
    } else if (value == 20) {
        info.Condition = month + info.Bind(QDate::currentDate().month());
    } else if (value == 30) {
        info.Condition = month + info.Bind(int(MiesiacAktualny.Miesiac));
    } else if (value == 200) {
        info.Condition = year + info.Bind(int(MiesiacAktualny.Rok));
    } else if (value >= 101 && value <= 112) {
        info.Condition = month + info.Bind(value - 100);
    } else {
        return node ? node->parent() : nullptr;
    }
    return NodeAboveComponent(node);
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

TADOConnection* FilterConnection()
{
    return DataM ? DataM->BrowseConnection : nullptr;
}

int SelectKeyWithName(int kind, int currentId, const QString& nameSql, QString& text)
{
    if (!DataM) return currentId;
    const int chosen = DataM->SelectFromBrowser(kind, QString::number(currentId), nullptr, true).toInt();
    const int id = chosen != 0 ? chosen : currentId;
    if (!FilterConnection()) return id;
    try {
        const QVariant name = FilterConnection()->Scalar(nameSql, {{QStringLiteral("id"), id}});
        if (name.isValid() && !name.isNull()) text = name.toString();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("SelectKeyWithName"));
    }
    return id;
}
