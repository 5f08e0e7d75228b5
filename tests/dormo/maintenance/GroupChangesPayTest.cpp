// "Zmiany grupowe" of the employer's PPK payment dates, as a user reaches it from "Płace": the
// payroll lists, the positions of the lists and the contract bills, each over its marked rows.
// Employees: A a PPK participant since 2024, B since April 2025, C none; the company pays PPK.
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/contracts/RachunekUZB.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/PozycjaLPB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const QString kDone = QStringLiteral("Zmiany wprowadzono poprawnie.");
const QString kUnmark = QStringLiteral("Czy zlikwidować zaznaczenie wierszy?");

class PpkGroupChangesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollLists();
        RegisterPayrollPositions();
        RegisterContracts();
        RegisterGroupChanges();
        SignedInCompany::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (:f, '2020-01-01')"),
                  {{QStringLiteral("f"), Current.Company}});
        A = Employee(QStringLiteral("Adamski"), QStringLiteral("2024-01-01"));
        B = Employee(QStringLiteral("Bielski"), QStringLiteral("2025-04-01"));
        C = Employee(QStringLiteral("Cichy"), {});
        const int other = MakeCompany(QStringLiteral("Druga")).Company;
        // L1 (31.03) with A, B, C and a contract bill's row under the same key; L2 (30.04) with
        // A, B; L3 (unmarked) with A; L4 of the other company with A.
        List(1, Current.Company, QStringLiteral("2025-03-31"));
        List(2, Current.Company, QStringLiteral("2025-04-30"));
        List(3, Current.Company, QStringLiteral("2025-03-31"));
        List(4, other, QStringLiteral("2025-03-31"));
        const struct
        {
            int id;
            int employee;
            int list;
            int header;
        } positions[] = {{11, A, 1, 1}, {12, B, 1, 1}, {13, C, 1, 1}, {14, A, 1, 2},
                         {21, A, 2, 1}, {22, B, 2, 1}, {31, A, 3, 1}, {41, A, 4, 1}};
        for (const auto& p : positions)
            Db().Exec(QStringLiteral(
                          "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                          "BRUTTO) values (:id, :p, :l, :t, 1000)"),
                      {{QStringLiteral("id"), p.id},
                       {QStringLiteral("p"), p.employee},
                       {QStringLiteral("l"), p.list},
                       {QStringLiteral("t"), p.header}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    int Employee(const QString& surname, const QString& ppkFrom)
    {
        const int id = ++m_next;
        Db().Exec(
            QStringLiteral(
                "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, :n, "
                "'Jan')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("f"), Current.Company},
             {QStringLiteral("n"), surname}});
        if (!ppkFrom.isEmpty())
            Db().Exec(QStringLiteral(
                          "insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (:p, :d)"),
                      {{QStringLiteral("p"), id}, {QStringLiteral("d"), ppkFrom}});
        return id;
    }
    void List(int id, int company, const QString& date)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), company},
                   {QStringLiteral("n"), QStringLiteral("LP %1").arg(id)},
                   {QStringLiteral("d"), date}});
    }
    // DATA_PPK of the rows, "-" for none.
    QString Dates(const QList<int>& ids)
    {
        QStringList dates;
        for (int id : ids) {
            const QVariant v =
                Db().Scalar(QStringLiteral("select DATA_PPK from KP_POZYCJA_LISTY_PLAC where ID = :id"),
                            {{QStringLiteral("id"), id}});
            dates << (v.isNull() || v.toString().isEmpty() ? QStringLiteral("-") : v.toString().left(10));
        }
        return dates.join(u' ');
    }
    static QList<int> Previewed(TWFDBGrid& grid)
    {
        QList<int> keys;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            keys << grid.Model()->Key(row).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static void Mark(TFBrowser& list, const QList<int>& ids)
    {
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
    }

    int A = 0;
    int B = 0;
    int C = 0;
    int m_next = 900;
};

const QList<int> kAll{11, 12, 13, 14, 21, 22, 31, 41};

