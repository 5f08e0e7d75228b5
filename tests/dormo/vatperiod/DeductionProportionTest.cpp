// The yearly VAT deduction proportion as a company with exempt sales keeps it: "Wspólczynniki
// odliczenia VAT" from the VAT menu, a year added with its percentages computed from the previous
// year's sales, and one row per year.
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "database/procedures/DeductionProportion.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/vatperiod/WspolczynnikOdliczeniaVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/EntryBuilder.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

class DeductionProportionTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterDeductionProportion();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
    }
    int NewRegister(const QString& name, int variant, int distanceSelling = 0, bool outsideProportion = false)
    {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                                 "PRZENIESIENIE_ZAPISU, WARIANT_WSTO, POZA_PROPORCJA) values (:f, :n, :w, 3, 1, :o, :p)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("w"), variant},
                   {QStringLiteral("o"), distanceSelling},
                   {QStringLiteral("p"), outsideProportion ? 1 : 0}});
        return Db().Scalar(QStringLiteral("select max(ID) from KP_REJESTR_VAT")).toInt();
    }
    // A sale of the register on the VAT date with net amounts per rate column.
    void Sale(int id, int registerId, const QDate& date, const QList<std::pair<const char*, double>>& nets,
              int parent = 0)
    {
        EntryBuilder entry = parent ? EntryBuilder::Child(id, parent, TAktualnaFirma::ID, date)
                                    : EntryBuilder::Main(id, TAktualnaFirma::ID, date);
        entry.InRegister(registerId, id, date).Set(QStringLiteral("Bez_VAT"), false).Set(QStringLiteral("typ_vat"), 1);
        for (const auto& [column, net] : nets)
            entry.Set(QString::fromLatin1(column), net);
        entry.Write(Db());
    }
    TFWspolczynnikOdliczeniaVATB* OpenList()
    {
        RunCommand(QStringLiteral("mWspolczynnikiOdliczeniaVAT"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFWspolczynnikOdliczeniaVATB::Kind)
                return qobject_cast<TFWspolczynnikOdliczeniaVATB*>(window);
        ADD_FAILURE() << "\"Wspólczynniki odliczenia VAT\" opened no list";
        return nullptr;
    }
    // "Oblicz", confirmed, on the proposed range (which the step checks); a question about the
    // result, when given, answered.
    void Compute(TFWspolczynnikOdliczeniaVAT& form, const QDate& from, const QDate& to, const QString& question = {},
                 int answer = IDNO)
    {
        Ui->QueueAnswer(QStringLiteral("Prawidłowe obliczenie współczynnika wymaga, aby aktualne były rejestry sprzedaży w "
                                       "okresie, za który ma być dokonane obliczenie.\nCzy kontynuować?"),
                        IDYES);
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([from, to](TFZapisyKonfiguracjaSum& range) {
            EXPECT_EQ(range.windowTitle(), QStringLiteral("Wybierz zakres dat do obliczenia współczynników"));
            EXPECT_EQ(range.EDataOd->date(), from);
            EXPECT_EQ(range.EDataDo->date(), to);
            range.BOK->click();
        });
        if (!question.isEmpty())
            Ui->QueueAnswer(question, answer);
        form.BOblicz->click();
    }
};

