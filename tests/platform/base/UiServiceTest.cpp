#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

struct BoxCase
{
    int flags;
    QList<int> answers;
    int escapeAnswer;
    int defaultAnswer;
    QStringList captions;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << "flags " << c.flags;
}

class MessageBoxFlags : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(MessageBoxFlags, GiveTheButtonsIconDefaultAndEscapeOfTheWindowsBox)
{
    const BoxCase& c = GetParam();
    EXPECT_EQ(BoxAnswers(c.flags), c.answers);
    EXPECT_EQ(BoxEscapeAnswer(c.flags), c.escapeAnswer);
    EXPECT_EQ(BoxDefaultAnswer(c.flags), c.defaultAnswer);

    QMessageBox box;
    QtUiService::PrepareBox(
        box, {.caption = QStringLiteral("Pytanie"), .text = QStringLiteral("Czy?"), .flags = c.flags});
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Pytanie"));
    EXPECT_EQ(box.text(), QStringLiteral("Czy?"));
    EXPECT_EQ(box.icon(), c.icon);
    QStringList captions;
    for (QAbstractButton* button : box.buttons())
        captions.append(button->text());
    // The button box may lay buttons out by platform; the set and the mapping matter.
    std::sort(captions.begin(), captions.end());
    QStringList expected = c.captions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);

    ASSERT_NE(box.defaultButton(), nullptr);
    box.defaultButton()->click();
    EXPECT_EQ(QtUiService::AnswerOf(box, c.flags), c.defaultAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxFlags,
    ::testing::Values(
        BoxCase{MB_OK, {IDOK}, IDOK, IDOK, {"OK"}, QMessageBox::NoIcon},
        BoxCase{MB_OKCANCEL | MB_ICONINFORMATION,
                {IDOK, IDCANCEL},
                IDCANCEL,
                IDOK,
                {"OK", "Anuluj"},
                QMessageBox::Information},
        BoxCase{MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON3,
                {IDABORT, IDRETRY, IDIGNORE},
                IDABORT,
                IDIGNORE,
                {"&Przerwij", "&Ponów próbę", "&Ignoruj"},
                QMessageBox::Critical},
        BoxCase{MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                {IDYES, IDNO, IDCANCEL},
                IDCANCEL,
                IDNO,
                {"&Tak", "&Nie", "Anuluj"},
                QMessageBox::Question},
        // A yes/no box has no cancel: closing it must not read as yes.
        BoxCase{
            MB_YESNO | MB_ICONWARNING, {IDYES, IDNO}, IDNO, IDYES, {"&Tak", "&Nie"}, QMessageBox::Warning},
        // A default button the box does not have falls back to the first, as Windows does.
        BoxCase{MB_RETRYCANCEL | MB_DEFBUTTON3,
                {IDRETRY, IDCANCEL},
                IDCANCEL,
                IDRETRY,
                {"&Ponów próbę", "Anuluj"},
                QMessageBox::NoIcon}),
    [](const ::testing::TestParamInfo<BoxCase>& param) {
        return "Flags" + std::to_string(param.param.flags);
    });

TEST(QtMessageBox, ClosedWithoutAButtonGivesTheEscapeAnswer)
{
    QMessageBox box;
    QtUiService::PrepareBox(box, {.flags = MB_YESNO});
    EXPECT_EQ(QtUiService::AnswerOf(box, MB_YESNO), IDNO);

    QMessageBox cancellable;
    QtUiService::PrepareBox(cancellable, {.flags = MB_YESNOCANCEL});
    ASSERT_NE(cancellable.escapeButton(), nullptr);
    cancellable.escapeButton()->click();
    EXPECT_EQ(QtUiService::AnswerOf(cancellable, MB_YESNOCANCEL), IDCANCEL);
}

