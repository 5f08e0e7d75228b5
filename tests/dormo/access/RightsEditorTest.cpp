// The group rights editor as the administrator reaches it from the groups tab: what its tree
// shows, what a save writes into KP_DOSTEP, the refusals, and a right taken away and given back
// as the user of the group meets it after signing in again.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "RightsWindowFixture.h"
#include "dormo/access/RightsModel.h"
#include "dormo/core/Browsers.h"
#include "support/QtPrinters.h"

using namespace dormo::users;

namespace {

class RightsEditorTest : public RightsWindowFixture
{
protected:
    static void Select(TFKonfiguracjaUprawnien& editor, const QString& code)
    {
        TRightNode* node = editor.NodeOf(code);
        ASSERT_NE(node, nullptr) << code.toStdString();
        editor.DrzewoProUprawnien->setCurrentItem(node);
    }
    static void Tick(QListWidget* list, const QList<int>& ids)
    {
        for (int i = 0; i < list->count(); ++i)
            if (ids.contains(list->item(i)->data(Qt::UserRole).toInt()))
                list->item(i)->setCheckState(Qt::Checked);
    }
    static QStringList Texts(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

TEST_F(RightsEditorTest, EachKindOfAccessIsSavedAsItsRows)
{
    // Rules the save must replace; the administrators' rules it must keep.
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID2, RODZAJ_DOSTEPU) values "
                             "('KP.Fm.Konf', 6, 0, 1), ('KP.Fm.Usu', 6, 0, 1)"));
    const QString administrators = QStringLiteral("select count(*) from KP_DOSTEP where ID_GRUPY = 1");
    const int administratorRows = Db().Scalar(administrators).toInt();
    const struct
    {
        const char* code;
        QRadioButton* TFKonfiguracjaUprawnien::*option;
        QList<int> companies;
        QList<int> partners;
        const char* rows;
    } cases[] = {
        {"KP.Fm.Dod", &TFKonfiguracjaUprawnien::rbPelnyDostep, {}, {}, "0:1"},
        {"KP.Fm.Usu", &TFKonfiguracjaUprawnien::rbDostepWarunkowy, {7, 9, 12}, {}, "0:2,7:2,9:2,12:2"},
        {"KP.Ud.Dod", &TFKonfiguracjaUprawnien::rbDostepWarunkowy, {}, {22}, "0:2,22:2"},
        {"KP.Fm.Konf", &TFKonfiguracjaUprawnien::rbBrakDostepu, {}, {}, ""},
    };
    InWindow([&](TFUzytkownicy& window) {
        InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Konfiguracja uprawnień"));
            EXPECT_EQ(editor.LName->text(), QStringLiteral("Kadry"));
            // Companies of this program only; partners without a superior.
            EXPECT_EQ(Texts(editor.clbFirmy),
                      (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
            EXPECT_EQ(Texts(editor.clbUdzialowcy),
                      (QStringList{QStringLiteral("Nowak Jan"), QStringLiteral("Wiśniewska Ewa")}));
            for (const auto& c : cases) {
                SCOPED_TRACE(c.code);
                Select(editor, QString::fromLatin1(c.code));
                (editor.*c.option)->click();
                EXPECT_EQ(editor.clbFirmy->isHidden(), c.companies.isEmpty());
                EXPECT_EQ(editor.clbUdzialowcy->isHidden(), c.partners.isEmpty());
                Tick(editor.clbFirmy, c.companies);
                Tick(editor.clbUdzialowcy, c.partners);
                // The picture of the node follows the kind.
                EXPECT_EQ(editor.NodeOf(QString::fromLatin1(c.code))->ImageIndex,
                          c.option == &TFKonfiguracjaUprawnien::rbPelnyDostep       ? 0
                          : c.option == &TFKonfiguracjaUprawnien::rbDostepWarunkowy ? 6
                                                                                    : 5);
            }
            editor.BOK->click();
        });
    });
    for (const auto& c : cases)
        EXPECT_EQ(Rows(Group, QString::fromLatin1(c.code)), QString::fromLatin1(c.rows)) << c.code;
    EXPECT_EQ(Db().Scalar(administrators).toInt(), administratorRows);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOSTEP where ID_GRUPY = 6")).toInt(), 7);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_V_HISTORIA_UPRAWNIEN_1 where dotyczy = "
                                         "'Uprawnienia grupy Kadry'"))
                  .toInt(),
              1);
}

