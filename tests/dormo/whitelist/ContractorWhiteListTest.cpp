// The VAT-status button of the contractor form (list "Kontrahenci" of the main window): a check
// only for a contractor subject to NIP registration, "Czynny podatnik VAT" following the answer,
// and the stored status shown when the form opens again.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/KontrahentWPVAT.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"
#include "WhiteListServer.h"

namespace {

const QString kContractorWhiteListPassword = QStringLiteral("Haslo-kontr-wykaz-2");

class ContractorWhiteListTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContractors();
        RegisterBankAccounts();
        ASSERT_TRUE(Server.Start());
        qputenv("DORMO_ADMIN_PASSWORD", kContractorWhiteListPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kContractorWhiteListPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        whitelisttest::UseServer(Server);
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (1, 'Pierwsza', "
                                 "'Pierwsza sp. z o.o.', 1)"));
        GrantObjectAccess(3, 1, kAdministrator, true);
        Ctx->SetState(TContext::Company);
        TAktualnaFirma::ID = 1;
        TAktualnaFirma::IdRodzaju = 1;
        TAktualnaFirma::Wczytana = 1;
        Window->UpdateMenusForContext();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    TFKontrahentB* OpenList()
    {
        Window->RunMenuItem(Window->Item(QStringLiteral("mKontrahenci")));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w))
                return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }

    TLocalHttpServer Server;
    std::unique_ptr<TFMain> Window;
};

TEST_F(ContractorWhiteListTest, OnlyAContractorSubjectToNipRegistrationIsCheckedAndTheStatusStaysWithIt)
{
    Server.AnswerJson("GET", "/api/search/nip/5260250274", 200,
                      whitelisttest::Subject(QStringLiteral("Czynny"), QStringLiteral("Alfa"), QString(), {},
                                             QStringLiteral("Req-alfa")));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        form.ENazwaKrotka->setText(QStringLiteral("Alfa"));
        form.ENazwaPelna->setPlainText(QStringLiteral("Alfa pełna"));
        form.COdbiorca->setChecked(true);
        form.ENip->setText(QStringLiteral("526-025-02-74"));
        form.CPlatnikVAT->setChecked(true);
        form.BOK->click();
    });
    list->BInsert->click();
    const int id = list->LastEditResult.toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));

    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        TCzynnyPodatnikIkona& icon = *TKontrahentWPVAT::Of(form)->CzynnyPodatnikIkona;
        EXPECT_EQ(icon.Number(), QStringLiteral("5260250274"));
        EXPECT_TRUE(icon.Stale());
        form.CPlatnikVAT->setChecked(false);
        // "Nie": no question reaches the register, nothing else is said.
        Ui->QueueAnswer(IDNO);
        icon.CheckButton->click();
        EXPECT_TRUE(Server.Requests().isEmpty());
        EXPECT_TRUE(icon.Stale());
        EXPECT_TRUE(Ui->Messages().last().contains(
            QStringLiteral("Weryfikacja może być przeprowadzona tylko dla kontrahentów, którzy mają zaznaczone pole "
                           "\"Podlega ewidencji NIP\".")));
        // "Tak" ticks the box and the check goes on.
        Ui->QueueAnswer(IDYES);
        icon.CheckButton->click();
        EXPECT_TRUE(form.CPlatnikVAT->isChecked());
        EXPECT_EQ(icon.Status(), 1);
        EXPECT_TRUE(form.cbKP_PlatnikVAT->isChecked());
        form.BOK->click();
    });
    list->BUpdate->click();
    ASSERT_EQ(Server.Requests().size(), 1);

    // Opened again: the stored check is shown, and the history lists it.
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        TCzynnyPodatnikIkona& icon = *TKontrahentWPVAT::Of(form)->CzynnyPodatnikIkona;
        EXPECT_FALSE(icon.Stale());
        EXPECT_EQ(icon.Picture(), 2);
        bool listed = false;
        Ui->QueueForm<TFHistoriaWeryfikacjiPodatnika>([&](TFHistoriaWeryfikacjiPodatnika& h) {
            listed = true;
            h.DBGrid->Init();
            ASSERT_EQ(h.DBGrid->Model()->rowCount(), 1);
            EXPECT_EQ(h.DBGrid->Model()->Value(0, QStringLiteral("RequestID")).toString(), QStringLiteral("Req-alfa"));
            h.CloseButton->click();
        });
        icon.HistoriaMenuItem->trigger();
        EXPECT_TRUE(listed);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

} // namespace
