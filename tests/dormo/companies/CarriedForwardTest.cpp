// The amounts a company brings from the months of its year of entry that it kept elsewhere, on the
// company form's page "Dane z przen&iesienia": which months take amounts, the panels and column
// titles of the year's record kind, the sums, what OK stores as carried-forward entry rows (and
// only while the page is on show), and a failing store failing the save.
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>
#include <QDateEdit>

#include "dormo/companies/CompanyTestSupport.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/MiesiaceKsiega.h"
#include "dormo/core/Data.h"
#include "dormo/ledger/Przeniesienie.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kCarriedPassword = QStringLiteral("Haslo-przeniesienia-4");

class CarriedForwardTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        Dormos::RegisterCarriedForward();
        qputenv("DORMO_ADMIN_PASSWORD", kCarriedPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kCarriedPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        // Started in March 2024, in the program from May: March and April carry amounts.
        Id = WizardCompany(2024, QStringLiteral("Przeniesiona"));
        Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2024-03-01', KP_OD_KIEDY_W_DORMO = "
                                 "'2024-05-01' where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), Id}});
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    void SetKind(int kind)
    {
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = :kind where IDFirmy = :id"),
                  {{QStringLiteral("kind"), kind}, {QStringLiteral("id"), Id}});
    }
    // The company form on the page of the carried-forward amounts.
    void OnThePage(const std::function<void(TFFirma&)>& step)
    {
        EditCompany(*Ui, Id, [&](TFFirma& f) {
            f.PageControl2->setCurrentWidget(f.tsDaneZPrzeniesienia);
            step(f);
        });
    }
    // The carried-forward rows: month, direction and the non-zero amounts.
    QStringList Rows()
    {
        QStringList rows;
        const auto r = Db().Query(
            QStringLiteral("select substr(DATA_ZAPISU, 6, 2), KIERUNEK, RENUMERUJ, STATUS, wartosc_kolumny1, "
                           "wartosc_kolumny2, wartosc_kolumny3, wartosc_kolumny4, wartosc_kolumny5, wartosc_kolumny6, "
                           "wartosc_kolumny7, wartosc_kolumny8, wartosc_kolumny9, NR_ZAPISU_KSIEGI from KP_ZAPIS where "
                           "id_firmy_abs = :id and ((STATUS & 32) <> 0 or RENUMERUJ = 0) order by DATA_ZAPISU, "
                           "KIERUNEK"),
            {{QStringLiteral("id"), Id}});
        for (; r && !r->AtEnd(); r->Next()) {
            EXPECT_EQ(r->Value(2).toInt(), 0);
            EXPECT_EQ(r->Value(3).toInt(), 32);
            EXPECT_EQ(r->Value(13).toInt(), 0);
            QStringList amounts;
            for (int i = 4; i <= 12; ++i)
                if (!r->Value(i).isNull() && r->Value(i).toDouble() != 0)
                    amounts << QStringLiteral("%1=%2").arg(i - 3).arg(r->Value(i).toDouble());
            rows << r->Value(0).toString() + QLatin1Char('/') + r->Value(1).toString() + QLatin1Char(' ') +
                        amounts.join(QLatin1Char(' '));
        }
        return rows;
    }

    std::unique_ptr<TFMain> Window;
    int Id = 0;
};

