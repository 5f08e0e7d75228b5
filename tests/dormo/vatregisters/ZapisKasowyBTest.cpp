// The VAT register of the current period as a clerk closing March 2025 uses it: "VAT należny" and
// "VAT naliczony" of the main window's VAT menu and "Rejestr za bieżący okres" of a register's
// entry list rebuild the period's positions from the entries and list them; a locked month keeps
// them; the per-rate strip sums the marked positions; "W rejestrze VAT" opens the entries.
#include <array>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/Finance.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "dormo/framework/FmEditBox.h"
#include "dormo/framework/FmListBox.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/MenuCommands.h"
#include "VatRegisterMenu.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

const QString kUpdated = QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie");
const QString kLocked = QStringLiteral("Okres, za który chcesz sporządzić wydruk zawiera miesiące zablokowane");

class ZapisKasowyBTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        dormo::database::RegisterEntryRateProcedures();
        dormo::database::RegisterVatRegisterPositionProcedures();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        dormo::database::RegisterVatRegisterPositionProcedures();
        LedgerBrowserFixture::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    // An entry of the register at 23 % (or the rate's columns given), dated 10 March by its VAT
    // date; a purchase deducted in the month given with the deduction kind's code.
    EntryBuilder Entry(int id, const QString& registerName, double net, double vat, const char* rate = "23",
                       const QDate& deduction = {}, int deductionCode = 0, bool buffered = false)
    {
        const QDate march(2025, 3, 10);
        EntryBuilder e = buffered ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, march)
                                  : EntryBuilder::Main(id, TAktualnaFirma::ID, march);
        e.InRegister(RegisterId(registerName), id, march, deduction);
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent %1").arg(id))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("Bez_VAT"), false)
            .Set(QStringLiteral("N") + QString::fromLatin1(rate), net)
            .Set(QStringLiteral("V") + QString::fromLatin1(rate), vat);
        if (deductionCode != 0)
            e.Set(QStringLiteral("KodOdliczeniaVAT"), deductionCode);
        return e;
    }
    // The month of the issue: two sales, a purchase deducted in March, one without deduction, an
    // intra-EU acquisition, a purchase deducted in April and a sale in the buffer.
    void March()
    {
        const QDate march(2025, 3, 1);
        Entry(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Write(Db());
        Entry(2, QStringLiteral("Sprzedaż"), 200.00, 16.00, "8").Write(Db());
        Entry(3, QStringLiteral("Zakupy"), 500.00, 115.00, "23", march, 1).Write(Db());
        Entry(4, QStringLiteral("Zakupy"), 300.00, 69.00, "23", march, 400).Write(Db());
        Entry(5, QStringLiteral("WNT środków trwałych"), 2000.00, 460.00, "23", march, 1).Write(Db());
        Entry(6, QStringLiteral("Zakupy"), 100.00, 23.00, "23", QDate(2025, 4, 1), 1).Write(Db());
        Entry(7, QStringLiteral("Sprzedaż"), 50.00, 11.50, "23", {}, 0, true).Write(Db());
    }
    // The main window's collective view, after its update's success box.
    TFZapisKasowyB* OpenCollective(const char* item)
    {
        Ui->QueueAnswer(kUpdated, IDOK);
        RunOfferedCommand(*Window, QString::fromLatin1(item));
        return Current();
    }
    static TFZapisKasowyB* Current()
    {
        TFZapisKasowyB* found = nullptr;
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFZapisKasowyB*>(w))
                found = list;
        return found;
    }
    static int Views()
    {
        int views = 0;
        for (QWidget* w : OpenChildWindows())
            views += qobject_cast<TFZapisKasowyB*>(w) ? 1 : 0;
        return views;
    }
    // Each row: register symbol, number, document, net, VAT, register net, register VAT.
    static QStringList Rows(TFZapisKasowyB& list)
    {
        QStringList rows;
        TWFGridModel* model = list.DBGrid->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << QStringLiteral("%1 %2 %3 %4/%5 %6/%7")
                        .arg(model->Value(r, QStringLiteral("SkrotNazwy")).toString(),
                             model->Value(r, QStringLiteral("Nr_Zapisu_rejestru")).toString(),
                             model->Value(r, QStringLiteral("NR_DOKUMENTU")).toString(),
                             QString::number(model->Value(r, QStringLiteral("Wartosc_netto")).toDouble(), 'f', 2),
                             QString::number(model->Value(r, QStringLiteral("Wartosc_vat")).toDouble(), 'f', 2),
                             QString::number(model->Value(r, QStringLiteral("RWartoscNetto")).toDouble(), 'f', 2),
                             QString::number(model->Value(r, QStringLiteral("RWartoscVAT")).toDouble(), 'f', 2));
        return rows;
    }
    static QStringList SortedRows(TFZapisKasowyB& list)
    {
        QStringList rows = Rows(list);
        rows.sort();
        return rows;
    }
    static QStringList Titles(TFZapisKasowyB& list)
    {
        QStringList titles;
        for (const TWFColumn& c : list.DBGrid->Columns())
            titles << c.Title;
        return titles;
    }
    QString Key(const QString& document, int side)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_VAT_REJESTR_POZYCJE where NR_DOKUMENTU = :d and TrybRejestru = :s"),
                           {{QStringLiteral("d"), document}, {QStringLiteral("s"), side}})
            .toString();
    }
    void Lock(const QString& month)
    {
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, :d)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("d"), month}});
    }
};

