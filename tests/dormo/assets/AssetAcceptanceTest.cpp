// "Dodaj" of "Ewidencja środków trwałych": the acceptance wizard registers the purchase in the
// fixed-asset register, fills the card with it, records the depreciation made before, and gets
// the plan, all in one transaction that "Zakończ" commits and "Anuluj" takes back.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WizSTPrzyjecie.h"
#include "dormo/cars/KsiegowaniaRozszerzone.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AssetAcceptance.h"
#include "support/Keyboard.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"
#include "support/VatPurchase.h"

namespace {

class AssetAcceptanceTest : public SignedInCompany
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
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // Only the first register of fixed-asset purchases stays, so no picker is shown.
    void OneAssetRegister()
    {
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 in (3, 4) and ID <> "
                                 "(select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 3)"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    int Count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where).toInt();
    }
    static void Purchase(TFZapisRejestr& form, const QString& number, const QString& net, const QDate& issued)
    {
        TypeVatPurchase(form, number, net, QStringLiteral("Maszyny Sp. z o.o."), issued);
    }
    static void Card(TFSrodekTrwaly& card, int method, double rate)
    {
        card.ENazwa->setText(QStringLiteral("Koparka"));
        card.EKRST->setText(QStringLiteral("491"));
        card.IdMiejsca = 1;
        card.EMetodaAmortyzacji->setCurrentIndex(method - 1);
        card.EStawka->SetValue(rate);
    }
};

TEST_F(AssetAcceptanceTest, OnePassRegistersThePurchaseFillsTheCardAndMakesThePlan)
{
    OneAssetRegister();
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    int entry = 0;
    Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Asystent przyjęcia środka trwałego"));
        Ui->QueueForm<TFZapisRejestr>([](TFZapisRejestr& form) {
            Purchase(form, QStringLiteral("FV 7/2024"), QStringLiteral("24000"), QDate(2024, 3, 15));
            form.BOK->click();
        });
        wizard.BNext->click();
        ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTWartosc);
        entry = wizard.EntryId();
        ASSERT_GT(entry, 0);
        EXPECT_DOUBLE_EQ(wizard.EWartosc->Value(), 24000.0);
        EXPECT_DOUBLE_EQ(wizard.EStopienOdliczenia->Value(), 100.0);
        EXPECT_EQ(wizard.EData->date(), QDate(2024, 3, 15));
        EXPECT_EQ(wizard.ENrDokumentu->text(), QStringLiteral("FV 7/2024"));
        EXPECT_EQ(wizard.dbgPozycjeVAT->rowCount(), 1);
        EXPECT_FALSE(wizard.EWartosc->isEnabled()) << "the value comes from the entry";

        wizard.BNext->click();
        ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTRozliczanie);
        EXPECT_TRUE(wizard.FrZapisST->rbSposob[TFrZapisST::ZRejestruVAT]->isChecked());
        EXPECT_EQ(wizard.FrZapisST->ENrFakturyZakupu->text(), QStringLiteral("FV 7/2024"));

        Ui->QueueForm<TFSrodekTrwaly>([](TFSrodekTrwaly& card) {
            EXPECT_EQ(card.ENrDokNabycia->text(), QStringLiteral("FV 7/2024"));
            EXPECT_FALSE(card.ENrDokNabycia->isEnabled());
            EXPECT_EQ(card.EDataPrzyjecia->date(), QDate(2024, 3, 15));
            EXPECT_DOUBLE_EQ(card.EWartoscNabycia->Value(), 29520.0);
            Card(card, 1, 20);
            card.BOK->click();
        });
        wizard.BNext->click();
        ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTEwidencja);
        EXPECT_EQ(wizard.ENazwa->text(), QStringLiteral("Koparka"));
        EXPECT_DOUBLE_EQ(wizard.EStawka->Value(), 20.0);
        EXPECT_TRUE(wizard.CBBrakRat->isChecked());
        EXPECT_TRUE(wizard.PriorControls[0].Amount->isHidden());

        wizard.BNext->click();
        EXPECT_TRUE(wizard.CBPlan->isChecked());
        wizard.BNext->click();
        ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTStop);
        EXPECT_TRUE(wizard.LStop->text().startsWith(QStringLiteral("Gratulacje!")));
        wizard.BNext->click();
    });
    list->BInsert->click();

    ASSERT_GT(entry, 0);
    const QString assets = QStringLiteral("ID_FIRMY = %1").arg(Current.Company);
    EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS"), QStringLiteral("coalesce(ID_REJESTRU_VAT, 0) > 0")), 1);
    ASSERT_EQ(Count(QStringLiteral("KP_SRODEK_TRWALY"), assets), 1);
    const int asset = Db().Scalar(QStringLiteral("select ID from KP_SRODEK_TRWALY")).toInt();
    const auto acceptance = Db().Query(QStringLiteral("select WARTOSC_OPERACJI, ID_ZAPISU, DATA_OPERACJI, NR_DOWODU from "
                                                      "KP_ST_OPERACJA where ID_SRODKA = :a and RODZAJ = 1"),
                                       {{QStringLiteral("a"), asset}});
    ASSERT_TRUE(acceptance && !acceptance->AtEnd());
    EXPECT_DOUBLE_EQ(acceptance->Value(0).toDouble(), 24000.0);
    EXPECT_EQ(acceptance->Value(1).toInt(), entry);
    EXPECT_EQ(acceptance->Value(2).toString().left(10), QStringLiteral("2024-03-15"));
    EXPECT_EQ(acceptance->Value(3).toString(), QStringLiteral("FV 7/2024"));
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4 and WARTOSC_OPERACJI = -400")), 60);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4")), 60);
    EXPECT_EQ(list->DBGrid->CurrentKey().toInt(), asset);
}

