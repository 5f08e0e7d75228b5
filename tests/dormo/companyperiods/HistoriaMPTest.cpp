// The VAT settlement rhythm of a company, added and edited as the company's list does it (the
// data module's record operations of kind 64 with BrowserMode set to the company).
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CompanyPeriodsFixture.h"
#include "platform/base/MsgBox.h"
#include "dormo/companyperiods/HistoriaMP.h"
#include "dormo/companies/ContextLookups.h"

namespace {

struct VatRow
{
    int rok;
    int kwartal;
    bool kwartalnie;
    bool kasowe;
};

class HistoriaMPTest : public CompanyPeriodsFixture
{
protected:
    static constexpr int Company = 10;

    void SetUp() override
    {
        CompanyPeriodsFixture::SetUp();
        AddCompany(Company, QStringLiteral("Vatowa"));
    }

    void Fill(TFHistoriaMP& form, const VatRow& row)
    {
        form.ERok->setValue(row.rok);
        QRadioButton* quarters[] = {form.CI, form.CII, form.CIII, form.CIV};
        quarters[row.kwartal - 1]->setChecked(true);
        (row.kwartalnie ? form.CKwartalne : form.CMiesieczne)->setChecked(true);
        form.CKasowe->setChecked(row.kasowe);
    }

    // The user's steps in the form: the row filled in and saved; a refusal (its message
    // expected) leaves the form open, and it is then cancelled without saving.
    void QueueSteps(const VatRow& row, const QString& refusal)
    {
        BrowserMode = Company;
        Ui->QueueForm<TFHistoriaMP>([this, row](TFHistoriaMP& form) {
            Fill(form, row);
            form.BOK->click();
        });
        if (!refusal.isEmpty()) {
            Ui->ExpectMessage(refusal);
            Ui->QueueForm<TFHistoriaMP>([this](TFHistoriaMP& form) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO); // "Czy chcesz zapisać zmiany ?"
                form.BAnuluj->click();
            });
        }
    }

    QString Add(const VatRow& row, const QString& refusal = {})
    {
        QueueSteps(row, refusal);
        return DataM->InsertRecord(64, nullptr, DataM->EditCommand, true, false);
    }

    int Edit(int id, const VatRow& row, const QString& refusal = {})
    {
        QueueSteps(row, refusal);
        return DataM->UpdateRecord(64, nullptr, DataM->EditCommand, true, QString::number(id), false, 0);
    }

    void Stored(const QString& date, int mp, int kwartalny)
    {
        Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, :d, :m, :k)"),
                  {{QStringLiteral("f"), Company},
                   {QStringLiteral("d"), date},
                   {QStringLiteral("m"), mp},
                   {QStringLiteral("k"), kwartalny}});
    }

    QStringList History()
    {
        return Rows(QStringLiteral("select substr(kp_data_od, 1, 10), mp, kwartalny_vat from HistoriaMP where id_firmy = :f "
                                   "order by kp_data_od"),
                    {{QStringLiteral("f"), Company}});
    }
};

