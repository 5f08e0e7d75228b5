// The figures every payroll position and contract bill is computed from, in a company a user
// works in: the social contributions with their per-diem floor and the capped sickness base,
// the tax and benefit look-ups, the sums of additional components, the PPK contributions as the
// employee card's "PPK" tab keeps and shows them, and the "Velmo PPK" command.
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/PPKKwoty.h"
#include "dormo/payroll/PPKPracownika.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/payroll/VelmoPPK.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

TDateTime day(int year, int month, int d)
{
    return TDateTime(QDate(year, month, d));
}

class PayrollCalcTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollRates();
        SignedInCompany::SetUp();
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    int Employee(const QString& surname = QStringLiteral("Nowak"))
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, :n, "
                                 "'Jan')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), surname}});
        return id;
    }
    void List(int id, const char* date)
    {
        Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("L%1").arg(id)},
                   {QStringLiteral("d"), QString::fromLatin1(date)}});
    }
    // A position of a list (kind 1) or a bill of a contract (kind 2, dated billDate), with the
    // columns given as "COLUMN" = value.
    void Row(int id, int employee, int header, int kind, const char* billDate, const QVariantMap& columns = {})
    {
        QString names = QStringLiteral("ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, RACHUNEK_DATA");
        QString values = QStringLiteral(":id, :p, :h, :k, :d");
        QVariantMap params{{QStringLiteral("id"), id},
                           {QStringLiteral("p"), employee},
                           {QStringLiteral("h"), header},
                           {QStringLiteral("k"), kind},
                           {QStringLiteral("d"), billDate ? QVariant(QString::fromLatin1(billDate))
                                                          : QVariant(QMetaType(QMetaType::QString))}};
        int n = 0;
        for (auto it = columns.begin(); it != columns.end(); ++it, ++n) {
            names += QStringLiteral(", ") + it.key();
            values += QStringLiteral(", :c%1").arg(n);
            params.insert(QStringLiteral("c%1").arg(n), it.value());
        }
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (") + names + QStringLiteral(") values (") + values +
                      u')',
                  params);
    }
    void Forecast(double amount, const char* from, const char* to)
    {
        Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Prognozowane = :w where DATA_OD >= :od and "
                                 "DATA_OD < :do"),
                  {{QStringLiteral("w"), amount},
                   {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("do"), QString::fromLatin1(to)}});
    }
    void CompanyInPpk(const char* from)
    {
        Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, :d)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), QString::fromLatin1(from)}});
    }
    void Participant(int employee, const char* from, double reduced, double employerExtra = 0.0)
    {
        Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA, obnizona_uczestnika, "
                                 "dodatkowa_pracodawcy) values (:p, :d, :o, :dp)"),
                  {{QStringLiteral("p"), employee},
                   {QStringLiteral("d"), QString::fromLatin1(from)},
                   {QStringLiteral("o"), reduced},
                   {QStringLiteral("dp"), employerExtra}});
    }
    TFPracownikB* OpenEmployees()
    {
        RunCommand(QStringLiteral("mPracownicy"));
        return OpenedList<TFPracownikB>(TFPracownik::Kind);
    }
    // Opens the employee's card from the list, runs the step on its "PPK" tab, then presses OK.
    void OnPpkTab(int employee, const std::function<void(TFPracownik&, TFrPPKPracownika&)>& step)
    {
        TFPracownikB* list = OpenEmployees();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(employee));
        Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
            card.PageControl->setCurrentWidget(card.PageControl->findChild<QWidget*>(QStringLiteral("tsPPK")));
            step(card, *card.frPPK);
            card.BOK->click();
        });
        list->BUpdate->click();
    }

    struct Contributions
    {
        double PUCW = 0, PUER = 0, PUZD = 0, SEP = 0, SEU = 0, SRP = 0, SRU = 0, SCU = 0, SWP = 0, base = 0;
    };
    Contributions Zus(int position, int employee, TDateTime date, double gross, double opk = -1.0, double perDiem = 0.0,
                      bool sicknessCapped = false, bool social = true, bool sicknessAccident = true)
    {
        Contributions c;
        ObliczSkladkiZUS(position, -1, employee, date, social, social, sicknessAccident, true, sicknessAccident, gross, opk,
                         c.PUCW, c.PUER, c.PUZD, c.SEP, c.SEU, c.SRP, c.SRU, c.SCU, c.SWP, c.base, perDiem, sicknessCapped);
        return c;
    }

    int m_next = 800;
};

// ---- social contributions ----------------------------------------------------------------------

