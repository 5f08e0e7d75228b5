#pragma once
// A program signed in through its main window and working in a company, as a user gets there:
// the sign-in of the main window, a company made as the wizard makes it (given to the signed-in
// user), then the company chosen through the context switch, which checks the access and reads
// the company before it takes it over. Commands then run only as the menu offers them.

#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

#include "support/FreshDatabase.h"

class QAction;
class TFMain;

struct TestCompany
{
    int Company = 0;
    int Partner = 0;
};

class SignedInCompany : public FreshDatabase
{
public:
    // Made and ended where the main window is a complete type.
    SignedInCompany();
    ~SignedInCompany() override;

    // The password the administrator of the fixture's database signs in with.
    static QString AdministratorPassword();

protected:
    void SetUp() override;
    void TearDown() override;

    // A company made as the wizard makes it for 2024 (VAT monthly, seat in Demomiasto), given to
    // the signed-in user with its partner, or to nobody when not granted. recordKind: 1 ledger,
    // 2 rental, 3 flat rate.
    TestCompany MakeCompany(const QString& name, int recordKind = 1, bool granted = true);
    // A company of the given id as its form saves it: a ledger kept by this program in 2024, its
    // history of record kinds verified, left in April; visible to nobody yet, and without the
    // stock-taking that entering it looks for on 1 January of its month. A partner likewise, taxed
    // on the scale.
    void AddCompanyRow(int id, const QString& name, const QString& jpkStart = {});
    void AddPartnerRow(int id, const QString& surname);
    // A company row as AddCompanyRow makes it, with its opening stock-taking of 2024, given to the
    // signed-in user; EnterCompanyRow also enters it through the context switch (April 2024).
    void GiveCompanyRow(int id, const QString& name);
    void EnterCompanyRow(int id, const QString& name);
    // A partner row as AddPartnerRow makes it, given to the signed-in user.
    void GivePartnerRow(int id, const QString& surname);
    // A user added by the signed-in administrator in the users-and-groups window ("Użytkownicy"):
    // the user's form with the name and the password, then each group on the users' tab
    // (the administrators' group after its warning). Returns the user's id.
    int AddUser(const QString& name, const QString& password, const QList<int>& groups);
    // Enters the company (or the partner) through the context switch; fails the test when the
    // switch refused.
    void EnterCompany(int company);
    void EnterPartner(int partner);
    // Signs in again through the menu's "Ponowne wejście" as the user; fails the test when the
    // sign-in did not take.
    void SignInAs(const QString& name, const QString& password);
    // Leaves the company or the partner by the menu's "Wyjście" for the empty context.
    void LeaveContext();
    // Moves the working month of the company or partner as the status bar's month panel does.
    // The company's opening stock-taking of the year is there, and its kind of records goes on
    // through the years after the wizard's, so the move asks nothing.
    void Month(int year, int month);
    // The current company's data form takes its books back to an earlier year: a ledger that year,
    // numbered monthly from it, so that the month panel may move there without a question.
    void BooksFrom(int year);
    // The current company's VAT settlement as its form saves it, from the start of its history:
    // quarterly or monthly, and whether its registers print month by month in a quarter. The
    // company is then entered again through the context switch, which reads it, and stays in its
    // working month.
    void VatSettlement(bool quarterly, bool printMonthly = false);
    // A setting of the current company's row as its data form saves it (the column of FIRMA and
    // its value); the company is then entered again through the context switch, which reads it,
    // and stays in its working month. Entering again closes the open lists.
    void SavedSetting(const QString& column, const QVariant& value);
    // Runs the named command of the main menu as a user's click does: only when the menu offers
    // it, visible and enabled; otherwise the test fails and nothing runs.
    void RunCommand(const QString& itemName);

    // A fixture's own set-up ends here: TestMessages and TestRequests give the boxes shown after
    // it (reading them reads those of the set-up too).
    void SetUpDone();
    QStringList TestMessages() const;
    QList<ScriptedUi::Shown> TestRequests() const;

    std::unique_ptr<TFMain> Window;
    // The company the fixture entered, and its name: a fixture may name it before SetUp, or
    // leave it empty to stay signed in in the empty context.
    TestCompany Current;
    QString FirstCompanyName = QStringLiteral("Pierwsza");

private:
    qsizetype m_setUpMessages = 0;
    qsizetype m_setUpRequests = 0;
};