TEST_F(DeductionProportionTest, ANewYearTakesThePreviousYearsSalesProportionRoundedUpAndAYearIsKeptOnce)
{
    const int sales = NewRegister(QStringLiteral("Sprzedaż"), 1);
    const int purchases = NewRegister(QStringLiteral("Zakupy"), 2);
    const int oss = NewRegister(QStringLiteral("OSS"), 1, 2);
    TFWspolczynnikOdliczeniaVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Współczynniki częściowego odliczenia VAT"));

    // Without sales in 2024 the percentages stay as they are.
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie współczynników odliczenia VAT"));
        EXPECT_EQ(form.ERok->value(), 2025);
        form.EStawka_ST->setValue(55);
        Ui->ExpectMessage(QStringLiteral("W roku 2024 aktualna firma nie posiadała sprzedaży VAT!\nNie można wyliczyć "
                                         "proporcji."));
        Compute(form, QDate(2024, 1, 1), QDate(2024, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 55);

        // Taxed 801,000.00 (23 %, 8 % and 0 %) against exempt 199,000.00: 80.1 % is 81. Purchases,
        // OSS sales, another year and a position whose parent counts already are left out.
        Sale(1, sales, QDate(2024, 2, 10), {{"n23", 500000.0}, {"nzw", 150000.0}});
        Sale(2, sales, QDate(2024, 11, 30), {{"n8", 200000.0}, {"n0", 101000.0}, {"nzw", 49000.0}});
        Sale(3, sales, QDate(2024, 11, 30), {{"n23", 7777.0}}, 2);
        Sale(4, purchases, QDate(2024, 5, 5), {{"nzw", 90000.0}});
        Sale(5, oss, QDate(2024, 5, 5), {{"nzw", 90000.0}});
        Sale(6, sales, QDate(2025, 1, 2), {{"nzw", 90000.0}});
        Compute(form, QDate(2024, 1, 1), QDate(2024, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 81);
        EXPECT_EQ(form.EStawka_POZ->value(), 81);
        EXPECT_EQ(form.EPreproporcja->value(), 0);
        form.EStawka_POZ_GV->setValue(70);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(ROK as varchar(4)) || ':' || cast(cast(STAWKA_ST as integer) as "
                                         "varchar(3)) || ':' || cast(cast(STAWKA_POZ as integer) as varchar(3)) || ':' || "
                                         "cast(cast(STAWKA_POZ_GV as integer) as varchar(3)) from "
                                         "KP_WSPOLCZYNNIK_ODLICZENIA_VAT where ID_FIRMY = :f"),
                          {{QStringLiteral("f"), TAktualnaFirma::ID}})
                  .toString(),
              QStringLiteral("2025:81:81:70"));
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 1);

    // The same year again is refused with its year named; another year saves.
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        Ui->ExpectMessage(QStringLiteral("Współczynniki odliczenia VAT na rok 2025 są już wprowadzone."));
        form.BOK->click();
    });
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        form.ERok->setValue(2024);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 2);

    // An edit keeps its own year without a clash.
    ASSERT_TRUE(list->DBGrid->LocateKey(
        Db().Scalar(QStringLiteral("select ID from KP_WSPOLCZYNNIK_ODLICZENIA_VAT where ROK = 2025")).toInt()));
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja współczynników odliczenia VAT"));
        EXPECT_EQ(form.EStawka_POZ_GV->value(), 70);
        form.EPreproporcja->setValue(40);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(PREPROPORCJA as integer) from KP_WSPOLCZYNNIK_ODLICZENIA_VAT where "
                                         "ROK = 2025"))
                  .toInt(),
              40);
}