TEST_F(ZapisKasowyBTest, TheCollectiveViewsListTheMonthsPositionsOfEachSideWithWhatTheRegisterCounts)
{
    March();
    // A purchase saved without a deduction month is deducted in the month of its VAT date.
    Entry(8, QStringLiteral("Zakupy"), 400.00, 92.00, "23", {}, 1).Write(Db());
    TFZapisKasowyB* sales = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->windowTitle(), QStringLiteral("VAT należny marzec roku 2025"));
    EXPECT_EQ(sales->TytulRejestru(), QStringLiteral("VAT należny za 03 '25"));
    EXPECT_EQ(Titles(*sales),
              (QStringList{QStringLiteral("Numer"), QStringLiteral("Data VAT"), QStringLiteral("Kontrahent"),
                           QStringLiteral("Nr dokumentu"), QStringLiteral("Netto f-ry"), QStringLiteral("VAT f-ry"),
                           QStringLiteral("180 dni"), QStringLiteral("Data dokumentu"), QStringLiteral("Trójstronna"),
                           QStringLiteral("MPP"), QStringLiteral("Kol. wprow."), QStringLiteral("Symbol rej."),
                           QStringLiteral("Kraj"), QStringLiteral("NIP"), QStringLiteral("Rodzaj transakcji"),
                           QStringLiteral("Netto rejestr"), QStringLiteral("VAT rejestr"), QStringLiteral("ID KSeF")}));
    // The acquisition stands on the output side too; the buffer's sale stands nowhere.
    EXPECT_EQ(Rows(*sales), (QStringList{QStringLiteral("SPR 1 FV 1 1000.00/230.00 1000.00/230.00"),
                                         QStringLiteral("SPR 2 FV 2 200.00/16.00 200.00/16.00"),
                                         QStringLiteral("WNTST 1 FV 5 2000.00/460.00 2000.00/460.00")}));

    // Both sales marked: the strip sums them by rate.
    sales->BPeep->click();
    TFrPodsumowaniaWStawkach& strip = *sales->PPeep;
    EXPECT_FALSE(strip.isHidden());
    sales->DBGrid->SetMarkedKeys({Key(QStringLiteral("FV 1"), 1), Key(QStringLiteral("FV 2"), 1)});
    strip.sbZaznaczone->setChecked(true);
    strip.tmStawkiTimer();
    EXPECT_EQ(strip.FTV->item(1, 1)->text(), QStringLiteral("1 200,00 "));
    EXPECT_EQ(strip.FTV->item(2, 1)->text(), QStringLiteral("246,00 "));

    // The input side: by the deduction month, the register's part by the deduction kind.
    TFZapisKasowyB* purchases = OpenCollective("mRejVATZbiorczyNaliczony");
    ASSERT_NE(purchases, nullptr);
    ASSERT_NE(purchases, sales);
    EXPECT_EQ(purchases->TytulRejestru(), QStringLiteral("VAT naliczony za 03 '25"));
    EXPECT_EQ(Titles(*purchases)[1], QStringLiteral("Data odb. dok."));
    EXPECT_EQ(Titles(*purchases).last(), QStringLiteral("Odliczenie VAT"));
    EXPECT_EQ(Rows(*purchases), (QStringList{QStringLiteral("WNTST 1 FV 5 2000.00/460.00 2000.00/460.00"),
                                             QStringLiteral("ZAK 1 FV 3 500.00/115.00 500.00/115.00"),
                                             QStringLiteral("ZAK 2 FV 4 300.00/69.00 0.00/0.00"),
                                             QStringLiteral("ZAK 3 FV 8 400.00/92.00 400.00/92.00")}));
    // The April deduction is April's.
    Window->SetCurrentMonth(2025, 4);
    Ui->QueueAnswer(kUpdated, IDOK);
    purchases->BGeneruj->click();
    EXPECT_EQ(purchases->windowTitle(), QStringLiteral("VAT naliczony kwiecień roku 2025"));
    EXPECT_EQ(Rows(*purchases), (QStringList{QStringLiteral("ZAK 1 FV 6 100.00/23.00 100.00/23.00")}));
    // March's positions stay while April's are rebuilt.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_REJESTR_POZYCJE where DataObowiazkuVAT < '2025-04-01'"))
                  .toInt(),
              7);

    // Choosing the view again brings the open one forward.
    RunOfferedCommand(*Window, QStringLiteral("mRejVATZbiorczyNalezny"));
    EXPECT_EQ(Views(), 2);
    // The EU schemes' views are windows of their own.
    for (const char* item : {"mVATOSS", "mVATIOSS"}) {
        Ui->QueueAnswer(QStringLiteral("Operacja aktualizacji rejestrów VAT UE zakończona poprawnie"), IDOK);
        RunOfferedCommand(*Window, QString::fromLatin1(item));
    }
    EXPECT_EQ(Views(), 4);
}

// A purchase saved without a chosen deduction month (as the ledger saves one after telling the user
// that its VAT is deducted in the month of the entry's date) counts in that month and in no other;
// the VAT due of March is the sale's VAT less the purchase's.
TEST_F(ZapisKasowyBTest, APurchaseWithoutADeductionMonthCountsInTheMonthOfItsDate)
{
    Entry(1, QStringLiteral("Sprzedaż"), 2000.00, 460.00).Write(Db());
    Entry(3, QStringLiteral("Zakupy"), 1000.00, 230.00, "23", {}, 1)
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant())
        .Set(QStringLiteral("NR_ZAPISU_REJESTRU"), 0)
        .Write(Db());
    Entry(6, QStringLiteral("Zakupy"), 100.00, 23.00, "23", {}, 1)
        .Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant())
        .Set(QStringLiteral("DATA_ZAPISU"), QDate(2025, 4, 2))
        .Write(Db());
    TFZapisKasowyB* purchases = OpenCollective("mRejVATZbiorczyNaliczony");
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(Rows(*purchases), (QStringList{QStringLiteral("ZAK 1 FV 3 1000.00/230.00 1000.00/230.00")}));
    const auto vatOfSide = [this](int side) {
        return Db().Scalar(QStringLiteral("select coalesce(sum(RWartoscVAT), 0) from KP_VAT_REJESTR_POZYCJE where "
                                          "TrybRejestru = :strona and DataObowiazkuVAT between '2025-03-01' and '2025-03-31'"),
                           {{QStringLiteral("strona"), side}})
            .toDouble();
    };
    OpenCollective("mRejVATZbiorczyNalezny");
    EXPECT_DOUBLE_EQ(vatOfSide(1) - vatOfSide(2), 230.00);

    Window->SetCurrentMonth(2025, 4);
    Ui->QueueAnswer(kUpdated, IDOK);
    purchases->BGeneruj->click();
    EXPECT_EQ(Rows(*purchases), (QStringList{QStringLiteral("ZAK 1 FV 6 100.00/23.00 100.00/23.00")}));
}

