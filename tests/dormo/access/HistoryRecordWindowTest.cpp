// The history of one record in its window, reached through "&Historia" of the operation history
// and of any list; and the company's FP/FGSP print option.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/HistoriaDokumentu.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"

namespace {

class HistoryRecordWindowTest : public HistoryFixture
{
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        AddHistory({1, 3, 1, 11, {}, 11, 1, QStringLiteral("Alfa"), 0, 1000001, QStringLiteral("2024-05-01 08:00:00"),
                    11});
        AddHistory({2, 3, 0, 11, {}, 12, 1, QStringLiteral("Beta"), 0, 1000001, QStringLiteral("2024-05-02 08:00:00"),
                    12});
        AddHistory({3, 8, 1, 501, QStringLiteral("KP/1"), 11, 1, QStringLiteral("Alfa"), -1, 1000001,
                    QStringLiteral("2024-05-03 09:00:00"), 11});
        AddHistory({4, 8, 0, 501, QStringLiteral("KP/2"), 11, 1, QStringLiteral("Alfa"), 0, 1000001,
                    QStringLiteral("2024-05-04 09:00:00"), 11});
    }

    // Runs "&Historia" on the row and returns what the window showed: its heading and the ids
    // of its history rows.
    std::pair<QString, QList<int>> HistoryOf(QPushButton* button)
    {
        std::pair<QString, QList<int>> shown;
        Ui->QueueForm<TFHistoriaDokumentu>([&shown](TFHistoriaDokumentu& window) {
            shown.first = window.LName->text();
            TWFDBGrid* grid = window.FrHistoriaDokumentu1->DBGrid;
            for (int row = 0; row < grid->Model()->rowCount(); ++row)
                shown.second << grid->Model()->Key(row).toInt();
            window.BAnuluj->click();
        });
        button->click();
        return shown;
    }
};

TEST_F(HistoryRecordWindowTest, HistoriaOnACompanyRowKeepsToThatCompanyAndOnOtherRowsAddsNoCompany)
{
    Run(QStringLiteral("mHistoriaZapisow"));
    auto* list = OpenList<TFHistoriaZapisowB>(TFHistoriaZapisowB::HistoryKind);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_EQ(HistoryOf(list->BUpdate), std::make_pair(QStringLiteral("Firma  (Alfa)"), QList<int>{1}));
    ASSERT_TRUE(list->DBGrid->LocateKey(3));
    EXPECT_EQ(HistoryOf(list->BUpdate), std::make_pair(QStringLiteral("Zapis KP/2 (Alfa)"), (QList<int>{3, 4})));
}

TEST_F(HistoryRecordWindowTest, AListWithoutTheHistoryKeyShowsTheHistoryOfItsFirstColumn)
{
    MiesiacAktualny = {6, 2024};
    // The seeded public holidays go: the case lays out its own day under a known id.
    Db().Exec(QStringLiteral("delete from KP_DNI_WOLNE"));
    Db().Exec(QStringLiteral("insert into KP_DNI_WOLNE (ID, DataWolna) values (9, '2024-11-11')"));
    AddHistory({5, 79, 1, 9, QStringLiteral("11.11"), 0, 1, {}, 0, 1000001, QStringLiteral("2024-05-05 09:00:00")});
    Run(QStringLiteral("mListaDniWolnych"));
    auto* days = OpenList<TFDniWolneB>(TFDniWolneB::DaysOffKind);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(days->DBGrid->LocateKey(9));
    Dormos::TRecordHistoryTarget target;
    ASSERT_TRUE(Dormos::RecordHistoryTarget(days->DBGrid, 79, -1, target));
    EXPECT_EQ(target.RecordId, 9);
    EXPECT_EQ(target.Heading(), QStringLiteral(" 11.11"));

    Ui->QueueForm<TFHistoriaDokumentu>([](TFHistoriaDokumentu& window) {
        EXPECT_EQ(window.LName->text(), QStringLiteral(" 11.11"));
        EXPECT_EQ(window.FrHistoriaDokumentu1->DBGrid->Model()->rowCount(), 1);
        window.BAnuluj->click();
    });
    Dormos::ShowRecordHistory(days->DBGrid, 79, -1);
}

TEST_F(HistoryRecordWindowTest, HistoriaInTheCompaniesListShowsTheWholeHistoryOfTheCompany)
{
    RegisterCompanies();
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO) values (11, 'Alfa', 1)"));
    Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (1000001, 11, 3)"));
    auto* companies = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    ASSERT_NE(companies, nullptr);
    ASSERT_TRUE(companies->DBGrid->LocateKey(11));
    // The list has no history key: the company's id, a heading without a kind, every company's rows.
    EXPECT_EQ(HistoryOf(companies->BHistoria), std::make_pair(QStringLiteral("  (Beta)"), (QList<int>{1, 2})));
    delete companies;
}

TEST_F(HistoryRecordWindowTest, TheCompanyIdNarrowsTheNumberAndOwnerFromZeroUp)
{
    Run(QStringLiteral("mHistoriaZapisow"));
    auto* list = OpenList<TFHistoriaZapisowB>(TFHistoriaZapisowB::HistoryKind);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    const struct
    {
        int company;
        const char* heading;
    } cases[] = {{-1, "Firma  (Beta)"}, {11, "Firma  (Alfa)"}, {12, "Firma  (Beta)"}, {0, "Firma "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        Dormos::TRecordHistoryTarget target;
        ASSERT_TRUE(Dormos::RecordHistoryTarget(list->DBGrid, 3, c.company, target));
        EXPECT_EQ(target.Heading(), QString::fromUtf8(c.heading));
    }
}

TEST_F(HistoryRecordWindowTest, TheFpFgspOptionIsTheCompanysOwnAndOffWithoutOne)
{
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("DrukujFPFGSP"), 1, 1, 1, 11, 0);
    EXPECT_TRUE(Dormos::CzyDrukujFPFGSP(11));
    EXPECT_FALSE(Dormos::CzyDrukujFPFGSP(12));
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("DrukujFPFGSP"), 0, 1, 1, 11, 0);
    EXPECT_FALSE(Dormos::CzyDrukujFPFGSP(11));
}

} // namespace
