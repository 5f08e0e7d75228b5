// The fixed-asset register as a user keeps it from "Ewidencja środków trwałych": the list with
// its month-end values, the asset card with its defaults, its save and its checks of OK in their
// order, the consistency of an asset's operations, the renumbering of ordinal numbers, and the
// asset's description in the search base.
#include <functional>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/FixedAssets.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AssetAcceptance.h"
#include "support/OpenedList.h"
#include "support/QueryRows.h"
#include "support/SearchBaseRows.h"
#include "support/SignedInCompany.h"

namespace {

class AssetCardTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    int Asset(const QString& name, const QString& accepted, int status = 1, const QString& struckOff = QStringLiteral("1899-12-30"),
              int lp = 1)
    {
        const int id = ++m_nextId;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, STATUS, "
                                 "DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, DATA_WYKRESLENIA, ID_MIEJSCA) values "
                                 "(:id, :f, :n, :lp, :s, :d, :d, :d, :w, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name},
                   {QStringLiteral("lp"), lp}, {QStringLiteral("s"), status}, {QStringLiteral("d"), accepted},
                   {QStringLiteral("w"), struckOff}});
        return id;
    }
    void Operation(int asset, int kind, const QString& date, double value)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI) "
                                 "values (:id, :a, :k, :d, :v)"),
                  {{QStringLiteral("id"), ++m_nextOperation}, {QStringLiteral("a"), asset}, {QStringLiteral("k"), kind},
                   {QStringLiteral("d"), date}, {QStringLiteral("v"), value}});
    }
    int Place()
    {
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
        return 1;
    }
    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_SRODEK_TRWALY where ID = :id"),
                           {{QStringLiteral("id"), id}});
    }
    // A card that passes every check: a name, a place, a number no other asset has.
    static void Valid(TFSrodekTrwaly& form)
    {
        form.ENazwa->setText(QStringLiteral("Koparka"));
        form.EKRST->setText(QStringLiteral("491"));
        form.IdMiejsca = 1;
    }

    // "Anuluj" of a changed card, answering its question with "Nie".
    void Cancel(TFSrodekTrwaly& form)
    {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    }

    int m_nextId = 5000;
    int m_nextOperation = 9000;
};

TEST_F(AssetCardTest, TheListShowsMonthEndValuesFollowsTheMonthAndKeepsAssetsInUseUnderF9)
{
    Month(2024, 4);
    const int koparka = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-01-15"));
    Operation(koparka, 1, QStringLiteral("2024-01-15"), 24000);
    Operation(koparka, 3, QStringLiteral("2024-02-29"), -1000);
    Operation(koparka, 3, QStringLiteral("2024-03-31"), -1000);
    Operation(koparka, 3, QStringLiteral("2024-05-31"), -1000);
    Operation(koparka, 4, QStringLiteral("2024-06-30"), -1000); // planned: not made yet
    const int later = Asset(QStringLiteral("Prasa"), QStringLiteral("2025-02-01"));
    const int gone = Asset(QStringLiteral("Tokarka"), QStringLiteral("2020-01-01"), 3, QStringLiteral("2023-05-01"));
    const int goneThisYear = Asset(QStringLiteral("Wiertarka"), QStringLiteral("2020-01-01"), 3, QStringLiteral("2024-03-01"));

    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(koparka));
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("WARTOSC_PRZYJECIA")).toDouble(), 24000.0);
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("WARTOSC_UMORZENIA")).toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("POZOSTALO")).toDouble(), 22000.0);

    Month(2024, 6);
    EXPECT_EQ(list->DBGrid->CurrentKey().toInt(), koparka);
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("WARTOSC_UMORZENIA")).toDouble(), 3000.0);
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("POZOSTALO")).toDouble(), 21000.0);

    list->BRokFiltruj->setChecked(true);
    list->RefreshBrowser();
    EXPECT_TRUE(list->DBGrid->LocateKey(koparka));
    EXPECT_TRUE(list->DBGrid->LocateKey(goneThisYear));
    EXPECT_FALSE(list->DBGrid->LocateKey(later));
    EXPECT_FALSE(list->DBGrid->LocateKey(gone));
}

