#include "platform/db/ProcedureRegistry.h"

#include <deque>
#include <utility>

#include <QHash>

#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

namespace {

// The procedures in the order registered, and each one's place by its normalised name (the
// registry is filled at every start, and a name is looked up at every call).
struct ProcedureRegistryData
{
    std::deque<Procedure> procedures;
    QHash<QString, std::size_t> places;
};

ProcedureRegistryData& procedureRegistry()
{
    static ProcedureRegistryData registry;
    return registry;
}

QString normalised(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        name = name.mid(4);
    const qsizetype semicolon = name.indexOf(u';');
    if (semicolon >= 0)
        name = name.left(semicolon);
    return name.toLower();
}

} // namespace

QVariant ProcedureCall::Arg(const QString& name) const
{
    if (TParameter* p = Parameters.FindParam(name))
        return p->Value;
    return {};
}

qint64 ProcedureCall::IntArg(const QString& name) const
{
    const QVariant value = Arg(name);
    bool ok = false;
    const qint64 number = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw EADOError(QStringLiteral("Parameter '%1' is not an integer").arg(name));
    return number;
}

TDateTime ProcedureCall::DateArg(const QString& name) const
{
    const QVariant value = Arg(name);
    if (value.metaType() == QMetaType::fromType<TDateTime>())
        return value.value<TDateTime>();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return TDateTime(value.toDate());
    if (const auto parsed = TDateTime::FromIsoText(value.toString()))
        return *parsed;
    throw EADOError(QStringLiteral("Parameter '%1' is not a date").arg(name));
}

void ProcedureCall::SetOutput(const QString& name, const QVariant& value)
{
    if (TParameter* p = Parameters.FindParam(name))
        p->Value = value;
}

void RegisterProcedure(Procedure procedure)
{
    ProcedureRegistryData& registry = procedureRegistry();
    const QString key = normalised(procedure.name);
    if (const auto known = registry.places.constFind(key); known != registry.places.constEnd()) {
        registry.procedures[*known] = std::move(procedure);
        return;
    }
    registry.places.insert(key, registry.procedures.size());
    registry.procedures.push_back(std::move(procedure));
}

const Procedure* FindProcedure(const QString& name)
{
    const ProcedureRegistryData& registry = procedureRegistry();
    const auto known = registry.places.constFind(normalised(name));
    return known != registry.places.constEnd() ? &registry.procedures[*known] : nullptr;
}

namespace {
std::function<void(const QString&)>& missingProcedureHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

std::function<void(const QString& name)> SetMissingProcedureHook(std::function<void(const QString& name)> hook)
{
    return std::exchange(missingProcedureHook(), std::move(hook));
}

const Procedure& RequireProcedure(const QString& name)
{
    if (const Procedure* procedure = FindProcedure(name))
        return *procedure;
    if (const auto& hook = missingProcedureHook())
        hook(name);
    throw EADOError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
}

std::vector<RowSet> CallProcedure(TADOConnection& connection, const Procedure& procedure, TParameters& parameters)
{
    ProcedureCall call(connection, parameters);
    procedure.body(call);
    for (int i = 0; i < parameters.Count(); ++i) {
        TParameter* p = parameters.Items(i);
        if (p->Direction == pdReturnValue || TParameters::SameName(p->Name, QStringLiteral("RETURN_VALUE")))
            p->Value = call.ReturnValue.isValid() ? call.ReturnValue : QVariant(0);
    }
    return std::move(call.Results);
}

} // namespace dormo::db
