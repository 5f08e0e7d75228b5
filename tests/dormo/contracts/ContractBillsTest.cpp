// The bills of a civil-law contract as a user keeps them on the contract's " &Harmonogram zapłat "
// tab, from "Płace" → "Umowy zlecenia i o dzieło": a new bill's defaults, its calculation after
// each change, the rules of its date, the checks of OK in their order, the stored rates, the
// history line, the printout and the delete of a posted bill, and a cancelled contract taking its
// bills back.
#include <functional>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/payroll/HelpResultForm.h"
#include "dormo/payroll/PPKKwoty.h"
#include "dormo/payroll/WyborPracownikZwolnienie.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfText.h"
#include "support/SignedInCompany.h"
#include "ContractsFixture.h"

namespace {

using BillStep = std::function<void(TFRachunekUmowy&)>;

// A contract as the test fills its form: the kind, the start of its period (the schedule's start
// and the first day a bill may carry), the tax rate typed after the dates and the insurance.
struct ContractTerms
{
    QDate start;
    double rate = 12;
    bool mandate = true;
    bool flatRate = false;
    bool sickness = false;
};

class ContractBillsTest : public ContractsFixture
{
protected:
    void SetUp() override
    {
        ContractsFixture::SetUp();
        m_employee = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    }
    // The contract's main page and its tax, then the bills tab.
    void Fill(TFUmowa& form, const ContractTerms& terms, const QString& number)
    {
        Ui->QueueForm<TFPracownikB>([this](TFPracownikB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(m_employee));
            list.BSelect->click();
        });
        form.BPracownik->click();
        form.ENumer->setText(number);
        form.EData_Umowy->setDate(terms.start);
        form.EZakres_Od->setDate(terms.start);
        (terms.mandate ? form.CZlecenie : form.CDzielo)->click();
        if (!terms.mandate) {
            form.CZakres_Do->click();
            form.EZakres_Do->setDate(terms.start.addMonths(1));
        }
        for (QCheckBox* box : {form.CEmerytalne, form.CRentowe, form.CWypadkowe, form.CZdrowotne})
            box->setChecked(true);
        form.CChorobowe->setChecked(terms.sickness);
        if (terms.flatRate) form.CPodatek_Zryczaltowany->click();
        form.EStawka_Podatkowa->SetValue(terms.rate);
        form.BDoRaty->click();
        form.PageControl->setCurrentWidget(form.tsHarmonogram);
    }
    // "Dodaj" of the bills tab with the bill form driven by the step.
    void AddBill(TFUmowa& form, const BillStep& step)
    {
        Ui->QueueForm<TFRachunekUmowy>(step);
        form.BInsert->click();
    }
    void EditBill(TFUmowa& form, int bill, const BillStep& step)
    {
        ASSERT_TRUE(form.DBGrid->LocateKey(bill));
        Ui->QueueForm<TFRachunekUmowy>(step);
        form.BUpdate->click();
    }
    // A new contract saved after the step worked on its form; its id.
    int NewContract(TFUmowaB* list, const ContractTerms& terms, const QString& number,
                    const std::function<void(TFUmowa&)>& step)
    {
        int id = 0;
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            id = form.GetObjectID();
            Fill(form, terms, number);
            step(form);
            if (form.isVisible()) form.BOK->click();
        });
        list->BInsert->click();
        return id;
    }
    void OpenContract(TFUmowaB* list, int contract, const std::function<void(TFUmowa&)>& step)
    {
        ASSERT_TRUE(list->DBGrid->LocateKey(contract));
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            form.PageControl->setCurrentWidget(form.tsHarmonogram);
            step(form);
            if (form.isVisible()) form.BAnuluj->click();
        });
        list->BUpdate->click();
    }
    QVariant BillColumn(int bill, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                           {{QStringLiteral("id"), bill}});
    }
    // The figures a user reads off the bill and what it stores with them.
    struct Figures
    {
        double contributions, costs, base, advance, health, due;
    };
    static void ExpectFigures(const TFRachunekUmowy& bill, const Figures& f)
    {
        EXPECT_DOUBLE_EQ(bill.ZUSU, f.contributions);
        EXPECT_DOUBLE_EQ(bill.EKwotaUzyskania->Value(), f.costs);
        EXPECT_DOUBLE_EQ(bill.POOP, f.base);
        EXPECT_DOUBLE_EQ(bill.ZALICZKA_NA_PODATEK, f.advance);
        EXPECT_DOUBLE_EQ(bill.UBEZPIECZENIE_ZDROWOTNE_POBRANE, f.health);
        EXPECT_DOUBLE_EQ(bill.ENaleznosc->Value(), f.due);
    }
    int m_employee = 0;
};