TEST_F(PayrollCalcTest, ContributionsOfAPositionFollowItsInsurancesAndTheReducedPensionBase)
{
    const int employee = Employee();
    struct Case
    {
        const char* what;
        double gross, opk;
        bool social, sicknessAccident;
        double PUCW, PUER, SEP, SRP, SRU, SCU, SWP;
    };
    // 2025: pension 19.52 % in halves, disability 6.50 % + 1.50 %, sickness 2.45 %, accident 1.67 %.
    const Case cases[] = {
        {"all insurances", 6000.00, -1, true, true, 6000.00, 6000.00, 585.60, 390.00, 90.00, 147.00, 100.20},
        {"pension base reduced to 0", 6000.00, 0, true, true, 6000.00, 0.00, 0.00, 0.00, 0.00, 147.00, 100.20},
        {"pension base reduced to 2000", 6000.00, 2000, true, true, 6000.00, 2000.00, 195.20, 130.00, 30.00, 147.00,
         100.20},
        {"no sickness or accident insurance", 6000.00, -1, true, false, 0.00, 6000.00, 585.60, 390.00, 90.00, 0.00, 0.00},
        {"no pension or disability insurance", 6000.00, -1, false, true, 6000.00, 0.00, 0.00, 0.00, 0.00, 147.00, 100.20},
        {"nothing paid", 0.00, -1, true, true, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Contributions z = Zus(0, employee, day(2025, 3, 31), c.gross, c.opk, 0.0, false, c.social, c.sicknessAccident);
        EXPECT_DOUBLE_EQ(z.PUCW, c.PUCW);
        EXPECT_DOUBLE_EQ(z.PUER, c.PUER);
        EXPECT_DOUBLE_EQ(z.SEP, c.SEP);
        EXPECT_DOUBLE_EQ(z.SEU, c.SEP);
        EXPECT_DOUBLE_EQ(z.SRP, c.SRP);
        EXPECT_DOUBLE_EQ(z.SRU, c.SRU);
        EXPECT_DOUBLE_EQ(z.SCU, c.SCU);
        EXPECT_DOUBLE_EQ(z.SWP, c.SWP);
    }
}

TEST_F(PayrollCalcTest, ADriversPerDiemLowersTheBaseAtMostDownToTheForecastPay)
{
    const int employee = Employee();
    Forecast(7000.00, "2025-01-01", "2026-01-01");
    const struct
    {
        double gross, base;
    } cases[] = {{12000.00, 9000.00}, {9000.00, 7000.00}, {6500.00, 6500.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gross);
        const Contributions z = Zus(0, employee, day(2025, 6, 30), c.gross, -1, 3000.00);
        EXPECT_DOUBLE_EQ(z.base, c.base);
        EXPECT_DOUBLE_EQ(z.PUCW, c.base);
        EXPECT_DOUBLE_EQ(z.PUER, c.base);
    }
}

TEST_F(PayrollCalcTest, CappedSicknessTakesWhatTheMonthsOtherListsAndBillsLeftOfTwoAndAHalfForecastPays)
{
    // 2025: forecast pay 8673.00, so the sickness base of a month ends at 21 682.50.
    const int employee = Employee();
    const int other = Employee(QStringLiteral("Inny"));
    List(7, "2025-05-31");
    Row(1, employee, 7, 1, nullptr, {{QStringLiteral("PUCW"), 8000.00}});           // May's list
    Row(2, employee, 3, 2, "2025-05-10", {{QStringLiteral("PUCW"), 12000.00}});     // a bill of May
    Row(3, employee, 7, 2, "2025-04-30", {{QStringLiteral("PUCW"), 5000.00}});      // April's bill, header id 7
    Row(4, other, 3, 2, "2025-05-12", {{QStringLiteral("PUCW"), 5000.00}});         // another person
    Row(5, employee, 3, 2, "2025-05-20", {{QStringLiteral("PUCW"), 6000.00}});      // the bill calculated

    EXPECT_DOUBLE_EQ(SumaPUCWInnychPozycji(employee, 5, day(2025, 5, 20)), 20000.00);
    const Contributions z = Zus(5, employee, day(2025, 5, 20), 6000.00, -1, 0.0, true);
    EXPECT_DOUBLE_EQ(z.PUCW, 6000.00);
    EXPECT_DOUBLE_EQ(z.SCU, 41.22); // 2.45 % of 1682.50
    EXPECT_DOUBLE_EQ(z.SWP, 100.20);

    Row(6, employee, 3, 2, "2025-05-25", {{QStringLiteral("PUCW"), 2000.00}});
    EXPECT_DOUBLE_EQ(Zus(5, employee, day(2025, 5, 20), 6000.00, -1, 0.0, true).SCU, 0.00);
    // Without the cap the whole base pays.
    EXPECT_DOUBLE_EQ(Zus(5, employee, day(2025, 5, 20), 6000.00).SCU, 147.00);
}

// ---- look-ups ----------------------------------------------------------------------------------

TEST_F(PayrollCalcTest, TaxReducingAmountsCostsAndLimitsOfTheYear)
{
    const int plain = Employee();
    const int halved = Employee(QStringLiteral("Połowa"));
    const int statement2022 = Employee(QStringLiteral("Wniosek"));
    Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values "
                             "(:h, 2024, 150, 100, 300), (:s, 2022, 300, 300, null)"),
              {{QStringLiteral("h"), halved}, {QStringLiteral("s"), statement2022}});
    const struct
    {
        const char* what;
        int employee;
        bool contract;
        TDateTime date;
        double amount;
    } cases[] = {
        {"no statement in 2025: a twelfth of 3600", plain, false, day(2025, 3, 15), 300.00},
        {"a 2024 statement of 150 used in 2025", halved, false, day(2025, 3, 15), 150.00},
        {"the statement's amount for contracts", halved, true, day(2025, 3, 15), 100.00},
        {"no statement in the first half of 2022: a twelfth of 5100", plain, false, day(2022, 3, 15), 425.00},
        {"a 2022 statement of 300 in June 2022", statement2022, false, day(2022, 6, 30), 425.00},
        {"a 2022 statement from July 2022", statement2022, false, day(2022, 7, 1), 300.00},
        {"no statement in 2021: a twelfth of 525.12", plain, false, day(2021, 5, 10), 43.76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(KwotaZmniejszajacaPodatek(c.employee, c.contract, c.date), c.amount);
    }

    EXPECT_DOUBLE_EQ(KosztyPodwyzszonePIT2(plain, day(2025, 1, 31)), 250.00);
    EXPECT_DOUBLE_EQ(KosztyPodwyzszonePIT2(halved, day(2025, 1, 31)), 300.00);
    EXPECT_DOUBLE_EQ(KosztyPodwyzszonePIT2(statement2022, day(2025, 1, 31)), 0.00);

    // The limit's table: 85 528 zł from 2020, not first from 2021.
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2020), 85528.00);
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2021), 85528.00);
    EXPECT_DOUBLE_EQ(LimitPrzychoduZwolnienia(2025), 85528.00);
    EXPECT_DOUBLE_EQ(WspolczynnikDietyMobilnej(day(2023, 8, 18)), 0.3);
    EXPECT_DOUBLE_EQ(WspolczynnikDietyMobilnej(day(2023, 8, 19)), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(WynagrodzeniePrognozowaneZUS(day(2025, 2, 1)), 8673.00);
}

