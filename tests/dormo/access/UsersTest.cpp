// Users and groups as the administrator reaches them: the main window's command, the users-and-
// groups window, the user and group forms, the password dialog and what ends up in the tables.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "dormo/access/Grupa.h"
#include "dormo/access/KonfiguracjaUprawnien.h"
#include "dormo/access/Uzytkownicy.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/framework/FrBrowser.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"
#include "support/QtPrinters.h"
#include "platform/grid/WFADODataSet.h"

using namespace dormo::users;

namespace {

class UsersTest : public HistoryFixture
{
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        RegisterUsers();
    }

    // Opens the window through the main window's command and runs the step in it.
    void InWindow(std::function<void(TFUzytkownicy&)> step)
    {
        Ui->QueueForm<TFUzytkownicy>([this, step = std::move(step)](TFUzytkownicy& window) {
            step(window);
            // Closing asks whether to save; nothing here is saved that way.
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), IDNO);
            window.BAnuluj->click();
        });
        Run(QStringLiteral("mUzytkownicy"));
    }

    static std::function<void(TFZmianaHasla&)> Password(const QString& password, const QString& old = {},
                                                         const QString& repeated = {})
    {
        return [=](TFZmianaHasla& dialog) {
            dialog.EStareHaslo->setText(old);
            dialog.EHaslo->setText(password);
            dialog.EHasloPowtorz->setText(repeated.isEmpty() ? password : repeated);
            dialog.accept();
        };
    }

    QString Value(const QString& sql, const QVariantMap& params = {})
    {
        const auto row = Db().Query(sql, params);
        return row && !row->AtEnd() ? row->Value(0).toString() : QString();
    }
    QStringList Names()
    {
        QStringList names;
        const auto rows = Db().Query(QStringLiteral("select NAZWA from KP_UZYTKOWNIK order by ID"));
        for (; rows && !rows->AtEnd(); rows->Next())
            names << rows->Value(0).toString();
        return names;
    }
    static void Select(TWFDBGrid* grid, int key)
    {
        ASSERT_TRUE(grid->LocateKey(key)) << grid->objectName().toStdString() << " " << key;
    }
};

