#include "platform/forms/FormDefinition.h"

#include <mutex>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/forms/FormError.h"

namespace dormo::forms {

namespace {

FieldKind kindFromText(const QString& text, const QString& field)
{
    static const QHash<QString, FieldKind> kinds = {
        {QStringLiteral("grosze"), FieldKind::Grosze},   {QStringLiteral("zlote"), FieldKind::Zlote},
        {QStringLiteral("calkowita"), FieldKind::Calkowita}, {QStringLiteral("tekst"), FieldKind::Tekst},
        {QStringLiteral("data"), FieldKind::Data},       {QStringLiteral("wybor"), FieldKind::Wybor},
        {QStringLiteral("flaga"), FieldKind::Flaga},
    };
    const auto it = kinds.constFind(text.isEmpty() ? QStringLiteral("tekst") : text);
    if (it == kinds.constEnd())
        throw FormError(QStringLiteral("Pole %1 ma nieznany rodzaj \"%2\"").arg(field, text));
    return *it;
}

// A number given in the file as JSON number or text, kept as text.
QString textOf(const QJsonValue& v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Orders the formula fields so each follows those it reads; a cycle refuses the file and names
// the fields in it.
void orderFormulas(ModuleDefinition& m)
{
    const int n = int(m.fields.size());
    m.dependents.assign(size_t(n), {});
    for (int i = 0; i < n; ++i)
        if (m.formulas[size_t(i)])
            for (const int d : m.formulas[size_t(i)]->Dependencies())
                m.dependents[size_t(d)].push_back(i);

    enum Mark { Unseen, Open, Done };
    std::vector<Mark> marks(size_t(n), Unseen);
    std::vector<int> path;
    // Depth-first over "reads", iteratively so a long chain of formulas cannot exhaust the stack.
    for (int start = 0; start < n; ++start) {
        if (!m.formulas[size_t(start)] || marks[size_t(start)] != Unseen)
            continue;
        std::vector<std::pair<int, size_t>> stack{{start, 0}};
        marks[size_t(start)] = Open;
        path.assign(1, start);
        while (!stack.empty()) {
            auto& [field, next] = stack.back();
            const auto& reads = m.formulas[size_t(field)]->Dependencies();
            if (next < reads.size()) {
                const int d = reads[next++];
                if (!m.formulas[size_t(d)] || marks[size_t(d)] == Done)
                    continue;
                if (marks[size_t(d)] == Open) {
                    QStringList cycle;
                    const auto from = std::find(path.begin(), path.end(), d);
                    for (auto it = from; it != path.end(); ++it)
                        cycle << m.fields[size_t(*it)].name;
                    cycle << m.fields[size_t(d)].name;
                    throw FormError(QStringLiteral("Formuły pól tworzą cykl: %1").arg(cycle.join(QStringLiteral(" → "))));
                }
                marks[size_t(d)] = Open;
                path.push_back(d);
                stack.emplace_back(d, 0);
            } else {
                marks[size_t(field)] = Done;
                m.evaluationOrder.push_back(field);
                path.pop_back();
                stack.pop_back();
            }
        }
    }
}

ModuleDefinition parseModule(const QJsonObject& o)
{
    ModuleDefinition m;
    m.name = o.value(QStringLiteral("nazwa")).toString();
    m.title = o.value(QStringLiteral("tytul")).toString();
    if (m.name.isEmpty())
        throw FormError(QStringLiteral("Moduł formularza nie ma nazwy"));
    for (const QJsonValue sv : o.value(QStringLiteral("sekcje")).toArray()) {
        const QJsonObject s = sv.toObject();
        const QString section = s.value(QStringLiteral("tytul")).toString();
        m.sections << section;
        for (const QJsonValue fv : s.value(QStringLiteral("pola")).toArray()) {
            const QJsonObject f = fv.toObject();
            FieldDefinition d;
            d.name = f.value(QStringLiteral("nazwa")).toString();
            if (d.name.isEmpty())
                throw FormError(QStringLiteral("Pole w sekcji \"%1\" nie ma nazwy").arg(section));
            if (m.names.index.contains(d.name))
                throw FormError(QStringLiteral("Pole %1 występuje dwa razy").arg(d.name));
            d.label = f.value(QStringLiteral("etykieta")).toString();
            d.kind = kindFromText(f.value(QStringLiteral("rodzaj")).toString(), d.name);
            d.table = f.value(QStringLiteral("tabela")).toBool();
            d.source = f.value(QStringLiteral("zrodlo")).toString();
            d.formulaText = f.value(QStringLiteral("formula")).toString();
            d.xmlPath = f.value(QStringLiteral("xml")).toString();
            d.rowPath = f.value(QStringLiteral("wiersz")).toString();
            if (!d.rowPath.isEmpty() && (!d.table || !d.xmlPath.startsWith(d.rowPath + u'/')))
                throw FormError(QStringLiteral("Pole %1: wiersz %2 nie jest elementem nad jego pozycją w tabeli")
                                    .arg(d.name, d.rowPath));
            const QJsonObject attributes = f.value(QStringLiteral("atrybuty")).toObject();
            for (auto it = attributes.begin(); it != attributes.end(); ++it)
                d.xmlAttributes.append({it.key(), it.value().toString()});
            d.required = f.value(QStringLiteral("wymagane")).toBool();
            d.minimum = textOf(f.value(QStringLiteral("min")));
            d.maximum = textOf(f.value(QStringLiteral("max")));
            d.pattern = f.value(QStringLiteral("wzorzec")).toString();
            for (const QJsonValue v : f.value(QStringLiteral("wartosci")).toArray())
                d.values << textOf(v);
            d.amountColumn = f.value(QStringLiteral("kolumnaKwoty")).toString();
            d.section = section;
            m.names.index.insert(d.name, int(m.fields.size()));
            if (d.table)
                m.names.isTable.insert(d.name, true);
            m.fields.push_back(std::move(d));
        }
    }
    for (const auto& f : m.fields)
        m.formulas.push_back(f.formulaText.isEmpty() ? nullptr
                                                     : std::make_unique<Formula>(f.formulaText, m.names));
    orderFormulas(m);
    for (const QJsonValue cv : o.value(QStringLiteral("kontrole")).toArray()) {
        const QJsonObject c = cv.toObject();
        CrossCheck check;
        check.condition = std::make_unique<Formula>(c.value(QStringLiteral("warunek")).toString(), m.names);
        const QString type = c.value(QStringLiteral("typ")).toString(QStringLiteral("E"));
        check.type = type.isEmpty() ? QChar(u'E') : type.at(0);
        check.field = c.value(QStringLiteral("pole")).toString();
        check.message = c.value(QStringLiteral("komunikat")).toString();
        check.description = c.value(QStringLiteral("opis")).toString();
        m.checks.push_back(std::move(check));
    }
    for (const QJsonValue bv : o.value(QStringLiteral("przyciski")).toArray()) {
        const QJsonObject b = bv.toObject();
        ButtonDefinition button{b.value(QStringLiteral("nazwa")).toString(), b.value(QStringLiteral("akcja")).toString()};
        for (const QJsonValue a : b.value(QStringLiteral("argumenty")).toArray())
            button.arguments << a.toString();
        for (const QJsonValue t : b.value(QStringLiteral("pola")).toArray()) {
            button.targets << t.toString();
            if (m.IndexOf(button.targets.last()) < 0)
                throw FormError(QStringLiteral("Przycisk \"%1\" wpisuje odpowiedź w nieznane pole %2")
                                    .arg(button.name, button.targets.last()));
        }
        button.answerInGrosze = b.value(QStringLiteral("wynikWGroszach")).toBool();
        m.buttons.push_back(std::move(button));
    }
    return m;
}

struct CacheEntry
{
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const FormDefinition> definition;
};

} // namespace

FormHeader FormDefinition::Header(const QHash<QString, QString>& context) const
{
    if (!alternativeContext.isEmpty() && context.value(alternativeContext) == u"1")
        return alternative;
    return {formCode, systemCode, variant, xmlNamespace, schemaPath};
}

const ModuleDefinition* FormDefinition::Module(const QString& name) const
{
    for (const auto& m : modules)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

QString MissingFormFileMessage(const QString& filePath)
{
    return QStringLiteral("Nie znaleziono pliku ") + filePath +
           QStringLiteral(".\r\nDeklaracja lub formularz nie może być przygotowany.");
}

std::shared_ptr<const FormDefinition> ParseFormDefinition(const QByteArray& json, const QString& filePath)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        throw FormError(QStringLiteral("Plik formularza %1 nie jest poprawny: %2 (znak %3)")
                            .arg(filePath, error.errorString())
                            .arg(error.offset));
    const QJsonObject o = document.object();
    auto d = std::make_shared<FormDefinition>();
    d->filePath = filePath;
    d->formCode = o.value(QStringLiteral("formularz")).toString();
    d->systemCode = o.value(QStringLiteral("kodSystemowy")).toString();
    d->schemaVersion = o.value(QStringLiteral("wersjaSchemy")).toString();
    d->versionNumber = o.value(QStringLiteral("NumerWersji")).toInt();
    d->variant = textOf(o.value(QStringLiteral("wariant")));
    d->xmlNamespace = o.value(QStringLiteral("namespace")).toString();
    d->rootElement = o.value(QStringLiteral("korzen")).toString(QStringLiteral("Deklaracja"));
    const auto schemaOf = [&filePath](const QJsonObject& from) {
        const QString schema = from.value(QStringLiteral("schemat")).toString();
        return schema.isEmpty() ? QString() : QFileInfo(filePath).dir().absoluteFilePath(schema);
    };
    d->schemaPath = schemaOf(o);
    const QJsonObject header = o.value(QStringLiteral("naglowek")).toObject();
    d->codeElement = header.value(QStringLiteral("kod")).toString(d->codeElement);
    d->variantElement = header.value(QStringLiteral("wariant")).toString(d->variantElement);
    const QJsonObject codeAttributes = header.value(QStringLiteral("atrybuty")).toObject();
    for (auto it = codeAttributes.begin(); it != codeAttributes.end(); ++it)
        d->codeAttributes.append({it.key(), it.value().toString()});
    const QJsonObject elements = o.value(QStringLiteral("elementy")).toObject();
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        const QJsonObject attributes = it.value().toObject();
        for (auto a = attributes.begin(); a != attributes.end(); ++a)
            d->elementAttributes[it.key()].append({a.key(), a.value().toString()});
    }
    const QJsonObject alternative = o.value(QStringLiteral("odmiana")).toObject();
    d->alternativeContext = alternative.value(QStringLiteral("kontekst")).toString();
    if (!d->alternativeContext.isEmpty())
        d->alternative = {alternative.value(QStringLiteral("formularz")).toString(d->formCode),
                          alternative.value(QStringLiteral("kodSystemowy")).toString(d->systemCode),
                          textOf(alternative.value(QStringLiteral("wariant"))),
                          alternative.value(QStringLiteral("namespace")).toString(d->xmlNamespace),
                          schemaOf(alternative)};
    try {
        for (const QJsonValue mv : o.value(QStringLiteral("moduly")).toArray())
            d->modules.push_back(parseModule(mv.toObject()));
    } catch (const FormError& e) {
        throw FormError(QStringLiteral("Plik formularza %1 nie może być użyty. %2").arg(filePath, e.Message));
    }
    if (d->modules.empty())
        throw FormError(QStringLiteral("Plik formularza %1 nie ma żadnego modułu").arg(filePath));
    return d;
}

std::shared_ptr<const FormDefinition> LoadFormDefinition(const QString& filePath)
{
    static std::mutex mutex;
    static QHash<QString, CacheEntry> cache;
    const QFileInfo info(filePath);
    if (!info.isFile())
        throw FormError(MissingFormFileMessage(QDir::toNativeSeparators(filePath)));
    const std::lock_guard lock(mutex);
    CacheEntry& entry = cache[info.absoluteFilePath()];
    if (entry.definition && entry.modified == info.lastModified() && entry.size == info.size())
        return entry.definition;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FormError(QStringLiteral("Nie można odczytać pliku %1: %2").arg(filePath, file.errorString()));
    entry.definition = ParseFormDefinition(file.readAll(), filePath);
    entry.modified = info.lastModified();
    entry.size = info.size();
    return entry.definition;
}

} // namespace dormo::forms
