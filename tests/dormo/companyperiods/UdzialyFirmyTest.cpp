// The shares and stock-takings pages of a company: the shares in force in the form's month, the
// partners of the selected stock-taking, and deleting a stock-taking from either page only
// outside the locked months.
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include "CompanyPeriodsFixture.h"
#include "dormo/companyperiods/UdzialyFirmy.h"
#include "platform/base/MsgBox.h"
#include "platform/base/Context.h"
#include "platform/grid/WFDBGrid.h"

namespace {

class UdzialyFirmyTest : public CompanyPeriodsFixture
{
protected:
    static constexpr int Company = 40;

    void SetUp() override
    {
        CompanyPeriodsFixture::SetUp();
        AddCompany(Company, QStringLiteral("Spółka"));
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, NAZWA) values "
                                 "(1, 'Nowak', 'Jan', 'Nowak Jan'), (2, 'Kowal', 'Ewa', 'Kowal Ewa')"));
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values "
                                 "(1, 40, '1/2025', '2025-01-01'), (2, 40, '2/2025', '2025-04-01')"));
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values "
                                 "(11, 1, 1, 100), (21, 2, 1, 60), (22, 2, 2, 40)"));
        // Entered in March 2025, after its opening stock-taking of the year.
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2025-03-01' where ID_FIRMY = 40"));
        EnterCompany(Company);
        Page = std::make_unique<QWidget>();
        Lists = new TUdzialyFirmy(Page.get());
    }
    void TearDown() override
    {
        Page.reset();
        CompanyPeriodsFixture::TearDown();
    }

    static QStringList Keys(TWFDBGrid* grid)
    {
        QStringList keys;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            keys << grid->Model()->ValueAt(row, 0).toString();
        return keys;
    }

    std::unique_ptr<QWidget> Page;
    TUdzialyFirmy* Lists = nullptr;
};

TEST_F(UdzialyFirmyTest, OnlyTheSharesInForceInTheMonthAndThoseOfTheSelectedStockTaking)
{
    Lists->SetFirma(Company, 2025, 3);
    EXPECT_TRUE(Lists->CBiezace->isChecked());
    EXPECT_EQ(Keys(Lists->DBGrid2), QStringList{QStringLiteral("11")});
    Lists->CBiezace->click();
    EXPECT_EQ(Keys(Lists->DBGrid2), (QStringList{QStringLiteral("11"), QStringLiteral("21"), QStringLiteral("22")}));
    // Before the first stock-taking nothing is in force.
    Lists->CBiezace->click();
    Lists->SetFirma(Company, 2024, 12);
    EXPECT_EQ(Keys(Lists->DBGrid2), QStringList{});
    EXPECT_FALSE(Lists->BUDel->isEnabled());

    ASSERT_TRUE(Lists->DBGrid3->LocateKey(1));
    EXPECT_EQ(Keys(Lists->DBGrid3U), QStringList{QStringLiteral("11")});
    ASSERT_TRUE(Lists->DBGrid3->LocateKey(2));
    EXPECT_EQ(Keys(Lists->DBGrid3U), (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
}

TEST_F(UdzialyFirmyTest, DeletingFromTheSharesPageSaysWhatGoesAndRespectsLockedMonths)
{
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (40, 1, '2025-01-01')"));
    Lists->SetFirma(Company, 2025, 3);
    // January is locked for a user who may not lift the locks: the stock-taking under the share
    // stays.
    TAktualnyUzytkownik::ID = 2001;
    Ui->QueueAnswer(QStringLiteral("Udziały są zapisane w remanencie z dnia 01.01.2025."), IDYES);
    Ui->ExpectMessage(QStringLiteral("okresie zablokowanym"));
    Lists->BUDel->click();
    TAktualnyUzytkownik::ID = kAdministrator;
    EXPECT_EQ(Rows(QStringLiteral("select ID from KP_REMANENT order by ID")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // April is open: answered, the whole stock-taking goes with its shares.
    Lists->SetFirma(Company, 2025, 5);
    EXPECT_EQ(Keys(Lists->DBGrid2), (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    Ui->QueueAnswer(QStringLiteral("Udziały są zapisane w remanencie z dnia 01.04.2025."), IDYES);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego remanentu?"), IDYES);
    Lists->BUDel->click();
    EXPECT_TRUE(Ui->Messages().first().contains(QStringLiteral("Usunięty zostanie cały ten remanent")));
    EXPECT_EQ(Rows(QStringLiteral("select ID from KP_REMANENT")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select ID from KP_UDZIALY")), QStringList{QStringLiteral("11")});
}

} // namespace
