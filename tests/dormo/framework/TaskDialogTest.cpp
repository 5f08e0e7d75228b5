// Task dialogs: titles, icons and buttons by kind, the answers callers get, and the "do not show
// again" rows.
#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

QStringList Captions(const ScriptedUi::Shown& shown)
{
    QStringList captions;
    for (const UiButton& button : shown.buttons)
        captions.append(button.caption);
    return captions;
}

struct KindCase
{
    int kind;
    const char* title;
    UiIcon icon;
    QStringList messageBoxButtons;
    int pressed = 0; // a dialog of one button needs no answer
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << "kind " << c.kind;
}

class TaskDialogKinds : public FreshDatabase, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(TaskDialogKinds, GiveTheDefaultTitleIconAndMessageBoxButtons)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(TaskDialogTitle(c.kind), QString::fromUtf8(c.title));
    EXPECT_EQ(TaskDialogIcon(c.kind), c.icon);

    if (c.pressed)
        Ui->QueueAnswer(QStringLiteral("Instrukcja"), c.pressed);
    else
        Ui->ExpectMessage(QStringLiteral("Instrukcja"));
    TaskMessageBox(c.kind, QStringLiteral("Treść"), QStringLiteral("Instrukcja"));
    ASSERT_EQ(Ui->Requests().size(), 1);
    const ScriptedUi::Shown& shown = Ui->Requests().first();
    EXPECT_EQ(shown.kind, UiKind::TaskDialog);
    EXPECT_EQ(shown.caption, QString::fromUtf8(c.title));
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(Captions(shown), c.messageBoxButtons);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TaskDialogKinds,
    ::testing::Values(
        KindCase{MB_ICONSTOP, "Błąd", UiIcon::Error, {"&OK"}},
        KindCase{MB_ICONQUESTION, "Pytanie", UiIcon::Question, {"&Tak", "&Nie"}, TDCBF_NO_BUTTON},
        KindCase{MB_ICONWARNING, "Ostrzeżenie", UiIcon::Warning, {"&OK", "&Anuluj"}, TDCBF_CANCEL_BUTTON},
        KindCase{MB_ICONINFORMATION, "Informacja", UiIcon::Information, {"&OK"}},
        KindCase{0, "", UiIcon::None, {}}));

class TaskDialogs : public FreshDatabase
{
protected:
    const ScriptedUi::Shown& Last() const { return Ui->Requests().last(); }
};

