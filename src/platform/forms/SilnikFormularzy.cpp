#include "platform/forms/SilnikFormularzy.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>

#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FormError.h"
#include "platform/forms/FormPrint.h"
#include "platform/forms/FormXml.h"
#include "platform/vcl/DateTime.h"

namespace dormo::forms {

namespace {

const QString kCountSource = QStringLiteral("Obliczenia");
const QString kContextPrefix = QStringLiteral("kontekst.");

// A value as the form keeps it: numbers in their kind's places with a dot.
QString normalised(const FieldDefinition& f, Decimal value) { return value.ToText(f.Places()); }

QString isoDate(double day)
{
    if (day == 0)
        return QString();
    return TDateTime(day).Date().toString(Qt::ISODate);
}

int columnOf(const dormo::db::RowSet& rows, const QString& name)
{
    for (int i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString cell(const QVariantList& row, int column)
{
    return column >= 0 && column < row.size() ? row[column].toString() : QString();
}

} // namespace

QString TSilnikFormularzy::ModuleInstance::Value(const QString& name) const
{
    const auto it = index.constFind(name);
    return it == index.constEnd() ? QString() : values[*it].second;
}

void TSilnikFormularzy::ModuleInstance::Set(const QString& name, const QString& value)
{
    const auto it = index.constFind(name);
    if (it == index.constEnd()) {
        index.insert(name, int(values.size()));
        values.append({name, value});
    } else {
        values[*it].second = value;
    }
    const int field = definition->IndexOf(name);
    if (field >= 0 && definition->fields[size_t(field)].IsNumber())
        numbers[size_t(field)] = Decimal::FromText(value);
}

TSilnikFormularzy::TSilnikFormularzy() = default;
TSilnikFormularzy::~TSilnikFormularzy() = default;

void TSilnikFormularzy::formsInit(quintptr, quintptr)
{
    // Every declaration starts from an empty form; the host then adds its modules.
    m_modules.clear();
    m_messages.clear();
    m_readModule = 0;
    m_readValue = -1;
    m_readMessage = 0;
    m_xmlReady = false;
}

void TSilnikFormularzy::formsFinish() { formsInit(0, 0); }

void TSilnikFormularzy::formsSetProjectsPath(const QString& path) { m_projectsPath = path; }

void TSilnikFormularzy::formsSetConfigPath(const QString& path) { m_configPath = path; }

void TSilnikFormularzy::formsSetConnectionType(int, const QString&) {}

void TSilnikFormularzy::formsSetCountProcedureName(const QString& name) { m_countProcedure = name; }

void TSilnikFormularzy::formsSetStoreConfigProcedureName(const QString& name) { m_storeConfigProcedure = name; }

void TSilnikFormularzy::formsSetContext(int ownerId, int userId, int value, double dateA, double dateB, double dateC,
                                         int extra1, int extra2)
{
    m_context.insert(QStringLiteral("wlasciciel"), QString::number(ownerId));
    m_context.insert(QStringLiteral("uzytkownik"), QString::number(userId));
    m_context.insert(QStringLiteral("wartosc"), QString::number(value));
    m_context.insert(QStringLiteral("dataA"), isoDate(dateA));
    m_context.insert(QStringLiteral("dataB"), isoDate(dateB));
    m_context.insert(QStringLiteral("dataC"), isoDate(dateC));
    const QDate a = dateA == 0 ? QDate() : TDateTime(dateA).Date();
    m_context.insert(QStringLiteral("rok"), a.isValid() ? QString::number(a.year()) : QString());
    m_context.insert(QStringLiteral("miesiac"), a.isValid() ? QString::number(a.month()) : QString());
    m_context.insert(QStringLiteral("dodatkowa1"), QString::number(extra1));
    m_context.insert(QStringLiteral("dodatkowa2"), QString::number(extra2));
}

void TSilnikFormularzy::formsAddModule(const QString& module)
{
    // An attachment of the form already loaded, or the main module of a form file of that name.
    std::shared_ptr<const FormDefinition> form;
    const ModuleDefinition* definition = nullptr;
    for (const auto& m : m_modules)
        if ((definition = m.form->Module(module))) {
            form = m.form;
            break;
        }
    if (!definition) {
        form = LoadFormDefinition(QDir(m_projectsPath).filePath(module + QStringLiteral(".wpform")));
        definition = form->Module(module);
        if (!definition)
            definition = &form->modules.front();
    }
    ModuleInstance m;
    m.name = module;
    m.form = form;
    m.definition = definition;
    m.numbers.assign(definition->fields.size(), Decimal());
    m_modules.push_back(std::move(m));
    m_xmlReady = false;
}

void TSilnikFormularzy::formsAddValue(const QString& name, const QString& value)
{
    if (m_modules.empty())
        throw FormError(QStringLiteral("Wartość pola %1 podano przed formularzem").arg(name));
    m_modules.back().Set(name, value);
    m_xmlReady = false;
}

void TSilnikFormularzy::SetValue(int module, const QString& name, const QString& value)
{
    m_modules.at(size_t(module)).Set(name, value);
    m_xmlReady = false;
}

void TSilnikFormularzy::formsAddMessage(const FormMessage& message) { m_messages.append(message); }

int TSilnikFormularzy::formsRunForms()
{
    Compute();
    return m_runner ? m_runner(*this) : 0;
}

void TSilnikFormularzy::formsRunPrint(int mode, const QString& fileName)
{
    Compute();
    if (mode == int(PrintMode::PdfFile))
        PrintFormToPdf(*this, fileName);
    else if (mode == int(PrintMode::Printer))
        PrintFormToPrinter(*this);
    else if (mode == int(PrintMode::Preview) && m_preview)
        m_preview(*this);
    else
        throw FormError(QStringLiteral("Nieznany tryb wydruku %1").arg(mode));
}

ValueStep TSilnikFormularzy::formsGetValue(QString& name, QString& value)
{
    while (m_readModule < int(m_modules.size())) {
        const ModuleInstance& m = m_modules[size_t(m_readModule)];
        if (m_readValue < 0) {
            m_readValue = 0;
            name = ModuleMarker;
            value = m.name;
            return ValueStep::Module;
        }
        if (m_readValue < m.values.size()) {
            name = m.values[m_readValue].first;
            value = m.values[m_readValue].second;
            ++m_readValue;
            return ValueStep::Field;
        }
        ++m_readModule;
        m_readValue = -1;
    }
    m_readModule = 0;
    m_readValue = -1;
    name.clear();
    value.clear();
    return ValueStep::End;
}

bool TSilnikFormularzy::formsGetMessage(FormMessage& message)
{
    if (m_readMessage < m_messages.size()) {
        message = m_messages[m_readMessage++];
        return true;
    }
    m_readMessage = 0;
    message = FormMessage();
    return false;
}

int TSilnikFormularzy::getXML(QString* buffer, int size)
{
    // The host asks twice, for the length and then for the text: one XML and one check serve both.
    if (!m_xmlReady) {
        m_xml = buildXml();
        m_xmlReady = true;
    }
    if (!buffer)
        return -int(m_xml.size());
    *buffer = size > 0 && size < m_xml.size() ? m_xml.left(size) : m_xml;
    return int(buffer->size());
}

void TSilnikFormularzy::SetHostAction(const QString& name, std::function<void()> action)
{
    m_hostActions.insert(name, std::move(action));
}

bool TSilnikFormularzy::RunHostAction(const QString& name) const
{
    const auto it = m_hostActions.constFind(name);
    if (it == m_hostActions.constEnd())
        return false;
    (*it)();
    return true;
}

bool TSilnikFormularzy::RunButton(int module, int button)
{
    if (module < 0 || module >= int(m_modules.size()))
        return false;
    const ModuleDefinition& definition = *m_modules[size_t(module)].definition;
    if (button < 0 || button >= int(definition.buttons.size()))
        return false;
    const ButtonDefinition& b = definition.buttons[size_t(button)];
    if (RunHostAction(b.action))
        return true;
    if (!m_externalProcedure)
        return false;
    // An argument is a quoted text, or the value of the field it names.
    auto argument = [&](int i) {
        if (i >= b.arguments.size())
            return QString();
        const QString& a = b.arguments[i];
        if (a.size() >= 2 && a.startsWith(u'\'') && a.endsWith(u'\''))
            return a.mid(1, a.size() - 2);
        return m_modules[size_t(module)].Value(a);
    };
    const QString answer = m_externalProcedure(b.action, argument(0), argument(1));
    if (answer.isEmpty() || answer == QLatin1String("N"))
        return true;
    const QStringList parts = answer.split(u'|');
    for (int i = 0; i < b.targets.size() && i < parts.size(); ++i) {
        QString value = parts[i];
        if (b.answerInGrosze) {
            const std::optional<Decimal> grosze = Decimal::Parse(value);
            value = grosze ? (*grosze / Decimal::FromInt(100)).ToText(2) : QString();
        }
        SetValue(module, b.targets[i], value);
        ComputeDependents(module, b.targets[i]);
    }
    return true;
}

QList<FormMessage> TSilnikFormularzy::Messages() const { return m_messages; }

void TSilnikFormularzy::replaceMessages(const QString& source, const QList<FormMessage>& messages)
{
    m_messages.removeIf([&](const FormMessage& m) { return m.source == source; });
    m_messages.append(messages);
    m_readMessage = 0;
}

Decimal TSilnikFormularzy::tableSum(const ModuleInstance& m, int field) const
{
    const QString prefix = m.definition->fields[size_t(field)].name + u'[';
    Decimal total;
    for (const auto& [name, value] : m.values)
        if (name.startsWith(prefix))
            total = total + Decimal::FromText(value);
    return total;
}

void TSilnikFormularzy::evaluate(ModuleInstance& m, int field)
{
    const FieldDefinition& f = m.definition->fields[size_t(field)];
    Formula::Values values;
    values.positions = &m.numbers;
    values.tableSum = [this, &m](int i) { return tableSum(m, i); };
    Decimal result;
    try {
        result = m.definition->formulas[size_t(field)]->Evaluate(values);
    } catch (const FormError& e) {
        throw FormError(QStringLiteral("Pole %1: %2").arg(f.name, e.Message));
    }
    m.Set(f.name, normalised(f, result));
}

void TSilnikFormularzy::computeModule(ModuleInstance& m)
{
    const ModuleDefinition& d = *m.definition;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const FieldDefinition& f = d.fields[i];
        if (f.source.startsWith(kContextPrefix))
            m.Set(f.name, m_context.value(f.source.mid(kContextPrefix.size())));
    }
    for (const int field : d.evaluationOrder)
        evaluate(m, field);
}

void TSilnikFormularzy::runCountProcedure()
{
    if (m_countProcedure.isEmpty() || m_modules.empty() || !m_connection)
        return;
    TADOConnection* connection = m_connection();
    if (!connection)
        return;
    const auto& procedure = dormo::db::RequireProcedure(m_countProcedure);
    QJsonObject modules;
    for (const auto& m : m_modules) {
        QJsonObject values;
        for (const auto& [name, value] : m.values)
            values.insert(name, value);
        modules.insert(m.name, values);
    }
    const QString templateProcedure =
        m_templateProcedure.isEmpty() ? m_modules.front().definition->name : m_templateProcedure;
    TParameters parameters;
    parameters.CreateParameter(QStringLiteral("@NazwaProcedury"), ftString, pdInput, 0, templateProcedure);
    parameters.CreateParameter(QStringLiteral("@IdWlasciciela"), ftInteger, pdInput, 0,
                               m_context.value(QStringLiteral("wlasciciel")).toInt());
    parameters.CreateParameter(QStringLiteral("@DataOd"), ftString, pdInput, 0, m_context.value(QStringLiteral("dataA")));
    parameters.CreateParameter(QStringLiteral("@DataDo"), ftString, pdInput, 0, m_context.value(QStringLiteral("dataB")));
    parameters.CreateParameter(QStringLiteral("@Wartosci"), ftString, pdInput, 0,
                               QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)));
    const std::vector<dormo::db::RowSet> results = dormo::db::CallProcedure(*connection, procedure, parameters);
    // Values: Modul (empty for the main form), Nazwa, Wartosc.
    if (!results.empty()) {
        const dormo::db::RowSet& rows = results[0];
        const int module = columnOf(rows, QStringLiteral("Modul"));
        const int name = columnOf(rows, QStringLiteral("Nazwa"));
        const int value = columnOf(rows, QStringLiteral("Wartosc"));
        for (const auto& row : rows.rows) {
            ModuleInstance* target = &m_modules.front();
            const QString moduleName = cell(row, module);
            for (auto& m : m_modules)
                if (!moduleName.isEmpty() && m.name.compare(moduleName, Qt::CaseInsensitive) == 0)
                    target = &m;
            target->Set(cell(row, name), cell(row, value));
        }
    }
    // Messages: Typ, Nazwa, Tekst, Opis, Pole.
    QList<FormMessage> messages;
    if (results.size() > 1) {
        const dormo::db::RowSet& rows = results[1];
        for (const auto& row : rows.rows)
            messages.append({kCountSource, cell(row, columnOf(rows, QStringLiteral("Typ"))),
                             cell(row, columnOf(rows, QStringLiteral("Nazwa"))),
                             cell(row, columnOf(rows, QStringLiteral("Tekst"))),
                             cell(row, columnOf(rows, QStringLiteral("Opis"))),
                             cell(row, columnOf(rows, QStringLiteral("Pole"))), QString(), QString()});
    }
    replaceMessages(kCountSource, messages);
}