TEST(DataOdOkresu, QuarterStartsWithTheSecondQuarterOf2004InMay)
{
    const struct
    {
        int rok, kwartal;
        QDate start;
    } cases[] = {
        {2004, 1, QDate(2004, 1, 1)}, {2004, 2, QDate(2004, 5, 1)},  {2004, 3, QDate(2004, 7, 1)},
        {2004, 4, QDate(2004, 10, 1)}, {2005, 2, QDate(2005, 4, 1)}, {2024, 4, QDate(2024, 10, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dormos::DataOdOkresu(c.rok, c.kwartal), c.start) << c.rok << " " << c.kwartal;
    EXPECT_EQ(Dormos::KwartalDaty(QDate(2004, 4, 1)), 1);
    EXPECT_EQ(Dormos::KwartalDaty(QDate(2005, 4, 1)), 2);
    EXPECT_EQ(Dormos::KwartalDaty(QDate(2004, 5, 1)), 2);
    EXPECT_EQ(Dormos::KwartalDaty(QDate(2024, 12, 1)), 4);
}

TEST_F(HistoriaMPTest, AFirstRowIsAcceptedAndTheQuarterIsStoredAsItsFirstDay)
{
    EXPECT_FALSE(Add({2004, 2, true, false}).isEmpty());
    EXPECT_FALSE(Add({2005, 2, false, true}).isEmpty());
    EXPECT_EQ(History(), (QStringList{QStringLiteral("2004-05-01|0|1"), QStringLiteral("2005-04-01|1|0")}));

    // The status bar's VAT text follows the row in force.
    const auto okres = Dormos::OkresVAT(Db(), Company, QDate(2004, 6, 1));
    EXPECT_EQ(Dormos::OpisOkresuVAT(true, okres), QStringLiteral("VAT - Kwartalny"));
    EXPECT_EQ(Dormos::OpisOkresuVAT(true, Dormos::OkresVAT(Db(), Company, QDate(2005, 4, 1))),
              QStringLiteral("VAT - Miesięczny"));

    // An edit shows the stored quarter: 1 May 2004 as the second.
    const int id = Db().Scalar(QStringLiteral("select id_historiamp from HistoriaMP where substr(kp_data_od, 1, 10) = '2004-05-01'"))
                       .toInt();
    BrowserMode = Company;
    Ui->QueueForm<TFHistoriaMP>([](TFHistoriaMP& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja sposobu rozliczania VAT"));
        EXPECT_EQ(form.ERok->value(), 2004);
        EXPECT_TRUE(form.CII->isChecked());
        EXPECT_TRUE(form.CKwartalne->isChecked());
        EXPECT_FALSE(form.CKasowe->isChecked());
        form.BAnuluj->click();
    });
    EXPECT_EQ(DataM->UpdateRecord(64, nullptr, DataM->EditCommand, true, QString::number(id), false, 0), 0);
}

TEST_F(HistoriaMPTest, RefusesTheSameDateAndTheFlagsOfTheNearestNeighbours)
{
    Stored(QStringLiteral("2024-01-01"), 0, 0);
    Stored(QStringLiteral("2025-01-01"), 0, 1);
    const struct
    {
        VatRow row;
        const char* refusal;
    } cases[] = {
        {{2024, 1, true, false}, "Istnieje już wpis ustalający typ rozliczenia na ten okres!"},
        {{2024, 3, false, false}, "Istnieje już wcześniejszy wpis ustalający ten typ rozliczenia VAT!"},
        {{2024, 3, true, false}, "Istnieje już późniejszy wpis ustalający ten typ rozliczenia VAT!"},
        // The later neighbour refuses also without an earlier row.
        {{2023, 2, false, false}, "Istnieje już późniejszy wpis ustalający ten typ rozliczenia VAT!"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Add(c.row, QString::fromUtf8(c.refusal)).isEmpty()) << c.refusal;
    EXPECT_EQ(History(), (QStringList{QStringLiteral("2024-01-01|0|0"), QStringLiteral("2025-01-01|0|1")}));
    // Other flags than the neighbours' are accepted.
    EXPECT_FALSE(Add({2024, 3, false, true}).isEmpty());
    EXPECT_EQ(History().size(), 3);
}

TEST_F(HistoriaMPTest, TheCashMethodIsComparedAsStoredNotAsQuarterly)
{
    // The earlier row is monthly with the cash method: the same choice repeats it, although the
    // cash method once counted as quarterly in this comparison.
    Stored(QStringLiteral("2024-01-01"), 1, 0);
    EXPECT_TRUE(Add({2024, 3, false, true}, QStringLiteral("Istnieje już wcześniejszy wpis")).isEmpty());
    // Quarterly with the cash method differs from it.
    EXPECT_FALSE(Add({2024, 3, true, true}).isEmpty());
    EXPECT_EQ(History(), (QStringList{QStringLiteral("2024-01-01|1|0"), QStringLiteral("2024-07-01|1|1")}));
}

TEST_F(HistoriaMPTest, AnEditIsCheckedButNeverAgainstItself)
{
    Stored(QStringLiteral("2024-01-01"), 0, 0);
    Stored(QStringLiteral("2024-07-01"), 0, 1);
    const int second =
        Db().Scalar(QStringLiteral("select id_historiamp from HistoriaMP where substr(kp_data_od, 1, 10) = '2024-07-01'")).toInt();
    // Saved unchanged: it is not compared with itself.
    EXPECT_EQ(Edit(second, {2024, 3, true, false}), 1);
    // Moved onto the first row's date: refused.
    EXPECT_EQ(Edit(second, {2024, 1, true, false}, QStringLiteral("Istnieje już wpis ustalający typ rozliczenia na ten okres!")),
              0);
    // Made monthly like its earlier neighbour: refused.
    EXPECT_EQ(Edit(second, {2024, 3, false, false}, QStringLiteral("Istnieje już wcześniejszy wpis")), 0);
    EXPECT_EQ(Edit(second, {2024, 4, true, true}), 1);
    EXPECT_EQ(History(), (QStringList{QStringLiteral("2024-01-01|0|0"), QStringLiteral("2024-10-01|1|1")}));
}

} // namespace