TEST_F(TaskDialogs, AnEmptyTitleTakesTheKindsAndAGivenOneStays)
{
    Ui->QueueAnswer(QStringLiteral("Usunąć zapis?"), TDCBF_YES_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Zapisać zmiany?"), TDCBF_YES_BUTTON);
    ShowTaskDialog(MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, QStringLiteral("Usunąć zapis?"), QString(),
                   QStringLiteral("Pytanie o zapis"));
    EXPECT_EQ(Last().caption, QStringLiteral("Pytanie"));
    ShowTaskDialog(MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, QStringLiteral("Zapisać zmiany?"),
                   QStringLiteral("Uwaga"), QStringLiteral("Pytanie o zmiany"));
    EXPECT_EQ(Last().caption, QStringLiteral("Uwaga"));
}

TEST_F(TaskDialogs, TheButtonSetAddsItsButtonsInTableOrder)
{
    Ui->QueueAnswer(QStringLiteral("Treść"), TDCBF_CANCEL_BUTTON);
    ShowTaskDialog(MB_ICONWARNING, TDCBF_CANCEL_BUTTON | TDCBF_OK_BUTTON, QStringLiteral("Treść"), QString(), QString());
    EXPECT_EQ(Captions(Last()), QStringList({"&OK", "&Anuluj"}));
    Ui->ExpectMessage(QStringLiteral("Treść"));
    ShowTaskDialog(MB_ICONWARNING, 0, QStringLiteral("Treść"), QString(), QString());
    EXPECT_TRUE(Last().buttons.isEmpty());
    Ui->QueueAnswer(QStringLiteral("Treść"), TDCBF_CLOSE_BUTTON);
    ShowTaskDialog(MB_ICONWARNING, 63, QStringLiteral("Treść"), QString(), QString());
    EXPECT_EQ(Captions(Last()), QStringList({"&OK", "&Tak", "&Nie", "&Anuluj", "&Powtórz", "&Zamknij"}));
}

TEST_F(TaskDialogs, EscapeNeverStandsForConsent)
{
    auto cancelling = [this] {
        for (const UiButton& button : Last().buttons)
            if (button.cancels) return button.caption;
        return QString();
    };
    Ui->QueueAnswer(QStringLiteral("Treść"), TDCBF_YES_BUTTON);
    ShowTaskDialog(MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, QStringLiteral("Treść"), {}, {});
    EXPECT_EQ(cancelling(), QStringLiteral("&Anuluj"));
    Ui->QueueAnswer(QStringLiteral("Treść"), TDCBF_YES_BUTTON);
    ShowTaskDialog(MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, QStringLiteral("Treść"), {}, {});
    EXPECT_EQ(cancelling(), QStringLiteral("&Nie"));
    ShowTaskDialog(MB_ICONINFORMATION, TDCBF_OK_BUTTON, QStringLiteral("Treść"), {}, {});
    EXPECT_EQ(cancelling(), QStringLiteral("&OK"));
    Ui->QueueAnswer(QStringLiteral("Treść"), TDCBF_YES_BUTTON);
    ShowTaskDialog(MB_ICONQUESTION, TDCBF_OK_BUTTON | TDCBF_YES_BUTTON, QStringLiteral("Treść"), {}, {});
    EXPECT_EQ(cancelling(), QString());
}

struct PressCase
{
    int pressed;
    int result;
};

class PressedButtons : public FreshDatabase, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(PressedButtons, TranslateToTheDialogCommandIds)
{
    Ui->QueueAnswer(QStringLiteral("Treść"), GetParam().pressed);
    EXPECT_EQ(ShowTaskDialog(MB_ICONQUESTION, 63, QStringLiteral("Treść"), QString(), QString()), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressedButtons,
    ::testing::Values(PressCase{TDCBF_OK_BUTTON, IDOK}, PressCase{TDCBF_YES_BUTTON, IDYES},
                      PressCase{TDCBF_NO_BUTTON, IDNO}, PressCase{TDCBF_CANCEL_BUTTON, IDCANCEL},
                      PressCase{TDCBF_RETRY_BUTTON, IDRETRY}, PressCase{TDCBF_CLOSE_BUTTON, IDCANCEL}));

TEST_F(TaskDialogs, YesIsSixFromTaskDialogsButTheButtonsBitFromTheOptionalOne)
{
    Ui->QueueAnswer(QStringLiteral("Usunąć zapis?"), TDCBF_YES_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Zapisać zmiany?"), TDCBF_YES_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Zamknąć okres?"), TDCBF_YES_BUTTON);
    EXPECT_EQ(ShowTaskDialog(MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, QStringLiteral("Usunąć zapis?"), {}, {}),
              IDYES);
    EXPECT_EQ(TaskMessageBox(MB_ICONQUESTION, QStringLiteral("Zapisać zmiany?"), QString()), IDYES);
    EXPECT_EQ(ShowOptionalTaskDialog(QStringLiteral("Zamknąć okres?"), QStringLiteral("Uwaga!"),
                                     QStringLiteral("Nie pokazuj więcej tego komunikatu"), 7, true),
              TDCBF_YES_BUTTON);
}

TEST_F(TaskDialogs, TextsAndDetailsReachTheUser)
{
    ShowMessageDialog(MB_ICONINFORMATION, TDCBF_OK_BUTTON, QStringLiteral("Treść"), QStringLiteral("Tytuł"),
                      QStringLiteral("Nagłówek<LineBreak/>dalej"), QStringLiteral("Powiedz mi więcej"),
                      QStringLiteral("<TextBlock>Szczegóły</TextBlock>"));
    EXPECT_EQ(Last().text, QStringLiteral("Treść"));
    EXPECT_EQ(Last().mainInstruction, QStringLiteral("Nagłówek<LineBreak/>dalej"));
    EXPECT_EQ(Last().expanderCaption, QStringLiteral("Powiedz mi więcej"));
    EXPECT_EQ(Last().expandedText, QStringLiteral("<TextBlock>Szczegóły</TextBlock>"));
    EXPECT_TRUE(Last().checkBoxText.isEmpty());
    EXPECT_EQ(Ui->Messages(), QStringList({"Nagłówek<LineBreak/>dalej\nTreść"}));
}

class OptionalDialog : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set NAZWA = 'admin' where ID = 1000001"));
        TAktualnyUzytkownik::ID = 1000001;
    }

    int Ask(bool question)
    {
        return ShowOptionalTaskDialog(QStringLiteral("Dokument ma datę z przyszłości."),
                                      QStringLiteral("Uwaga!"),
                                      QStringLiteral("Nie pokazuj więcej tego komunikatu"), 12, question);
    }

    QList<std::pair<int, int>> Rows()
    {
        QList<std::pair<int, int>> rows;
        const auto rs = Db().Query(QStringLiteral("select IDUzytkownika, IDOpcji from KP_DSA_STATUS"));
        for (; !rs->AtEnd(); rs->Next())
            rows.append({rs->Value(0).toInt(), rs->Value(1).toInt()});
        return rows;
    }
};

