// The payroll lists of "Płace" → "Listy płac": a month's list made through its form, a position
// generated for each employee employed in its period and computed to the grosz, saved with the
// list and shown again unchanged on reopening; the rights of each operation and a locked month.
#include <cmath>

#include <QCheckBox>
#include <QDateEdit>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PozycjaListy.h"
#include "dormo/payroll/WyborPracownikZwolnienie.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"
#include "PayrollListFixture.h"

namespace {

class PayrollListsTest : public PayrollListFixture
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

    static void MarchPeriod(TFListaPlac& form)
    {
        form.ENumer->setText(QStringLiteral("LP 3/2025"));
        form.EData->setDate(QDate(2025, 3, 31));
        form.EOkresOd->setDate(QDate(2025, 3, 1));
        form.EOkresDo->setDate(QDate(2025, 3, 31));
    }
    static QStringList Row(const QTableWidget& grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid.columnCount(); ++c)
            texts << grid.item(row, c)->text();
        return texts;
    }
    // A stored list of a month of 2025 (its last day for the whole month; March unless given) with
    // a generated position for each employee, every base pay as given; returns the list's key.
    int StoredMarchList(const std::vector<double>& pays, int month = 3)
    {
        TFListaPlacB* lists = OpenLists();
        Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
            const QDate first(2025, month, 1);
            form.ENumer->setText(QStringLiteral("LP %1/2025").arg(month));
            form.EData->setDate(first.addMonths(1).addDays(-1));
            form.EOkresOd->setDate(first);
            form.EOkresDo->setDate(first.addMonths(1).addDays(-1));
            form.BGeneruj->click();
            EXPECT_EQ(form.Pozycje->rowCount(), int(pays.size()));
            for (int row = 0; row < form.Pozycje->rowCount() && row < int(pays.size()); ++row)
                form.Pozycje->item(row, 1)->setText(QString::number(pays[size_t(row)]));
            form.BOK->click();
        });
        lists->BInsert->click();
        return Db().Scalar(QStringLiteral("select max(ID) from KP_LISTA_PLAC")).toInt();
    }
    // A stored position's column.
    double Stored(int employee, const char* column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :p and "
                                          "TYP_NAGLOWKA = 1 order by ID desc limit 1")
                               .arg(QString::fromLatin1(column)),
                           {{QStringLiteral("p"), employee}})
            .toDouble();
    }
    int PositionOf(int employee)
    {
        return int(Stored(employee, "ID"));
    }
    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }
};

