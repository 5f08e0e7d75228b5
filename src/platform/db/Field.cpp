#include "platform/db/Field.h"

#include <cmath>
#include <limits>

#include "platform/db/ADODataSet.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

// Rows are read value by value in tight loops, so the types a read gives most come first. A null
// number, date or flag holds 0 (or false), which is also what a null reads as, so only texts
// and other types need to ask whether they are null.

QString VariantToString(const QVariant& v)
{
    const int type = v.typeId();
    if (type == QMetaType::QString)
        return v.toString(); // a null text is the null QString
    if (v.isNull())
        return {};
    switch (type) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        if (v.metaType() == QMetaType::fromType<TDateTime>())
            return v.value<TDateTime>().ToIsoText();
        return v.toString();
    }
}

qint64 VariantToLargeInt(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::Double:
        return std::llround(v.toDouble());
    default: {
        if (v.isNull())
            return 0;
        const QString text = v.toString().trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        if (ok && std::fabs(d) < 9.2e18 && d == std::trunc(d))
            return qint64(d);
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    }
}

int VariantToInteger(const QVariant& v)
{
    const qint64 n = VariantToLargeInt(v);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(n));
    return int(n);
}

double VariantToFloat(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toDouble();
    default: {
        if (v.isNull())
            return 0.0;
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    }
    }
}

std::optional<bool> BooleanOfVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default: {
        const QString text = v.toString().trimmed();
        if (!text.isEmpty()) {
            const QChar c = text[0].toUpper();
            if (c == u'T' || c == u'Y')
                return true;
            if (c == u'F' || c == u'N')
                return false;
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (ok)
                return d != 0.0;
        }
        return std::nullopt;
    }
    }
}

bool VariantToBoolean(const QVariant& v)
{
    if (const std::optional<bool> value = BooleanOfVariant(v))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
}

TDateTime VariantToDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<TDateTime>())
        return v.value<TDateTime>();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return TDateTime(v.toDate());
    case QMetaType::QDateTime:
        return TDateTime(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return TDateTime(v.toDouble());
    default: {
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return {};
        if (auto d = TDateTime::FromIsoText(text))
            return *d;
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    }
    }
}

} // namespace dormo::db

using namespace dormo::db;

TField::TField(const TADODataSet* dataSet, int index, QString name)
    : m_dataSet(dataSet), m_index(index), m_name(std::move(name))
{
}

QVariant TField::Value() const
{
    return m_dataSet->ValueAt(m_index);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

// The conversions read a NULL of any type alike, so they take the value as the engine gave it.

QString TField::AsString() const
{
    return VariantToString(m_dataSet->RawValueAt(m_index));
}

int TField::AsInteger() const
{
    return VariantToInteger(m_dataSet->RawValueAt(m_index));
}

qint64 TField::AsLargeInt() const
{
    return VariantToLargeInt(m_dataSet->RawValueAt(m_index));
}

double TField::AsFloat() const
{
    return VariantToFloat(m_dataSet->RawValueAt(m_index));
}

bool TField::AsBoolean() const
{
    return VariantToBoolean(m_dataSet->RawValueAt(m_index));
}

TDateTime TField::AsDateTime() const
{
    return VariantToDateTime(m_dataSet->RawValueAt(m_index));
}
