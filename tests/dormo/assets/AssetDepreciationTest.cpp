// The month's depreciation from "Ewidencja środków trwałych": "Amo&rtyzacja" turns the planned
// instalments into one posted internal document and books them; "Co&fnij amortyzację" and the
// deletion of the document's ledger entry take the month back. Before a run, plans that must be
// made again and instalments of earlier months stop it.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WizSTAmortyzacja.h"
#include "dormo/assets/WizSTPrzyjecie.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"
#include "support/VatPurchase.h"

namespace {

const QString kUndoQuestion = QStringLiteral("Czy na pewno chcesz przeprowadzić cofnięcie amortyzacji?");

class AssetDepreciationTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        // The internal document the run makes, its posting to the ledger and the ledger's list.
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterLedgerBrowser();
        RegisterEntryPairs();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        RegisterAssets();
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }
    int Count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return Value(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where).toInt();
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }

    // The purchase "FV 7/2024" of 15.03.2024 (net 24 000,00) accepted through "Dodaj" as the
    // machine "Koparka" at 20 % linear with its plan: 60 instalments of 400,00 from April 2024.
    // Returns the purchase entry.
    int AcceptMachine()
    {
        Month(2024, 3);
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 in (3, 4) and ID <> "
                                 "(select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 3)"),
                  {{QStringLiteral("f"), Current.Company}});
        TFSrodekTrwalyB* list = OpenAssets();
        EXPECT_NE(list, nullptr);
        if (!list)
            return 0;
        int entry = 0;
        Ui->QueueForm<TFWizSTPrzyjecie>([&](TFWizSTPrzyjecie& wizard) {
            Ui->QueueForm<TFZapisRejestr>([](TFZapisRejestr& form) {
                TypeVatPurchase(form, QStringLiteral("FV 7/2024"), QStringLiteral("24000"),
                                QStringLiteral("Maszyny Sp. z o.o."), QDate(2024, 3, 15));
                form.BOK->click();
            });
            wizard.BNext->click();
            entry = wizard.EntryId();
            wizard.BNext->click();
            Ui->QueueForm<TFSrodekTrwaly>([](TFSrodekTrwaly& card) {
                card.ENazwa->setText(QStringLiteral("Koparka"));
                card.EKRST->setText(QStringLiteral("491"));
                card.IdMiejsca = 1;
                card.EMetodaAmortyzacji->setCurrentIndex(0);
                card.EStawka->SetValue(20);
                card.BOK->click();
            });
            wizard.BNext->click();
            wizard.BNext->click();
            wizard.CBPlan->setChecked(true);
            wizard.BNext->click();
            wizard.BNext->click();
        });
        list->BInsert->click();
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4 and WARTOSC_OPERACJI = -400")), 60);
        delete list;
        return entry;
    }

    // The operations menu as "&Operacje" shows it for the current month.
    static void ShowMenu(TFSrodekTrwalyB& list)
    {
        list.BOperacje->click();
        list.OperacjeMenu->hide();
    }
    // A command of that menu, chosen as the user does: only when the menu offers it.
    static void Choose(TFSrodekTrwalyB& list, QAction* command)
    {
        ShowMenu(list);
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        command->trigger();
    }

    // "Amo&rtyzacja" through the wizard: "Dalej" makes the internal document, whose form the
    // step handles; "Zakończ" when finish is set, "Anuluj" otherwise.
    void RunWizard(TFSrodekTrwalyB& list, std::function<void(TFDowodWewnetrzny&)> document, bool finish = true)
    {
        Ui->QueueForm<TFWizSTAmortyzacja>([&, document, finish](TFWizSTAmortyzacja& wizard) {
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Asystent amortyzacji środków trwałych"));
            if (document)
                Ui->QueueForm<TFDowodWewnetrzny>(document);
            wizard.BNext->click();
            if (finish)
                wizard.BNext->click();
            else
                wizard.BCancel->click();
        });
        Choose(list, list.mAmortyzacja);
    }
    // The document form as the wizard opens it, saved and posted ("Zaksięguj") with OK.
    void PostDocument(TFDowodWewnetrzny& form)
    {
        EXPECT_TRUE(form.cbZaksieguj->isChecked());
        // The company numbers its depreciation documents by hand.
        form.ENumer->setText(QStringLiteral("AM 1/04'2024"));
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
        form.BOK->click();
    }

    // One planned instalment (kind 4) of the asset dated at the month's end.
    void Plan(int asset, const QDate& month, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, SALDO) values (:a, :d, 4, :v, 10000, 10000)"),
                  {{QStringLiteral("a"), asset},
                   {QStringLiteral("d"), QDate(month.year(), month.month(), month.daysInMonth()).toString(Qt::ISODate)},
                   {QStringLiteral("v"), -amount}});
    }
    int AddAsset(int id, const QString& name, int company)
    {
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, STATUS, "
                                 "DATA_PRZYJECIA, WARTOSC_PRZYJECIA) values (:id, :f, :n, :id, 1, '2023-12-01', 10000)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("n"), name}});
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, SALDO) values (:id, '2023-12-01', 1, 10000, 10000, 10000)"),
                  {{QStringLiteral("id"), id}});
        return id;
    }
};

