#include "dormo/core/QueryRowSource.h"

#include <QRegularExpression>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

// Rows looked at to learn the column types.
constexpr int TypeSampleRows = 50;

} // namespace

ReportColumnType TypeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return ReportColumnType::Number;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ReportColumnType::Integer;
    case QMetaType::Bool: return ReportColumnType::Boolean;
    case QMetaType::QDate: return ReportColumnType::Date;
    case QMetaType::QDateTime: return ReportColumnType::DateTime;
    default: break;
    }
    if (value.typeId() == qMetaTypeId<TDateTime>()) return ReportColumnType::DateTime;
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
    const QString text = value.toString();
    if (date.match(text).hasMatch()) return ReportColumnType::Date;
    if (dateTime.match(text).hasMatch()) return ReportColumnType::DateTime;
    return ReportColumnType::Text;
}

QueryRowSource::QueryRowSource(TADOConnection* connection, QString sql, QVariantMap params, QList<QueryColumn> columns)
    : m_connection(connection), m_sql(std::move(sql)), m_params(std::move(params)), m_queryColumns(std::move(columns))
{
    if (!m_connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
}

void QueryRowSource::open()
{
    m_rows = m_connection->Query(m_sql, m_params);
    m_indexes.clear();
    for (const QueryColumn& column : m_queryColumns)
        m_indexes.append(m_rows ? m_rows->ColumnIndex(column.FieldName) : -1);
}

QList<ReportColumn> QueryRowSource::Columns() const
{
    if (!m_columns.isEmpty() || m_queryColumns.isEmpty()) return m_columns;
    QList<ReportColumnType> types(m_queryColumns.size(), ReportColumnType::Text);
    QList<bool> known(m_queryColumns.size(), false);
    // A sample of the rows on a cursor of its own, so reading is not disturbed.
    dormo::db::Recordset sample = m_connection->Query(
        QStringLiteral("select * from (") + m_sql + QStringLiteral(") q limit ") + QString::number(TypeSampleRows),
        m_params);
    for (int row = 0; sample && !sample->AtEnd() && row < TypeSampleRows; ++row, sample->Next())
        for (int c = 0; c < m_queryColumns.size(); ++c) {
            const int index = sample->ColumnIndex(m_queryColumns.at(c).FieldName);
            if (index < 0) continue;
            const QVariant value = sample->Value(index);
            if (value.isNull()) continue;
            const ReportColumnType type = TypeOfValue(value);
            // Whole amounts come back as integers: one fraction makes the column a number.
            if (!known[c] || (types[c] == ReportColumnType::Integer && type == ReportColumnType::Number) ||
                (types[c] == ReportColumnType::Date && type == ReportColumnType::DateTime))
                types[c] = type;
            known[c] = true;
        }
    for (int c = 0; c < m_queryColumns.size(); ++c) m_columns.append({m_queryColumns.at(c).Title, types.at(c), 0});
    return m_columns;
}

void QueryRowSource::Rewind()
{
    m_rows.reset();
}

bool QueryRowSource::Fetch(QVariantList& values)
{
    if (!m_rows) open();
    if (!m_rows || m_rows->AtEnd()) return false;
    values.resize(m_indexes.size());
    for (int c = 0; c < m_indexes.size(); ++c) values[c] = m_indexes.at(c) >= 0 ? m_rows->Value(m_indexes.at(c)) : QVariant();
    m_rows->Next();
    return true;
}

qint64 QueryRowSource::RowCount()
{
    if (m_count < 0)
        m_count = m_connection->Scalar(QStringLiteral("select count(*) from (") + m_sql + QStringLiteral(") q"), m_params)
                      .toLongLong();
    return m_count;
}

std::unique_ptr<QueryRowSource> GridRows(TWFDBGrid& grid)
{
    TWFADODataSet* dataSet = grid.DataSet();
    if (!dataSet) throw Exception(QStringLiteral("Lista nie ma źródła danych."));
    QStringList order;
    for (const TWFADODataSet::SortKey& key : dataSet->SortKeys())
        order.append(QStringLiteral("q.") + key.column + (key.descending ? QStringLiteral(" desc") : QString()));
    QString sql = QStringLiteral("select * from (") + dataSet->SelectSql() + QStringLiteral(") q");
    if (!order.isEmpty()) sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    QList<QueryColumn> columns;
    for (const TWFColumn& column : grid.Columns())
        if (column.Width >= 0) columns.append({column.FieldName, column.Title});
    TADOConnection* connection = dataSet->Connection() ? dataSet->Connection() : DataM ? DataM->BrowseConnection : nullptr;
    return std::make_unique<QueryRowSource>(connection, sql, dataSet->Params(), columns);
}
