#include "platform/forms/FormXml.h"

#include <memory>
#include <mutex>
#include <new>

#include <QFile>
#include <QHash>

#include <libxml/SAX2.h>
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

struct PushParserDeleter
{
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

} // namespace

struct SchemaStreamValidator::State
{
    QList<SchemaError> errors;
    std::unique_ptr<xmlSchemaValidCtxt, ValidDeleter> validator;
    std::unique_ptr<xmlParserCtxt, PushParserDeleter> parser;
    xmlSchemaSAXPlugPtr plug = nullptr;
    bool finished = false;

    // The parser's line for the schema's errors.
    static int locate(void* context, const char** file, unsigned long* line)
    {
        auto* parser = static_cast<xmlParserCtxt*>(context);
        if (file)
            *file = nullptr;
        if (line)
            *line = parser ? static_cast<unsigned long>(xmlSAX2GetLineNumber(parser)) : 0;
        return 0;
    }

    void close()
    {
        if (plug)
            xmlSchemaSAXUnplug(plug);
        plug = nullptr;
        parser.reset();
        validator.reset();
    }

    // The parser's own error (a document that is not well formed), once.
    void parserError()
    {
        const xmlError* e = parser ? xmlCtxtGetLastError(parser.get()) : nullptr;
        errors.append({QString(), QStringLiteral("XML nie jest poprawny: %1").arg(trimmedMessage(e)), e ? e->line : 0});
    }
};

SchemaStreamValidator::SchemaStreamValidator(const QString& schemaPath) : d(std::make_unique<State>())
{
    xmlSchema* schema = schemaFor(schemaPath, d->errors);
    if (!schema) {
        d->finished = true;
        return;
    }
    d->validator.reset(xmlSchemaNewValidCtxt(schema));
    xmlSchemaSetValidStructuredErrors(d->validator.get(), collect, &d->errors);
    // A parser that builds nothing: the validator's handlers are all it calls. No network and no
    // entity expansion.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    d->parser.reset(xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, "plik.xml"));
    if (!d->parser)
        throw std::bad_alloc();
    xmlCtxtUseOptions(d->parser.get(), XML_PARSE_NONET | XML_PARSE_NOWARNING);
    d->plug = xmlSchemaSAXPlug(d->validator.get(), &d->parser->sax, &d->parser->userData);
    if (!d->plug) {
        d->errors.append({QString(), QStringLiteral("Schemat %1 nie może być użyty do sprawdzania.").arg(schemaPath), 0});
        d->close();
        d->finished = true;
        return;
    }
    xmlSchemaValidateSetLocator(d->validator.get(), &State::locate, d->parser.get());
}

SchemaStreamValidator::~SchemaStreamValidator()
{
    d->close();
}

void SchemaStreamValidator::Feed(const char* data, qsizetype size)
{
    if (d->finished || !d->parser)
        return;
    // The parser takes int-sized pieces.
    while (size > 0) {
        const int piece = int(qMin<qsizetype>(size, 1 << 30));
        if (xmlParseChunk(d->parser.get(), data, piece, 0) != 0 && !d->parser->wellFormed) {
            d->parserError();
            d->close();
            d->finished = true;
            return;
        }
        data += piece;
        size -= piece;
    }
}

QList<SchemaError> SchemaStreamValidator::Finish()
{
    if (!d->finished && d->parser) {
        d->finished = true;
        if (xmlParseChunk(d->parser.get(), nullptr, 0, 1) != 0 && !d->parser->wellFormed)
            d->parserError();
        d->close();
    }
    return d->errors;
}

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