// The main road: the March 2025 list, positions for the two employed in March, both at the
// minimum pay of 2025 (4 666.00), one with a PIT-2 statement; saved, listed and reopened.
TEST_F(PayrollListsTest, AMonthsListGeneratesAndComputesAPositionForEachEmployeeOfThePeriod)
{
    const int withStatement = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    Statement(withStatement, 2025);
    Employee(QStringLiteral("Bednarek"), QStringLiteral("2025-03-15"));
    Employee(QStringLiteral("Cieślak"), QStringLiteral("2023-05-01"), QStringLiteral("2025-02-28"));
    Employee(QStringLiteral("Dudek"), QStringLiteral("2025-04-01"));

    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->windowTitle(), QStringLiteral("Listy płac"));
    // Gross, contributions, health, advance, due: with a statement and without one.
    const QStringList adamski = {QStringLiteral("Adamski Jan"), QStringLiteral("4666,00"), QStringLiteral("4666,00"),
                                 QStringLiteral("639,71"), QStringLiteral("362,37"), QStringLiteral("153,00"),
                                 QStringLiteral("3510,92")};
    const QStringList bednarek = {QStringLiteral("Bednarek Jan"), QStringLiteral("4666,00"), QStringLiteral("4666,00"),
                                  QStringLiteral("639,71"), QStringLiteral("362,37"), QStringLiteral("453,00"),
                                  QStringLiteral("3210,92")};
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie listy płac"));
        MarchPeriod(form);
        form.BGeneruj->click();
        ASSERT_EQ(form.Pozycje->rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            form.Pozycje->item(row, 1)->setText(QStringLiteral("4666,00"));
        EXPECT_EQ(Row(*form.Pozycje, 0), adamski);
        EXPECT_EQ(Row(*form.Pozycje, 1), bednarek);
        // Generating again adds nobody twice.
        Ui->ExpectMessage(QStringLiteral("Brak pracowników zatrudnionych w okresie listy bez pozycji na liście"));
        form.BGeneruj->click();
        EXPECT_EQ(form.Pozycje->rowCount(), 2);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    lists->BInsert->click();

    EXPECT_EQ(GridColumnTexts(lists->DBGrid, QStringLiteral("Numer")), QStringList{QStringLiteral("LP 3/2025")});
    EXPECT_EQ(GridColumnTexts(lists->DBGrid, QStringLiteral("Ilość pozycji")), QStringList{QStringLiteral("2")});
    const auto stored = Db().Query(QStringLiteral(
        "select BRUTTO, SEU + SRU + SCU, UBEZPIECZENIE_ZDROWOTNE_POBRANE, ZALICZKA_NA_PODATEK, NALEZNOSC, SEP, SRP, SWP "
        "from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :p and TYP_NAGLOWKA = 1"),
                                   {{QStringLiteral("p"), withStatement}});
    ASSERT_FALSE(stored->AtEnd());
    const double expected[] = {4666.00, 639.71, 362.37, 153, 3510.92, 455.40, 303.29, 77.92};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(stored->Value(i).toDouble(), expected[i], 0.005) << "column " << i;

    // Reopened: the stored figures, unchanged.
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja listy płac"));
        EXPECT_EQ(form.EData->date(), QDate(2025, 3, 31));
        ASSERT_EQ(form.Pozycje->rowCount(), 2);
        EXPECT_EQ(Row(*form.Pozycje, 0), adamski);
        EXPECT_EQ(Row(*form.Pozycje, 1), bednarek);
        // Recalculated, they come out the same.
        form.BPrzelicz->click();
        EXPECT_EQ(Row(*form.Pozycje, 0), adamski);
        EXPECT_EQ(Row(*form.Pozycje, 1), bednarek);
        form.BOK->click();
    });
    lists->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1")).toInt(), 2);

    // Deleting the list takes its positions along; a bill whose header has the same number stays.
    const int list = Db().Scalar(QStringLiteral("select max(ID) from KP_LISTA_PLAC")).toInt();
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA) values "
                             "(:p, :l, 2)"),
              {{QStringLiteral("p"), withStatement}, {QStringLiteral("l"), list}});
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    lists->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_LISTA_PLAC")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select TYP_NAGLOWKA from KP_POZYCJA_LISTY_PLAC")).toInt(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 1);
}

TEST_F(PayrollListsTest, EachOperationOnTheListsAsksItsRight)
{
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO) values "
                             "(9001, :f, 'LP 1/2025', '2025-01-31', '2025-01-01', '2025-01-31')"),
              {{QStringLiteral("f"), Current.Company}});
    lists->RefreshBrowser();
    ASSERT_TRUE(lists->DBGrid->LocateKey(9001));
    const struct
    {
        const char* suffix;
        const char* text;
        QPushButton* TFListaPlacB::*button;
    } operations[] = {{".Dod", "Dodawanie", &TFListaPlacB::BInsert},
                      {".Edy", "Edycja", &TFListaPlacB::BUpdate},
                      {".Usu", "Usuwanie", &TFListaPlacB::BDel}};
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.suffix);
        Refuse(QStringLiteral("KP.Fm.Op.Plac.ListyPlac") + QString::fromLatin1(operation.suffix));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Płace / Listy płac / ") +
                          QString::fromLatin1(operation.text) + u'"');
        (lists->*operation.button)->click();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_LISTA_PLAC")).toInt(), 1);
}

