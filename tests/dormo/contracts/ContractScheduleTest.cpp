// A contract's schedule of bills and the gross amount from a net one, as a user makes them on the
// contract's " &Harmonogram zapłat " tab from "Płace" → "Umowy zlecenia i o dzieło": the split of
// the amounts and costs, the dates and numbers, the rules and rate of each bill's own date, the
// refusals, a stopped run and a cancelled contract keeping the old bills, and the search for the
// gross that pays a net.
#include <functional>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/contracts/HarmonogramRachunkow.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/staff/PracownikB.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "ContractsFixture.h"

namespace {

const QString kReplace = QStringLiteral("Utworzenie harmonogramu spowoduje usunięcie istniejących rachunków.");
const QString kSaveChanges = QStringLiteral("Czy chcesz zapisać zmiany ?");
const QString kNoBills = QStringLiteral("Nie utworzono żadnego rachunku dla umowy.");

// What the test sets on the contract before the schedule.
struct Terms
{
    QDate start;
    double amount = 1000.00;
    bool wholeContract = true;
    int instalments = 1;
    bool costsByAmount = false;
    double costAmount = 0.0;
    bool insured = true;
    bool sickness = false;
    bool mandate = true;
    double rate = 12;
};

class ContractScheduleTest : public ContractsFixture
{
protected:
    void SetUp() override
    {
        ContractsFixture::SetUp();
        m_employee = Employee(QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    }
    void ChooseContractor(TFUmowa& form)
    {
        Ui->QueueForm<TFPracownikB>([this](TFPracownikB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(m_employee));
            list.BSelect->click();
        });
        form.BPracownik->click();
    }
    void Fill(TFUmowa& form, const Terms& t, const QString& number, bool contractor = true)
    {
        if (contractor) ChooseContractor(form);
        if (!number.isEmpty()) form.ENumer->setText(number);
        form.EData_Umowy->setDate(t.start);
        form.EZakres_Od->setDate(t.start);
        (t.mandate ? form.CZlecenie : form.CDzielo)->click();
        if (!t.mandate) {
            form.CZakres_Do->click();
            form.EZakres_Do->setDate(t.start.addYears(1));
        }
        for (QCheckBox* box : {form.CEmerytalne, form.CRentowe, form.CWypadkowe, form.CZdrowotne})
            box->setChecked(t.insured);
        form.CChorobowe->setChecked(t.sickness);
        form.EStawka_Podatkowa->SetValue(t.rate);
        if (t.costsByAmount) {
            form.rbKosztyKwota->click();
            form.EKoszty_Kwota->SetValue(t.costAmount);
        } else {
            form.rbKosztyProcent->click();
            form.EKoszty->SetValue(20);
            // A value left in the amount field plays no part with costs by percentage.
            form.EKoszty_Kwota->SetValue(t.costAmount);
        }
        form.PageControl->setCurrentWidget(form.tsHarmonogram);
        form.EKwota->SetValue(t.amount);
        (t.wholeContract ? form.BDoUmowy : form.BDoRaty)->click();
        form.EIlosc_Rat->SetValue(t.instalments);
        form.EData_Startowa->setDate(t.start);
    }
    // A new contract: filled, the step run on its form, then saved; its id.
    int NewContract(const Terms& t, const QString& number, const std::function<void(TFUmowa&)>& step)
    {
        TFUmowaB* list = OpenContracts();
        if (!list) return 0;
        int id = 0;
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            id = form.GetObjectID();
            Fill(form, t, number);
            step(form);
            if (form.isVisible()) form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "the contract was not saved";
        });
        list->BInsert->click();
        return id;
    }
    void OpenContract(int contract, const std::function<void(TFUmowa&)>& step)
    {
        TFUmowaB* list = OpenContracts();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(contract));
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            form.PageControl->setCurrentWidget(form.tsHarmonogram);
            step(form);
        });
        list->BUpdate->click();
    }
    // The contract's bills in date order: one row of the columns each, as text.
    QList<QVariantList> Bills(int contract, const QStringList& columns)
    {
        QList<QVariantList> rows;
        const dormo::db::Recordset set =
            Db().Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(" from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 and ID_NAGLOWKA = :id "
                                          "order by RACHUNEK_DATA, ID"),
                       {{QStringLiteral("id"), contract}});
        for (; set && !set->AtEnd(); set->Next()) {
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i)
                row << set->Value(i);
            rows << row;
        }
        return rows;
    }
    QList<double> Amounts(int contract, const QString& column)
    {
        QList<double> values;
        for (const QVariantList& row : Bills(contract, {column}))
            values << row[0].toDouble();
        return values;
    }
    QStringList Texts(int contract, const QString& column)
    {
        QStringList values;
        for (const QVariantList& row : Bills(contract, {column}))
            // A date as its day: engines write its time differently.
            values << (column == QStringLiteral("RACHUNEK_DATA") ? row[0].toString().left(10) : row[0].toString());
        return values;
    }
    // A bill put under the contract by hand, as the bill form would keep it.
    void PutBill(int contract, int id, const QString& number, bool posted)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, BRUTTO, RACHUNEK_ZAKSIEGOWANY) values "
                                 "(:id, :p, :u, 2, :n, '2025-04-07', 100, 100, :z)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), m_employee},
                   {QStringLiteral("u"), contract},
                   {QStringLiteral("n"), number},
                   {QStringLiteral("z"), posted ? 1 : 0}});
    }
    int m_employee = 0;
};

