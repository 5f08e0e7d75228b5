// The Qt task dialog of the UI service, built without being shown.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/base/UiService.h"
#include "support/QtPrinters.h"

namespace {

UiRequest Question()
{
    return {.caption = QStringLiteral("Pytanie"),
            .text = QStringLiteral("Treść"),
            .mainInstruction = QStringLiteral("Czy zapisać?<LineBreak/>Na pewno?"),
            .icon = UiIcon::Question,
            .buttons = {{QStringLiteral("&Tak"), 2}, {QStringLiteral("&Nie"), 4, true}},
            .expanderCaption = QStringLiteral("Powiedz mi więcej"),
            .expandedText = QStringLiteral("<TextBlock FontWeight=\"Bold\">Szczegóły</TextBlock>"),
            .checkBoxText = QStringLiteral("Nie pokazuj więcej tego komunikatu")};
}

QPushButton* Button(QDialog& dialog, const QString& caption)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

TEST(QtTaskDialog, ShowsTheTextsIconButtonsAndCheckBox)
{
    const auto dialog = QtUiService::BuildTaskDialog(Question());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pytanie"));
    ASSERT_NE(dialog->findChild<QLabel*>(QStringLiteral("icon")), nullptr);
    const auto* instruction = dialog->findChild<QLabel*>(QStringLiteral("mainInstruction"));
    ASSERT_NE(instruction, nullptr);
    EXPECT_TRUE(instruction->text().contains(QStringLiteral("Czy zapisać?<br/>Na pewno?")));
    EXPECT_TRUE(
        dialog->findChild<QLabel*>(QStringLiteral("content"))->text().contains(QStringLiteral("Treść")));
    QStringList captions;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        captions.append(button->text());
    EXPECT_EQ(captions, QStringList({"&Tak", "&Nie"}));
    EXPECT_TRUE(Button(*dialog, QStringLiteral("&Tak"))->isDefault());
    EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("verification"))->text(),
              QStringLiteral("Nie pokazuj więcej tego komunikatu"));
}

TEST(QtTaskDialog, TheExpanderRevealsTheDetailsAsRichText)
{
    const auto dialog = QtUiService::BuildTaskDialog(Question());
    auto* expander = dialog->findChild<QToolButton*>(QStringLiteral("expander"));
    auto* details = dialog->findChild<QTextBrowser*>(QStringLiteral("expandedInformation"));
    ASSERT_NE(expander, nullptr);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(expander->text(), QStringLiteral("Powiedz mi więcej"));
    EXPECT_TRUE(details->isHidden());
    expander->click();
    EXPECT_FALSE(details->isHidden());
    EXPECT_EQ(details->toPlainText().trimmed(), QStringLiteral("Szczegóły"));
}

TEST(QtTaskDialog, APressedButtonGivesItsAnswerAndTheCheckBoxState)
{
    const auto dialog = QtUiService::BuildTaskDialog(Question());
    dialog->findChild<QCheckBox*>(QStringLiteral("verification"))->setChecked(true);
    Button(*dialog, QStringLiteral("&Tak"))->click();
    const UiAnswer answer = QtUiService::TaskAnswerOf(*dialog);
    EXPECT_EQ(answer.result, 2);
    EXPECT_TRUE(answer.checked);
}

TEST(QtTaskDialog, ClosingGivesTheCancellingButtonsAnswerOrNothing)
{
    const auto dialog = QtUiService::BuildTaskDialog(Question());
    dialog->reject();
    EXPECT_EQ(QtUiService::TaskAnswerOf(*dialog).result, 4);
    EXPECT_FALSE(QtUiService::TaskAnswerOf(*dialog).checked);

    UiRequest noCancel = Question();
    noCancel.buttons = {{QStringLiteral("&OK"), 1}, {QStringLiteral("&Tak"), 2}};
    const auto other = QtUiService::BuildTaskDialog(noCancel);
    other->reject();
    EXPECT_EQ(QtUiService::TaskAnswerOf(*other).result, 0);
}

TEST(QtTaskDialog, WithoutButtonsItOffersAPlainOkAndNoDetailsWithoutTheirCaption)
{
    const auto dialog = QtUiService::BuildTaskDialog({.caption = QStringLiteral("Informacja"),
                                                      .text = QStringLiteral("Gotowe"),
                                                      .expandedText = QStringLiteral("bez podpisu")});
    const auto buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("expander")), nullptr);
    EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("icon")), nullptr);
    buttons.first()->click();
    EXPECT_EQ(QtUiService::TaskAnswerOf(*dialog).result, 1);
}

} // namespace