TEST(NewUserNumberTest, CountsOnlyNowyFollowedByDigits)
{
    const struct
    {
        QStringList names;
        int next;
    } cases[] = {
        {{QStringLiteral("Nowy1"), QStringLiteral("Nowy7"), QStringLiteral("Jan")}, 8},
        {{QStringLiteral("Jan")}, 1},
        {{QStringLiteral("Nowy")}, 1},
        {{QStringLiteral("Nowy Jan"), QStringLiteral("NowyX"), QStringLiteral("Nowy2a")}, 1},
        {{QStringLiteral("Nowy Jan"), QStringLiteral("Nowy3")}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextNewUserNumber(c.names), c.next) << c.names.join(u',').toStdString();
}

TEST_F(UsersTest, AddingAUserNumbersItChecksItAndTheUserSignsInWithThePassword)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (11, 'Nowy1'), (12, 'Nowy7'), "
                             "(13, 'Jan'), (14, 'Nowy Jan')"));
    InWindow([this](TFUzytkownicy& window) {
        // Cancelled: the numbered row goes, and the next add takes the same number.
        for (int pass = 0; pass < 2; ++pass) {
            Ui->QueueForm<TFUzytkownik>([](TFUzytkownik& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego użytkownika"));
                EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Nowy8"));
                // The row is there, inactive, in the form's transaction.
                const auto row = form.Connection()->Query(
                    QStringLiteral("select AKTYWNY from KP_UZYTKOWNIK where NAZWA = 'Nowy8'"));
                ASSERT_TRUE(row && !row->AtEnd());
                EXPECT_EQ(row->Value(0).toInt(), 0);
                form.BAnuluj->click();
            });
            window.UserBrowser->BInsert->click();
            EXPECT_FALSE(window.UserBrowser->Modified);
            EXPECT_FALSE(Names().contains(QStringLiteral("Nowy8")));
        }

        // Each step queues the next one once its own dialogs have been answered.
        const auto fixNip = [](TFUzytkownik& form) {
            EXPECT_EQ(form.PageControl->currentWidget(), form.tsDaneUPL);
            form.ENIP->setText(QStringLiteral("5260250274"));
            form.cbWymusZmianeHasla->setChecked(true);
            form.BOK->click();
        };
        const auto completeForm = [this, fixNip](TFUzytkownik& form) {
            form.ENazwa->setText(QStringLiteral("Ewa"));
            form.ENazwisko->setText(QStringLiteral("Lis"));
            Ui->QueueForm<TFZmianaHasla>([](TFZmianaHasla& dialog) {
                EXPECT_TRUE(dialog.EStareHaslo->isHidden());
                Password(QStringLiteral("Ewa-haslo-9"))(dialog);
            });
            form.BUstawZmienHaslo->click();
            form.ENIP->setText(QStringLiteral("5260250275"));
            Ui->ExpectMessage(QStringLiteral("Numer NIP jest nieprawidłowy"));
            Ui->QueueForm<TFUzytkownik>(fixNip);
            form.BOK->click();
        };
        const auto takenName = [this, completeForm](TFUzytkownik& form) {
            form.ENazwa->setText(QStringLiteral("Jan"));
            Ui->ExpectMessage(QStringLiteral("Podana nazwa użytkownika już istnieje w systemie"));
            Ui->QueueForm<TFUzytkownik>(completeForm);
            form.BOK->click();
        };
        Ui->QueueForm<TFUzytkownik>([this, takenName](TFUzytkownik& form) {
            Ui->ExpectMessage(QStringLiteral("Ustaw hasło dla nowego użytkownika!"));
            Ui->QueueForm<TFUzytkownik>(takenName);
            form.BOK->click();
        });
        window.UserBrowser->BInsert->click();
    });
    EXPECT_FALSE(Names().contains(QStringLiteral("Nowy8")));
    const QString id = Value(QStringLiteral("select ID from KP_UZYTKOWNIK where NAZWA = 'Ewa'"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("select AKTYWNY || '/' || NIP || '/' || NAZWISKO from KP_UZYTKOWNIK where ID = :id"),
                    {{QStringLiteral("id"), id}}),
              QStringLiteral("1/5260250274/Lis"));
    const QString hash = Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = :id"), {{QStringLiteral("id"), id}});
    EXPECT_FALSE(hash.contains(QStringLiteral("Ewa-haslo-9")));
    EXPECT_TRUE(dormo::signin::VerifyPassword(hash, QStringLiteral("Ewa-haslo-9")));

    // Edited without touching the password, the password stays.
    InWindow([this, &id](TFUzytkownicy& window) {
        Select(window.UserBrowser->DBGrid, id.toInt());
        Ui->QueueForm<TFUzytkownik>([](TFUzytkownik& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych użytkownika"));
            EXPECT_EQ(form.BUstawZmienHaslo->text(), QStringLiteral("Zmień hasło"));
            form.EImie->setText(QStringLiteral("Ewa"));
            form.BOK->click();
        });
        window.UserBrowser->BUpdate->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = :id"), {{QStringLiteral("id"), id}}), hash);
    EXPECT_EQ(Value(QStringLiteral("select IMIE from KP_UZYTKOWNIK where ID = :id"), {{QStringLiteral("id"), id}}),
              QStringLiteral("Ewa"));

    // The new user signs in with that password and, asked to, sets a new one first; the next
    // sign-in takes the new one without asking.
    const auto signIn = [this](const QString& password) {
        Ui->QueueForm<TFLogowanie>([password](TFLogowanie& form) {
            form.EUzytkownik->setText(QStringLiteral("Ewa"));
            form.EHaslo->setText(password);
            form.accept();
        });
    };
    signIn(QStringLiteral("Ewa-haslo-9"));
    Ui->QueueForm<TFNoweHaslo>([](TFNoweHaslo& form) {
        form.EHaslo->setText(QStringLiteral("Ewa-nowe-3"));
        form.EHasloPowtorz->setText(QStringLiteral("Ewa-nowe-3"));
        form.accept();
    });
    EXPECT_TRUE(TVelmoAdmin::Login(Db(), QString()));
    EXPECT_EQ(TVelmoAdmin::UserName(), QStringLiteral("Ewa"));
    EXPECT_EQ(Value(QStringLiteral("select CZY_HASLO_ZMIEN from KP_UZYTKOWNIK where ID = :id"), {{QStringLiteral("id"), id}}),
              QStringLiteral("0"));
    signIn(QStringLiteral("Ewa-nowe-3"));
    EXPECT_TRUE(TVelmoAdmin::Login(Db(), QString()));
}

TEST_F(UsersTest, TheChangeLogNamesTheUsersFieldsAndTheIdentifierKindAsTheFormDoes)
{
    InWindow([this](TFUzytkownicy& window) {
        Select(window.UserBrowser->DBGrid, 7);
        Ui->QueueForm<TFUzytkownik>([](TFUzytkownik& form) {
            form.EImie->setText(QStringLiteral("Joanna"));
            form.cbKorvid->setChecked(true);
            form.rbPESEL->setChecked(true);
            form.BOK->click();
        });
        window.UserBrowser->BUpdate->click();
        window.PageControl->setCurrentWidget(window.tbHistoriaZmian);
        ASSERT_TRUE(window.HistoryHeadersGrid->LocateKey(
            Value(QStringLiteral("select max(id) from KP_V_HISTORIA_UPRAWNIEN_1")).toInt()));
        EXPECT_EQ(window.HistoryHeadersGrid->CurrentValue(QStringLiteral("dotyczy")).toString(),
                  QStringLiteral("Użytkownik ANNA"));
        // What the details grid shows: the field's name, the value before and after.
        QStringList shown;
        const QAbstractItemModel* details = window.HistoryDetailsGrid->Model();
        for (int row = 0; row < details->rowCount(); ++row)
            shown << details->index(row, 0).data().toString() + u' ' + details->index(row, 1).data().toString() + u'>' +
                         details->index(row, 2).data().toString();
        shown.sort();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Dostęp do Korvid 0>1"), QStringLiteral("Imię Anna>Joanna"),
                                      QStringLiteral("Numer identyfikacyjny NIP>PESEL")}));
    });
}

