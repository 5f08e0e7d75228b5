// The shared progress window, the about window's build date, the program's date format and
// the lines other programs of the family send to the main window.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "dormo/access/RightsModel.h"
#include "dormo/core/Data.h"
#include "dormo/mainwindow/About.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/Progress.h"
#include "dormo/mainwindow/WindowMessages.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

TEST(ProgressWindow, StepsStopAtTheMaximumWithTheirText)
{
    TFProgress window;
    window.StartWithText(QStringLiteral("Usuwanie"), 2, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.P2->isVisibleTo(&window));
    EXPECT_EQ(window.height(), 104);
    window.StepText(QStringLiteral("1 z 2"));
    window.StepText(QStringLiteral("2 z 2"));
    window.StepText(QStringLiteral("3 z 2"));
    EXPECT_EQ(window.ProgressBar->value(), 2);
    EXPECT_EQ(window.P2->text(), QStringLiteral("2 z 2"));

    window.Start(QStringLiteral("Krótko"), 0, 1);
    EXPECT_EQ(window.height(), 50);
    EXPECT_FALSE(window.P2->isVisibleTo(&window));
    window.Step();
    EXPECT_EQ(window.ProgressBar->value(), 0);
    window.Stop();
    EXPECT_FALSE(window.isVisible());
    window.SetMessage(QStringLiteral("tekst"));
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWindow, TheScopeShowsTheSharedWindowForItsBlock)
{
    TFProgress window;
    ASSERT_EQ(FProgress, &window);
    {
        TProgressWindow progress(false, QStringLiteral("Eksport"), 3);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Eksport"));
        progress.Step();
        EXPECT_EQ(window.ProgressBar->value(), 1);
    }
    EXPECT_FALSE(window.isVisible());
}

// The shared window as the long work of the sign-in and the rights editor drives it: what each
// call showed, in order.
class WatchedProgress : public TFProgress
{
public:
    void StartWithText(const QString& caption, int maximum, int step) override
    {
        TFProgress::StartWithText(caption, maximum, step);
        Calls.append(QStringLiteral("z tekstem: %1 (%2)").arg(caption).arg(maximum));
    }
    void Start(const QString& caption, int maximum, int step) override
    {
        TFProgress::Start(caption, maximum, step);
        Calls.append(QStringLiteral("krótko: %1 (%2)").arg(caption).arg(maximum));
    }
    void Step() override
    {
        TFProgress::Step();
        ++Steps;
    }
    void Stop() override
    {
        Calls.append(QStringLiteral("%1 | %2 | %3").arg(P1->text(), P2->text()).arg(int(isVisible())));
        TFProgress::Stop();
        Calls.append(QStringLiteral("ukryte: %1").arg(int(!isVisible())));
    }
    QStringList Calls;
    int Steps = 0;
};

using LongWorkProgress = FreshDatabase;

TEST_F(LongWorkProgress, TheHistoryCleanUpShowsTheWindowAndHidesItAlsoWhenItFails)
{
    const QStringList shown{
        QStringLiteral("z tekstem: Usuwanie zapisów z historii dokumentów. Proszę czekać... (100)"),
        QStringLiteral("Trwa usuwanie zapisów z historii... | Trwa usuwanie zapisów z historii  | 1"),
        QStringLiteral("ukryte: 1")};
    const QString old = QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) "
                                       "values (:id, 8, 1, 5, :d)");
    const auto count = [this] { return Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA")).toInt(); };
    // Nothing old enough to remove (a row of today is kept for fifty years): no window at all.
    Db().Exec(old, {{QStringLiteral("id"), 2}, {QStringLiteral("d"), QVariant::fromValue(TDateTime::Now())}});
    const int before = count();
    {
        WatchedProgress window;
        DataM->DeleteOldHistory();
        EXPECT_TRUE(window.Calls.isEmpty()) << window.Calls.join(u'/').toStdString();
        EXPECT_EQ(count(), before);
    }
    // An old row: the window while it goes.
    {
        Db().Exec(old, {{QStringLiteral("id"), 3}, {QStringLiteral("d"), QStringLiteral("1950-01-01")}});
        WatchedProgress window;
        DataM->DeleteOldHistory();
        EXPECT_EQ(window.Calls, shown);
        EXPECT_EQ(count(), before);
    }
    Db().Exec(old, {{QStringLiteral("id"), 1}, {QStringLiteral("d"), QStringLiteral("1950-01-01")}});
    RefuseWrites(Db(), QStringLiteral("KP_HISTORIA"), QStringLiteral("delete"));
    WatchedProgress window;
    EXPECT_THROW(DataM->DeleteOldHistory(), Exception);
    EXPECT_EQ(window.Calls, shown);
}