TEST_F(ContractScheduleTest, TheScheduleSplitsTheAmountAndCostsDatesItsBillsMonthlyAndNumbersThem)
{
    const struct
    {
        const char* name;
        Terms terms;
        QString number;
        QList<double> gross, costs;
        QStringList dates, numbers;
    } cases[] = {
        {"the whole contract in three, the remainder on the last",
         {QDate(2025, 4, 7), 1000.00, true, 3, true, 0.0, false},
         QStringLiteral("A/1"),
         {333.33, 333.33, 333.34},
         {0, 0, 0},
         {QStringLiteral("2025-04-07"), QStringLiteral("2025-05-07"), QStringLiteral("2025-06-07")},
         {QStringLiteral("A/1/01"), QStringLiteral("A/1/02"), QStringLiteral("A/1/03")}},
        {"costs by amount split the same way",
         {QDate(2025, 4, 7), 100.00, true, 3, true, 50.00, false},
         QStringLiteral("A/2"),
         {33.33, 33.33, 33.34},
         {16.67, 16.67, 16.66},
         {},
         {}},
        {"one instalment's amount repeated with the full costs",
         {QDate(2025, 4, 7), 500.00, false, 4, true, 50.00, false},
         QStringLiteral("A/3"),
         {500, 500, 500, 500},
         {50, 50, 50, 50},
         {},
         {}},
        {"costs by percentage ignore the amount field",
         {QDate(2025, 4, 7), 100.00, true, 3, false, 50.00, false},
         QStringLiteral("A/4"),
         {33.33, 33.33, 33.34},
         {6.67, 6.67, 6.67},
         {},
         {}},
        {"the start day or the month's last day",
         {QDate(2024, 1, 31), 400.00, true, 4},
         QStringLiteral("A/5"),
         {100, 100, 100, 100},
         {},
         {QStringLiteral("2024-01-31"), QStringLiteral("2024-02-29"), QStringLiteral("2024-03-31"),
          QStringLiteral("2024-04-30")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int contract = NewContract(c.terms, c.number, [&](TFUmowa& form) {
            form.BGeneruj->click();
            EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("Numer")).size(), c.gross.size());
        });
        ASSERT_GT(contract, 0);
        EXPECT_EQ(Amounts(contract, QStringLiteral("BRUTTO")), c.gross);
        EXPECT_EQ(Amounts(contract, QStringLiteral("PLACA_ZASADNICZA")), c.gross);
        if (!c.costs.isEmpty()) {
            EXPECT_EQ(Amounts(contract, QStringLiteral("KOSZT_UZYSKANIA")), c.costs);
        }
        if (!c.dates.isEmpty()) {
            EXPECT_EQ(Texts(contract, QStringLiteral("RACHUNEK_DATA")), c.dates);
        }
        if (!c.numbers.isEmpty()) {
            EXPECT_EQ(Texts(contract, QStringLiteral("RACHUNEK_NUMER")), c.numbers);
        }
    }
}

