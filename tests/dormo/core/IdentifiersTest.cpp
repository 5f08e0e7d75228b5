// Identifiers of new records: the counters of kp_max never hand out one value twice, also to
// two processes at once, and an editor that only took a number holds no lock.
#include <algorithm>
#include <iostream>
#include <string>

#include <QProcess>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

using IdentifierTest = FreshDatabase;

TEST_F(IdentifierTest, EachCounterCountsOnItsOwn)
{
    EXPECT_EQ(DataM->NextMaxID(8), 0);
    EXPECT_EQ(DataM->NextMaxID(8), 1);
    EXPECT_EQ(DataM->NextMaxID(25), 0);
    EXPECT_EQ(DataM->NextMaxID(8), 2);
    EXPECT_EQ(DataM->NextMaxID(25), 1);
    // The procedure answers on the caller's connection as one row.
    auto rows = DataM->MaxValuesConnection->ExecProc(QStringLiteral("kp_max"), {8});
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 3);
}

TEST_F(IdentifierTest, ACounterIsACounterNumberNotText)
{
    EXPECT_THROW(
        DataM->MaxValuesConnection->ExecProc(QStringLiteral("kp_max"), {QStringLiteral("8; drop table X")}),
        EADOError);
    EXPECT_THROW(DataM->MaxValuesConnection->ExecProc(QStringLiteral("kp_max"), {}), EADOError);
}

TEST_F(IdentifierTest, ANumberTakenByAnEditorThatWroteNothingIsNotGivenBack)
{
    TADOConnection& edit = *DataM->EditConnection;
    edit.BeginTrans();
    const int taken = DataM->NextMaxID(8);
    // Taking it did not start the editor's write transaction: no lock is held meanwhile.
    EXPECT_FALSE(edit.session()->WriteTransactionOpen());
    edit.RollbackTrans();
    EXPECT_EQ(DataM->NextMaxID(8), taken + 1);
}

TEST_F(IdentifierTest, ANumberTakenInsideAWriteTransactionBelongsToIt)
{
    if (TestsRunOnServer())
        GTEST_SKIP() << "one physical connection only on SQLite; a server takes it on a connection of its own "
                        "(TwoWorkstationsTest)";
    // One physical connection: the number is taken in the editor's transaction, where no other
    // writer can interleave, and goes back with the rows that were to use it.
    TADOConnection& edit = *DataM->EditConnection;
    edit.BeginTrans();
    edit.Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (7, 'x')"));
    ASSERT_TRUE(edit.session()->WriteTransactionOpen());
    const int taken = DataM->NextMaxID(8);
    edit.RollbackTrans();
    EXPECT_EQ(DataM->NextMaxID(8), taken);
}

TEST_F(IdentifierTest, AFailedCallLeavesTheCounterDatasetClosedAndTheNextOneWorks)
{
    EXPECT_EQ(DataM->NextMaxID(30), 0);
    Db().Exec(QStringLiteral("alter table KP_LICZNIK rename to KP_LICZNIK_X"));
    EXPECT_THROW(DataM->NextMaxID(30), EADOError);
    auto* counter = DataM->findChild<TADODataSet*>(QStringLiteral("MaxValuesDataSet"));
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->Active());
    Db().Exec(QStringLiteral("alter table KP_LICZNIK_X rename to KP_LICZNIK"));
    EXPECT_EQ(DataM->NextMaxID(30), 1);
    EXPECT_EQ(DataM->findChildren<TADODataSet*>(QStringLiteral("MaxValuesDataSet")).size(), 1);
}