TEST_F(ZapisKasowyBTest, AProportionalDeductionCountsTheCompanysShareOfItsYearRoundedToTheGrosz)
{
    // 2025: the company's fixed assets 70 %, other purchases 81 %, pre-proportion 40 %; its VAT
    // group's 50 %, 65 % and 30 %.
    Db().Exec(QStringLiteral("insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID, ID_FIRMY, ROK, STAWKA_ST, STAWKA_POZ, "
                             "PREPROPORCJA, STAWKA_ST_GV, STAWKA_POZ_GV, PREPROPORCJA_GV) "
                             "values (1, :f, 2025, 70, 81, 40, 50, 65, 30)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    const QDate march(2025, 3, 1);
    Entry(3, QStringLiteral("Zakupy"), 500.00, 115.00, "23", march, 2).Write(Db());
    // 34,50 × 81 % = 27,945: the half grosz goes up, and away from zero for a correction.
    Entry(4, QStringLiteral("Zakupy"), 150.00, 34.50, "23", march, 2).Write(Db());
    Entry(5, QStringLiteral("Zakupy"), -150.00, -34.50, "23", march, 2).Write(Db());
    // The coefficient kind "Grupy VAT" (1) counts the group's percentages: other purchases and
    // fixed assets alike; a non-proportional kind stays whole whatever the coefficient kind.
    Entry(6, QStringLiteral("Zakupy"), 200.00, 46.00, "23", march, 2).Set(QStringLiteral("RodzajWspolczynnika"), 1).Write(Db());
    Entry(7, QStringLiteral("Zakupy"), 100.00, 23.00, "23", march, 1).Set(QStringLiteral("RodzajWspolczynnika"), 1).Write(Db());
    Entry(8, QStringLiteral("Zakup środków trwałych"), 1000.00, 230.00, "23", march, 2).Write(Db());
    Entry(10, QStringLiteral("Zakup środków trwałych"), 1000.00, 230.00, "23", march, 2)
        .Set(QStringLiteral("RodzajWspolczynnika"), 1)
        .Write(Db());
    // 1,00 × 65 % = 0,65 of VAT 0,23: 0,1495 goes to 0,15.
    Entry(11, QStringLiteral("Zakupy"), 1.00, 0.23, "23", march, 2).Set(QStringLiteral("RodzajWspolczynnika"), 1).Write(Db());
    TFZapisKasowyB* purchases = OpenCollective("mRejVATZbiorczyNaliczony");
    ASSERT_NE(purchases, nullptr);
    const QStringList rows = SortedRows(*purchases);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ZAK 1 FV 3 500.00/115.00 405.00/93.15"),
                                 QStringLiteral("ZAK 2 FV 4 150.00/34.50 121.50/27.95"),
                                 QStringLiteral("ZAK 3 FV 5 -150.00/-34.50 -121.50/-27.95"),
                                 QStringLiteral("ZAK 4 FV 6 200.00/46.00 130.00/29.90"),
                                 QStringLiteral("ZAK 5 FV 7 100.00/23.00 100.00/23.00"),
                                 QStringLiteral("ZAK 6 FV 11 1.00/0.23 0.65/0.15"),
                                 QStringLiteral("ZST 1 FV 8 1000.00/230.00 700.00/161.00"),
                                 QStringLiteral("ZST 2 FV 10 1000.00/230.00 500.00/115.00")}));

    // A deduction in a year without a proportion is not guessed: the rebuild stops, says which
    // year and document, and the view keeps what was stored before.
    Db().Exec(QStringLiteral("delete from KP_WSPOLCZYNNIK_ODLICZENIA_VAT"));
    Entry(9, QStringLiteral("Zakupy"), 500.00, 115.00, "23", march, 1).Write(Db());
    Ui->QueueAnswer(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT:\nWystąpił błąd podczas aktualizacji "
                                   "rejestrów krajowych.Brak współczynnika odliczenia VAT firmy "
                                   "na rok 2025, a dokument FV 3 ma odliczenie proporcjonalne.\nWprowadź współczynnik "
                                   "na ten rok: VAT → \"Wspólczynniki odliczenia VAT\".\nWyświetlone zostaną pozycje "
                                   "zapisane przy poprzedniej aktualizacji."),
                    IDOK);
    purchases->BGeneruj->click();
    EXPECT_EQ(SortedRows(*purchases), rows);
    // Once the year's proportion is entered, the refresh counts it.
    Db().Exec(QStringLiteral("insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID, ID_FIRMY, ROK, STAWKA_ST, STAWKA_POZ, "
                             "PREPROPORCJA) values (2, :f, 2025, 60, 60, 60)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Ui->QueueAnswer(kUpdated, IDOK);
    purchases->BGeneruj->click();
    EXPECT_TRUE(Rows(*purchases).contains(QStringLiteral("ZAK 1 FV 3 500.00/115.00 300.00/69.00")));
    EXPECT_TRUE(Rows(*purchases).contains(QStringLiteral("ZAK 6 FV 9 500.00/115.00 500.00/115.00")));
}

TEST_F(ZapisKasowyBTest, ThePeriodFollowsTheCompanysVatSettlementAndTheYear)
{
    struct Case
    {
        int year;
        int month;
        int quarterly;
        int printMonthly;
        const char* caption;
        const char* title;
        const char* days;
    } cases[] = {
        {2025, 3, 1, 0, "VAT należny I kwartał roku 2025", "VAT należny za I kw. '25", "180 dni"},
        {2025, 3, 1, 1, "VAT należny marzec roku 2025", "VAT należny za 03 '25", "180 dni"},
        {2025, 11, 1, 0, "VAT należny IV kwartał roku 2025", "VAT należny za IV kw. '25", "180 dni"},
        {2012, 6, 0, 0, "VAT należny czerwiec roku 2012", "VAT należny za 06 '12", "90 dni"},
    };
    Entry(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Write(Db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        for (QWidget* w : OpenChildWindows())
            delete w;
        VatSettlement(c.quarterly != 0, c.printMonthly != 0);
        // A year before the company's numbering of entries: the month command says so.
        if (c.year < 2024)
            Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok %1").arg(c.year));
        Month(c.year, c.month);
        TFZapisKasowyB* list = OpenCollective("mRejVATZbiorczyNalezny");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->TytulRejestru(), QString::fromUtf8(c.title));
        EXPECT_EQ(Titles(*list)[6], QString::fromLatin1(c.days));
        // The March sale belongs to March and to the first quarter only.
        EXPECT_EQ(list->DBGrid->Model()->rowCount(), c.year == 2025 && c.month <= 3 ? 1 : 0);
    }
}

TEST_F(ZapisKasowyBTest, ALockedMonthKeepsThePositionsUntilItIsUnlockedAndRefreshRebuildsThem)
{
    Entry(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Write(Db());
    TFZapisKasowyB* list = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Rows(*list), (QStringList{QStringLiteral("SPR 1 FV 1 1000.00/230.00 1000.00/230.00")}));

    // The entry changes and a second one comes while March is locked: the list keeps the old.
    Db().Exec(QStringLiteral("update KP_ZAPIS set N23 = 1500, V23 = 345 where ID = 1"));
    Entry(2, QStringLiteral("Sprzedaż"), 200.00, 16.00, "8").Write(Db());
    Lock(QStringLiteral("2025-03-01"));
    Ui->QueueAnswer(kLocked, IDOK);
    list->BGeneruj->click();
    const auto& shown = Ui->Requests().last();
    EXPECT_EQ(shown.caption, QStringLiteral("Nie zaktualizowano zawartości rejestru VAT"));
    EXPECT_EQ(Rows(*list), (QStringList{QStringLiteral("SPR 1 FV 1 1000.00/230.00 1000.00/230.00")}));

    // Unlocked, F5 rebuilds.
    Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));
    Ui->QueueAnswer(kUpdated, IDOK);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &f5);
    EXPECT_EQ(Rows(*list), (QStringList{QStringLiteral("SPR 1 FV 1 1500.00/345.00 1500.00/345.00"),
                                        QStringLiteral("SPR 2 FV 2 200.00/16.00 200.00/16.00")}));

    // A user without the right to rebuild is refused and nothing changes.
    Db().Exec(QStringLiteral("update KP_ZAPIS set N23 = 10, V23 = 2.3 where ID = 1"));
    const int administrator = TAktualnyUzytkownik::ID;
    TAktualnyUzytkownik::ID = 2001;
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    list->BGeneruj->click();
    TAktualnyUzytkownik::ID = administrator;
    EXPECT_EQ(Rows(*list)[0], QStringLiteral("SPR 1 FV 1 1500.00/345.00 1500.00/345.00"));
}

