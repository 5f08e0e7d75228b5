#pragma once
// The official XML of a form and its check against the published schema.

#include <QList>
#include <QString>

namespace dormo::forms {

struct FormDefinition;

struct SchemaError
{
    QString element; // the element the schema objects to, as the form names its position
    QString text;    // the schema checker's own words
    int line = 0;
};

// Every error the schema finds in the XML, in memory (nothing written to disk). A schema that
// cannot be read gives one error naming it.
QList<SchemaError> ValidateAgainstSchema(const QByteArray& xml, const QString& schemaPath);

} // namespace dormo::forms
