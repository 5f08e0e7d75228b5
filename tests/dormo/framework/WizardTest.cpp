// The tab-sheet wizard: one transaction over every statement of the wizard, the order of its
// pages, the steps that must be done before it finishes, and what an error inside it leaves.
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/Wizard.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

// Three pages walked in order, three steps on the left.
class ThreeStepWizard : public TFWizard
{
public:
    ThreeStepWizard()
    {
        for (const char* caption : {"Pierwsza", "Druga", "Trzecia"})
            pages.append(AddPage(QString::fromLatin1(caption)));
        AddStep(0, QStringLiteral("Dane"));
        AddStep(1, QStringLiteral("Obliczenie"));
        AddStep(2, QStringLiteral("Podsumowanie"));
    }

    void Write(const QString& acronym)
    {
        Command->SetCommandText(QStringLiteral("insert into KP_UWAGI (ID, Akronim, Tekst) values (:id, :a, 'kreator')"));
        Command->Parameters()->ParamByName(QStringLiteral("id"))->Value = 900 + written++;
        Command->Parameters()->ParamByName(QStringLiteral("a"))->Value = acronym;
        Command->Execute();
    }

    QList<QWidget*> pages;
    QList<int> entered;
    int finished = 0;
    int written = 0;
    std::function<void()> finishWork;

protected:
    void EnterPage(QWidget* page, bool repeat) override
    {
        EXPECT_FALSE(repeat);
        entered.append(int(pages.indexOf(page)));
    }
    QWidget* NextPage(QWidget* current) override { return pages.value(pages.indexOf(current) + 1); }
    QWidget* PreviousPage(QWidget* current) override { return pages.value(pages.indexOf(current) - 1); }
    void Finish() override
    {
        ++finished;
        if (finishWork)
            finishWork();
        accept();
    }
};

class WizardTest : public FreshDatabase
{
protected:
    int Written()
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_UWAGI where Tekst = 'kreator'")).toInt();
    }
};

TEST_F(WizardTest, FinishingCommitsEveryStatementAndCancellingLeavesTheDatabaseUnchanged)
{
    struct Case
    {
        bool finish;
        bool cancelled;
        int rowsAfter;
    };
    for (const Case c : {Case{false, true, 0}, Case{true, false, 2}}) {
        SCOPED_TRACE(c.finish ? "Zakończ" : "Anuluj");
        ThreeStepWizard wizard;
        Ui->QueueForm<ThreeStepWizard>([&](ThreeStepWizard& w) {
            w.Write(QStringLiteral("W1"));
            w.MarkStepDone(0);
            w.BNext->click();
            w.Write(QStringLiteral("W2"));
            w.MarkStepDone(1);
            // The program's own look-ups while the wizard runs: on the shared connection of a
            // file database they see the wizard's rows and never wait for its transaction.
            const int seen = DataM->EditConnection
                                 ->Scalar(QStringLiteral("select count(*) from KP_UWAGI where Tekst = 'kreator'"))
                                 .toInt();
            EXPECT_EQ(seen, TestsRunOnServer() ? 0 : 2);
            w.BNext->click();
            EXPECT_EQ(w.BNext->text(), QStringLiteral("Zakończ"));
            if (c.finish)
                w.BNext->click();
            else
                w.BCancel->click();
        });
        EXPECT_EQ(wizard.Execute(), c.cancelled);
        EXPECT_EQ(wizard.finished, c.finish ? 1 : 0);
        EXPECT_FALSE(wizard.Command->Connection()->InTransaction());
        EXPECT_EQ(Written(), c.rowsAfter);
    }
}

TEST_F(WizardTest, AnErrorInsideTheWizardIsShownAndRollsItAllBack)
{
    ThreeStepWizard wizard;
    wizard.MarkStepDone(0);
    wizard.MarkStepDone(1);
    wizard.finishWork = [&wizard] {
        wizard.Write(QStringLiteral("W9"));
        throw Exception(QStringLiteral("Nie udało się zapisać środka trwałego"));
    };
    Ui->QueueForm<ThreeStepWizard>([](ThreeStepWizard& w) {
        w.Write(QStringLiteral("W1"));
        w.BNext->click();
        w.BNext->click();
        w.BNext->click(); // "Zakończ": Finish raises
    });
    Ui->QueueAnswer(QStringLiteral("Nie udało się zapisać środka trwałego"), IDOK);
    EXPECT_TRUE(wizard.Execute());
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Nie udało się zapisać środka trwałego")});
    EXPECT_EQ(Written(), 0);
}