TEST_F(PayrollListsTest, AListInALockedMonthIsNotSaved)
{
    Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Refuse(QStringLiteral("KP.Narz.EdyOkrZablok"));
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        MarchPeriod(form);
        form.BGeneruj->click();
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    lists->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_LISTA_PLAC")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC")).toInt(), 0);
}

// The position form, opened from the list's positions grid: a change of the gross shows the
// stale marker at once; OK before the second is out saves the figures of the new gross, with the
// employer's FP and FGŚP; the stored position opens again for a preview with the same figures.
TEST_F(PayrollListsTest, ThePositionFormRecalculatesAChangedGrossAndTheListSavesItsFigures)
{
    const int adamski = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    Statement(adamski, 2025);
    TFListaPlacB* lists = OpenLists();
    ASSERT_NE(lists, nullptr);
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        MarchPeriod(form);
        form.BGeneruj->click();
        ASSERT_EQ(form.Pozycje->rowCount(), 1);
        form.Pozycje->setCurrentCell(0, 0);
        Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
            EXPECT_EQ(position.LName->text(), QStringLiteral("Adamski Jan - lista LP 3/2025, 01.03-31.03.2025"));
            EXPECT_FALSE(position.Nieaktualne());
            position.EPlaca_Zasadnicza->SetValue(4666.00);
            EXPECT_TRUE(position.Nieaktualne());
            EXPECT_EQ(position.ENaleznosc->Value(), 0.0) << "no figure before the calculation ran";
            position.BOK->click();
        });
        form.BPozycja->click();
        EXPECT_EQ(Row(*form.Pozycje, 0),
                  (QStringList{QStringLiteral("Adamski Jan"), QStringLiteral("4666,00"), QStringLiteral("4666,00"),
                               QStringLiteral("639,71"), QStringLiteral("362,37"), QStringLiteral("153,00"),
                               QStringLiteral("3510,92")}));
        form.BOK->click();
    });
    lists->BInsert->click();

    // Gross, contributions, health, advance, due; the employer's pension, disability, accident,
    // FP and FGŚP.
    const std::pair<const char*, double> expected[] = {
        {"BRUTTO", 4666.00}, {"ZUSU", 639.71}, {"UBEZPIECZENIE_ZDROWOTNE_POBRANE", 362.37},
        {"ZALICZKA_NA_PODATEK", 153}, {"NALEZNOSC", 3510.92}, {"SEP", 455.40}, {"SRP", 303.29}, {"SWP", 77.92},
        {"FP", 114.32}, {"FGSP", 4.67}, {"PUER", 4666.00}, {"OBNIZENIE_PODSTAWY_ZASTOSUJ", 0}};
    for (const auto& [column, value] : expected)
        EXPECT_NEAR(Stored(adamski, column), value, 0.005) << column;

    // The stored position opens for a preview: the same figures, nothing to save.
    Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
        EXPECT_EQ(position.windowTitle(), QStringLiteral("Podgląd pozycji listy płac"));
        EXPECT_FALSE(position.BOK->isVisible());
        EXPECT_FALSE(position.EPlaca_Zasadnicza->isEnabled());
        const std::pair<TPBNumEdit*, double> shown[] = {{position.EPlaca_Zasadnicza, 4666.00},
                                                        {position.ESkladkiPracownika, 639.71},
                                                        {position.EZaliczka, 153},
                                                        {position.ENaleznosc, 3510.92},
                                                        {position.EFP, 114.32},
                                                        {position.EFGSP, 4.67}};
        for (const auto& [edit, value] : shown)
            EXPECT_NEAR(edit->Value(), value, 0.005) << edit->objectName().toStdString();
        position.BAnuluj->click();
    });
    EXPECT_FALSE(TFPozycjaListy::Otworz(PositionOf(adamski), false));

    // Opened for editing, the position saves in its own transaction.
    Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
        EXPECT_EQ(position.windowTitle(), QStringLiteral("Pozycja listy płac"));
        position.EPremia_Miesieczna->SetValue(334.00);
        position.BOK->click();
    });
    EXPECT_TRUE(TFPozycjaListy::Otworz(PositionOf(adamski), true));
    EXPECT_NEAR(Stored(adamski, "PREMIA_MIESIECZNA"), 334.00, 0.005);
    EXPECT_NEAR(Stored(adamski, "BRUTTO"), 5000.00, 0.005);
    EXPECT_NEAR(Stored(adamski, "FP"), 122.50, 0.005);
    // Without the right to edit lists it does not open for editing.
    Refuse(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Edy"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Płace / Listy płac / "
                                     "Edycja\""));
    EXPECT_FALSE(TFPozycjaListy::Otworz(PositionOf(adamski), true));
}