TEST_F(PayrollCalcTest, TheContractReducingAmountLeftInAMonthNeverGoesBelowZero)
{
    const int employee = Employee();
    Row(1, employee, 3, 2, "2025-04-05", {{QStringLiteral("ODLICZENIE_OD_PODATKU"), 100.00}});
    EXPECT_DOUBLE_EQ(PozostaleOdliczenieOdPodatku(employee, day(2025, 4, 30)), 200.00);
    Row(2, employee, 3, 2, "2025-04-25", {{QStringLiteral("ODLICZENIE_OD_PODATKU"), 250.00}});
    // A list position of the month is no bill, and a bill of March is another month.
    List(9, "2025-04-30");
    Row(3, employee, 9, 1, nullptr, {{QStringLiteral("ODLICZENIE_OD_PODATKU"), 300.00}});
    Row(4, employee, 3, 2, "2025-03-31", {{QStringLiteral("ODLICZENIE_OD_PODATKU"), 300.00}});
    EXPECT_DOUBLE_EQ(PozostaleOdliczenieOdPodatku(employee, day(2025, 4, 1)), 0.00);
    EXPECT_DOUBLE_EQ(PozostaleOdliczenieOdPodatku(employee, day(2025, 3, 1)), 0.00);
    EXPECT_DOUBLE_EQ(PozostaleOdliczenieOdPodatku(employee, day(2025, 5, 1)), 300.00);
}

TEST_F(PayrollCalcTest, TheScaleRateIsTheBracketTheYearsBasesReach)
{
    const int employee = Employee();
    List(1, "2025-01-31");
    Row(1, employee, 1, 1, nullptr, {{QStringLiteral("POOP"), 60000.00}});
    Row(2, employee, 3, 2, "2025-02-10", {{QStringLiteral("POOP"), 50000.00}});
    Row(3, employee, 3, 2, "2024-12-10", {{QStringLiteral("POOP"), 90000.00}}); // another year
    EXPECT_DOUBLE_EQ(StawkaPDPracownika(employee, 2025, 3, 10000.00), 12.0);
    EXPECT_DOUBLE_EQ(StawkaPDPracownika(employee, 2025, 3, 10001.00), 32.0);
    // The bills of the month itself are not counted before it.
    EXPECT_DOUBLE_EQ(StawkaPDPracownika(employee, 2025, 2, 50000.00), 12.0);
    EXPECT_DOUBLE_EQ(StawkaPDPracownika(employee, 2021, 6, 1000.00), 17.0);
}

TEST_F(PayrollCalcTest, AFailedLookUpStopsTheCalculationInsteadOfReadingAsZero)
{
    const int employee = Employee();
    Db().Exec(QStringLiteral("drop table KP_PRACOWNIK_PIT2"));
    EXPECT_THROW(KwotaZmniejszajacaPodatek(employee, false, day(2025, 3, 15)), Exception);
    EXPECT_THROW(KosztyPodwyzszonePIT2(employee, day(2025, 3, 15)), Exception);
    Db().Exec(QStringLiteral("drop view KP_V_POZYCJE_LP"));
    EXPECT_THROW(SumaPUCWInnychPozycji(employee, 0, day(2025, 3, 15)), Exception);
    EXPECT_THROW(Zus(0, employee, day(2025, 3, 15), 6000.00, -1, 0.0, true), Exception);
    EXPECT_THROW(StawkaPDPracownika(employee, 2025, 3, 1000.00), Exception);
}

