#pragma once
// A program signed in through its main window and working in a company, as a user gets there:
// the sign-in of the main window, a company made as the wizard makes it (given to the signed-in
// user), then the company chosen through the context switch, which checks the access and reads
// the company before it takes it over. Commands then run only as the menu offers them.

#include <memory>

#include <QString>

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

protected:
    void SetUp() override;
    void TearDown() override;

    // A company made as the wizard makes it (VAT monthly, seat in Demomiasto), given to the
    // signed-in user with its partner. recordKind: 1 ledger, 2 rental, 3 flat rate.
    TestCompany MakeCompany(const QString& name, int recordKind = 1);
    // Enters the company through the context switch; fails the test when the switch refused.
    void EnterCompany(int company);
    // Runs the named command of the main menu as a user's click does: only when the menu offers
    // it, visible and enabled; otherwise the test fails and nothing runs.
    void RunCommand(const QString& itemName);

    std::unique_ptr<TFMain> Window;
    // The company the fixture entered.
    TestCompany Current;
};