// The social contributions of a position against what its inputs are: the yearly ceiling of the
// pension and disability base, and the employer's own sick pay (code 331) entered as a benefit,
// which bears health contribution and tax but no social contributions; FP and FGŚP ride on the
// pension base and their "Brak" boxes take them off.
TEST_F(PayrollListsTest, ThePositionsBasesFollowTheCeilingTheSickPayAndTheFundBoxes)
{
    const int bogaty = Employee(QStringLiteral("Bogacki"), QStringLiteral("2020-01-02"));
    const int chory = Employee(QStringLiteral("Chorąży"), QStringLiteral("2020-01-02"));
    // The ceiling of 2025 is 30 x 8 673 = 260 190.00: the year's earlier positions based 259 000.00.
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO) values "
                             "(9101, :f, 'LP 2/2025', '2025-02-28', '2025-02-01', '2025-02-28')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, PUER) values "
                             "(:p, 9101, 1, 259000)"),
              {{QStringLiteral("p"), bogaty}});
    const int list = StoredMarchList({6000.00, 3866.00});
    ASSERT_GT(list, 0);
    EXPECT_NEAR(Stored(bogaty, "PUER"), 1190.00, 0.005);
    EXPECT_NEAR(Stored(bogaty, "PUCW"), 6000.00, 0.005);
    EXPECT_NEAR(Stored(bogaty, "SEU"), 116.14, 0.005); // 9.76 % of 1 190.00, half
    EXPECT_NEAR(Stored(bogaty, "SCU"), 147.00, 0.005); // 2.45 % of 6 000.00
    EXPECT_NEAR(Stored(bogaty, "OBNIZENIE_PODSTAWY_KWOTA"), 1190.00, 0.005);
    EXPECT_NEAR(Stored(bogaty, "FP"), 29.16, 0.005); // 2.45 % of the reduced base
    EXPECT_NEAR(Stored(bogaty, "FGSP"), 1.19, 0.005);

    // 800.00 of sick pay beside 3 866.00 of pay, added through the benefit form; the funds'
    // boxes ticked.
    TFListaPlacB* lists = OpenLists();
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        ASSERT_EQ(form.Pozycje->rowCount(), 2);
        form.Pozycje->setCurrentCell(1, 0);
        Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
            Ui->QueueForm<TFSwiadczenie>([&](TFSwiadczenie& benefit) {
                EXPECT_EQ(benefit.windowTitle(), QStringLiteral("Dodawanie świadczenia"));
                // A benefit without its code or with an unknown one is refused.
                Ui->ExpectMessage(QStringLiteral("Wpisz kod świadczenia"));
                benefit.BOK->click();
                benefit.EKod_Swiadczenia->setText(QStringLiteral("999"));
                Ui->ExpectMessage(QStringLiteral("Nieznany kod świadczenia: 999"));
                benefit.BOK->click();
                benefit.EKod_Swiadczenia->setText(QStringLiteral("331"));
                benefit.EOkres_Od->setDate(QDate(2025, 3, 10));
                benefit.EIlosc_Dni->SetValue(5);
                EXPECT_EQ(benefit.EOkres_Do->date(), QDate(2025, 3, 14));
                benefit.EKwota->SetValue(800.00);
                benefit.BOK->click();
            });
            position.BSwiadczenieDodaj->click();
            ASSERT_EQ(position.Swiadczenia->rowCount(), 1);
            EXPECT_EQ(position.Swiadczenia->item(0, 4)->text(), QStringLiteral("800,00"));
            EXPECT_TRUE(position.Nieaktualne());
            position.CBrakFP->setChecked(true);
            position.CBrakFGSP->setChecked(true);
            position.BOK->click();
        });
        form.BPozycja->click();
        // The changed position is the list's change: closing asks whether to save it.
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDYES);
        form.BAnuluj->click();
    });
    lists->BUpdate->click();
    const std::pair<const char*, double> sick[] = {
        {"PUER", 3866.00}, {"PUCW", 3866.00}, {"ZUSU", 530.03}, {"BRUTTO", 4666.00},
        // Health on 4 666.00 less the social contributions; the tax base holds the sick pay.
        {"PUZD", 4135.97}, {"UBEZPIECZENIE_ZDROWOTNE_POBRANE", 372.24}, {"POOP", 3886.00},
        {"FP", 0}, {"FGSP", 0}, {"BRAK_FP", 1}, {"BRAK_FGSP", 1}};
    for (const auto& [column, value] : sick)
        EXPECT_NEAR(Stored(chory, column), value, 0.005) << column;
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KOD_SWIADCZENIA || ' ' || OKRES_OD || ' ' || OKRES_DO || ' ' || "
                                         "ILOSC_DNI from kp_swiadczenie where ID_POZYCJI_LISTY_PLAC = :p"),
                          {{QStringLiteral("p"), PositionOf(chory)}})
                  .toString(),
              QStringLiteral("331 2025-03-10 2025-03-14 5"));
}