TEST_F(ContractScheduleTest, TwelveInstalmentsAreNumberedToTwelveAndAnAutomaticNumberReachesTheBillsOnSave)
{
    const int contract = NewContract({QDate(2025, 1, 15), 1200.00, true, 12}, QStringLiteral("UZ/7"),
                                     [&](TFUmowa& form) { form.BGeneruj->click(); });
    const QStringList numbers = Texts(contract, QStringLiteral("RACHUNEK_NUMER"));
    ASSERT_EQ(numbers.size(), 12);
    EXPECT_EQ(numbers.first(), QStringLiteral("UZ/7/01"));
    EXPECT_EQ(numbers.at(9), QStringLiteral("UZ/7/10"));
    EXPECT_EQ(numbers.last(), QStringLiteral("UZ/7/12"));

    Monitor(TFUmowa::BillHistoryKind);
    Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID) select :f where not exists (select 1 from KP_DANE_FIRMY "
                             "where ID = :f)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set UZ_AUTO = 1, UZ_SZABLON = 'UZ/#/$$$$' where ID = :f"),
              {{QStringLiteral("f"), Current.Company}});
    const int automatic = NewContract({QDate(2025, 1, 15), 200.00, true, 2}, QString(), [&](TFUmowa& form) {
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("<Auto>"));
        form.BGeneruj->click();
        EXPECT_EQ(form.NoweRachunki.size(), 2);
        EXPECT_EQ(Texts(form.GetObjectID(), QStringLiteral("RACHUNEK_NUMER")),
                  (QStringList{QStringLiteral("<Auto>/01"), QStringLiteral("<Auto>/02")}));
    });
    const QString number =
        Db().Scalar(QStringLiteral("select NUMER from KP_UMOWA where ID = :id"), {{QStringLiteral("id"), automatic}})
            .toString();
    ASSERT_TRUE(number.startsWith(QStringLiteral("UZ/")));
    EXPECT_EQ(Texts(automatic, QStringLiteral("RACHUNEK_NUMER")),
              (QStringList{number + QStringLiteral("/01"), number + QStringLiteral("/02")}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 121 and NrDokumentu like :n"),
                          {{QStringLiteral("n"), QStringLiteral("%R:") + number + QStringLiteral("/0_")}})
                  .toInt(),
              2);
}