TEST_F(UsersTest, AnIdentifierOfAHundredCharactersIsSavedWhole)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, AKTYWNY, HASLOS) values (13, 'Jan', 1, '')"));
    const QString longName = QStringLiteral("Jan-") + QString(96, u'k');
    InWindow([this, &longName](TFUzytkownicy& window) {
        Select(window.UserBrowser->DBGrid, 13);
        Ui->QueueForm<TFUzytkownik>([&longName](TFUzytkownik& form) {
            form.ENazwa->setText(longName + QStringLiteral("-za-dlugo"));
            EXPECT_EQ(form.ENazwa->text(), longName); // the field stops at the column's length
            form.BOK->click();
        });
        window.UserBrowser->BUpdate->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KP_UZYTKOWNIK where ID = 13")), longName);
}

// A save the database refuses: the user gets its message and the form once more; the event log
// names the form's statement with every value it carried, the password's hash masked.
TEST_F(UsersTest, ARefusedSaveLogsItsStatementAndValuesButNotThePassword)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, AKTYWNY, HASLOS) values (13, 'Jan', 1, '')"));
    RefuseWrites(Db(), QStringLiteral("KP_UZYTKOWNIK"), QStringLiteral("update"));
    bool shownAgain = false;
    QString statement;
    InWindow([this, &shownAgain, &statement](TFUzytkownicy& window) {
        Select(window.UserBrowser->DBGrid, 13);
        Ui->QueueForm<TFUzytkownik>([this, &shownAgain, &statement](TFUzytkownik& form) {
            statement = form.UpdateCommand->CommandText();
            form.EImie->setText(QStringLiteral("Janusz"));
            Ui->QueueForm<TFZmianaHasla>(Password(QStringLiteral("Jan-haslo-77")));
            form.BUstawZmienHaslo->click();
            Ui->ExpectMessage(QStringLiteral("odmowa"));
            Ui->QueueForm<TFUzytkownik>([&shownAgain](TFUzytkownik& again) {
                shownAgain = true;
                EXPECT_EQ(again.EImie->text(), QStringLiteral("Janusz"));
                again.BAnuluj->click();
            });
            form.BOK->click();
        });
        window.UserBrowser->BUpdate->click();
    });
    EXPECT_TRUE(shownAgain) << "the refused save did not give the form back for a correction";
    // The user's settings are written back to the row when the program ends.
    Db().Exec(TestsRunOnServer() ? QStringLiteral("drop trigger odmowa_update_KP_UZYTKOWNIK on KP_UZYTKOWNIK")
                                 : QStringLiteral("drop trigger odmowa_update_KP_UZYTKOWNIK"));
    EXPECT_EQ(Value(QStringLiteral("select coalesce(IMIE, '') from KP_UZYTKOWNIK where ID = 13")), QString());

    const QStringList logged = NewLogLines().filter(QStringLiteral("Zapis rekordu w oknie FUzytkownik"));
    ASSERT_EQ(logged.size(), 1) << NewLogLines().join(u'|').toStdString();
    const QStringList lines = logged.first().split(u'\n');
    EXPECT_EQ(lines.value(1), statement) << "the statement is not named";
    // Parameters keep the names their command first gave them, so the case of a name may differ.
    for (const QString& line : {QStringLiteral("NAZWA : Jan"), QStringLiteral("IMIE : Janusz"),
                                QStringLiteral("ID : 13"), QStringLiteral("HASLOS : ********")})
        EXPECT_TRUE(lines.contains(line, Qt::CaseInsensitive))
            << line.toStdString() << " missing in " << logged.first().toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("odmowa"))) << "the cause is not logged";
    EXPECT_FALSE(logged.first().contains(QStringLiteral("Jan-haslo-77")));
    for (const QString& message : Ui->Messages())
        EXPECT_FALSE(message.contains(QStringLiteral("update KP_UZYTKOWNIK"))) << "the user's message grew the statement";
}