// A whole list reads the year's earlier bases of all its employees at once: what it counts must be
// what one position counts alone. Before March: a February list (pension base 250 000.00, tax base
// 130 000.00) and a bill of 10 March (pension base 5 000.00). Generated and recalculated after the
// save, the March position meets the ceiling at 260 190.00 less 255 000.00 (its own stored base is
// not an earlier one) and is taxed at the second rate of the scale.
TEST_F(PayrollListsTest, ARecalculatedListCountsTheYearsOtherBasesButNotItsOwn)
{
    const int bogaty = Employee(QStringLiteral("Bogacki"), QStringLiteral("2020-01-02"));
    Employee(QStringLiteral("Cichy"), QStringLiteral("2020-01-02"));
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO) values "
                             "(9101, :f, 'LP 2/2025', '2025-02-28', '2025-02-01', '2025-02-28')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, PUER, POOP) "
                             "values (:p, 9101, 1, 250000, 130000)"),
              {{QStringLiteral("p"), bogaty}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, PUER, "
                             "RACHUNEK_DATA) values (:p, 0, 2, 5000, '2025-03-10')"),
              {{QStringLiteral("p"), bogaty}});
    const int list = StoredMarchList({6000.00, 3866.00});
    ASSERT_GT(list, 0);
    const auto expectCapped = [&](const char* when) {
        EXPECT_NEAR(Stored(bogaty, "PUER"), 5190.00, 0.005) << when;
        EXPECT_NEAR(Stored(bogaty, "OBNIZENIE_PODSTAWY_KWOTA"), 5190.00, 0.005) << when;
        const double base = Stored(bogaty, "POOP");
        EXPECT_GT(base, 0.0) << when;
        EXPECT_NEAR(Stored(bogaty, "ZALICZKA_NA_PODATEK"), std::round(0.32 * base), 0.005) << when;
    };
    expectCapped("generated");

    TFListaPlacB* lists = OpenLists();
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        ASSERT_EQ(form.Pozycje->rowCount(), 2);
        form.BPrzelicz->click();
        form.BOK->click();
    });
    lists->BUpdate->click();
    expectCapped("recalculated");
}

