#include "platform/db/Cursor.h"

#include <QRegularExpression>
#include <QSqlError>

#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextVerdicts.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

ColumnKind KindOfMetaType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool: return ColumnKind::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ColumnKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double: return ColumnKind::Number;
    case QMetaType::QDate: return ColumnKind::Date;
    case QMetaType::QDateTime: return ColumnKind::DateTime;
    case QMetaType::QString: return ColumnKind::Text;
    default: return ColumnKind::Unknown;
    }
}

ColumnKind KindOfDeclaredType(const QString& declared)
{
    const QString type = declared.trimmed().toLower();
    if (type.isEmpty())
        return ColumnKind::Unknown;
    if (type.startsWith(QLatin1String("bool")) || type == QLatin1String("bit"))
        return ColumnKind::Boolean;
    if (type.contains(QLatin1String("int")))
        return ColumnKind::Integer;
    if (type.startsWith(QLatin1String("numeric")) || type.startsWith(QLatin1String("decimal")) ||
        type.startsWith(QLatin1String("real")) || type.startsWith(QLatin1String("double")) ||
        type.startsWith(QLatin1String("float")) || type.startsWith(QLatin1String("money")))
        return ColumnKind::Number;
    if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
        return ColumnKind::DateTime;
    if (type == QLatin1String("date"))
        return ColumnKind::Date;
    return ColumnKind::Text;
}

ResultColumns::ResultColumns(QStringList columnNames, QList<ColumnKind> columnKinds)
    : names(std::move(columnNames)), kinds(std::move(columnKinds))
{
    index.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        if (!index.contains(names[i]))
            index.insert(names[i], i);
    }
}

int Cursor::ColumnIndex(const QString& name) const
{
    // Rows are read field by field in tight loops: look the name up without allocating.
    const ResultColumns& columns = *m_columns;
    const auto exact = columns.index.constFind(name);
    if (exact != columns.index.constEnd())
        return exact.value();
    for (int i = 0; i < columns.names.size(); ++i) {
        const QString& column = columns.names[i];
        if (column.size() == name.size() && column.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Cursor::ReadRow(QVariant* values) const
{
    const int n = ColumnCount();
    for (int i = 0; i < n; ++i)
        values[i] = Value(i);
}

RowSetCursor::RowSetCursor(RowSet rows) : m_rows(std::move(rows))
{
    SetColumns(std::make_shared<const ResultColumns>(m_rows.columns));
}

RowSetCursor::RowSetCursor(RowSet rows, std::shared_ptr<const ResultColumns> columns) : m_rows(std::move(rows))
{
    SetColumns(std::move(columns));
}

void RowSetCursor::Next()
{
    if (!AtEnd())
        ++m_pos;
}

void RowSetCursor::Prior()
{
    if (m_pos > 0)
        --m_pos;
}

void RowSetCursor::Last()
{
    m_pos = std::max(0, int(m_rows.rows.size()) - 1);
}

QVariant RowSetCursor::Value(int column) const
{
    if (AtEnd() || column < 0)
        return {};
    const QVariantList& row = m_rows.rows[size_t(m_pos)];
    return column < row.size() ? row[column] : QVariant();
}

namespace {
// A NULL reads the same from every engine: as a null text, whatever the column's type, so that
// a missing number shows as nothing rather than as 0.
void makeSameNull(QVariant& value)
{
    if (value.typeId() != QMetaType::QString && value.isNull())
        value = QVariant(QMetaType::fromType<QString>());
}

QVariant sameNull(QVariant value)
{
    makeSameNull(value);
    return value;
}
} // namespace

namespace {
bool readingStatement(const QString& sql);
}

bool IsReadingStatement(const QString& sql)
{
    // The verdicts hold while the functions they were read against do; functions are only added.
    thread_local TextVerdicts verdicts;
    thread_local size_t functionsKnown = 0;
    if (const size_t functions = RegisteredSqlFunctions().size(); functions != functionsKnown) {
        verdicts.Clear();
        functionsKnown = functions;
    }
    return verdicts.Get(sql, [&] { return readingStatement(sql); });
}

namespace {
bool readingStatement(const QString& sql)
{
    if (IsWritingStatement(sql))
        return false;
    // A function that may give another answer each time (a new identifier, say) makes the
    // statement one that must not run twice.
    // Most statements name none of them, so a plain search of the name comes first and only a
    // name found is matched as a call.
    for (const SqlFunction& function : RegisteredSqlFunctions()) {
        if (!function.deterministic && sql.contains(function.name, Qt::CaseInsensitive) &&
            sql.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(function.name)),
                                            QRegularExpression::CaseInsensitiveOption)))
            return false;
    }
    return true;
}
} // namespace