TEST_F(PayrollCalcTest, BenefitSumsOfAPositionByGroupAndByTheCompanysSettlementKind)
{
    const int employee = Employee();
    List(4, "2025-06-30");
    Row(40, employee, 4, 1, nullptr);
    Db().Exec(QStringLiteral("insert into kp_swiadczenie (ID, ID_POZYCJI_LISTY_PLAC, KOD_SWIADCZENIA, KWOTA) values "
                             "(1, 40, '331', 500.10), (2, 40, '332', 20.00), (3, 40, '313', 300.00), "
                             "(4, 40, '311', 1000.00), (5, 40, '321', 0.01)"));
    SumySwiadczen sums;
    // No settlement kind recorded reads as a payer of benefits.
    SumySwiadczenPozycji(40, sums);
    EXPECT_TRUE(sums.Policzone);
    EXPECT_DOUBLE_EQ(sums.KwotaSWW, 520.10);
    EXPECT_DOUBLE_EQ(sums.KwotaPozaSWW, 300.01);
    EXPECT_DOUBLE_EQ(sums.KwotaZM, 1000.00);
    EXPECT_DOUBLE_EQ(sums.KwotaBezKUP, 1300.01);
    // Before 1 July 2022 the maternity allowance is not summed apart.
    SumySwiadczenPozycji(40, sums, day(2022, 6, 30));
    EXPECT_DOUBLE_EQ(sums.KwotaZM, 0.00);
    EXPECT_DOUBLE_EQ(sums.KwotaPozaSWW, 300.01);

    Db().Exec(QStringLiteral("insert into KP_RCA_HISTORIA (IDFirmy, DataOd, Powyzej20Prac) values (:f, '2025-01-01', 0)"),
              {{QStringLiteral("f"), Current.Company}});
    SumySwiadczenPozycji(40, sums);
    EXPECT_DOUBLE_EQ(sums.KwotaSWW, 520.10);
    EXPECT_DOUBLE_EQ(sums.KwotaPozaSWW, 0.00);
    EXPECT_DOUBLE_EQ(sums.KwotaZM, 0.00);
    EXPECT_DOUBLE_EQ(sums.KwotaBezKUP, 1300.01);
}

TEST_F(PayrollCalcTest, TheBenefitCodesOfEachGroupComeFromTheZusCodeList)
{
    const auto codes = [this](const char* group) {
        QStringList found;
        dormo::db::Recordset rows = Db().Query(
            QStringLiteral("select KOD || ':' || WylaczenieKUP from KP_ZUS_KODY_SWIADCZEN where GRUPA = :g order by KOD"),
            {{QStringLiteral("g"), QString::fromLatin1(group)}});
        for (; rows && !rows->AtEnd(); rows->Next())
            found << rows->Value(0).toString();
        return found.join(u' ');
    };
    // The employer's own sick pay of art. 92 Kodeksu pracy with its corrections carries costs; the
    // benefits of social insurance are revenue of other sources, without them.
    EXPECT_EQ(codes("SWW"), QStringLiteral("331:0 332:0 333:0 334:0 335:0 336:0 337:0 338:0"));
    EXPECT_EQ(codes("ZM"), QStringLiteral("311:1 312:1 319:1 320:1 327:1 328:1"));
    EXPECT_EQ(codes("~SWW"), QStringLiteral("313:1 314:1 315:1 316:1 321:1 322:1 350:1 351:1 352:1 353:1"));
}

// ---- additional components ---------------------------------------------------------------------