TEST_F(ContractScheduleTest, EachBillTakesTheRulesRateAndDeductionOfItsOwnDate)
{
    // Across the new year: the December bill by the older rules once, the January one by the
    // three runs of 2022 (the 2021-rules advance beside it).
    const int newYear = NewContract({QDate(2021, 12, 15), 6000.00, true, 2, false, 0.0, true, false, true, 17},
                                    QStringLiteral("R/1"), [&](TFUmowa& form) { form.BGeneruj->click(); });
    const QList<QVariantList> across =
        Bills(newYear, {QStringLiteral("RACHUNEK_DATA"), QStringLiteral("ZNP21ZNP22"), QStringLiteral("ZALICZKA_NA_PODATEK")});
    ASSERT_EQ(across.size(), 2);
    EXPECT_EQ(across[1][0].toString().left(10), QStringLiteral("2022-01-15"));
    EXPECT_DOUBLE_EQ(across[0][1].toDouble(), 0.0);
    EXPECT_GT(across[1][1].toDouble(), 0.0);

    // Across the mid-2022 rules with the contract's 17 %: June keeps 17 % and no deduction, July
    // takes 12 % and the month's deduction.
    const int midYear = NewContract({QDate(2022, 6, 15), 20000.00, true, 2, false, 0.0, true, false, true, 17},
                                    QStringLiteral("R/2"), [&](TFUmowa& form) { form.BGeneruj->click(); });
    const QList<QVariantList> mid = Bills(midYear, {QStringLiteral("POOP"), QStringLiteral("ZALICZKA_NA_PODATEK"),
                                                    QStringLiteral("ODLICZENIE_OD_PODATKU")});
    ASSERT_EQ(mid.size(), 2);
    EXPECT_DOUBLE_EQ(mid[0][2].toDouble(), 0.0);
    EXPECT_GT(mid[1][2].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(mid[1][1].toDouble(),
                     TAlgoTools::Round(mid[1][0].toDouble() * 0.12 - mid[1][2].toDouble(), 1.0));

    // A young contractor: exempt on a mandate, never on specific work.
    Db().Exec(QStringLiteral("update PRACOWNIK set DATA_URODZENIA = '2001-05-10' where ID_PRACOWNIKA = :p"),
              {{QStringLiteral("p"), m_employee}});
    const QStringList exemption{QStringLiteral("Oblicz_0PITDM"), QStringLiteral("Oblicz_PIT0OP"),
                                QStringLiteral("Oblicz_PIT0PE"), QStringLiteral("Oblicz_PIT04D"),
                                QStringLiteral("Wartosc_0PITDM")};
    const struct
    {
        bool mandate;
        QVariantList expected;
    } kinds[] = {{true, {1, 0, 0, 0, 1000.0}}, {false, {0, 0, 0, 0, 0.0}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.mandate ? "mandate" : "specific work");
        Terms terms{QDate(2025, 4, 7), 1000.00, true, 1};
        terms.mandate = k.mandate;
        const int contract = NewContract(terms, k.mandate ? QStringLiteral("Y/1") : QStringLiteral("Y/2"),
                                         [&](TFUmowa& form) { form.BGeneruj->click(); });
        const QList<QVariantList> rows = Bills(contract, exemption);
        ASSERT_EQ(rows.size(), 1);
        for (int i = 0; i < exemption.size(); ++i)
            EXPECT_DOUBLE_EQ(rows[0][i].toDouble(), k.expected[i].toDouble()) << exemption[i].toStdString();
    }
}

TEST_F(ContractScheduleTest, EachBillTakesTheContractorsPpkExemptionsAndStatementOfItsOwnDate)
{
    // The contractor's facts change within a schedule: each bill takes those of its own date.
    // Monthly bills of 5 000.00 of an insured mandate; a column's values bill by bill (null: none).
    const QVariant none;
    const struct
    {
        const char* name;
        QDate start;
        int instalments;
        std::function<void(int employee)> facts;
        QStringList columns;
        QList<QVariantList> expected;
    } cases[] = {
        {"PPK of the company from March, the contractor in it from March to April",
         QDate(2025, 1, 10),
         5,
         [&](int p) {
             Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2025-03-01')"),
                       {{QStringLiteral("f"), Current.Company}});
             Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA, "
                                      "DATA_REZYGNACJI) values (:p, '2025-02-15', '2025-05-01')"),
                       {{QStringLiteral("p"), p}});
         },
         {QStringLiteral("PPK_PracStPodWart"), QStringLiteral("PPK_UczeStPodWart"), QStringLiteral("Data_PPK")},
         {{0.0, 0.0, none},
          {0.0, 0.0, none},
          {75.0, 100.0, QStringLiteral("2025-04-01")},
          {75.0, 100.0, QStringLiteral("2025-05-01")},
          {0.0, 0.0, none}}},
        {"PPK of the company, the contractor never in it",
         QDate(2025, 1, 10),
         2,
         [&](int) {
             Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2020-01-01')"),
                       {{QStringLiteral("f"), Current.Company}});
         },
         {QStringLiteral("PPK_PracStPodWart"), QStringLiteral("PPK_UczeStPodWart"), QStringLiteral("Data_PPK")},
         {{0.0, 0.0, none}, {0.0, 0.0, none}}},
        {"a request not to withhold advances from February to March",
         QDate(2025, 1, 10),
         4,
         [&](int p) {
             Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_OKRES_ZWOLNIENIA (ID_PRACOWNIKA, IDRodzaju, OdDnia, "
                                      "DoDnia) values (:p, 4, '2025-02-10', '2025-03-31')"),
                       {{QStringLiteral("p"), p}});
         },
         {QStringLiteral("Stosuj_WNNZNP"), QStringLiteral("Stosuj_WNNKU"), QStringLiteral("ZALICZKA_NA_PODATEK = 0")},
         {{0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 0}}},
        {"the young persons' exemption until the 26th birthday on 20 March",
         QDate(2025, 1, 25),
         3,
         [&](int p) {
             Db().Exec(QStringLiteral("update PRACOWNIK set DATA_URODZENIA = '1999-03-20' where ID_PRACOWNIKA = :p"),
                       {{QStringLiteral("p"), p}});
         },
         {QStringLiteral("Oblicz_0PITDM"), QStringLiteral("Wartosc_0PITDM")},
         {{1, 5000.0}, {1, 5000.0}, {0, 0.0}}},
        {"a statement without a reducing amount for 2024 and one of 300.00 for 2025",
         QDate(2024, 11, 10),
         3,
         [&](int p) {
             for (const auto& [year, amount] : {std::pair{2024, 0.0}, std::pair{2025, 300.0}})
                 Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values "
                                          "(:p, :r, 300, :a, 250)"),
                           {{QStringLiteral("p"), p}, {QStringLiteral("r"), year}, {QStringLiteral("a"), amount}});
         },
         {QStringLiteral("ODLICZENIE_OD_PODATKU")},
         {{0.0}, {0.0}, {300.0}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_employee = Employee(QStringLiteral("Zieliński"), QStringLiteral("Adam %1").arg(++number));
        // The company's PPK is the case's own.
        Db().Exec(QStringLiteral("delete from KP_PPK_FIRMA where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
        c.facts(m_employee);
        const Terms terms{c.start, 5000.00, false, c.instalments};
        const int contract = NewContract(terms, QStringLiteral("F/%1").arg(number),
                                         [&](TFUmowa& form) { form.BGeneruj->click(); });
        const QList<QVariantList> rows = Bills(contract, c.columns);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (qsizetype b = 0; b < rows.size(); ++b)
            for (qsizetype i = 0; i < c.columns.size(); ++i) {
                const QVariant& want = c.expected[b][i];
                const QVariant& got = rows[b][i];
                const std::string where = "bill " + std::to_string(b + 1) + ", " + c.columns[i].toStdString();
                if (want.isNull())
                    EXPECT_TRUE(got.isNull()) << where << ": " << got.toString().toStdString();
                else if (want.typeId() == QMetaType::QString)
                    EXPECT_EQ(got.toString().left(10), want.toString()) << where;
                else
                    EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << where;
            }
        // The instalment is the same every month: the bills' amounts due differ only by the
        // facts above.
        for (const double gross : Amounts(contract, QStringLiteral("BRUTTO")))
            EXPECT_DOUBLE_EQ(gross, 5000.00);
    }
}

TEST_F(ContractScheduleTest, RefusalsLeaveTheContractsBillsAsTheyWere)
{
    const QDate first =
        QDate::fromString(Db().Scalar(QStringLiteral("select min(DATA_OD) from kp_stawka_zus")).toString().left(10),
                          Qt::ISODate);
    ASSERT_TRUE(first.isValid());
    const struct
    {
        const char* name;
        Terms terms;
        bool posted;
        const char* message;
        std::function<void(TFUmowa&)> before;
    } cases[] = {
        {"a posted bill", {QDate(2025, 4, 7), 300.00, true, 3}, true,
         "Część rachunków została już zaksięgowana.\nNie można utworzyć harmonogramu. ", {}},
        {"costs by amount above the contract", {QDate(2025, 4, 7), 300.00, true, 3, true, 400.00}, false,
         "Koszty uzyskania dochodu określone kwotowo nie mogą być większe od kwoty umowy.", {}},
        {"no rates at a bill's date", {first.addMonths(-1), 300.00, true, 3}, false,
         "Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!",
         [this](TFUmowa&) { Ui->QueueAnswer(kReplace, IDYES); }},
        {"the question answered No", {QDate(2025, 4, 7), 300.00, true, 3}, false, nullptr,
         [this](TFUmowa&) { Ui->QueueAnswer(kReplace, IDNO); }},
    };
    int next = 90001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int bill = next++;
        TFUmowaB* list = OpenContracts();
        ASSERT_NE(list, nullptr);
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            Fill(form, c.terms, QStringLiteral("X/%1").arg(bill));
            PutBill(form.GetObjectID(), bill, QStringLiteral("X/1"), c.posted);
            if (c.message) Ui->ExpectMessage(QString::fromUtf8(c.message));
            if (c.before) c.before(form);
            form.BGeneruj->click();
            EXPECT_TRUE(form.isEnabled());
            EXPECT_EQ(Bills(form.GetObjectID(), {QStringLiteral("ID")}).size(), 1);
            EXPECT_EQ(Bills(form.GetObjectID(), {QStringLiteral("ID")}).value(0).value(0).toInt(), bill);
            Ui->QueueAnswer(kSaveChanges, IDNO);
            form.BAnuluj->click();
        });
        list->BInsert->click();
    }

    // No contractor: the box, then the contractor's choice.
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
        Fill(form, {QDate(2025, 4, 7), 300.00, true, 3}, QStringLiteral("N/1"), false);
        Ui->ExpectMessage(QStringLiteral("Nie wybrano pracownika..."));
        bool chosen = false;
        Ui->QueueForm<TFPracownikB>([&](TFPracownikB& chooser) {
            chosen = true;
            chooser.BClose->click();
        });
        form.BGeneruj->click();
        EXPECT_TRUE(chosen);
        EXPECT_FALSE(form.DBGrid->HasRows());
        Ui->QueueAnswer(kSaveChanges, IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();

    // A clerk without the right.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.Plac.UmZlec.Harmon.GenerHarm")});
        list = OpenContracts();
        ASSERT_NE(list, nullptr);
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            Fill(form, {QDate(2025, 4, 7), 300.00, true, 3}, QStringLiteral("N/2"));
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
            form.BGeneruj->click();
            EXPECT_FALSE(form.DBGrid->HasRows());
            Ui->QueueAnswer(kSaveChanges, IDNO);
            form.BAnuluj->click();
        });
        list->BInsert->click();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
}

