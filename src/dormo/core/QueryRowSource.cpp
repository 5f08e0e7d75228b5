#include "dormo/core/QueryRowSource.h"

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

ReportColumnType ReportTypeOf(dormo::db::ColumnKind kind)
{
    using dormo::db::ColumnKind;
    switch (kind) {
    case ColumnKind::Integer: return ReportColumnType::Integer;
    case ColumnKind::Number: return ReportColumnType::Number;
    case ColumnKind::Date: return ReportColumnType::Date;
    case ColumnKind::DateTime: return ReportColumnType::DateTime;
    case ColumnKind::Boolean: return ReportColumnType::Boolean;
    case ColumnKind::Text:
    case ColumnKind::Unknown: break;
    }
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
    // The statement described without reading a row.
    const dormo::db::Recordset described =
        m_connection->Query(QStringLiteral("select * from (") + m_sql + QStringLiteral(") q limit 0"), m_params);
    for (const QueryColumn& column : m_queryColumns) {
        dormo::db::ColumnKind kind = column.Kind;
        if (kind == dormo::db::ColumnKind::Unknown && described) {
            const int index = described->ColumnIndex(column.FieldName);
            if (index >= 0 && index < described->ColumnKinds().size()) kind = described->ColumnKinds().at(index);
        }
        m_columns.append({column.Title, ReportTypeOf(kind), 0});
    }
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
    // The rows as the list shows them: its search restricts them too.
    QVariantMap params = dataSet->Params();
    QString sql = dataSet->ViewSql(params);
    if (!order.isEmpty()) sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    QList<QueryColumn> columns;
    for (const TWFColumn& column : grid.Columns())
        if (column.Width >= 0) columns.append({column.FieldName, column.Title, column.Kind});
    TADOConnection* connection = dataSet->Connection() ? dataSet->Connection() : DataM ? DataM->BrowseConnection : nullptr;
    return std::make_unique<QueryRowSource>(connection, sql, params, columns);
}
