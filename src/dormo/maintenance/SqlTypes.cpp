#include "dormo/maintenance/SqlTypes.h"

#include <QDate>
#include <QTime>

#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

enum class Group
{
    Text,
    DateTime,
    Integer,
    Floating,
    Bit,
    Binary
};

Group groupOf(int typeId)
{
    switch (typeId) {
    case SqlTypeId::Date:
    case SqlTypeId::Time:
    case SqlTypeId::DateTime2:
    case SqlTypeId::SmallDateTime:
    case SqlTypeId::DateTime: return Group::DateTime;
    case SqlTypeId::TinyInt:
    case SqlTypeId::SmallInt:
    case SqlTypeId::Int:
    case SqlTypeId::BigInt: return Group::Integer;
    case SqlTypeId::Real:
    case SqlTypeId::Float:
    case SqlTypeId::Decimal: return Group::Floating;
    case SqlTypeId::Bit: return Group::Bit;
    case SqlTypeId::VarBinary:
    case SqlTypeId::Binary: return Group::Binary;
    default: return Group::Text; // uniqueidentifier, the text types, money and numeric among them
    }
}

bool isNullOrEmpty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

QDateTime toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const auto parsed = TDateTime::FromIsoText(value.toString());
        if (!parsed)
            throw EConvertError(QStringLiteral("\"%1\" nie jest poprawną datą").arg(value.toString()));
        return parsed->ToQDateTime();
    }
    default:
        if (value.canConvert<double>())
            return TDateTime(value.toDouble()).ToQDateTime();
        throw EConvertError(QStringLiteral("\"%1\" nie jest poprawną datą").arg(value.toString()));
    }
}

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace

QVariant ConvertForSqlType(const QVariant& value, int typeId)
{
    if (isNullOrEmpty(value))
        return {};
    switch (groupOf(typeId)) {
    case Group::DateTime: return toDateTime(value);
    case Group::Integer: return QVariant(value.toLongLong());
    case Group::Floating: return QVariant(value.toDouble());
    case Group::Bit: return QVariant(value.typeId() == QMetaType::Bool ? value.toBool() : value.toLongLong() != 0);
    case Group::Text:
    case Group::Binary: return QVariant(value.toString());
    }
    return QVariant(value.toString());
}

QString SqlLiteral(const QVariant& value, int typeId)
{
    const QVariant converted = ConvertForSqlType(value, typeId);
    if (converted.isNull())
        return QStringLiteral("NULL");
    switch (groupOf(typeId)) {
    case Group::DateTime:
        return u'\'' + converted.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'\'';
    case Group::Integer: return QString::number(converted.toLongLong());
    case Group::Floating: return FloatToSqlText(converted.toDouble());
    case Group::Bit: return converted.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Group::Binary: return QStringLiteral("0x") + converted.toString();
    case Group::Text: return quoted(converted.toString());
    }
    return quoted(converted.toString());
}

QString SqlIntLiteral(qint64 value, int typeId)
{
    return SqlLiteral(QVariant(value), typeId);
}

QString SqlDateLiteral(int typeId, const QDateTime& value)
{
    return SqlLiteral(QVariant(value), typeId);
}

QString FloatToSqlText(double value)
{
    // QString::number never looks at the locale.
    return QString::number(value, 'g', 15);
}
