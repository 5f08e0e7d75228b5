#include "platform/forms/FormXml.h"

#include <memory>
#include <mutex>

#include <QFile>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace dormo::forms {

namespace {

struct SchemaDeleter
{
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};
struct DocDeleter
{
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ValidDeleter
{
    void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
};
struct ParserDeleter
{
    void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
};

QString trimmedMessage(const xmlError* error)
{
    return error && error->message ? QString::fromUtf8(error->message).trimmed() : QString();
}

void collect(void* user, xmlErrorPtr error)
{
    auto* errors = static_cast<QList<SchemaError>*>(user);
    SchemaError e;
    e.text = trimmedMessage(error);
    e.line = error ? error->line : 0;
    if (error && error->node) {
        const auto* node = static_cast<const xmlNode*>(error->node);
        if (node->name)
            e.element = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
    }
    errors->append(e);
}

// Schemas are parsed once per file; a published schema does not change while the program runs.
xmlSchema* schemaFor(const QString& path, QList<SchemaError>& errors)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<xmlSchema>> cache;
    const std::lock_guard lock(mutex);
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return it->get();
    if (!QFile::exists(path)) {
        errors.append({QString(), QStringLiteral("Nie znaleziono schematu %1").arg(path), 0});
        return nullptr;
    }
    std::unique_ptr<xmlSchemaParserCtxt, ParserDeleter> parser(xmlSchemaNewParserCtxt(path.toUtf8().constData()));
    QList<SchemaError> parseErrors;
    xmlSchemaSetParserStructuredErrors(parser.get(), collect, &parseErrors);
    std::shared_ptr<xmlSchema> schema(xmlSchemaParse(parser.get()), SchemaDeleter());
    if (!schema) {
        QStringList why;
        for (const auto& e : parseErrors)
            why << e.text;
        errors.append({QString(), QStringLiteral("Schemat %1 nie może być użyty: %2").arg(path, why.join(u' ')), 0});
        return nullptr;
    }
    cache.insert(path, schema);
    return schema.get();
}

} // namespace

QList<SchemaError> ValidateAgainstSchema(const QByteArray& xml, const QString& schemaPath)
{
    QList<SchemaError> errors;
    xmlSchema* schema = schemaFor(schemaPath, errors);
    if (!schema)
        return errors;
    // No network and no entity expansion: the XML is ours, but nothing in it may reach out.
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "form.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOWARNING));
    if (!doc) {
        errors.append({QString(), QStringLiteral("XML formularza nie jest poprawny: %1").arg(trimmedMessage(xmlGetLastError())), 0});
        return errors;
    }
    std::unique_ptr<xmlSchemaValidCtxt, ValidDeleter> validator(xmlSchemaNewValidCtxt(schema));
    xmlSchemaSetValidStructuredErrors(validator.get(), collect, &errors);
    xmlSchemaValidateDoc(validator.get(), doc.get());
    return errors;
}

} // namespace dormo::forms
