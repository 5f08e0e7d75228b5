#include "database/procedures/Rights.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

QString AccessGrantedCondition(const QString& objectExpression)
{
    // Full access of any group first: it does not depend on the object, so the engine answers it
    // once for a whole statement and asks about the objects only without it.
    return QStringLiteral("(exists ("
                          " select 1 from KP_DOSTEP D"
                          " join KP_GRUPA_UZYTKOWNIK GU on GU.ID_GRUPY = D.ID_GRUPY"
                          " where GU.ID_UZYTKOWNIKA = :uzytkownik and upper(D.KOD) = upper(:kod) and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 1)"
                          " or exists ("
                          " select 1 from KP_DOSTEP D"
                          " join KP_GRUPA_UZYTKOWNIK GU on GU.ID_GRUPY = D.ID_GRUPY"
                          " where GU.ID_UZYTKOWNIKA = :uzytkownik and upper(D.KOD) = upper(:kod) and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 2"
                          " and exists ("
                          "  select 1 from KP_DOSTEP W where W.KOD = D.KOD and W.ID_GRUPY = D.ID_GRUPY"
                          "  and W.RODZAJ_DOSTEPU = 2 and (W.ID2 = -1 or (W.ID2 <> 0 and W.ID2 = ") +
           objectExpression + QStringLiteral(")))))");
}

namespace {

const QStringList kRightsParameters = {QStringLiteral("@Kod"), QStringLiteral("@IdObiektu"),
                                 QStringLiteral("@IdUzytkownika")};

// A conditional grant needs a row for the object asked for or one for all objects; target 0 (no
// company or partner in question) is matched only by -1, so a list of chosen objects never
// opens the empty context.
const QString kDecision = QStringLiteral("select case when ") + AccessGrantedCondition(QStringLiteral(":obiekt")) +
                          QStringLiteral(" then 1 else 0 end as WYNIK");

// A code that names no right (empty, or an operation suffix alone such as ".Usu") cannot be given
// to or taken from a group in the rights editor, so no group could ever be refused it: it is
// granted to the members of the administrators' group only.
const QString kUnguardedDecision =
    QStringLiteral("select case when exists (select 1 from KP_GRUPA_UZYTKOWNIK GU"
                   " where GU.ID_UZYTKOWNIKA = :uzytkownik and GU.ID_GRUPY = :administratorzy) then 1 else 0 end as WYNIK");

bool isUnguardedCode(const QString& code)
{
    return code.isEmpty() || code.startsWith(QLatin1Char('.'));
}

void decide(db::ProcedureCall& call)
{
    const QString code = call.Arg(kRightsParameters[0]).toString();
    const qint64 target = call.IntArg(kRightsParameters[1]);
    const qint64 user = call.IntArg(kRightsParameters[2]);
    const QVariant result =
        isUnguardedCode(code)
            ? call.Connection.Scalar(kUnguardedDecision, {{QStringLiteral("uzytkownik"), user},
                                                          {QStringLiteral("administratorzy"), AdministratorsGroup}})
            : call.Connection.Scalar(kDecision, {{QStringLiteral("kod"), code},
                                                 {QStringLiteral("obiekt"), target},
                                                 {QStringLiteral("uzytkownik"), user}});
    db::RowSet rows;
    rows.columns = {QStringLiteral("WYNIK")};
    rows.AddRow({result.toInt()});
    call.Results.push_back(std::move(rows));
}

} // namespace

int ActiveAdministratorsWithout(TADOConnection& connection, const QList<int>& users)
{
    QVariantMap values{{QStringLiteral("grupa"), AdministratorsGroup}};
    QStringList names;
    for (int user : users) {
        const QString name = QStringLiteral("u%1").arg(names.size());
        names << QLatin1Char(':') + name;
        values.insert(name, user);
    }
    const QString without =
        names.isEmpty() ? QString() : QStringLiteral(" and U.ID not in (") + names.join(QLatin1Char(',')) + u')';
    const QVariant count = connection.Scalar(QStringLiteral("select count(*) from KP_GRUPA_UZYTKOWNIK GU"
                                                            " join KP_UZYTKOWNIK U on U.ID = GU.ID_UZYTKOWNIKA"
                                                            " where GU.ID_GRUPY = :grupa and U.AKTYWNY = 1") +
                                                 without,
                                             values);
    return count.toInt();
}

void RegisterRightsProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_DostepDoAkcjiZGrupami"), kRightsParameters, decide});
}

} // namespace dormo::database