// "Oblicz" follows art. 90 ust. 10: above 98 % with little input VAT left undeducted the proportion
// is 100 %; at most 2 % the user is asked whether to take 0 %.
TEST_F(DeductionProportionTest, ComputedProportionsFollowTheThresholdsOfTheAct)
{
    const int sales = NewRegister(QStringLiteral("Sprzedaż"), 1);
    const int purchases = NewRegister(QStringLiteral("Zakupy"), 2);
    // 98.5 % of 2024's sales give the right to deduct.
    Sale(1, sales, QDate(2024, 3, 10), {{"n23", 98500.0}, {"nzw", 1500.0}});
    // A purchase deducted in proportion, with 23 000,00 of VAT, and one deducted whole.
    const auto purchase = [&](int id, double vat, int deduction) {
        EntryBuilder::Main(id, TAktualnaFirma::ID, QDate(2024, 4, 2))
            .InRegister(purchases, id, QDate(2024, 4, 2))
            .Set(QStringLiteral("KodOdliczeniaVAT"), deduction)
            .Set(QStringLiteral("n23"), vat / 0.23)
            .Set(QStringLiteral("v23"), vat)
            .Write(Db());
    };
    purchase(2, 23000.0, 2);
    purchase(3, 5000000.0, 1);
    TFWspolczynnikOdliczeniaVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        // 99 %: 1 % of 23 000,00 leaves 230,00 undeducted, under 10 000 zł: 100 %.
        Compute(form, QDate(2024, 1, 1), QDate(2024, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 100);
        // With 1 100 000,00 of such VAT, 11 000,00 would stay undeducted: 99 % stands.
        purchase(4, 1077000.0, 2);
        Compute(form, QDate(2024, 1, 1), QDate(2024, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 99);
        EXPECT_EQ(form.EStawka_POZ->value(), 99);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();

    // 1.5 % of 2023's sales: rounded up to 2 %, which the user may take as 0 %.
    Sale(5, sales, QDate(2023, 6, 1), {{"n23", 150.0}, {"nzw", 9850.0}});
    const QString question = QStringLiteral("Proporcja wyliczona ze sprzedaży wynosi 2%, czyli nie przekracza 2%");
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        form.ERok->setValue(2024);
        for (const auto& [answer, percent] : {std::pair{IDNO, 2}, std::pair{IDYES, 0}}) {
            Compute(form, QDate(2023, 1, 1), QDate(2023, 12, 31), question, answer);
            EXPECT_EQ(form.EStawka_ST->value(), percent);
            EXPECT_EQ(form.EStawka_POZ->value(), percent);
        }
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

// Sales of used fixed assets, of land and auxiliary financial or real-estate transactions (art. 90
// ust. 5, 5a and 6) are booked into a register marked to stay out of the proportion: neither its
// entries nor the positions of its entries count.
TEST_F(DeductionProportionTest, SalesOfARegisterMarkedOutsideTheProportionAreNotCounted)
{
    const int sales = NewRegister(QStringLiteral("Sprzedaż"), 1);
    const int assets = NewRegister(QStringLiteral("Sprzedaż ŚT"), 1, 0, true);
    const int auxiliary = NewRegister(QStringLiteral("Pomocnicze"), 1, 0, true);
    struct Booked
    {
        int id;
        int registerId;
        QList<std::pair<const char*, double>> nets;
        int parent = 0;
    };
    const Booked booked[] = {
        {1, sales, {{"n23", 600000.0}, {"nzw", 100000.0}}},
        {2, assets, {{"n23", 250000.0}}},    // a used car of the business sold
        {3, auxiliary, {{"nzw", 400000.0}}}, // a loan granted now and then
        {4, auxiliary, {{"nzw", 50000.0}}},  // the plot under the old warehouse
        {5, sales, {{"n23", 7777.0}}, 2},    // a position of the car's sale
    };
    for (const Booked& b : booked)
        Sale(b.id, b.registerId, QDate(2024, 5, 20), b.nets, b.parent);
    // 2023 has only sales that stay out.
    Sale(6, assets, QDate(2023, 8, 1), {{"n23", 90000.0}});

    TFWspolczynnikOdliczeniaVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWspolczynnikOdliczeniaVAT>([&](TFWspolczynnikOdliczeniaVAT& form) {
        // 600 000,00 taxed of 700 000,00: 85.7 % is 86 (all of them counted would give 63).
        Compute(form, QDate(2024, 1, 1), QDate(2024, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 86);
        EXPECT_EQ(form.EStawka_POZ->value(), 86);
        form.ERok->setValue(2024);
        form.EStawka_ST->setValue(33);
        Ui->ExpectMessage(QStringLiteral("W roku 2023 aktualna firma nie posiadała sprzedaży VAT!\nNie można wyliczyć "
                                         "proporcji."));
        Compute(form, QDate(2023, 1, 1), QDate(2023, 12, 31));
        EXPECT_EQ(form.EStawka_ST->value(), 33);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

TEST(DeductionProportion, IsRoundedUpToAWholePercentAndNeedsSales)
{
    struct Case
    {
        qint64 taxed, exempt;
        int expected;
        qint64 input = 0; // input VAT deducted in proportion, grosze
    };
    const Case cases[] = {
        {80100000, 19900000, 81}, // 80.1 %
        {8000, 2000, 80},         // exactly 80 %
        {8001, 1999, 81},         // a grosz over
        {1, 9999999, 1},          // any taxed sale gives at least 1 %
        {0, 5000, 0},             // only exempt sales
        {5000, 0, 100},
        {0, 0, -1},               // no sales at all
        {-5000, 2000, -1},        // corrections outweigh the sales
        {-1000, 5000, 0},
        // Above 98 %, with under 10 000 zł of input VAT left undeducted a year, it is 100 %
        // (art. 90 ust. 10 pkt 1): 98.01 % rounds to 99 %, 1 % of 999 999,00 zł is 9 999,99 zł.
        {9801, 199, 100, 99999900},
        {9801, 199, 99, 100000000},  // exactly 10 000,00 zł undeducted: not under the limit
        {9800, 200, 98, 0},           // 98 % is not above 98 %
        {9990, 10, 100, 0},
        {2, 98, 2, 500000000},        // at most 2 % stays as computed: taking 0 % is asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(dormo::database::ProporcjaOdliczenia({c.taxed, c.exempt, c.input}), c.expected)
            << c.taxed << " " << c.exempt << " " << c.input;
}

} // namespace