TEST_F(AssetCardTest, ANewCardProposesDefaultsAndSavesAnAssetInUseWithoutStrikeOffData)
{
    Place();
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    int saved = 0;
    AddAssetThroughWizard(*Ui, *list, [&](TFSrodekTrwaly& form) {
        EXPECT_EQ(form.EDataNabycia->date(), QDate::currentDate());
        EXPECT_EQ(form.EDataPrzyjecia->date(), QDate::currentDate());
        EXPECT_EQ(form.EDataAktualizacji->date(), QDate::currentDate());
        EXPECT_EQ(form.EStatus->currentText(), QStringLiteral("Aktywny"));
        EXPECT_EQ(form.ERodzaj->currentText(), QStringLiteral("Środek trwały"));
        EXPECT_EQ(form.EMetodaAmortyzacji->currentText(), QStringLiteral("Liniowa"));
        EXPECT_EQ(form.ELp->text(), QStringLiteral("1"));
        EXPECT_TRUE(form.PMiejsce->text().isEmpty());
        EXPECT_TRUE(form.PSamochod->text().isEmpty());

        // The strategy texts follow the acceptance date at the same position.
        form.EDataPrzyjecia->setDate(QDate(2006, 6, 1));
        form.EMetodaAmortyzacji->setCurrentIndex(2);
        EXPECT_EQ(form.EMetodaAmortyzacji->currentText(), QStringLiteral("Preferencyjna => Liniowa"));
        // An acceptance after the update date takes the update date with it.
        form.EDataAktualizacji->setDate(QDate(2006, 7, 1));
        form.EDataPrzyjecia->setDate(QDate(2011, 6, 1));
        EXPECT_EQ(form.EMetodaAmortyzacji->currentText(), QStringLiteral("50 000 € => Liniowa"));
        EXPECT_EQ(form.EDataAktualizacji->date(), QDate(2011, 6, 1));

        // An intangible asset has no expenditures page.
        form.ERodzaj->setCurrentIndex(1);
        EXPECT_EQ(form.pcSrodekTrwaly->indexOf(form.TabWydatki) >= 0 && form.pcSrodekTrwaly->isTabVisible(form.pcSrodekTrwaly->indexOf(form.TabWydatki)), false);
        form.ERodzaj->setCurrentIndex(0);

        Valid(form);
        form.EDataNabycia->setDate(QDate(2011, 5, 1));
        form.EPrzyczynaWykreslenia->setCurrentIndex(2);
        form.ENrDokWykreslenia->setText(QStringLiteral("LT/1"));
        form.ENrKSeFZbycia->setText(QStringLiteral("KSEF-1"));
        form.EMetodaAmortyzacji->setCurrentIndex(4);
        form.EStawka->SetValue(20);
        saved = form.GetObjectID();
        form.BOK->click();
    });
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Column(saved, QStringLiteral("DATA_WYKRESLENIA")).toString(), QStringLiteral("1899-12-30"));
    EXPECT_TRUE(Column(saved, QStringLiteral("PRZYCZYNA_WYKRESLENIA")).isNull());
    EXPECT_EQ(Column(saved, QStringLiteral("coalesce(NR_DOKUMENTU_WYKRESLENIA, '') || coalesce(KSEF_ID_ZBYCIA, '')")).toString(),
              QString());
    EXPECT_EQ(Column(saved, QStringLiteral("SPOSOB_AMORTYZACJI")).toInt(), 5);
    const auto rate = Db().Query(QStringLiteral("select od_dnia, stawka, mnoznik from KP_stawka_amortyzacyjna where "
                                                "id_srodka = :id"),
                                 {{QStringLiteral("id"), saved}});
    ASSERT_TRUE(rate && !rate->AtEnd());
    EXPECT_EQ(rate->Value(0).toString(), QStringLiteral("2011-06-01"));
    EXPECT_DOUBLE_EQ(rate->Value(1).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(rate->Value(2).toDouble(), 1.0);

    // Reopened, the card shows what was saved; a new rate updates the row in force, never adds one.
    Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                             "'2001-01-01', 7, 1)"),
              {{QStringLiteral("id"), saved}});
    ASSERT_TRUE(list->DBGrid->LocateKey(saved));
    Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& form) {
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Koparka"));
        EXPECT_EQ(form.EKRST->text(), QStringLiteral("491"));
        EXPECT_EQ(form.PMiejsce->text(), QStringLiteral("Hala"));
        EXPECT_EQ(form.EDataPrzyjecia->date(), QDate(2011, 6, 1));
        EXPECT_EQ(form.EMetodaAmortyzacji->currentText(), QStringLiteral("Jednorazowa"));
        EXPECT_EQ(form.EDataWykreslenia->date(), QDate(2000, 1, 1));
        EXPECT_FALSE(form.EDataWykreslenia->isEnabled());
        EXPECT_DOUBLE_EQ(form.EStawka->Value(), 100.0);
        form.EMetodaAmortyzacji->setCurrentIndex(0);
        form.EStawka->SetValue(14);
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_stawka_amortyzacyjna where id_srodka = :id"),
                          {{QStringLiteral("id"), saved}})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select stawka from KP_stawka_amortyzacyjna where id_srodka = :id and "
                                                "od_dnia = '2011-06-01'"),
                                 {{QStringLiteral("id"), saved}})
                         .toDouble(),
                     14.0);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select stawka from KP_stawka_amortyzacyjna where id_srodka = :id and "
                                                "od_dnia = '2001-01-01'"),
                                 {{QStringLiteral("id"), saved}})
                         .toDouble(),
                     7.0);
}