TEST_F(RightsEditorTest, ConditionalListsAllBoxesAndTheNodesThatRefuseConditionalAccess)
{
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID2, RODZAJ_DOSTEPU) values "
                             "('KP.Fm.Edy', 6, 0, 2), ('KP.Fm.Edy', 6, -1, 2), ('KP.Admin', 6, 0, 2)"));
    InWindow([&](TFUzytkownicy& window) {
        InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
            // "-1": every company, the list not for choosing.
            Select(editor, QStringLiteral("KP.Fm.Edy"));
            EXPECT_TRUE(editor.rbDostepWarunkowy->isChecked());
            EXPECT_FALSE(editor.cbWszystkieFirmy->isHidden());
            EXPECT_TRUE(editor.cbWszyscyUdzialowcy->isHidden());
            EXPECT_FALSE(editor.clbFirmy->isEnabled());
            EXPECT_EQ(editor.cbWszystkieFirmy->checkState(), Qt::Unchecked);
            EXPECT_EQ(editor.Kod->text(), QStringLiteral("KP.Fm.Edy"));
            EXPECT_EQ(editor.Sciezka->text(), QStringLiteral("Firma\\Edycja"));
            // Leaving it needs the box ticked, which ticks every company.
            Ui->ExpectMessage(
                QStringLiteral("Przy wyborze dostępu warunkowego musisz zaznaczyć przynajmniej jedną firmę"));
            Select(editor, QStringLiteral("KP.Fm.Dod"));
            EXPECT_EQ(editor.Kod->text(), QStringLiteral("KP.Fm.Edy"));
            EXPECT_EQ(editor.DrzewoProUprawnien->currentItem(), editor.NodeOf(QStringLiteral("KP.Fm.Edy")));
            editor.cbWszystkieFirmy->click();
            EXPECT_EQ(editor.cbWszystkieFirmy->checkState(), Qt::Checked);

            // A conditional node with nothing ticked keeps the selection; the list of the next
            // node is enabled again.
            Select(editor, QStringLiteral("KP.Fm.Usu"));
            EXPECT_TRUE(editor.clbFirmy->isHidden());
            editor.rbDostepWarunkowy->click();
            EXPECT_TRUE(editor.clbFirmy->isEnabled());
            EXPECT_EQ(editor.cbWszystkieFirmy->checkState(), Qt::Unchecked);
            Tick(editor.clbFirmy, {9});
            EXPECT_EQ(editor.cbWszystkieFirmy->checkState(), Qt::PartiallyChecked);
            editor.clbFirmy->item(1)->setCheckState(Qt::Unchecked);
            Ui->ExpectMessage(QStringLiteral("musisz zaznaczyć przynajmniej jedną firmę"));
            Select(editor, QStringLiteral("KP.Fm.Dod"));
            EXPECT_EQ(editor.Kod->text(), QStringLiteral("KP.Fm.Usu"));
            // A grayed box clicked ticks every company.
            Tick(editor.clbFirmy, {12});
            editor.cbWszystkieFirmy->click();
            EXPECT_EQ(editor.cbWszystkieFirmy->checkState(), Qt::Checked);

            // The administration's root refuses conditional access whatever was stored, from the
            // option and from the menu; a longer code keeps it.
            Select(editor, QStringLiteral("KP.Admin"));
            EXPECT_FALSE(editor.rbDostepWarunkowy->isEnabled());
            EXPECT_FALSE(editor.rbDostepWarunkowy->isChecked());
            EXPECT_FALSE(editor.Dostpwarunkowy1->isEnabled());
            editor.Dostpwarunkowy1->trigger();
            EXPECT_FALSE(editor.rbDostepWarunkowy->isChecked());
            editor.Penydostp1->trigger();
            EXPECT_TRUE(editor.rbPelnyDostep->isChecked());
            for (const char* code : {"KP.Admin.RapIleDokum", "KP.Admin.RapIleDokum.Wydruk"}) {
                Select(editor, QString::fromLatin1(code));
                EXPECT_FALSE(editor.rbDostepWarunkowy->isEnabled()) << code;
            }
            Select(editor, QStringLiteral("KP.Admin.Edekl"));
            EXPECT_TRUE(editor.rbDostepWarunkowy->isEnabled());
            editor.BOK->click();
        });
    });
    EXPECT_EQ(Rows(Group, QStringLiteral("KP.Fm.Edy")), QStringLiteral("0:2,7:2,9:2,12:2"));
    EXPECT_EQ(Rows(Group, QStringLiteral("KP.Fm.Usu")), QStringLiteral("0:2,7:2,9:2,12:2"));
    EXPECT_EQ(Rows(Group, QStringLiteral("KP.Admin")), QStringLiteral("0:1"));
}