const QString kRatesQuestion =
    QStringLiteral("Podany rachunek został utworzony dla innych stawek ubezpieczeń, czy chcesz załadować nowe?");

TEST_F(ContractBillsTest, AMandateBillOf2025IsCalculatedAfterEachChangeSavedWithItsRatesListedAndReopenedAsSaved)
{
    Monitor(TFRachunekUmowy::HistoryKind);
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int bill = 0;
    const int contract = NewContract(list, {QDate(2025, 4, 7)}, QStringLiteral("U/7/2025"), [&](TFUmowa& form) {
        EXPECT_FALSE(form.BUpdate->isEnabled());
        EXPECT_FALSE(form.BDel->isEnabled());
        AddBill(form, [&](TFRachunekUmowy& b) {
            bill = b.GetObjectID();
            EXPECT_EQ(b.windowTitle(), QStringLiteral("Dodawanie rachunku"));
            // The contract's start is the default and the earliest date; its insurance the boxes'.
            EXPECT_EQ(b.ERachunek_Data->date(), QDate(2025, 4, 7));
            EXPECT_EQ(b.ERachunek_Data->minimumDate(), QDate(2025, 4, 7));
            EXPECT_TRUE(b.CEmerytalne->isChecked() && b.CRentowe->isChecked() && b.CWypadkowe->isChecked() &&
                        b.CZdrowotne->isChecked());
            EXPECT_FALSE(b.CChorobowe->isChecked());
            // No PIT-2 statement: a twelfth of the 2025 scale's reducing amount.
            EXPECT_DOUBLE_EQ(b.EOdliczenie_Od_Podatku->Value(), 300.00);
            EXPECT_FALSE(b.CRachunek_Zaksiegowany->isEnabled());
            b.ERachunek_Numer->setText(QStringLiteral("R/1"));
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            EXPECT_TRUE(b.Nieaktualne());
            b.tmInfoTimer();
            EXPECT_FALSE(b.Nieaktualne());
            ExpectFigures(b, {112.60, 177.48, 710, 85, 79.87, 722.53});
            // The sickness insurance makes the results stale until the next tick.
            b.CChorobowe->click();
            EXPECT_TRUE(b.Nieaktualne());
            b.tmInfoTimer();
            ExpectFigures(b, {137.10, 172.58, 690, 83, 77.66, 702.24});
            b.BOK->click();
        });
        EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("Należność")), QStringList{QStringLiteral("702,24")});
        EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("PIT-4")), QStringList{QStringLiteral("83,00")});
        EXPECT_TRUE(form.BUpdate->isEnabled());
    });
    ASSERT_GT(contract, 0);
    ASSERT_GT(bill, 0);
    EXPECT_EQ(BillColumn(bill, QStringLiteral("ID_NAGLOWKA || '/' || TYP_NAGLOWKA || '/' || ID_PRACOWNIKA || '/' || "
                                              "RACHUNEK_NUMER || '/' || RACHUNEK_DATA"))
                  .toString(),
              QStringLiteral("%1/2/%2/R/1/2025-04-07").arg(contract).arg(m_employee));
    const struct
    {
        const char* column;
        double value;
    } stored[] = {{"PLACA_ZASADNICZA", 1000.00}, {"BRUTTO", 1000.00},    {"ZUSU", 137.10},
                  {"SEU", 97.60},             {"SRU", 15.00},        {"SCU", 24.50},
                  {"KOSZT_UZYSKANIA", 172.58}, {"POOP", 690},         {"ZALICZKA_NA_PODATEK", 83},
                  {"UBEZPIECZENIE_ZDROWOTNE_POBRANE", 77.66},          {"NALEZNOSC", 702.24},
                  {"ODLICZENIE_OD_PODATKU", 0}, {"RACHUNEK_E", 19.52}, {"RACHUNEK_RP", 6.50},
                  {"RACHUNEK_RU", 1.50},       {"RACHUNEK_C", 2.45},  {"RACHUNEK_Z", 9.00},
                  {"OCHOROBOWE", 1},           {"OEMERYTALNE", 1},    {"NIEUWZGLEDNIAJ0701", 1}};
    for (const auto& s : stored)
        EXPECT_DOUBLE_EQ(BillColumn(bill, QString::fromLatin1(s.column)).toDouble(), s.value) << s.column;
    EXPECT_GT(BillColumn(bill, QStringLiteral("RACHUNEK_W")).toDouble(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NrDokumentu from KP_HISTORIA where IDTypu = 121 and IDOryginalu = :id"),
                          {{QStringLiteral("id"), bill}})
                  .toString(),
              QStringLiteral("P:Nowak Ewa U:U/7/2025 R:R/1"));

    // Opened again, the bill shows what was saved and asks nothing of its rates.
    OpenContract(list, contract, [&](TFUmowa& form) {
        EditBill(form, bill, [&](TFRachunekUmowy& b) {
            EXPECT_EQ(b.windowTitle(), QStringLiteral("Edycja rachunku"));
            EXPECT_EQ(b.ERachunek_Numer->text(), QStringLiteral("R/1"));
            EXPECT_TRUE(b.CChorobowe->isChecked());
            ExpectFigures(b, {137.10, 172.58, 690, 83, 77.66, 702.24});
            b.tmInfoTimer();
            ExpectFigures(b, {137.10, 172.58, 690, 83, 77.66, 702.24});
            b.BAnuluj->click();
        });
    });
}

