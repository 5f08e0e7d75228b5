// Contribution rates at a date for the current company, and the contribution-code picker as its
// callers use it.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/WyborKoduZUS.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString kContributionRatesNoRates = QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!");

TDateTime onDate(const char* iso)
{
    return *TDateTime::FromIsoText(QString::fromLatin1(iso));
}

using ContributionRatesTest = FreshDatabase;

// Signed in with no company entered: the test enters its companies through the context switch.
class CompanyContributionRatesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
    }
};

TEST_F(ContributionRatesTest, RowsFromJanuaryAndJulyApplyFromTheirFirstDay)
{
    TStawkiZUS rates;
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-06-30")), 1);
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 4242.00);
    EXPECT_EQ(rates.Data.Date(), QDate(2024, 6, 30));
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-07-01")), 1);
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 4300.00);
    EXPECT_DOUBLE_EQ(rates.Emerytalne, 19.52);
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(CompanyContributionRatesTest, TheCurrentCompanysAccidentRateAppliesFromItsMonth)
{
    EnterCompanyRow(41, QStringLiteral("Alfa"));
    Db().Exec(QStringLiteral("insert into kp_stawka_wypadkowa (id_firmy, Data_OD, wartosc) values (41, '2024-03-01', 0.93)"));
    TStawkiZUS rates;
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-02-29")), 1);
    EXPECT_DOUBLE_EQ(rates.Wypadkowe, 1.67);
    ASSERT_EQ(Dormos::WczytajStawkiZUS(onDate("2024-03-01")), 1);
    EXPECT_DOUBLE_EQ(StawkiZUS.Wypadkowe, 0.93);
    EXPECT_DOUBLE_EQ(StawkiZUS.Wynagrodzenie_Minimalne, 4242.00);

    // Another company without a rate of its own.
    EnterCompanyRow(42, QStringLiteral("Beta"));
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-03-01")), 1);
    EXPECT_DOUBLE_EQ(rates.Wypadkowe, 1.67);
}

TEST_F(ContributionRatesTest, AnEmptyDateGivesZerosWithoutAMessage)
{
    TStawkiZUS rates;
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-01-01")), 1);
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, TDateTime()), 1);
    EXPECT_DOUBLE_EQ(rates.Emerytalne, 0.0);
    EXPECT_DOUBLE_EQ(rates.Zdrowotne_P, 0.0);
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 0.0);
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(ContributionRatesTest, ADateWithoutRatesIsReportedAndKeepsTheRecord)
{
    TStawkiZUS rates;
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2025-05-01")), 1);
    Ui->QueueAnswer(QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"), IDOK);
    EXPECT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2011-12-31")), 0);
    EXPECT_EQ(Ui->Messages(), QStringList{kContributionRatesNoRates});
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 4666.00);
    EXPECT_EQ(rates.Data.Date(), QDate(2025, 5, 1));
}

TEST_F(ContributionRatesTest, AFailingReadIsShownAndKeepsTheRecord)
{
    TStawkiZUS rates;
    ASSERT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2025-05-01")), 1);
    Db().Exec(QStringLiteral("drop table kp_stawka_wypadkowa"));
    Ui->QueueAnswer(QStringLiteral("Wystąpił błąd podczas wykonywania procedury"), IDOK);
    EXPECT_EQ(Dormos::PobierzStawkiZUS(rates, onDate("2024-05-01")), 0);
    ASSERT_EQ(Ui->Requests().size(), 1);
    EXPECT_TRUE(Ui->Requests()[0].text.startsWith(
        QStringLiteral("Wystąpił błąd podczas wykonywania procedury PobierzStawkiZUS.\n")))
        << Ui->Requests()[0].text.toStdString();
    EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 4666.00);
    EXPECT_FALSE(NewLogLines().filter(QStringLiteral("PobierzStawkiZUS")).isEmpty());
}

// --- the code picker -----------------------------------------------------------------------------

QStringList codesShown(const TFWyborKoduZUS& picker)
{
    QStringList codes;
    for (int g = 0; g < picker.Kody->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = picker.Kody->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (!group->child(c)->isHidden()) codes.append(group->child(c)->text(0));
    }
    return codes;
}