TEST_F(RightsEditorTest, AWholeBranchIsGivenOrTakenWithoutItsConditionsAndTheClosingQuestionDecides)
{
    Db().Exec(
        QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID2, RODZAJ_DOSTEPU) values "
                       "('KP.Fm.Edy', 6, 0, 2), ('KP.Fm.Edy', 6, 7, 2), ('KP.Fm.Edy.RachBank', 6, 0, 2), "
                       "('KP.Fm.Edy.RachBank', 6, 9, 2)"));
    InWindow([&](TFUzytkownicy& window) {
        // Cancel keeps the window with its changes; No closes it unsaved.
        InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
            Select(editor, QStringLiteral("KP.Fm"));
            editor.Przydzielpenydostpdlacaejgrupy1->trigger();
            EXPECT_TRUE(editor.rbPelnyDostep->isChecked());
            for (const char* code : {"KP.Fm", "KP.Fm.Edy", "KP.Fm.Edy.RachBank.Dod"}) {
                const DaneWezla& d = editor.NodeOf(QString::fromLatin1(code))->Dane;
                EXPECT_EQ(d.RODZAJ_DOSTEPU, 1) << code;
                EXPECT_EQ(d.ID_FIRMY, 1) << code;
                EXPECT_TRUE(d.ObjectIds.isEmpty()) << code;
            }
            EXPECT_EQ(editor.NodeOf(QStringLiteral("KP.Ud"))->Dane.RODZAJ_DOSTEPU, 0);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDCANCEL);
            editor.BAnuluj->click();
            ASSERT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.NodeOf(QStringLiteral("KP.Fm.Edy"))->Dane.RODZAJ_DOSTEPU, 1);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            editor.BAnuluj->click();
        });
        EXPECT_EQ(Rows(Group, QStringLiteral("KP.Fm.Edy")), QStringLiteral("0:2,7:2"));
        EXPECT_EQ(Rows(Group, QStringLiteral("KP.Fm")), QString());

        // Taken from the whole branch, and saved by Yes to the closing question.
        InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
            Select(editor, QStringLiteral("KP.Fm.Edy"));
            EXPECT_FALSE(editor.clbFirmy->isHidden());
            editor.Odbierzdostpdlacaejgrupy1->trigger();
            EXPECT_TRUE(editor.rbBrakDostepu->isChecked());
            EXPECT_TRUE(editor.clbFirmy->isHidden());
            EXPECT_EQ(editor.NodeOf(QStringLiteral("KP.Fm.Edy.RachBank"))->ImageIndex, 5);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
            editor.BAnuluj->click();
        });
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOSTEP where ID_GRUPY = 6")).toInt(), 0);
}