TEST_F(ContractBillsTest, TheDeductionOfANewBillIsWhatTheContractorsOtherBillsOfTheMonthLeft)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const struct
    {
        double taken, left;
    } bills[] = {{120.00, 300.00}, {150.00, 180.00}, {30.00, 30.00}, {0.00, 0.00}};
    NewContract(list, {QDate(2025, 5, 5)}, QStringLiteral("U/5/2025"), [&](TFUmowa& form) {
        for (const auto& step : bills)
            AddBill(form, [&](TFRachunekUmowy& b) {
                SCOPED_TRACE(step.taken);
                EXPECT_DOUBLE_EQ(b.EOdliczenie_Od_Podatku->Value(), step.left);
                b.EPlaca_Zasadnicza->SetValue(500.00);
                b.EOdliczenie_Od_Podatku->SetValue(step.taken);
                b.BOK->click();
            });
        // A further bill of the month finds nothing left, never less.
        AddBill(form, [&](TFRachunekUmowy& b) {
            EXPECT_DOUBLE_EQ(b.EOdliczenie_Od_Podatku->Value(), 0.00);
            b.BAnuluj->click();
        });
    });
}

TEST_F(ContractBillsTest, TheDateDecidesTheRulesTheRateAndWhatTheFormShows)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    // A mandate bill of 3000.00 with pension, disability, accident and health insurance, costs
    // 20 %: 362 by the 2022 rules at 17 %, 156 by the 2021 ones, 256 at 12 %.
    const struct
    {
        QDate date;
        double contractRate;
        bool ruleOf7January;
        double advance, advance2021, deferred;
        bool boxEnabled;
    } cases[] = {
        {QDate(2021, 12, 31), 17, false, 156, 0, 0, false},    // the older rules once
        {QDate(2022, 1, 1), 17, true, 156, 156, 206, true},     // three runs, the difference deferred
        {QDate(2022, 1, 1), 17, false, 362, 156, 0, true},      // the box ticked: nothing deferred
        {QDate(2022, 6, 30), 12, false, 362, 156, 0, true},     // 12 % computes with 17 %
        {QDate(2022, 7, 1), 17, false, 256, 156, 0, false},     // 17 % computes with 12 %
    };
    QList<int> ids;
    const int contract = NewContract(list, {QDate(2021, 12, 31), 17}, QStringLiteral("D/1"), [&](TFUmowa& form) {
        for (const auto& c : cases) {
            form.EStawka_Podatkowa->SetValue(c.contractRate);
            AddBill(form, [&](TFRachunekUmowy& b) {
                SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
                ids << b.GetObjectID();
                b.ERachunek_Data->setDate(c.date);
                EXPECT_EQ(b.cbNieUwzgledniaj0701->isEnabled(), c.boxEnabled);
                // Outside the first half of 2022 the box is ticked; inside it keeps its state.
                EXPECT_TRUE(b.cbNieUwzgledniaj0701->isChecked());
                if (c.ruleOf7January) b.cbNieUwzgledniaj0701->click();
                b.EPlaca_Zasadnicza->SetValue(3000.00);
                b.EOdliczenie_Od_Podatku->SetValue(0.00);
                b.tmInfoTimer();
                EXPECT_DOUBLE_EQ(b.ZALICZKA_NA_PODATEK, c.advance);
                EXPECT_DOUBLE_EQ(b.ZNP21ZNP22, c.advance2021);
                EXPECT_DOUBLE_EQ(b.EDZNP22ZNP21->Value(), c.deferred);
                if (c.deferred != 0) {
                    Ui->ExpectMessage(QStringLiteral("Odroczona zaliczka to kwota wynikająca z przepisów rozporządzenia MF"));
                    b.sbOdroczonaZaliczka->click();
                }
                b.BOK->click();
            });
        }
    });
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(BillColumn(ids[1], QStringLiteral("NieUwzgledniaj0701")).toInt(), 0);
    EXPECT_DOUBLE_EQ(BillColumn(ids[1], QStringLiteral("DZNP22ZNP21")).toDouble(), 206);
    EXPECT_EQ(BillColumn(ids[4], QStringLiteral("NieUwzgledniaj0701")).toInt(), 1);

    // Opened on 2022-07-01 or later the box, the deferred advance and the relief request are
    // gone; a bill of the first half shows them.
    const struct
    {
        int bill;
        bool shown;
    } opened[] = {{ids[4], false}, {ids[3], true}};
    for (const auto& o : opened) {
        OpenContract(list, contract, [&](TFUmowa& form) {
            EditBill(form, o.bill, [&](TFRachunekUmowy& b) {
                SCOPED_TRACE(o.bill);
                for (QWidget* widget : std::initializer_list<QWidget*>{
                         b.cbNieUwzgledniaj0701, b.EDZNP22ZNP21, b.LDZNP22ZNP21, b.sbOdroczonaZaliczka,
                         b.FWyborPracownikZwolnienie->cbStosujWNNUKS})
                    EXPECT_EQ(!widget->isHidden(), o.shown) << widget->objectName().toStdString();
                b.BAnuluj->click();
            });
        });
    }
}

