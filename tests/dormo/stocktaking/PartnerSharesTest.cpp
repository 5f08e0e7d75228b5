// A company divided among its partners from the company form: each share's partner chosen in
// the partners list, the share sum kept to the whole exactly, the rest proposed, and a cancelled
// stock-taking taking its shares with it.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDateEdit>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/core/Data.h"
#include "dormo/framework/Formatka.h"
#include "dormo/partners/UdzialowiecB.h"
#include "dormo/stocktaking/Remanent.h"
#include "dormo/stocktaking/RemanentB.h"
#include "dormo/stocktaking/Udzial.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/SignedInCompany.h"

namespace {

class PartnerShares : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
        if (HasFatalFailure())
            return;
        Second = MakeCompany(QStringLiteral("Druga")).Partner;
        Third = MakeCompany(QStringLiteral("Trzecia")).Partner;
    }

    // The share form with its partner chosen in the partners list through "...".
    void ChoosePartner(TFUdzial& form, int partner)
    {
        Ui->QueueForm<TFUdzialowiecB>([partner](TFUdzialowiecB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(partner));
            list.BSelect->click();
        });
        form.BUdzialowiec->click();
        EXPECT_EQ(form.Udzialowiec(), partner);
    }
    // A share added on the stock-taking form: a fraction when the denominator is given, else
    // the percent; expected to be saved.
    void AddShare(TFRemanent& stock, int partner, int numerator, int denominator, double percent = 0)
    {
        Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
            ChoosePartner(f, partner);
            if (denominator > 0) {
                f.rbUlamek->click();
                f.ELicznikUdzialu->setValue(numerator);
                f.EMianownikUdzialu->setValue(denominator);
            } else {
                f.EProcent->SetValue(percent);
            }
            f.BOK->click();
            EXPECT_FALSE(f.isVisible());
        });
        stock.BUInsert->click();
    }
    // Runs the step on the company form's new stock-taking ("Remanenty" → Dodaj), then cancels
    // the company form.
    void OnCompanysNewStockTaking(std::function<void(TFRemanent&, QDialog&)> step)
    {
        bool shown = false;
        Ui->QueueForm([&](QDialog& company) {
            auto* add = company.findChild<QPushButton*>(QStringLiteral("BRInsert"));
            ASSERT_NE(add, nullptr);
            Ui->QueueForm<TFRemanent>([&](TFRemanent& stock) {
                shown = true;
                step(stock, company);
            });
            add->click();
            if (auto* f = dynamic_cast<TFFormatka*>(&company))
                f->ResetTouched();
            company.findChild<QPushButton*>(QStringLiteral("BAnuluj"))->click();
        });
        RunCommand(QStringLiteral("mDaneFirmy"));
        EXPECT_TRUE(shown);
    }
    int Count(const QString& sql, int id) { return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toInt(); }

    int Second = 0, Third = 0;
};

TEST_F(PartnerShares, ThreeThirdsMakeTheWholeAndNothingMoreFits)
{
    OnCompanysNewStockTaking([&](TFRemanent& stock, QDialog&) {
        stock.EData->setDate(QDate(2024, 9, 1));
        AddShare(stock, Current.Partner, 1, 3);
        AddShare(stock, Second, 1, 3);
        AddShare(stock, Third, 1, 3);
        EXPECT_EQ(stock.DBGrid2->Model()->rowCount(), 3);
        EXPECT_EQ(stock.PSuma->text(), QStringLiteral("100%"));
        // The whole is taken: nothing is proposed, and OK says why.
        Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
            EXPECT_EQ(f.EProcent->Value(), 0.0);
            ChoosePartner(f, Second);
            Ui->ExpectMessage(QStringLiteral("Udział musi być większy od zera"));
            f.BOK->click();
            // The smallest share the precision allows is still too much.
            f.EProcent->SetValue(0.0000000001);
            EXPECT_EQ(f.EProcent->Value(), 0.0000000001);
            Ui->ExpectMessage(QStringLiteral("Suma udziałów udziałowców w jednym remanencie nie może przekraczać stu procent."));
            f.BOK->click();
            EXPECT_TRUE(f.isVisible());
            f.ResetTouched();
            f.BAnuluj->click();
        });
        stock.BUInsert->click();
        EXPECT_EQ(stock.DBGrid2->Model()->rowCount(), 3);
        stock.BOK->click();
        EXPECT_FALSE(stock.isVisible());
    });
}