TEST_F(PpkGroupChangesTest, TheMarkedListsPositionsGetTheDateOnlyWhereTheEmployeeHasPpkThen)
{
    RunCommand(QStringLiteral("mListyPlac"));
    auto* lists = OpenedList<TFListaPlacB>(TFListaPlacB::Kind);
    ASSERT_NE(lists, nullptr);
    EXPECT_FALSE(lists->BOperacje00->isHidden());
    Ui->QueueAnswer(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), IDOK);
    lists->BOperacje00->click();

    Mark(*lists, {1, 2, 4});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.pcAll->currentWidget()->objectName(), QStringLiteral("tbListyPlac"));
        // The other company's list is neither shown nor changed.
        EXPECT_EQ(Previewed(*dialog.dbListyPlac), (QList<int>{1, 2}));
        EXPECT_EQ(dialog.dtDataPPK_ListaPlac->date(), QDate(2025, 3, 1));
        dialog.dtDataPPK_ListaPlac->setDate(QDate(2020, 12, 1));
        EXPECT_EQ(dialog.dtDataPPK_ListaPlac->date(), QDate(2021, 1, 7));

        const struct
        {
            int item;
            QString dates;
        } cases[] = {
            // Nothing chosen: nothing changes, and it says so.
            {0, QStringLiteral("- - - - - - - -")},
            // 01.03.2025: only A is a participant then; B, C, the bill's row, the unmarked and
            // the other company's lists stay.
            {2, QStringLiteral("2025-03-01 - - - 2025-03-01 - - -")},
            // By each list's date: the month after it, none for an employee without PPK then.
            {1, QStringLiteral("2025-04-01 - - - 2025-05-01 2025-05-01 - -")},
            {3, QStringLiteral("- - - - - - - -")},
        };
        for (const auto& c : cases) {
            dialog.rbListyPlac->Items[c.item]->click();
            dialog.dtDataPPK_ListaPlac->setDate(QDate(2025, 3, 1));
            Ui->QueueAnswer(kDone, IDOK);
            dialog.BOK->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Dates(kAll), c.dates) << c.item;
        }
        Ui->QueueAnswer(kUnmark, IDYES);
        dialog.BAnuluj->click();
    });
    lists->BOperacje00->click();
    EXPECT_EQ(lists->DBGrid->MarkedCount(), 0);

    // A locked month refuses the run with nothing changed.
    Db().Exec(QStringLiteral(
                  "insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-04-01')"),
              {{QStringLiteral("f"), Current.Company}});
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Narz.EdyOkrZablok")});
    Mark(*lists, {1, 2});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        dialog.rbListyPlac->Items[2]->click();
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        dialog.BOK->click();
        Ui->QueueAnswer(kUnmark, IDNO);
        dialog.BAnuluj->click();
    });
    lists->BOperacje00->click();
    EXPECT_EQ(Dates(kAll), QStringLiteral("- - - - - - - -"));
}

TEST_F(PpkGroupChangesTest, ThePositionsListHandsOverTheListsOfItsMarkedPositions)
{
    RunCommand(QStringLiteral("mPozycjeLP"));
    auto* positions = OpenedList<TFPozycjaLPB>(TFPozycjaLPB::Kind);
    ASSERT_NE(positions, nullptr);
    Mark(*positions, {12, 13, 22});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.Selection, QStringLiteral("1,2"));
        EXPECT_EQ(Previewed(*dialog.dbListyPlac), (QList<int>{1, 2}));
        dialog.rbListyPlac->Items[2]->click();
        dialog.dtDataPPK_ListaPlac->setDate(QDate(2025, 3, 1));
        Ui->QueueAnswer(kDone, IDOK);
        dialog.BOK->click();
        Ui->QueueAnswer(kUnmark, IDNO);
        dialog.BAnuluj->click();
    });
    positions->BOperacje00->click();
    EXPECT_EQ(positions->DBGrid->MarkedCount(), 3);
    EXPECT_EQ(Dates(kAll), QStringLiteral("2025-03-01 - - - 2025-03-01 - - -"));
}

