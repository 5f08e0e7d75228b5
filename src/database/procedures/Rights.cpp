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
                          " where GU.ID_UZYTKOWNIKA = :uzytkownik and D.KOD = :kod and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 1)"
                          " or exists ("
                          " select 1 from KP_DOSTEP D"
                          " join KP_GRUPA_UZYTKOWNIK GU on GU.ID_GRUPY = D.ID_GRUPY"
                          " where GU.ID_UZYTKOWNIKA = :uzytkownik and D.KOD = :kod and D.ID2 = 0 and D.RODZAJ_DOSTEPU = 2"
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

// A kind without a right code of its own (a dictionary such as the standard remarks) is asked for
// under the operation suffix alone: the empty code to open its list, ".Dod", ".Edy", ".Usu",
// ".Konf", ".DrWid". No group can be given or refused such a code, so it is granted to every
// user who belongs to a group, which is what signing in requires.
const QString kUnguardedDecision =
    QStringLiteral("select case when exists (select 1 from KP_GRUPA_UZYTKOWNIK GU"
                   " where GU.ID_UZYTKOWNIKA = :uzytkownik) then 1 else 0 end as WYNIK");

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
            ? call.Connection.Scalar(kUnguardedDecision, {{QStringLiteral("uzytkownik"), user}})
            : call.Connection.Scalar(kDecision, {{QStringLiteral("kod"), code},
                                                 {QStringLiteral("obiekt"), target},
                                                 {QStringLiteral("uzytkownik"), user}});
    db::RowSet rows;
    rows.columns = {QStringLiteral("WYNIK")};
    rows.AddRow({result.toInt()});
    call.Results.push_back(std::move(rows));
}

} // namespace

void RegisterRightsProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_DostepDoAkcjiZGrupami"), kRightsParameters, decide});
}

} // namespace dormo::database