TEST_F(OptionalDialog, IsAWarningWithTheCheckBoxAndTheButtonsOfItsKind)
{
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_NO_BUTTON);
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_CANCEL_BUTTON);
    Ask(true);
    Ask(false);
    const auto& question = Ui->Requests()[0];
    EXPECT_EQ(question.caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(question.icon, UiIcon::Warning);
    EXPECT_EQ(question.mainInstruction, QStringLiteral("Uwaga!"));
    EXPECT_EQ(question.checkBoxText, QStringLiteral("Nie pokazuj więcej tego komunikatu"));
    EXPECT_EQ(Captions(question), QStringList({"&Tak", "&Nie"}));
    EXPECT_EQ(Captions(Ui->Requests()[1]), QStringList({"&OK", "&Anuluj"}));
}

TEST_F(OptionalDialog, ATickedBoxIsRememberedOnlyWithTheAffirmativeAnswer)
{
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_NO_BUTTON, true);
    EXPECT_EQ(Ask(true), TDCBF_NO_BUTTON);
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_CANCEL_BUTTON, true);
    EXPECT_EQ(Ask(false), TDCBF_CANCEL_BUTTON);
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_YES_BUTTON, false);
    EXPECT_EQ(Ask(true), TDCBF_YES_BUTTON);
    EXPECT_TRUE(Rows().isEmpty());

    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_YES_BUTTON, true);
    EXPECT_EQ(Ask(true), TDCBF_YES_BUTTON);
    EXPECT_EQ(Rows(), (QList<std::pair<int, int>>{{1000001, 12}}));
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_OK_BUTTON, true);
    EXPECT_EQ(Ask(false), TDCBF_OK_BUTTON);
    EXPECT_EQ(Rows(), (QList<std::pair<int, int>>{{1000001, 12}, {1000001, 12}}));
}

TEST_F(OptionalDialog, AFailedInsertIsLoggedAndTheAnswerStillReturned)
{
    Db().Exec(QStringLiteral("drop table KP_DSA_STATUS"));
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_YES_BUTTON, true);
    EXPECT_EQ(Ask(true), TDCBF_YES_BUTTON);
    EXPECT_FALSE(NewLogLines().filter(QStringLiteral("KP_DSA_STATUS")).isEmpty());
}

TEST_F(OptionalDialog, TheUsersRowsGoWithTheUser)
{
    Ui->QueueAnswer(QStringLiteral("datę z przyszłości"), TDCBF_YES_BUTTON, true);
    Ask(true);
    Db().Exec(QStringLiteral("delete from KP_UZYTKOWNIK where ID = 1000001"));
    EXPECT_TRUE(Rows().isEmpty());
}

} // namespace
