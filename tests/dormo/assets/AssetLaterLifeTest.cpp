// The later life of an asset from "Ewidencja środków trwałych": "&Modernizacja" improves it and
// makes its plan again, "&Wykreślenie" strikes it off with its remaining value charged to costs,
// and "Rozlicz" settles the purchase documents of the marked assets in one go.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "database/procedures/DepreciationPlan.h"
#include "database/procedures/Settlements.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WizSTModernizacja.h"
#include "dormo/assets/WykreslenieST.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"
#include "support/VatPurchase.h"

namespace {

class AssetLaterLifeTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterLedgerBrowser();
        RegisterEntryPairs();
        RegisterFinance();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        RegisterAssets();
        // Only the first register of fixed-asset purchases stays, so no picker is shown.
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 in (3, 4) and ID <> "
                                 "(select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 3)"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }
    int Count(const QString& table, const QString& where)
    {
        return Value(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where).toInt();
    }

    // An asset in use accepted on the day at the value, depreciated by the method at the rate,
    // as the acceptance leaves it; with plan its depreciation plan is made.
    void Asset(int id, const QString& name, const QDate& accepted, double value, int method = 1, bool plan = true,
               int company = 0, int kind = 1)
    {
        const QVariantMap ids{{QStringLiteral("id"), id},
                              {QStringLiteral("f"), company ? company : Current.Company},
                              {QStringLiteral("n"), name},
                              {QStringLiteral("d"), accepted.toString(Qt::ISODate)},
                              {QStringLiteral("m"), method},
                              {QStringLiteral("v"), value},
                              {QStringLiteral("k"), kind}};
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, STATUS, RODZAJ, "
                                 "DATA_NABYCIA, DATA_PRZYJECIA, SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA, KOD_KST) values (:id, "
                                 ":f, :n, :id, 1, :k, :d, :d, :m, :v, '491')"),
                  ids);
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, :d, "
                                 "20, 1)"),
                  ids);
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "ID_ZAPISU_ZWERYFIKOWANE) values (:id, :d, 1, :v, 1)"),
                  ids);
        dormo::database::KP_STObliczWartosci(Db(), id);
        if (plan)
            dormo::database::KP_STGenerujPlanAmortyzacyjny(Db(), id);
    }
    // An operation of the asset: kind, date, amount and the part charged to costs.
    void Operation(int asset, int kind, const QDate& date, double amount, double charged = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, KWOTA_DW) "
                                 "values (:a, :d, :k, :v, :dw)"),
                  {{QStringLiteral("a"), asset},
                   {QStringLiteral("d"), date.toString(Qt::ISODate)},
                   {QStringLiteral("k"), kind},
                   {QStringLiteral("v"), amount},
                   {QStringLiteral("dw"), charged}});
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // A command of "&Operacje", chosen as the user does: only when the menu offers it.
    static void Choose(TFSrodekTrwalyB& list, QAction* command)
    {
        list.BOperacje->click();
        list.OperacjeMenu->hide();
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        command->trigger();
    }
    static void Select(TFSrodekTrwalyB& list, int asset)
    {
        list.DBGrid->RefreshIt();
        ASSERT_TRUE(list.DBGrid->LocateKey(asset));
    }
};

// ---- modernisation -------------------------------------------------------------------------

class AssetModernisationTest : public AssetLaterLifeTest
{
protected:
    static constexpr int Machine = 7301;

    // "&Modernizacja" for the machine; the step gets the wizard.
    void Modernise(TFSrodekTrwalyB& list, std::function<void(TFWizSTModernizacja&)> step)
    {
        Select(list, Machine);
        Ui->QueueForm<TFWizSTModernizacja>(std::move(step));
        Choose(list, list.mModernizacja);
    }
    QString PlanRows(const QString& where)
    {
        return Value(QStringLiteral("select count(*) || '|' || coalesce(min(DATA_OPERACJI), '') || '|' || "
                                    "coalesce(max(DATA_OPERACJI), '') from KP_ST_OPERACJA where ID_SRODKA = 7301 and "
                                    "RODZAJ = 4 and ") +
                     where)
            .toString();
    }
};

