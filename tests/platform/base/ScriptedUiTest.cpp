#include <functional>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

// A form whose OK refuses an empty name and stays open, as the program's editors do.
class NameForm : public QDialog
{
public:
    NameForm()
    {
        setObjectName(QStringLiteral("NameForm"));
        setWindowTitle(QStringLiteral("Nazwa"));
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(name);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (name->text().isEmpty())
                MsgBoxAlert(QStringLiteral("Podaj nazwę"));
            else
                accept();
        });
    }
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        QDialog::showEvent(event);
    }

    QLineEdit* name;
    QPushButton* ok;
    int shows = 0;
};

TEST(ScriptedUi, RecordsEveryRequestInOrder)
{
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Czy zapisać?"), IDNO);
    ui.QueueFile(QStringLiteral("/tmp/a.xml"));
    ui.QueueForm([](QDialog& form) { form.reject(); });

    EXPECT_FALSE(MsgBoxYesNo(QStringLiteral("Czy zapisać?")));
    EXPECT_EQ(UiService::Current().OpenFileName(QStringLiteral("Plik"), QStringLiteral("/tmp"),
                                                QStringLiteral("XML (*.xml)")),
              QStringLiteral("/tmp/a.xml"));
    NameForm form;
    EXPECT_EQ(UiService::Current().RunModal(form), int(QDialog::Rejected));

    const QList<ScriptedUi::Shown>& shown = ui.Requests();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].kind, UiKind::MessageBox);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Pytanie"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Czy zapisać?"));
    EXPECT_EQ(shown[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[1].kind, UiKind::OpenFile);
    EXPECT_EQ(shown[1].folder, QStringLiteral("/tmp"));
    EXPECT_EQ(shown[1].filter, QStringLiteral("XML (*.xml)"));
    EXPECT_EQ(shown[2].kind, UiKind::ModalForm);
    EXPECT_EQ(shown[2].caption, QStringLiteral("Nazwa"));
    EXPECT_EQ(shown[2].formName, QStringLiteral("NameForm"));
}

TEST(ScriptedUi, AnOkBoxNeedsNoAnswerButAQuestionDoes)
{
    ScriptedUi ui;
    EXPECT_EQ(MsgBox(QStringLiteral("Zapisano"), QStringLiteral("Informacja"), MB_ICONINFORMATION), IDOK);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer =
                                MsgBox(QStringLiteral("Usunąć?"), QStringLiteral("Pytanie"), MB_YESNOCANCEL),
                            "no queued answer");
    EXPECT_EQ(answer, IDCANCEL) << "an unanswered question must not read as consent";
    EXPECT_EQ(ui.Messages(), (QStringList{QStringLiteral("Zapisano"), QStringLiteral("Usunąć?")}));
}

// An error or warning fails the test unless the test expected it (by a part of its text) or
// answered it from the queue; an information box passes but must be read by the end.
TEST(ScriptedUi, AnErrorOrWarningNobodyExpectedFailsTheTest)
{
    const struct
    {
        const char* what;
        std::function<void()> show;
    } boxes[] = {
        {"stop", [] { MsgBoxStop(QStringLiteral("Błąd zapisu: dysk pełny")); }},
        {"warning", [] { MsgBoxAlert(QStringLiteral("Błąd zapisu: dysk pełny")); }},
        {"task dialog", [] {
             UiRequest request;
             request.mainInstruction = QStringLiteral("Błąd zapisu: dysk pełny");
             request.icon = UiIcon::Error;
             UiService::Current().TaskDialog(request);
         }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        {
            ScriptedUi ui;
            EXPECT_NONFATAL_FAILURE(box.show(), "did not expect");
            EXPECT_EQ(ui.Messages().size(), 1);
        }
        {
            ScriptedUi ui;
            ui.ExpectMessage(QStringLiteral("dysk pełny"));
            box.show();
            EXPECT_TRUE(ui.UnreadMessages().isEmpty()) << "an expected box counts as read";
        }
    }
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Nadpisać plik?"), IDYES);
    EXPECT_TRUE(MsgBox(QStringLiteral("Nadpisać plik?"), QStringLiteral("Uwaga!"), MB_YESNO | MB_ICONWARNING) == IDYES);
    EXPECT_TRUE(ui.UnreadMessages().isEmpty()) << "an answered question counts as read";
}

TEST(ScriptedUi, ABoxNobodyReadAndAnExpectationNeverMetFailAtTheEnd)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            MsgBox(QStringLiteral("Zapisano 3 pozycje"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        },
        "never read: \"Zapisano 3 pozycje\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.ExpectMessage(QStringLiteral("Brak uprawnień"));
        },
        "Expected a message with \"Brak uprawnień\"");
    ScriptedUi ui;
    MsgBox(QStringLiteral("Zapisano"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    EXPECT_EQ(ui.UnreadMessages(), QStringList{QStringLiteral("Zapisano")});
    ui.Requests();
    EXPECT_TRUE(ui.UnreadMessages().isEmpty());
}

// A queued answer names the box it is for: a box with another text takes no answer of the user's
// and fails the test, a box that shows the text takes it.
TEST(ScriptedUi, AnAnswerGoesOnlyToTheBoxItWasQueuedFor)
{
    {
        ScriptedUi ui;
        ui.QueueAnswer(QStringLiteral("Usunąć zapis?"), IDYES);
        int answer = 0;
        EXPECT_NONFATAL_FAILURE(answer = MsgBox(QStringLiteral("Zamknąć okres?"), QStringLiteral("Pytanie"), MB_YESNO),
                                "The answer queued for \"Usunąć zapis?\" met another box");
        EXPECT_EQ(answer, IDNO);
    }
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Usunąć zapis?"), IDYES);
    ui.QueueAnswer(QStringLiteral("dysk pełny"), IDRETRY);
    EXPECT_EQ(MsgBox(QStringLiteral("Usunąć zapis?\nNie można tego cofnąć."), QStringLiteral("Pytanie"), MB_YESNO), IDYES);
    UiRequest request;
    request.mainInstruction = QStringLiteral("Błąd zapisu: dysk pełny");
    request.icon = UiIcon::Error;
    request.buttons = {{QStringLiteral("&Ponów"), IDRETRY}, {QStringLiteral("&Anuluj"), IDCANCEL, true}};
    EXPECT_EQ(UiService::Current().TaskDialog(request).result, IDRETRY);
    EXPECT_TRUE(ui.UnreadMessages().isEmpty());
}

TEST(ScriptedUi, RefusesAnAnswerTheBoxDoesNotOffer)
{
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Gotowe"), IDYES);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer =
                                MsgBox(QStringLiteral("Gotowe"), QStringLiteral("Informacja"), MB_OKCANCEL),
                            "is not a button of the box");
    EXPECT_EQ(answer, IDCANCEL);
}

