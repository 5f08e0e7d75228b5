// An editor's record lock seen from a second program on the same database: while the first
// program's editor is open the record is refused to the second, nothing of it is overwritten;
// when the first program is killed in the middle of its edit, its lock does not block the record
// and nothing it half wrote remains.
#include <iostream>
#include <string>

#include <QProcess>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

const char* const kLockHelperTest = "RecordLockHelper.DISABLED_EditsUntilKilled";

void createContractors(TADOConnection& db)
{
    db.Exec(QStringLiteral("alter table KP_zdarzenie_gospodarcze add column NAZWA varchar(100)"));
    db.Exec(QStringLiteral("insert into FIRMA (id_firmy, NAZWA, dormo) values (4, 'Czwarta', 1)"));
    db.Exec(QStringLiteral("insert into KONTRAHENT (id_kontrahenta, id_firmy, NAZWA, flaga_stanu) values (1, 1, 'Alfa', 0)"));
    db.Exec(QStringLiteral("insert into KP_zdarzenie_gospodarcze (id, id_firmy, NAZWA) values (5, 4, 'Sprzedaż')"));
}

using RecordLockProcessTest = FreshDatabase;

TEST_F(RecordLockProcessTest, AnotherProgramsEditorHoldsTheRecordUntilItIsKilled)
{
    createContractors(Db());
    QProcess helper;
    ASSERT_TRUE(StartHelperTest(helper, kLockHelperTest, {{QStringLiteral("DORMO_LOCK_DB"), DatabasePath()}}));
    QByteArray output;
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-EDITING")) << output.toStdString();

    // The helper holds both records; its editor has written into the contractor, uncommitted.
    int forms = 0;
    RegisterEditForm(QStringLiteral("TFKontrahent"), [&](TEditFormCall&) {
        ++forms;
        return QStringLiteral("1");
    });
    RegisterEditForm(QStringLiteral("TFZdarzenie"), [&](TEditFormCall& call) {
        ++forms;
        call.command->Connection()->Exec(QStringLiteral("update KP_zdarzenie_gospodarcze set NAZWA = 'nasze' where id = 5"));
        return QStringLiteral("5");
    });
    try {
        DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("1"), false, 0);
        ADD_FAILURE() << "the contractor open in the other program was edited";
    } catch (const EADOError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Rekord jest aktualnie zablokowany!"));
    }
    Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), 1);
    EXPECT_EQ(DataM->UpdateRecord(12, nullptr, DataM->EditCommand, true, QStringLiteral("5"), false, 0), 0);
    EXPECT_EQ(Ui->Messages().join(u'|'), QStringLiteral("Rekord jest aktualnie zablokowany!"));
    EXPECT_EQ(forms, 0);

    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(-1));
    ASSERT_TRUE(WaitForKilledSessionsToEnd(Db()));

    // Its locks died with it, and so did what it had not saved.
    EXPECT_EQ(DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("1"), false, 0), 1);
    EXPECT_EQ(DataM->UpdateRecord(12, nullptr, DataM->EditCommand, true, QStringLiteral("5"), false, 0), 1);
    EXPECT_EQ(forms, 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from KONTRAHENT where id_kontrahenta = 1")), QVariant("Alfa"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from KP_zdarzenie_gospodarcze where id = 5")), QVariant("nasze"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
    RegisterEditForm(QStringLiteral("TFKontrahent"), {});
    RegisterEditForm(QStringLiteral("TFZdarzenie"), {});
}

// The other program of the test above: it holds the event's row and has the contractor open in
// its editor, which has written into it; then it waits to be killed.
TEST(RecordLockHelper, DISABLED_EditsUntilKilled)
{
    const QString database = qEnvironmentVariable("DORMO_LOCK_DB");
    if (database.isEmpty()) GTEST_SKIP() << "run by AnotherProgramsEditorHoldsTheRecordUntilItIsKilled";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TADODataSet* event = DataM->SelectForUpdate(12, QStringLiteral("5"), true, DataM->EditCommand);
    ASSERT_NE(event, nullptr);
    RegisterEditForm(QStringLiteral("TFKontrahent"), [](TEditFormCall& call) {
        call.command->Connection()->Exec(QStringLiteral("update KONTRAHENT set NAZWA = 'w połowie' where id_kontrahenta = 1"));
        std::cout << "DORMO-EDITING" << std::endl;
        std::string never;
        std::getline(std::cin, never);
        return QString();
    });
    DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("1"), false, 0);
    delete event;
    StopTestProgram();
}

} // namespace
