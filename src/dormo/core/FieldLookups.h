#pragma once
// One value of an object's row, read by object type through the type's registry row, and the
// change stamp of a cached table.

#include <memory>

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/vcl/DateTime.h"

// The expression (our own SQL) from the row of the type whose key is id. The value is taken
// when exactly one row matches with single set, or at least one without it (the first row);
// otherwise, and for NULL, the default. An unexpected failure is shown and gives empty text.
QVariant GetObjectFieldValue(const QString& expression, int type, int id, bool single,
                             const QVariant& defaultValue);

// The same as text for the rows the condition selects: the condition is our own SQL whose
// ":name" parameters take their values from values, so outside input is always bound.
QString GetObjectFieldText(const QString& expression, int type, const QString& condition, bool single,
                           const QVariantMap& values = {});

class Tex;

// Our own statement with its ":name" parameters bound from values, read through the query
// object on EC's connection: a failing statement is logged there and reads as empty.
std::unique_ptr<Tex> OpenBoundQuery(const QString& sql, const QVariantMap& values);

// When the table was last written (its change stamp); zero when unknown.
TDateTime GetTableLastUpdate(const QString& table);