TEST_F(ContractScheduleTest, AStoppedRunOrACancelledContractKeepsTheOldBills)
{
    const int contract = NewContract({QDate(2025, 4, 7), 300.00, true, 3}, QStringLiteral("K/1"),
                                     [&](TFUmowa& form) { form.BGeneruj->click(); });
    const QStringList before = Texts(contract, QStringLiteral("ID"));
    ASSERT_EQ(before.size(), 3);
    // "Anuluj" of the progress: nothing of the run is written.
    OpenContract(contract, [&](TFUmowa& form) {
        form.EIlosc_Rat->SetValue(5);
        Ui->QueueAnswer(kReplace, IDYES);
        Ui->QueueCancel();
        form.BGeneruj->click();
        EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("Numer")).size(), 3);
        EXPECT_EQ(Ui->Progresses().value(0), QStringLiteral("Harmonogram zapłat: Trwa tworzenie rachunków..."));
        Ui->QueueAnswer(kSaveChanges, IDNO);
        form.BAnuluj->click();
    });
    EXPECT_EQ(Texts(contract, QStringLiteral("ID")), before);
    // A run completed, then the contract cancelled: the old bills come back.
    OpenContract(contract, [&](TFUmowa& form) {
        form.EIlosc_Rat->SetValue(5);
        Ui->QueueAnswer(kReplace, IDYES);
        form.BGeneruj->click();
        EXPECT_EQ(GridColumnTexts(form.DBGrid, QStringLiteral("Numer")).size(), 5);
        Ui->QueueAnswer(kSaveChanges, IDNO);
        form.BAnuluj->click();
    });
    EXPECT_EQ(Texts(contract, QStringLiteral("ID")), before);
    // And kept with OK.
    OpenContract(contract, [&](TFUmowa& form) {
        form.EIlosc_Rat->SetValue(6);
        form.EKwota->SetValue(600.00);
        Ui->QueueAnswer(kReplace, IDYES);
        form.BGeneruj->click();
        form.BOK->click();
    });
    EXPECT_EQ(Amounts(contract, QStringLiteral("BRUTTO")), QList<double>(6, 100.0));
}

