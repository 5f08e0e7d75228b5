// What the entry forms ask of the shared bookkeeping functions: the split of an amount by a
// percentage always adds up, the art. 26i option belongs to settled domestic entries paid from
// 2020, the cash method is read from the year's activity row and related contractors from their
// links, and the art. 24d term and the moved dates fall where the calendar puts them.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "support/FreshDatabase.h"

namespace {

TEST(EntrySupport, ASplitByPercentAlwaysAddsUpToTheAmount)
{
    struct Case
    {
        double amount, percent, a, b;
    };
    const Case cases[] = {
        {100.00, 23, 77.00, 23.00},        {100.00, 0, 100.00, 0.00},         {100.00, 100, 0.00, 100.00},
        {150000.01, 23, 115500.01, 34500.00}, {0.03, 50, 0.02, 0.01},        
        {33.33, 33.33, 22.22, 11.11},      {1234567.89, 8, 1135802.46, 98765.43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.percent << " %");
        double a = -1, b = -1, a2 = -1, b2 = -1;
        Dormos::PodzielKwoteWgProcentu(c.amount, c.amount, c.percent, a, b, &a2, &b2);
        EXPECT_DOUBLE_EQ(a, c.a);
        EXPECT_DOUBLE_EQ(b, c.b);
        EXPECT_DOUBLE_EQ(TAlgoTools::Round(a + b, 0.01), c.amount);
        EXPECT_DOUBLE_EQ(a2, c.a);
        EXPECT_DOUBLE_EQ(b2, c.b);
    }
    // Every grosz from 0.01 to 10.00 at awkward percentages: the parts add up.
    for (int grosze = 1; grosze <= 1000; ++grosze)
        for (double percent : {1.0, 7.0, 23.0, 33.0, 50.0, 99.0}) {
            double a = 0, b = 0;
            Dormos::PodzielKwoteWgProcentu(grosze / 100.0, 0, percent, a, b);
            ASSERT_DOUBLE_EQ(TAlgoTools::Round(a + b, 0.01), TAlgoTools::Round(grosze / 100.0, 0.01))
                << grosze << " grosze at " << percent << " %";
        }
    // Only the first pair when an output of the second is missing.
    double a = 0, b = 0, a2 = -7;
    Dormos::PodzielKwoteWgProcentu(100, 50, 23, a, b, &a2, nullptr);
    EXPECT_DOUBLE_EQ(a2, -7);
}

TEST(EntrySupport, TheArt26iOptionIsForSettledDomesticEntriesPaidFrom2020)
{
    struct Case
    {
        bool notSettled;
        QString country;
        QDate payment;
        bool shown;
    };
    const Case cases[] = {
        {false, QStringLiteral("PL"), QDate(2019, 12, 31), false},
        {false, QStringLiteral("PL"), QDate(2020, 1, 1), true},
        {false, QString(), QDate(2020, 1, 1), true},
        {false, QStringLiteral("pl"), QDate(2020, 1, 1), false},
        {false, QStringLiteral("DE"), QDate(2024, 5, 1), false},
        {true, QStringLiteral("PL"), QDate(2024, 5, 1), false},
        {false, QStringLiteral("PL"), QDate(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.country.toStdString() << " " << c.payment.toString().toStdString());
        EXPECT_EQ(Dormos::CzyKrajowyOdDaty(c.notSettled, c.country, c.payment), c.shown);
    }
}

TEST(EntrySupport, TheArt24dTermAndTheMovedDatesFollowTheCalendar)
{
    // Paid within 60 days: 30 days after the payment date; later: 90 days after the document.
    EXPECT_EQ(Dormos::TerminKorekty24dPDOF(QDate(2024, 1, 10), QDate(2024, 3, 10)), QDate(2024, 4, 30));
    EXPECT_EQ(Dormos::TerminKorekty24dPDOF(QDate(2024, 1, 10), QDate(2024, 3, 11)), QDate(2024, 4, 30));
    EXPECT_EQ(Dormos::TerminKorekty24dPDOF(QDate(2024, 1, 31), QDate(2024, 1, 31)), QDate(2024, 3, 31));
    EXPECT_EQ(Dormos::TerminKorekty24dPDOF(QDate(2023, 12, 1), QDate(2024, 1, 30)), QDate(2024, 2, 29));

    EXPECT_EQ(Dormos::DataKoncowaOkresu(4, 30, QDate(2024, 2, 15)), QDate(2024, 3, 16));
    EXPECT_EQ(Dormos::DataKoncowaOkresu(6, 1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(Dormos::DataKoncowaOkresu(8, -25, QDate(2024, 2, 29)), QDate(1999, 2, 28));
    EXPECT_EQ(Dormos::DataKoncowaOkresu(7, 1, QDate(2024, 11, 30)), QDate(2025, 2, 28));
    EXPECT_EQ(Dormos::DataKoncowaOkresu(3, -1, QDate(2024, 3, 1)), QDate(2024, 2, 29));
}

class EntrySupportData : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (8, 'Osiem')"));
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok, KP_ID_Rodzaju, PITKasowy) "
                                 "values (1, 8, 2022, 1, 1), (2, 8, 2023, 1, 0)"));
        Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (8, 2022, 1), "
                                 "(8, 2023, 1)"));
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (5, 8, 'Powiązany')"));
        Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_POWIAZANIA (ID, id_kontrahenta, OdDnia, Powiazany) values "
                                 "(1, 5, '2022-03-01', 1), (2, 5, '2022-09-01', 0)"));
    }
};

TEST_F(EntrySupportData, TheCashMethodComesFromTheYearsRowAndTheLinkInForce)
{
    EXPECT_FALSE(Dormos::CzyPITKasowy(8, QDate(2021, 6, 1))) << "a year without a row";
    EXPECT_TRUE(Dormos::CzyPITKasowy(8, QDate(2022, 6, 1)));
    EXPECT_FALSE(Dormos::CzyPITKasowy(8, QDate(2023, 6, 1)));

    EXPECT_FALSE(Dormos::CzyKontrahentPowiazanyPITKasowym(5, QDate(2022, 2, 28)));
    EXPECT_TRUE(Dormos::CzyKontrahentPowiazanyPITKasowym(5, QDate(2022, 3, 1)));
    EXPECT_FALSE(Dormos::CzyKontrahentPowiazanyPITKasowym(5, QDate(2022, 9, 1)));
    EXPECT_FALSE(Dormos::CzyKontrahentPowiazanyPITKasowym(0, QDate(2022, 6, 1)));
}

TEST_F(EntrySupportData, AMissingPostingEventIsNamedByItsKind)
{
    struct Case
    {
        int kind;
        QString named;
    };
    const Case cases[] = {
        {4, QStringLiteral("księgowania składek ZUS.<LineBreak/>Czy chcesz")},
        {11, QStringLiteral("art 24d PDOF..<LineBreak/>")},
        {12, QStringLiteral("nieznanego zdarzenia o identyfikatorze nr 12.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Ui->QueueAnswer(c.named, TDCBF_NO_BUTTON);
        Dormos::ZglosBrakZdarzeniaKsiegowania(c.kind);
        const ScriptedUi::Shown& shown = Ui->Requests().back();
        EXPECT_EQ(shown.caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(shown.expanderCaption, QStringLiteral("Powiedz mi więcej"));
        EXPECT_TRUE(shown.expandedText.contains(QStringLiteral("Konfiguracja parametrów księgowania")));
    }
}

} // namespace