TEST_F(AssetDepreciationTest, TheMonthBecomesOnePostedDocumentAndIsUndoneFromTheListOrTheLedger)
{
    const int entry = AcceptMachine();
    ASSERT_GT(entry, 0);
    Month(2024, 4);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ShowMenu(*list);
    EXPECT_TRUE(list->mAmortyzacja->isEnabled());
    EXPECT_FALSE(list->mCofniecieAmortyzacji->isEnabled());

    const QString april = QStringLiteral("DATA_OPERACJI >= '2024-04-01' and DATA_OPERACJI < '2024-05-01'");
    const auto run = [&] {
        RunWizard(*list, [&](TFDowodWewnetrzny& form) {
            EXPECT_EQ(form.EOpis1->text(), QStringLiteral("Amortyzacja środków trwałych za okres kwiecień 2024"));
            PostDocument(form);
        });
    };
    run();
    const auto instalment = Db().Query(QStringLiteral("select RODZAJ, KWOTA_DW, NR_DOWODU, ID_ZAPISU from KP_ST_OPERACJA "
                                                      "where RODZAJ in (3, 4) and ") +
                                       april);
    ASSERT_TRUE(instalment && !instalment->AtEnd());
    EXPECT_EQ(instalment->Value(0).toInt(), 3);
    EXPECT_DOUBLE_EQ(instalment->Value(1).toDouble(), 400.0);
    const QString number = instalment->Value(2).toString();
    EXPECT_EQ(instalment->Value(3).toInt(), entry);
    EXPECT_EQ(number, QStringLiteral("AM 1/04'2024")) << "the number is stored as typed";
    EXPECT_EQ(Value(QStringLiteral("select Numer from KP_DOWOD_WEWNETRZNY")).toString(), number);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY")).toDouble(), 400.0);
    EXPECT_EQ(Value(QStringLiteral("select Tekst || '|' || ID_ZAPISU from KP_POZYCJA_DOWODU_WEWNETRZNEGO")).toString(),
              QStringLiteral("Koparka|%1").arg(entry));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Kwota from KP_POZYCJA_DOWODU_WEWNETRZNEGO")).toDouble(), 400.0);
    // The cost in the ledger, marked as a depreciation posting.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = :n and KWOTA_ZAPISU = 400 and "
                                   "KP_GetBit(STATUS, 6) = 1"),
                    {{QStringLiteral("n"), number}})
                  .toInt(),
              1);
    ShowMenu(*list);
    EXPECT_FALSE(list->mAmortyzacja->isEnabled());
    EXPECT_TRUE(list->mCofniecieAmortyzacji->isEnabled());
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("WARTOSC_UMORZENIA")).toDouble(), 400.0);

    // The undo is one unit of work: a delete refused at its end leaves the month booked.
    RefuseWrites(Db(), QStringLiteral("KP_DOWOD_WEWNETRZNY"), QStringLiteral("delete"));
    Ui->QueueAnswer(kUndoQuestion, IDYES);
    Ui->ExpectMessage(QStringLiteral("odmowa"));
    Choose(*list, list->mCofniecieAmortyzacji);
    AllowWrites(Db(), QStringLiteral("KP_DOWOD_WEWNETRZNY"), QStringLiteral("delete"));
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 3 and KWOTA_DW = 400 and ") + april), 1);
    EXPECT_EQ(Count(QStringLiteral("KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 1);
    EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS"), QStringLiteral("KP_GetBit(STATUS, 6) = 1")), 1);

    // Undone from the list: the question, then the report; the instalment is planned again.
    const auto plannedAgain = [&] {
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4 and KWOTA_DW = 0 and ID_ZAPISU = 0 "
                                                                          "and ") +
                                                              april),
                  1);
        EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_POZYCJA_DOWODU_WEWNETRZNEGO")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS"), QStringLiteral("KP_GetBit(STATUS, 6) = 1")), 0);
    };
    Ui->QueueAnswer(kUndoQuestion, IDYES);
    Ui->ExpectMessage(QStringLiteral("Amortyzacja za kwiecień 2024 została pomyślnie cofnięta."));
    Choose(*list, list->mCofniecieAmortyzacji);
    plannedAgain();
    ShowMenu(*list);
    EXPECT_TRUE(list->mAmortyzacja->isEnabled());
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("WARTOSC_UMORZENIA")).toDouble(), 0.0);

    // "Nie" keeps the booked month.
    run();
    Ui->QueueAnswer(kUndoQuestion, IDNO);
    Choose(*list, list->mCofniecieAmortyzacji);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 3 and ") + april), 1);

    // Deleting the document's posting from the ledger undoes the month without a word of its own.
    RunCommand(QStringLiteral("mZapisy"));
    auto* ledger = OpenedList<TFZapisKPVatB>(TFZapisKPVatB::Kind);
    ASSERT_NE(ledger, nullptr);
    ledger->DBGrid->SetMarkedKeys(
        {Value(QStringLiteral("select ID from KP_ZAPIS where KP_GetBit(STATUS, 6) = 1")).toString()});
    Ui->QueueAnswer(QStringLiteral("Niektóre dowody wewnętrzne zostaną usunięte."), TDCBF_OK_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    ledger->BDel->click();
    plannedAgain();
}

