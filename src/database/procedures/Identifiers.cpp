#include "database/procedures/Identifiers.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// One statement takes the number and moves the counter on, so no other writer can slip in
// between. The answer is the highest identifier in use; the caller adds one.
const QString kTakeNext =
    QStringLiteral("insert into KP_LICZNIK (ID_TYPU_OBIEKTU, OSTATNIE_ID) values (:typ, 1) "
                   "on conflict (ID_TYPU_OBIEKTU) do update set OSTATNIE_ID = KP_LICZNIK.OSTATNIE_ID + 1 "
                   "returning OSTATNIE_ID - 1");

void kpMax(db::ProcedureCall& call)
{
    const qint64 counter = call.IntArg(QStringLiteral("@TypObiektu"));
    call.Connection.Open();
    // The counter takes no part in the caller's pending transaction: an editor that only took
    // a number holds no lock. Inside a running write transaction it is taken there when the
    // connection is shared (no other writer can interleave), on a connection of its own
    // otherwise (so the counter's row is not locked until the editor closes).
    auto query = call.Connection.session()->RunInOwnTransaction(db::ParseSql(kTakeNext), {counter});
    if (!query->next()) throw EADOError(QStringLiteral("kp_max: no identifier for counter %1").arg(counter));
    const qint64 highest = query->value(0).toLongLong();
    query.reset(); // finished, so a write outside any transaction commits now

    db::RowSet rows;
    rows.columns = {QStringLiteral("MaxID")};
    rows.AddRow({highest});
    call.Results.push_back(std::move(rows));
}

} // namespace

void RegisterIdentifierProcedures()
{
    db::RegisterProcedure({QStringLiteral("kp_max"), {QStringLiteral("@TypObiektu")}, kpMax});
}

} // namespace dormo::database
