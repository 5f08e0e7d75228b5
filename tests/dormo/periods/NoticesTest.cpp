// Optional notices as users meet them, their settings window reached from the main window, and
// the decision dialog's buttons and keys.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PeriodsFixture.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/periods/DSAOpcjeUzytkownikow.h"
#include "dormo/periods/Informacja.h"
#include "dormo/periods/OptionalMessages.h"
#include "support/QtPrinters.h"

namespace {

class NoticesTest : public PeriodsFixture
{
protected:
    QString Silenced()
    {
        return Joined(Db(), QStringLiteral("select IDUzytkownika || ':' || IDOpcji from KP_DSA_STATUS "
                                           "order by IDUzytkownika, IDOpcji"));
    }
    qsizetype Shown() const { return Ui->Requests().size(); }
};

TEST_F(NoticesTest, ANoticeSilencedByOneUserIsStillShownToAnother)
{
    Ui->QueueAnswer(QStringLiteral("wysyłania plików JPK"), TDCBF_OK_BUTTON, true);
    EXPECT_EQ(ShowOptionalMessage(6), OptionalAnswerOk);
    const ScriptedUi::Shown shown = Ui->Requests().last();
    EXPECT_EQ(shown.mainInstruction, QStringLiteral("Uwaga!"));
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Data rozpoczęcia wysyłania plików JPK")));
    EXPECT_EQ(shown.checkBoxText, QStringLiteral("Nie pokazuj więcej tego komunikatu"));
    EXPECT_EQ(Silenced(), QStringLiteral("1000001:6"));

    // Silenced: confirmed without a dialog.
    const qsizetype before = Shown();
    EXPECT_EQ(ShowOptionalMessage(6), OptionalAnswerOk);
    EXPECT_EQ(Shown(), before);

    // The clerk still sees it; ticking the box and pressing "&Anuluj" silences nothing.
    AsClerk();
    Ui->QueueAnswer(QStringLiteral("wysyłania plików JPK"), TDCBF_CANCEL_BUTTON, true);
    EXPECT_EQ(ShowOptionalMessage(6), OptionalAnswerCancel);
    EXPECT_EQ(Silenced(), QStringLiteral("1000001:6"));
    Ui->QueueAnswer(QStringLiteral("wysyłania plików JPK"), TDCBF_OK_BUTTON);
    EXPECT_EQ(ShowOptionalMessage(6), OptionalAnswerOk);
    EXPECT_EQ(Shown(), before + 2);
}

TEST_F(NoticesTest, QuestionsEmptyTextsAndNotRecommendedSilencing)
{
    // A silenced question answers "&Tak" (2) and goes on without a dialog.
    Db().Exec(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (1000001, 19)"));
    const qsizetype before = Shown();
    EXPECT_EQ(ShowOptionalMessageEx(19, true), OptionalAnswerYes);
    EXPECT_EQ(Shown(), before);
    // Not silenced for the clerk: "&Tak" and "&Nie".
    AsClerk();
    Ui->QueueAnswer(QStringLiteral("Czy na pewno oznaczyć schemat JPK jako gotowy?"), TDCBF_NO_BUTTON);
    EXPECT_EQ(ShowOptionalMessageEx(19, true), OptionalAnswerNo);
    ASSERT_EQ(Shown(), before + 1);
    // Silencing notice 15 is not recommended, and the box says so.
    Ui->QueueAnswer(QStringLiteral("Zmiany grupowe zostaną zapisane"), TDCBF_OK_BUTTON);
    EXPECT_EQ(ShowOptionalMessage(15), OptionalAnswerOk);
    EXPECT_EQ(Ui->Requests().last().checkBoxText, QStringLiteral("Nie pokazuj więcej tego komunikatu (niezalecane)"));
    // A notice without text, or without a row, is never shown and counts as confirmed.
    EXPECT_EQ(ShowOptionalMessage(11), OptionalAnswerOk);
    EXPECT_EQ(ShowOptionalMessageEx(99, true), OptionalAnswerYes);
    EXPECT_EQ(Shown(), before + 2);
}

TEST_F(NoticesTest, TheSettingsWindowUnsilencesNoticesOfAllUsersOrOnlyOnesOwn)
{
    Db().Exec(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (1000001, 6), (2001, 6), (2001, 13)"));
    // The administrator holds the right to everybody's notices: untick the clerk's notice 6.
    Ui->QueueForm<TFDSA_OpcjeUzytkownikow>([](TFDSA_OpcjeUzytkownikow& window) {
        ASSERT_EQ(window.Lista->topLevelItemCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QTreeWidgetItem* item = window.Lista->topLevelItem(row);
            if (item->text(0) == u"jkowal" && item->text(1) == u"6") item->setCheckState(0, Qt::Unchecked);
        }
        window.BOK->click();
    });
    Run(QStringLiteral("mKomunikatyFakultatywne"));
    EXPECT_EQ(Silenced(), QStringLiteral("2001:13,1000001:6"));

    // The clerk with the right to their own notices sees only those; "Anuluj" changes nothing.
    AsClerk();
    GrantClerk(QStringLiteral("KP.Admin.KomFakult.Curr"));
    Ui->QueueForm<TFDSA_OpcjeUzytkownikow>([](TFDSA_OpcjeUzytkownikow& window) {
        ASSERT_EQ(window.Lista->topLevelItemCount(), 1);
        EXPECT_EQ(window.Lista->topLevelItem(0)->text(1), QStringLiteral("13"));
        window.Lista->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        window.BAnuluj->click();
    });
    Run(QStringLiteral("mKomunikatyFakultatywne"));
    EXPECT_EQ(Silenced(), QStringLiteral("2001:13,1000001:6"));
}

TEST_F(NoticesTest, TheSettingsWindowLetsTheWholeTextOfALongNoticeBeRead)
{
    Db().Exec(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (1000001, 1)"));
    const QString text = Joined(Db(), QStringLiteral("select TekstOpcji from KP_DSA_OPCJE where ID = 1"));
    ASSERT_FALSE(text.isEmpty());
    Ui->QueueForm<TFDSA_OpcjeUzytkownikow>([&text](TFDSA_OpcjeUzytkownikow& window) {
        window.show();
        ASSERT_EQ(window.Lista->topLevelItemCount(), 1);
        const QTreeWidgetItem* item = window.Lista->topLevelItem(0);
        // The row is too narrow for the notice, so the text is cut short on screen...
        const int room = window.Lista->visualItemRect(item).width() - window.Lista->columnViewportPosition(2);
        EXPECT_GT(window.Lista->fontMetrics().horizontalAdvance(text), room);
        // ...and the row's hint gives all of it.
        EXPECT_EQ(item->toolTip(2), text);
        window.BAnuluj->click();
    });
    Run(QStringLiteral("mKomunikatyFakultatywne"));
}

void press(QWidget* button, int key, bool autoRepeat = false)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(button, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(button, &up);
}

TEST_F(NoticesTest, TheDecisionDialogMovesTheFocusOncePerPressAndWraps)
{
    Ui->QueueForm<TFInformacja>([](TFInformacja& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Decyzja"));
        EXPECT_EQ(dialog.LName->text(), QStringLiteral("Nagłówek"));
        EXPECT_FALSE(dialog.P1->isHidden());
        EXPECT_FALSE(dialog.P2->isHidden());
        EXPECT_TRUE(dialog.P3->isHidden());
        EXPECT_TRUE(dialog.P4->isHidden());
        EXPECT_EQ(dialog.B1->text(), QStringLiteral("&Nie"));
        // B1 is the rightmost button.
        EXPECT_GT(dialog.P1->x(), dialog.P2->x());
        EXPECT_EQ(dialog.focusWidget(), dialog.B2);
        press(dialog.B2, Qt::Key_Right);
        EXPECT_EQ(dialog.focusWidget(), dialog.B1);
        press(dialog.B1, Qt::Key_Right);
        EXPECT_EQ(dialog.focusWidget(), dialog.B2);
        press(dialog.B2, Qt::Key_Right, true); // a held key's repeats move nothing
        EXPECT_EQ(dialog.focusWidget(), dialog.B2);
        press(dialog.B2, Qt::Key_Left);
        EXPECT_EQ(dialog.focusWidget(), dialog.B1);
        EXPECT_TRUE(dialog.Label3->isHidden());
        dialog.B1->click();
    });
    EXPECT_EQ(PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("Nagłówek"), QStringLiteral("Tekst"), QString(),
                              QStringLiteral("&Nie"), QStringLiteral("&Tak"), QString(), QString(), 2),
              2);
    // Each button answers its own result; the close box answers 2.
    const struct
    {
        int button;
        int result;
    } cases[] = {{1, 2}, {2, 1}, {3, 6}, {4, 7}, {0, 2}};
    for (const auto& c : cases) {
        Ui->QueueForm<TFInformacja>([&c](TFInformacja& dialog) {
            EXPECT_FALSE(dialog.Label3->isHidden());
            QPushButton* buttons[] = {dialog.B1, dialog.B2, dialog.B3, dialog.B4};
            if (c.button == 0)
                dialog.reject();
            else
                buttons[c.button - 1]->click();
        });
        EXPECT_EQ(PokazInformacje(QStringLiteral("Decyzja"), QStringLiteral("N"), QStringLiteral("T"),
                                  QStringLiteral("Drugi tekst"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("4"), 1),
                  c.result)
            << c.button;
    }
}

} // namespace