TEST_F(UsersTest, TheVoivodeshipIsStoredOnlyAsChosenOrTyped)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, AKTYWNY, HASLOS, WOJEWODZTWO) values "
                             "(13, 'Jan', 1, '', 'mazowieckie'), (14, 'Ola', 1, '', 'Land Berlin')"));
    InWindow([this](TFUzytkownicy& window) {
        // A new user without an address gets no voivodeship.
        Ui->QueueForm<TFUzytkownik>([this](TFUzytkownik& form) {
            EXPECT_EQ(form.EWojewodztwo->currentText(), QString());
            form.ENazwa->setText(QStringLiteral("Ewa"));
            Ui->QueueForm<TFZmianaHasla>(Password(QStringLiteral("Ewa-haslo-9")));
            form.BUstawZmienHaslo->click();
            form.BOK->click();
        });
        window.UserBrowser->BInsert->click();
        // Stored ones, from the list or typed freely, come back as they are.
        for (const auto& [id, stored] : {std::pair{13, QStringLiteral("mazowieckie")},
                                         std::pair{14, QStringLiteral("Land Berlin")}}) {
            Select(window.UserBrowser->DBGrid, id);
            Ui->QueueForm<TFUzytkownik>([stored = stored](TFUzytkownik& form) {
                EXPECT_EQ(form.EWojewodztwo->currentText(), stored);
                form.BOK->click();
            });
            window.UserBrowser->BUpdate->click();
        }
    });
    EXPECT_EQ(Value(QStringLiteral("select coalesce(WOJEWODZTWO, '') from KP_UZYTKOWNIK where NAZWA = 'Ewa'")), QString());
    EXPECT_EQ(Value(QStringLiteral("select WOJEWODZTWO from KP_UZYTKOWNIK where ID = 13")), QStringLiteral("mazowieckie"));
    EXPECT_EQ(Value(QStringLiteral("select WOJEWODZTWO from KP_UZYTKOWNIK where ID = 14")), QStringLiteral("Land Berlin"));
}

