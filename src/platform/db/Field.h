#pragma once
// A column of a dataset's current row, read as text, number, date or flag; a text that is not
// a number raises EConvertError.

#include <optional>

#include <QString>
#include <QVariant>

#include "platform/vcl/DateTime.h"

class TADODataSet;

class TField
{
public:
    TField(const TADODataSet* dataSet, int index, QString name);

    QString FieldName() const { return m_name; }
    int Index() const { return m_index; }

    QVariant Value() const;
    bool IsNull() const;
    // Text of the value; null gives an empty text.
    QString AsString() const;
    // Raise EConvertError for a text that is not a number ("'x' is not a valid integer value").
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    double AsCurrency() const { return AsFloat(); }
    bool AsBoolean() const;
    // ISO date texts and day numbers; null gives the empty date.
    TDateTime AsDateTime() const;

private:
    const TADODataSet* m_dataSet;
    int m_index;
    QString m_name;
};

// The conversions on their own, for values read elsewhere (procedure row sets, readers).
namespace dormo::db {
QString VariantToString(const QVariant& v);
qint64 VariantToLargeInt(const QVariant& v);
// Raises EConvertError for a value outside int as well.
int VariantToInteger(const QVariant& v);
double VariantToFloat(const QVariant& v);
bool VariantToBoolean(const QVariant& v);
// The same reading without raising: nothing for a value that is no boolean (an empty text
// included).
std::optional<bool> BooleanOfVariant(const QVariant& v);
TDateTime VariantToDateTime(const QVariant& v);
} // namespace dormo::db