TEST_F(LongWorkProgress, LoadingTheRightsTreeStepsOncePerCodeAndHidesTheWindow)
{
    const int codes = Db().Scalar(QStringLiteral("select count(*) from KP_UPRAWNIENIE")).toInt();
    WatchedProgress window;
    QTreeWidget tree;
    LoadRightsTree(&tree, 1);
    EXPECT_EQ(window.Calls, (QStringList{QStringLiteral("krótko: Ładowanie struktur uprawnień (%1)").arg(codes),
                                         QStringLiteral(" |  | 1"), QStringLiteral("ukryte: 1")}));
    EXPECT_EQ(window.Steps, codes);
    EXPECT_EQ(window.ProgressBar->value(), codes);
}

TEST(AboutWindow, BuildDateTakesFullStopsAndFallsBackToTheProgramFile)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/dormo");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fileDate = QFileInfo(program).lastModified().date().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(TFAbout::BuildDate(dir.path(), program), fileDate);
    const struct
    {
        const char* stored;
        QString shown;
    } cases[] = {{"2026-11-05", QStringLiteral("2026.11.05")},
                 {"05/11/2026", QStringLiteral("05.11.2026")},
                 {"05\\11\\2026", QStringLiteral("05.11.2026")},
                 {"", fileDate}};
    for (const auto& c : cases) {
        QFile ini(dir.path() + QStringLiteral("/admin_init.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[INSTALL]\r\nBUILDDATE=") + c.stored + "\r\n");
        ini.close();
        EXPECT_EQ(TFAbout::BuildDate(dir.path(), program), c.shown) << c.stored;
    }
}

TEST(MainWindowDates, ShortDateFormatGetsAFourDigitYearAndOneSeparator)
{
    const struct
    {
        const char* format;
        const char* normalised;
    } cases[] = {{"dd-MM-yy", "dd.MM.yyyy"},
                 {"dd.MM.yyyy", "dd.MM.yyyy"},
                 {"yyyy-MM-dd", "yyyy.MM.dd"},
                 {"dd,MM,yy", "dd.MM.yyyy"},
                 {"d/M/yy", "d/M/yyyy"}};
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseShortDateFormat(QString::fromLatin1(c.format), u'.'), QString::fromLatin1(c.normalised))
            << c.format;
}

TEST(WindowMessages, OnlyWellFormedLinesAreRead)
{
    TWindowMessage message;
    ASSERT_TRUE(ParseWindowMessage("32769 12 345", message));
    EXPECT_EQ(message.message, 0x8001);
    EXPECT_EQ(message.wParam, 12);
    EXPECT_EQ(message.lParam, 345);
    for (const char* bad : {"", "32769 12", "32769 12 345 6", "32769  12 345", " 32769 12 345", "abc 1 2",
                            "32769 1e3 2", "99999999 1 2", "32769 12 345\r", "32769 0x10 2"}) {
        EXPECT_FALSE(ParseWindowMessage(bad, message)) << bad;
    }
    EXPECT_FALSE(ParseWindowMessage(QByteArray(200, '1'), message));
}

} // namespace