// A collective view rebuilds the positions of every VAT register of the company: it needs its
// command's right and the right to the VAT registers, and a clerk's group without either is
// refused before anything is rebuilt.
TEST_F(ZapisKasowyBTest, ACollectiveViewAsksItsCommandsRightAndTheVatRegistersRightBeforeItsRebuild)
{
    March();
    const auto positions = [this] {
        return Db().Scalar(QStringLiteral("select count(*) from KP_VAT_REJESTR_POZYCJE")).toInt();
    };
    const std::pair<const char*, const char*> denied[] = {
        {"KP.Fm.Op.RejVAT*", "Firma / Operacje / Rejestry VAT"},
        {"KP.Fm.Op.ZapRozl", "Firma / Operacje / Zapisy rozliczeń"},
    };
    for (const char* item : {"mRejVATZbiorczyNalezny", "mRejVATZbiorczyNaliczony"})
        for (const auto& [code, text] : denied) {
            SCOPED_TRACE(std::string(item) + " without " + code);
            const ClerkWithout clerk(Db(), {QString::fromLatin1(code)});
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"") + QString::fromUtf8(text) + u'"');
            RunOfferedCommand(*Window, QString::fromLatin1(item));
            EXPECT_EQ(Views(), 0);
            EXPECT_EQ(positions(), 0);
        }

    // Holding both, the clerk gets the view of the month rebuilt.
    const ClerkWithout clerk(Db(), {});
    TFZapisKasowyB* sales = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(sales, nullptr);
    EXPECT_GT(positions(), 0);
}