TEST_F(AssetCardTest, OkRefusesInItsOrderOnTheNamedPage)
{
    Place();
    const int other = Asset(QStringLiteral("Inny"), QStringLiteral("2024-01-01"), 1, QStringLiteral("1899-12-30"), 7);
    (void)other;
    struct Case
    {
        const char* name;
        std::function<void(TFSrodekTrwaly&)> change;
        const char* message; // empty: the card saves
        std::function<QWidget*(TFSrodekTrwaly&)> page;
    };
    const Case cases[] = {
        {"empty name", [](TFSrodekTrwaly& f) { f.ENazwa->clear(); }, "Wprowadź nazwę środka trwałego",
         [](TFSrodekTrwaly& f) { return f.TSSrodekTrwaly; }},
        {"no strategy", [](TFSrodekTrwaly& f) { f.EMetodaAmortyzacji->setCurrentIndex(-1); }, "Wybierz metodę amortyzacji",
         [](TFSrodekTrwaly& f) { return f.TSAmortyzacja; }},
        {"acceptance before acquisition",
         [](TFSrodekTrwaly& f) {
             f.EDataPrzyjecia->setDate(QDate(2024, 1, 1));
             f.EDataNabycia->setDate(QDate(2024, 2, 1));
         },
         "Data przyjęcia do użytkowania nie może być wcześniejsza od daty nabycia",
         [](TFSrodekTrwaly& f) { return f.TSSrodekTrwaly; }},
        {"ordinal zero", [](TFSrodekTrwaly& f) { f.ELp->setText(QStringLiteral("0")); },
         "Liczba porządkowa musi być większa od zera", [](TFSrodekTrwaly& f) { return f.TSSrodekTrwaly; }},
        {"name of spaces passes", [](TFSrodekTrwaly& f) { f.ENazwa->setText(QStringLiteral("   ")); }, "", nullptr},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddAssetThroughWizard(*Ui, *list, [&](TFSrodekTrwaly& form) {
            Valid(form);
            c.change(form);
            if (*c.message)
                Ui->ExpectMessage(QString::fromUtf8(c.message));
            form.BOK->click();
            if (*c.message) {
                EXPECT_EQ(form.pcSrodekTrwaly->currentWidget(), c.page(form));
                Cancel(form);
            }
        });
    }
    // The name of spaces was saved; the refused cards left nothing.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SRODEK_TRWALY")).toInt(), 2);

    // A number another asset has is saved only when the user says so: "Nie" aborts silently.
    AddAssetThroughWizard(*Ui, *list, [&](TFSrodekTrwaly& form) {
        Valid(form);
        form.ELp->setText(QStringLiteral("7"));
        Ui->QueueAnswer(QStringLiteral("Istnieje już środek trwały o takiej liczbie porządkowej.\nZapisać mimo to?"), IDNO);
        form.BOK->click();
        Cancel(form);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SRODEK_TRWALY")).toInt(), 2);

    // Without a place the picker opens and the card stays open.
    AddAssetThroughWizard(*Ui, *list, [&](TFSrodekTrwaly& form) {
        Valid(form);
        form.IdMiejsca = -1;
        Ui->ExpectMessage(QStringLiteral("Nie przydzielono miejsca przechowywania"));
        Ui->QueueForm([](QDialog& picker) { picker.reject(); });
        form.BOK->click();
        EXPECT_EQ(form.pcPodstawowe->currentWidget(), form.tsPrzechowywanie);
        Cancel(form);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SRODEK_TRWALY")).toInt(), 2);
}

TEST_F(AssetCardTest, TheConsistencyCheckNamesTheFirstFaultWithItsCodeAndNumber)
{
    struct Case
    {
        const char* name;
        std::vector<std::tuple<int, const char*, double>> operations;
        int status;
        const char* expected;
    };
    const auto day = [](int y, int m, int d) { return QString::number(int(TDateTime(QDate(y, m, d)).Val)); };
    const std::vector<std::pair<Case, QString>> cases = {
        {{"operation before acceptance", {{1, "2024-03-01", 1000}, {3, "2024-02-01", -10}}, 1, nullptr}, "00|1"},
        {{"two suspensions in a row", {{1, "2024-03-01", 1000}, {10, "2024-04-10", 0}, {10, "2024-06-10", 0}}, 1, nullptr},
         QStringLiteral("04|") + day(2024, 6, 10)},
        {{"write-off while suspended", {{1, "2024-03-01", 1000}, {10, "2024-04-10", 0}, {3, "2024-05-31", -10}}, 1, nullptr},
         QStringLiteral("05|") + day(2024, 5, 31)},
        {{"negative balance", {{1, "2024-03-01", 1000}, {3, "2024-04-30", -600}, {3, "2024-05-31", -600}}, 1, nullptr},
         QStringLiteral("07|") + day(2024, 5, 31)},
        {{"all well", {{1, "2024-03-01", 1000}, {3, "2024-04-30", -600}}, 1, nullptr}, QStringLiteral("-1|0")},
    };
    for (const auto& [c, expected] : cases) {
        SCOPED_TRACE(c.name);
        const int id = Asset(QString::fromLatin1(c.name), QStringLiteral("2024-03-01"));
        for (const auto& [kind, date, value] : c.operations)
            Operation(id, kind, QString::fromLatin1(date), value);
        EXPECT_EQ(dormo::database::KP_CheckSTParams(Db(), id, TDateTime(QDate(2024, 3, 1)), TDateTime(), c.status),
                  expected);
    }
    // An expenditure after the strike-off.
    const int sold = Asset(QStringLiteral("sprzedany"), QStringLiteral("2024-03-01"), 3, QStringLiteral("2024-06-30"));
    Operation(sold, 1, QStringLiteral("2024-03-01"), 1000);
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID, ID_SRODKA, DATA_WYDATKU, KWOTA) values (1, :a, "
                             "'2024-07-15', 50)"),
              {{QStringLiteral("a"), sold}});
    EXPECT_EQ(dormo::database::KP_CheckSTParams(Db(), sold, TDateTime(QDate(2024, 3, 1)), TDateTime(QDate(2024, 6, 30)), 3),
              QStringLiteral("03|1"));
}

TEST_F(AssetCardTest, StrikingOffAnAssetWithPlannedInstalmentsAfterItDeletesOnlyThoseOnTak)
{
    Place();
    const int id = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-01-15"));
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set KOD_KST = '491' where ID = :id"), {{QStringLiteral("id"), id}});
    Operation(id, 1, QStringLiteral("2024-01-15"), 24000);
    Operation(id, 3, QStringLiteral("2024-02-29"), -1000);
    Operation(id, 4, QStringLiteral("2024-05-31"), -1000);
    Operation(id, 6, QStringLiteral("2024-06-30"), -1000);
    Operation(id, 3, QStringLiteral("2024-07-31"), -1000);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& form) {
        form.EStatus->setCurrentIndex(2);
        form.EDataWykreslenia->setDate(QDate(2024, 4, 30));
        form.EPrzyczynaWykreslenia->setCurrentIndex(2);
        form.ENrDokWykreslenia->setText(QStringLiteral("LT/1"));
        form.EDataAktualizacji->setDate(QDate(2024, 1, 15));
        Ui->QueueAnswer(QStringLiteral("Ilość operacji z niewłaściwą datą : 3 w tym 2 operacji odliczenia amortyzacji"),
                        IDYES);
        form.BOK->click();
        // The card stays open; of the operations after the strike-off only the planned ones went.
        const auto left = form.Connection()->Query(
            QStringLiteral("select RODZAJ from KP_ST_OPERACJA where ID_SRODKA = :id order by DATA_OPERACJI"),
            {{QStringLiteral("id"), id}});
        QList<int> kinds;
        for (; left && !left->AtEnd(); left->Next())
            kinds.append(left->Value(0).toInt());
        EXPECT_EQ(kinds, (QList<int>{1, 3, 3}));
        Cancel(form);
    });
    list->BUpdate->click();
    // "Anuluj" undid the card's writes and the deletion with them: the edit is one transaction.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = :id"),
                          {{QStringLiteral("id"), id}})
                  .toInt(),
              5);
    EXPECT_EQ(Column(id, QStringLiteral("STATUS")).toInt(), 1);
}

