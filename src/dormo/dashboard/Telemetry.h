#pragma once
// The usage log: each use of a right by the signed-in user is recorded in the database as an
// event with the right's code, for users who consented to it. Recording never disturbs the
// caller: a failure is written to the event log and the caller goes on.

#include <QString>

// Records one event with the code on the data module's editing connection, inside any
// transaction open there (a failure of its own rolls back only what it wrote).
void LogTelemetryEvent(const QString& code);

// The procedure KP_PR_TELEMETRIA_LOG and the rights check's report of every right used.
void InstallUsageLog();