// "Pokaż obliczenia" explains the bill's own calculation under the bill's export name: a bill by
// the older rules shows none of the 2022 figures, whatever bill was explained before it; OK and
// the timer never open the window.
TEST_F(ContractBillsTest, ShowCalculationExplainsThisBillsOwnCalculation)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const QStringList chain = {QStringLiteral("Zaliczka na podatek"), QStringLiteral("Podstawa opodatkowania POOP"),
                               QStringLiteral("POOP po odlicz. ulgi dla klasy średniej"),
                               QStringLiteral("POOP po odlicz. kosztów uzyskania")};
    const auto cell = [](QTreeWidget* tree, const QStringList& path) {
        QTreeWidgetItem* at = tree->invisibleRootItem();
        for (const QString& label : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < at->childCount() && !next; ++i)
                if (at->child(i)->text(0) == label) next = at->child(i);
            if (!next) return QStringLiteral("(none)");
            at = next;
        }
        return at->text(2);
    };
    const QString nbsp(QChar(0x00a0));
    const struct
    {
        QDate date;
        QString base, afterCosts;
    } cases[] = {
        // 3 000.00 less 337.80 of contributions and 20 % of costs: 2 129.76, taxed as 2 130.
        {QDate(2024, 7, 1), QStringLiteral("2") + nbsp + QStringLiteral("130,00"),
         QStringLiteral("2") + nbsp + QStringLiteral("129,76")},
        {QDate(2021, 12, 31), QStringLiteral("2") + nbsp + QStringLiteral("130,00"), QStringLiteral(" ")},
    };
    NewContract(list, {QDate(2021, 12, 31), 12}, QStringLiteral("E/1"), [&](TFUmowa& form) {
        for (const auto& c : cases) {
            AddBill(form, [&](TFRachunekUmowy& b) {
                SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
                b.ERachunek_Data->setDate(c.date);
                b.EOdliczenie_Od_Podatku->SetValue(0.00);
                b.EPlaca_Zasadnicza->SetValue(3000.00);
                b.tmInfoTimer();
                Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
                    EXPECT_EQ(w.SourceName, QStringLiteral("UCPE/1") + c.date.toString(QStringLiteral("yyyyMM")) +
                                                QString::number(m_employee) + QStringLiteral(".ftv"));
                    EXPECT_TRUE(w.BOK->isHidden());
                    EXPECT_EQ(cell(w.FTV, {QStringLiteral("Należność")}),
                              FormatNumber(b.ENaleznosc->Value(), QStringLiteral("#,##0.00")));
                    EXPECT_EQ(cell(w.FTV, chain.mid(0, 2)), c.base);
                    EXPECT_EQ(cell(w.FTV, chain), c.afterCosts);
                    EXPECT_EQ(cell(w.FTV, {QStringLiteral("Wynagrodzenie brutto"), QStringLiteral("SDLP")}),
                              QStringLiteral("(none)"))
                        << "a bill has no components";
                    w.BAnuluj->click();
                });
                b.BOblicz->click();
                b.BOK->click();
            });
        }
    });
}

