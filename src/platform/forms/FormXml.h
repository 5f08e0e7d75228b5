#pragma once
// The official XML of a form and its check against the published schema.

#include <memory>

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

// The same check made while the document's bytes arrive, piece by piece, without keeping the
// document: a file of any size is read once and never held whole. Lines of the errors are the
// document's lines.
class SchemaStreamValidator
{
public:
    explicit SchemaStreamValidator(const QString& schemaPath);
    ~SchemaStreamValidator();
    SchemaStreamValidator(const SchemaStreamValidator&) = delete;
    SchemaStreamValidator& operator=(const SchemaStreamValidator&) = delete;

    // The next bytes of the document.
    void Feed(const char* data, qsizetype size);
    // Ends the document; every error found in it (a document that is not well formed gives the
    // parser's error too).
    QList<SchemaError> Finish();

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace dormo::forms