TEST_F(UsersTest, ChangingOnesOwnPasswordAsksTheOldOneFirst)
{
    const QString before = Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = 1000001"));
    Ui->QueueForm<TFZmianaHasla>(Password(QStringLiteral("Nowe-haslo-2"), QStringLiteral("zle")));
    Ui->ExpectMessage(QStringLiteral("Podane dotychczasowe hasło jest nieprawidłowe"));
    Run(QStringLiteral("mZmianaHasla"));
    EXPECT_EQ(Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = 1000001")), before);

    // Two different passwords: told, and the dialog comes back empty for another try.
    Ui->QueueForm<TFZmianaHasla>(
        Password(QStringLiteral("Nowe-haslo-2"), QStringLiteral("Haslo-testowe-1"), QStringLiteral("Inne")));
    Ui->ExpectMessage(QStringLiteral("Podane hasła nie są zgodne"));
    bool again = false;
    Ui->QueueForm<TFZmianaHasla>([&again](TFZmianaHasla& dialog) {
        again = true;
        EXPECT_EQ(dialog.EHaslo->text(), QString());
        EXPECT_EQ(dialog.EHasloPowtorz->text(), QString());
        dialog.reject();
    });
    Run(QStringLiteral("mZmianaHasla"));
    EXPECT_TRUE(again);
    EXPECT_EQ(Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = 1000001")), before);

    Ui->QueueForm<TFZmianaHasla>([](TFZmianaHasla& dialog) {
        EXPECT_FALSE(dialog.EStareHaslo->isHidden());
        Password(QStringLiteral("Nowe-haslo-2"), QStringLiteral("Haslo-testowe-1"))(dialog);
    });
    Ui->ExpectMessage(QStringLiteral("Hasło zostało poprawnie zmienione."));
    Run(QStringLiteral("mZmianaHasla"));
    const QString after = Value(QStringLiteral("select HASLOS from KP_UZYTKOWNIK where ID = 1000001"));
    EXPECT_TRUE(dormo::signin::VerifyPassword(after, QStringLiteral("Nowe-haslo-2")));
    EXPECT_FALSE(dormo::signin::VerifyPassword(after, QStringLiteral("Haslo-testowe-1")));
    for (const QString& message : Ui->Messages())
        EXPECT_FALSE(message.contains(QStringLiteral("Nowe-haslo-2")));
}

TEST_F(UsersTest, MembershipFromBothSidesWithTheRefusals)
{
    Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA, OPIS) values (5, 'Księgowe', 'Biuro')"));
    InWindow([this](TFUzytkownicy& window) {
        // Groups tab: the administrator stays in group 1; ANNA joins it after the warning.
        window.PageControl->setCurrentWidget(window.TSGrupy);
        Select(window.FrGrupyUzytkownikow->DBGrid, AdministratorsGroup);
        Select(window.UsersGrid, ProgramAdministrator);
        Ui->ExpectMessage(QStringLiteral("Ten użytkownik jest przypisany do tej grupy na stałe."));
        window.BDelUser->click();
        Select(window.AllUsersGrid, 7);
        Ui->QueueAnswer(QStringLiteral("Przypisywanie użytkowników do grupy administratorów nie"), IDNO);
        window.BAddUser->click();
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_GRUPA_UZYTKOWNIK where ID_UZYTKOWNIKA = 7")),
                  QStringLiteral("0"));
        Select(window.AllUsersGrid, 7);
        Ui->QueueAnswer(QStringLiteral("Przypisywanie użytkowników do grupy administratorów nie"), IDYES);
        window.BAddUser->click();
        EXPECT_EQ(Ui->Requests().last().text, TFUzytkownicy::AdministratorGroupWarning());
        Select(window.UsersGrid, 7);
        window.BDelUser->click();

        // Users tab: ANNA into group 5 and the administrator out of it, no question asked.
        window.PageControl->setCurrentWidget(window.TSUzytkownicy);
        Select(window.UserBrowser->DBGrid, 7);
        Select(window.AllGroupsGrid, 5);
        window.BAddGroup->click();
        Select(window.UserBrowser->DBGrid, ProgramAdministrator);
        Select(window.AllGroupsGrid, 5);
        window.BAddGroup->click();
        Select(window.GroupsGrid, 5);
        window.BDelGroup->click();
        Select(window.GroupsGrid, AdministratorsGroup);
        Ui->ExpectMessage(QStringLiteral("Ten użytkownik jest przypisany do tej grupy na stałe."));
        window.BDelGroup->click();

        Ui->ExpectMessage(QStringLiteral("Nie możesz usunąć administratora programu."));
        window.UserBrowser->BDel->click();
        window.PageControl->setCurrentWidget(window.TSGrupy);
        Select(window.FrGrupyUzytkownikow->DBGrid, AdministratorsGroup);
        Ui->ExpectMessage(QStringLiteral("Nie możesz usunąć grupy Administrator."));
        window.FrGrupyUzytkownikow->BDel->click();
    });
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_GRUPY || ':' || ID_UZYTKOWNIKA from KP_GRUPA_UZYTKOWNIK "
                                          "order by ID_GRUPY, ID_UZYTKOWNIKA")),
              QStringLiteral("1:1000001,5:7"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_UZYTKOWNIK where ID = 1000001")), QStringLiteral("1"));

    // The log lists each change with its values before and after.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select H.akcjaopis || ' ' || H.dotyczy || ' ' || coalesce(W.przed, '') || '>' "
                                          "|| coalesce(W.po, '') from KP_V_HISTORIA_UPRAWNIEN_1 H join "
                                          "KP_V_HISTORIA_UPRAWNIEN_2 W on W.grupa = H.grupa order by H.id")),
              QStringLiteral("Dodanie Użytkownik ANNA w grupie Administratorzy >Administratorzy,"
                             "Usunięcie Użytkownik ANNA w grupie Administratorzy Administratorzy>,"
                             "Dodanie Użytkownik ANNA w grupie Księgowe >Księgowe,"
                             "Dodanie Użytkownik Administrator w grupie Księgowe >Księgowe,"
                             "Usunięcie Użytkownik Administrator w grupie Księgowe Księgowe>"));
    InWindow([](TFUzytkownicy& window) {
        window.PageControl->setCurrentWidget(window.tbHistoriaZmian);
        EXPECT_EQ(window.HistoryHeadersGrid->Model()->rowCount(), 5);
        EXPECT_EQ(window.HistoryHeadersGrid->CurrentValue(QStringLiteral("dotyczy")).toString(),
                  QStringLiteral("Użytkownik Administrator w grupie Księgowe"));
        EXPECT_EQ(window.HistoryDetailsGrid->Model()->rowCount(), 1);
        EXPECT_EQ(window.HistoryDetailsGrid->CurrentValue(QStringLiteral("przed")).toString(), QStringLiteral("Księgowe"));
    });
}

