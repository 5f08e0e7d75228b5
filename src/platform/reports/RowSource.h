#pragma once
// What a list printout or a list export reads: the visible columns of a list and its rows, read
// forward from the first. List windows hand their query (with its bound values) through one of
// these; anything else that has rows (an item model, a row set) can as well.

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

enum class ReportColumnType
{
    Text,
    Integer,
    Number, // floating point, currency, decimals
    Date,
    DateTime,
    Boolean,
};

struct ReportColumn
{
    QString Title;
    ReportColumnType Type = ReportColumnType::Text;
    // Preferred width in characters; 0 fits the column to its texts.
    int Width = 0;
};

class ReportRowSource
{
public:
    virtual ~ReportRowSource();

    virtual QList<ReportColumn> Columns() const = 0;
    // Starts again at the first row.
    virtual void Rewind() = 0;
    // The next row's values, one per column; false after the last row.
    virtual bool Fetch(QVariantList& values) = 0;
    // The number of rows, -1 when unknown without reading them.
    virtual qint64 RowCount() { return -1; }
};

// The separators values are written with in printouts and exports.
struct CellSeparators
{
    QChar Decimal = QLatin1Char(',');
    QChar Date = QLatin1Char('-');
};

// A value as a list shows it: numbers with two decimals and the decimal separator, dates as
// yyyy-mm-dd with the date separator, booleans as Tak/Nie, empty for NULL.
QString CellText(const QVariant& value, ReportColumnType type, const CellSeparators& separators = {});

// The rows of an item model: every row of the given columns (all columns when empty), titles from
// the horizontal header, values from the display role.
class ModelRowSource : public ReportRowSource
{
public:
    explicit ModelRowSource(QAbstractItemModel* model, QList<int> columns = {});

    QList<ReportColumn> Columns() const override;
    void Rewind() override { m_row = 0; }
    bool Fetch(QVariantList& values) override;
    qint64 RowCount() override;

private:
    QPointer<QAbstractItemModel> m_model;
    QList<int> m_columns;
    int m_row = 0;
};

// Fixed rows in memory.
class ListRowSource : public ReportRowSource
{
public:
    ListRowSource(QList<ReportColumn> columns, QList<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    QList<ReportColumn> Columns() const override { return m_columns; }
    void Rewind() override { m_row = 0; }
    bool Fetch(QVariantList& values) override;
    qint64 RowCount() override { return m_rows.size(); }

private:
    QList<ReportColumn> m_columns;
    QList<QVariantList> m_rows;
    int m_row = 0;
};