TEST_F(WizardTest, WithoutAPageOrderBothButtonsSayTheOrderIsWrong)
{
    TFWizard wizard;
    wizard.AddPage(QStringLiteral("Pierwsza"));
    wizard.AddPage(QStringLiteral("Druga"));
    int changing = 0;
    wizard.OnChanging = [&changing](QWidget*) { ++changing; };
    Ui->QueueForm<TFWizard>([](TFWizard& w) {
        EXPECT_FALSE(w.BPrev->isEnabled());
        w.BNext->click();
        EXPECT_EQ(w.WizPageControl->currentIndex(), 0);
        // "Wstecz" is pressed as its key would press it, even though it is disabled on page 1.
        w.BPrevClick();
        w.BCancel->click();
    });
    Ui->QueueAnswer(QStringLiteral("Niewłaściwa kolejność zakładek"), IDOK);
    Ui->QueueAnswer(QStringLiteral("Niewlaściwa kolejność zakładek"), IDOK);
    EXPECT_TRUE(wizard.Execute());
    ASSERT_EQ(Ui->Requests().size(), 3); // the form and two boxes
    EXPECT_EQ(Ui->Requests()[1].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(Ui->Requests()[1].text, QStringLiteral("Niewłaściwa kolejność zakładek"));
    EXPECT_EQ(Ui->Requests()[2].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(Ui->Requests()[2].text, QStringLiteral("Niewlaściwa kolejność zakładek"));
    EXPECT_EQ(changing, 2);
}

TEST_F(WizardTest, FinishingNeedsEveryStepButTheLastDone)
{
    ThreeStepWizard wizard;
    Ui->QueueForm<ThreeStepWizard>([](ThreeStepWizard& w) {
        w.MarkStepDone(0);
        w.BNext->click();
        w.BNext->click();
        w.BNext->click(); // step 1 is not done
        EXPECT_EQ(w.finished, 0);
        EXPECT_TRUE(w.isVisible());
        w.MarkStepDone(1);
        w.BNext->click(); // step 2 need not be
    });
    Ui->QueueAnswer(QStringLiteral("Nie wykonałeś wszystkich niezbędnych operacji"), IDOK);
    EXPECT_FALSE(wizard.Execute());
    EXPECT_EQ(wizard.finished, 1);
    ASSERT_EQ(Ui->Messages().size(), 1);
    EXPECT_EQ(Ui->Messages().first(),
              QStringLiteral("Nie wykonałeś wszystkich niezbędnych operacji\nWróć do nich przyciskiem 'Wstecz'."));
    EXPECT_EQ(Ui->Requests()[1].caption, QStringLiteral("Uwaga!"));
}

TEST_F(WizardTest, APageIsEnabledWhenFirstShownAndStaysSo)
{
    ThreeStepWizard wizard;
    Ui->QueueForm<ThreeStepWizard>([](ThreeStepWizard& w) {
        EXPECT_TRUE(w.pages[0]->isEnabled());
        EXPECT_FALSE(w.pages[1]->isEnabled());
        EXPECT_FALSE(w.pages[2]->isEnabled());
        EXPECT_FALSE(w.WizPageControl->tabBar()->isVisible());
        w.BNext->click();
        EXPECT_TRUE(w.BPrev->isEnabled());
        EXPECT_EQ(w.BNext->text(), QStringLiteral("Dalej    >>"));
        w.BPrev->click();
        EXPECT_FALSE(w.BPrev->isEnabled());
        EXPECT_TRUE(w.pages[1]->isEnabled());
        EXPECT_FALSE(w.pages[2]->isEnabled());
        w.BCancel->click();
    });
    EXPECT_TRUE(wizard.Execute());
    EXPECT_EQ(wizard.entered, (QList<int>{0, 1, 0}));
}

TEST_F(WizardTest, DoneStepsTakeTheTickAndTheHighlightedStepIsBold)
{
    ThreeStepWizard wizard;
    wizard.MarkStepDone(1);
    wizard.HighlightStep(2);
    const QList<QLabel*> images = wizard.StepImages();
    const QList<QLabel*> labels = wizard.StepLabels();
    EXPECT_EQ(images[1]->pixmap().toImage(), wizard.ImageCheck->pixmap().toImage());
    EXPECT_EQ(images[0]->pixmap().toImage(), wizard.ImageUncheck->pixmap().toImage());
    EXPECT_EQ(QList<bool>({labels[0]->font().bold(), labels[1]->font().bold(), labels[2]->font().bold()}),
              (QList<bool>{false, false, true}));
    EXPECT_FALSE(wizard.AllStepsDone());
    wizard.MarkStepDone(0);
    EXPECT_TRUE(wizard.AllStepsDone());
    EXPECT_EQ(FWizard, &wizard);
}

} // namespace