// An employee of 24 has the young persons' exemption ticked on his new position: no advance
// within the limit, health contribution charged. A PPK participant pays 2 % off his due and is
// taxed on the employer's 1.5 % in the month of the contribution.
TEST_F(PayrollListsTest, ANewPositionTakesTheYoungPersonsExemptionAndPPK)
{
    const int mlody = Employee(QStringLiteral("Młody"), QStringLiteral("2024-01-02"));
    Db().Exec(QStringLiteral("update PRACOWNIK set DATA_URODZENIA = '2001-01-15' where ID_PRACOWNIKA = :p"),
              {{QStringLiteral("p"), mlody}});
    const int oszczedny = Employee(QStringLiteral("Oszczędny"), QStringLiteral("2020-01-02"));
    Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2020-01-01')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (:p, '2024-01-01')"),
              {{QStringLiteral("p"), oszczedny}});
    StoredMarchList({4666.00, 4666.00});

    EXPECT_EQ(Stored(mlody, "Oblicz_0PITDM"), 1);
    EXPECT_NEAR(Stored(mlody, "Wartosc_0PITDM"), 4666.00, 0.005);
    EXPECT_EQ(Stored(mlody, "ZALICZKA_NA_PODATEK"), 0);
    EXPECT_NEAR(Stored(mlody, "UBEZPIECZENIE_ZDROWOTNE_POBRANE"), 362.37, 0.005);
    EXPECT_NEAR(Stored(mlody, "NALEZNOSC"), 3663.92, 0.005);

    // March: the employer's 69.99 is paid, and taxed, in April; the participant's 93.32 comes off
    // the due of 3 210.92.
    const std::pair<const char*, double> march[] = {{"PPK_PracStPodWart", 69.99}, {"PPK_UczeStPodWart", 93.32},
                                                    {"PPK_POOP_P", 0},           {"ZALICZKA_NA_PODATEK", 453},
                                                    {"NALEZNOSC", 3117.60}};
    for (const auto& [column, value] : march)
        EXPECT_NEAR(Stored(oszczedny, column), value, 0.005) << column;
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA_PPK from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                          {{QStringLiteral("id"), PositionOf(oszczedny)}})
                  .toString()
                  .left(7),
              QStringLiteral("2025-04"));
    // April takes March's 69.99 into the revenue: 4 666.00 - 639.71 - 250.00 + 69.99 = 3 846.28,
    // 462 of advance.
    StoredMarchList({4666.00, 4666.00}, 4);
    const std::pair<const char*, double> april[] = {{"PPK_POOP_P", 69.99}, {"POOP", 3846.00},
                                                    {"ZALICZKA_NA_PODATEK", 462}, {"NALEZNOSC", 3108.60}};
    for (const auto& [column, value] : april)
        EXPECT_NEAR(Stored(oszczedny, column), value, 0.005) << column;
}

