#pragma once
// The stored procedures the program calls by name are written in C++ and registered here with
// the names of their parameters. A call runs on the caller's connection, so it joins the
// caller's transaction and sees its uncommitted rows.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

class TADOConnection;
class TParameters;

namespace dormo::db {

class ProcedureCall
{
public:
    ProcedureCall(TADOConnection& connection, TParameters& parameters)
        : Connection(connection), Parameters(parameters)
    {
    }

    // The value of an argument by name ("@" optional); a missing argument reads as null.
    QVariant Arg(const QString& name) const;
    // The same as an integer; raises EADOError when it is missing or not a whole number, so a
    // value never reaches a statement unchecked.
    qint64 IntArg(const QString& name) const;
    // The same as a date: a date value or its ISO text; raises EADOError for anything else.
    TDateTime DateArg(const QString& name) const;
    // Sets an output parameter the caller created; ignored when the caller did not ask for it.
    void SetOutput(const QString& name, const QVariant& value);

    TADOConnection& Connection;
    TParameters& Parameters;
    std::vector<RowSet> Results;
    QVariant ReturnValue;
};

struct Procedure
{
    QString name;
    QStringList parameters;
    std::function<void(ProcedureCall&)> body;
};

void RegisterProcedure(Procedure procedure);
// Finds a procedure by name: without case, a "dbo." prefix or a ";1" group suffix.
const Procedure* FindProcedure(const QString& name);
// The procedure a caller is about to run. A name nobody registered raises EADOError and is
// reported to the hook first: the test programs fail the test that made such a call, since the
// program's own callers may only log the error.
const Procedure& RequireProcedure(const QString& name);
// Returns the hook it replaces.
std::function<void(const QString& name)> SetMissingProcedureHook(std::function<void(const QString& name)> hook);
// Runs it; the return value goes to a "@RETURN_VALUE" parameter when the caller made one.
std::vector<RowSet> CallProcedure(TADOConnection& connection, const Procedure& procedure, TParameters& parameters);

} // namespace dormo::db
