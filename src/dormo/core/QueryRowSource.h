#pragma once
// The rows of a list's statement read again for a printout or an export: the statement with its
// bound values on a connection of its own choosing, the list's visible columns picked from its
// result by name, read forward a row at a time.

#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/db/Cursor.h"
#include "platform/reports/RowSource.h"

class TADOConnection;
class TWFDBGrid;

struct QueryColumn
{
    QString FieldName;
    QString Title;
    // The type the list declares for the column; Unknown: the type the engine declares.
    dormo::db::ColumnKind Kind = dormo::db::ColumnKind::Unknown;
};

class QueryRowSource : public ReportRowSource
{
public:
    QueryRowSource(TADOConnection* connection, QString sql, QVariantMap params, QList<QueryColumn> columns);

    // The column types: the list's own declaration, else the type the engine declares for the
    // result column (whatever the rows hold, NULLs included).
    QList<ReportColumn> Columns() const override;
    void Rewind() override;
    bool Fetch(QVariantList& values) override;
    qint64 RowCount() override;

private:
    void open();

    TADOConnection* m_connection;
    QString m_sql;
    QVariantMap m_params;
    QList<QueryColumn> m_queryColumns;
    mutable QList<ReportColumn> m_columns;
    dormo::db::Recordset m_rows;
    QList<int> m_indexes; // result column of each list column, -1 when missing
    qint64 m_count = -1;
};

// The rows of a list window's grid as the grid shows them: its dataset's statement and bound
// values, in the grid's order, and its visible columns, on the browse connection.
std::unique_ptr<QueryRowSource> GridRows(TWFDBGrid& grid);

// The column type a declared column kind stands for; Unknown is text.
ReportColumnType ReportTypeOf(dormo::db::ColumnKind kind);