TEST_F(UsersTest, AGroupStartsWithItsTemplatesRightsAndLeavesWithThemAndItsMembers)
{
    Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA, OPIS) values (5, 'Księgowe', 'Biuro')"));
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS) "
                             "values ('KP.Fm', 5, 0, 0, 2, 'A', 1), ('KP.Fm', 5, 0, 12, 1, '', 0)"));
    const QString rightsOf5 = QStringLiteral("KP.Fm/0/0/2/A/1,KP.Fm/0/12/1//0");
    const auto rights = [this](const QString& group) {
        return Joined(Db(), QStringLiteral("select KOD || '/' || ID_FIRMY || '/' || ID2 || '/' || RODZAJ_DOSTEPU || '/' "
                                           "|| FLAGA_STANU || '/' || STATUS from KP_DOSTEP where ID_GRUPY = ") +
                                group + QStringLiteral(" order by ID2"));
    };
    const auto addGroup = [this](TFUzytkownicy& window, const QString& name, const QString& templateName) {
        Ui->QueueForm<TFGrupa>([this](TFGrupa& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowa grupa użytkowników"));
            // Headed by what it holds, and then by the name as it is typed.
            EXPECT_FALSE(form.LabelName->isHidden());
            EXPECT_EQ(form.LabelName->text(), QStringLiteral("Grupa użytkowników"));
            EXPECT_EQ(form.LName->text(), QString());
            EXPECT_LT(form.LabelName->geometry().right(), form.LName->geometry().left());
            Ui->ExpectMessage(QStringLiteral("Podaj nazwę grupy użytkowników."));
            form.BOK->click();
        });
        Ui->QueueForm<TFGrupa>([name, templateName](TFGrupa& form) {
            form.ENazwa->setText(name);
            EXPECT_EQ(form.LName->text(), name);
            form.cbWzorzecGrupy->setCurrentText(templateName);
            form.BOK->click();
        });
        window.FrGrupyUzytkownikow->BInsert->click();
    };
    InWindow([&](TFUzytkownicy& window) {
        window.PageControl->setCurrentWidget(window.TSGrupy);
        addGroup(window, QStringLiteral("Kopia"), QStringLiteral("Księgowe"));
        addGroup(window, QStringLiteral("Pusta"), QStringLiteral("Nowa grupa"));
    });
    const QString copy = Value(QStringLiteral("select ID from KP_GRUPA where NAZWA = 'Kopia'"));
    const QString empty = Value(QStringLiteral("select ID from KP_GRUPA where NAZWA = 'Pusta'"));
    EXPECT_EQ(rights(copy), rightsOf5);
    EXPECT_EQ(rights(empty), QString());
    EXPECT_EQ(rights(QStringLiteral("5")), rightsOf5);

    // A deleted group takes its rights and membership along; No leaves everything.
    Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (:g, 7)"),
              {{QStringLiteral("g"), copy}});
    for (const int answer : {IDNO, IDYES}) {
        InWindow([&](TFUzytkownicy& window) {
            window.PageControl->setCurrentWidget(window.TSGrupy);
            Select(window.FrGrupyUzytkownikow->DBGrid, copy.toInt());
            Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej grupy?"), answer);
            window.FrGrupyUzytkownikow->BDel->click();
        });
        const bool kept = answer == IDNO;
        EXPECT_EQ(rights(copy), kept ? rightsOf5 : QString());
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = :g"),
                        {{QStringLiteral("g"), copy}}),
                  kept ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A deleted user takes their membership and visibility rows along, and their key is not
    // given to the next user.
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (2000000, 'Ostatni')"));
    Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (5, 7)"));
    Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (7, 3, 3)"));
    InWindow([this](TFUzytkownicy& window) {
        const auto addUser = [this, &window](int expectedId) {
            Ui->QueueForm<TFUzytkownik>([this, expectedId](TFUzytkownik& form) {
                EXPECT_EQ(form.GetObjectID(), expectedId);
                Ui->QueueForm<TFZmianaHasla>(Password(QStringLiteral("Haslo-3")));
                form.BUstawZmienHaslo->click();
                form.BOK->click();
            });
            window.UserBrowser->BInsert->click();
        };
        addUser(2000001);
        for (const int user : {7, 2000001}) {
            Select(window.UserBrowser->DBGrid, user);
            Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego użytkownika?"), IDYES);
            window.UserBrowser->BDel->click();
        }
        addUser(2000002);
    });
    EXPECT_EQ(Value(QStringLiteral("select (select count(*) from KP_UZYTKOWNIK where ID in (7, 2000001)) + "
                                   "(select count(*) from KP_GRUPA_UZYTKOWNIK where ID_UZYTKOWNIKA = 7) + "
                                   "(select count(*) from KP_TB_DOSTEPU where IDUzytkownika = 7)")),
              QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KP_UZYTKOWNIK where ID = 2000002")), QStringLiteral("Nowy1"));
}