TEST_F(AssetDepreciationTest, EarlierMonthsAndPlansToRebuildStopTheRunWithTheirList)
{
    AcceptMachine();
    const int asset = Value(QStringLiteral("select ID from KP_SRODEK_TRWALY")).toInt();
    // May with April not booked: the report lists the asset once with April's signed amount.
    Month(2024, 5);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    QString report;
    Ui->ExpectMessage(QStringLiteral("Niektóre środki trwałe posiadaja niezaksięgowane zaległe raty amortyzacyjne"));
    Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Niezamortyzowane środki trwałe"));
        report = window.Memo->toPlainText();
        window.reject();
    });
    Choose(*list, list->mAmortyzacja);
    EXPECT_TRUE(report.contains(QStringLiteral("ŚRODKI TRWAŁE Z ZALEGŁYMI PLANOWANYMI RATAMI AMORTYZACYJNYMI.")));
    EXPECT_TRUE(report.contains(QStringLiteral("Stan na maj 2024")));
    EXPECT_EQ(report.count(QStringLiteral("Koparka")), 1) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("kwiecień 2024")));
    EXPECT_TRUE(report.contains(QStringLiteral("-400,00")));
    EXPECT_EQ(report.count(QStringLiteral("-400,00")), 1) << "this month's instalment is not overdue";
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 3")), 0);
    EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY")), 0);

    // April, with the plan to be made again: the error names the asset, nothing is booked.
    Month(2024, 4);
    Db().Exec(QStringLiteral("insert into KP_STATUS_OBIEKTU (ID_TYPU_OBIEKTU, ID_OBIEKTU, STATUS) values (31, :a, 1)"),
              {{QStringLiteral("a"), asset}});
    Ui->QueueAnswer(QStringLiteral("Nie można uruchomić operacji amortyzacji w tym miesiącu"), TDCBF_OK_BUTTON);
    Choose(*list, list->mAmortyzacja);
    const ScriptedUi::Shown error = Ui->Requests().constLast();
    EXPECT_EQ(error.icon, UiIcon::Error);
    EXPECT_TRUE(error.text.contains(QStringLiteral("wymagają edycji i ponownego utworzenia planu amortyzacji")));
    EXPECT_EQ(error.expanderCaption, QStringLiteral("Pokaż środki trwałe wymagające edycji"));
    EXPECT_TRUE(error.expandedText.contains(QStringLiteral("Koparka")));
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 3")), 0);
}