TEST_F(AssetAcceptanceTest, AnulujOnAnyPageLeavesNothingBehind)
{
    OneAssetRegister();
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    // How far the user gets before leaving: the number of "Dalej" pressed; closing the window
    // counts as "Anuluj".
    struct Case
    {
        int forward;
        bool close;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{5, false}, Case{5, true}}) {
        SCOPED_TRACE(c.forward);
        Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
            Ui->QueueForm<TFZapisRejestr>([](TFZapisRejestr& form) {
                Purchase(form, QStringLiteral("FV 7/2024"), QStringLiteral("24000"), QDate(2024, 3, 15));
                form.BOK->click();
            });
            for (int i = 0; i < c.forward; ++i) {
                if (wizard.WizPageControl->currentWidget() == wizard.TSTRozliczanie)
                    Ui->QueueForm<TFSrodekTrwaly>([](TFSrodekTrwaly& card) {
                        Card(card, 1, 20);
                        card.BOK->click();
                    });
                wizard.BNext->click();
            }
            if (c.close)
                wizard.close();
            else
                wizard.BCancel->click();
        });
        list->BInsert->click();
        EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS"), QStringLiteral("coalesce(ID_REJESTRU_VAT, 0) > 0")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_SRODEK_TRWALY")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_STAWKA_AMORTYZACYJNA")), 0);
    }
}

TEST_F(AssetAcceptanceTest, WithoutAFixedAssetRegisterTheWizardEndsWithItsMessage)
{
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where WARIANT_VAT7 in (3, 4)"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    bool open = true;
    Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
        Ui->ExpectMessage(QStringLiteral("Nie masz zdefiniowanego żadnego rejestru VAT dla środków trałych.Musisz go "
                                         "najpierw utworzyć, by dodać nowy środek trwały."));
        wizard.BNext->click();
        open = wizard.isVisible();
    });
    list->BInsert->click();
    EXPECT_FALSE(open);
    EXPECT_EQ(Count(QStringLiteral("KP_SRODEK_TRWALY")), 0);
}