TEST_F(ContractBillsTest, OkRefusesInItsOrderAndSavesWhenEachCheckPasses)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int bill = 0;
    NewContract(list, {QDate(2022, 6, 30)}, QStringLiteral("K/1"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            bill = b.GetObjectID();
            const auto ok = [&](const char* step) {
                SCOPED_TRACE(step);
                b.BOK->click();
                EXPECT_TRUE(b.isVisible());
            };
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.EOdliczenie_Od_Podatku->SetValue(100.00);
            // The timer's calculation refuses a deduction before 1 July 2022 and stays stale.
            Ui->ExpectMessage(QStringLiteral("Kwota odliczenia od podatku nie może być większa od zera dla rachunków "
                                             "sprzed 1 lipca 2022"));
            b.tmInfoTimer();
            EXPECT_TRUE(b.Nieaktualne());
            // OK names the amount.
            Ui->ExpectMessage(QStringLiteral("Kwota odliczenia od podatku wynosi 100,00zł a dla rachunków sprzed 1 lipca "
                                             "2022 musi wynosić zero. "));
            ok("deduction");
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.ERachunek_Data->setDate(QDate(2023, 8, 17));
            b.EDieta_Mobilna->SetValue(50.00);
            Ui->ExpectMessage(QStringLiteral("Kwota równowartości diet za pobyt za granicą dla rachunków sprzed 18 "
                                             "sierpnia 2023 musi wynosić zero. "));
            ok("per diem");
            b.ERachunek_Data->setDate(QDate(2023, 8, 18));
            b.BOK->click();
            EXPECT_FALSE(b.isVisible());
        });
    });
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("DIETA_MOBILNA")).toDouble(), 50.00);
}

