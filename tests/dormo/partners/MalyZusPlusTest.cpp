// Mały ZUS Plus on the partner card: the rules of art. 18c of the social insurance system act
// that turn a year's business figures into the entitlement and the next year's base, the
// periods proposed and checked by their form, the yearly figures with their worked-out amounts,
// and the tab shown only to a partner who settles ZUS here and may use the scheme.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/partners/MalyZUSPlus.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/MenuCommands.h"

namespace MZ = Dormos::MalyZUSPlus;

namespace {

TEST(MalyZusPlusRules, TheRevenueLimitFollowsTheDaysOfActivity)
{
    // 120 000 zł in proportion to the calendar days of the year, a leap year counting 366.
    const struct
    {
        int year, days;
        double limit;
    } cases[] = {
        {2023, 365, 120000.00}, {2023, 200, 65753.42}, {2024, 366, 120000.00},
        {2024, 200, 65573.77},  {2024, 0, 0.00},       {2018, 365, 0.00},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MZ::RocznyLimitPrzychodu(c.year, c.days), c.limit) << c.year << "/" << c.days;
}

TEST(MalyZusPlusRules, EntitlementNeedsSixtyDaysAndRevenueWithinTheLimit)
{
    const struct
    {
        int year, days;
        double revenue;
        bool entitled;
    } cases[] = {
        {2024, 366, 120000.00, true}, {2024, 366, 120000.01, false}, {2023, 200, 65753.42, true},
        {2023, 200, 65753.43, false}, {2023, 60, 1000.00, true},     {2023, 59, 1000.00, false},
        {2018, 365, 1000.00, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MZ::CzyPrzysluguje(c.year, c.days, c.revenue), c.entitled)
            << c.year << "/" << c.days << "/" << c.revenue;
}

TEST(MalyZusPlusRules, TheBaseIsHalfTheAverageIncomeWithinTheBounds)
{
    EXPECT_DOUBLE_EQ(MZ::PrzecietnyDochod(60000.00, 365), 4931.51);
    EXPECT_DOUBLE_EQ(MZ::PrzecietnyDochod(60000.00, 0), 0.0);
    // 2025: 30 % of the minimum pay 4666 is 1399.80, 60 % of the forecast pay 8673 is 5203.80.
    const struct
    {
        double income;
        int days;
        double base;
    } cases[] = {
        {60000.00, 365, 2465.75}, {10000.00, 365, 1399.80}, {-5000.00, 365, 1399.80},
        {200000.00, 365, 5203.80}, {30000.00, 100, 4500.00},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MZ::PodstawaWymiaru(c.income, c.days, 4666.0, 8673.0), c.base) << c.income;
    EXPECT_EQ(MZ::KoniecNMiesiecy(36, QDate(2023, 3, 1)), QDate(2026, 2, 28));
    EXPECT_EQ(MZ::KoniecNMiesiecy(60, QDate(2021, 1, 1)), QDate(2025, 12, 31));
}

class MalyZusPlus : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        const int company = Db().Scalar(QStringLiteral("select ID_FIRMY from KP_REMANENT R join KP_UDZIALY U on "
                                                       "U.ID_REMANENTU = R.ID where U.ID_UDZIALOWCA = :p"),
                                        {{QStringLiteral("p"), Partner}})
                                .toInt();
        Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2021-06-15' where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), company}});
        Db().Exec(QStringLiteral("update KP_UDZIALOWIEC set ROZLICZAJ_ZUS = 1, MALY_ZUSP = 1, ID_FIRMY_POWIAZANEJ = :f "
                                 "where ID = :p"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("p"), Partner}});
        Month(2024, 3);
    }

    void OpenCard(const std::function<void(TFUdzialowiec&)>& step)
    {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            opened = true;
            card.OtworzSekcje(u'M');
            step(card);
            if (card.isVisible()) {
                card.ResetTouched();
                card.BAnuluj->click();
            }
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
        EXPECT_TRUE(opened);
    }
    QString Periods(TADOConnection& db)
    {
        const auto rows = db.Query(QStringLiteral("select DATA_OD, DATA_DO from KP_MALY_ZUSP_OKRESY order by DATA_OD"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString().left(10) + u'/' + rows->Value(1).toString().left(10);
        return lines.join(u'|');
    }

private:
};

TEST_F(MalyZusPlus, TheFirstPeriodStartsInTheContextMonthAndPeriodsMayNotOverlap)
{
    OpenCard([this](TFUdzialowiec& card) {
        Ui->QueueForm<TFMalyZUSPOkresy>([this](TFMalyZUSPOkresy& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie okresu obowiązywania dla 'Małego ZUS-u Plus'"));
            // The company started in June 2021; the context month is the later one.
            EXPECT_EQ(form.dtDataOd->date(), QDate(2024, 3, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2027, 2, 28));
            form.dtDataOd->setDate(QDate(2024, 5, 15));
            EXPECT_EQ(form.dtDataOd->date(), QDate(2024, 5, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2027, 4, 30));
            form.dtDataDo->setDate(QDate(2025, 6, 10));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2025, 6, 30));
            // An end the user moved stays where it is.
            form.dtDataOd->setDate(QDate(2025, 7, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2025, 6, 30));
            Ui->ExpectMessage(QStringLiteral("Pole 'Do dnia' powinno zawierać datę większą od daty w polu 'Od dnia'!"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.dtDataOd->setDate(QDate(2024, 1, 1));
            form.dtDataDo->setDate(QDate(2024, 12, 31));
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        card.frMZUSPOkresy->BInsert->click();
        Ui->QueueForm<TFMalyZUSPOkresy>([this](TFMalyZUSPOkresy& form) {
            // The next one follows the 60 months of the latest from their first free day.
            EXPECT_EQ(form.dtDataOd->date(), QDate(2029, 1, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2031, 12, 31));
            form.dtDataOd->setDate(QDate(2024, 12, 1));
            Ui->ExpectMessage(QStringLiteral("Istnieje już zapis z zakresem pokrywającym się!"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.dtDataOd->setDate(QDate(2025, 1, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2027, 12, 31));
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        card.frMZUSPOkresy->BInsert->click();
        EXPECT_EQ(Periods(*card.Connection()), QStringLiteral("2024-01-01/2024-12-31|2025-01-01/2027-12-31"));
        // Editing a period never collides with itself.
        card.frMZUSPOkresy->DBGrid->RefreshIt();
        Ui->QueueForm<TFMalyZUSPOkresy>([](TFMalyZUSPOkresy& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja okresu obowiązywania dla 'Małego ZUS-u Plus'"));
            form.dtDataDo->setDate(QDate(2027, 11, 5));
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        card.frMZUSPOkresy->BUpdate->click();
        EXPECT_EQ(Periods(*card.Connection()), QStringLiteral("2024-01-01/2024-12-31|2025-01-01/2027-11-30"));
    });
}

TEST_F(MalyZusPlus, ASecondPeriodStartsOnTheFirstDayAfterSixtyMonths)
{
    // A company older than the scheme: the latest period alone sets the count.
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2015-04-01'"));
    Db().Exec(QStringLiteral("insert into KP_MALY_ZUSP_OKRESY (ID_UDZIALOWCA, DATA_OD, DATA_DO) values (:p, "
                             "'2021-01-01', '2023-12-31')"),
              {{QStringLiteral("p"), Partner}});
    EXPECT_TRUE(MZ::KP_MZUSP_CzyObowiazuje(Db(), Partner, 2023));
    EXPECT_FALSE(MZ::KP_MZUSP_CzyObowiazuje(Db(), Partner, 2024));
    OpenCard([this](TFUdzialowiec& card) {
        Ui->QueueForm<TFMalyZUSPOkresy>([](TFMalyZUSPOkresy& form) {
            EXPECT_EQ(form.dtDataOd->date(), QDate(2026, 1, 1));
            EXPECT_EQ(form.dtDataDo->date(), QDate(2028, 12, 31));
            form.ResetTouched();
            form.BAnuluj->click();
        });
        card.frMZUSPOkresy->BInsert->click();
    });
}

TEST_F(MalyZusPlus, YearlyFiguresWorkOutTheNextYearsBaseAndEachYearIsKeptOnce)
{
    OpenCard([this](TFUdzialowiec& card) {
        Ui->QueueForm<TFMalyZUSPDaneRoczne>([](TFMalyZUSPDaneRoczne& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie danych rocznych dla 'Małego ZUS-u Plus'"));
            EXPECT_EQ(form.edRok->value(), 2024);
            EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
            EXPECT_EQ(form.gbDane->title(), QStringLiteral("Dane roczne za rok 2024 do składki na rok 2025"));
            form.edIloscDniPRDG->SetValue(365);
            form.edRocznyDochPRDG->SetValue(60000.00);
            form.edRocznyPrzychPRDG->SetValue(100000.00);
            EXPECT_DOUBLE_EQ(form.edPrzecMcDochPRDG->Value(), 4931.51);
            EXPECT_DOUBLE_EQ(form.edPodsWymSklUbezpSPRE->Value(), 2465.75);
            EXPECT_DOUBLE_EQ(form.edMinWynagStycz->Value(), 4666.0);
            EXPECT_DOUBLE_EQ(form.edPrognPrzecWynagr->Value(), 8673.0);
            EXPECT_DOUBLE_EQ(form.edLimitPrzychPRDG->Value(), 120000.0);
            EXPECT_TRUE(form.Przysluguje());
            // A full leap year: 120 000.00 still entitles, a grosz more does not.
            form.edIloscDniPRDG->SetValue(366);
            form.edRocznyPrzychPRDG->SetValue(120000.00);
            EXPECT_TRUE(form.Przysluguje());
            form.edRocznyPrzychPRDG->SetValue(120000.01);
            EXPECT_FALSE(form.Przysluguje());
            EXPECT_EQ(form.edPodsWymSklUbezpSPRE->Value(), 0.0);
            form.edIloscDniPRDG->SetValue(200);
            form.edRocznyPrzychPRDG->SetValue(60000.00);
            EXPECT_DOUBLE_EQ(form.edRocznyLimitPrzychPRDG->Value(), 65573.77);
            EXPECT_TRUE(form.Przysluguje());
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        card.frMZUSPDaneRoczne->BInsert->click();
        // The grid works out the same figures from the stored row.
        const auto texts = [&card](const QString& title) {
            QStringList shown = GridColumnTexts(card.frMZUSPDaneRoczne->DBGrid, title);
            for (QString& text : shown)
                text.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
            return shown.join(u'|');
        };
        EXPECT_EQ(texts(QStringLiteral("Min.wyn.stycz.")), QStringLiteral("4 666,00"));
        EXPECT_EQ(texts(QStringLiteral("Rocz.lim.przych.PRDG")), QStringLiteral("65 573,77"));
        EXPECT_EQ(texts(QStringLiteral("Przec.mc.doch.PRDG")), QStringLiteral("9 000,00"));
        EXPECT_EQ(texts(QStringLiteral("Przysługuje")), QStringLiteral("\u2713"));
        EXPECT_EQ(texts(QStringLiteral("Podst.wym.skl.u.sp")), QStringLiteral("4 500,00"));
        TADOConnection& db = *card.Connection();
        EXPECT_DOUBLE_EQ(MZ::KP_MZUSP_PrzecMcDochPRDG(db, Partner, 2024), 9000.00);
        EXPECT_DOUBLE_EQ(MZ::KP_MZUSP_PodsWymSklUbezpSpRe(db, Partner, 2024), 4500.00);
        EXPECT_TRUE(MZ::KP_MZUSP_CzyPrzysluguje(db, Partner, 2024, 65573.77));
        EXPECT_FALSE(MZ::KP_MZUSP_CzyPrzysluguje(db, Partner, 2024, 65573.78));
        EXPECT_DOUBLE_EQ(MZ::KP_MZUSP_RocznLimitPrzychPRDG(db, Partner, 2023), 0.0);
        Ui->QueueForm<TFMalyZUSPDaneRoczne>([this](TFMalyZUSPDaneRoczne& form) {
            EXPECT_EQ(form.edRok->value(), 2025);
            form.edRok->setValue(2024);
            Ui->ExpectMessage(QStringLiteral("Istnieje już zapis za rok 2024!"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.ResetTouched();
            form.BAnuluj->click();
        });
        card.frMZUSPDaneRoczne->BInsert->click();
    });
}

TEST_F(MalyZusPlus, TheTabShowsOnlyWithBothSwitches)
{
    OpenCard([](TFUdzialowiec& card) {
        const auto shown = [&card] {
            bool tab = false;
            for (int i = 0; i < card.PageControl->count(); ++i)
                if (card.PageControl->tabText(i) == QStringLiteral("&Mały ZUS Plus"))
                    tab = card.PageControl->isTabVisible(i);
            bool node = false;
            for (QTreeWidgetItemIterator it(card.ftDrzewoOpcji); *it; ++it)
                if ((*it)->text(0).contains(QStringLiteral("<u>M</u>")))
                    node = !(*it)->isHidden();
            EXPECT_EQ(tab, node);
            return tab;
        };
        EXPECT_TRUE(shown());
        card.cbPrzedsUprDoMalyZUSP->setChecked(false);
        EXPECT_FALSE(shown());
        card.cbPrzedsUprDoMalyZUSP->setChecked(true);
        EXPECT_TRUE(shown());
        card.CRozliczajZUS->setChecked(false);
        EXPECT_FALSE(shown());
    });
}

} // namespace