TEST_F(AssetAcceptanceTest, PriorDepreciationRowsFollowTheMethodAndTheYearsAndAreWrittenNegative)
{
    struct Row
    {
        int kind;
        const char* date;
        const char* range;
        int method;
    };
    struct Case
    {
        QDate accepted;
        QDate last;
        int method;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {QDate(2023, 5, 10), QDate(2023, 12, 31), 1, {{3, "2023-12-31", "Od 10.05.2023 do 31.12.2023", 1}}},
        {QDate(2023, 5, 10),
         QDate(2024, 6, 30),
         2,
         {{12, "2023-12-31", "Od 10.05.2023 do 31.12.2023", 2}, {3, "2024-06-30", "Od 01.01.2024 do 30.06.2024", 2}}},
        {QDate(2020, 3, 1),
         QDate(2024, 6, 30),
         2,
         {{12, "2020-12-31", "Od 01.03.2020 do 31.12.2023", 2}, {3, "2024-06-30", "Od 01.01.2024 do 30.06.2024", 2}}},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted.toString(Qt::ISODate).toStdString() + " " + c.last.toString(Qt::ISODate).toStdString());
        Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY"));
        Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
            Ui->QueueForm([](QDialog& picker) { picker.reject(); });
            wizard.BNext->click();
            ASSERT_TRUE(wizard.BNieKsieguj->isChecked()) << "a cancelled picker switches registration off";
            EXPECT_TRUE(wizard.EWartosc->isEnabled());
            wizard.EData->setDate(c.accepted);
            wizard.ENrDokumentu->setText(QStringLiteral("OT 1"));
            wizard.EWartosc->SetValue(24000);
            wizard.CBBrakRat->click();
            // The last depreciation may not come before the acceptance.
            wizard.EDTDataAmortyzacji->setDate(c.accepted.addDays(-1));
            Ui->ExpectMessage(QStringLiteral("Data ostatniej amortyzacji nie może poprzedzać daty wprowadzenia"));
            wizard.BNext->click();
            EXPECT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTWartosc);
            wizard.EDTDataAmortyzacji->setDate(c.last);
            wizard.BNext->click();
            Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& card) {
                EXPECT_EQ(card.EDataPrzyjecia->date(), c.accepted);
                Card(card, c.method, 20);
                card.BOK->click();
            });
            wizard.BNext->click();
            ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTEwidencja);
            for (size_t i = 0; i < 3; ++i) {
                const bool used = i < c.rows.size();
                EXPECT_EQ(wizard.PriorControls[i].Amount->isHidden(), !used) << "row " << i;
                if (!used)
                    continue;
                EXPECT_EQ(wizard.PriorControls[i].Range->text(), QString::fromUtf8(c.rows[i].range));
                // Typed positive; the internal-document amount follows it.
                wizard.PriorControls[i].Amount->SetValue(1500.0 * double(i + 1));
            }
            wizard.BNext->click();
            wizard.CBPlan->setChecked(false);
            wizard.BNext->click();
            wizard.BNext->click();
        });
        list->BInsert->click();
        const auto rows = Db().Query(QStringLiteral("select RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, KWOTA_DW, "
                                                    "ID_METODY_AMORTYZACJI from KP_ST_OPERACJA where RODZAJ <> 1 order by ID"));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            ASSERT_TRUE(rows && !rows->AtEnd()) << "row " << i << " is missing";
            EXPECT_EQ(rows->Value(0).toInt(), c.rows[i].kind);
            EXPECT_EQ(rows->Value(1).toString().left(10), QString::fromLatin1(c.rows[i].date));
            EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), -1500.0 * double(i + 1));
            EXPECT_DOUBLE_EQ(rows->Value(3).toDouble(), 1500.0 * double(i + 1));
            EXPECT_EQ(rows->Value(4).toInt(), c.rows[i].method);
            rows->Next();
        }
        EXPECT_TRUE(!rows || rows->AtEnd()) << "more rows than the table gives";
    }
}

