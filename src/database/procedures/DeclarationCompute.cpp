#include "database/procedures/DeclarationCompute.h"

#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>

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

QJsonObject DeclarationFamilyCall::MainValues() const
{
    return values.isEmpty() ? QJsonObject() : values.constBegin().value().toObject();
}

void DeclarationFamilyCall::CompanyHeader(int type)
{
    auto rows = connection.Query(
        QStringLiteral("select coalesce(F.NIP, ''), coalesce(nullif(F.NAZWA_PELNA, ''), F.NAZWA), (select U.KOD_US "
                       "from kp_urzad_deklaracji UD join URZEDY U on U.ID_URZEDU = UD.id_urzedu where "
                       "UD.id_naglowka = F.ID_FIRMY and UD.id_typu_deklaracji = :typ) from FIRMA F where "
                       "F.ID_FIRMY = :firma"),
        {{QStringLiteral("firma"), ownerId}, {QStringLiteral("typ"), type}});
    if (!rows || rows->AtEnd())
        return;
    SetValue(QStringLiteral("NIP"), rows->Value(0).toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
    SetValue(QStringLiteral("PelnaNazwa"), rows->Value(1).toString().trimmed());
    if (type == 0)
        return;
    const QString code = rows->Value(2).toString().trimmed();
    if (!code.isEmpty())
        SetValue(QStringLiteral("KodUrzedu"), code);
    else if (MainValues().value(QStringLiteral("KodUrzedu")).toString().trimmed().isEmpty())
        AddMessage(QStringLiteral("W"), QStringLiteral("BrakUrzedu"),
                   QStringLiteral("Nie wskazano urzędu skarbowego, do którego składana jest deklaracja."),
                   QStringLiteral("KodUrzedu"), QStringLiteral("Wpisz kod urzędu albo wskaż urząd w konfiguracji deklaracji."));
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
