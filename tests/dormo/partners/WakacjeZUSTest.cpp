// The contribution-free ZUS month of the partner menu: the proposed days, the four criteria with
// each year's revenue in euro at its own year-end rate, the refusals of OK and the saved rows.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/YesNoIconFr.h"
#include "dormo/partners/WakacjeZUS.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/FormatDateTime.h"
#include "support/LocalHttpServer.h"

namespace {

class ZusHolidays : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        TFWakacjeZUS::Dzisiaj = QDate(2025, 3, 15);
        // A missing year-end table is asked of NBP, here a local server without tables unless a
        // test gives one.
        ASSERT_TRUE(Nbp.Start());
        TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption, Nbp.BaseUrl().toString() + QStringLiteral("/api/"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    }
    void TearDown() override
    {
        TFWakacjeZUS::Dzisiaj = QDate();
        PartnerWindows::TearDown();
    }
    // NBP's table of the day with the euro's mid rate.
    void AddEuroRate(const QDate& day, double rate)
    {
        DataM->EditConnection->ExecProc(QStringLiteral("KP_DodajKursWaluty"),
                                        {0, day, QStringLiteral("EUR"), QVariant(), QVariant(), rate, 1});
    }
    TLocalHttpServer Nbp;
    TFWakacjeZUSB* OpenList() { return OpenOfferedList<TFWakacjeZUSB>("mWakacjeZUS"); }
    // Month/application day/insured/first year's revenue/second year's/criterion 3, row by row.
    QString Rows()
    {
        const auto rows = Db().Query(QStringLiteral("select ID_UDZIALOWCA, MiesiacRok, DataZlozeniaWniosku, "
                                                    "IloscZgloszonych, PrzychodWPierwszymRoku, PrzychodWDrugimRoku, "
                                                    "NiewykonywanieZlecen from KP_ZUS_WAKACJE order by ID"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next())
            lines << QStringList{rows->Value(0).toString(), rows->Value(1).toString().left(10),
                                 rows->Value(2).toString().left(10), rows->Value(3).toString(),
                                 QString::number(rows->Value(4).toDouble(), 'f', 2),
                                 QString::number(rows->Value(5).toDouble(), 'f', 2), rows->Value(6).toString()}
                         .join(u'/');
        return lines.join(u'|');
    }
    static QString MonthYear(const char* format, int year, int month)
    {
        return FormatDateTime(QString::fromLatin1(format), QDate(year, month, 1).startOfDay());
    }
};

TEST_F(ZusHolidays, CriteriaDecideWhetherAMonthMayBeSavedOncePerYear)
{
    // 31 December 2024 is a working day; 31 December 2023 a Sunday, so its rate is of the 29th.
    AddEuroRate(QDate(2024, 12, 31), 4.3500);
    AddEuroRate(QDate(2023, 12, 29), 4.3480);
    AddEuroRate(QDate(2023, 12, 22), 4.5000);
    TFWakacjeZUSB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Miesiące wakacji ZUS"));
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodanie miesiąca wakacji ZUS"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(form.DataZlozeniaWniosku->date(), QDate(2025, 3, 15));
        EXPECT_EQ(form.frMiesiacRok->GetDate().Date(), QDate(2025, 4, 1));
        EXPECT_TRUE(form.lbIloscZgloszonych->text().endsWith(QStringLiteral("Stan na ") + MonthYear("mmmm yyyy", 2025, 2)))
            << form.lbIloscZgloszonych->text().toStdString();
        EXPECT_TRUE(form.lbNiewykonywanie->text().startsWith(QStringLiteral("3. Niewykonywanie  w latach  2024, 2025 ")));
        EXPECT_TRUE(form.lbPodleganieERW->text().startsWith(QStringLiteral("4. W roku ") + MonthYear("yyyy mmmm", 2025, 2)));
        EXPECT_EQ(form.lbRokPierwszy->text(), QStringLiteral("Rok 2024"));
        EXPECT_EQ(form.lbRokDrugi->text(), QStringLiteral("Rok 2023"));
        EXPECT_EQ(form.lbKursEuro->text(), QStringLiteral(": ") + QLocale().toString(4.35, 'f', 4) + QStringLiteral(" zł / €"));
        EXPECT_EQ(form.lbKursEuroDrugi->text(), QStringLiteral(": ") + QLocale().toString(4.348, 'f', 4) + QStringLiteral(" zł / €"));
        EXPECT_EQ(form.edIloscZgloszonych->value(), 1);
        EXPECT_TRUE(form.cbPodleganieERW->isChecked());
        EXPECT_FALSE(form.frYesNoWykonywanieZlecen->IsChecked());
        EXPECT_FALSE(form.BOK->isEnabled());

        // Fewer than ten insured, the owner among them.
        for (const auto& [insured, met] : {std::pair{9, true}, std::pair{10, false}, std::pair{11, false},
                                           std::pair{1, true}}) {
            form.edIloscZgloszonych->setValue(insured);
            EXPECT_EQ(form.frYesNoZgloszeni->IsChecked(), met) << insured;
        }
        // Each year at its own year-end rate, to the cent; either year within the limit is enough.
        const struct
        {
            double first, second, firstEur, secondEur;
            bool firstMet, secondMet;
        } cases[] = {
            {8700000.00, 0.00, 2000000.00, 0.00, true, true},
            {8700000.05, 99999999.00, 2000000.01, 22999079.81, false, false},
            {8700000.05, 8696000.00, 2000000.01, 2000000.00, false, true},
            {8700043.50, 8696043.48, 2000010.00, 2000010.00, false, false},
        };
        for (const auto& c : cases) {
            form.edPrzychodPierwszyRokPLN->SetValue(c.first);
            form.edPrzychodDrugiRokPLN->SetValue(c.second);
            EXPECT_DOUBLE_EQ(form.edPrzychodPierwszyRokEUR->Value(), c.firstEur) << c.first;
            EXPECT_DOUBLE_EQ(form.edPrzychodDrugiRokEUR->Value(), c.secondEur) << c.second;
            EXPECT_EQ(form.frYesNoPierwszyRok->IsChecked(), c.firstMet) << c.first;
            EXPECT_EQ(form.frYesNoDrugiRok->IsChecked(), c.secondMet) << c.second;
            EXPECT_EQ(form.frYesNoDochodWLatach->IsChecked(), c.firstMet || c.secondMet) << c.first;
        }
        form.edPrzychodPierwszyRokPLN->SetValue(8700000.00);
        form.edPrzychodDrugiRokPLN->SetValue(500000.00);
        EXPECT_FALSE(form.BOK->isEnabled());
        form.cbNiewykonywanieZlecen->click();
        EXPECT_TRUE(form.BOK->isEnabled());
        EXPECT_TRUE(form.frYesNoKryteria->IsChecked());

        // The holiday month must come after the application's.
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2025, 3, 1));
        Ui->ExpectMessage(QStringLiteral("Miesiąc złożenia wniosku musi być wcześniejszy, niż wskazany miesiąc wakacji ZUS"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2025, 4, 1));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    const QString p = QString::number(Partner);
    EXPECT_EQ(Rows(), p + QStringLiteral("/2025-04-01/2025-03-15/1/8700000.00/500000.00/1"));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Miesiąc")), QStringList{MonthYear("yyyy mmmm", 2025, 4)});

    // A second month of 2025 is refused; the month itself may move within its year.
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        form.cbNiewykonywanieZlecen->click();
        form.edPrzychodPierwszyRokPLN->SetValue(1000.00);
        ASSERT_TRUE(form.BOK->isEnabled());
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2025, 6, 1));
        Ui->ExpectMessage(QStringLiteral("W roku 2025 wybrano już miesiąc wakacji ZUS"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    Ui->QueueForm<TFWakacjeZUS>([](TFWakacjeZUS& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja miesiąca wakacji ZUS"));
        EXPECT_EQ(form.edPrzychodPierwszyRokEUR->Value(), 2000000.00);
        EXPECT_TRUE(form.cbNiewykonywanieZlecen->isChecked());
        EXPECT_TRUE(form.BOK->isEnabled());
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2025, 6, 1));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BUpdate->click();
    EXPECT_EQ(Rows(), p + QStringLiteral("/2025-06-01/2025-03-15/1/8700000.00/500000.00/1"));

    // Moving the application into another year clears what belonged to the old one; the missing
    // rate of the end of 2025 is told.
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku 2025."));
        form.DataZlozeniaWniosku->setDate(QDate(2026, 1, 10));
        EXPECT_EQ(form.edPrzychodPierwszyRokPLN->Value(), 0.0);
        EXPECT_EQ(form.edPrzychodDrugiRokPLN->Value(), 0.0);
        EXPECT_FALSE(form.cbNiewykonywanieZlecen->isChecked());
        EXPECT_EQ(form.lbKursEuro->text(), QStringLiteral("Brak kursu € na koniec '25"));
        EXPECT_FALSE(form.BOK->isEnabled());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(ZusHolidays, WithoutARateOrADeclarationTheRevenueCriterionStaysUnmet)
{
    TFWakacjeZUSB* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Each missing year-end table is told once per form.
    for (const char* year : {"2024", "2023"})
        Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku ") +
                          QString::fromLatin1(year) + u'.');
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        EXPECT_EQ(form.lbKursEuro->text(), QStringLiteral("Brak kursu € na koniec '24"));
        EXPECT_EQ(form.lbKursEuroDrugi->text(), QStringLiteral("Brak kursu € na koniec '23"));
        form.edPrzychodPierwszyRokPLN->SetValue(100.00);
        EXPECT_EQ(form.edPrzychodPierwszyRokEUR->Value(), 0.0);
        form.cbNiewykonywanieZlecen->click();
        EXPECT_TRUE(form.frYesNoZgloszeni->IsChecked());
        EXPECT_TRUE(form.frYesNoPodleganieERW->IsChecked());
        EXPECT_FALSE(form.frYesNoDochodWLatach->IsChecked());
        EXPECT_FALSE(form.BOK->isEnabled());
        Ui->ExpectMessage(QStringLiteral("Brak deklaracji podatkowej za rok 2024"));
        Ui->ExpectMessage(QStringLiteral("Brak deklaracji podatkowej za rok 2023"));
        form.btPobierzZDeklaracji->click();
        EXPECT_EQ(form.edPrzychodPierwszyRokPLN->Value(), 0.0);
        EXPECT_EQ(form.edPrzychodDrugiRokPLN->Value(), 0.0);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();

    // Before November 2024 the application is dated 1 November 2024 and cannot be earlier.
    TFWakacjeZUS::Dzisiaj = QDate(2024, 6, 1);
    for (const char* year : {"2023", "2022"})
        Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku ") +
                          QString::fromLatin1(year) + u'.');
    Ui->QueueForm<TFWakacjeZUS>([](TFWakacjeZUS& form) {
        EXPECT_EQ(form.DataZlozeniaWniosku->date(), QDate(2024, 11, 1));
        EXPECT_EQ(form.DataZlozeniaWniosku->minimumDate(), QDate(2024, 11, 1));
        EXPECT_EQ(form.frMiesiacRok->GetDate().Date(), QDate(2024, 12, 1));
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QString());
}

TEST_F(ZusHolidays, ARegistrationInDecemberCountsForTheWholeMonth)
{
    AddEuroRate(QDate(2023, 12, 29), 4.3480);
    AddEuroRate(QDate(2024, 12, 31), 4.3500);
    Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set DATA_REJESTRACJI = '2024-12-15' where ID = :id"),
              {{QStringLiteral("id"), Partner}});
    TFWakacjeZUSB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        EXPECT_EQ(form.DataRejestracji(), QDate(2024, 12, 15));
        // An application of 2024 also needs the rate of the end of 2022, which is missing.
        Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku 2022."));
        // Insured in the month before the application: December counts from the 15th on.
        for (const auto& [day, met] : {std::pair{QDate(2025, 1, 10), true}, std::pair{QDate(2025, 1, 15), true},
                                       std::pair{QDate(2025, 2, 1), true}, std::pair{QDate(2024, 12, 20), false}}) {
            form.DataZlozeniaWniosku->setDate(day);
            EXPECT_EQ(form.cbPodleganieERW->isChecked(), met) << day.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(form.frYesNoPodleganieERW->IsChecked(), met);
        }
        // Ticked by hand, a month before the registration is still refused.
        form.DataZlozeniaWniosku->setDate(QDate(2024, 11, 20));
        form.cbPodleganieERW->click();
        form.cbNiewykonywanieZlecen->click();
        ASSERT_TRUE(form.BOK->isEnabled());
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2024, 12, 1));
        Ui->ExpectMessage(QStringLiteral("Data wakacji ZUS nie może być wcześniejsza niż data rejestracji "
                                         "(przystąpienia do ubezpieczenia ZUS)"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.frMiesiacRok->SetDate(TDateTime::FromDate(2025, 1, 1));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QString::number(Partner) + QStringLiteral("/2025-01-01/2024-11-20/1/0.00/0.00/1"));
}

