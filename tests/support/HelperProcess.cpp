#include "support/HelperProcess.h"

#include <iostream>

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/ScriptedUi.h"

bool StartHelperTest(QProcess& process, const char* helperTest,
                     const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    process.setProcessEnvironment(variables);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + QString::fromLatin1(helperTest),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    return process.waitForStarted(-1);
}

bool ReadHelperOutputUntil(QProcess& process, QByteArray& output, const QByteArray& marker)
{
    while (!output.contains(marker)) {
        if (!process.waitForReadyRead(-1)) return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

namespace {
const char* const kStatementsHelper = "OtherProgram.DISABLED_RunsTheStatementsItIsGiven";
const QChar kStatementSeparator(u'\x1e');
} // namespace

void RunStatementsInAnotherProgram(const QString& databasePath, const QStringList& statements)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(StartHelperTest(helper, kStatementsHelper,
                                {{QStringLiteral("DORMO_OTHER_DB"), databasePath},
                                 {QStringLiteral("DORMO_OTHER_SQL"), statements.join(kStatementSeparator)}}));
    QByteArray output;
    const bool done = ReadHelperOutputUntil(helper, output, "DORMO-DONE");
    helper.waitForFinished(-1);
    output += helper.readAllStandardOutput();
    EXPECT_TRUE(done) << output.toStdString();
    EXPECT_EQ(helper.exitCode(), 0) << output.toStdString();
}

// The other program of RunStatementsInAnotherProgram.
TEST(OtherProgram, DISABLED_RunsTheStatementsItIsGiven)
{
    const QString database = qEnvironmentVariable("DORMO_OTHER_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by RunStatementsInAnotherProgram";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    for (const QString& statement : qEnvironmentVariable("DORMO_OTHER_SQL").split(kStatementSeparator))
        DataM->EditConnection->Exec(statement);
    std::cout << "DORMO-DONE" << std::endl;
    StopTestProgram();
}