TEST_F(CarriedForwardTest, TheLedgerMonthsBeforeTheEntryTakeAmountsThatOkStoresAsUnnumberedRows)
{
    // An invoice waiting unnumbered in the buffer is no carried-forward amount; an older summary
    // row of the period before the program without the mark is, and OK replaces it.
    EntryBuilder::Buffered(9001, Id, QDate(2024, 3, 10)).Write(Db());
    EntryBuilder::Main(9002, Id, QDate(2024, 4, 30)).Set(QStringLiteral("wartosc1"), 77.0).Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set RENUMERUJ = 0 where ID = 9002"));
    OnThePage([](TFFirma& f) {
        EXPECT_EQ(f.frMiesiaceKsiega[2]->neKol7->Value(), 0);
        EXPECT_EQ(f.frMiesiaceKsiega[3]->neKol7->Value(), 77);
        EXPECT_TRUE(f.PageControl2->isTabVisible(f.PageControl2->indexOf(f.tsDaneZPrzeniesienia)));
        EXPECT_EQ(f.Label24->text(), QStringLiteral("Kwoty w poszczególnych miesiącach roku 2024"));
        EXPECT_EQ(f.lbKolumna[0]->text(), QStringLiteral("kol.7"));
        EXPECT_EQ(f.lbKolumna[7]->text(), QStringLiteral("kol.14"));
        EXPECT_FALSE(f.lbKolumna[8]->isVisibleTo(&f));
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(f.frMiesiaceKsiega[std::size_t(m)]->isEnabled(), m == 2 || m == 3) << m;
        TfrMiesiaceKsiega& march = *f.frMiesiaceKsiega[2];
        EXPECT_FALSE(march.neKol9->isEnabled() && !march.neKol9->isReadOnly());
        march.neKol7->SetValue(100);
        march.neKol8->SetValue(50);
        march.neKol10->SetValue(1);
        march.neKol11->SetValue(2);
        march.neKol12->SetValue(10);
        march.neKol13->SetValue(5);
        EXPECT_EQ(march.neKol9->Value(), 150);
        // Purchases (10, 11) are not among the expenses of column 14.
        EXPECT_EQ(march.neKol14->Value(), 15);
        f.frMiesiaceKsiega[3]->neKol7->SetValue(1234.5);
        // A month after the entry stores nothing, whatever it holds.
        f.frMiesiaceKsiega[4]->neKol7->SetValue(99);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/1 1=100 2=50"), QStringLiteral("03/2 1=1 2=2 3=10 4=5"),
                                   QStringLiteral("04/1 1=1234.5")}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = 9001")).toInt(), 1);

    // Read back; emptied revenue goes, the expenses stay.
    OnThePage([](TFFirma& f) {
        TfrMiesiaceKsiega& march = *f.frMiesiaceKsiega[2];
        EXPECT_EQ(march.neKol7->Value(), 100);
        EXPECT_EQ(march.neKol9->Value(), 150);
        EXPECT_EQ(march.neKol13->Value(), 5);
        EXPECT_EQ(f.frMiesiaceKsiega[3]->neKol7->Value(), 1234.5);
        march.neKol7->SetValue(0);
        march.neKol8->SetValue(0);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/2 1=1 2=2 3=10 4=5"), QStringLiteral("04/1 1=1234.5")}));

    // Typed, but OK pressed on another page: nothing is stored.
    EditCompany(*Ui, Id, [](TFFirma& f) {
        f.PageControl2->setCurrentWidget(f.tsDaneZPrzeniesienia);
        f.frMiesiaceKsiega[3]->neKol7->SetValue(7);
        f.PageControl2->setCurrentIndex(0);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/2 1=1 2=2 3=10 4=5"), QStringLiteral("04/1 1=1234.5")}));

    // The entry moved to March: April is no longer a month before it and loses its rows.
    OnThePage([](TFFirma& f) {
        f.EDataWDormo->setDate(QDate(2024, 4, 1));
        EXPECT_FALSE(f.frMiesiaceKsiega[3]->isEnabled());
        f.PageControl2->setCurrentWidget(f.tsDaneZPrzeniesienia);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/2 1=1 2=2 3=10 4=5")}));
}

TEST_F(CarriedForwardTest, RentalAndFlatRateShowTheirOwnFieldsAndTitles)
{
    SetKind(2);
    OnThePage([](TFFirma& f) {
        TfrMiesiaceKsiega& march = *f.frMiesiaceKsiega[2];
        EXPECT_TRUE(march.neKol7->isVisibleTo(&march));
        EXPECT_TRUE(march.neKol8->isVisibleTo(&march));
        EXPECT_FALSE(march.neKol9->isVisibleTo(&march));
        EXPECT_FALSE(march.neKol13->isVisibleTo(&march));
        EXPECT_FALSE(march.pnRyczalt->isVisibleTo(&march));
        EXPECT_EQ(f.lbKolumna[0]->text(), QStringLiteral("Przychód"));
        EXPECT_EQ(f.lbKolumna[1]->text(), QStringLiteral("Koszty"));
        EXPECT_FALSE(f.lbKolumna[2]->isVisibleTo(&f));
        march.neKol7->SetValue(800);
        march.neKol8->SetValue(300);
        f.BOK->click();
    });
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/1 1=800"), QStringLiteral("03/2 2=300")}));

    SetKind(3);
    OnThePage([](TFFirma& f) {
        TfrMiesiaceKsiega& april = *f.frMiesiaceKsiega[3];
        EXPECT_TRUE(april.pnRyczalt->isVisibleTo(&april));
        EXPECT_FALSE(april.pnKsiega->isVisibleTo(&april));
        // The rates of 2024, in the order of the rate table.
        EXPECT_EQ(f.lbKolumna[0]->text(), QStringLiteral("8,5%"));
        EXPECT_EQ(f.lbKolumna[2]->text(), QStringLiteral("3%"));
        EXPECT_TRUE(f.lbKolumna[8]->isVisibleTo(&f));
        april.neStawka[2]->SetValue(300);
        april.neStawka[8]->SetValue(0.01);
        f.BOK->click();
    });
    // The rental rows stay: a flat-rate year stores no expenses and reads no rental rows.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03/1 1=800"), QStringLiteral("03/2 2=300"),
                                   QStringLiteral("04/1 3=300 9=0.01")}));

    Db().Exec(QStringLiteral("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id"), {{QStringLiteral("id"), Id}});
    EditCompany(
        *Ui, Id,
        [](TFFirma& f) {
            EXPECT_EQ(f.Label24->text(), QStringLiteral("Pola danych z przeniesienia będą dostępne po wyborze sposobu "
                                                        "opodatkowania w roku 2024 na zakładce  \"Rodzaj działalności\"."));
            EXPECT_FALSE(f.frMiesiaceKsiega[2]->pnKsiega->isVisibleTo(f.frMiesiaceKsiega[2]));
            f.ResetTouched();
            f.BAnuluj->click();
        });
}

TEST_F(CarriedForwardTest, AFailedStoreFailsTheSave)
{
    RefuseWrites(Db(), QStringLiteral("KP_ZAPIS"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("odmowa"));
    // "Popraw" of the companies chooser: the failure reaches the user as the click's error.
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
        ASSERT_TRUE(list.DBGrid->LocateKey(Id));
        list.BUpdate->click();
        list.BClose->click();
    });
    Ui->QueueForm<TFFirma>([](TFFirma& f) {
        f.PageControl2->setCurrentWidget(f.tsDaneZPrzeniesienia);
        f.ENazwaPelna->setText(QStringLiteral("Zmieniona"));
        f.frMiesiaceKsiega[2]->neKol7->SetValue(100);
        f.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), Id}})
                  .toString(),
              QStringLiteral("Przeniesiona sp. z o.o."));
}

TEST_F(CarriedForwardTest, EntryInJanuaryOfALaterYearOffersNoMonth)
{
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2020-06-01', KP_OD_KIEDY_W_DORMO = '2024-01-01' "
                             "where ID_FIRMY = :id"),
              {{QStringLiteral("id"), Id}});
    EditCompany(*Ui, Id, [](TFFirma& f) {
        EXPECT_FALSE(f.PageControl2->isTabVisible(f.PageControl2->indexOf(f.tsDaneZPrzeniesienia)));
        for (TfrMiesiaceKsiega* month : f.frMiesiaceKsiega)
            EXPECT_FALSE(month->isEnabled());
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

} // namespace
