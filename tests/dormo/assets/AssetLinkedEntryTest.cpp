// The purchase of a fixed asset corrected in its VAT register: "Popraw" of "Zakup środków trwałych"
// warns that the entry belongs to an asset, and a changed net, saved, asks whether the asset's
// operation takes it; "Tak" carries it into the asset (its values computed again, its plan marked
// for rebuilding) inside the entry's save, "Nie" leaves the asset as it was.
#include <functional>

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/assets/Assets.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/Keyboard.h"
#include "support/SignedInCompany.h"
#include "support/VatPurchase.h"
#include "../vatregisters/VatRegisterMenu.h"

namespace {

const QString kPurchaseRegister = QStringLiteral("Zakup środków trwałych");
const QString kLinkedWarning = QStringLiteral("Ten zapis powiązany jest ze środkiem trwałym.");
const QString kNetChanged = QStringLiteral("Nastąpiła zmiana wartości dokumentu powiązanego ze środkiem trwałym");
// The buttons of the task dialogs.
constexpr int kTak = TDCBF_YES_BUTTON;
constexpr int kNie = TDCBF_NO_BUTTON;

class AssetLinkedEntryTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        RegisterAssets();
        Month(2024, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFZapisRejestrB* OpenRegister()
    {
        Window->RebuildCompanyMenus();
        return OpenRegisterFromMenu(*Window, kPurchaseRegister);
    }
    // A purchase of 24 000,00 net typed into the register's form and saved; its id.
    int TypedPurchase(TFZapisRejestrB& list, const QString& number)
    {
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            TypeVatPurchase(form, number, QStringLiteral("24000"), QStringLiteral("Maszyny Sp. z o.o."),
                            QDate(2024, 3, 15));
            form.BOK->click();
        });
        list.BInsert->click();
        const int id = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = :n"),
                                   {{QStringLiteral("n"), number}})
                           .toInt();
        EXPECT_GT(id, 0) << "the purchase was not saved";
        return id;
    }
    // An asset accepted at 24 000,00 whose acceptance is the purchase; its id.
    int AcceptedBy(int entry)
    {
        const int asset = ++m_asset;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, RODZAJ, STATUS, "
                                 "DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, DATA_WYKRESLENIA, ID_MIEJSCA, "
                                 "SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA) values (:id, :f, :n, :id, 1, 1, '2024-03-15', "
                                 "'2024-03-15', '2024-03-15', '1899-12-30', 1, 1, 24000)"),
                  {{QStringLiteral("id"), asset}, {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("Koparka %1").arg(asset)}});
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                 "ID_ZAPISU) values (:a, 1, '2024-03-15', 24000, :z)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("z"), entry}});
        return asset;
    }
    // An expenditure of the asset bought by the entry. In a group (moved with another of 1 000,00
    // into a modernisation of 25 000,00) or in none, beside another of 1 000,00 in none.
    void SpentBy(int asset, int entry, int group)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU, KWOTA, ID_ZAPISU, ID_GRUPY_OPERACJI) values "
                                 "(:a, '2024-03-20', 24000, :z, :g), (:a, '2024-03-21', 1000, 0, :g)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("z"), entry}, {QStringLiteral("g"), group}});
        Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU = 0 where ID_SRODKA = :a"),
                  {{QStringLiteral("a"), asset}});
        if (group != 0)
            Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                     "ID_GRUPY_OPERACJI) values (:a, 2, '2024-03-31', 25000, :g)"),
                      {{QStringLiteral("a"), asset}, {QStringLiteral("g"), group}});
    }
    // "Popraw" of the entry: the warning answered, then the step on the form when one opens.
    bool Correct(TFZapisRejestrB& list, int entry, int warning, const std::function<void(TFZapisRejestr&)>& step)
    {
        list.RefreshBrowser();
        EXPECT_TRUE(list.DBGrid->LocateKey(entry)) << "entry " << entry << " is not listed";
        Ui->QueueAnswer(kLinkedWarning, warning);
        bool shown = false;
        if (warning == kTak)
            Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
                shown = true;
                step(form);
                if (form.isVisible())
                    form.BAnuluj->click();
            });
        list.BUpdate->click();
        return shown;
    }
    static void TypeNet(TFZapisRejestr& form, const QString& net)
    {
        ActivateForKeys(&form);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, net);
    }
    double Number(const QString& sql, int id)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toDouble();
    }
    bool MarkedForNewPlan(int asset)
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_OBIEKTU where ID_TYPU_OBIEKTU = 31 and "
                                          "ID_OBIEKTU = :id and STATUS = 1"),
                           {{QStringLiteral("id"), asset}})
                   .toInt() == 1;
    }

    int m_asset = 6100;
};

