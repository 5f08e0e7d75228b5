#pragma once
// Tests that need a second program on the same database start this test program again, running
// only one helper test (kept disabled so the normal run skips it) with a few extra environment
// variables, and talk to it through its standard input and output.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

// Starts the helper test helperTest ("Suite.DISABLED_Name") of this test program; false when the
// process could not be started.
bool StartHelperTest(QProcess& process, const char* helperTest,
                     const QList<std::pair<QString, QString>>& environment);

// Reads the helper's standard output into output until it contains marker; false when the
// helper ended first.
bool ReadHelperOutputUntil(QProcess& process, QByteArray& output, const QByteArray& marker);

// Another program on the database of the test: opens it, runs the statements (each on its own,
// committed at once) and ends. Fails the test when the program could not run them all.
void RunStatementsInAnotherProgram(const QString& databasePath, const QStringList& statements);