void TSilnikFormularzy::Compute()
{
    for (auto& m : m_modules) {
        const ModuleDefinition& d = *m.definition;
        for (size_t i = 0; i < d.fields.size(); ++i)
            if (d.fields[i].source.startsWith(kContextPrefix))
                m.Set(d.fields[i].name, m_context.value(d.fields[i].source.mid(kContextPrefix.size())));
    }
    runCountProcedure();
    for (auto& m : m_modules)
        computeModule(m);
    m_xmlReady = false;
    Check();
}

void TSilnikFormularzy::ComputeDependents(int module, const QString& field)
{
    ModuleInstance& m = m_modules.at(size_t(module));
    const ModuleDefinition& d = *m.definition;
    // A table's row P_30[2] changes what reads the table P_30.
    const int changed = d.IndexOf(field.left(field.indexOf(u'[')));
    if (changed < 0)
        return;
    // The formula fields reached from the changed one, evaluated in the form's order.
    std::vector<char> reached(d.fields.size(), 0);
    std::vector<int> pending{changed};
    while (!pending.empty()) {
        const int f = pending.back();
        pending.pop_back();
        for (const int dependent : d.dependents[size_t(f)])
            if (!reached[size_t(dependent)]) {
                reached[size_t(dependent)] = 1;
                pending.push_back(dependent);
            }
    }
    for (const int f : d.evaluationOrder)
        if (reached[size_t(f)])
            evaluate(m, f);
    m_xmlReady = false;
}