TEST_F(AssetDepreciationTest, NothingIsBookedWithoutTheDocumentOrTheEvent)
{
    AcceptMachine();
    Month(2024, 4);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const auto untouched = [&] {
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ in (3, 13) or KWOTA_DW <> 0")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY")), 0);
        EXPECT_EQ(Count(QStringLiteral("KP_ZAPIS"), QStringLiteral("KP_GetBit(STATUS, 6) = 1")), 0);
    };
    // The document cancelled: "Zakończ" refuses while there is an amount to book.
    Ui->QueueForm<TFWizSTAmortyzacja>([&](TFWizSTAmortyzacja& wizard) {
        Ui->QueueForm<TFDowodWewnetrzny>([](TFDowodWewnetrzny& form) { form.reject(); });
        wizard.BNext->click();
        EXPECT_EQ(wizard.DocumentId, -1);
        Ui->ExpectMessage(QStringLiteral("Musisz utworzyć dowód wewnętrzny!"));
        wizard.BNext->click();
        EXPECT_TRUE(wizard.isVisible());
        wizard.BCancel->click();
    });
    Choose(*list, list->mAmortyzacja);
    untouched();

    // No depreciation event: the alert, no document, and the same refusal.
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_AMORTYZACJA = 0 where ID = :f"),
              {{QStringLiteral("f"), Current.Company}});
    Ui->QueueForm<TFWizSTAmortyzacja>([&](TFWizSTAmortyzacja& wizard) {
        Ui->ExpectMessage(QStringLiteral("Zdefiniuj zdarzenie dla księgowania amortyzacji w konfiguracji!"));
        wizard.BNext->click();
        Ui->ExpectMessage(QStringLiteral("Musisz utworzyć dowód wewnętrzny!"));
        wizard.BNext->click();
        wizard.BCancel->click();
    });
    Choose(*list, list->mAmortyzacja);
    untouched();
}

TEST_F(AssetDepreciationTest, RightsAndLockedMonthsRefuseBeforeAnythingIsRead)
{
    Month(2024, 4);
    AddAsset(7001, QStringLiteral("Tokarka"), Current.Company);
    Plan(7001, QDate(2024, 4, 1), 100);
    // A second asset booked this month, so the menu offers the undo too.
    AddAsset(7002, QStringLiteral("Frezarka"), Current.Company);
    Plan(7002, QDate(2024, 4, 1), 100);
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set RODZAJ = 3 where ID_SRODKA = 7002 and RODZAJ = 4"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* right;
        bool run;
        bool locked;
        const char* message;
    };
    const Case cases[] = {
        {"KP.Fm.Op.EwST.DzialST.Am", true, false, "Brak uprawnień do wykonania operacji"},
        {"KP.Fm.Op.EwST.DzialST.CofAm", false, false, "Brak uprawnień do wykonania operacji"},
        {nullptr, true, true, "Nie można zmieniać lub przesuwać danych z okresu zablokowanego"},
        {nullptr, false, true, "Nie można zmieniać lub przesuwać danych z okresu zablokowanego"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.right ? c.right : "lock") + (c.run ? " run" : " undo"));
        std::optional<ClerkWithout> clerk;
        if (c.right)
            clerk.emplace(Db(), QStringList{QString::fromLatin1(c.right)});
        else
            clerk.emplace(Db(), QStringList{QString::fromLatin1(kLiftLocksRight)});
        if (c.locked)
            Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, "
                                     "'2024-04-01')"),
                      {{QStringLiteral("f"), Current.Company}});
        Ui->ExpectMessage(QString::fromUtf8(c.message));
        Choose(*list, c.run ? list->mAmortyzacja : list->mCofniecieAmortyzacji);
        Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
        EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("RODZAJ = 4")), 1);
    }
}

TEST_F(AssetDepreciationTest, AFlatRateCompanyBooksWithoutADocumentAndTwoPlannedRowsAreRefused)
{
    const int other = Current.Company;
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    Month(2024, 4);
    AddAsset(7101, QStringLiteral("Laptop"), flat.Company);
    Plan(7101, QDate(2024, 4, 1), 50);
    // An asset of another company with its own plan is left alone.
    AddAsset(7102, QStringLiteral("Obca maszyna"), other);
    Plan(7102, QDate(2024, 4, 1), 70);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ShowMenu(*list);
    ASSERT_TRUE(list->mAmortyzacja->isEnabled());
    Ui->ExpectMessage(QStringLiteral("Wykonano amortyzację środków trwałych"));
    Choose(*list, list->mAmortyzacja);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("ID_SRODKA = 7101 and RODZAJ = 3")), 1);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("ID_SRODKA = 7102 and RODZAJ = 4")), 1);
    EXPECT_EQ(Count(QStringLiteral("KP_DOWOD_WEWNETRZNY")), 0);

    Ui->QueueAnswer(kUndoQuestion, IDYES);
    Ui->ExpectMessage(QStringLiteral("Amortyzacja za kwiecień 2024 została pomyślnie cofnięta."));
    Choose(*list, list->mCofniecieAmortyzacji);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("ID_SRODKA = 7101 and RODZAJ = 4")), 1);

    // A second planned row in the month: the run refuses and books neither.
    Plan(7101, QDate(2024, 4, 1), 5);
    Ui->ExpectMessage(QStringLiteral("więcej niż jedną planowaną ratę amortyzacji: Laptop"));
    Choose(*list, list->mAmortyzacja);
    EXPECT_EQ(Count(QStringLiteral("KP_ST_OPERACJA"), QStringLiteral("ID_SRODKA = 7101 and RODZAJ = 3")), 0);
}

