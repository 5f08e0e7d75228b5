// "Blokowanie okresów" as the user reaches it from the main window: the grid of the visible
// owners, the summary row and year cells, the save that replaces the year's locks, the JPK
// notice, and Esc.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PeriodsFixture.h"
#include "dormo/framework/TaskDialog.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

class BlokowanieOkresowGTest : public PeriodsFixture
{
protected:
    void SetUp() override
    {
        PeriodsFixture::SetUp();
        AddCompany(1, QStringLiteral("Alfa"));
        AddCompany(2, QStringLiteral("Beta"));
        AddCompany(3, QStringLiteral("Gamma"), {}); // not given to the administrator
        AddPartner(1, QStringLiteral("Nowak"));
        AddPartner(12, QStringLiteral("Zieliński"), {});
        for (int month = 1; month <= 12; ++month)
            Lock(1, 1, QStringLiteral("2024-%1-01").arg(month, 2, 10, QLatin1Char('0')));
        Lock(1, 1, QStringLiteral("2023-06-01"));
        Lock(2, 1, QStringLiteral("2024-03-01"));
        Lock(3, 1, QStringLiteral("2024-05-01"));
        Lock(1, 0, QStringLiteral("2024-02-01")); // partner 1, not company 1
        Lock(12, 0, QStringLiteral("2024-02-01"));
    }

    void InGrid(std::function<void(TFBlokowanieOkresowG&)> step)
    {
        Ui->QueueForm<TFBlokowanieOkresowG>(std::move(step));
        Run(QStringLiteral("mBlokowanieOkresow"));
    }
    static void Tick(TFBlokowanieOkresowG& grid, int row, int column, bool on)
    {
        grid.ft->topLevelItem(row)->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
    }
    // The row's cells from the year on: "T", "F" or "G" each.
    static QString Row(const TFBlokowanieOkresowG& grid, int row)
    {
        QString cells;
        for (int column = 1; column < 14; ++column)
            cells += grid.CellText(row, column).left(1);
        return cells;
    }
    static void PressKey(QWidget& window, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &down);
    }
    QString AllLocks() { return Joined(Db(), QStringLiteral("select IDFirmy || '/' || CzyFirma || '/' || Data from "
                                                             "KP_BLOKOWANIE_OKRESOW order by CzyFirma, IDFirmy, Data")); }
};

TEST_F(BlokowanieOkresowGTest, TheSummaryRowAndYearCellsSetManyMonthsAndTheSaveReplacesTheVisibleOwnersYear)
{
    EnterCompany(1);
    InGrid([](TFBlokowanieOkresowG& grid) {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Blokowanie okresów"));
        EXPECT_EQ(grid.ft->headerItem()->text(0), QStringLiteral("Firma"));
        ASSERT_EQ(grid.ft->topLevelItemCount(), 3);
        EXPECT_EQ(grid.ft->topLevelItem(1)->text(0), QStringLiteral("Alfa"));
        EXPECT_EQ(grid.ft->topLevelItem(2)->text(0), QStringLiteral("Beta"));
        EXPECT_EQ(Row(grid, 0), QStringLiteral("GGTGGGGGGGGG"));
        EXPECT_EQ(Row(grid, 1), QStringLiteral("TTTTTTTTTTTTT"));
        EXPECT_EQ(Row(grid, 2), QStringLiteral("GFFTFFFFFFFFF"));
        // The current company's row and the current month's column.
        EXPECT_EQ(grid.ft->currentItem(), grid.ft->topLevelItem(1));
        EXPECT_EQ(grid.ft->currentColumn(), 5);

        Tick(grid, 0, 6, true); // May for everybody
        EXPECT_EQ(Row(grid, 2), QStringLiteral("GFFTFTFFFFFFF"));
        Tick(grid, 0, 6, false); // and for nobody
        EXPECT_EQ(Row(grid, 1), QStringLiteral("GTTTTFTTTTTTT"));
        EXPECT_EQ(Row(grid, 2), QStringLiteral("GFFTFFFFFFFFF"));
        EXPECT_EQ(grid.CellText(0, 6), QStringLiteral("False"));
        Tick(grid, 2, 1, true); // Beta's whole year
        EXPECT_EQ(Row(grid, 2), QStringLiteral("TTTTTTTTTTTTT"));
        EXPECT_EQ(Row(grid, 0), QStringLiteral("TTTTGTTTTTTT"));
        Tick(grid, 1, 2, false); // Alfa's January
        EXPECT_EQ(Row(grid, 1), QStringLiteral("GFTTTFTTTTTTT"));
        EXPECT_EQ(grid.CellText(0, 2), QStringLiteral("Grayed"));
        EXPECT_EQ(grid.Payload(1).Ilosc, 10);
        grid.BOK->click();
    });
    // Alfa without January and May, Beta the whole year; the hidden company, another year and
    // the partners' locks stay as they were.
    EXPECT_EQ(Locks(1, 1), QStringLiteral("2023-06-01,2024-02-01,2024-03-01,2024-04-01,2024-06-01,2024-07-01,"
                                          "2024-08-01,2024-09-01,2024-10-01,2024-11-01,2024-12-01"));
    EXPECT_EQ(Locks(2, 1).split(u',').size(), 12);
    EXPECT_EQ(Locks(3, 1), QStringLiteral("2024-05-01"));
    EXPECT_EQ(Locks(1, 0), QStringLiteral("2024-02-01"));
    EXPECT_EQ(Locks(12, 0), QStringLiteral("2024-02-01"));
}