TEST_F(ZapisKasowyBTest, AFailedRebuildShowsItsCauseAndListsWhatIsStored)
{
    Entry(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Write(Db());
    TFZapisKasowyB* list = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(list, nullptr);
    Entry(2, QStringLiteral("Sprzedaż"), 200.00, 16.00, "8").Write(Db());
    dormo::db::RegisterProcedure({QStringLiteral("KP_AktualizujRejestry"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
                                  [](dormo::db::ProcedureCall&) { throw EADOError(QStringLiteral("Serwer niedostępny")); }});
    Ui->QueueAnswer(QStringLiteral("Nie zaktualizowano zawartości rejestru VAT:\nWystąpił błąd podczas aktualizacji "
                                   "rejestrów krajowych.Serwer niedostępny"),
                    IDOK);
    list->BGeneruj->click();
    EXPECT_EQ(Rows(*list), (QStringList{QStringLiteral("SPR 1 FV 1 1000.00/230.00 1000.00/230.00")}));
}

// "Sp&rawdź status w VAT" verifies the contractors of the view's period and side.
TEST_F(ZapisKasowyBTest, TheStatusCheckVerifiesTheContractorsOfTheViewsPeriod)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, PLATNIK_VAT, "
                             "ODBIORCA) values (701, :f, 'A', 'A', '5260250274', '5260250274', 1, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Entry(1, QStringLiteral("Sprzedaż"), 1000.00, 230.00).Set(QStringLiteral("ID_KONTRAHENTA"), 701).Write(Db());
    TFZapisKasowyB* list = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(list, nullptr);
    QStringList asked;
    CzyJestPolaczenieZInternetem = [] { return true; };
    ZapytajOStatusyVAT = [&asked](const QStringList& nips) {
        asked << nips;
        return QList<int>(nips.size(), 1);
    };
    Ui->QueueForm<TFFmListBox>([](TFFmListBox& box) {
        EXPECT_EQ(box.lbLista->topLevelItemCount(), 1);
        box.BOK->click();
    });
    Ui->QueueForm<TFFmEditBox>([](TFFmEditBox& box) { box.BAnuluj->click(); });
    Ui->ExpectMessage(QStringLiteral("za okres od 2025-03-01 do 2025-03-31 sporządzone pomyślnie."));
    list->btWeryfikacjaNIP->click();
    ZapytajOStatusyVAT = nullptr;
    EXPECT_EQ(asked, QStringList{QStringLiteral("5260250274")});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_WERYFIKACJE where Numer = '(brak numeru)'")).toInt(), 1);
}

TEST_F(ZapisKasowyBTest, ARegistersOwnViewNumbersItsSideAndComesForwardWhenOpenedAgain)
{
    March();
    TFZapisRejestrB* register_ = OpenRegisterFromMenu(*Window, QStringLiteral("WNT środków trwałych"));
    ASSERT_NE(register_, nullptr);
    const auto side = [this](const QString& wanted) {
        Ui->QueueForm<TFWybierzWydruk>([wanted](TFWybierzWydruk& chooser) {
            for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
                if (QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(i); item->text(0) == wanted) {
                    chooser.ReportsProTree->setCurrentItem(item);
                    Q_EMIT chooser.ReportsProTree->itemDoubleClicked(item, 0);
                    return;
                }
            chooser.BAnuluj->click();
        });
    };
    side(QStringLiteral("Rejestr VAT naliczony "));
    register_->BKasowy->click();
    TFZapisKasowyB* input = Current();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), QStringLiteral("Rejestr WNT środków trwałych - pozycje za bieżący okres: marzec roku 2025"));
    EXPECT_EQ(input->TytulRejestru(), QStringLiteral("Rejestr WNT środków trwałych (VAT naliczony) za 03 '25"));
    EXPECT_EQ(Titles(*input).last(), QStringLiteral("Odliczenie VAT"));
    ASSERT_EQ(input->DBGrid->Model()->rowCount(), 1);
    EXPECT_EQ(input->DBGrid->Model()->Value(0, QStringLiteral("Nr_Zapisu_rejestru")).toInt(), 1);
    EXPECT_EQ(input->DBGrid->Model()->Value(0, QStringLiteral("OdliczenieVAT")).toString(), QStringLiteral("Całkowite"));
    // The single register's rebuild leaves the other registers' positions alone.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_VAT_REJESTR_POZYCJE where ID_Rejestru <> :r"),
                          {{QStringLiteral("r"), RegisterId(QStringLiteral("WNT środków trwałych"))}})
                  .toInt(),
              0);

    // The same side again: the open view comes forward; the other side opens its own.
    side(QStringLiteral("Rejestr VAT naliczony "));
    register_->BKasowy->click();
    EXPECT_EQ(Views(), 1);
    side(QStringLiteral("Rejestr VAT należny "));
    register_->BKasowy->click();
    EXPECT_EQ(Views(), 2);
    EXPECT_EQ(Current()->TytulRejestru(), QStringLiteral("Rejestr WNT środków trwałych (VAT należny) za 03 '25"));
    EXPECT_EQ(Titles(*Current()).last(), QStringLiteral("ID KSeF"));
}

