#pragma once
// Reading one field of a form's current row: the record editors load the stored row field by
// field, and a NULL reads as the empty value of the field's kind (0, an empty text, no date).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

// A stored date, whichever way the engine returns it (a date, a timestamp or ISO text).
inline QDate RowIsoDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

inline QVariant RowValue(TADODataSet& row, const char* field)
{
    return row.FieldByName(QString::fromLatin1(field))->Value();
}
inline QString RowText(TADODataSet& row, const char* field)
{
    return row.FieldByName(QString::fromLatin1(field))->AsString();
}
inline int RowInt(TADODataSet& row, const char* field)
{
    TField* f = row.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? 0 : f->AsInteger();
}
inline double RowFloat(TADODataSet& row, const char* field)
{
    TField* f = row.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? 0.0 : f->AsFloat();
}
// A bit column read as a boolean field.
inline bool RowBool(TADODataSet& row, const char* field)
{
    TField* f = row.FieldByName(QString::fromLatin1(field));
    return !f->IsNull() && f->AsBoolean();
}
// A flag kept as a number: any value other than 0 is set.
inline bool RowFlag(TADODataSet& row, const char* field)
{
    TField* f = row.FieldByName(QString::fromLatin1(field));
    return !f->IsNull() && f->AsInteger() != 0;
}
inline QDate RowDate(TADODataSet& row, const char* field)
{
    return RowIsoDate(RowValue(row, field));
}
inline bool RowNull(TADODataSet& row, const char* field)
{
    return row.FieldByName(QString::fromLatin1(field))->IsNull();
}
