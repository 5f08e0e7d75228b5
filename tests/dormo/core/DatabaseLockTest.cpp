// The SQLite file of a workstation stays locked while the program has it open: looking its folder
// over in a file chooser opens none of its files, so the lock is kept, and another program that
// opens and closes the database leaves the commits of this one where they belong.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

// The POSIX locks this process holds on the file and on its shared-memory companion, as the
// kernel lists them.
int LocksOf(const QString& path)
{
    QSet<QByteArray> inodes;
    for (const QString& file : {path, path + QStringLiteral("-shm")}) {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) == 0)
            inodes.insert(QByteArray::number(qulonglong(info.st_ino)));
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray self = QByteArray::number(qlonglong(::getpid()));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "1: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"; a waiter's line
        // carries "->" before its fields.
        const qsizetype at = fields.size() > 1 && fields[1] == "->" ? 2 : 1;
        if (fields.size() < at + 5 || fields[at] != "POSIX" || fields[at + 3] != self)
            continue;
        if (inodes.contains(fields[at + 4].split(':').value(2)))
            ++held;
    }
    return held;
}

class DatabaseLockTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        if (TestsRunOnServer())
            GTEST_SKIP() << "the locks of a database file";
        FreshDatabase::SetUp();
    }
};

TEST_F(DatabaseLockTest, AFileChooserOverTheFolderKeepsTheLockAndAnotherProgramLeavesTheCommits)
{
    const QString path = DatabasePath();
    Db().Exec(QStringLiteral("create table LOCK_PROBE (ID integer primary key)"));
    Db().Exec(QStringLiteral("insert into LOCK_PROBE (ID) values (1)"));
    const int held = LocksOf(path);
    ASSERT_GT(held, 0) << "the open database holds no lock";

    for (const UiKind kind : {UiKind::OpenFile, UiKind::SaveFile, UiKind::Folder}) {
        UiRequest request;
        request.kind = kind;
        request.caption = QStringLiteral("Do pliku");
        request.folder = QFileInfo(path).absolutePath();
        request.filter = QStringLiteral("Wszystkie pliki (*)");
        const std::unique_ptr<QFileDialog> dialog = QtUiService::BuildFileDialog(request);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog)) << "the desktop's dialog reads the files";
        const QAbstractFileIconProvider* icons = dialog->iconProvider();
        ASSERT_NE(icons, nullptr);
        // What the dialog's list asks of every file it shows.
        for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            const QFileInfo info(file);
            EXPECT_FALSE(icons->icon(info).isNull()) << file.toStdString();
            icons->type(info);
        }
        // The fault is a lock lost; the engine may take another of its own meanwhile.
        EXPECT_GE(LocksOf(path), held) << "the chooser's look-ups dropped the database's locks";
    }

    // Another program opens and closes the database while this one has it open: it is not the
    // last one, so it leaves the log this program commits into.
    RunStatementsInAnotherProgram(path, {QStringLiteral("insert into LOCK_PROBE (ID) values (2)")});
    Db().Exec(QStringLiteral("insert into LOCK_PROBE (ID) values (3)"));
    RunStatementsInAnotherProgram(path,
                                  {QStringLiteral("insert into LOCK_PROBE (ID) select 100 + count(*) from LOCK_PROBE")});
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from LOCK_PROBE order by ID")), QStringLiteral("1,2,3,103"));
    // As above: a lock lost is the fault, one more the engine holds at this moment is not.
    EXPECT_GE(LocksOf(path), held) << "the other program's closing dropped the database's locks";
}

} // namespace
