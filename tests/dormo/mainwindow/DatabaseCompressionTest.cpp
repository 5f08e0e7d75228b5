// "Defragmentacja i kompresja bazy danych" from the tools menu: the database shrinks after rows
// were deleted, the window shows the sizes before and after, and it refuses while another program
// has the database open.
#include <iostream>
#include <string>

#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/mainwindow/DatabaseCompression.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const char* const kHelperTest = "DatabaseHolder.DISABLED_KeepsTheDatabaseOpen";

class DatabaseCompressionTest : public SignedInCompany
{
protected:
    // Makes free space: a table of wide rows, filled and emptied again.
    void LeaveFreeSpace()
    {
        Db().Exec(QStringLiteral("create table TMP_KOMPRESJA (ID integer primary key, TRESC varchar(2000))"));
        for (int i = 0; i < 1500; ++i)
            Db().Exec(QStringLiteral("insert into TMP_KOMPRESJA (ID, TRESC) values (:id, :tresc)"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("tresc"), QString(1900, QChar(u'a' + i % 26))}});
        Db().Exec(QStringLiteral("delete from TMP_KOMPRESJA"));
    }

    // Runs the command and presses "Rozpocznij kompresję"; the window's labels afterwards.
    QStringList CompressFromTheMenu()
    {
        QStringList shown;
        Ui->QueueForm<TFKompresjaBazy>([&](TFKompresjaBazy& window) {
            shown << window.LRozmiar->text();
            window.BRozpocznij->click();
            shown << window.LRozmiar->text() << window.LWynik->text();
            window.accept();
        });
        RunCommand(QStringLiteral("mKompresjaBazy"));
        return shown;
    }
};

TEST_F(DatabaseCompressionTest, TheDatabaseShrinksAndTheWindowShowsItsSizeBeforeAndAfter)
{
    LeaveFreeSpace();
    TADOConnection& db = *DataM->BrowseConnection;
    const qint64 before = RozmiarBazy(db);
    Ui->QueueAnswer(QStringLiteral("Kompresja bazy danych zakończona poprawnie"), IDOK);
    const QStringList shown = CompressFromTheMenu();
    const qint64 after = RozmiarBazy(db);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("Rozmiar bazy: ") + OpisRozmiaru(before));
    EXPECT_EQ(shown[1], QStringLiteral("Rozmiar bazy: ") + OpisRozmiaru(after));
    EXPECT_EQ(shown[2], QStringLiteral("Rozmiar przed kompresją: %1, po kompresji: %2.")
                            .arg(OpisRozmiaru(before), OpisRozmiaru(after)));
    if (!TestsRunOnServer()) {
        // 1,500 rows of about 2 KB were freed: the file gives most of that back.
        EXPECT_LT(after, before - 2'000'000) << before << " -> " << after;
        EXPECT_FALSE(QFile::exists(DatabasePath() + QStringLiteral("-wal")) &&
                     QFileInfo(DatabasePath() + QStringLiteral("-wal")).size() > 0)
            << "the log is emptied into the file";
        // The statistics were gathered.
        EXPECT_TRUE(db.HasTable(QStringLiteral("sqlite_stat1")));
    } else {
        EXPECT_GT(after, 0);
        EXPECT_TRUE(db.Scalar(QStringLiteral("select last_vacuum is not null and last_analyze is not null "
                                             "from pg_stat_user_tables where relname = 'tmp_kompresja'"))
                        .toBool());
    }
    // Nothing of the data was lost.
    EXPECT_GT(db.Scalar(QStringLiteral("select count(*) from FIRMA")).toInt(), 0);
}

TEST_F(DatabaseCompressionTest, RefusesWhileAnotherProgramHasTheDatabaseOpenAndWorksOnceItEnds)
{
    TADOConnection& db = *DataM->BrowseConnection;
    EXPECT_EQ(InnyProgramUzywaBazy(db), QString()) << "this program's own connections do not count";
    {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray output;
        ASSERT_TRUE(StartHelperTest(other, kHelperTest, {{QStringLiteral("DORMO_HOLDER_DB"), DatabasePath()}}));
        ASSERT_TRUE(ReadHelperOutputUntil(other, output, "DORMO-READY")) << output.toStdString();
        EXPECT_NE(InnyProgramUzywaBazy(db), QString());
        Ui->ExpectMessage(QStringLiteral("Nie można teraz skompresować bazy danych: używa jej"));
        const QStringList shown = CompressFromTheMenu();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[1], shown[0]) << "nothing was done";
        EXPECT_EQ(shown[2], QString());
        other.write("quit\n");
        other.waitForBytesWritten(-1);
        ASSERT_TRUE(other.waitForFinished(60'000));
    }
    ASSERT_TRUE(WaitForKilledSessionsToEnd(db));
    // The server ends a closed client's session a moment after it went.
    for (int i = 0; i < 100 && !InnyProgramUzywaBazy(db).isEmpty(); ++i)
        QThread::msleep(100);
    EXPECT_EQ(InnyProgramUzywaBazy(db), QString());
    Ui->QueueAnswer(QStringLiteral("Kompresja bazy danych zakończona poprawnie"), IDOK);
    EXPECT_NE(CompressFromTheMenu().value(2), QString());
}

// The other program of the test above: the same test program with the database open, until told.
TEST(DatabaseHolder, DISABLED_KeepsTheDatabaseOpen)
{
    const QString database = qEnvironmentVariable("DORMO_HOLDER_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by RefusesWhileAnotherProgramHasTheDatabaseOpenAndWorksOnceItEnds";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    DataM->BrowseConnection->Scalar(QStringLiteral("select count(*) from FIRMA"));
    std::cout << "DORMO-READY" << std::endl;
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
    }
    StopTestProgram();
}

} // namespace