TEST_F(AssetAcceptanceTest, TheRowTableCoversEveryMethodAndSpanOfYears)
{
    struct Case
    {
        QDate e, l;
        int m;
        std::vector<std::tuple<int, QDate, QDate, QDate, int>> rows; // kind, date, from, to, method
    };
    const QDate e(2020, 3, 1), l(2024, 6, 30), endE(2020, 12, 31), nextE(2021, 1, 1), startL(2024, 1, 1),
        beforeL(2023, 12, 31);
    const Case cases[] = {
        {e, QDate(2020, 9, 30), 4, {{13, QDate(2020, 9, 30), e, QDate(2020, 9, 30), 3}}},
        {e, QDate(2020, 9, 30), 5, {{3, QDate(2020, 9, 30), e, QDate(2020, 9, 30), 5}}},
        {e, QDate(2021, 5, 31), 1, {{12, QDate(2021, 5, 31), e, QDate(2021, 5, 31), 1}}},
        {e, QDate(2021, 5, 31), 4, {{13, endE, e, endE, 3}, {3, QDate(2021, 5, 31), nextE, QDate(2021, 5, 31), 2}}},
        {e, QDate(2021, 5, 31), 3, {{13, endE, e, endE, 3}, {3, QDate(2021, 5, 31), nextE, QDate(2021, 5, 31), 1}}},
        {e, l, 3, {{13, endE, e, endE, 3}, {12, l, startL, l, 1}}},
        {e, l, 4, {{13, endE, e, endE, 3}, {12, beforeL, nextE, beforeL, 2}, {3, l, startL, l, 2}}},
        {e, l, 5, {{12, l, e, l, 5}}},
        {e, l, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        const auto rows = PriorDepreciationRows(c.e, c.l, c.m);
        for (size_t i = 0; i < 3; ++i) {
            if (i >= c.rows.size()) {
                EXPECT_EQ(rows[i].Kind, -1);
                continue;
            }
            const auto& [kind, date, from, to, method] = c.rows[i];
            EXPECT_EQ(rows[i].Kind, kind);
            EXPECT_EQ(rows[i].Date, date);
            EXPECT_EQ(rows[i].From, from);
            EXPECT_EQ(rows[i].To, to);
            EXPECT_EQ(rows[i].Method, method);
        }
    }
}

TEST_F(AssetAcceptanceTest, LeavingAPurchaseUnsettledBefore2016WarnsAboutArt24d)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const QDate accepted : {QDate(2015, 12, 31), QDate(2016, 1, 1)}) {
        SCOPED_TRACE(accepted.toString(Qt::ISODate).toStdString());
        Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
            Ui->QueueForm([](QDialog& picker) { picker.reject(); });
            wizard.BNext->click();
            wizard.EData->setDate(accepted);
            wizard.BNext->click();
            ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTRozliczanie);
            EXPECT_TRUE(wizard.FrZapisST->rbSposob[TFrZapisST::NiePodlega]->isChecked());
            if (accepted.year() == 2015)
                Ui->QueueAnswer(QStringLiteral("Zaniechanie rozliczania przyjęcia środka trwałego uniemożliwi"),
                                TDCBF_NO_BUTTON);
            else
                Ui->QueueForm<TFSrodekTrwaly>([](TFSrodekTrwaly& card) { card.BAnuluj->click(); });
            wizard.BNext->click();
            EXPECT_EQ(wizard.WizPageControl->currentWidget(),
                      accepted.year() == 2015 ? wizard.TSTRozliczanie : wizard.TSTEwidencja);
            if (accepted.year() == 2016) {
                // Without a card "Zakończ" refuses with the base message.
                wizard.BNext->click();
                wizard.BNext->click();
                Ui->ExpectMessage(QStringLiteral("Nie wykonałeś wszystkich niezbędnych operacji"));
                wizard.BNext->click();
                EXPECT_TRUE(wizard.LStop->text().startsWith(QStringLiteral("Nie wykonałeś")));
            }
            wizard.BCancel->click();
        });
        list->BInsert->click();
    }
}

TEST_F(AssetAcceptanceTest, ACompanyNotPayingVatTypesTheValueAndNumberWithoutRegistering)
{
    Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = 0 where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
        EXPECT_TRUE(wizard.BNieKsieguj->isChecked());
        EXPECT_TRUE(wizard.BNieKsieguj->isHidden());
        EXPECT_FALSE(wizard.BRejVATAgain->isEnabled());
        wizard.BNext->click();
        EXPECT_TRUE(wizard.EStopienOdliczenia->isHidden());
        wizard.EData->setDate(QDate(2024, 3, 1));
        wizard.ENrDokumentu->setText(QStringLiteral("OT 3/2024"));
        wizard.EWartosc->SetValue(12000);
        wizard.BNext->click();
        Ui->QueueForm<TFSrodekTrwaly>([](TFSrodekTrwaly& card) {
            EXPECT_EQ(card.ENrDokNabycia->text(), QStringLiteral("OT 3/2024"));
            Card(card, 1, 10);
            card.BOK->click();
        });
        wizard.BNext->click();
        wizard.BNext->click();
        wizard.BNext->click();
        wizard.BNext->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS")), 0);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select WARTOSC_OPERACJI from KP_ST_OPERACJA where RODZAJ = 1")).toDouble(),
                     12000.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NR_DOWODU from KP_ST_OPERACJA where RODZAJ = 1")).toString(),
              QStringLiteral("OT 3/2024"));
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4 and WARTOSC_OPERACJI = -100")), 120);
}