TEST_F(PayrollCalcTest, SumsOfAdditionalComponentsByKindAndOptionBits)
{
    const int employee = Employee();
    List(5, "2025-06-30");
    Row(50, employee, 5, 1, nullptr);
    Row(51, employee, 3, 2, "2025-06-30");
    // Types: 1 social insurance and 50 % costs (2 + 64), 2 social insurance only, 3 the youth
    // relief (16), 4 the reliefs 4D (32), 5 an equivalent without options, its multiplier unset.
    Db().Exec(QStringLiteral("insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyZUS_S, CzyKUP50, CzyU26, "
                             "Czy3U) values (1, :f, 'Twórcze', 10000, 1, 1, 1, 0, 0), (2, :f, 'Premia', 10000, 2, 1, 0, 0, 0), "
                             "(3, :f, 'Dodatek U26', 10000, 1, 0, 0, 1, 0), (4, :f, 'Dodatek 4D', 10000, 1, 0, 0, 0, 1), "
                             "(5, :f, 'Ekwiwalent', 50000, null, 0, 0, 0, 0)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_SD_PLP (ID, ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, MNOZNIK_01) values "
                             "(1, 50, 1, 10000, 1000, 1), (2, 50, 2, 10000, 100, 1.5), (3, 50, 3, 10000, 40, 1), "
                             "(4, 50, 4, 10000, 8, 1), (5, 50, 5, 50000, 7, null), (6, 51, 2, 10000, 999, 1)"));
    std::uint64_t mask = 0;
    const struct
    {
        const char* what;
        int position, kind, mode;
        std::uint64_t mask;
        double sum;
    } cases[] = {
        {"both bits required (66)", 50, 0, 0, MaskaOpcjiSD(mask, 66, 0), 1000.00},
        {"social insurance (2), any kind", 50, 0, 0, MaskaOpcjiSD(mask, 2, 0), 1300.00},
        {"required 0, excluded 48: neither relief", 50, 0, 0, MaskaOpcjiSD(mask, 0, 48), 1307.00},
        {"kind 12345 is every kind", 50, 12345, 0, MaskaOpcjiSD(mask, 0, 0), 1355.00},
        {"equivalents only, null multipliers count 1", 50, kRodzajEkwiwalent, 0, MaskaOpcjiSD(mask, 0, 0), 7.00},
        {"none of the relief bits (mode 1)", 50, kRodzajWynagrodzenie, 1, MaskaOpcjiSD(mask, 48, 0), 1300.00},
        {"any relief bit (mode 2)", 50, kRodzajWynagrodzenie, 2, MaskaOpcjiSD(mask, 48, 0), 48.00},
        {"a bill has no components", 51, 0, 0, MaskaOpcjiSD(mask, 0, 0), 0.00},
        {"a position not stored", 999, 0, 0, MaskaOpcjiSD(mask, 0, 0), 0.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(SumaSkladnikowDodatkowych(c.position, c.kind, c.mode, c.mask), c.sum);
    }
    EXPECT_DOUBLE_EQ(SkladnikiDodatkoweWezel(0, 50, 0, 3, QStringLiteral("coalesce(CzyU26, 0) = 1")), 40.00);

    dormo::db::Recordset rows = ZestawienieSkladnikowDodatkowych(kRodzajWynagrodzenie, 50, 2);
    QStringList listed;
    for (; rows && !rows->AtEnd(); rows->Next())
        listed << rows->Value(0).toString() + u'=' + QString::number(rows->Value(3).toDouble());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Twórcze=1000"), QStringLiteral("Premia=300")}));
    EXPECT_EQ(ZestawienieSkladnikowDodatkowych(0, 51, 0), nullptr);
}

TEST_F(PayrollCalcTest, AFailedComponentsReadStopsTheCalculationAfterItsMessage)
{
    const int employee = Employee();
    List(5, "2025-06-30");
    Row(50, employee, 5, 1, nullptr);
    Db().Exec(QStringLiteral("drop view KP_V_SD_PLP"));
    // The id -1 asks nothing, so nothing fails.
    EXPECT_DOUBLE_EQ(SumaSkladnikowDodatkowych(-1, 0, 0, 2), 0.0);
    Ui->ExpectMessage(QStringLiteral("Wystąpił błąd podczas pobierania wartości dodatkowych pozycji listy płac nr 50\r\n "));
    EXPECT_THROW(SumaSkladnikowDodatkowych(50, 0, 0, 2), EAbort);
    // The contributions of the position stop with it instead of going on without the components.
    Ui->ExpectMessage(QStringLiteral("Wystąpił błąd podczas pobierania wartości dodatkowych pozycji listy płac nr 50"));
    EXPECT_THROW(Zus(50, employee, day(2025, 6, 30), 6000.00), EAbort);
}

// ---- the calculation record --------------------------------------------------------------------

TEST_F(PayrollCalcTest, TheRecordStartsClearedCopiesEveryFieldAndLoadsThe2021RatesOnce)
{
    TParametryRozliczenia record;
    EXPECT_EQ(record.ID, -1);
    EXPECT_EQ(record.ID_PLP, 0);
    EXPECT_FALSE(record.CzyZasady2021());
    EXPECT_FALSE(record.Chorobowe);
    EXPECT_DOUBLE_EQ(record.Stawki.Emerytalne, 0.0);

    record.PlacaZasadnicza = 4000;
    record.PremiaMiesieczna = 500;
    record.PremiaInnaKwota = 100;
    record.PracaGodzinowaKwota = 250;
    record.PracaGodzinowaIlosc = 10;
    record.PracaGodzinowaStawka = 25;
    record.UrlopWypoczynkowyKwota = 150;
    record.SkladnikNieObjetyZUS = 70;
    record.SumySwiadczen.KwotaSWW = 11;
    record.SumySwiadczen.KwotaPozaSWW = 22;
    record.SumySwiadczen.KwotaZM = 33;
    EXPECT_DOUBLE_EQ(record.WynagrodzenieZasadnicze(), 5000.0);
    EXPECT_DOUBLE_EQ(record.BruttoZeSwiadczeniamiZM(), 5103.0);
    EXPECT_DOUBLE_EQ(record.WynagrodzenieBrutto(), 5103.0);

    // The 2021 rules take the rates of the last day of 2021: health still deductible at 7.75 %.
    record.Data = day(2025, 3, 31);
    record.UstawZasady2021(true);
    EXPECT_DOUBLE_EQ(record.Stawki.Zdrowotne_O, 7.75);
    Db().Exec(QStringLiteral("update kp_stawka_zus set ZDROWOTNE_O = 1"));
    record.UstawZasady2021(true);
    EXPECT_DOUBLE_EQ(record.Stawki.Zdrowotne_O, 7.75);

    record.DanePPK.PodstawowaPracodawcy = {1.5, 75.0};
    record.ID_PLP = 17;
    TParametryRozliczenia copy;
    copy.Data = day(2020, 1, 1);
    TParametryRozliczenia::Kopiuj(copy, record);
    EXPECT_EQ(copy.ID_PLP, 17);
    EXPECT_DOUBLE_EQ(copy.WynagrodzenieBrutto(), 5103.0);
    EXPECT_DOUBLE_EQ(copy.DanePPK.PodstawowaPracodawcy.Wartosc, 75.0);
    EXPECT_TRUE(copy.CzyZasady2021());
    EXPECT_EQ(copy.Data, record.Data);
    EXPECT_DOUBLE_EQ(copy.Stawki.Emerytalne, 19.52);

    // Cleared again, the record has its reset values and no 2021 rules.
    record.Wyczysc();
    EXPECT_EQ(record.ID, -1);
    EXPECT_DOUBLE_EQ(record.WynagrodzenieBrutto(), 0.0);
    EXPECT_FALSE(record.CzyZasady2021());
    EXPECT_EQ(record.Data, TDateTime());
}

// ---- PPK ---------------------------------------------------------------------------------------

TEST_F(PayrollCalcTest, PpkContributionsByTheRulesOfTheParticipantAndTheCompany)
{
    // 2025: minimum pay 4666.00, so the reduced contribution applies up to 5599.20.
    const int employee = Employee();
    const int other = Employee(QStringLiteral("Bez PPK"));
    CompanyInPpk("2025-01-01");
    Participant(employee, "2025-02-01", 0.5);
    EXPECT_DOUBLE_EQ(WynagrodzenieMinimalne(day(2025, 3, 31)), 4666.00);

    const struct
    {
        const char* what;
        int employee;
        TDateTime date;
        double pay, employer, participant, participantPercent;
        bool reduced;
    } cases[] = {
        {"at the limit the reduced 0.5 %", employee, day(2025, 3, 31), 5599.20, 83.99, 28.00, 0.5, true},
        {"above it the basic 2 %", employee, day(2025, 3, 31), 5599.21, 83.99, 111.98, 2.0, false},
        {"1.5 % of 3333.33", employee, day(2025, 3, 31), 3333.33, 50.00, 16.67, 0.5, true},
        {"not yet enrolled", employee, day(2025, 1, 31), 5000.00, 0.00, 0.00, 0.0, false},
        {"no participant", other, day(2025, 3, 31), 5000.00, 0.00, 0.00, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDanePPK data;
        PobierzDanePPK(data, c.employee, c.pay, c.date);
        EXPECT_DOUBLE_EQ(data.PodstawowaPracodawcy.Wartosc, c.employer);
        EXPECT_DOUBLE_EQ(SkladkaPodstawowaUczestnikaPPK(data).Wartosc, c.participant);
        EXPECT_DOUBLE_EQ(SkladkaPodstawowaUczestnikaPPK(data).Procent, c.participantPercent);
        EXPECT_EQ(data.CzyObnizona, c.reduced);
    }
    EXPECT_EQ(MiesiacSkladkiPracodawcyPPK(employee, day(2025, 3, 31)), day(2025, 4, 1));
    EXPECT_EQ(MiesiacSkladkiPracodawcyPPK(other, day(2025, 3, 31)), TDateTime());

    // A company not in PPK at the date pays nothing, whoever is enrolled.
    Db().Exec(QStringLiteral("update KP_PPK_FIRMA set DATA_OD = '2025-04-01'"));
    TDanePPK data;
    PobierzDanePPK(data, employee, 5000.00, day(2025, 3, 31));
    EXPECT_DOUBLE_EQ(data.PodstawowaPracodawcy.Wartosc + data.PodstawowaUczestnika.Wartosc, 0.0);
    EXPECT_DOUBLE_EQ(data.PodstawowaPracodawcy.Procent, 0.0);
    EXPECT_EQ(MiesiacSkladkiPracodawcyPPK(employee, day(2025, 3, 31)), TDateTime());
}

TEST_F(PayrollCalcTest, TheMonthsEmployerPpkSumsNeverGoBelowZeroAndTakeTheCurrentRowOnlyWithItsPpkMonth)
{
    const int employee = Employee();
    CompanyInPpk("2025-01-01");
    Participant(employee, "2025-01-01", 0.0, 1.0);
    List(8, "2025-05-31");
    List(9, "2025-04-30");
    // Employer's contributions of May (their PPK month), and what rows of May took as revenue.
    Row(1, employee, 8, 1, nullptr,
        {{QStringLiteral("DATA_PPK"), QStringLiteral("2025-05-01")}, {QStringLiteral("PPK_PracStPodWart"), 60.00},
         {QStringLiteral("PPK_PracStDodWart"), 40.00}});
    Row(2, employee, 9, 1, nullptr,
        {{QStringLiteral("PPK_POOP_P"), 15.00}, {QStringLiteral("PPK_POOP_D"), 5.00}}); // April's list
    Row(3, employee, 8, 1, nullptr, {{QStringLiteral("PPK_POOP_P"), 20.00}, {QStringLiteral("PPK_POOP_D"), 10.00}});
    Row(4, employee, 3, 2, "2025-05-10",
        {{QStringLiteral("DATA_PPK"), QStringLiteral("2025-05-01")}, {QStringLiteral("PPK_PracStPodWart"), 500.00}});

    // Statements may ask the first day of a row's month of the database too.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_BeginOfMonth(RACHUNEK_DATA) from KP_POZYCJA_LISTY_PLAC where ID = 4"))
                  .toString(),
              QStringLiteral("2025-05-01"));

    double extra = -1, basic = -1;
    // Row 10 not stored, without a PPK date: nothing of its own.
    SumyPPKPracownikaWMiesiacu(employee, 1, 10, extra, basic, 4000.00, TDateTime(), day(2025, 5, 31));
    EXPECT_DOUBLE_EQ(basic, 40.00);
    EXPECT_DOUBLE_EQ(extra, 30.00);
    // With its PPK date in May it adds 1.5 % and 1 % of 4000.
    SumyPPKPracownikaWMiesiacu(employee, 1, 10, extra, basic, 4000.00, day(2025, 5, 1), day(2025, 5, 31));
    EXPECT_DOUBLE_EQ(basic, 100.00);
    EXPECT_DOUBLE_EQ(extra, 70.00);
    // The current row is never summed from the table.
    SumyPPKPracownikaWMiesiacu(employee, 1, 1, extra, basic, 0.00, TDateTime(), day(2025, 5, 31));
    EXPECT_DOUBLE_EQ(basic, 0.00);
    EXPECT_DOUBLE_EQ(extra, 0.00);
    // Summed as decimals: in single precision the grosz would be lost.
    const int rich = Employee(QStringLiteral("Zamożny"));
    Row(20, rich, 8, 1, nullptr,
        {{QStringLiteral("DATA_PPK"), QStringLiteral("2025-05-01")}, {QStringLiteral("PPK_PracStPodWart"), 1234567.89}});
    Row(21, rich, 8, 1, nullptr,
        {{QStringLiteral("DATA_PPK"), QStringLiteral("2025-05-01")}, {QStringLiteral("PPK_PracStPodWart"), 0.02}});
    SumyPPKPracownikaWMiesiacu(rich, 1, 10, extra, basic, 0.00, TDateTime(), day(2025, 5, 31));
    EXPECT_DOUBLE_EQ(basic, 1234567.91);
    // Bills sum the bills of the month only.
    SumyPPKPracownikaWMiesiacu(employee, 2, 10, extra, basic, 0.00, TDateTime(), day(2025, 5, 31));
    EXPECT_DOUBLE_EQ(basic, 500.00);
    EXPECT_DOUBLE_EQ(extra, 0.00);
}

TEST_F(PayrollCalcTest, ThePpkTabKeepsTheDatesAndPercentsAndShowsTheContributionsOfAPay)
{
    const int employee = Employee();
    OnPpkTab(employee, [](TFPracownik&, TFrPPKPracownika& tab) {
        EXPECT_FALSE(tab.CUczestnikPPK->isChecked());
        EXPECT_DOUBLE_EQ(tab.EPodstawowaPracodawcy->Value(), 1.5);
        EXPECT_DOUBLE_EQ(tab.EPodstawowaUczestnika->Value(), 2.0);
        tab.CFirmaPPK->setChecked(true);
        tab.EFirmaPPKOd->setDate(QDate(2025, 1, 1));
        tab.CUczestnikPPK->setChecked(true);
        tab.EDataPrzystapienia->setDate(QDate(2025, 2, 1));
        tab.EObnizonaUczestnika->SetValue(0.5);
        tab.EDodatkowaPracodawcy->SetValue(2.5);

        tab.EWynagrodzenie->SetValue(5599.20);
        tab.EDataWyplaty->setDate(QDate(2025, 3, 31));
        tab.BPrzelicz->click();
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EUczeStPodWart->Value(), 28.00);
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EUczeStPodProc->Value(), 0.5);
        EXPECT_TRUE(tab.FPPKKwoty->EUczeStPodObni->isChecked());
        EXPECT_FALSE(tab.FPPKKwoty->EUczeStPodObni->isEnabled());
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EPracStPodWart->Value(), 83.99);
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EPracStDodWart->Value(), 139.98);

        tab.EWynagrodzenie->SetValue(5599.21);
        tab.BPrzelicz->click();
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EUczeStPodWart->Value(), 111.98);
        EXPECT_FALSE(tab.FPPKKwoty->EUczeStPodObni->isChecked());

        // Before the company's PPK start date nothing is paid.
        tab.EDataWyplaty->setDate(QDate(2024, 12, 31));
        tab.BPrzelicz->click();
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EPracStPodWart->Value(), 0.00);
        EXPECT_DOUBLE_EQ(tab.FPPKKwoty->EUczeStPodWart->Value(), 0.00);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA_PRZYSTAPIENIA || '/' || coalesce(DATA_REZYGNACJI, '-') from "
                                         "KP_PPK_PRACOWNIK where ID_PRACOWNIKA = :p"),
                          {{QStringLiteral("p"), employee}})
                  .toString(),
              QStringLiteral("2025-02-01/-"));
    // The saved data is what the calculation reads.
    TDanePPK data;
    PobierzDanePPK(data, employee, 5599.20, day(2025, 3, 31));
    EXPECT_DOUBLE_EQ(data.DodatkowaPracodawcy.Wartosc, 139.98);
    EXPECT_TRUE(data.CzyObnizona);

    // Reopened, the tab shows what was saved; a resignation ends the contributions.
    OnPpkTab(employee, [](TFPracownik&, TFrPPKPracownika& tab) {
        EXPECT_TRUE(tab.CFirmaPPK->isChecked());
        EXPECT_EQ(tab.EFirmaPPKOd->date(), QDate(2025, 1, 1));
        EXPECT_EQ(tab.EDataPrzystapienia->date(), QDate(2025, 2, 1));
        EXPECT_DOUBLE_EQ(tab.EObnizonaUczestnika->Value(), 0.5);
        EXPECT_DOUBLE_EQ(tab.EDodatkowaPracodawcy->Value(), 2.5);
        tab.CRezygnacja->setChecked(true);
        tab.EDataRezygnacji->setDate(QDate(2025, 6, 1));
    });
    EXPECT_FALSE(CzyUczestnikPodlegaPPK(employee, day(2025, 6, 1)));
    EXPECT_TRUE(CzyUczestnikPodlegaPPK(employee, day(2025, 5, 31)));
}