TEST_F(ZapisKasowyBTest, InTheRegisterOpensTheEntriesOfTheMarkedPositionsAskingWhichRegisterWhenTheyAreInTwo)
{
    March();
    TFZapisKasowyB* list = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->mWRejestrze, nullptr);
    EXPECT_TRUE(list->mPokaz()->menuAction()->isVisible());

    // Two registers: the user is asked; Anuluj opens nothing.
    list->DBGrid->SetMarkedKeys({Key(QStringLiteral("FV 1"), 1), Key(QStringLiteral("FV 2"), 1), Key(QStringLiteral("FV 5"), 1)});
    QStringList offered;
    QString asked;
    Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
        asked = chooser.windowTitle();
        for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
            offered << chooser.ReportsProTree->topLevelItem(i)->text(0);
        chooser.BAnuluj->click();
    });
    list->mWRejestrze->trigger();
    EXPECT_EQ(asked, QStringLiteral("Wybierz rejestr VAT, w którym chcesz zobaczyć zapisy"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Sprzedaż"), QStringLiteral("WNT środków trwałych")}));
    const auto entryLists = [] {
        QList<TFZapisRejestrB*> lists;
        for (QWidget* w : OpenChildWindows())
            if (auto* l = qobject_cast<TFZapisRejestrB*>(w))
                lists << l;
        return lists;
    };
    EXPECT_TRUE(entryLists().isEmpty());

    // One register: its entries behind the marked positions, directly.
    list->DBGrid->SetMarkedKeys({Key(QStringLiteral("FV 1"), 1), Key(QStringLiteral("FV 2"), 1)});
    list->mWRejestrze->trigger();
    ASSERT_EQ(entryLists().size(), 1);
    TFZapisRejestrB* entries = entryLists().first();
    EXPECT_EQ(entries->NazwaRejestru, QStringLiteral("Sprzedaż"));
    QStringList keys;
    for (int r = 0; r < entries->DBGrid->Model()->rowCount(); ++r)
        keys << entries->DBGrid->Model()->Key(r).toString();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(ZapisKasowyBTest, AnEntryWithVatPositionsCountsThroughThemOnceAndTheRebuildKeepsOtherPeriods)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const QDate march(2025, 3, 10);
    // The parent carries a rate total too; only its two positions count.
    EntryBuilder parent = EntryBuilder::Main(10, TAktualnaFirma::ID, march);
    parent.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 10")).Set(QStringLiteral("N23"), 999.0);
    parent.Write(Db());
    for (int id : {11, 12}) {
        EntryBuilder child = EntryBuilder::Child(id, 10, TAktualnaFirma::ID, march);
        child.InRegister(sales, id, march).Set(QStringLiteral("N23"), 100.0).Set(QStringLiteral("V23"), 23.0);
        child.Write(Db());
    }
    Entry(13, QStringLiteral("Sprzedaż"), 40.00, 9.20).Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2025, 2, 3)).Write(Db());
    TADOConnection& db = Db();
    dormo::database::OdbudujPozycjeRejestruVAT(db, TAktualnaFirma::ID, 0, 0, QDate(2025, 2, 1), QDate(2025, 2, 28));
    // Twice in a row gives the same positions: the period's rows are replaced, never added to.
    for (int i = 0; i < 2; ++i)
        dormo::database::OdbudujPozycjeRejestruVAT(db, TAktualnaFirma::ID, 0, 0, QDate(2025, 3, 1), QDate(2025, 3, 31));
    const auto rows = db.Query(QStringLiteral("select IDZapisu, NR_DOKUMENTU, Wartosc_netto, Wartosc_vat, DataObowiazkuVAT "
                                              "from KP_VAT_REJESTR_POZYCJE order by DataObowiazkuVAT"));
    QStringList seen;
    for (; rows && !rows->AtEnd(); rows->Next())
        seen << QStringLiteral("%1 %2 %3/%4 %5")
                    .arg(rows->Value(0).toString(), rows->Value(1).toString(),
                         QString::number(rows->Value(2).toDouble(), 'f', 2), QString::number(rows->Value(3).toDouble(), 'f', 2),
                         rows->Value(4).toString());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("13 FV 13 40.00/9.20 2025-02-03"),
                                 QStringLiteral("10 FV 10 200.00/46.00 2025-03-10")}));
    // A bad period is refused before anything is deleted.
    EXPECT_THROW(dormo::database::OdbudujPozycjeRejestruVAT(db, TAktualnaFirma::ID, 0, 0, QDate(2025, 3, 31),
                                                            QDate(2025, 3, 1)),
                 EADOError);
    EXPECT_EQ(db.Scalar(QStringLiteral("select count(*) from KP_VAT_REJESTR_POZYCJE")).toInt(), 2);
}

