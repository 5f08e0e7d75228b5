#pragma once
// The users-and-groups window reached through the main window's command, with a few companies,
// partners and a group of their own, and the steps that reach the rights editor and the access
// matrices from it.

#include <functional>

#include <QPushButton>
#include <QTabWidget>

#include "HistoryFixture.h"
#include "dormo/access/Grupa.h"
#include "dormo/access/KonfiguracjaUprawnien.h"
#include "dormo/access/Uzytkownicy.h"
#include "dormo/access/Uzytkownik.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"

class RightsWindowFixture : public HistoryFixture
{
protected:
    static constexpr int Group = 6;
    static constexpr int Anna = 7;
    static inline const QString AdminPassword = QStringLiteral("Haslo-testowe-1");
    static inline const QString AnnaPassword = QStringLiteral("Anna-haslo-2");

    void SetUp() override
    {
        HistoryFixture::SetUp();
        RegisterUsers();
        Db().Exec(QStringLiteral(
            "insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (7, 'Alfa', 1), (9, 'Beta', 1), "
            "(12, 'Gamma', 1), (13, 'Obca', 0)"));
        Db().Exec(QStringLiteral(
            "insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, ID_SZEFA) values "
            "(21, 'Nowak', 'Jan', 0), (22, 'Wiśniewska', 'Ewa', 0), (23, 'Podległy', 'Adam', 21)"));
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (6, 'Kadry')"));
        Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (6, 7)"));
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :hash, AKTYWNY = 1 where ID = 7"),
                  {{QStringLiteral("hash"), dormo::signin::HashPassword(AnnaPassword)}});
    }

    // Opens the window through the main window's command, runs the step and closes the window
    // with "Zamknij", answering the closing question with the answer given (0: the step closes
    // the window itself); afterSave queues what the user does once the window saved.
    void InWindow(std::function<void(TFUzytkownicy&)> step, int closingAnswer = IDNO,
                  std::function<void()> afterSave = {})
    {
        Ui->QueueForm<TFUzytkownicy>([this, step = std::move(step), closingAnswer, afterSave](TFUzytkownicy& window) {
            step(window);
            if (closingAnswer == 0) return;
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany?"), closingAnswer);
            if (afterSave) afterSave();
            window.BAnuluj->click();
        });
        Run(QStringLiteral("mUzytkownicy"));
    }

    // Opens the rights editor of the group from the groups tab and runs the step in it.
    void InEditor(TFUzytkownicy& window, int group, std::function<void(TFKonfiguracjaUprawnien&)> step)
    {
        window.PageControl->setCurrentWidget(window.TSGrupy);
        ASSERT_TRUE(window.FrGrupyUzytkownikow->DBGrid->LocateKey(group));
        Ui->QueueForm<TFKonfiguracjaUprawnien>(std::move(step));
        window.FrGrupyUzytkownikow->BKonfigGrup->click();
    }

    // The user signs in at the next sign-in window.
    void QueueSignIn(const QString& name, const QString& password)
    {
        Ui->QueueForm<TFLogowanie>([name, password](TFLogowanie& form) {
            form.EUzytkownik->setText(name);
            form.EHaslo->setText(password);
            form.accept();
        });
    }
    // "Tak" to the users window's question to sign in again after its save, and Anna signs in.
    void QueueReloginAsAnna()
    {
        Ui->QueueAnswer(QStringLiteral("Aby nowe ustawienia były aktualne należy ponownie zalogować"), IDYES);
        QueueSignIn(QStringLiteral("ANNA"), AnnaPassword);
    }
    // Signs in again through "Ponowne wejście" as the user.
    void SignInAs(const QString& name, const QString& password)
    {
        QueueSignIn(name, password);
        Run(QStringLiteral("mPonowneWejscie"));
    }

    // The group's rows of the code as "ID2:RODZAJ_DOSTEPU", in ID2 order.
    QString Rows(int group, const QString& code)
    {
        QStringList rows;
        const auto found =
            Db().Query(QStringLiteral("select ID2, RODZAJ_DOSTEPU from KP_DOSTEP where ID_GRUPY = :g "
                                      "and KOD = :k order by ID2"),
                       {{QStringLiteral("g"), group}, {QStringLiteral("k"), code}});
        for (; found && !found->AtEnd(); found->Next())
            rows << found->Value(0).toString() + u':' + found->Value(1).toString();
        return rows.join(u',');
    }
};