TEST_F(ContractBillsTest, APpkParticipantsBillWithoutTheMonthAndASpecificWorkBillWithPit0AskBeforeSaving)
{
    Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2019-07-01')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (:p, '2020-01-01')"),
              {{QStringLiteral("p"), m_employee}});
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int ppkBill = 0, pit0Bill = 0;
    const ContractTerms specificWork{QDate(2025, 3, 3), 12, false};
    NewContract(list, specificWork, QStringLiteral("Z/1"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            ppkBill = b.GetObjectID();
            // A participant's month is the one after the bill's.
            EXPECT_FALSE(b.EDataPPK->isHidden());
            EXPECT_TRUE(b.EDataPPK->cbOkreslony->isChecked());
            EXPECT_EQ(b.EDataPPK->GetDate().Date(), QDate(2025, 4, 1));
            b.EPlaca_Zasadnicza->SetValue(2000.00);
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.tmInfoTimer();
            EXPECT_DOUBLE_EQ(b.FPPKKwoty->EPracStPodWart->Value(), 30.00);
            EXPECT_DOUBLE_EQ(b.FPPKKwoty->EUczeStPodWart->Value(), 40.00);
            b.EDataPPK->cbOkreslony->click();
            EXPECT_FALSE(b.EDataPPK->cbOkreslony->isChecked());
            Ui->QueueAnswer(QStringLiteral("Nie wybrano daty wpłaty składki na PPK.\nCzy zapisać mimo to?"), IDNO);
            b.BOK->click();
            EXPECT_TRUE(b.isVisible());
            Ui->QueueAnswer(QStringLiteral("Nie wybrano daty wpłaty składki na PPK."), IDYES);
            b.BOK->click();
            EXPECT_FALSE(b.isVisible());
        });
    });
    EXPECT_TRUE(BillColumn(ppkBill, QStringLiteral("DATA_PPK")).isNull());
    EXPECT_DOUBLE_EQ(BillColumn(ppkBill, QStringLiteral("PPK_UczeStPodWart")).toDouble(), 40.00);

    // Specific work takes no PIT-0 exemption: asked, and no exempt amount.
    Db().Exec(QStringLiteral("delete from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = :p"), {{QStringLiteral("p"), m_employee}});
    NewContract(list, specificWork, QStringLiteral("Z/2"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            pit0Bill = b.GetObjectID();
            EXPECT_TRUE(b.EDataPPK->isHidden());
            b.EPlaca_Zasadnicza->SetValue(800.00);
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.FWyborPracownikZwolnienie->cbObliczPIT0PE->click();
            const QString question =
                QStringLiteral("Umowy o dzieło nie podlegają zwolnieniom z art 21 ust 1 ustawy.\nCzy kontynuować zapisywanie?");
            Ui->QueueAnswer(question, IDNO);
            b.BOK->click();
            EXPECT_TRUE(b.isVisible());
            Ui->QueueAnswer(question, IDYES);
            b.BOK->click();
            EXPECT_FALSE(b.isVisible());
        });
    });
    EXPECT_EQ(BillColumn(pit0Bill, QStringLiteral("Oblicz_PIT0PE")).toInt(), 1);
    EXPECT_DOUBLE_EQ(BillColumn(pit0Bill, QStringLiteral("Wartosc_0PITDM")).toDouble(), 0.00);
}

TEST_F(ContractBillsTest, AYoungContractorsMandateBillIsExemptByTheRulesOfTheDay)
{
    // 24 on the bill's day: the young persons' exemption ticks itself on a new bill.
    Db().Exec(QStringLiteral("update PRACOWNIK set DATA_URODZENIA = '2001-05-10' where ID_PRACOWNIKA = :p"),
              {{QStringLiteral("p"), m_employee}});
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int bill = 0;
    NewContract(list, {QDate(2025, 4, 7)}, QStringLiteral("M/1"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            bill = b.GetObjectID();
            EXPECT_TRUE(b.FWyborPracownikZwolnienie->cbObliczPIT0DM->isChecked());
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.tmInfoTimer();
            EXPECT_DOUBLE_EQ(b.FWyborPracownikZwolnienie->EWartoscPIT0->Value(), 1000.00);
            EXPECT_DOUBLE_EQ(b.ZALICZKA_NA_PODATEK, 0.00);
            b.BOK->click();
        });
    });
    EXPECT_EQ(BillColumn(bill, QStringLiteral("Oblicz_0PITDM")).toInt(), 1);
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("Wartosc_0PITDM")).toDouble(), 1000.00);
}