TEST_F(BlokowanieOkresowGTest, APartnerContextListsAndRewritesPartnerLocksOnly)
{
    EnterPartner(1, 2);
    InGrid([](TFBlokowanieOkresowG& grid) {
        EXPECT_EQ(grid.ft->headerItem()->text(0), QStringLiteral("Udziałowiec"));
        ASSERT_EQ(grid.ft->topLevelItemCount(), 2);
        EXPECT_EQ(grid.ft->topLevelItem(1)->text(0), QStringLiteral("Nowak Jan"));
        EXPECT_EQ(Row(grid, 1), QStringLiteral("GFTFFFFFFFFFF"));
        Tick(grid, 1, 13, true);
        PressKey(grid, Qt::Key_F10);
    });
    EXPECT_EQ(Locks(1, 0), QStringLiteral("2024-02-01,2024-12-01"));
    EXPECT_EQ(Locks(12, 0), QStringLiteral("2024-02-01"));
    EXPECT_EQ(Locks(1, 1).split(u',').size(), 13);
}

TEST_F(BlokowanieOkresowGTest, AFutureJpkStartAsksNoticeSixWhoseCancelSavesNothingAndEscLeavesTheTable)
{
    Db().Exec(QStringLiteral("update FIRMA set KP_Data_JPK = :d where ID_FIRMY = 2"),
              {{QStringLiteral("d"), QDate::currentDate().toString(Qt::ISODate)}});
    EnterCompany(2);
    const QString before = AllLocks();
    Ui->QueueAnswer(QStringLiteral("Data rozpoczęcia wysyłania plików JPK"), TDCBF_CANCEL_BUTTON);
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        Tick(grid, 0, 2, true);
        grid.BOK->click(); // the notice is cancelled: nothing saved, the window stays
    });
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        EXPECT_TRUE(grid.isVisible());
        PressKey(grid, Qt::Key_Escape);
    });
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(AllLocks(), before);

    // Confirmed, the save goes on.
    Ui->QueueAnswer(QStringLiteral("Data rozpoczęcia wysyłania plików JPK"), TDCBF_OK_BUTTON);
    InGrid([](TFBlokowanieOkresowG& grid) {
        Tick(grid, 0, 2, true);
        grid.BOK->click();
    });
    EXPECT_EQ(Locks(2, 1), QStringLiteral("2024-01-01,2024-03-01"));
}

// The notice that asks before the save cannot be read: the failure is shown and nothing is
// saved, as if the user had not confirmed.
TEST_F(BlokowanieOkresowGTest, ANoticeThatCannotBeReadIsShownAndStopsTheSave)
{
    Db().Exec(QStringLiteral("update FIRMA set KP_Data_JPK = :d where ID_FIRMY = 2"),
              {{QStringLiteral("d"), QDate::currentDate().toString(Qt::ISODate)}});
    EnterCompany(2);
    const QString before = AllLocks();
    Db().Exec(QStringLiteral("alter table KP_DSA_OPCJE rename to KP_DSA_OPCJE_NIECZYTELNE"));
    Ui->ExpectMessage(QString());
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        Tick(grid, 0, 2, true);
        grid.BOK->click();
    });
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        EXPECT_TRUE(grid.isVisible());
        grid.BAnuluj->click();
    });
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(AllLocks(), before);
    ASSERT_FALSE(Ui->Messages().isEmpty());
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("KP_DSA_OPCJE"), Qt::CaseInsensitive))
        << Ui->Messages().last().toStdString();
}

TEST_F(BlokowanieOkresowGTest, ASaveThatFailsHalfWayKeepsEveryLockAsItWas)
{
    EnterCompany(1);
    const QString before = AllLocks();
    RefuseWrites(Db(), QStringLiteral("KP_BLOKOWANIE_OKRESOW"), QStringLiteral("insert"));
    Ui->ExpectMessage(QString());
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        Tick(grid, 2, 1, true);
        grid.BOK->click();
    });
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) { grid.BAnuluj->click(); });
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(AllLocks(), before);
}

TEST_F(BlokowanieOkresowGTest, MonthsAnotherProgramChangedWhileTheGridWasOpenAreKeptReportedAndReadAgain)
{
    EnterCompany(1);
    const QString database = DatabasePath();
    Ui->ExpectMessage(QStringLiteral("Inny użytkownik zmienił w tym czasie blokady tych okresów:\nAlfa: VIII\nBeta: VII\n"));
    Ui->QueueForm<TFBlokowanieOkresowG>([database](TFBlokowanieOkresowG& grid) {
        Tick(grid, 1, 2, false); // Alfa's January
        Tick(grid, 2, 6, true);  // Beta's May
        RunStatementsInAnotherProgram(
            database, {QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (2, 1, '2024-07-01')"),
                       QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW where IDFirmy = 1 and CzyFirma = 1 and "
                                      "Data = '2024-08-01'")});
        grid.BOK->click();
    });
    Ui->QueueForm<TFBlokowanieOkresowG>([](TFBlokowanieOkresowG& grid) {
        // Still open, showing what the database now holds.
        EXPECT_TRUE(grid.isVisible());
        EXPECT_EQ(Row(grid, 1), QStringLiteral("GFTTTTTTFTTTT"));
        EXPECT_EQ(Row(grid, 2), QStringLiteral("GFFTFTFTFFFFF"));
        grid.BAnuluj->click();
    });
    Run(QStringLiteral("mBlokowanieOkresow"));
    EXPECT_EQ(Locks(1, 1), QStringLiteral("2023-06-01,2024-02-01,2024-03-01,2024-04-01,2024-05-01,2024-06-01,"
                                          "2024-07-01,2024-09-01,2024-10-01,2024-11-01,2024-12-01"));
    EXPECT_EQ(Locks(2, 1), QStringLiteral("2024-03-01,2024-05-01,2024-07-01"));
    EXPECT_EQ(Locks(3, 1), QStringLiteral("2024-05-01"));
}

} // namespace
