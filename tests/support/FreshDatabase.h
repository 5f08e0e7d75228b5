#pragma once
// A fresh program for every test: program-wide state reset, a program context, the scripted
// user installed, a new database in a temporary folder with the schema applied, the data
// module with its connections open, the real rights check installed and the administrator
// signed in.

#include <memory>

#include <QString>
#include <QVariant>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Registrations.h"
#include "support/ScriptedUi.h"

class TADOConnection;

class FreshDatabase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The database of the test: a file, or on a server the database's name.
    QString DatabasePath() const;
    QString TempPath() const { return m_dir.path(); }
    // The editing connection of the data module.
    TADOConnection& Db();
    // The first column of the query's first row as another workstation reads it, over a
    // connection of its own: only what was committed.
    QVariant CommittedScalar(const QString& sql, const QVariantMap& params = {});
    // Event-log entries written since the test started.
    QStringList NewLogLines() const;

    std::unique_ptr<ScriptedUi> Ui;

private:
    // The windows registered before the test: what the test registers goes with it.
    TRegistrations m_registrations = CurrentRegistrations();
    QTemporaryDir m_dir;
    mutable QString m_serverName;
    qsizetype m_logEntriesAtStart = 0;
};

// True when the tests run on a PostgreSQL server (DORMO_TEST_ENGINE=PostgreSQL) rather than on
// SQLite files; tests of one engine's own behaviour skip themselves on the other.
bool TestsRunOnServer();

// After a helper process holding locks in a transaction was killed: a file's locks end with the
// process, but the server ends the dead client's session a moment later. Waits (at most a minute)
// until no session of the database is left idle in a transaction; false when one still is.
bool WaitForKilledSessionsToEnd(TADOConnection& db);

// Makes every statement of the event ("insert", "update", "update of COLUMN" or "delete") on the
// table fail, on either engine, to show what a failing write leaves behind; AllowWrites takes the
// refusal back. Joined(sql): the first column of every row of the query, joined by commas.
void RefuseWrites(TADOConnection& db, const QString& table, const QString& event);
void AllowWrites(TADOConnection& db, const QString& table, const QString& event);
QString Joined(TADOConnection& db, const QString& sql);

// The administrator of a new database, and signing in as that user (what every test program
// starts with); a test that means another user sets TAktualnyUzytkownik itself.
inline constexpr int kAdministrator = 1000001;
void SignInAsAdministrator();

// Makes the template database the tests copy, for the engine the tests run on, unless it is
// made already; false when it could not be made (the failure is added to the running test).
bool PrepareTestTemplate();

// Sets a program up as FreshDatabase does, for tests that need it outside a fixture (a helper
// process of a two-process test, say). Returns false when the database could not be prepared.
bool StartTestProgram(const QString& databasePath);
// The same on a database another process of the test already prepared.
bool OpenTestProgram(const QString& databasePath);
void StopTestProgram();