TEST_F(IdentifierTest, ACounterNeverHandsOutAnIdItsTablesAlreadyHold)
{
    // Rows written past the counter (a seed, an import, another program) push it on; a counter
    // already ahead of its tables stays ahead.
    struct Case
    {
        const char* written; // rows put into the counter's table beforehand
        int counter;
        int takenBefore; // numbers taken before the rows were written
        int expected;    // the answer; the new record takes expected + 1
    };
    const Case cases[] = {
        {"insert into KP_drzewo_filtrow (ID, ID_BROWSERA, NAZWA) values (40, 1, 'import')", 25, 0, 40},
        {"insert into KP_drzewo_filtrow (ID, ID_BROWSERA, NAZWA) values (3, 1, 'seed')", 25, 10, 10},
        {"insert into KP_drzewo_filtrow (ID, ID_BROWSERA, NAZWA) values (7, 1, 't');"
         "insert into KP_filtr (ID, ID_DRZEWA_FILTROW, NAZWA) values (12, 7, 'f')",
         26, 2, 12},
        // A counter with no table of its own counts alone.
        {"insert into KP_drzewo_filtrow (ID, ID_BROWSERA, NAZWA) values (90, 1, 'x')", 8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        for (const char* table : {"KP_filtr", "KP_drzewo_filtrow", "KP_LICZNIK"})
            Db().Exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        for (int i = 0; i < c.takenBefore; ++i)
            DataM->NextMaxID(c.counter);
        for (const QString& sql : QString::fromLatin1(c.written).split(u';'))
            Db().Exec(sql);
        EXPECT_EQ(DataM->NextMaxID(c.counter), c.expected);
        EXPECT_EQ(DataM->NextMaxID(c.counter), c.expected + 1);
    }
}

const char* const kIdentifierHelperTest = "IdentifierHelper.DISABLED_AllocatesForAnotherProcess";
constexpr int kPerProcess = 150;

QList<int> idsIn(const QByteArray& output)
{
    QList<int> ids;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("DORMO-ID ")) ids.append(line.mid(9).trimmed().toInt());
    }
    return ids;
}

TEST_F(IdentifierTest, TwoProcessesTakingNumbersAtOnceNeverGetTheSameOne)
{
    QProcess helper;
    ASSERT_TRUE(StartHelperTest(helper, kIdentifierHelperTest,
                                {{QStringLiteral("DORMO_ALLOCATE_DB"), DatabasePath()},
                                 {QStringLiteral("DORMO_ALLOCATE_COUNT"), QString::number(kPerProcess)}}));

    // Both start taking numbers together: the helper waits for the word once it is ready.
    QByteArray output;
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-READY")) << output.toStdString();
    helper.write("go\n");
    ASSERT_TRUE(helper.waitForBytesWritten(-1));

    QList<int> ids;
    for (int i = 0; i < kPerProcess; ++i)
        ids.append(DataM->NextMaxID(8));

    ASSERT_TRUE(helper.waitForFinished(-1));
    output += helper.readAllStandardOutput();
    ASSERT_EQ(helper.exitCode(), 0) << output.toStdString();
    const QList<int> helperIds = idsIn(output);
    ASSERT_EQ(helperIds.size(), kPerProcess) << output.toStdString();
    ids += helperIds;

    // No number twice and none skipped.
    std::sort(ids.begin(), ids.end());
    QList<int> expected;
    for (int i = 0; i < 2 * kPerProcess; ++i)
        expected.append(i);
    EXPECT_EQ(ids, expected);
}

// The second process of the test above: the same program, started on the same database.
TEST(IdentifierHelper, DISABLED_AllocatesForAnotherProcess)
{
    const QString database = qEnvironmentVariable("DORMO_ALLOCATE_DB");
    const int count = qEnvironmentVariableIntValue("DORMO_ALLOCATE_COUNT");
    if (database.isEmpty()) GTEST_SKIP() << "run by TwoProcessesTakingNumbersAtOnceNeverGetTheSameOne";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    std::cout << "DORMO-READY" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    for (int i = 0; i < count; ++i)
        std::cout << "DORMO-ID " << DataM->NextMaxID(8) << '\n';
    std::cout << std::flush;
    StopTestProgram();
}

} // namespace
