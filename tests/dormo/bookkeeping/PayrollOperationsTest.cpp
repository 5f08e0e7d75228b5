// Payroll, contribution and personal-data operations: employer PPK sums, the flat-rate health
// contribution, the lowest tax rate of a date, birth dates from PESEL numbers, the count of
// additional payroll components and an employee's relief.
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/Functions.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

TDateTime payrollDate(const char* iso)
{
    return *TDateTime::FromIsoText(QString::fromLatin1(iso));
}

using PayrollOperationsTest = FreshDatabase;

// --- employer's PPK contributions -----------------------------------------------------------------

// Two payroll lists and two contracts of companies 5 and 6, in the schema's own tables.
void createPayrollFixture(TADOConnection& db)
{
    db.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (5, 'Piąta'), (6, 'Szósta')"));
    db.Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY) values (1, 5), (2, 6)"));
    db.Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY) values (1, 6), (3, 5)"));
}

TEST_F(PayrollOperationsTest, PpkSumsTakeTheCompanysPositionsPaidOnTheDate)
{
    createPayrollFixture(Db());
    Db().Exec(QStringLiteral(
        "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, DATA_PPK, PPK_PracStPodWart, "
        "PPK_PracStDodWart) values "
        "(11, 1, 1, 1, '2024-03-01', 1234567.89, 10.00),"  // list of company 5
        "(12, 1, 1, 1, '2024-03-01', 0.02, 0),"            // no additional contribution
        "(13, 1, 1, 1, '2024-04-01', 500.00, 500.00),"     // paid on another day
        "(14, 1, 2, 1, '2024-03-01', 700.00, 700.00),"     // list of company 6
        "(15, 1, 1, 2, '2024-03-01', 800.00, 800.00),"     // contract 1 belongs to company 6
        "(16, 1, 3, 2, '2024-03-01', 40.10, 20.05),"       // contract of company 5
        "(17, 1, 3, 2, '2024-03-01', 0.01, 0.01)"));
    double listBasic = -1, listExtra = -1, contractBasic = -1, contractExtra = -1;
    QString ids;
    EXPECT_EQ(Dormos::PobierzSkladkiPPK(5, listBasic, listExtra, payrollDate("2024-03-01"), contractBasic, contractExtra, ids),
              QStringLiteral("(0,11,12)"));
    EXPECT_EQ(ids, QStringLiteral("(0,11,12)"));
    // Summed in double precision: a single-precision sum would lose the cent here.
    EXPECT_DOUBLE_EQ(listBasic, 1234567.91);
    EXPECT_DOUBLE_EQ(listExtra, 10.00);
    EXPECT_DOUBLE_EQ(contractBasic, 40.11);
    EXPECT_DOUBLE_EQ(contractExtra, 20.06);

    EXPECT_EQ(Dormos::PobierzSkladkiPPK(5, listBasic, listExtra, payrollDate("2024-05-01"), contractBasic, contractExtra, ids),
              QStringLiteral("(0)"));
    EXPECT_DOUBLE_EQ(listBasic + listExtra + contractBasic + contractExtra, 0.0);
}

TEST_F(PayrollOperationsTest, AFailedPpkReadIsNotTakenForZeroSums)
{
    // The positions' table out of reach (renamed; both engines let a table go under another name).
    Db().Exec(QStringLiteral("alter table KP_POZYCJA_LISTY_PLAC rename to KP_POZYCJA_LISTY_PLAC_X"));
    double a = 0, b = 0, c = 0, d = 0;
    QString ids;
    EXPECT_THROW(Dormos::PobierzSkladkiPPK(5, a, b, payrollDate("2024-03-01"), c, d, ids), Exception);
}

// --- flat-rate health contribution ----------------------------------------------------------------

struct HealthCase
{
    double revenue;
    double contributions;
    double base;
};