// The numbers run by entry within each register, whatever the entries' dates; an entry with VAT
// positions takes its place among them once, and a register of both sides numbers its input side
// in the second number as well.
TEST_F(ZapisKasowyBTest, PositionsAreNumberedByEntryWithinTheirRegisterWhateverTheirDates)
{
    const QDate march(2025, 3, 1);
    const auto dated = [](EntryBuilder e, int day) {
        return e.Set(QStringLiteral("DATA_NALICZENIA_VAT"), QDate(2025, 3, day));
    };
    dated(Entry(27, QStringLiteral("Sprzedaż"), 10.00, 2.30), 1).Write(Db());
    dated(Entry(21, QStringLiteral("Sprzedaż"), 20.00, 4.60), 20).Write(Db());
    dated(Entry(24, QStringLiteral("WNT środków trwałych"), 40.00, 9.20, "23", march, 1), 3).Write(Db());
    dated(Entry(22, QStringLiteral("Sprzedaż"), 30.00, 6.90), 2).Write(Db());
    dated(Entry(23, QStringLiteral("WNT środków trwałych"), 50.00, 11.50, "23", march, 1), 28).Write(Db());
    dated(Entry(26, QStringLiteral("Zakupy"), 60.00, 13.80, "23", march, 1), 5).Write(Db());
    EntryBuilder parent = EntryBuilder::Main(25, TAktualnaFirma::ID, QDate(2025, 3, 15));
    parent.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 25")).Write(Db());
    for (int id : {29, 28}) {
        EntryBuilder child = EntryBuilder::Child(id, 25, TAktualnaFirma::ID, QDate(2025, 3, 15));
        child.InRegister(RegisterId(QStringLiteral("Sprzedaż")), id, QDate(2025, 3, id - 15))
            .Set(QStringLiteral("N23"), 1.00)
            .Set(QStringLiteral("V23"), 0.23)
            .Write(Db());
    }

    TFZapisKasowyB* sales = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(SortedRows(*sales), (QStringList{QStringLiteral("SPR 1 FV 21 20.00/4.60 20.00/4.60"),
                                               QStringLiteral("SPR 2 FV 22 30.00/6.90 30.00/6.90"),
                                               QStringLiteral("SPR 3 FV 25 2.00/0.46 2.00/0.46"),
                                               QStringLiteral("SPR 4 FV 27 10.00/2.30 10.00/2.30"),
                                               QStringLiteral("WNTST 1 FV 23 50.00/11.50 50.00/11.50"),
                                               QStringLiteral("WNTST 2 FV 24 40.00/9.20 40.00/9.20")}));
    TFZapisKasowyB* purchases = OpenCollective("mRejVATZbiorczyNaliczony");
    ASSERT_NE(purchases, nullptr);
    QStringList numbers;
    for (auto r = Db().Query(QStringLiteral("select NR_DOKUMENTU, Nr_Zapisu_rejestru, Nr_Zapisu_rejestru_TP from "
                                            "KP_VAT_REJESTR_POZYCJE where TrybRejestru = 2 order by NR_DOKUMENTU"));
         r && !r->AtEnd(); r->Next())
        numbers << QStringLiteral("%1 %2 %3").arg(r->Value(0).toString(), r->Value(1).toString(),
                                                   r->Value(2).isNull() ? QStringLiteral("-") : r->Value(2).toString());
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("FV 23 1 1"), QStringLiteral("FV 24 2 2"), QStringLiteral("FV 26 1 -")}));
}

// Amounts summed from several rates, or from VAT positions, are binary fractions a hair off the
// grosz; the positions hold the grosz itself, the same number a user's typed amount gives.
TEST_F(ZapisKasowyBTest, PositionsHoldTheirAmountsExactlyToTheGrosz)
{
    Db().Exec(QStringLiteral("insert into KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID, ID_FIRMY, ROK, STAWKA_ST, STAWKA_POZ, "
                             "PREPROPORCJA) values (1, :f, 2025, 81, 81, 81)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    struct Amounts
    {
        int id;
        const char* registerName;
        double n23, v23;
        // A second rate block's net and VAT columns (none when null) and amounts.
        const char* otherNetColumn;
        double otherNet;
        const char* otherVatColumn;
        double otherVat;
        int deductionCode;
        double net, vat, registerNet, registerVat;
    };
    const QDate march(2025, 3, 1);
    const Amounts table[] = {
        {31, "Sprzedaż", 0.10, 0.02, "N8", 0.20, "V8", 0.02, 0, 0.3, 0.04, 0.3, 0.04},
        {32, "Sprzedaż", 1.15, 0.26, "N8", 2.30, "V8", 0.18, 0, 3.45, 0.44, 3.45, 0.44},
        {33, "Sprzedaż", -0.10, -0.02, "N8", -0.20, "V8", -0.02, 0, -0.3, -0.04, -0.3, -0.04},
        {34, "Sprzedaż", 9999999.99, 2299999.99, "N8", 0.01, "V8", 0.01, 0, 10000000.0, 2300000.0, 10000000.0,
         2300000.0},
        // 81 % of 0.30 and 0.07: 0.243 and 0.0567.
        {35, "Zakupy", 0.10, 0.03, "N8", 0.20, "V8", 0.04, 2, 0.3, 0.07, 0.24, 0.06},
        // 81 % of 34.50: 27.945, the half grosz up.
        {36, "Zakupy", 100.10, 23.00, "N8", 50.20, "V8", 11.50, 2, 150.3, 34.5, 121.74, 27.95},
        // The standard rate alone, and beside it the last net block or the last VAT block.
        {40, "Sprzedaż", 1000.00, 230.00, nullptr, 0, nullptr, 0, 0, 1000.0, 230.0, 1000.0, 230.0},
        {41, "Sprzedaż", 0.10, 0.02, "NDK", 0.20, nullptr, 0, 0, 0.3, 0.02, 0.3, 0.02},
        {42, "Sprzedaż", 1.00, 0.23, "N3", 2.00, "V3", 0.06, 0, 3.0, 0.29, 3.0, 0.29},
    };
    for (const Amounts& a : table) {
        EntryBuilder entry = Entry(a.id, QString::fromUtf8(a.registerName), a.n23, a.v23, "23", march, a.deductionCode);
        if (a.otherNetColumn) entry.Set(QString::fromLatin1(a.otherNetColumn), a.otherNet);
        if (a.otherVatColumn) entry.Set(QString::fromLatin1(a.otherVatColumn), a.otherVat);
        entry.Write(Db());
    }
    // An entry counted through its VAT positions of 0.10 and 0.20.
    EntryBuilder parent = EntryBuilder::Main(37, TAktualnaFirma::ID, QDate(2025, 3, 10));
    parent.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 37")).Write(Db());
    for (int id : {38, 39}) {
        EntryBuilder child = EntryBuilder::Child(id, 37, TAktualnaFirma::ID, QDate(2025, 3, 10));
        child.InRegister(RegisterId(QStringLiteral("Sprzedaż")), id, QDate(2025, 3, 10))
            .Set(QStringLiteral("N23"), id == 38 ? 0.10 : 0.20)
            .Set(QStringLiteral("V23"), 0.02)
            .Write(Db());
    }

    const auto stored = [](TFZapisKasowyB& list, const QString& document) {
        TWFGridModel* model = list.DBGrid->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->Value(r, QStringLiteral("NR_DOKUMENTU")).toString() == document)
                return std::array<double, 4>{model->Value(r, QStringLiteral("Wartosc_netto")).toDouble(),
                                             model->Value(r, QStringLiteral("Wartosc_vat")).toDouble(),
                                             model->Value(r, QStringLiteral("RWartoscNetto")).toDouble(),
                                             model->Value(r, QStringLiteral("RWartoscVAT")).toDouble()};
        ADD_FAILURE() << "no position of " << document.toStdString();
        return std::array<double, 4>{};
    };
    TFZapisKasowyB* sales = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(sales, nullptr);
    TFZapisKasowyB* purchases = OpenCollective("mRejVATZbiorczyNaliczony");
    ASSERT_NE(purchases, nullptr);
    for (const Amounts& a : table) {
        const QString document = QStringLiteral("FV %1").arg(a.id);
        const auto values = stored(a.deductionCode == 0 ? *sales : *purchases, document);
        EXPECT_EQ(values, (std::array<double, 4>{a.net, a.vat, a.registerNet, a.registerVat})) << a.id;
    }
    EXPECT_EQ(stored(*sales, QStringLiteral("FV 37")), (std::array<double, 4>{0.3, 0.04, 0.3, 0.04}));
}

TEST_F(ZapisKasowyBTest, ASaleDueByTheLapseOfDaysIsFlaggedByTheWordingOfItsYearForACashMethodTaxpayerOnly)
{
    struct Case
    {
        const char* issued;
        const char* due;
        bool cashMethod;
        int flagged;
    } cases[] = {
        {"2024-09-12", "2025-03-11", true, 1},  // 180 days
        {"2024-09-13", "2025-03-11", true, 0},  // 179 days
        {"2012-03-02", "2012-05-31", true, 1},  // 90 days before 2013
        {"2012-03-03", "2012-05-31", true, 0},
        {"2024-09-12", "2025-03-11", false, 0}, // VAT due on delivery: a late VAT date is no lapse
        {"2012-03-02", "2012-05-31", false, 0},
    };
    int id = 20;
    for (const Case& c : cases) {
        // The company's VAT settlement in force when the invoice was issued.
        Db().Exec(QStringLiteral("delete from HistoriaMP where id_firmy = :f"), {{QStringLiteral("f"), TAktualnaFirma::ID}});
        Db().Exec(QStringLiteral("insert into HistoriaMP (id_historiamp, id_firmy, kp_data_od, mp, kwartalny_vat) "
                                 "values (:id, :f, '2000-01-01 00:00:00', :mp, 0)"),
                  {{QStringLiteral("id"), 900 + id}, {QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("mp"), c.cashMethod ? 1 : 0}});
        const QDate due = QDate::fromString(QString::fromLatin1(c.due), Qt::ISODate);
        Entry(++id, QStringLiteral("Sprzedaż"), 100.00, 23.00)
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), QDate::fromString(QString::fromLatin1(c.issued), Qt::ISODate))
            .Set(QStringLiteral("DATA_NALICZENIA_VAT"), due)
            .Write(Db());
        dormo::database::OdbudujPozycjeRejestruVAT(Db(), TAktualnaFirma::ID, 0, 1, QDate(due.year(), due.month(), 1),
                                                   QDate(due.year(), due.month(), due.daysInMonth()));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select MP90 from KP_VAT_REJESTR_POZYCJE where IDZapisu = :id"),
                              {{QStringLiteral("id"), id}})
                      .toInt(),
                  c.flagged)
            << c.issued << " " << c.due << " " << c.cashMethod;
    }
}

} // namespace