TEST_F(PayrollCalcTest, ThePpkTabRefusesPercentsOutsideTheActsBounds)
{
    const int employee = Employee();
    const struct
    {
        const char* edit;
        double value;
        const char* message;
    } cases[] = {
        {"EDodatkowaUczestnika", 2.5, "Wpłata dodatkowa uczestnika może wynosić od 0 do 2% wynagrodzenia"},
        {"EPodstawowaUczestnika", 2.5, "Wpłata podstawowa uczestnika wynosi 2% wynagrodzenia"},
        {"EObnizonaUczestnika", 0.4, "Obniżona wpłata podstawowa uczestnika może wynosić od 0,5 do 2% wynagrodzenia"},
        {"EDodatkowaPracodawcy", 2.6, "Wpłata dodatkowa pracodawcy może wynosić od 0 do 2,5% wynagrodzenia"},
        {"EPodstawowaPracodawcy", 2.0, "Wpłata podstawowa pracodawcy wynosi 1,5% wynagrodzenia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        OnPpkTab(employee, [&](TFPracownik& card, TFrPPKPracownika& tab) {
            tab.CUczestnikPPK->setChecked(true);
            auto* edit = tab.findChild<TPBNumEdit*>(QString::fromLatin1(c.edit));
            ASSERT_NE(edit, nullptr);
            edit->SetValue(c.value);
            Ui->ExpectMessage(QString::fromUtf8(c.message));
            card.BOK->click();
            EXPECT_TRUE(card.isVisible());
            EXPECT_EQ(card.PageControl->currentWidget()->objectName(), QStringLiteral("tsPPK"));
            tab.CUczestnikPPK->setChecked(false);
            edit->SetValue(QString::fromLatin1(c.edit).contains(QStringLiteral("Podstawowa"))
                               ? (QString::fromLatin1(c.edit).contains(QStringLiteral("Pracodawcy")) ? 1.5 : 2.0)
                               : 0.0);
        });
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_PPK_PRACOWNIK")).toInt(), 0);
    }
}

