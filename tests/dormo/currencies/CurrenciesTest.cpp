// The currency file as a user keeps it: "Lista walut" from the main window, the currency editor
// behind its buttons, the refusals of OK, another program's change, the delete of a currency in
// use, and a bank account's currency chosen in the list.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WalutaB.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class CurrenciesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterCurrencies();
        RegisterBankAccounts();
        RegisterAddresses();
        RunCommand(QStringLiteral("mWaluta"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFWalutaB::CurrenciesKind)
                List = qobject_cast<TFWalutaB*>(window);
        ASSERT_NE(List, nullptr);
    }

    QString Row(const QString& symbol)
    {
        const auto rows = Db().Query(QStringLiteral("select NAZWA, SYM_KRAJU, MNOZNIK_WALUTY from WALUTY where "
                                                    "SYM_WALUTY = :s"),
                                     {{QStringLiteral("s"), symbol}});
        if (!rows || rows->AtEnd()) return QStringLiteral("(brak)");
        return rows->Value(0).toString() + u'/' + rows->Value(1).toString() + u'/' + rows->Value(2).toString();
    }
    static void Enter(TFWaluta& form, const QString& symbol, const QString& name, int multiplier)
    {
        form.SymbolWalutyEdit->setText(symbol);
        form.NazwaWalutyEdit->setText(name);
        form.PrzelicznikWalutyEdit->SetValue(multiplier);
    }

    TFWalutaB* List = nullptr;
};

TEST_F(CurrenciesTest, TheListShowsTheSeededFileAndANewCurrencyIsRefusedUntilComplete)
{
    EXPECT_EQ(List->windowTitle(), QStringLiteral("Waluty"));
    EXPECT_TRUE(List->BInstynkt->isHidden());
    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("EUR")));
    EXPECT_EQ(Row(QStringLiteral("EUR")), QStringLiteral("euro/EU/1"));
    // The printed table quotes these per 100 units, the rupiah per 10 000.
    for (const char* symbol : {"HUF", "JPY", "ISK", "INR", "KRW", "CLP"})
        EXPECT_TRUE(Row(QString::fromLatin1(symbol)).endsWith(QStringLiteral("/100"))) << symbol;
    EXPECT_EQ(Row(QStringLiteral("IDR")), QStringLiteral("rupia indonezyjska/ID/10000"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from WALUTY W left join KRAJE K on K.SYM_KRAJU = W.SYM_KRAJU "
                                         "where K.SYM_KRAJU is null"))
                  .toInt(),
              0);

    Db().Exec(QStringLiteral("delete from WALUTY where SYM_WALUTY = 'JPY'"));
    List->RefreshGrid();
    // The refusals come in order, each leaving the form open with what was typed.
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie waluty"));
        EXPECT_EQ(form.SymbolKrajuEdit->text(), QStringLiteral("PL"));
        EXPECT_EQ(form.PrzelicznikWalutyEdit->Value(), 1.0);
        form.SymbolKrajuEdit->clear();
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Podaj symbol waluty"));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        form.SymbolWalutyEdit->setText(QStringLiteral("JPY"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("JPY"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Wybierz kraj"));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        // The country comes from the countries list; the list cancelled changes nothing.
        form.WyborKrajuButton->click();
        EXPECT_EQ(form.SymbolKrajuEdit->text(), QString());
        form.WyborKrajuButton->click();
        EXPECT_EQ(form.SymbolKrajuEdit->text(), QStringLiteral("JP"));
        form.PrzelicznikWalutyEdit->SetValue(0);
        form.BOK->click();
    });
    Ui->QueueForm<TFKrajB>([](TFKrajB& chooser) { chooser.reject(); });
    Ui->QueueForm<TFKrajB>([](TFKrajB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(QStringLiteral("JP")));
        chooser.BSelect->click();
    });
    Ui->ExpectMessage(QStringLiteral("Podaj przelicznik waluty większy lub równy 1"));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        Enter(form, QStringLiteral("JPY"), QStringLiteral("jen"), 100);
        form.BOK->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Row(QStringLiteral("JPY")), QStringLiteral("jen/JP/100"));

    // A second euro is refused; the file keeps one.
    Ui->ExpectMessage(QStringLiteral("Podany symbol waluty juz istnieje."));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        Enter(form, QStringLiteral("EUR"), QStringLiteral("drugie euro"), 1);
        form.BOK->click();
    });
    Ui->QueueForm<TFWaluta>([this](TFWaluta& form) {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Row(QStringLiteral("EUR")), QStringLiteral("euro/EU/1"));
}