TEST_F(AssetModernisationTest, ARegisteredInvoiceBecomesOneLinkedOperationAndTheNewPlanOrNothingOnAnuluj)
{
    Month(2025, 6);
    Asset(Machine, QStringLiteral("Koparka"), QDate(2024, 2, 20), 24000);
    const QString plannedBefore = PlanRows(QStringLiteral("1 = 1"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "Zakończ" : "Anuluj");
        int entry = 0;
        Modernise(*list, [&](TFWizSTModernizacja& wizard) {
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Asystent modernizacji środka trwałego"));
            EXPECT_FALSE(wizard.BNieKsieguj->isChecked());
            Ui->QueueForm<TFZapisRejestr>([](TFZapisRejestr& form) {
                TypeVatPurchase(form, QStringLiteral("FV 12/2025"), QStringLiteral("12000"), QStringLiteral("Budimex"),
                                QDate(2025, 6, 10));
                form.BOK->click();
            });
            wizard.BNext->click();
            ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTWartosc);
            entry = wizard.EntryId();
            ASSERT_GT(entry, 0);
            EXPECT_DOUBLE_EQ(wizard.EWartosc->Value(), 12000.0);
            EXPECT_EQ(wizard.EData->date(), QDate(2025, 6, 10));
            EXPECT_EQ(wizard.ENrDokumentu->text(), QStringLiteral("FV 12/2025"));
            wizard.BNext->click();
            ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTRozliczanie);
            EXPECT_TRUE(wizard.FrZapisST->rbSposob[TFrZapisST::ZRejestruVAT]->isChecked());
            wizard.BNext->click();
            ASSERT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTAmortyzacja);
            EXPECT_TRUE(wizard.gbLimitAmortyzacji50kE->isHidden()) << "a linear asset has no one-off limit";
            EXPECT_TRUE(wizard.CBPlan->isChecked());
            wizard.BNext->click();
            EXPECT_TRUE(wizard.LStop->text().startsWith(QStringLiteral("Gratulacje!")));
            (finish ? wizard.BNext : wizard.BCancel)->click();
        });
        ASSERT_GT(entry, 0);
        const QVariantMap e{{QStringLiteral("e"), entry}};
        if (!finish) {
            EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :e"), e).toInt(), 0);
            EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 2")), 0);
            EXPECT_EQ(PlanRows(QStringLiteral("1 = 1")), plannedBefore);
            continue;
        }
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :e and ID_REJESTRU_VAT > 0"), e).toInt(), 1);
        EXPECT_EQ(Value(QStringLiteral("select WARTOSC_OPERACJI || '|' || DATA_OPERACJI || '|' || NR_DOWODU || '|' || "
                                       "ID_ZAPISU from KP_ST_OPERACJA where RODZAJ = 2"))
                      .toString()
                      .replace(QStringLiteral(".00|"), QStringLiteral("|")),
                  QStringLiteral("12000|2025-06-10|FV 12/2025|%1").arg(entry));
        // (24 000 + 12 000) × 20 % / 12 from July 2025; the rest of the value in August 2029.
        EXPECT_EQ(PlanRows(QStringLiteral("DATA_OPERACJI >= '2025-07-01' and WARTOSC_OPERACJI = -600")),
                  QStringLiteral("49|2025-07-31|2029-07-31"));
        EXPECT_EQ(PlanRows(QStringLiteral("DATA_OPERACJI >= '2029-08-01'")), QStringLiteral("1|2029-08-31|2029-08-31"));
        EXPECT_EQ(PlanRows(QStringLiteral("DATA_OPERACJI < '2025-07-01' and WARTOSC_OPERACJI = -400")),
                  QStringLiteral("16|2024-03-31|2025-06-30"));
    }
}