// What the month's instalment charges to costs: after the subsidies, for the last instalment, and
// capped for a passenger car by its write-offs a year; each case one asset's rows as the run reads
// them.
TEST_F(AssetDepreciationTest, TheAmountChargedFollowsSubsidiesTheLastInstalmentAndTheCarCap)
{
    struct Case
    {
        const char* name;
        double value;      // acceptance value
        double charged;    // already charged to costs before the month
        double balance;    // balance after the latest operation that is no planned one
        double subsidies;  // subsidies up to the month
        double limit;      // limit of the value counted in costs
        double instalment; // the month's planned amount
        bool later;        // instalments follow in later months
        int period;        // 1 monthly, 2 quarterly, 3 yearly
        bool car;          // a passenger car (its use given here) at 20 %
        double expected;
    };
    const Case cases[] = {
        {"subsidies", 100000, 6000, 90000, 40000, 0, 1666.67, true, 1, false, 1000.00},
        {"last instalment takes the rest", 100000, 6000, 90000, 40000, 0, 1666.67, false, 1, false, 54000.00},
        {"no subsidies", 100000, 6000, 90000, 0, 0, 1666.67, true, 1, false, 1666.67},
        {"car monthly", 200000, 0, 200000, 0, 50000, 3333.33, true, 1, true, 2500.00},
        {"car quarterly", 200000, 0, 200000, 0, 50000, 10000.00, true, 2, true, 7500.00},
        {"car yearly", 200000, 0, 200000, 0, 50000, 40000.00, true, 3, true, 30000.00},
        {"rounded to the grosz", 100000, 0, 100000, 0, 0, 1234.567, true, 1, false, 1234.57},
    };
    int id = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const QVariantMap a{{QStringLiteral("a"), id}, {QStringLiteral("f"), Current.Company},
                            {QStringLiteral("v"), c.value}, {QStringLiteral("c"), c.charged},
                            {QStringLiteral("b"), c.balance}, {QStringLiteral("p"), -c.instalment},
                            {QStringLiteral("o"), c.period}, {QStringLiteral("car"), c.car ? 5 : -1}};
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, STATUS, "
                                 "ODPIS_SEZONOWY, ID_SAMOCHODU) values (:a, :f, 'Środek', :a, 1, :o, :car)"),
                  a);
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, SALDO) values (:a, '2023-01-10', 1, :v, :v, :v)"),
                  a);
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, SALDO, KWOTA_DW) values (:a, '2024-03-31', 3, -1, :v, :b, :c)"),
                  a);
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, SALDO) values (:a, '2024-04-30', 4, :p, :v, 0)"),
                  a);
        if (c.later)
            Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                     "WARTOSC_POCZATKOWA, SALDO) values (:a, '2024-05-31', 4, :p, :v, 0)"),
                      a);
        if (c.subsidies != 0)
            Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, KWOTA, Dotacja) values (:a, "
                                     "'2023-02-01', :s, 1)"),
                      {{QStringLiteral("a"), id}, {QStringLiteral("s"), c.subsidies}});
        if (c.limit != 0) {
            // The limit in force; a later one is not yet.
            Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, KWOTA, Dotacja) values (:a, "
                                     "'2023-01-10', :s, 0), (:a, '2024-06-01', 1, 0)"),
                      {{QStringLiteral("a"), id}, {QStringLiteral("s"), c.limit}});
        }
        TRataMiesiacaST found;
        for (const TRataMiesiacaST& r : RatyMiesiacaST(Db(), Current.Company, QDate(2024, 4, 1)))
            if (r.IdSrodka == id)
                found = r;
        ASSERT_EQ(found.IdSrodka, id);
        EXPECT_EQ(found.LiczbaRat, 1);
        const double amount =
            TAlgoTools::Round(KwotaOdpisuST(found, found.Planowana, found.WartoscPoczatkowa, c.car, 0.20), 0.01);
        EXPECT_DOUBLE_EQ(amount, c.expected);
    }
}

} // namespace