void TSilnikFormularzy::Check()
{
    QList<FormMessage> messages;
    auto add = [&](const QString& type, const QString& field, const QString& text, const QString& description = {}) {
        messages.append({RulesSource, type, field, text, description, field, QString(), QString()});
    };
    for (const auto& m : m_modules) {
        const ModuleDefinition& d = *m.definition;
        for (const auto& f : d.fields) {
            const QString value = f.table ? QString() : m.Value(f.name);
            if (value.trimmed().isEmpty()) {
                if (f.required && !f.table)
                    add(QStringLiteral("E"), f.name, QStringLiteral("Pole %1 (%2) musi być wypełnione").arg(f.name, f.label));
                continue;
            }
            if (f.IsNumber()) {
                const auto number = Decimal::Parse(value);
                if (!number) {
                    add(QStringLiteral("E"), f.name, QStringLiteral("Pole %1 musi zawierać liczbę").arg(f.name));
                    continue;
                }
                if (!f.minimum.isEmpty() && *number < Decimal::FromText(f.minimum))
                    add(QStringLiteral("E"), f.name,
                        QStringLiteral("Wartość pola %1 nie może być mniejsza niż %2").arg(f.name, f.minimum));
                if (!f.maximum.isEmpty() && *number > Decimal::FromText(f.maximum))
                    add(QStringLiteral("E"), f.name,
                        QStringLiteral("Wartość pola %1 nie może być większa niż %2").arg(f.name, f.maximum));
            }
            if (!f.pattern.isEmpty()) {
                const QRegularExpression re(QRegularExpression::anchoredPattern(f.pattern));
                if (!re.match(value).hasMatch())
                    add(QStringLiteral("E"), f.name, QStringLiteral("Pole %1 ma niewłaściwą postać").arg(f.name));
            }
            if (!f.values.isEmpty() && !f.values.contains(value))
                add(QStringLiteral("E"), f.name,
                    QStringLiteral("Pole %1 może przyjąć tylko wartości: %2").arg(f.name, f.values.join(QStringLiteral(", "))));
        }
        Formula::Values values;
        values.positions = &m.numbers;
        values.tableSum = [this, &m](int i) { return tableSum(m, i); };
        for (const auto& c : d.checks)
            if (c.condition->Evaluate(values).IsZero())
                add(QString(c.type), c.field, c.message, c.description);
    }
    replaceMessages(RulesSource, messages);
}