// ---- the PPK program ---------------------------------------------------------------------------

TEST_F(PayrollCalcTest, VelmoPpkChecksTheRightThenLooksForTheProgramAndPassesNoPassword)
{
    QTemporaryDir folder;
    const QString program = folder.path() + QStringLiteral("/velmo-ppk");
    qputenv("DORMO_VELMO_PPK", program.toUtf8());
    QString started;
    QStringList arguments;
    const TVelmoPPK::Starter previous = TVelmoPPK::SetStarter([&](const QString& p, const QStringList& a) {
        started = p;
        arguments = a;
        return QString();
    });

    {
        const ClerkWithout clerk(Db(), {QStringLiteral("KP.Inne.VelmoPPK")});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Inne / Velmo PPK\""));
        RunCommand(QStringLiteral("mVelmoPPK"));
    }
    Ui->ExpectMessage(QStringLiteral("Brak zainstalowanego programu Velmo PPK.\nProszę zainstalować aktualną wersję "
                                     "programu Velmo PPK na tym komputerze."));
    RunCommand(QStringLiteral("mVelmoPPK"));
    EXPECT_TRUE(started.isEmpty());

    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunCommand(QStringLiteral("mVelmoPPK"));
    EXPECT_EQ(started, program);
    ASSERT_GE(arguments.size(), 5);
    EXPECT_EQ(arguments.first(), QStringLiteral("1"));
    EXPECT_EQ(arguments.last(), QString::number(Current.Company));
    for (const QString& argument : arguments)
        EXPECT_FALSE(argument.contains(QStringLiteral("Password"), Qt::CaseInsensitive)) << argument.toStdString();

    TVelmoPPK::SetStarter(previous);
    qunsetenv("DORMO_VELMO_PPK");
}

} // namespace