TEST_F(PartnerShares, TheRestIsProposedAndACancelledStockTakingLeavesNoShare)
{
    OnCompanysNewStockTaking([&](TFRemanent& stock, QDialog&) {
        stock.EData->setDate(QDate(2024, 10, 1));
        const int id = stock.GetObjectID();
        TADOConnection* connection = stock.Connection();
        ASSERT_NE(connection, nullptr);
        AddShare(stock, Current.Partner, 0, 0, 40);
        Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
            EXPECT_EQ(f.EProcent->Value(), 60.0);
            EXPECT_TRUE(f.rbProcent->isChecked());
            ChoosePartner(f, Second);
            f.BOK->click();
        });
        stock.BUInsert->click();
        EXPECT_EQ(connection->Scalar(QStringLiteral("select count(*) from KP_UDZIALY where ID_REMANENTU = :id"),
                                     {{QStringLiteral("id"), id}})
                      .toInt(),
                  2);
        stock.ResetTouched();
        stock.BAnuluj->click();
        // Cancelled: neither the stock-taking nor its shares, even for the company form still open.
        EXPECT_EQ(connection->Scalar(QStringLiteral("select count(*) from KP_UDZIALY where ID_REMANENTU = :id"),
                                     {{QStringLiteral("id"), id}})
                      .toInt(),
                  0);
        EXPECT_EQ(connection->Scalar(QStringLiteral("select count(*) from KP_REMANENT where ID = :id"),
                                     {{QStringLiteral("id"), id}})
                      .toInt(),
                  0);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_REMANENT where DATA >= '2024-10-01' and DATA < "
                                         "'2024-10-02'"))
                  .toInt(),
              0);
}

TEST_F(PartnerShares, FractionsAndPercentsAreStoredAndReopenedAsEntered)
{
    OnCompanysNewStockTaking([&](TFRemanent& stock, QDialog&) {
        stock.EData->setDate(QDate(2024, 11, 1));
        TADOConnection& connection = *stock.Connection();
        const auto stored = [&](int partner) {
            return connection
                .Scalar(QStringLiteral("select LICZNIK_UDZ || '/' || MIAN_UDZ || ' ' || cast(PROCENT as numeric(15,4)) "
                                       "from KP_UDZIALY where ID_REMANENTU = :r and ID_UDZIALOWCA = :u"),
                        {{QStringLiteral("r"), stock.GetObjectID()}, {QStringLiteral("u"), partner}})
                .toString();
        };
        const auto reopen = [&](int partner, std::function<void(TFUdzial&)> step) {
            const QVariant share = connection.Scalar(
                QStringLiteral("select ID from KP_UDZIALY where ID_REMANENTU = :r and ID_UDZIALOWCA = :u"),
                {{QStringLiteral("r"), stock.GetObjectID()}, {QStringLiteral("u"), partner}});
            ASSERT_TRUE(stock.DBGrid2->LocateKey(share));
            Ui->QueueForm<TFUdzial>([&](TFUdzial& f) {
                EXPECT_EQ(f.windowTitle(), QStringLiteral("Zmiana danych udziału"));
                step(f);
            });
            stock.BUUpdate->click();
        };
        // 1/4 reopens as a fraction with its percent.
        AddShare(stock, Current.Partner, 1, 4);
        EXPECT_TRUE(stored(Current.Partner).startsWith(QStringLiteral("1/4 25"))) << stored(Current.Partner).toStdString();
        reopen(Current.Partner, [](TFUdzial& f) {
            EXPECT_TRUE(f.rbUlamek->isChecked());
            EXPECT_EQ(f.ELicznikUdzialu->value(), 1);
            EXPECT_EQ(f.EMianownikUdzialu->value(), 4);
            EXPECT_EQ(f.EProcent->Value(), 25.0);
            // Switched to a percent, the fraction goes: 0/0 is stored beside the percent.
            f.rbProcent->click();
            f.BOK->click();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(stored(Current.Partner).startsWith(QStringLiteral("0/0 25"))) << stored(Current.Partner).toStdString();
        reopen(Current.Partner, [](TFUdzial& f) {
            EXPECT_TRUE(f.rbProcent->isChecked());
            EXPECT_EQ(f.EProcent->Value(), 25.0);
            // 2/2 is the whole; editing counts the other shares only, so its own old 25 % does
            // not stand in the way.
            f.rbUlamek->click();
            f.ELicznikUdzialu->setValue(2);
            f.EMianownikUdzialu->setValue(2);
            EXPECT_EQ(f.EProcent->Value(), 100.0);
            f.BOK->click();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_TRUE(stored(Current.Partner).startsWith(QStringLiteral("2/2 100"))) << stored(Current.Partner).toStdString();
        stock.ResetTouched();
        stock.BAnuluj->click();
    });
}

} // namespace