TEST_F(AssetLinkedEntryTest, AChangedNetOfAnAssetsPurchaseGoesIntoTheAssetOnlyOnTak)
{
    TFZapisRejestrB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    // What the purchase bought: 1 the acceptance, 2 an expenditure moved into a modernisation,
    // 3 an expenditure in no modernisation.
    struct Case
    {
        const char* name;
        int bought;
        int answer;
        double acceptance;   // the acceptance operation's value after the save
        double modernisation;
        double expenditure;
        bool marked;         // the asset's plan is to be made again
    };
    const Case cases[] = {
        {"acceptance, Tak", 1, kTak, 25000.00, 0, 0, true},
        {"acceptance, Nie", 1, kNie, 24000.00, 0, 0, false},
        {"expenditure of a modernisation, Tak", 2, kTak, 24000.00, 26000.00, 25000.00, true},
        {"expenditure of a modernisation, Nie", 2, kNie, 24000.00, 25000.00, 24000.00, false},
        {"expenditure of no modernisation, Tak", 3, kTak, 24000.00, 0, 25000.00, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entry = TypedPurchase(*list, QStringLiteral("FV %1/2024").arg(++n));
        const int asset = AcceptedBy(entry);
        if (c.bought != 1)
            SpentBy(asset, entry, c.bought == 2 ? 7 : 0);
        ASSERT_TRUE(Correct(*list, entry, kTak, [&](TFZapisRejestr& form) {
            TypeNet(form, QStringLiteral("25000"));
            Ui->QueueAnswer(kNetChanged, c.answer);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
        }));
        EXPECT_DOUBLE_EQ(Number(QStringLiteral("select WARTOSC_NETTO from KP_ZAPIS where ID = :id"), entry), 25000.00);
        const auto operation = [&](int kind) {
            return Db().Scalar(QStringLiteral("select coalesce(sum(WARTOSC_OPERACJI), 0) from KP_ST_OPERACJA where "
                                              "ID_SRODKA = :id and RODZAJ = :k"),
                               {{QStringLiteral("id"), asset}, {QStringLiteral("k"), kind}})
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(operation(1), c.acceptance);
        EXPECT_DOUBLE_EQ(operation(2), c.modernisation);
        if (c.bought != 1) {
            EXPECT_DOUBLE_EQ(Number(QStringLiteral("select KWOTA from KP_ST_WYDATEK where ID_ZAPISU = :id"), entry),
                             c.expenditure);
        }
        EXPECT_DOUBLE_EQ(Number(QStringLiteral("select WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID = :id"), asset),
                         c.acceptance);
        EXPECT_EQ(MarkedForNewPlan(asset), c.marked);
    }
}

TEST_F(AssetLinkedEntryTest, TheWarningStopsTheCorrectionAndAnUnchangedNetAsksNothing)
{
    TFZapisRejestrB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    const int entry = TypedPurchase(*list, QStringLiteral("FV 7/2024"));
    const int asset = AcceptedBy(entry);
    // "Nie" to the warning opens no form (none is queued: one shown would fail the test).
    EXPECT_FALSE(Correct(*list, entry, kNie, {}));
    // Saved with its net as it was: no question, the asset stays.
    ASSERT_TRUE(Correct(*list, entry, kTak, [&](TFZapisRejestr& form) {
        form.ENumerDowodu->setText(QStringLiteral("FV 7/2024/K"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
    }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), entry}})
                  .toString(),
              QStringLiteral("FV 7/2024/K"));
    EXPECT_FALSE(MarkedForNewPlan(asset));
    // An entry of the register that no asset names is corrected without the warning.
    const int plain = TypedPurchase(*list, QStringLiteral("FV 8/2024"));
    list->RefreshBrowser();
    ASSERT_TRUE(list->DBGrid->LocateKey(plain));
    bool shown = false;
    Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
        shown = true;
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(shown);
}

TEST_F(AssetLinkedEntryTest, ASaveThatFailsCarriesNothingIntoTheAsset)
{
    TFZapisRejestrB* list = OpenRegister();
    ASSERT_NE(list, nullptr);
    const int entry = TypedPurchase(*list, QStringLiteral("FV 9/2024"));
    const int asset = AcceptedBy(entry);
    // The plan's mark cannot be written: the save fails after the asset's operation was changed.
    Db().Exec(QStringLiteral("alter table KP_STATUS_OBIEKTU rename to KP_STATUS_OBIEKTU_X"));
    Ui->JudgeMessagesAfterwards();
    ASSERT_TRUE(Correct(*list, entry, kTak, [&](TFZapisRejestr& form) {
        TypeNet(form, QStringLiteral("25000"));
        Ui->QueueAnswer(kNetChanged, kTak);
        form.BOK->click();
        if (form.isVisible()) {
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            form.BAnuluj->click();
        }
    }));
    bool failureShown = false;
    for (const QString& message : Ui->Messages())
        failureShown = failureShown || message.contains(QStringLiteral("KP_STATUS_OBIEKTU"), Qt::CaseInsensitive);
    EXPECT_TRUE(failureShown) << Ui->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("select WARTOSC_NETTO from KP_ZAPIS where ID = :id"), entry), 24000.00);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("select WARTOSC_OPERACJI from KP_ST_OPERACJA where ID_SRODKA = :id and "
                                           "RODZAJ = 1"),
                            asset),
                     24000.00);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("select WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY where ID = :id"), asset),
                     24000.00);
}

} // namespace