TEST_F(ContractBillsTest, TheSavedFiguresFollowTheLastInputsAndTheAccountAmountFollowsTheAmountDue)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int bill = 0;
    NewContract(list, {QDate(2025, 4, 7)}, QStringLiteral("S/1"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            bill = b.GetObjectID();
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.EPlaca_Zasadnicza->SetValue(500.00);
            b.tmInfoTimer();
            b.CNa_Konto_Wszystko->click();
            EXPECT_FALSE(b.ENa_Konto_Osobiste->isEnabled());
            EXPECT_DOUBLE_EQ(b.ENa_Konto_Osobiste->Value(), b.ENaleznosc->Value());
            // "Pokaż obliczenia" calculates the typed gross first and explains that.
            b.EPlaca_Zasadnicza->SetValue(600.00);
            Ui->QueueForm<TFHelpResultForm>([](TFHelpResultForm& w) { w.BAnuluj->click(); });
            b.BOblicz->click();
            EXPECT_FALSE(b.Nieaktualne());
            EXPECT_DOUBLE_EQ(b.ENa_Konto_Osobiste->Value(), b.ENaleznosc->Value());
            // OK within the second after a new gross: the new gross's figures are saved.
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.BOK->click();
        });
    });
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("NALEZNOSC")).toDouble(), 722.53);
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("NA_KONTO_OSOBISTE")).toDouble(), 722.53);
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("BRUTTO")).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("ZALICZKA_NA_PODATEK")).toDouble(), 85);

    // A flat-rate contract: the exemptions frame is empty and disabled, the tax column "PIT-8A".
    NewContract(list, {QDate(2025, 4, 7), 12, true, true}, QStringLiteral("S/2"), [&](TFUmowa& form) {
        EXPECT_EQ(form.DBGrid->Columns()[5].Title, QStringLiteral("PIT-8A"));
        AddBill(form, [&](TFRachunekUmowy& b) {
            EXPECT_FALSE(b.FWyborPracownikZwolnienie->isEnabled());
            for (int kind = 0; kind < 7; ++kind)
                EXPECT_FALSE(b.FWyborPracownikZwolnienie->Box(kind)->isChecked()) << kind;
            b.BAnuluj->click();
        });
        form.CPodatek_Zryczaltowany->click();
        EXPECT_EQ(form.DBGrid->Columns()[5].Title, QStringLiteral("PIT-4"));
        Ui->QueueAnswer(QStringLiteral("Nie utworzono żadnego rachunku dla umowy."), IDYES);
    });
}

TEST_F(ContractBillsTest, StoredRatesOtherThanTheDatesAreAskedAboutOnceAndTheDatesAreSavedWhateverTheAnswer)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    int bill = 0;
    const int contract = NewContract(list, {QDate(2025, 4, 7)}, QStringLiteral("O/1"), [&](TFUmowa& form) {
        AddBill(form, [&](TFRachunekUmowy& b) {
            bill = b.GetObjectID();
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.BOK->click();
        });
    });
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_E = 9.00, RACHUNEK_Z = 7.75 where ID = :id"),
                  {{QStringLiteral("id"), bill}});
        OpenContract(list, contract, [&](TFUmowa& form) {
            Ui->QueueAnswer(kRatesQuestion, answer);
            EditBill(form, bill, [&](TFRachunekUmowy& b) { b.BOK->click(); });
            form.BOK->click();
        });
        EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("RACHUNEK_E")).toDouble(), 19.52);
        EXPECT_DOUBLE_EQ(BillColumn(bill, QStringLiteral("RACHUNEK_Z")).toDouble(), 9.00);
    }
    // A rate stored with a last decimal of its own is the same rate: nothing is asked.
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_E = 19.520001 where ID = :id"),
              {{QStringLiteral("id"), bill}});
    OpenContract(list, contract, [&](TFUmowa& form) {
        EditBill(form, bill, [&](TFRachunekUmowy& b) { b.BAnuluj->click(); });
    });
}

TEST_F(ContractBillsTest, WithoutRatesAtTheBillsDateNothingIsSaved)
{
    const QDate first =
        QDate::fromString(Db().Scalar(QStringLiteral("select min(DATA_OD) from kp_stawka_zus")).toString().left(10),
                          Qt::ISODate);
    ASSERT_TRUE(first.isValid());
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const QString noRates = QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!");
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        Fill(form, {first.addDays(-1)}, QStringLiteral("B/1"));
        Ui->ExpectMessage(noRates);
        AddBill(form, [&](TFRachunekUmowy& b) {
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            Ui->ExpectMessage(noRates);
            b.BOK->click();
            EXPECT_TRUE(b.isVisible());
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            b.BAnuluj->click();
        });
        EXPECT_FALSE(form.DBGrid->HasRows());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
}

