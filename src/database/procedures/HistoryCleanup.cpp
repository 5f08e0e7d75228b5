#include "database/procedures/HistoryCleanup.h"

#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"

namespace dormo::database {

namespace {

void deleteOldHistory(db::ProcedureCall& call)
{
    const qint64 months = call.IntArg(QStringLiteral("@IloscMiesiecy"));
    // Nothing sensible to keep with no months at all: a count below one removes nothing.
    if (months < 1) return;
    // The modification time is stored as the text of a date-time, so the bound limit is too.
    const TDateTime limit(
        QDateTime::currentDateTime().addMonths(-static_cast<int>(qMin<qint64>(months, 12000))));
    call.Connection.Exec(QStringLiteral("delete from KP_HISTORIA where DataModyfikacji < :granica"),
                         {{QStringLiteral("granica"), QVariant::fromValue(limit)}});
}

} // namespace

void RegisterHistoryCleanupProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_UsunHistorie"), {QStringLiteral("@IloscMiesiecy")}, deleteOldHistory});
}

} // namespace dormo::database