QueryCursor::QueryCursor(Statement query, Reopen reopen, std::shared_ptr<const ResultColumns> columns,
                         Describe describe)
    : m_query(std::move(query)), m_reopen(std::move(reopen)), m_describe(std::move(describe))
{
    SetColumns(std::move(columns));
    m_atEnd = !fetch();
    if (m_atEnd)
        m_query->finish();
}

bool QueryCursor::fetch()
{
    if (m_query->next())
        return true;
    // The rows end early when the engine fails to give the next one: that is the read's
    // failure, not the end of its rows.
    const QSqlError error = m_query->lastError();
    if (!error.isValid())
        return false;
    m_query->finish();
    throw EADOError(m_describe ? m_describe(error) : error.text());
}

QueryCursor::~QueryCursor() = default;

bool QueryCursor::AtEnd() const
{
    return m_rows ? m_rows->AtEnd() : m_atEnd;
}

bool QueryCursor::AtStart() const
{
    return m_rows ? m_rows->AtStart() : m_pos == 0;
}

void QueryCursor::Next()
{
    if (m_rows) {
        m_rows->Next();
        return;
    }
    if (m_atEnd)
        return;
    if (!m_reopen)
        m_passed.AddRow(currentValues());
    ++m_pos;
    m_atEnd = !fetch();
    if (m_atEnd)
        m_query->finish(); // release the engine's read snapshot as soon as the rows are read
}

void QueryCursor::Prior()
{
    materialise();
    m_rows->Prior();
}

void QueryCursor::First()
{
    if (!m_rows && m_pos == 0)
        return;
    materialise();
    m_rows->First();
}

void QueryCursor::Last()
{
    materialise();
    m_rows->Last();
}

int QueryCursor::RowCount()
{
    materialise();
    return m_rows->RowCount();
}

int QueryCursor::Position() const
{
    return m_rows ? m_rows->Position() : m_pos;
}

QVariant QueryCursor::Value(int column) const
{
    if (m_rows)
        return m_rows->Value(column);
    if (m_atEnd)
        return {};
    return sameNull(m_query->value(column));
}

QVariant QueryCursor::RawValue(int column) const
{
    if (m_rows)
        return m_rows->Value(column);
    if (m_atEnd)
        return {};
    return m_query->value(column);
}

void QueryCursor::ReadRow(QVariant* values) const
{
    if (m_rows || m_atEnd) {
        Cursor::ReadRow(values);
        return;
    }
    const int n = ColumnCount();
    for (int i = 0; i < n; ++i) {
        // Swapped in: one variant destroyed (the empty one), none moved.
        QVariant value = m_query->value(i);
        values[i].swap(value);
        makeSameNull(values[i]);
    }
}

QVariantList QueryCursor::currentValues() const
{
    const int n = ColumnCount();
    QVariantList values;
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(sameNull(m_query->value(i)));
    return values;
}

void QueryCursor::materialise()
{
    if (m_rows)
        return;
    const int keep = m_pos;
    bool atEnd = m_atEnd;
    RowSet rows;
    if (m_pos > 0 && m_reopen) {
        // Rows already passed are gone from a forward-only query: a reading statement reads
        // them again.
        m_query = m_reopen();
        atEnd = !fetch();
    } else {
        rows = std::move(m_passed);
    }
    rows.columns = ColumnNames();
    while (!atEnd) {
        rows.AddRow(currentValues());
        atEnd = !fetch();
    }
    m_query->finish();
    m_rows = std::make_unique<RowSetCursor>(std::move(rows), Columns());
    for (int i = 0; i < keep && !m_rows->AtEnd(); ++i)
        m_rows->Next();
}

} // namespace dormo::db
