#include "platform/reports/RowSource.h"

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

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

// The general way: any value a date column may hold.
QString DateTextOf(const QVariant& value, bool withTime, QChar separator)
{
    const QDateTime dateTime = AsDateTime(value);
    if (!dateTime.isValid()) return value.toString();
    const QString sep(separator);
    QString text = dateTime.toString(QStringLiteral("yyyy") + sep + QStringLiteral("MM") + sep + QStringLiteral("dd"));
    if (withTime) text += dateTime.toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

// A calendar date and a time of day, as a list shows them.
struct DateParts
{
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// Reads count digits at from; false when any of them is not a digit.
bool ReadDigits(QStringView text, qsizetype from, qsizetype count, int& value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// The usual shapes of a stored date, "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss" (or with a 'T', and
// anything after the seconds ignored), read without building date objects or asking for the
// time zone; false for anything else.
bool ReadIsoText(QStringView text, DateParts& parts)
{
    if (text.size() != 10 && text.size() < 19) return false;
    if (text[4] != u'-' || text[7] != u'-' || !ReadDigits(text, 0, 4, parts.Year) ||
        !ReadDigits(text, 5, 2, parts.Month) || !ReadDigits(text, 8, 2, parts.Day))
        return false;
    if (text.size() >= 19 &&
        ((text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':' ||
         !ReadDigits(text, 11, 2, parts.Hour) || !ReadDigits(text, 14, 2, parts.Minute) ||
         !ReadDigits(text, 17, 2, parts.Second) || !QTime::isValid(parts.Hour, parts.Minute, parts.Second)))
        return false;
    return parts.Year > 0 && QDate::isValid(parts.Year, parts.Month, parts.Day);
}

// The parts of a value that holds a date in one of the common ways; false leaves the value to
// the general way.
bool ReadDateParts(const QVariant& value, DateParts& parts)
{
    QDate date;
    QTime time(0, 0);
    switch (value.typeId()) {
    case QMetaType::QString: return ReadIsoText(*static_cast<const QString*>(value.constData()), parts);
    case QMetaType::QDate: date = value.toDate(); break;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid()) return false;
        date = dateTime.date();
        time = dateTime.time();
        break;
    }
    default: return false;
    }
    if (!date.isValid() || date.year() <= 0 || date.year() > 9999) return false;
    parts = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    return true;
}

void AppendDigits(QString& text, int value, int count)
{
    char16_t digits[4];
    for (int i = count - 1; i >= 0; --i, value /= 10) digits[i] = char16_t(u'0' + value % 10);
    text.append(reinterpret_cast<const QChar*>(digits), count);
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
        const bool withTime = type == ReportColumnType::DateTime;
        DateParts parts;
        if (!ReadDateParts(value, parts)) return DateTextOf(value, withTime, separators.Date);
        QString text;
        text.reserve(withTime ? 19 : 10);
        AppendDigits(text, parts.Year, 4);
        text += separators.Date;
        AppendDigits(text, parts.Month, 2);
        text += separators.Date;
        AppendDigits(text, parts.Day, 2);
        if (withTime) {
            text += QLatin1Char(' ');
            AppendDigits(text, parts.Hour, 2);
            text += QLatin1Char(':');
            AppendDigits(text, parts.Minute, 2);
            text += QLatin1Char(':');
            AppendDigits(text, parts.Second, 2);
        }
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
