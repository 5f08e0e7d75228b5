#include "dormo/core/Statuses.h"

#include "dormo/core/Data.h"
#include "dormo/core/Tex.h"
#include "platform/db/ADOCommand.h"

namespace {

void runStatusProcedure(const QString& procedure, int type, int id, int status)
{
    TADOCommand command;
    command.SetConnection(DataM->EC->Connection());
    command.CommandType = cmdStoredProc;
    command.SetCommandText(procedure);
    TParameters* parameters = command.Parameters();
    parameters->CreateParameter(QStringLiteral("@TypObiektu"), ftInteger, pdInput, 0, type);
    parameters->CreateParameter(QStringLiteral("@IDObiektu"), ftInteger, pdInput, 0, id);
    parameters->CreateParameter(QStringLiteral("@Status"), ftInteger, pdInput, 0, status);
    Tex run(&command);
}

} // namespace

void SetObjectStatus(int type, int status, int id)
{
    runStatusProcedure(QStringLiteral("KP_UstawStatusObiektu"), type, id, status);
}

void RemoveObjectStatus(int type, int status, int id)
{
    runStatusProcedure(QStringLiteral("KP_UsunStatusObiektu"), type, id, status);
}