QString TSilnikFormularzy::buildXml()
{
    QString xml;
    if (m_modules.empty())
        return xml;
    const FormDefinition& form = *m_modules.front().form;
    const FormHeader header = form.Header(m_context);
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(header.xmlNamespace);
    w.writeStartElement(header.xmlNamespace, form.rootElement);
    // The elements open below the root, so the next position's path shares what it can.
    QStringList open;
    auto moveTo = [&](const QStringList& parents) {
        int common = 0;
        while (common < open.size() && common < parents.size() && open[common] == parents[common])
            ++common;
        while (open.size() > common) {
            w.writeEndElement();
            open.removeLast();
        }
        for (int i = common; i < parents.size(); ++i) {
            w.writeStartElement(header.xmlNamespace, parents[i]);
            open.append(parents[i]);
            for (const auto& [attribute, text] : form.elementAttributes.value(open.join(u'/')))
                w.writeAttribute(attribute, text);
            if (open.size() == 1 && parents[i] == u"Naglowek") {
                w.writeStartElement(header.xmlNamespace, form.codeElement);
                w.writeAttribute(QStringLiteral("kodSystemowy"), header.systemCode);
                for (const auto& [attribute, text] : form.codeAttributes)
                    w.writeAttribute(attribute, text);
                w.writeAttribute(QStringLiteral("wersjaSchemy"), form.schemaVersion);
                w.writeCharacters(header.formCode);
                w.writeEndElement();
                w.writeTextElement(header.xmlNamespace, form.variantElement, header.variant);
            }
        }
    };
    auto element = [&](const FieldDefinition& f, const QString& value) {
        if (value.trimmed().isEmpty())
            return;
        QStringList path = f.xmlPath.split(u'/', Qt::SkipEmptyParts);
        const QString leaf = path.takeLast();
        moveTo(path);
        w.writeStartElement(header.xmlNamespace, leaf);
        for (const auto& [attribute, text] : f.xmlAttributes)
            w.writeAttribute(attribute, text);
        const auto number = f.IsNumber() ? Decimal::Parse(value) : std::nullopt;
        w.writeCharacters(number ? number->ToText(f.Places()) : value);
        w.writeEndElement();
    };
    // Tables sharing a row element: row n of each inside one element, rows in their numbers'
    // order, a row without any value left out.
    QSet<QString> writtenRows;
    auto writeRows = [&](const ModuleInstance& m, const QString& rowPath) {
        std::vector<const FieldDefinition*> columns;
        for (const auto& f : m.definition->fields)
            if (f.rowPath == rowPath)
                columns.push_back(&f);
        int rows = 0;
        for (const auto& [name, value] : m.values) {
            const int bracket = name.indexOf(u'[');
            if (bracket <= 0 || !name.endsWith(u']'))
                continue;
            const int field = m.definition->IndexOf(name.left(bracket));
            if (field >= 0 && m.definition->fields[size_t(field)].rowPath == rowPath)
                rows = std::max(rows, QStringView(name).mid(bracket + 1, name.size() - bracket - 2).toInt());
        }
        QStringList parent = rowPath.split(u'/', Qt::SkipEmptyParts);
        parent.removeLast();
        for (int row = 1; row <= rows; ++row) {
            const QString suffix = QStringLiteral("[%1]").arg(row);
            bool any = false;
            for (const FieldDefinition* f : columns)
                any = any || !m.Value(f->name + suffix).trimmed().isEmpty();
            if (!any)
                continue;
            moveTo(parent);
            for (const FieldDefinition* f : columns)
                element(*f, m.Value(f->name + suffix));
        }
    };
    // Every official form opens with its header, also one whose positions are all further on.
    moveTo({QStringLiteral("Naglowek")});
    for (const auto& m : m_modules)
        for (const auto& f : m.definition->fields) {
            if (f.xmlPath.isEmpty())
                continue;
            if (f.table && !f.rowPath.isEmpty()) {
                if (!writtenRows.contains(f.rowPath)) {
                    writtenRows.insert(f.rowPath);
                    writeRows(m, f.rowPath);
                }
            } else if (f.table) {
                const QString prefix = f.name + u'[';
                for (const auto& [name, value] : m.values)
                    if (name.startsWith(prefix))
                        element(f, value);
            } else {
                element(f, m.Value(f.name));
            }
        }
    moveTo({});
    w.writeEndElement();
    w.writeEndDocument();

    QList<FormMessage> messages;
    if (!header.schemaPath.isEmpty()) {
        for (const auto& e : ValidateAgainstSchema(xml.toUtf8(), header.schemaPath))
            messages.append({SchemaSource, QStringLiteral("V"), e.element,
                             e.element.isEmpty() ? e.text : QStringLiteral("Pozycja %1: %2").arg(e.element, e.text),
                             e.text, e.element, QString(), QString()});
    }
    replaceMessages(SchemaSource, messages);
    return xml;
}

namespace {
std::unique_ptr<TSilnikFormularzy>& engineSlot()
{
    static std::unique_ptr<TSilnikFormularzy> engine;
    return engine;
}
} // namespace

TSilnikFormularzy& SilnikFormularzy()
{
    auto& e = engineSlot();
    if (!e)
        e = std::make_unique<TSilnikFormularzy>();
    return *e;
}

void ResetSilnikFormularzy() { engineSlot().reset(); }

} // namespace dormo::forms