TEST_F(ContractScheduleTest, TheGrossFromANetIsFoundByTheRulesOfTheStartDate)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    const struct
    {
        const char* name;
        Terms terms;
        double net, gross, reached;
    } cases[] = {
        // Pension, disability, accident and health insurance, costs 20 %, rate 12.
        {"a net some gross pays", {QDate(2025, 4, 7)}, 722.53, 1000.00, 722.53},
        {"a net no gross pays: the nearest", {QDate(2025, 4, 7)}, 722.54, 1000.01, 722.54},
        {"no insurance", {QDate(2025, 4, 7), 0, true, 1, false, 0.0, false}, 1000.00, 1106.00, 1000.00},
        {"a start in 2021: the older rules", {QDate(2021, 4, 7), 0, true, 1, false, 0.0, false, false, true, 17},
         1000.00, 1157.00, 1000.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ui->QueueForm<TFUmowa>([&](TFUmowa& form) {
            Fill(form, c.terms, QStringLiteral("G/1"));
            form.ENetto->SetValue(c.net);
            form.BBrutto->click();
            EXPECT_TRUE(form.pbProgress->isHidden());
            EXPECT_DOUBLE_EQ(form.EKwota->Value(), c.gross);
            EXPECT_DOUBLE_EQ(form.ENetto->Value(), c.reached);
            EXPECT_FALSE(form.DBGrid->HasRows()) << "the search writes no bill";
            Ui->QueueAnswer(kSaveChanges, IDNO);
            form.BAnuluj->click();
        });
        list->BInsert->click();
    }
}

// A calculation whose nets never come near the target (every net 50 000 above the gross): the
// search ends on its own gross and states the net that gross really pays.
TEST(GrossFromNetSearch, NoCandidateNearTheTargetKeepsTheSearchsGrossWithItsNet)
{
    const auto far = [](double gross) { return gross + 50000.0; };
    const TBruttoZNetto found = SzukajBruttoZNetto(1000.00, far);
    EXPECT_DOUBLE_EQ(found.Netto, found.Brutto + 50000.0);
    EXPECT_DOUBLE_EQ(found.Brutto, TAlgoTools::Round(found.Brutto, 0.01));
}

} // namespace