TEST_F(AssetModernisationTest, ADateBeforeTheAcceptanceIsRefusedAndTheOneOffLimitOnlyForLaterMethods34)
{
    Month(2025, 6);
    // One-off methods accepted from 2007 show the limit; an earlier acceptance or another
    // method does not; a date one day before the acceptance is refused, on the day it is taken.
    struct Case
    {
        QDate accepted;
        int method;
        bool limit;
    };
    const Case cases[] = {
        {QDate(2025, 6, 11), 3, true},
        {QDate(2006, 6, 11), 3, false},
        {QDate(2025, 6, 11), 1, false},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted.toString(Qt::ISODate).toStdString() + " method " + std::to_string(c.method));
        Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY"));
        Db().Exec(QStringLiteral("delete from KP_ST_OPERACJA"));
        Asset(Machine, QStringLiteral("Koparka"), c.accepted, 24000, c.method, false);
        for (const QDate& date : {c.accepted.addDays(-1), c.accepted}) {
            const bool refused = date < c.accepted;
            Modernise(*list, [&](TFWizSTModernizacja& wizard) {
                // The invoice's entry form closed without saving: the value is typed in instead.
                Ui->QueueForm([](QDialog& entry) { entry.reject(); });
                wizard.BNext->click();
                ASSERT_TRUE(wizard.BNieKsieguj->isChecked());
                EXPECT_TRUE(wizard.EWartosc->isEnabled());
                wizard.EWartosc->SetValue(1000.29);
                wizard.ENrDokumentu->setText(QStringLiteral("PZ 1"));
                wizard.EData->setDate(date);
                wizard.BNext->click();
                EXPECT_EQ(wizard.FrZapisST->ENrFakturyZakupu->text(), QStringLiteral("PZ 1"));
                wizard.BNext->click();
                EXPECT_EQ(wizard.gbLimitAmortyzacji50kE->isVisible(), c.limit);
                if (c.limit) {
                    EXPECT_TRUE(wizard.LAmortyzacjaOpis->text().endsWith(
                        QStringLiteral("Uzupełnij najpierw parametry amortyzacji limitu 50 000 EUR")));
                    wizard.neLimitSTDoOdpisu->SetValue(1234.29);
                }
                wizard.BNext->click();
                if (refused)
                    Ui->ExpectMessage(QStringLiteral("Data wprowadzonej operacji modernizacji jest\nwczesniejsza niz data "
                                                     "przyjęcia środka trwałego."));
                wizard.BNext->click();
                if (refused) {
                    EXPECT_EQ(wizard.WizPageControl->currentWidget(), wizard.TSTStop);
                    wizard.BCancel->click();
                }
            });
            EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 2 and WARTOSC_OPERACJI = 1000.29")),
                      refused ? 0 : 1);
        }
        // The limit's amount goes to the plan to the grosz.
        if (c.limit) {
            EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("WARTOSC_OPERACJI = -1234.29")), 1);
        }
    }
}

// ---- strike-off ----------------------------------------------------------------------------

class AssetStrikeOffTest : public AssetLaterLifeTest
{
protected:
    static constexpr int Car = 7401;

    // "&Wykreślenie" for the asset; the step gets the form.
    void StrikeOff(TFSrodekTrwalyB& list, int asset, std::function<void(TFWykreslenieST&)> step)
    {
        Select(list, asset);
        Ui->QueueForm<TFWykreslenieST>(std::move(step));
        Choose(list, list.mWykreslenie);
    }
    static void Fill(TFWykreslenieST& form, const QDate& date, int reason, const QString& number)
    {
        form.EData_Zbycia->setDate(date);
        form.EPrzyczynaWykreslenia->setCurrentIndex(reason);
        form.ENrDowoduZbycia->setText(number);
    }
    QString AssetRow(int asset)
    {
        return Value(QStringLiteral("select STATUS || '|' || DATA_WYKRESLENIA || '|' || coalesce(PRZYCZYNA_WYKRESLENIA, '') "
                                    "|| '|' || coalesce(NR_DOKUMENTU_WYKRESLENIA, '') || '|' || coalesce(PRZYCZ_LIKWID, '') "
                                    "from KP_SRODEK_TRWALY where ID = :a"),
                     {{QStringLiteral("a"), asset}})
            .toString();
    }
};