TEST_F(AssetAcceptanceTest, ZaawansowaneSplitsThePurchaseAndTheWizardTakesBothEntries)
{
    OneAssetRegister();
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    // p: the deductible percentage; the form keeps p % of the line, the inserted row the rest;
    // the wizard's value is both nets and the VAT not deducted, its percentage p.
    struct Case
    {
        double percent;
        double keptNet, keptVat, restNet, restVat, value;
    };
    for (const Case c : {Case{60, 60.00, 13.80, 40.00, 9.20, 109.20}, Case{100, 100.00, 23.00, 0.00, 0.00, 100.00}}) {
        SCOPED_TRACE(c.percent);
        int entry = 0, split = 0;
        Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
            Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
                Purchase(form, QStringLiteral("FV 8/2024"), QStringLiteral("100"), QDate(2024, 3, 15));
                ASSERT_TRUE(form.KwotaGlowna->ZaawansowaneButton->isVisibleTo(&form));
                Ui->QueueForm<TFKsiegowaniaRozszerzone>([&](TFKsiegowaniaRozszerzone& dialog) {
                    EXPECT_EQ(dialog.Strony->currentWidget(), dialog.tsZakupVAT);
                    dialog.edVATDoOdliczeniaZakup->SetValue(c.percent);
                    dialog.BOK->click();
                });
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
                form.KwotaGlowna->ZaawansowaneButton->click();
            });
            wizard.BNext->click();
            entry = wizard.EntryId();
            split = IdZapisuNODL;
            ASSERT_GT(split, 0) << "no row was inserted";
            EXPECT_DOUBLE_EQ(wizard.EWartosc->Value(), c.value);
            EXPECT_DOUBLE_EQ(wizard.EStopienOdliczenia->Value(), c.percent);
            EXPECT_EQ(wizard.dbgPozycjeVAT->rowCount(), 2);
            // The row holds the rest of the document, deduction kind 402, its own register
            // number, not to be settled; the entry keeps its part.
            // Read as the wizard reads them, in its transaction: nothing is committed yet.
            const auto row = [&](int id) {
                return wizard.Command->Connection()->Query(QStringLiteral("select N23, V23, KodOdliczeniaVAT, NR_ZAPISU_REJESTRU, nie_rozliczaj, "
                                                 "NR_DOKUMENTU from KP_ZAPIS where ID = :id"),
                                  {{QStringLiteral("id"), id}});
            };
            const auto kept = row(entry);
            const auto rest = row(split);
            ASSERT_TRUE(kept && !kept->AtEnd() && rest && !rest->AtEnd());
            EXPECT_DOUBLE_EQ(kept->Value(0).toDouble(), c.keptNet);
            EXPECT_DOUBLE_EQ(kept->Value(1).toDouble(), c.keptVat);
            EXPECT_DOUBLE_EQ(rest->Value(0).toDouble(), c.restNet);
            EXPECT_DOUBLE_EQ(rest->Value(1).toDouble(), c.restVat);
            EXPECT_EQ(rest->Value(2).toInt(), 402);
            EXPECT_GT(rest->Value(3).toInt(), 0);
            EXPECT_NE(rest->Value(3).toInt(), kept->Value(3).toInt());
            EXPECT_EQ(rest->Value(4).toInt(), 1);
            EXPECT_EQ(rest->Value(5).toString(), QStringLiteral("FV 8/2024"));
            wizard.BCancel->click();
        });
        list->BInsert->click();
        ASSERT_GT(entry, 0);
        EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS")), 0) << "Anuluj of the wizard takes both rows back";
    }
}

} // namespace