TEST_F(AssetCardTest, RenumberingNumbersByAcceptanceDateThenIdAndNeedsItsRight)
{
    const int c = Asset(QStringLiteral("C"), QStringLiteral("2024-03-01"), 1, QStringLiteral("1899-12-30"), 5);
    const int a = Asset(QStringLiteral("A"), QStringLiteral("2023-01-01"), 1, QStringLiteral("1899-12-30"), 9);
    const int b = Asset(QStringLiteral("B"), QStringLiteral("2024-03-01"), 1, QStringLiteral("1899-12-30"), 9);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(QStringLiteral("Renumeracja liczby porządkowej środków trwałych zakończona pomyślnie"));
    list->mRenumeracjaLP->trigger();
    EXPECT_EQ(Column(a, QStringLiteral("LICZBA_PORZADKOWA")).toInt(), 1);
    EXPECT_EQ(Column(c, QStringLiteral("LICZBA_PORZADKOWA")).toInt(), 2);
    EXPECT_EQ(Column(b, QStringLiteral("LICZBA_PORZADKOWA")).toInt(), 3);

    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.EwST.DzialST.RenLP'"));
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set LICZBA_PORZADKOWA = 4 where ID = :id"), {{QStringLiteral("id"), a}});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->mRenumeracjaLP->trigger();
    EXPECT_EQ(Column(a, QStringLiteral("LICZBA_PORZADKOWA")).toInt(), 4);
}