TEST_F(AssetStrikeOffTest, TheRemainingValueGoesToCostsByAPostedDocumentAndTheAssetIsStruckOff)
{
    Month(2025, 3);
    struct Case
    {
        double initial;
        int reason;
        int kind;
        double remaining;
        const char* description;
    };
    // A passenger car sold in 2025 counts at most 150 000,00 of its value; another sale all of it.
    const Case cases[] = {
        {200000, PrzyczynyWykreslenia::SprzedazSamochodu, 1, 90000, "Likwidacja środka trwałego: Skoda"},
        {120000, PrzyczynyWykreslenia::SprzedazSamochodu, 1, 60000, "Likwidacja środka trwałego: Skoda"},
        {200000, PrzyczynyWykreslenia::Sprzedaz, 2, 140000, "Likwidacja wartości niematerialnej lub prawnej: Skoda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY"));
        Asset(Car, QStringLiteral("Skoda"), QDate(2023, 1, 10), c.initial, 1, false, 0, c.kind);
        Operation(Car, 3, QDate(2024, 12, 31), -50000, 50000);
        Operation(Car, 3, QDate(2025, 3, 31), -10000, 10000);
        // Planned instalments after the month do not stop the strike-off; they go.
        Operation(Car, 4, QDate(2025, 4, 30), -3000);
        Operation(Car, 4, QDate(2025, 5, 31), -3000);
        TFSrodekTrwalyB* list = OpenAssets();
        ASSERT_NE(list, nullptr);
        int document = 0;
        StrikeOff(*list, Car, [&](TFWykreslenieST& form) {
            EXPECT_EQ(form.EData_Zbycia->date(), QDate(2025, 3, 1)) << "the current month's date";
            EXPECT_TRUE(form.cbZaliczWKoszty->isChecked());
            Fill(form, QDate(2025, 3, 31), c.reason, QStringLiteral("FS 3/2025"));
            EXPECT_TRUE(form.EPrzyczynaLikwidacji->isHidden());
            Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& dw) {
                EXPECT_EQ(dw.EOpis1->text(), QString::fromUtf8(c.description));
                EXPECT_TRUE(dw.cbZaksieguj->isChecked());
                EXPECT_DOUBLE_EQ(dw.EKwota->Value(), c.remaining);
                EXPECT_EQ(dw.EData->date(), QDate(2025, 3, 31));
                dw.ENumer->setText(QStringLiteral("LT %1/2025").arg(int(c.remaining)));
                document = dw.GetObjectID();
                Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
                dw.BOK->click();
            });
            form.BOK->click();
        });
        ASSERT_GT(document, 0);
        const QVariantMap d{{QStringLiteral("d"), document}, {QStringLiteral("v"), c.remaining}};
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :d and Kwota = :v"), d).toInt(), 1);
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where Typ_Obiektu_Powiazanego = 23 and "
                                       "ID_Obiektu_Powiazanego = :d and KWOTA_ZAPISU = :v"),
                        d)
                      .toInt(),
                  1)
            << "the document is posted to the ledger";
        EXPECT_EQ(AssetRow(Car), QStringLiteral("3|2025-03-31|S|FS 3/2025|"));
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4")), 0);
        // The list names the state, and the struck-off asset is offered neither command again.
        Select(*list, Car);
        EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status")), QStringList{QStringLiteral("Wykreślony")});
        list->BOperacje->click();
        list->OperacjeMenu->hide();
        EXPECT_FALSE(list->mModernizacja->isEnabled());
        EXPECT_FALSE(list->mWykreslenie->isEnabled());
        delete list;
    }
}