TEST_F(PayrollOperationsTest, FlatRateHealthBaseFollowsTheRevenueBands)
{
    // 2024: average pay of Q4 2023 7767.85 zł, health rate 9 %. Revenue that did not exceed
    // 60 000 zł (less contributions) gives 60 %, up to 300 000 zł 100 %, above it 180 %.
    const HealthCase cases[] = {
        {59999.99, 0.00, 4660.71},
        {60000.00, 0.00, 4660.71},
        {70000.00, 10000.00, 4660.71},
        {60000.01, 0.00, 7767.85},
        {300000.00, 0.00, 7767.85},
        {300000.01, 0.00, 13982.13},
    };
    for (const HealthCase& c : cases) {
        const double base = Dormos::ObliczPodstaweZdrowotnej(false, payrollDate("2024-05-01"), c.revenue, c.contributions);
        const double contribution =
            Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2024-05-01"), c.revenue, c.contributions);
        EXPECT_DOUBLE_EQ(TAlgoTools::Round(base, 0.01), c.base) << c.revenue << " - " << c.contributions;
        EXPECT_NEAR(contribution, c.base * 0.09, 1e-6) << c.revenue;
    }
    EXPECT_DOUBLE_EQ(TAlgoTools::Round(Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2024-05-01"), 300000.01, 0), 0.01),
                     1258.39);
    EXPECT_DOUBLE_EQ(TAlgoTools::Round(Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2022-01-01"), 1000, 0), 0.01),
                     335.94); // 60 % of 6221.04 at 9 %
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(PayrollOperationsTest, FlatRateHealthIsNothingBefore2022)
{
    EXPECT_DOUBLE_EQ(Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2021-12-31"), 100000, 0), 0.0);
    EXPECT_DOUBLE_EQ(Dormos::ObliczPodstaweZdrowotnej(false, payrollDate("2019-06-01"), 500000, 0), 0.0);
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(PayrollOperationsTest, FlatRateHealthStopsWithoutItsFigures)
{
    const QString noAveragePay = QStringLiteral(
        "Nie można kontynuować obliczeń, ponieważ nie wpisano do kartoteki stawek wspólnych wynagrodzenia "
        "przeciętnego za IV kwartał poprzedniego roku!");
    const QString noRate = QStringLiteral(
        "Nie można kontynuować obliczeń, ponieważ nie wpisano do kartoteki stawek wspólnych stawki ubezpieczenia "
        "zdrowotnego pobranego na bieżący rok.");
    // A year whose average pay of the fourth quarter is not entered.
    Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Za_IV_Kw = 0 where DATA_OD = '2026-01-01'"));
    Ui->QueueAnswer(QStringLiteral("Nie można kontynuować obliczeń, ponieważ nie wpisano do"), IDOK);
    EXPECT_DOUBLE_EQ(Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2026-02-01"), 100000, 0), 0.0);
    Db().Exec(QStringLiteral("update kp_stawka_zus set ZDROWOTNE_P = 0 where DATA_OD = '2025-01-01'"));
    Ui->QueueAnswer(QStringLiteral("Nie można kontynuować obliczeń, ponieważ nie wpisano do"), IDOK);
    EXPECT_DOUBLE_EQ(Dormos::ObliczPodstaweZdrowotnej(true, payrollDate("2025-02-01"), 100000, 0), 0.0);
    EXPECT_EQ(Ui->Messages(), (QStringList{noAveragePay, noRate}));
}

// --- lowest income-tax rate -----------------------------------------------------------------------

TEST_F(PayrollOperationsTest, TheLowestTaxRateFollowsTheFirstOfJuly2022)
{
    struct Case
    {
        double rate;
        const char* date;
        double expected;
    } cases[] = {
        {12, "2022-06-30", 17}, {17, "2022-06-30", 17}, {17, "2022-07-01", 12}, {12, "2022-07-01", 12},
        {17, "2026-01-01", 12}, {12, "2019-01-01", 17}, {32, "2022-06-30", 32}, {32, "2022-07-01", 32},
        {18, "2016-01-01", 18},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Dormos::StawkaPITWgDaty(c.rate, payrollDate(c.date)), c.expected) << c.rate << " at " << c.date;
}

// --- birth dates from PESEL numbers ---------------------------------------------------------------

TEST_F(PayrollOperationsTest, APeselGivesItsBirthDate)
{
    struct Case
    {
        const char* pesel;
        QDate born;
    } cases[] = {
        {"44051401359", QDate(1944, 5, 14)}, {"02270803624", QDate(2002, 7, 8)},
        {"02810100006", QDate(1802, 1, 1)},  {"040229", QDate(1904, 2, 29)},
        {"052315", QDate(2005, 3, 15)},      {"858104", QDate(1885, 1, 4)},
        {"0523150", QDate(2005, 3, 15)}, // still being typed: the check digit waits for the whole number
        {"02", QDate()},                     // too short to tell: nothing, silently
    };
    for (const Case& c : cases) {
        const TDateTime born = Dormos::DataUrodzeniaZPESEL(QString::fromLatin1(c.pesel));
        if (c.born.isValid())
            EXPECT_EQ(born.Date(), c.born) << c.pesel;
        else
            EXPECT_TRUE(born.IsEmpty()) << c.pesel;
    }
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(PayrollOperationsTest, AWrongPeselIsReportedAndGivesNoDate)
{
    const char* wrong[] = {
        "44051401358",  // check digit
        "020229",       // 29 February 1902
        "000229",       // 29 February 1900
        "441301",       // month 13
        "44A514",       // not a number
        "4405140135X",  // a letter in place of the check digit
        "440514013590", // too long
    };
    for (const char* pesel : wrong) {
        Ui->QueueAnswer(QStringLiteral("Uwaga! Prawdopodobnie numer PESEL"), IDOK);
        EXPECT_TRUE(Dormos::DataUrodzeniaZPESEL(QString::fromLatin1(pesel)).IsEmpty()) << pesel;
    }
    const QList<ScriptedUi::Shown>& shown = Ui->Requests();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Informacja"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Uwaga! Prawdopodobnie numer PESEL 44051401358 \r\n jest błędny !"));
}

// --- additional payroll components and reliefs -----------------------------------------------------

// Stand-ins for the payroll area's procedures, answering as each test sets them.
std::function<void(dormo::db::ProcedureCall&)>& componentTree()
{
    static std::function<void(dormo::db::ProcedureCall&)> body;
    return body;
}
std::map<int, bool>& reliefs()
{
    static std::map<int, bool> kinds;
    return kinds;
}
bool& reliefsFail()
{
    static bool fail = false;
    return fail;
}

class PayrollProceduresTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        const QStringList treeParameters = {QStringLiteral("@IDFirmy"),   QStringLiteral("@Data"),
                                            QStringLiteral("@Filtr"),     QStringLiteral("@IDListy"),
                                            QStringLiteral("@IDPozycji"), QStringLiteral("@Zliczaj")};
        dormo::db::RegisterProcedure({QStringLiteral("KP_SD_DrzewoUzycia"), treeParameters,
                                      [](dormo::db::ProcedureCall& call) { componentTree()(call); }});
        dormo::db::RegisterProcedure(
            {QStringLiteral("KP_P_CzyUlga"),
             {QStringLiteral("@IDPracownika"), QStringLiteral("@Data"), QStringLiteral("@Rodzaj")},
             [](dormo::db::ProcedureCall& call) {
                 if (reliefsFail()) throw EADOError(QStringLiteral("relief read failed"));
                 EXPECT_EQ(call.IntArg(QStringLiteral("@IDPracownika")), 77);
                 EXPECT_EQ(call.Arg(QStringLiteral("@Data")).value<TDateTime>().Date(), QDate(2024, 3, 1));
                 dormo::db::RowSet rows;
                 rows.columns = {QStringLiteral("WYNIK")};
                 rows.AddRow({reliefs()[int(call.IntArg(QStringLiteral("@Rodzaj")))] ? 1 : 0});
                 call.Results.push_back(std::move(rows));
             }});
        reliefs().clear();
        reliefsFail() = false;
    }
};

TEST_F(PayrollProceduresTest, TheComponentCountComesFromTheUsageTree)
{
    QVariantList received;
    componentTree() = [&received](dormo::db::ProcedureCall& call) {
        for (const QString& name : {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Filtr"),
                                    QStringLiteral("@IDListy"), QStringLiteral("@IDPozycji"), QStringLiteral("@Zliczaj")})
            received.append(call.Arg(name));
        dormo::db::RowSet rows;
        rows.columns = {QStringLiteral("ILE")};
        rows.AddRow({3});
        call.Results.push_back(std::move(rows));
    };
    EXPECT_EQ(Dormos::PoliczUzycieSkladnikowDodatkowych(5, 120, 0, payrollDate("2024-03-01")), 3);
    ASSERT_EQ(received.size(), 6);
    EXPECT_EQ(received[0].toInt(), 5);
    EXPECT_EQ(received[1].value<TDateTime>().Date(), QDate(2024, 3, 1));
    EXPECT_EQ(received[2].toString(), QString());
    EXPECT_EQ(received[3].toInt(), 120);
    EXPECT_EQ(received[4].toInt(), 0);
    EXPECT_EQ(received[5].toInt(), 1);

    componentTree() = [](dormo::db::ProcedureCall&) {}; // no rows
    EXPECT_EQ(Dormos::PoliczUzycieSkladnikowDodatkowych(5, 120, 7, payrollDate("2024-03-01")), 0);
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(PayrollProceduresTest, AFailedComponentCountIsShownAndCountsNothing)
{
    componentTree() = [](dormo::db::ProcedureCall&) { throw EADOError(QStringLiteral("tree failed")); };
    Ui->QueueAnswer(QStringLiteral("Błąd podczas zliczania ilości składników dodatkowych list"), IDOK);
    EXPECT_EQ(Dormos::PoliczUzycieSkladnikowDodatkowych(5, 120, 0, payrollDate("2024-03-01")), 0);
    ASSERT_EQ(Ui->Requests().size(), 1);
    EXPECT_EQ(Ui->Requests()[0].caption, QStringLiteral("Informacja"));
    EXPECT_EQ(Ui->Requests()[0].text,
              QStringLiteral("Błąd podczas zliczania ilości składników dodatkowych list płac w firmie.\r\ntree failed"));
}

TEST_F(PayrollProceduresTest, TheFirstReliefThatAppliesIsTheEmployees)
{
    struct Case
    {
        std::map<int, bool> kinds;
        int expected;
    } cases[] = {
        {{}, -1},
        {{{0, true}}, 0},
        {{{1, true}, {2, true}}, 1},
        {{{2, true}, {3, true}}, 2},
        {{{3, true}}, 3},
    };
    for (const Case& c : cases) {
        reliefs() = c.kinds;
        EXPECT_EQ(Dormos::PobierzUlgiPracownika(77, payrollDate("2024-03-01")), c.expected);
    }
    reliefsFail() = true;
    EXPECT_THROW(Dormos::PobierzUlgiPracownika(77, payrollDate("2024-03-01")), EADOError);
}

} // namespace