TEST_F(ZusHolidays, AYearEndRateMissingFromTheTablesIsDownloadedForTheForm)
{
    // The end of 2023 is stored; NBP's table of 31 December 2024 is not, and is fetched when the
    // form needs it, without a box.
    AddEuroRate(QDate(2023, 12, 29), 4.3480);
    const QByteArray range = "2024-12-31/2024-12-31/";
    Nbp.AnswerJson("GET", "/api/exchangerates/tables/A/" + range, 200,
                   R"([{"table":"A","no":"252/A/NBP/2024","effectiveDate":"2024-12-31","rates":[)"
                   R"({"currency":"euro","code":"EUR","mid":4.273}]}])");
    Nbp.AnswerJson("GET", "/api/exchangerates/tables/C/" + range, 404, "404 NotFound - Not Found - Brak danych");
    TFWakacjeZUSB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFWakacjeZUS>([this](TFWakacjeZUS& form) {
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from V_DATA_KURSU where ID_BANKU = 0 and DATA_KURSU >= "
                                             "'2024-12-31' and DATA_KURSU < '2025-01-01'"))
                      .toInt(),
                  1);
        EXPECT_EQ(form.lbKursEuro->text(), QStringLiteral(": ") + QLocale().toString(4.273, 'f', 4) + QStringLiteral(" zł / €"));
        EXPECT_EQ(form.lbKursEuroDrugi->text(), QStringLiteral(": ") + QLocale().toString(4.348, 'f', 4) + QStringLiteral(" zł / €"));
        // The revenue of 2024 is converted at the downloaded rate.
        form.edPrzychodPierwszyRokPLN->SetValue(4273000.00);
        EXPECT_EQ(form.edPrzychodPierwszyRokEUR->Value(), 1000000.00);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

} // namespace