// "Przelicz" of a list: a cancel or a failing position leaves every position as it was, and the
// failure names the employee; deleting the list takes its positions, their benefits and their
// components in the delete's transaction.
TEST_F(PayrollListsTest, RecalculationIsWholeOrNothingAndDeletingAListTakesItsPositionsChildren)
{
    const int adamski = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    const int bednarek = Employee(QStringLiteral("Bednarek"), QStringLiteral("2024-01-02"));
    const int list = StoredMarchList({4666.00, 5000.00});
    // Stored figures an earlier calculation left, which a whole recalculation replaces.
    Db().Exec(QStringLiteral("update KP_POZYCJA_LISTY_PLAC set NALEZNOSC = 1.00"));
    Db().Exec(QStringLiteral("insert into kp_swiadczenie (ID_POZYCJI_LISTY_PLAC, KOD_SWIADCZENIA, KWOTA) values (:p, "
                             "'999', 10)"),
              {{QStringLiteral("p"), PositionOf(bednarek)}});
    TFListaPlacB* lists = OpenLists();
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        const QStringList before = Row(*form.Pozycje, 0);
        EXPECT_EQ(before.last(), QStringLiteral("1,00"));
        Ui->QueueCancel();
        Ui->ExpectMessage(QStringLiteral("Przeliczanie listy płac przerwano; pozycje pozostały bez zmian."));
        form.BPrzelicz->click();
        EXPECT_EQ(Row(*form.Pozycje, 0), before);
        Ui->ExpectMessage(QStringLiteral("Nie udało się przeliczyć pozycji pracownika Bednarek Jan: Nieznany kod "
                                         "świadczenia: 999"));
        form.BPrzelicz->click();
        EXPECT_EQ(Row(*form.Pozycje, 0), before) << "the first position is not changed alone";
        EXPECT_EQ(Ui->Progresses().size(), 2);
        // A base pay typed over in the grid whose calculation fails keeps the position as it was.
        Ui->ExpectMessage(QStringLiteral("Nieznany kod świadczenia: 999"));
        form.Pozycje->item(1, 1)->setText(QStringLiteral("6000"));
        EXPECT_EQ(Row(*form.Pozycje, 1)[1], QStringLiteral("5000,00"));
        form.BAnuluj->click();
    });
    lists->BUpdate->click();

    const int position = PositionOf(adamski);
    Db().Exec(QStringLiteral("insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj) values (9301, :f, 'Premia', 10000)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_SD_PLP (ID_PLP, ID_TYPU, RODZAJ, KWOTA_01) values (:p, 9301, 10000, 5)"),
              {{QStringLiteral("p"), position}});
    lists->RefreshBrowser();
    ASSERT_TRUE(lists->DBGrid->LocateKey(list));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    lists->BDel->click();
    for (const char* table : {"KP_LISTA_PLAC", "KP_POZYCJA_LISTY_PLAC", "kp_swiadczenie", "KP_SD_PLP"})
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toInt(), 0) << table;
}

// Lists numbered by the company's template take the next number on save; a number typed by hand
// that another list of the year carries is saved only when the user says so. A stored position in
// a locked month does not open for editing.
TEST_F(PayrollListsTest, ListsAreNumberedByTheTemplateAndLockedPositionsStayClosed)
{
    const int adamski = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-02"));
    Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :f"), {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, LP_AUTO, LP_SZABLON) values (:f, 1, 'LP #/$$$$')"),
              {{QStringLiteral("f"), Current.Company}});
    TFListaPlacB* lists = OpenLists();
    for (int i = 0; i < 2; ++i) {
        Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("<Auto>"));
            EXPECT_FALSE(form.ENumer->isEnabled());
            form.EData->setDate(QDate(2025, 3, 31));
            form.EOkresOd->setDate(QDate(2025, 3, 1));
            form.EOkresDo->setDate(QDate(2025, 3, 31));
            if (i == 0)
                form.BGeneruj->click();
            form.BOK->click();
        });
        lists->BInsert->click();
    }
    EXPECT_EQ(GridColumnTexts(lists->DBGrid, QStringLiteral("Numer")),
              (QStringList{QStringLiteral("LP 1/2025"), QStringLiteral("LP 2/2025")}));

    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set LP_AUTO = 0 where ID = :f"), {{QStringLiteral("f"), Current.Company}});
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        EXPECT_TRUE(form.ENumer->isEnabled());
        MarchPeriod(form);
        form.ENumer->setText(QStringLiteral("LP 2/2025"));
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje lista płac o tym numerze."), IDNO);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje lista płac o tym numerze."), IDYES);
        form.BOK->click();
    });
    lists->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_LISTA_PLAC where NUMER = 'LP 2/2025'")).toInt(), 2);

    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Refuse(QStringLiteral("KP.Narz.EdyOkrZablok"));
    Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
    EXPECT_FALSE(TFPozycjaListy::Otworz(PositionOf(adamski), true));
}

} // namespace
