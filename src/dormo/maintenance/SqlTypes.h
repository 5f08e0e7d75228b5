#pragma once
// Values written as SQL literals that suit a parameter of a given server type (the type's number
// as the catalogue reports it: 56 int, 61 datetime, 231 nvarchar …). The run of the data checks
// writes each call it makes this way into the event log. Pure and locale-free.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace SqlTypeId {
inline constexpr int UniqueIdentifier = 36;
inline constexpr int Date = 40;
inline constexpr int Time = 41;
inline constexpr int DateTime2 = 42;
inline constexpr int TinyInt = 48;
inline constexpr int SmallInt = 52;
inline constexpr int Int = 56;
inline constexpr int SmallDateTime = 58;
inline constexpr int Real = 59;
inline constexpr int Money = 60;
inline constexpr int DateTime = 61;
inline constexpr int Float = 62;
inline constexpr int Bit = 104;
inline constexpr int Decimal = 106;
inline constexpr int Numeric = 108;
inline constexpr int SmallMoney = 122;
inline constexpr int BigInt = 127;
inline constexpr int VarBinary = 165;
inline constexpr int VarChar = 167;
inline constexpr int Binary = 173;
inline constexpr int Char = 175;
inline constexpr int NVarChar = 231;
inline constexpr int NChar = 239;
inline constexpr int Xml = 241;
} // namespace SqlTypeId

// The value converted to what the literal of the type is made from: a date-time (QDateTime), a
// 64-bit integer, a double, a boolean or a text; null or empty stays null.
QVariant ConvertForSqlType(const QVariant& value, int typeId);
// "NULL" for a null or empty value; otherwise digits, a date-time or a text in apostrophes (an
// apostrophe inside doubled), "1"/"0" for a bit, "0x…" for binary types.
QString SqlLiteral(const QVariant& value, int typeId);
QString SqlIntLiteral(qint64 value, int typeId);
QString SqlDateLiteral(int typeId, const QDateTime& value);
// The shortest general form of the number with "." as the decimal separator, whatever the
// user's locale.
QString FloatToSqlText(double value);