TEST_F(ContractBillsTest, ACancelledContractTakesItsBillsBackAndPrintingWaitsForTheSave)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        // "Dodaj" without a contractor asks for one first.
        form.PageControl->setCurrentWidget(form.tsHarmonogram);
        Ui->ExpectMessage(QStringLiteral("Proszę wybrać zleceniobiorcę"));
        Ui->QueueForm<TFPracownikB>([](TFPracownikB& chooser) { chooser.BClose->click(); });
        form.BInsert->click();
        EXPECT_EQ(form.PageControl->currentWidget(), form.tsGlowne);
        EXPECT_FALSE(form.DBGrid->HasRows());
        Fill(form, {QDate(2025, 4, 7)}, QStringLiteral("C/1"));
        AddBill(form, [&](TFRachunekUmowy& b) {
            b.EOdliczenie_Od_Podatku->SetValue(0.00);
            b.EPlaca_Zasadnicza->SetValue(1000.00);
            b.BOK->click();
        });
        ASSERT_TRUE(form.DBGrid->HasRows());
        Ui->ExpectMessage(QStringLiteral("Proszę najpierw zapisać umowę!"));
        form.BDrukuj->click();
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_UMOWA")).toInt(), 0);
}

TEST_F(ContractBillsTest, ThePrintoutTakesTheLayoutOfTheBillsDateAndAPostedBillStays)
{
    RegisterPrintDialog();
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    QList<int> ids;
    const int contract = NewContract(list, {QDate(2022, 12, 31), 12}, QStringLiteral("P/1"), [&](TFUmowa& form) {
        for (const QDate& date : {QDate(2022, 12, 31), QDate(2023, 1, 1)})
            AddBill(form, [&](TFRachunekUmowy& b) {
                ids << b.GetObjectID();
                b.ERachunek_Data->setDate(date);
                b.ERachunek_Numer->setText(QStringLiteral("R/") + date.toString(Qt::ISODate));
                b.EOdliczenie_Od_Podatku->SetValue(0.00);
                b.EPlaca_Zasadnicza->SetValue(1000.00);
                b.BOK->click();
            });
    });
    ASSERT_EQ(ids.size(), 2);
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set RACHUNEK_ZAKSIEGOWANY = 1 where ID = :id"),
              {{QStringLiteral("id"), ids[0]}});
    const struct
    {
        int bill;
        const char* shown;
        const char* notShown;
    } layouts[] = {{ids[0], "Składka zdrowotna odliczona od podatku", "Przychód zwolniony (PIT-0)"},
                   {ids[1], "Przychód zwolniony (PIT-0)", "Składka zdrowotna odliczona od podatku"}};
    OpenContract(list, contract, [&](TFUmowa& form) {
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.bill);
            ASSERT_TRUE(form.DBGrid->LocateKey(l.bill));
            const QString pdf = TempPath() + QStringLiteral("/rachunek%1").arg(l.bill);
            Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
                d.CPDF->setChecked(true);
                d.BDoPliku->click();
            });
            Ui->QueueFile(pdf);
            form.BDrukuj->click();
            const QString text = PdfText::Read(pdf + QStringLiteral(".pdf")).All();
            EXPECT_TRUE(text.contains(QStringLiteral("RACHUNEK nr R/"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("do umowy zlecenia nr P/1"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(l.shown))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromUtf8(l.notShown))) << text.toStdString();
        }
        // The posted bill stays; the other one goes.
        ASSERT_TRUE(form.DBGrid->LocateKey(ids[0]));
        Ui->ExpectMessage(QStringLiteral("Ten rachunek został zaksięgowany i nie można go usunąć"));
        form.BDel->click();
        ASSERT_TRUE(form.DBGrid->LocateKey(ids[1]));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        form.BDel->click();
        EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("Numer")), QStringList{QStringLiteral("R/2022-12-31")});
        form.BOK->click();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 1);

    // A user without the right to print bills is refused.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Rap.Plac.RachUmZl")});
    OpenContract(list, contract, [&](TFUmowa& form) {
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        form.BDrukuj->click();
    });
}

} // namespace
