#include "database/procedures/HistoryCleanup.h"

#include <optional>

#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"

namespace dormo::database {

namespace {

// The time before which the history goes, the months back from now; none for a count below one
// (nothing sensible to keep with no months at all: it removes nothing).
std::optional<TDateTime> historyCleanupLimit(qint64 months)
{
    if (months < 1) return std::nullopt;
    return TDateTime(QDateTime::currentDateTime().addMonths(-static_cast<int>(qMin<qint64>(months, 12000))));
}

void deleteOldHistory(db::ProcedureCall& call)
{
    const std::optional<TDateTime> limit = historyCleanupLimit(call.IntArg(QStringLiteral("@IloscMiesiecy")));
    if (!limit) return;
    // The modification time is stored as the text of a date-time, so the bound limit is too.
    call.Connection.Exec(QStringLiteral("delete from KP_HISTORIA where DataModyfikacji < :granica"),
                         {{QStringLiteral("granica"), QVariant::fromValue(*limit)}});
}

} // namespace

bool OldHistoryExists(TADOConnection& connection, qint64 months)
{
    const std::optional<TDateTime> limit = historyCleanupLimit(months);
    if (!limit) return false;
    const db::Recordset rows =
        connection.Query(QStringLiteral("select 1 from KP_HISTORIA where DataModyfikacji < :granica limit 1"),
                         {{QStringLiteral("granica"), QVariant::fromValue(*limit)}});
    return rows && !rows->AtEnd();
}

void RegisterHistoryCleanupProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_UsunHistorie"), {QStringLiteral("@IloscMiesiecy")}, deleteOldHistory});
}

} // namespace dormo::database
