// The company form's "VAT-U&E" page as a user keeps it: entries saying from which month the
// VAT-UE summaries are filed quarterly or monthly, and what the program then reads of them.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "dormo/companies/ContextLookups.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/vat/SkladanieVATUE.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class VatUeRhythmTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterVatUeRhythm();
        Db().Exec(QStringLiteral("delete from KP_D_VATUE where IDFirmy = :f"), {{QStringLiteral("f"), Current.Company}});
    }
    static std::function<void(TFSkladanieVATUE&)> Enter(int year, int month, bool monthly)
    {
        return [=](TFSkladanieVATUE& form) {
            form.ERok->setValue(year);
            form.cbMiesiac->setCurrentIndex(month - 1);
            (monthly ? form.rbMiesieczny : form.rbKwartalny)->setChecked(true);
            form.BOK->click();
        };
    }
    QString Stored()
    {
        return Joined(Db(), QStringLiteral("select substr(DataOd, 1, 10) || ':' || KwartalMiesiac from KP_D_VATUE where "
                                           "IDFirmy = %1 order by DataOd")
                                .arg(Current.Company));
    }
};

TEST_F(VatUeRhythmTest, QuarterlyFrom2017IsTurnedMonthlyAndAMonthHoldsOneEntry)
{
    Ui->QueueForm<TFFirma>([this](TFFirma& form) {
        // From 2017 the summaries are monthly only: the choice is turned and confirmed again.
        Ui->QueueForm<TFSkladanieVATUE>([this](TFSkladanieVATUE& rhythm) {
            EXPECT_EQ(rhythm.windowTitle(), QStringLiteral("Dodawanie zmiany rytmu skladania informacji podsumowujących"));
            EXPECT_EQ(rhythm.ERok->value(), QDate::currentDate().year());
            EXPECT_TRUE(rhythm.rbKwartalny->isChecked());
            Ui->QueueAnswer(QStringLiteral("Począwszy od roku 2017 deklaracje VAT-UE oraz VAT-UEK\nmożna składać "
                                           "wyłącznie w okresach miesięcznych"),
                            IDOK);
            Enter(2017, 1, false)(rhythm);
        });
        Ui->QueueForm<TFSkladanieVATUE>([](TFSkladanieVATUE& rhythm) {
            EXPECT_TRUE(rhythm.rbMiesieczny->isChecked());
            rhythm.BOK->click();
        });
        form.frVATUE->BInsert->click();
        // Before 2017 a quarterly rhythm saves as it is.
        Ui->QueueForm<TFSkladanieVATUE>(Enter(2016, 4, false));
        form.frVATUE->BInsert->click();
        EXPECT_EQ(form.frVATUE->DBGrid->Model()->rowCount(), 2);

        // A month another entry holds is refused, when adding and when an entry is moved onto it.
        Ui->QueueForm<TFSkladanieVATUE>([this](TFSkladanieVATUE& rhythm) {
            Ui->ExpectMessage(QStringLiteral("Istnieje już wpis ustalający typ skladania informacji na ten okres!"));
            Enter(2016, 4, false)(rhythm);
        });
        Ui->QueueForm<TFSkladanieVATUE>([this](TFSkladanieVATUE& rhythm) {
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            rhythm.reject();
        });
        form.frVATUE->BInsert->click();
        const int january2017 =
            Db().Scalar(QStringLiteral("select ID from KP_D_VATUE where KwartalMiesiac = 1")).toInt();
        ASSERT_TRUE(form.frVATUE->DBGrid->LocateKey(january2017));
        Ui->QueueForm<TFSkladanieVATUE>([this](TFSkladanieVATUE& rhythm) {
            EXPECT_EQ(rhythm.windowTitle(), QStringLiteral("Aktualizacja rytmu skladania informacji podsumowujących"));
            EXPECT_EQ(rhythm.Od(), QDate(2017, 1, 1));
            Ui->ExpectMessage(QStringLiteral("Istnieje już wpis ustalający typ skladania informacji na ten okres!"));
            Enter(2016, 4, true)(rhythm);
        });
        // Its own month is no clash: moved to March it saves.
        Ui->QueueForm<TFSkladanieVATUE>(Enter(2017, 3, true));
        form.frVATUE->BUpdate->click();
        form.BOK->click();
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Stored(), QStringLiteral("2016-04-01:0,2017-03-01:1"));
    // What the context reads: quarterly until the change, monthly from it.
    EXPECT_FALSE(Dormos::CzyVATUEMiesieczny(Db(), Current.Company, QDate(2017, 2, 28)));
    EXPECT_TRUE(Dormos::CzyVATUEMiesieczny(Db(), Current.Company, QDate(2017, 3, 1)));
}

} // namespace