TEST_F(AssetCardTest, ASavedCardIsDescribedInTheSearchBaseOnceKeptCurrentAndOutlivesItsDeletion)
{
    Place();
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    int saved = 0;
    AddAssetThroughWizard(*Ui, *list, [&](TFSrodekTrwaly& form) {
        Valid(form);
        form.ENrInwentarzowy->setText(QStringLiteral("ST/7"));
        form.EDataNabycia->setDate(QDate(2024, 3, 1));
        form.EDataPrzyjecia->setDate(QDate(2024, 3, 5));
        saved = form.GetObjectID();
        form.BOK->click();
    });
    ASSERT_GT(saved, 0);
    const auto described = [&](const char* number) {
        return QStringLiteral("1|") + FirstCompanyName + u'|' + QString::fromLatin1(number) +
               QStringLiteral("|20240305|") +
               Rows(Db(),
                    QStringLiteral(
                        "select coalesce(KP_KwotaTekst(WARTOSC_PRZYJECIA), 'NULL') from KP_SRODEK_TRWALY "
                        "where ID = :id"),
                    {{QStringLiteral("id"), saved}}) +
               QStringLiteral("|Administrator");
    };
    // No history is kept of the assets (the switch is off): the description is written all the same.
    EXPECT_EQ(DescribedAs(Db(), 31, saved), described("ST/7"));
    EXPECT_TRUE(MetricHolds(Db(), 31, saved, QStringLiteral("koparka")));

    ASSERT_TRUE(list->DBGrid->LocateKey(saved));
    Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& form) {
        form.ENazwa->setText(QStringLiteral("Spycharka"));
        form.ENrInwentarzowy->setText(QStringLiteral("ST/8"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the card was not saved";
    });
    list->BUpdate->click();
    EXPECT_EQ(DescribedAs(Db(), 31, saved), described("ST/8"));
    EXPECT_TRUE(MetricHolds(Db(), 31, saved, QStringLiteral("spycharka")));
    EXPECT_FALSE(MetricHolds(Db(), 31, saved, QStringLiteral("koparka")));

    const QString kept = DescribedAs(Db(), 31, saved);
    list->RefreshGrid();
    ASSERT_TRUE(list->DBGrid->LocateKey(saved));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_TRUE(Column(saved, QStringLiteral("ID")).isNull()) << "the asset was not deleted";
    EXPECT_EQ(DescribedAs(Db(), 31, saved), kept);
}