TEST_F(RightsEditorTest, TheEditorNeedsTheOtherWindowsClosedAndOnlyAnAdministratorSaves)
{
    ASSERT_NE(DataM->OpenBrowser(UserKind), nullptr);
    InWindow([&](TFUzytkownicy& window) {
        window.PageControl->setCurrentWidget(window.TSGrupy);
        ASSERT_TRUE(window.FrGrupyUzytkownikow->DBGrid->LocateKey(Group));
        Ui->ExpectMessage(
            QStringLiteral("Przed skonfigurowaniem praw dostępu zamknij wszystkie aktywne okna"));
        // Ctrl+K on the groups tab, as the button.
        auto* key = window.TSGrupy->findChild<QShortcut*>();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->key(), QKeySequence(Qt::CTRL | Qt::Key_K));
        Q_EMIT key->activated();
    });
    for (QWidget* open : OpenChildWindows())
        open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Anna's group may reach the window; the save checks the administrators' group itself.
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, RODZAJ_DOSTEPU) values ('.Edy', 6, 1), "
                             "('KP.Fm.Dod', 6, 1)"));
    TAktualnyUzytkownik::ID = Anna;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("ANNA");
    InWindow(
        [&](TFUzytkownicy& window) {
            EXPECT_FALSE(
                window.PageControl->isTabVisible(window.PageControl->indexOf(window.tbDostepnoscFirm)));
            EXPECT_FALSE(
                window.PageControl->isTabVisible(window.PageControl->indexOf(window.tbDostepDoUdzialowcow)));
            InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
                Select(editor, QStringLiteral("KP.Fm.Dod"));
                editor.rbBrakDostepu->click();
                Ui->ExpectMessage(AdministratorOnlyText());
                editor.BOK->click();
                ASSERT_TRUE(editor.isVisible());
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                editor.BAnuluj->click();
            });
            // Saving the window without its matrices writes nothing and still offers to sign in again.
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDYES);
            Ui->ExpectMessage(TFUzytkownicy::ReloginQuestion());
            Ui->QueueAnswer(QStringLiteral("Aby nowe ustawienia były aktualne należy ponownie zalogować"), IDNO);
            window.BAnuluj->click();
            EXPECT_FALSE(window.isVisible());
        },
        0);
    EXPECT_EQ(TAktualnyUzytkownik::ID, Anna);
    EXPECT_EQ(Rows(Group, QStringLiteral("KP.Fm.Dod")), QStringLiteral("0:1"));
    EXPECT_EQ(Rows(Group, QStringLiteral(".Edy")), QStringLiteral("0:1"));
}

TEST_F(RightsEditorTest, AUserLosesARightAfterSigningInAgainAndHasItOnceItIsGivenBack)
{
    Db().Exec(QStringLiteral(
        "insert into KP_DOSTEP (KOD, ID_GRUPY, RODZAJ_DOSTEPU) values ('KP.KartotOg.US', 6, 1)"));
    const auto setUs = [&](QRadioButton* TFKonfiguracjaUprawnien::*option) {
        InWindow(
            [&](TFUzytkownicy& window) {
                InEditor(window, Group, [&](TFKonfiguracjaUprawnien& editor) {
                    Select(editor, QStringLiteral("KP.KartotOg.US"));
                    (editor.*option)->click();
                    editor.BOK->click();
                });
            },
            // Saving the window asks to sign in again: Anna does.
            IDYES, [this] { QueueReloginAsAnna(); });
        EXPECT_EQ(TAktualnyUzytkownik::ID, Anna);
    };
    setUs(&TFKonfiguracjaUprawnien::rbBrakDostepu);
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    Run(QStringLiteral("mUrzedy"));

    SignInAs(QStringLiteral("Administrator"), AdminPassword);
    ASSERT_EQ(TAktualnyUzytkownik::ID, ProgramAdministrator);
    setUs(&TFKonfiguracjaUprawnien::rbPelnyDostep);
    const qsizetype before = Ui->Messages().size();
    Run(QStringLiteral("mUrzedy"));
    for (const QString& message : Ui->Messages().mid(before))
        EXPECT_FALSE(message.contains(QStringLiteral("Brak uprawnień"))) << message.toStdString();
    for (QWidget* open : OpenChildWindows())
        open->close();
}

} // namespace
