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
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/contractors/FrKontrahent.h"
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
#include "support/SignedInCompany.h"
#include "support/QtPrinters.h"
#include "WhiteListServer.h"

namespace {

class ContractorWhiteListTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        RegisterBankAccounts();
        ASSERT_TRUE(Server.Start());
        SignedInCompany::SetUp();
        whitelisttest::UseServer(Server);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    TFKontrahentB* OpenList()
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w))
                return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }

    TLocalHttpServer Server;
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
        Ui->QueueAnswer(QStringLiteral("Weryfikacja może być przeprowadzona tylko dla kontrahentów,"), IDNO);
        icon.CheckButton->click();
        EXPECT_TRUE(Server.Requests().isEmpty());
        EXPECT_TRUE(icon.Stale());
        EXPECT_TRUE(Ui->Messages().last().contains(
            QStringLiteral("Weryfikacja może być przeprowadzona tylko dla kontrahentów, którzy mają zaznaczone pole "
                           "\"Podlega ewidencji NIP\".")));
        // "Tak" ticks the box and the check goes on.
        Ui->QueueAnswer(QStringLiteral("Weryfikacja może być przeprowadzona tylko dla kontrahentów,"), IDYES);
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

TEST_F(ContractorWhiteListTest, ThePickerShowsTheStatusOfThePartyItHolds)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL) values "
                             "(21, :firma, 'Alfa', 'Alfa pełna', '526-025-02-74', '5260250274'), "
                             "(22, :firma, 'Beta', 'Beta pełna', '', ''), (23, :firma, 'Gamma', 'Gamma pełna', '', '')"),
              {{QStringLiteral("firma"), Current.Company}});
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = 21 where ID_KONTRAHENTA = 22"));
    Db().Exec(QStringLiteral("update KONTRAHENT set ID_KONTRAHENTA_JST = 22 where ID_KONTRAHENTA = 23"));
    Db().Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA) "
                             "values (21, 2, 1, 82000)"));
    TFKontrahentB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const struct
    {
        int id;
        const char* number;
        bool stale;
        int picture;
    } cases[] = {
        {22, "5260250274", false, 2}, // the superior unit Alfa, checked as an active payer
        {23, "", true, 5},            // Beta has no NIP and no check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
            auto* icon = form.FrJednostkaNadrzedna->findChild<TCzynnyPodatnikIkona*>();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->Number(), QString::fromLatin1(c.number));
            EXPECT_EQ(icon->Stale(), c.stale);
            EXPECT_EQ(icon->Picture(), c.picture);
            form.ResetTouched();
            form.BAnuluj->click();
        });
        list->BUpdate->click();
    }
}

} // namespace
