#include "dormo/dashboard/Telemetry.h"

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTelemetryProcedure = QStringLiteral("KP_PR_TELEMETRIA_LOG");
const QStringList kTelemetryParameters = {QStringLiteral("@IdUzytkownika"), QStringLiteral("@Kod")};

// The event is kept only for a user who consented to the usage log. Inside a transaction that
// has not written yet (an editor the user only looks at) the event waits for the transaction's
// own first write or its commit, so that recording it takes no lock another workstation would
// wait for; a rollback takes it back.
void telemetryLog(dormo::db::ProcedureCall& call)
{
    const QString code = call.Arg(kTelemetryParameters[1]).toString().left(100);
    call.Connection.ExecWhenTransactionWrites(
        QStringLiteral("insert into KP_TELEMETRIA_LOG (ID_UZYTKOWNIKA, KOD, DATA) "
                       "select ID, :kod, current_timestamp from KP_UZYTKOWNIK where ID = :id and TELEMETRIA_ZGODA = 1"),
        {{QStringLiteral("id"), call.IntArg(kTelemetryParameters[0])}, {QStringLiteral("kod"), code}},
        [code](const QString& message) {
            THandleException::SaveToEventLog(EADOError(message), QStringLiteral("Dziennik użycia: ") + code);
        });
}

} // namespace

void LogTelemetryEvent(const QString& code)
{
    TADOConnection* connection = DataM ? DataM->EditConnection : nullptr;
    if (!connection || !connection->Connected())
        return;
    // Inside the caller's transaction the event is written under a savepoint of its own: a
    // failure takes back the event only, and the caller's rollback takes the event with it.
    const bool nested = connection->InTransaction();
    try {
        if (nested)
            connection->BeginTrans();
        TADOCommand command;
        command.SetConnection(connection);
        command.CommandType = cmdStoredProc;
        command.SetCommandText(QStringLiteral("dbo.") + kTelemetryProcedure);
        command.Parameters()->CreateParameter(kTelemetryParameters[0], ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
        command.Parameters()->CreateParameter(kTelemetryParameters[1], ftString, pdInput, 100, code);
        command.Execute();
        if (nested)
            connection->CommitTrans();
    } catch (const Exception& e) {
        if (nested) {
            try {
                connection->RollbackTrans();
            } catch (const Exception& rollback) {
                THandleException::SaveToEventLog(rollback, QStringLiteral("Dziennik użycia: wycofanie zapisu"));
            }
        }
        THandleException::SaveToEventLog(e, QStringLiteral("Dziennik użycia: ") + code);
    }
}

void InstallUsageLog()
{
    dormo::db::RegisterProcedure({kTelemetryProcedure, kTelemetryParameters, telemetryLog});
    SetRightUseReport(&LogTelemetryEvent);
}
