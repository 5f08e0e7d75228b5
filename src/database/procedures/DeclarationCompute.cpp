#include "database/procedures/DeclarationCompute.h"

#include <QHash>
#include <QJsonDocument>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

QHash<QString, DeclarationFamily>& families()
{
    static QHash<QString, DeclarationFamily> registry;
    return registry;
}

} // namespace

void DeclarationFamilyCall::SetValue(const QString& name, const QString& value, const QString& module)
{
    valueRows.AddRow({module, name, value});
}

void DeclarationFamilyCall::AddMessage(const QString& type, const QString& name, const QString& text,
                                       const QString& field, const QString& description)
{
    messageRows.AddRow({type, name, text, description, field});
}

void RegisterDeclarationFamily(const QString& procedure, DeclarationFamily family)
{
    families().insert(procedure.toUpper(), std::move(family));
}

void UnregisterDeclarationFamily(const QString& procedure) { families().remove(procedure.toUpper()); }

void RegisterDeclarationComputeProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_D_DeklaracjaOblicz"),
         {QStringLiteral("@NazwaProcedury"), QStringLiteral("@IdWlasciciela"), QStringLiteral("@DataOd"),
          QStringLiteral("@DataDo"), QStringLiteral("@Wartosci")},
         [](ProcedureCall& call) {
             DeclarationFamilyCall family{call.Connection,
                                          call.Arg(QStringLiteral("@NazwaProcedury")).toString().trimmed(),
                                          int(call.IntArg(QStringLiteral("@IdWlasciciela"))),
                                          call.Arg(QStringLiteral("@DataOd")).toString(),
                                          call.Arg(QStringLiteral("@DataDo")).toString(),
                                          QJsonDocument::fromJson(call.Arg(QStringLiteral("@Wartosci")).toString().toUtf8())
                                              .object()};
             if (!family.procedure.isEmpty()) {
                 const auto it = families().constFind(family.procedure.toUpper());
                 if (it == families().constEnd())
                     throw EADOError(QStringLiteral("Brak obliczeń deklaracji %1").arg(family.procedure));
                 (*it)(family);
             }
             call.Results.push_back(std::move(family.valueRows));
             call.Results.push_back(std::move(family.messageRows));
         }});
}

} // namespace dormo::database