TEST_F(AssetStrikeOffTest, WithoutAValueToChargeNoDocumentIsMadeAndRefusalsWriteNothing)
{
    Month(2025, 3);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        QDate date;
        int reason;
        bool charge;
        double written;     // written off through internal documents before
        double modernised;  // a modernisation dated after the month (0: none)
        const char* refusal;
        double document;    // the document's amount (0: none is made)
    };
    const Case cases[] = {
        {"write-offs above the value", QDate(2025, 3, 31), PrzyczynyWykreslenia::Sprzedaz, true, 30000, 0, nullptr, 0},
        {"not charged", QDate(2025, 3, 31), PrzyczynyWykreslenia::Darowizna, false, 1000, 0, nullptr, 0},
        {"no reason", QDate(2025, 3, 31), -1, true, 1000, 0, "Wybierz przyczynę wykreślenia", 0},
        {"no liquidation reason", QDate(2025, 3, 31), PrzyczynyWykreslenia::Likwidacja, true, 1000, 0,
         "Podaj przyczynę likwidacji", 0},
        {"modernised later", QDate(2025, 3, 31), PrzyczynyWykreslenia::Sprzedaz, true, 1000, 500,
         "W planie amortyzacyjnym po dniu 31.03.2025 znaleziono operacje nie będące planowanymi\nratami amortyzacji, co "
         "uniemożliwia przeprowadzenie likwidacji środka trwałego z dniem 31.03.2025",
         0},
        // Before 2019 the planned remainder from the month on is charged: December and January.
        {"the rule before 2019", QDate(2018, 12, 31), PrzyczynyWykreslenia::Sprzedaz, true, 1000, 0, nullptr, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY"));
        Db().Exec(QStringLiteral("delete from KP_DOWOD_WEWNETRZNY"));
        Asset(Car, QStringLiteral("Frezarka"), QDate(2017, 1, 10), 24000, 1, false);
        Operation(Car, 3, QDate(2017, 12, 31), -c.written, c.written);
        Operation(Car, 4, QDate(2018, 12, 31), -200);
        Operation(Car, 4, QDate(2019, 1, 31), -200);
        if (c.modernised > 0)
            Operation(Car, 2, QDate(2025, 4, 10), c.modernised);
        const QString before = AssetRow(Car);
        StrikeOff(*list, Car, [&](TFWykreslenieST& form) {
            Fill(form, c.date, c.reason, QStringLiteral("PK 7"));
            form.cbZaliczWKoszty->setChecked(c.charge);
            if (c.refusal) {
                Ui->ExpectMessage(QString::fromUtf8(c.refusal));
                form.BOK->click();
                EXPECT_TRUE(form.isVisible()) << "a refusal keeps the form open";
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
                return;
            }
            if (c.document > 0) {
                // The amount is shown; the document is cancelled, which stops the strike-off silently.
                Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& dw) {
                    EXPECT_DOUBLE_EQ(dw.EKwota->Value(), c.document);
                    dw.BAnuluj->click();
                });
                form.BOK->click();
                EXPECT_TRUE(form.isVisible());
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
                return;
            }
            form.BOK->click();
        });
        EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY"), QStringLiteral("1 = 1")), 0);
        if (c.refusal || c.document > 0) {
            EXPECT_EQ(AssetRow(Car), before);
        } else {
            EXPECT_TRUE(AssetRow(Car).startsWith(QStringLiteral("3|2025-03-31|"))) << AssetRow(Car).toStdString();
        }
    }

    // A liquidation keeps its reason beside the letter; the reason's field is shown only for it.
    Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY"));
    Asset(Car, QStringLiteral("Frezarka"), QDate(2017, 1, 10), 24000, 1, false);
    Operation(Car, 3, QDate(2024, 12, 31), -24000, 24000);
    StrikeOff(*list, Car, [&](TFWykreslenieST& form) {
        Fill(form, QDate(2025, 3, 31), PrzyczynyWykreslenia::Likwidacja, QStringLiteral("LT 2"));
        EXPECT_FALSE(form.EPrzyczynaLikwidacji->isHidden());
        form.EPrzyczynaLikwidacji->setText(QStringLiteral("zużycie"));
        form.BOK->click();
    });
    EXPECT_EQ(AssetRow(Car), QStringLiteral("3|2025-03-31|I|LT 2|zużycie"));
}

TEST_F(AssetStrikeOffTest, AFlatRateCompanyStrikesOffWithoutADocument)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    Month(2025, 3);
    Asset(Car, QStringLiteral("Laptop"), QDate(2024, 1, 10), 6000, 1, false, flat.Company);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    StrikeOff(*list, Car, [&](TFWykreslenieST& form) {
        Fill(form, QDate(2025, 3, 31), PrzyczynyWykreslenia::Sprzedaz, QStringLiteral("F 1"));
        form.BOK->click();
    });
    EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(AssetRow(Car), QStringLiteral("3|2025-03-31|S|F 1|"));
}

// ---- settlement ----------------------------------------------------------------------------

class AssetSettlementTest : public AssetLaterLifeTest
{
protected:
    void SetUp() override
    {
        AssetLaterLifeTest::SetUp();
        for (const int id : {Seller, OtherSeller, ThirdParty})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL) values "
                                     "(:id, :firma, :nazwa, 'Hurtownia', '1234563218')"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), Current.Company},
                       {QStringLiteral("nazwa"), QStringLiteral("Dostawca %1").arg(id)}});
        Month(2025, 3);
    }
    static constexpr int Seller = 7501;
    static constexpr int OtherSeller = 7502;
    static constexpr int ThirdParty = 7503;

    // A purchase entry of the contractor (0: none), linked to the asset's acceptance as verified.
    void Purchase(int entry, int asset, int contractor, double value, bool notSubject = false)
    {
        const QDate date(2025, 3, 10);
        EntryBuilder::Main(entry, Current.Company, date)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(entry))
            .Set(QStringLiteral("Wartosc"), value)
            .Set(QStringLiteral("WARTOSC_WAL"), value)
            .Set(QStringLiteral("KWOTA_ZAPISU"), value)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"))
            .Set(QStringLiteral("ID_KONTRAHENTA"), contractor)
            .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
            .Set(QStringLiteral("nie_rozliczaj"), notSubject ? 1 : 0)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Dostawca %1").arg(contractor))
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), date.toString(Qt::ISODate))
            .Write(Db());
        dormo::database::RecomputeEntries(Db(), {entry});
        Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU, KWOTA, ID_ZAPISU, "
                                 "ID_ZAPISU_ZWERYFIKOWANE) values (:a, '2025-03-10', :v, :e, 1)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("v"), value}, {QStringLiteral("e"), entry}});
    }
    // "Rozlicz" with the assets marked.
    void Settle(TFSrodekTrwalyB& list, const QList<int>& assets)
    {
        list.DBGrid->RefreshIt();
        QStringList keys;
        for (int id : assets)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
        list.BRozlicz->click();
    }
};

