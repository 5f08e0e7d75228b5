#pragma once
// The rows a statement returned: read forward as they come from the engine, or held in memory
// (row sets of procedures, and queries that were asked for their count or to go back).

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "platform/db/Statement.h"

namespace dormo::db {

// Rows held in memory, as a procedure returns them.
struct RowSet
{
    QStringList columns;
    std::vector<QVariantList> rows;

    void AddRow(QVariantList values) { rows.push_back(std::move(values)); }
};

// The type of a result column as the engine declares it (the column's type in its table, or the
// type of the expression), independent of the values of any row.
enum class ColumnKind
{
    Unknown, // an expression the engine gives no type for
    Text,
    Integer,
    Number, // fractions: amounts, rates, floating point
    Date,
    DateTime,
    Boolean,
};

// The columns of a result as the program reads them: their names, their kinds (one per column,
// or none when the rows did not come from a statement) and the index of the names. Made once per
// shape of rows and shared, read-only, by every cursor over rows of that shape.
struct ResultColumns
{
    ResultColumns() = default;
    explicit ResultColumns(QStringList columnNames, QList<ColumnKind> columnKinds = {});

    QStringList names;
    QList<ColumnKind> kinds;
    QHash<QString, int> index; // name as the engine gave it -> first column of that name
    // For the columns of a prepared statement: the times the engine had prepared it again by
    // itself when they were read (see Dialect::TimesPreparedAgain).
    int preparedAgain = 0;
};

// The kind a declared SQL type names ("NUMERIC(15,2)" a number, "varchar(30)" text …); Unknown
// for an empty name.
ColumnKind KindOfDeclaredType(const QString& declared);
// The kind of a Qt value type (QMetaType id); Unknown for types that name none.
ColumnKind KindOfMetaType(int typeId);

class Cursor
{
public:
    virtual ~Cursor() = default;

    // One per column, in column order; empty when the rows did not come from a statement.
    const QList<ColumnKind>& ColumnKinds() const { return m_columns->kinds; }

    const QStringList& ColumnNames() const { return m_columns->names; }
    int ColumnCount() const { return int(m_columns->names.size()); }
    // The columns as a whole, to be shared by other rows of the same shape.
    const std::shared_ptr<const ResultColumns>& Columns() const { return m_columns; }
    // Column index by name, case-insensitive; -1 when the row has no such column.
    int ColumnIndex(const QString& name) const;

    virtual bool AtEnd() const = 0;
    virtual bool AtStart() const = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual int RowCount() = 0;
    // 0-based number of the current row.
    virtual int Position() const = 0;
    virtual QVariant Value(int column) const = 0;
    // The value as the engine gave it, a NULL with the column's type: for conversions, which read
    // a NULL of any type alike.
    virtual QVariant RawValue(int column) const { return Value(column); }
    // The values of the current row, as Value gives them, into values[0 … ColumnCount() - 1]: a
    // reader of whole rows asks once a row instead of once a cell.
    virtual void ReadRow(QVariant* values) const;

protected:
    void SetColumns(std::shared_ptr<const ResultColumns> columns) { m_columns = std::move(columns); }

private:
    std::shared_ptr<const ResultColumns> m_columns = std::make_shared<const ResultColumns>();
};

using Recordset = std::shared_ptr<Cursor>;

// Rows in memory.
class RowSetCursor final : public Cursor
{
public:
    explicit RowSetCursor(RowSet rows);
    // Rows whose columns are known already (rows.columns is not read).
    RowSetCursor(RowSet rows, std::shared_ptr<const ResultColumns> columns);
    bool AtEnd() const override { return m_pos >= int(m_rows.rows.size()); }
    bool AtStart() const override { return m_pos <= 0; }
    void Next() override;
    void Prior() override;
    void First() override { m_pos = 0; }
    void Last() override;
    int RowCount() override { return int(m_rows.rows.size()); }
    int Position() const override { return m_pos; }
    QVariant Value(int column) const override;

private:
    RowSet m_rows;
    int m_pos = 0;
};

// Whether a statement only reads (a select, or a with … select that changes nothing), so that
// running it again gives the same rows and changes nothing.
bool IsReadingStatement(const QString& sql);

// Rows streamed from the engine, forward only; going back or counting reads the rest into
// memory. Rows already passed are read again by running the statement again (reopen); a cursor
// without reopen (a statement that writes) keeps each row it passes instead.
class QueryCursor final : public Cursor
{
public:
    using Reopen = std::function<Statement()>;
    // Words the engine's failure to give the next row, as the statement's own failures are worded.
    using Describe = std::function<QString(const QSqlError&)>;
    // The columns are those of the statement's rows, under the names the program reads them by
    // (see Dialect::ResultColumnNames). A failure of the engine while the rows come raises
    // EADOError with the described message.
    QueryCursor(Statement query, Reopen reopen, std::shared_ptr<const ResultColumns> columns, Describe describe = {});
    ~QueryCursor() override;

    bool AtEnd() const override;
    bool AtStart() const override;
    void Next() override;
    void Prior() override;
    void First() override;
    void Last() override;
    int RowCount() override;
    int Position() const override;
    QVariant Value(int column) const override;
    QVariant RawValue(int column) const override;
    void ReadRow(QVariant* values) const override;

private:
    void materialise();
    QVariantList currentValues() const;
    // The next row of the statement: false at its end; raises on the engine's failure.
    bool fetch();

    Statement m_query;
    Reopen m_reopen;
    Describe m_describe;
    bool m_atEnd = true;
    int m_pos = 0;
    std::unique_ptr<RowSetCursor> m_rows; // once materialised
    RowSet m_passed;                      // without reopen: the rows passed so far
};

} // namespace dormo::db