namespace {

// "Właściwości" of a position shows the entry it was built from, its register number followed by
// the position's own number, with the register and amounts of the entry.
TEST_F(ZapisKasowyBTest, ThePropertiesOfAPositionShowItsEntryWithThePositionsNumber)
{
    RegisterFinance(); // as the program starts: the entry fillings of the properties panel
    March();
    TFZapisKasowyB* sales = OpenCollective("mRejVATZbiorczyNalezny");
    ASSERT_NE(sales, nullptr);
    const QString position = Key(QStringLiteral("FV 2"), 1);
    ASSERT_FALSE(position.isEmpty());
    ASSERT_TRUE(sales->DBGrid->LocateKey(position.toInt()));
    sales->BWlasciwosciObiektu->click();
    TFrWlasciwosciObiektu& panel = *sales->FrWlasciwosciObiektu;
    EXPECT_EQ(panel.ObjectType, TFZapisKasowyB::PositionsKind);
    panel.TimerTimer();
    ASSERT_GT(panel.pgTabela->topLevelItemCount(), 0);
    EXPECT_EQ(panel.pgTabela->topLevelItem(0)->text(0), QStringLiteral("ZAPIS PIERWOTNY [2]"));
    const auto value = [&](const QString& caption) {
        const auto found = panel.pgTabela->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QStringLiteral("<none>") : found.first()->text(1).replace(QChar(0xa0), u' ');
    };
    EXPECT_EQ(value(QStringLiteral("Nr w rejestrze")), QStringLiteral("2 [%1]").arg(position));
    EXPECT_EQ(value(QStringLiteral("Nr dok.")), QStringLiteral("FV 2"));
    EXPECT_EQ(value(QStringLiteral("Rejestr VAT")), QStringLiteral("Sprzedaż"));
    EXPECT_EQ(value(QStringLiteral("Brutto")), QStringLiteral("216,00 "));

    // A position that is gone shows nothing.
    panel.ShowObject(TFZapisKasowyB::PositionsKind, 999999, false);
    panel.TimerTimer();
    EXPECT_EQ(panel.pgTabela->topLevelItemCount(), 0);
}

} // namespace