TEST_F(AssetSettlementTest, TheDocumentsOfOneContractorAreSettledAndOfTwoAfterChoosingOne)
{
    Asset(7601, QStringLiteral("Tokarka"), QDate(2025, 3, 10), 10000, 1, false);
    Asset(7602, QStringLiteral("Frezarka"), QDate(2025, 3, 10), 10000, 1, false);
    Purchase(8001, 7601, Seller, 1230);
    Purchase(8002, 7601, Seller, 615);
    // Not subject to settlement: counted with neither side and not settled.
    Purchase(8003, 7601, ThirdParty, 100, true);
    Purchase(8004, 7602, OtherSeller, 2460);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);

    const auto offered = [&](double count, double sum) {
        Ui->QueueForm<TFRozlicz>([=](TFRozlicz& d) {
            EXPECT_EQ(d.EIlosc->Value(), count);
            EXPECT_EQ(d.EPozostalo->Value(), sum);
            d.BAnuluj->click();
        });
    };
    offered(2, 1845);
    Settle(*list, {7601});

    // Two contractors: the chooser lists just them, and the chosen one's documents are settled.
    Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& chooser) {
        QList<int> shown;
        for (int r = 0; r < chooser.DBGrid->Model()->rowCount(); ++r)
            shown << chooser.DBGrid->Model()->Value(r, QStringLiteral("id_kontrahenta")).toInt();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (QList<int>{Seller, OtherSeller}));
        ASSERT_TRUE(chooser.DBGrid->LocateKey(OtherSeller));
        offered(1, 2460);
        chooser.BSelect->click();
    });
    Settle(*list, {7601, 7602});
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
}

TEST_F(AssetSettlementTest, DocumentsThatCannotBeSettledAreNamedAndNothingIsSettled)
{
    Asset(7601, QStringLiteral("Tokarka"), QDate(2025, 3, 10), 10000, 1, false);
    Asset(7602, QStringLiteral("Frezarka"), QDate(2025, 3, 10), 10000, 1, false);
    Asset(7603, QStringLiteral("Wiertarka"), QDate(2025, 3, 10), 10000, 1, false);
    Purchase(8001, 7601, Seller, 1230);
    Purchase(8002, 7603, 0, 500);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QList<int> assets;
        QString message;
    };
    const Case cases[] = {
        {{7601, 7603},
         QStringLiteral(" Nie wszystkie dokumenty przypisane do operacji przyjęcia, modernizacji lub wydatku zaznaczonych "
                        "środków trwałych posiadają wskazanych kontrahentów, wobec czego rozliczanie środków trwałych nie "
                        "jest możliwe\r\nOperacja została przerwana")},
        // The machine's acceptance has no document (a verified "no link"); its operations settle nothing.
        {{7601, 7602},
         QStringLiteral("Dotyczy środka trwałego Frezarka\r\nŻadna z operacji przypisanych do tego środka trwałego nie "
                        "podlega rozliczaniu.\r\nOperacja została przerwana")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.left(40).toStdString());
        Ui->ExpectMessage(c.message);
        Settle(*list, c.assets);
    }
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOKUMENT_FINANSOWY")).toInt(), 0);
}

TEST_F(AssetSettlementTest, EachCommandMeetsItsOwnRight)
{
    Asset(7601, QStringLiteral("Tokarka"), QDate(2025, 3, 10), 10000, 1, false);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    Select(*list, 7601);
    struct Case
    {
        const char* right;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"KP.Fm.Op.EwST.DzialST.ModST", [&] { Choose(*list, list->mModernizacja); }},
        {"KP.Fm.Op.EwST.DzialST.DelST", [&] { Choose(*list, list->mWykreslenie); }},
        {"Kp.Fm.Op.RejVAT.Rozlicz", [&] { list->BRozlicz->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        c.run();
    }
    EXPECT_EQ(Value(QStringLiteral("select STATUS from KP_SRODEK_TRWALY where ID = 7601")).toInt(), 1);
}

} // namespace