TEST(ScriptedUi, ReportsQueuedAnswersNobodyAskedFor)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.QueueAnswer(QStringLiteral("Czy zapisać?"), IDYES);
            ui.QueueFile(QString());
        },
        "never asked: 1 box answer(s), 0 form step(s), 1 chooser answer(s)");
}

TEST(ScriptedUi, RunsTheStepOnTheShownFormAndReturnsItsResult)
{
    ScriptedUi ui;
    NameForm form;
    bool visibleInStep = false;
    ui.QueueForm<NameForm>([&visibleInStep](NameForm& f) {
        visibleInStep = f.isVisible() && f.isModal();
        f.name->setText(QStringLiteral("Kowalski"));
        f.ok->click();
    });

    EXPECT_EQ(UiService::Current().RunModal(form), int(QDialog::Accepted));
    EXPECT_TRUE(visibleInStep);
    EXPECT_EQ(form.shows, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.name->text(), QStringLiteral("Kowalski"));
}

TEST(ScriptedUi, AFormThatRefusesOkStaysOpenForTheNextStep)
{
    ScriptedUi ui;
    NameForm form;
    ui.ExpectMessage(QStringLiteral("Podaj nazwę"));
    ui.QueueForm<NameForm>([](NameForm& f) { f.ok->click(); });
    ui.QueueForm<NameForm>([](NameForm& f) {
        f.name->setText(QStringLiteral("Nowak"));
        f.ok->click();
    });

    EXPECT_EQ(UiService::Current().RunModal(form), int(QDialog::Accepted));
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Podaj nazwę")});
    EXPECT_EQ(form.shows, 1);
}

TEST(ScriptedUi, AFormNoStepClosesFailsTheTestAndReadsAsCancelled)
{
    ScriptedUi ui;
    NameForm form;
    ui.QueueForm([](QDialog&) {});
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = UiService::Current().RunModal(form), "waits for the user");
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(form.isVisible());
}

TEST(ScriptedUi, AStepForAnotherFormFailsAndRejectsIt)
{
    class OtherForm : public QDialog
    {
    };
    ScriptedUi ui;
    NameForm form;
    ui.QueueForm<OtherForm>([](OtherForm& f) { f.accept(); });
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = UiService::Current().RunModal(form), "is not the one the step expects");
    EXPECT_EQ(result, int(QDialog::Rejected));
}

TEST(ScriptedUi, ChoosersTakeQueuedPathsAndFailWhenNoneIsLeft)
{
    ScriptedUi ui;
    ui.QueueFile(QStringLiteral("/tmp/wynik.pdf"));
    ui.QueueFile(QString());
    UiService& service = UiService::Current();
    EXPECT_EQ(service.SaveFileName(QStringLiteral("Zapisz"), QString(), QString()),
              QStringLiteral("/tmp/wynik.pdf"));
    EXPECT_EQ(service.FolderName(QStringLiteral("Folder"), QStringLiteral("/tmp")), QString());
    QString path = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(path = service.OpenFileName(QStringLiteral("Otwórz"), QString(), QString()),
                            "no queued path");
    EXPECT_EQ(path, QString());
}

} // namespace
