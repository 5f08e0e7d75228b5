// The company form's pages of this folder's data, as the user reaches them: the suspension list
// with its form, the VAT rhythm list with its form, and the shares and stock-takings pages.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

#include "CompanyPeriodsFixture.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companyperiods/HistoriaMP.h"
#include "dormo/companyperiods/UdzialyFirmy.h"
#include "dormo/companyperiods/ZawieszenieDzialalnosci.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"

namespace {

class CompanyFormListsTest : public CompanyPeriodsFixture
{
protected:
    void SetUp() override
    {
        CompanyPeriodsFixture::SetUp();
        RegisterCompanies();
        Company = MakeWizardCompany(QStringLiteral("Okresowa")).first;
    }

    static QStringList Keys(TWFDBGrid* grid)
    {
        QStringList keys;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            keys << grid->Model()->ValueAt(row, 0).toString();
        return keys;
    }

    // The company's stock-takings of 1 January and 1 April 2025 with the first partner's shares
    // of 100 and 50 per cent (rows 911 and 921); the company works in March 2025.
    void SharesOfJanuaryAndApril()
    {
        Db().Exec(QStringLiteral("delete from KP_REMANENT where ID_FIRMY = :f"), {{QStringLiteral("f"), Company}});
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota) values "
                                 "(901, :f, '1/2025', '2025-01-01', 0), (902, :f, '2/2025', '2025-04-01', 12345.5)"),
                  {{QStringLiteral("f"), Company}});
        const int partner = Db().Scalar(QStringLiteral("select min(ID) from KP_UDZIALOWIEC")).toInt();
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values "
                                 "(911, 901, :p, 100), (921, 902, :p, 50)"),
                  {{QStringLiteral("p"), partner}});
        Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2025-03-01' where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Company}});
    }

    int Company = 0;
};

TEST_F(CompanyFormListsTest, SuspensionsAndVatRhythmAreAddedFromTheirPagesAndSavedWithTheCompany)
{
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        Ui->QueueForm<TFZawieszenieDzialalnosci>([](TFZawieszenieDzialalnosci& z) {
            z.EDataOd->setDate(QDate(2025, 3, 1));
            z.CDataDo->setChecked(true);
            z.EDataDo->setDate(QDate(2025, 4, 30));
            z.BOK->click();
        });
        form.frZawieszenia->BInsert->click();
        ASSERT_EQ(form.frZawieszenia->DBGrid->Model()->rowCount(), 1);
        EXPECT_EQ(form.frZawieszenia->DBGrid->CurrentValue(QStringLiteral("IloscDni")).toInt(), 61);
        EXPECT_TRUE(form.frZawieszenia->BUpdate->isEnabled());

        Ui->QueueForm<TFHistoriaMP>([](TFHistoriaMP& h) {
            h.ERok->setValue(2025);
            h.CIII->setChecked(true);
            h.CKwartalne->setChecked(true);
            h.BOK->click();
        });
        form.frHistoriaMP->BInsert->click();
        EXPECT_EQ(form.frHistoriaMP->DBGrid->Model()->rowCount(), 2);
        form.BOK->click();
    });
    DataM->UpdateRecordById(3, QString::number(Company));
    EXPECT_EQ(Rows(QStringLiteral("select substr(DataOd, 1, 10), substr(DataDo, 1, 10), IloscDni from KP_ZAWIESZ where ID_FIRMY = :f"),
                   {{QStringLiteral("f"), Company}}),
              QStringList{QStringLiteral("2025-03-01|2025-04-30|61")});
    EXPECT_EQ(Rows(QStringLiteral("select substr(kp_data_od, 1, 10), kwartalny_vat from HistoriaMP where id_firmy = :f "
                                  "and substr(kp_data_od, 1, 10) = '2025-07-01'"),
                   {{QStringLiteral("f"), Company}}),
              QStringList{QStringLiteral("2025-07-01|1")});
}

TEST_F(CompanyFormListsTest, TheSharesPageShowsTheSharesInForceInTheFormsMonth)
{
    SharesOfJanuaryAndApril();
    Ui->QueueForm<TFFirma>([](TFFirma& form) {
        EXPECT_TRUE(form.Udzialy->CBiezace->isChecked());
        EXPECT_EQ(Keys(form.Udzialy->DBGrid2), QStringList{QStringLiteral("911")});
        form.Udzialy->CBiezace->click();
        EXPECT_EQ(Keys(form.Udzialy->DBGrid2), (QStringList{QStringLiteral("911"), QStringLiteral("921")}));
        ASSERT_TRUE(form.Udzialy->DBGrid3->LocateKey(902));
        EXPECT_EQ(Keys(form.Udzialy->DBGrid3U), QStringList{QStringLiteral("921")});
        // Amounts and shares are written as Polish readers expect them.
        const auto shown = [](TWFDBGrid* grid, int row, int declared) {
            return grid->Model()->index(row, grid->Model()->ModelColumn(declared)).data().toString();
        };
        EXPECT_EQ(shown(form.Udzialy->DBGrid3, form.Udzialy->DBGrid3->currentIndex().row(), 2),
                  QStringLiteral("12\u00a0345,50"));
        EXPECT_EQ(shown(form.Udzialy->DBGrid3U, 0, 1), QStringLiteral("50,00 %"));
        form.ResetTouched();
        form.BAnuluj->click();
    });
    DataM->UpdateRecordById(3, QString::number(Company));
}

TEST_F(CompanyFormListsTest, AWholeShareReadsWholeWithItsFourDecimals)
{
    SharesOfJanuaryAndApril();
    Ui->QueueForm<TFFirma>([](TFFirma& form) {
        TWFDBGrid* shares = form.Udzialy->DBGrid2;
        ASSERT_EQ(Keys(shares), QStringList{QStringLiteral("911")});
        const int column = shares->Model()->ModelColumn(3);
        ASSERT_EQ(shares->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("%"));
        const QString text = shares->Model()->data(shares->Model()->index(0, column), Qt::DisplayRole).toString();
        EXPECT_EQ(text, QStringLiteral("100,0000"));
        // The view draws a cell's text inside a margin on either side.
        const int margin = shares->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, shares) + 1;
        EXPECT_GE(shares->columnWidth(column), shares->fontMetrics().horizontalAdvance(text) + 2 * margin);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    DataM->UpdateRecordById(3, QString::number(Company));
}

} // namespace