QTreeWidgetItem* codeRow(const TFWyborKoduZUS& picker, const QString& code)
{
    const auto found = picker.Kody->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

using CodePickerTest = FreshDatabase;

TEST_F(CodePickerTest, ShowsTheListAskedForAndReturnsTheChosenCode)
{
    Ui->QueueForm<TFWyborKoduZUS>([](TFWyborKoduZUS& picker) {
        EXPECT_EQ(picker.Lista(), 6);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Kody świadczeń i przerw"));
        const QStringList codes = codesShown(picker);
        EXPECT_TRUE(codes.contains(QStringLiteral("313")));
        EXPECT_FALSE(codes.contains(QStringLiteral("0110"))); // a code of another list
        // The current code is selected.
        ASSERT_NE(picker.Kody->currentItem(), nullptr);
        EXPECT_EQ(picker.Kody->currentItem()->text(0), QStringLiteral("151"));
        // The search narrows the list; the choice is made from what is left.
        picker.ESzukaj->setText(QStringLiteral("zasiłek chorobowy"));
        EXPECT_EQ(codesShown(picker), QStringList{QStringLiteral("313")});
        picker.Kody->setCurrentItem(codeRow(picker, QStringLiteral("313")));
        picker.BOK->click();
    });
    QString opis;
    EXPECT_EQ(Dormos::WybierzKodZUS(6, QStringLiteral("151"), &opis), QStringLiteral("313"));
    EXPECT_EQ(opis, QStringLiteral("zasiłek chorobowy"));
}

TEST_F(CodePickerTest, CancellingOrChoosingAGroupKeepsTheCurrentCode)
{
    Ui->QueueForm<TFWyborKoduZUS>([](TFWyborKoduZUS& picker) {
        // A group row cannot be taken: the form stays open.
        picker.Kody->setCurrentItem(picker.Kody->topLevelItem(0));
        picker.BOK->click();
        EXPECT_EQ(picker.ModalResult(), mrNone);
        picker.BAnuluj->click();
    });
    QString opis;
    EXPECT_EQ(Dormos::WybierzKodZUS(15, QStringLiteral("2"), &opis), QStringLiteral("2"));
    EXPECT_TRUE(opis.isEmpty());
}

TEST_F(CodePickerTest, AGivenTextNarrowsTheListAndComesBackAsTheDescription)
{
    Ui->QueueForm<TFWyborKoduZUS>([](TFWyborKoduZUS& picker) {
        EXPECT_EQ(picker.ESzukaj->text(), QStringLiteral("urlop"));
        EXPECT_EQ(codesShown(picker), (QStringList{QStringLiteral("111"), QStringLiteral("151"), QStringLiteral("319"),
                                                   QStringLiteral("320"), QStringLiteral("327"), QStringLiteral("328")}));
        picker.Kody->setCurrentItem(codeRow(picker, QStringLiteral("111")));
        picker.BOK->click();
    });
    QString tekst = QStringLiteral("urlop");
    EXPECT_EQ(Dormos::WybierzKodZUS(6, QString(), &tekst), QStringLiteral("111"));
    EXPECT_EQ(tekst, QStringLiteral("urlop wychowawczy"));

    // Cancelled: the current code, and no description.
    Ui->QueueForm<TFWyborKoduZUS>([](TFWyborKoduZUS& picker) { picker.BAnuluj->click(); });
    tekst = QStringLiteral("urlop");
    EXPECT_EQ(Dormos::WybierzKodZUS(6, QStringLiteral("151"), &tekst), QStringLiteral("151"));
    EXPECT_TRUE(tekst.isEmpty());
}

TEST_F(CodePickerTest, EachPartOfTheInsuranceTitleHasItsList)
{
    struct Case
    {
        int list;
        const char* code;
        const char* description;
    } cases[] = {
        {7, "0411", "osoba wykonująca pracę na podstawie umowy agencyjnej lub umowy zlecenia albo innej umowy o "
                    "świadczenie usług"},
        {14, "1", "ustalone prawo do emerytury"},
        {15, "3", "znaczny stopień niepełnosprawności"},
    };
    for (const Case& c : cases) {
        Ui->QueueForm<TFWyborKoduZUS>([&c](TFWyborKoduZUS& picker) {
            picker.Kody->setCurrentItem(codeRow(picker, QString::fromLatin1(c.code)));
            picker.BOK->click();
        });
        QString opis;
        EXPECT_EQ(Dormos::WybierzKodZUS(c.list, QString(), &opis), QString::fromLatin1(c.code));
        EXPECT_EQ(opis, QString::fromUtf8(c.description));
    }
}

TEST_F(CodePickerTest, AListWithoutCodesSaysSoAndKeepsTheCode)
{
    Ui->QueueAnswer(QStringLiteral("Lista kodów nr 99 jest pusta."), IDOK);
    EXPECT_EQ(Dormos::WybierzKodZUS(99, QStringLiteral("X1")), QStringLiteral("X1"));
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Lista kodów nr 99 jest pusta.")});
}

} // namespace
