#include "platform/reports/RowSource.h"

#include <QDate>
#include <QDateTime>

#include "platform/vcl/DateTime.h"

ReportRowSource::~ReportRowSource() = default;

namespace {

QDateTime AsDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QDateTime: return value.toDateTime();
    default: break;
    }
    if (value.typeId() == qMetaTypeId<TDateTime>()) return value.value<TDateTime>().ToQDateTime();
    // Dates are ISO text in the database.
    const QString text = value.toString().trimmed();
    QDateTime dateTime = QDateTime::fromString(text.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dateTime.isValid()) dateTime = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
    return dateTime;
}

} // namespace

QString CellText(const QVariant& value, ReportColumnType type, const CellSeparators& separators)
{
    if (value.isNull() || !value.isValid()) return {};
    switch (type) {
    case ReportColumnType::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) return value.toString();
        QString text = QString::number(number, 'f', 2);
        if (text == QLatin1String("-0.00")) text = QStringLiteral("0.00");
        return text.replace(QLatin1Char('.'), separators.Decimal);
    }
    case ReportColumnType::Date:
    case ReportColumnType::DateTime: {
        const QDateTime dateTime = AsDateTime(value);
        if (!dateTime.isValid()) return value.toString();
        const QString sep(separators.Date);
        QString text = dateTime.toString(QStringLiteral("yyyy") + sep + QStringLiteral("MM") + sep + QStringLiteral("dd"));
        if (type == ReportColumnType::DateTime) text += dateTime.toString(QStringLiteral(" HH:mm:ss"));
        return text;
    }
    case ReportColumnType::Boolean:
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case ReportColumnType::Integer:
    case ReportColumnType::Text:
        break;
    }
    return value.toString();
}

ModelRowSource::ModelRowSource(QAbstractItemModel* model, QList<int> columns)
    : m_model(model), m_columns(std::move(columns))
{
    if (m_columns.isEmpty() && m_model)
        for (int c = 0; c < m_model->columnCount(); ++c) m_columns.append(c);
}

QList<ReportColumn> ModelRowSource::Columns() const
{
    QList<ReportColumn> columns;
    if (!m_model) return columns;
    for (int c : m_columns)
        columns.append({m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                        ReportColumnType::Text, 0});
    return columns;
}

bool ModelRowSource::Fetch(QVariantList& values)
{
    if (!m_model) return false;
    // A model that fetches in pages hands over the rest as the reading reaches its end.
    while (m_row >= m_model->rowCount() && m_model->canFetchMore({})) m_model->fetchMore({});
    if (m_row >= m_model->rowCount()) return false;
    values.clear();
    for (int c : m_columns) values.append(m_model->data(m_model->index(m_row, c), Qt::DisplayRole));
    ++m_row;
    return true;
}

qint64 ModelRowSource::RowCount()
{
    return m_model ? m_model->rowCount() : 0;
}

bool ListRowSource::Fetch(QVariantList& values)
{
    if (m_row >= m_rows.size()) return false;
    values = m_rows.at(m_row++);
    return true;
}
