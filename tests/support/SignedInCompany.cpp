#include "support/SignedInCompany.h"

#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"

namespace {

const QString kPassword = QStringLiteral("Haslo-firmy-1");

} // namespace

SignedInCompany::SignedInCompany() = default;
SignedInCompany::~SignedInCompany() = default;

void SignedInCompany::SetUp()
{
    FreshDatabase::SetUp();
    RegisterCompanies();
    RegisterContextCommands();
    qputenv("DORMO_ADMIN_PASSWORD", kPassword.toUtf8());
    Window = std::make_unique<TFMain>();
    ASSERT_TRUE(Window->BConnectClick());
    // The start-up connection the window posted for itself signs in again once events run.
    ASSERT_TRUE(AnswerPostedSignIn(*Ui, kPassword));
    ASSERT_TRUE(Window->SignedIn());
    TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    Current = MakeCompany(QStringLiteral("Pierwsza"));
    EnterCompany(Current.Company);
}

void SignedInCompany::TearDown()
{
    Window.reset();
    qunsetenv("DORMO_ADMIN_PASSWORD");
    FreshDatabase::TearDown();
}

TestCompany SignedInCompany::MakeCompany(const QString& name, int recordKind)
{
    const auto [company, partner] = MakeWizardCompany(name, recordKind);
    return {company, partner};
}

void SignedInCompany::EnterCompany(int company)
{
    Window->SwitchContext(2, company, true);
    ASSERT_EQ(TAktualnaFirma::ID, company) << "The context switch refused the company";
}

void SignedInCompany::RunCommand(const QString& itemName)
{
    RunOfferedCommand(*Window, itemName);
}