TEST_F(AssetCardTest, DeletingWarnsAboutLinkedDocumentsAndTakesTheAssetsRowsWithIt)
{
    const int id = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-01-15"));
    const QVariantMap asset{{QStringLiteral("a"), id}, {QStringLiteral("f"), Current.Company}};
    // The purchase lies in a VAT register; an expenditure's entry lies outside any.
    Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, NR_DOKUMENTU, KWOTA_ZAPISU, ID_REJESTRU_VAT) "
                             "values (4711, :f, '2024-01-15', 'FV/1', 24000, 5), (4712, :f, '2024-03-01', 'R/7', 800, 0)"),
              asset);
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, ID_ZAPISU) "
                             "values (9001, :a, 1, '2024-01-15', 24000, 4711)"),
              asset);
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID, ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, KWOTA) values (1, :a, 4712, "
                             "'2024-03-01', 800)"),
              asset);
    Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID, ID_Srodka, DataDotacji, Kwota) values (1, :a, '2024-01-15', 10)"),
              asset);
    Db().Exec(QStringLiteral("insert into KP_ST_PARAMETRY_AMORTYZACJI (ID, ID_SRODKA, DATA_OD, ID_TYPU_AMORTYZACJI) values "
                             "(1, :a, '1899-12-30', 1)"),
              asset);
    Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka) values (:a, '2024-01-15', 20)"),
              asset);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));

    // Settled: the warning, and the asset stays.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                             "(4711, 1, 10, 0)"));
    Ui->QueueAnswer(QStringLiteral("Nie można wykonać operacji usuwania"), TDCBF_OK_BUTTON);
    list->BDel->click();
    EXPECT_EQ(TestRequests().last().caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(Column(id, QStringLiteral("ID")).toInt(), id);

    // Not settled: the information lists what stays and what goes, then the delete question.
    Db().Exec(QStringLiteral("delete from KP_ROZRACHUNEK"));
    Ui->QueueAnswer(QStringLiteral("Usunięcie środka trwałego nie spowoduje usunięcia powiązanych z nim dokumentów"),
                    TDCBF_OK_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    const auto shown = TestRequests();
    ASSERT_GE(shown.size(), 2);
    const auto& information = shown[shown.size() - 2];
    EXPECT_EQ(information.caption, QStringLiteral("Informacja"));
    EXPECT_TRUE(information.expandedText.contains(QStringLiteral("FV/1")));
    EXPECT_TRUE(information.expandedText.contains(QStringLiteral("pozostanie")));
    EXPECT_TRUE(information.expandedText.contains(QStringLiteral("zostanie usunięty")));
    for (const char* table : {"KP_SRODEK_TRWALY where ID", "KP_ST_OPERACJA where ID_SRODKA", "KP_ST_WYDATEK where ID_SRODKA",
                              "KP_ST_DOTACJE where ID_Srodka", "KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA",
                              "KP_stawka_amortyzacyjna where id_srodka"})
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) + QStringLiteral(" = :a"),
                              {{QStringLiteral("a"), id}})
                      .toInt(),
                  0)
            << table;
}

} // namespace