TEST(QtMessageBox, OwnCaptionsNameTheButtonsInTheOrderOfTheFlags)
{
    const int flags = MB_ABORTRETRYIGNORE | MB_ICONQUESTION | MB_DEFBUTTON3;
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Którą?"), IDRETRY);
    EXPECT_EQ(MsgBox(QStringLiteral("Którą?"), QStringLiteral("Decyzja"), flags,
                     {QStringLiteral("&Pierwsza"), QStringLiteral("&Druga"), QStringLiteral("&Trzecia")}),
              IDRETRY);
    ASSERT_EQ(ui.Requests().size(), 1);
    const QList<UiButton> buttons = ui.Requests().first().buttons;

    QMessageBox box;
    QtUiService::PrepareBox(box, {.caption = QStringLiteral("Decyzja"), .flags = flags, .buttons = buttons});
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("&Trzecia"));
    ASSERT_NE(box.escapeButton(), nullptr);
    EXPECT_EQ(box.escapeButton()->text(), QStringLiteral("&Pierwsza"));
    box.defaultButton()->click();
    EXPECT_EQ(QtUiService::AnswerOf(box, flags), IDIGNORE);
}

// The system shows a window's title with the program's name after it, in its own title-bar font;
// a box that measured only the title it was given cut it ("Informacja ...elmo Dormo").
TEST(QtDialogTitles, MessageBoxesAndTaskDialogsAreWideEnoughForTheWholeTitle)
{
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmo Dormo"));
    const QFontMetrics titleBar(QApplication::font("QMdiSubWindowTitleBar"));
    const QString shown = QStringLiteral("Informacja \u2014 Velmo Dormo");
    for (int flags : {MB_OK | MB_ICONINFORMATION, MB_YESNO | MB_ICONQUESTION, MB_OK}) {
        SCOPED_TRACE(flags);
        QMessageBox box;
        QtUiService::PrepareBox(
            box, {.caption = QStringLiteral("Informacja"), .text = QStringLiteral("Gotowe."), .flags = flags});
        box.show();
        EXPECT_EQ(ShownTitle(box), shown);
        EXPECT_GE(box.width(), titleBar.horizontalAdvance(shown) + 100);
        EXPECT_GE(box.width(), WholeTitleWidth(box));
        box.hide();
    }
    const auto dialog = QtUiService::BuildTaskDialog(
        {.caption = QStringLiteral("Informacja"), .text = QStringLiteral("Gotowe."), .icon = UiIcon::Information});
    dialog->show();
    EXPECT_GE(dialog->width(), titleBar.horizontalAdvance(shown) + 100);
    dialog->hide();
    // A title that already ends with the program's name is shown as it stands.
    QDialog named;
    named.setWindowTitle(QStringLiteral("Zamykanie aplikacji Velmo Dormo"));
    EXPECT_EQ(ShownTitle(named), QStringLiteral("Zamykanie aplikacji Velmo Dormo"));
    QGuiApplication::setApplicationDisplayName(before);
}

TEST(UiServiceScopes, NestedServicesAnswerInTurnAndThePreviousComesBack)
{
    ScriptedUi outer;
    {
        ScriptedUi inner;
        MsgBox(QStringLiteral("wewnątrz"), QStringLiteral("A"), MB_OK);
        EXPECT_EQ(inner.Messages(), QStringList{QStringLiteral("wewnątrz")});
    }
    MsgBox(QStringLiteral("na zewnątrz"), QStringLiteral("B"), MB_OK);
    EXPECT_EQ(outer.Messages(), QStringList{QStringLiteral("na zewnątrz")});
    EXPECT_EQ(&UiService::Current(), &outer);
}

TEST(UiServiceScopes, WithNothingInstalledTheQtDialogsServe)
{
    UiService& current = UiService::Current();
    EXPECT_NE(dynamic_cast<QtUiService*>(&current), nullptr);
    {
        ScriptedUi ui;
        EXPECT_EQ(&UiService::Current(), &ui);
    }
    EXPECT_EQ(&UiService::Current(), &current);
}

} // namespace