TEST_F(PpkGroupChangesTest, EachBillGetsTheDateOfItsOwnBillDate)
{
    const struct
    {
        int id;
        int employee;
        const char* date;
    } bills[] = {{51, A, "2025-03-15"}, {52, A, "2025-05-20"}, {53, C, "2025-03-15"}};
    for (const auto& b : bills) {
        Db().Exec(
            QStringLiteral(
                "insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY) values (:id, :f, :p, "
                ":n, '2025-01-02')"),
            {{QStringLiteral("id"), b.id + 100},
             {QStringLiteral("f"), Current.Company},
             {QStringLiteral("p"), b.employee},
             {QStringLiteral("n"), QStringLiteral("U %1").arg(b.id)}});
        Db().Exec(QStringLiteral(
                      "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                      "RACHUNEK_DATA, RACHUNEK_NUMER, BRUTTO, DATA_PPK) values (:id, :p, :u, 2, :d, :n, 500, "
                      "'2025-01-01')"),
                  {{QStringLiteral("id"), b.id},
                   {QStringLiteral("p"), b.employee},
                   {QStringLiteral("u"), b.id + 100},
                   {QStringLiteral("d"), QLatin1String(b.date)},
                   {QStringLiteral("n"), QStringLiteral("R %1").arg(b.id)}});
    }
    RunCommand(QStringLiteral("mRachunkiUmowyZlecenia"));
    auto* list = OpenedList<TFRachunekUZB>(TFRachunekUZB::Kind);
    ASSERT_NE(list, nullptr);
    Mark(*list, {51, 52, 53});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.pcAll->currentWidget()->objectName(), QStringLiteral("tbUmowyRachunki"));
        EXPECT_EQ(Previewed(*dialog.dbPlaceUmowy), (QList<int>{51, 52, 53}));
        EXPECT_EQ(dialog.dtDataWplatyPPKUZ->date(), QDate(2021, 1, 7));
        const struct
        {
            int item;
            QString dates;
        } cases[] = {
            // Whatever the function gives, also nothing for C, who has no PPK.
            {1, QStringLiteral("2025-04-01 2025-06-01 -")},
            {2, QStringLiteral("2025-02-01 2025-02-01 2025-02-01")},
            {3, QStringLiteral("- - -")},
        };
        for (const auto& c : cases) {
            dialog.rdDataWplatyPPK->Items[c.item]->click();
            dialog.dtDataWplatyPPKUZ->setDate(QDate(2025, 2, 1));
            Ui->QueueAnswer(kDone, IDOK);
            dialog.BOK->click();
            EXPECT_EQ(Dates({51, 52, 53}), c.dates) << c.item;
        }
        Ui->QueueAnswer(kUnmark, IDNO);
        dialog.BAnuluj->click();
    });
    list->BOperacje00->click();
    // The positions of the payroll lists are no bills: untouched.
    EXPECT_EQ(Dates({11, 21}), QStringLiteral("- -"));

    // Refused before anything changes: a clerk without the bills' ".Edy" right, and one without
    // the right to edit locked periods when a marked bill lies in a locked month (May 2025).
    Db().Exec(QStringLiteral(
                  "insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-05-01')"),
              {{QStringLiteral("f"), Current.Company}});
    const struct
    {
        const char* denied;
        QList<int> marked;
        QString refusal;
    } refusals[] = {
        {"KP.Fm.Op.Plac.UmZlec.Edy", {51, 53}, QStringLiteral("Brak uprawnień do wykonania")},
        {"KP.Narz.EdyOkrZablok", {51, 52, 53}, QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego")},
    };
    for (const auto& r : refusals) {
        ClerkWithout clerk(Db(), {QString::fromLatin1(r.denied)});
        Mark(*list, r.marked);
        Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
            dialog.rdDataWplatyPPK->Items[2]->click();
            dialog.dtDataWplatyPPKUZ->setDate(QDate(2025, 2, 1));
            Ui->ExpectMessage(r.refusal);
            dialog.BOK->click();
            Ui->QueueAnswer(kUnmark, IDNO);
            dialog.BAnuluj->click();
        });
        list->BOperacje00->click();
        EXPECT_EQ(Dates({51, 52, 53}), QStringLiteral("- - -")) << r.denied;
    }
}

} // namespace
