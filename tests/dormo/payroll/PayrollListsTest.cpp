// The payroll lists of "Płace" → "Listy płac": a month's list made through its form, a position
// generated for each employee employed in its period and computed to the grosz, saved with the
// list and shown again unchanged on reopening; the rights of each operation and a locked month.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class PayrollListsTest : public SignedInCompany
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

    // An insured employee employed from hired to dismissed (empty: still employed).
    int Employee(const QString& surname, const QString& hired, const QString& dismissed = {})
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, :n, "
                                 "'Jan')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), surname}});
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA, "
                                 "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe, OZdrowotne_Data) "
                                 "values (:id, :h, :d, '011000', 1, 1, 1, 1, :h)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("h"), hired},
                   {QStringLiteral("d"), dismissed.isEmpty() ? QVariant() : QVariant(dismissed)}});
        return id;
    }
    void Statement(int employee, int year)
    {
        Db().Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values (:p, :r, 300, "
                                 "0, 250)"),
                  {{QStringLiteral("p"), employee}, {QStringLiteral("r"), year}});
    }
    TFListaPlacB* OpenLists()
    {
        RunCommand(QStringLiteral("mListyPlac"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFListaPlacB*>(window))
                return list;
        ADD_FAILURE() << "mListyPlac opened no list";
        return nullptr;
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
    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }

    int m_next = 700;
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

} // namespace