TEST_F(UsersTest, OnlyAnAdministratorChangesUsersAndGroups)
{
    // ANNA, outside group 1, signed in: her own row keeps its access flags, other writes are refused.
    // Her group holds no right: her own data need none.
    Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (5, 'Księgowe'), (6, 'Kadry')"));
    Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (6, 7)"));
    TAktualnyUzytkownik::ID = 7;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("ANNA");
    Ui->QueueForm<TFUzytkownik>([](TFUzytkownik& form) {
        EXPECT_FALSE(form.cbJPK->isEnabled());
        EXPECT_FALSE(form.ENazwa->isEnabled());
        form.cbJPK->setChecked(true);
        form.ETelefon->setText(QStringLiteral("123"));
        form.BOK->click();
    });
    Run(QStringLiteral("mDaneUzytkownika"));
    EXPECT_EQ(Value(QStringLiteral("select ALLOWJPK || '/' || TELEFON from KP_UZYTKOWNIK where ID = 7")),
              QStringLiteral("0/123"));

    InWindow([this](TFUzytkownicy& window) {
        window.PageControl->setCurrentWidget(window.TSGrupy);
        Select(window.FrGrupyUzytkownikow->DBGrid, 5);
        Select(window.AllUsersGrid, 7);
        Ui->ExpectMessage(AdministratorOnlyText());
        window.BAddUser->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_GRUPA_UZYTKOWNIK where ID_GRUPY = 5")), QStringLiteral("0"));
}

TEST_F(UsersTest, AnEmptyFrameOffersOnlyAddAndTheUsersListListsEveryUser)
{
    // An empty list: the seeded public holidays go.
    Db().Exec(QStringLiteral("delete from KP_DNI_WOLNE"));
    TFrBrowser frame;
    frame.Kind = 79;
    frame.BrowseDataSet->SqlSource = QStringLiteral("select ID, DataWolna from KP_DNI_WOLNE");
    frame.BrowseDataSet->SqlMainID = QStringLiteral("ID");
    frame.BrowseDataSet->SqlOrder = QStringLiteral("DataWolna");
    frame.DBGrid->AddCol(QStringLiteral("DataWolna"), QStringLiteral("Data"));
    frame.Refresh();
    EXPECT_TRUE(frame.BInsert->isEnabled());
    EXPECT_FALSE(frame.BUpdate->isEnabled());
    EXPECT_FALSE(frame.BDel->isEnabled());
    // No form opens: the scripted user would fail the test on one.
    frame.DBGridDblClick();

    ASSERT_NE(DataM->OpenBrowser(UserKind), nullptr);
    auto* list = OpenList<TFUzytkownikB>(UserKind);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_FALSE(list->BDrukuj->isEnabled());
    QStringList names;
    for (int row = 0; row < list->DBGrid->Model()->rowCount(); ++row)
        names << list->DBGrid->Model()->Value(row, QStringLiteral("NAZWA")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Administrator"), QStringLiteral("ANNA")}));
    list->close();
}

TEST_F(UsersTest, TheTaxNumberIsCheckedOnlyWhenAnIdentifierOrTownIsGiven)
{
    const struct
    {
        const char* what;
        bool pesel;
        const char* nip;
        const char* peselNumber;
        const char* town;
        const char* refusal; // empty: saved
    } cases[] = {
        {"town without NIP", false, "", "", "Gdańsk", "Proszę wpisać numer NIP"},
        {"invalid NIP with a valid PESEL", false, "5260250275", "44051401359", "", "Numer NIP jest nieprawidłowy"},
        {"PESEL chosen, none given", true, "5260250274", "", "", "Proszę wpisać numer PESEL"},
        {"invalid PESEL", true, "", "44051401358", "", "Numer PESEL jest nieprawidłowy"},
        {"PESEL chosen and nothing filled in", true, "", "", "", ""},
        {"valid PESEL", true, "", "44051401359", "Gdańsk", ""},
    };
    InWindow([&](TFUzytkownicy& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Select(window.UserBrowser->DBGrid, 7);
            const auto fill = [&c](TFUzytkownik& form) {
                (c.pesel ? form.rbPESEL : form.rbNIP)->setChecked(true);
                form.ENIP->setText(QString::fromUtf8(c.nip));
                form.EPESEL->setText(QString::fromUtf8(c.peselNumber));
                form.EMiasto->setText(QString::fromUtf8(c.town));
            };
            Ui->QueueForm<TFUzytkownik>([&, fill](TFUzytkownik& form) {
                fill(form);
                if (*c.refusal) {
                    Ui->ExpectMessage(QString::fromUtf8(c.refusal));
                    Ui->QueueForm<TFUzytkownik>([this](TFUzytkownik& again) {
                        EXPECT_EQ(again.PageControl->currentWidget(), again.tsDaneUPL);
                        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                        again.BAnuluj->click();
                    });
                }
                form.BOK->click();
            });
            window.UserBrowser->BUpdate->click();
            EXPECT_EQ(Value(QStringLiteral("select coalesce(PESEL, '') from KP_UZYTKOWNIK where ID = 7")),
                      *c.refusal ? Value(QStringLiteral("select coalesce(PESEL, '') from KP_UZYTKOWNIK where ID = 7"))
                                 : QString::fromUtf8(c.peselNumber));
        }
    });
    EXPECT_EQ(Value(QStringLiteral("select TYP_EWIDENCJI || '/' || PESEL || '/' || MIEJSCOWOSC from KP_UZYTKOWNIK "
                                   "where ID = 7")),
              QStringLiteral("1/44051401359/Gdańsk"));
}

TEST_F(UsersTest, TheAdministratorsOwnDataOfferTheTelemetryWithdrawalAndGroupsKeepTheirRightsWhenEdited)
{
    Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set TELEMETRIA_ZGODA = 1"));
    Ui->QueueForm<TFUzytkownik>([](TFUzytkownik& form) {
        EXPECT_EQ(form.GetObjectID(), ProgramAdministrator);
        EXPECT_FALSE(form.BWycofaWszystkimjZgodeNaTelemetrie->isHidden());
        EXPECT_TRUE(form.cbZgodaNaTelemetrie->isChecked());
        form.BWycofaWszystkimjZgodeNaTelemetrie->click();
        // The form's own box stays as it was and is saved as it is.
        form.cbZgodaNaTelemetrie->setChecked(false);
        form.BOK->click();
    });
    Run(QStringLiteral("mDaneUzytkownika"));
    EXPECT_EQ(Value(QStringLiteral("select sum(TELEMETRIA_ZGODA) from KP_UZYTKOWNIK")), QStringLiteral("0"));

    Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA, OPIS) values (5, 'Księgowe', 'Biuro')"));
    Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, RODZAJ_DOSTEPU) values ('KP.Fm', 5, 1)"));
    InWindow([this](TFUzytkownicy& window) {
        window.PageControl->setCurrentWidget(window.TSGrupy);
        Select(window.FrGrupyUzytkownikow->DBGrid, 5);
        Ui->QueueForm<TFGrupa>([](TFGrupa& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja grupy użytkowników"));
            EXPECT_TRUE(form.cbWzorzecGrupy->isHidden());
            EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Księgowe"));
            form.ENazwa->setText(QStringLiteral("Księgowość"));
            form.BOK->click();
        });
        window.FrGrupyUzytkownikow->BUpdate->click();
        // The rights editor of the group, closed unsaved.
        Ui->QueueForm<TFKonfiguracjaUprawnien>([this](TFKonfiguracjaUprawnien& editor) {
            EXPECT_EQ(editor.NumerGrupy, 5);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            editor.BAnuluj->click();
        });
        window.FrGrupyUzytkownikow->BKonfigGrup->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KP_GRUPA where ID = 5")), QStringLiteral("Księgowość"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOSTEP where ID_GRUPY = 5")), QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("select W.przed || '>' || W.po from KP_V_HISTORIA_UPRAWNIEN_2 W "
                                   "where W.wartosc = 'Nazwa'")),
              QStringLiteral("Księgowe>Księgowość"));
}

} // namespace