TEST_F(CurrenciesTest, AnotherProgramsChangeIsAskedAboutOnceAndItsDeleteRefusesEverySave)
{
    const QString database = DatabasePath();
    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("CHF")));
    Ui->QueueForm<TFWaluta>([&](TFWaluta& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja waluty"));
        EXPECT_EQ(form.SymbolWalutyEdit->text(), QStringLiteral("CHF"));
        form.NazwaWalutyEdit->setText(QStringLiteral("frank"));
        RunStatementsInAnotherProgram(database,
                                      {QStringLiteral("update WALUTY set NAZWA = 'cudzy' where SYM_WALUTY = 'CHF'")});
        Ui->QueueAnswer(QStringLiteral("zostały w międzyczasie zmienione"), IDNO);
        Ui->ExpectMessage(QStringLiteral("Dane nie zostały zapisane!"));
        form.BOK->click();
    });
    // Asked once: the second OK saves the user's version.
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) { form.BOK->click(); });
    List->BUpdate->click();
    EXPECT_EQ(Row(QStringLiteral("CHF")), QStringLiteral("frank/CH/1"));

    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("NOK")));
    Ui->QueueForm<TFWaluta>([&](TFWaluta& form) {
        RunStatementsInAnotherProgram(database, {QStringLiteral("delete from WALUTY where SYM_WALUTY = 'NOK'")});
        Ui->ExpectMessage(QStringLiteral("Dane o walucie NOK zostały w międzyczasie usunięte!"));
        form.BOK->click();
    });
    Ui->QueueForm<TFWaluta>([this](TFWaluta& form) {
        Ui->ExpectMessage(QStringLiteral("Dane o walucie NOK zostały w międzyczasie usunięte!"));
        form.BOK->click();
    });
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) { form.BAnuluj->click(); });
    List->BUpdate->click();
    EXPECT_EQ(Row(QStringLiteral("NOK")), QStringLiteral("(brak)"));
}

TEST_F(CurrenciesTest, ACurrencyInUseIsNeitherRenamedNorDeletedAndAFreeOneIs)
{
    Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, SYM_WALUTY) values "
                             "(901, :f, '109025900000000012345678', 'SEK')"),
              {{QStringLiteral("f"), Current.Company}});
    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("SEK")));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        form.SymbolWalutyEdit->setText(QStringLiteral("SEX"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Nie można zmienić symbolu waluty SEK, ponieważ jest używany: rachunki bankowe firm."));
    Ui->QueueForm<TFWaluta>([this](TFWaluta& form) {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Row(QStringLiteral("SEK")), QStringLiteral("korona szwedzka/SE/1"));

    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej waluty?"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć waluty SEK, ponieważ jest używana: rachunki bankowe firm."));
    List->BDel->click();
    EXPECT_EQ(Row(QStringLiteral("SEK")), QStringLiteral("korona szwedzka/SE/1"));

    // A currency nothing names may be renamed and deleted.
    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("DKK")));
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        form.SymbolWalutyEdit->setText(QStringLiteral("DKX"));
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Row(QStringLiteral("DKX")), QStringLiteral("korona duńska/DK/1"));
    ASSERT_TRUE(List->DBGrid->LocateKey(QStringLiteral("DKX")));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej waluty?"), IDYES);
    List->BDel->click();
    EXPECT_EQ(Row(QStringLiteral("DKX")), QStringLiteral("(brak)"));
}

TEST_F(CurrenciesTest, ABankAccountOfTheCompanyTakesItsCurrencyFromTheListAndKeepsIt)
{
    const int company = Current.Company;
    const QString rest = QStringLiteral("10902590") + QStringLiteral("0000000123456789");
    const QString number = TWalidator::NRB::CheckDigits(rest) + rest;
    const auto openOwner = [company] {
        DataM->EditConnection->BeginTrans();
        auto frame = std::make_unique<TRachunekFr>();
        frame->Init(41, company, 0, DataM->EditCommand, QString(), QStringLiteral("Pierwsza"));
        return frame;
    };
    auto frame = openOwner();
    Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
        EXPECT_EQ(form.EWaluta->text(), QStringLiteral("PLN"));
        Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(QStringLiteral("EUR")));
            chooser.BSelect->click();
        });
        form.BWaluta->click();
        EXPECT_EQ(form.EWaluta->text(), QStringLiteral("EUR"));
        form.UstawNumer(number);
        Q_EMIT form.ERach1->editingFinished();
        form.BOK->click();
    });
    frame->BInsert->click();
    DataM->EditConnection->CommitTrans();
    frame.reset();

    frame = openOwner();
    Ui->QueueForm<TFRachunek>([](TFRachunek& form) {
        EXPECT_EQ(form.EWaluta->text(), QStringLiteral("EUR"));
        form.BAnuluj->click();
    });
    frame->BUpdate->click();
    DataM->EditConnection->RollbackTrans();
}

} // namespace
