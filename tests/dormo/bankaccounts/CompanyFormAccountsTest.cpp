// The company's bank accounts in the company form ("Dane firmy" of the main window, page
// "Rachunki bankowe"): an account added there, made the default, is what the next entry into the
// company shows; a cancelled form forgets the default.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kAccountsPassword = QStringLiteral("Haslo-rachunkow-1");

class CompanyFormAccountsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterBankAccounts();
        qputenv("DORMO_ADMIN_PASSWORD", kAccountsPassword.toUtf8());
        // The procedures the context switch runs on entering a company, as the program registers them.
        RegisterContextProcedures();
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kAccountsPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        TDaneNowejFirmy d;
        d.Rok = QDate::currentDate().year();
        d.FirmaNazwa = QStringLiteral("Rachunkowa");
        d.FirmaNazwaPelna = QStringLiteral("Rachunkowa sp. z o.o.");
        d.FirmaNIP = QStringLiteral("5260250274");
        d.FirmaKodPocztowy = QStringLiteral("00-950");
        d.FirmaMiejscowosc = QStringLiteral("Warszawa");
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Rachunkowski");
        d.UdzialowiecPESEL = QStringLiteral("44051401458");
        d.UdzialowiecKodPocztowy = QStringLiteral("00-950");
        d.UdzialowiecMiejscowosc = QStringLiteral("Warszawa");
        Id = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (TypObiektu, IDObiektu, IDUzytkownika) values (3, :id, 1000001)"),
                  {{QStringLiteral("id"), Id}});
        Db().Exec(QStringLiteral("insert into BANKI (ID_BANKU, NAZWA, NUMER_BANKU) values (10, 'Bank Przykładowy', "
                                 "'10902590')"));
        Enter();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    void Enter()
    {
        Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
            list.DBGrid->LocateKey(Id);
            list.BSelect->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
        ASSERT_EQ(TAktualnaFirma::ID, Id);
    }
    // "Dane firmy" with the step on the form's accounts frame.
    void CompanyData(std::function<void(TFFirma&, TRachunekFr&)> step)
    {
        Ui->QueueForm<TFFirma>([step](TFFirma& f) {
            auto* frame = f.findChild<TRachunekFr*>();
            ASSERT_NE(frame, nullptr);
            step(f, *frame);
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneFirmy"));
    }

    std::unique_ptr<TFMain> Window;
    int Id = 0;
};

TEST_F(CompanyFormAccountsTest, TheDefaultAccountSavedWithTheCompanyIsShownOnTheNextEntry)
{
    const QString rest = QStringLiteral("109025900000000123456789");
    const QString number = TWalidator::NRB::CheckDigits(rest) + rest;
    CompanyData([&](TFFirma& f, TRachunekFr& frame) {
        EXPECT_EQ(frame.IDPodmiotu.GetID(), QStringLiteral("5260250274"));
        Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
            EXPECT_EQ(form.ContextID, Id);
            EXPECT_TRUE(form.BWstawMikrorachunek->isVisibleTo(&form));
            form.UstawNumer(number);
            Q_EMIT form.ERach1->editingFinished();
            form.BOK->click();
        });
        frame.BInsert->click();
        ASSERT_TRUE(frame.DBGrid->HasRows());
        frame.DomyslneButton->click();
        f.ResetTouched();
        f.BAnuluj->click();
    });
    // Cancelled: neither the account nor the default stays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from RACHUNEK_FIRMY")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = :id"),
                          {{QStringLiteral("id"), Id}})
                  .toInt(),
              0);

    CompanyData([&](TFFirma& f, TRachunekFr& frame) {
        Ui->QueueForm<TFRachunek>([&](TFRachunek& form) {
            form.UstawNumer(number);
            Q_EMIT form.ERach1->editingFinished();
            form.BOK->click();
        });
        frame.BInsert->click();
        frame.DomyslneButton->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = :id"),
                              {{QStringLiteral("id"), Id}})
                      .toInt(),
                  0);
        f.BOK->click();
    });
    const int account = Db().Scalar(QStringLiteral("select ID_RACHUNKU from RACHUNEK_FIRMY")).toInt();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_Rachunku from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), Id}})
                  .toInt(),
              account);
    Enter();
    EXPECT_EQ(TAktualnaFirma::IdRachunku, account);
    EXPECT_EQ(TAktualnaFirma::NazwaBanku, QStringLiteral("Bank Przykładowy"));
    EXPECT_EQ(TAktualnaFirma::NumerRachunku, rest);

    // The default deleted in the form: the company keeps none.
    CompanyData([&](TFFirma& f, TRachunekFr& frame) {
        EXPECT_EQ(frame.IDRachunkuDomyslnego, account);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rachunku bankowego?"), IDYES);
        frame.BDel->click();
        EXPECT_EQ(frame.IDRachunkuDomyslnego, 0);
        f.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select coalesce(ID_Rachunku, 0) from FIRMA where ID_FIRMY = :id"),
                          {{QStringLiteral("id"), Id}})
                  .toInt(),
              0);
}

} // namespace
