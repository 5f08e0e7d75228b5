// Undocumented retail sales as a shop posts them: "Księgowanie detalu" from the company menu
// splits the month's takings by the VAT rates of the month's purchases of goods, shows the
// computation and opens the ledger entry form with the split for the user to save.
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Choose.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatperiod/Detal.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/EntryBuilder.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

class RetailSalesTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterRetailSales();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
    }
    // A purchase of goods (ledger column 10) booked on the day with net and VAT per rate column; a
    // domestic purchase of the VAT register when one is given, an entry of the ledger alone otherwise.
    void Purchase(int id, const QDate& day, const QList<std::pair<const char*, double>>& amounts, bool withoutVat = false,
                  int registerId = 0)
    {
        EntryBuilder entry = EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        entry.Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("Bez_VAT"), withoutVat)
            .Set(QStringLiteral("typ_vat"), registerId ? 4 : 0)
            .Set(QStringLiteral("DATA_ODBIORU_FAKTURY"), day);
        if (registerId) entry.InRegister(registerId, id, day);
        for (const auto& [column, amount] : amounts)
            entry.Set(QString::fromLatin1(column), amount);
        entry.Write(Db());
    }
    void MarchPurchases()
    {
        Purchase(101, QDate(2025, 3, 3), {{"n23", 6000.0}, {"v23", 1380.0}});
        Purchase(102, QDate(2025, 3, 14), {{"n8", 3000.0}, {"v8", 240.0}});
        Purchase(103, QDate(2025, 3, 31), {{"n0", 1000.0}});
        // Another month and a purchase marked without VAT do not count.
        Purchase(104, QDate(2025, 4, 1), {{"n23", 900.0}, {"v23", 207.0}});
        Purchase(105, QDate(2025, 3, 20), {{"n12", 900.0}, {"v12", 108.0}}, true);
    }
    static void ChooseLedger(TFChoose& choose)
    {
        EXPECT_EQ(choose.Label1->text(), QStringLiteral("Wybierz źródło danych do obliczania procentowego udziału stawek VAT"));
        EXPECT_EQ(choose.Button1->text(), QStringLiteral("Księga"));
        EXPECT_EQ(choose.Button2->text(), QStringLiteral("Rejestry zakupu towarów"));
        choose.Button1->click();
    }
    // "Oblicz" with the amount; the report's text.
    QString Compute(TFDetal& detal, double amount)
    {
        QString report;
        detal.EKwota->SetValue(amount);
        Ui->QueueForm<TFWyniki>([&report](TFWyniki& results) {
            EXPECT_EQ(results.windowTitle(), QStringLiteral("Sprzedaż detaliczna"));
            // The program separates thousands with a non-breaking space.
            report = results.Memo->toPlainText().replace(QChar(0x00A0), u' ');
            results.reject();
        });
        detal.BWyniki->click();
        return report;
    }
};

TEST_F(RetailSalesTest, TheMonthsTakingsAreSplitByThePurchasesOfGoodsAndPostedWithTheirRates)
{
    MarchPurchases();
    Ui->QueueForm<TFChoose>(ChooseLedger);
    Ui->QueueForm<TFDetal>([&](TFDetal& detal) {
        EXPECT_FALSE(detal.BOK->isEnabled());
        EXPECT_EQ(detal.BOK->text(), QStringLiteral("Zaksięguj"));
        // No amount: asked for one, nothing computed.
        Ui->ExpectMessage(QStringLiteral("Proszę wpisać kwotę brutto sprzedaży nieudokumentowanej."));
        detal.BWyniki->click();
        EXPECT_FALSE(detal.BOK->isEnabled());

        // Typed and computed at once (Ctrl+O keeps the focus in the amount).
        detal.EKwota->setText(QStringLiteral("10000"));
        QString report;
        Ui->QueueForm<TFWyniki>([&report](TFWyniki& results) {
            report = results.Memo->toPlainText().replace(QChar(0x00A0), u' ');
            results.reject();
        });
        detal.BWyniki->click();
        EXPECT_TRUE(detal.BOK->isEnabled());
        // The first group takes the grosz that brings the sum back to the amount.
        const std::array<double, 7> gross = {6351.11, 0, 2788.30, 0, 860.59, 0, 0};
        const std::array<double, 7> net = {5163.50, 0, 2581.76, 0, 860.59, 0, 0};
        for (size_t i = 0; i < gross.size(); ++i) {
            EXPECT_DOUBLE_EQ(detal.SprzedazBrutto[i], gross[i]) << i;
            EXPECT_DOUBLE_EQ(detal.SprzedazNetto[i], net[i]) << i;
        }
        for (const QString& line :
             {QStringLiteral(" KSIĘGOWANIE SPRZEDAŻY DETALICZNEJ VAT"), QStringLiteral(" marzec 2025"),
              QStringLiteral("  23 %     63,511188    7 380,00    6 000,00    1 380,00"),
              QStringLiteral("  23 %     63,511188    6 351,11    5 163,50    1 187,61"),
              QStringLiteral("   8 %     27,882960    2 788,30    2 581,76      206,54"),
              QStringLiteral("   0 %      8,605852      860,59      860,59        0,00"),
              QStringLiteral("             RAZEM :   11 620,00   10 000,00    1 620,00"),
              QStringLiteral("             RAZEM :   10 000,00    8 605,85    1 394,15"),
              QStringLiteral("2. W przypadku korekt w stawkach sprzed 1 stycznia 2011 "),
              QStringLiteral("   -  3% .... ujęto w stawce  5%")})
            EXPECT_TRUE(report.split(u'\n').contains(line)) << line.toStdString() << "\n" << report.toStdString();

        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.GetBookingDate(), QDate(2025, 3, 31));
            EXPECT_EQ(entry.EOpis->text(), QStringLiteral("Sprzedaż nieudokumentowana za marzec 2025"));
            EXPECT_EQ(entry.GetVatType(), 1);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 5163.50);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 2581.76);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka0->GetNettoWWalucieBazowej(), 860.59);
            entry.ENumerDowodu->setText(QStringLiteral("DET 3/2025"));
            entry.BOK->click();
        });
        detal.BOK->click();
    });
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));
    const auto row = Db().Query(QStringLiteral("select STATUS, OPIS_ZDARZENIA, KONTRAHENT_NAZWA, KONTRAHENT_NIP, n23, v23, "
                                               "n8, v8, n0, DATA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = 'DET 3/2025'"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_TRUE(row->Value(0).toInt() & (1 << 13));
    EXPECT_EQ(row->Value(1).toString(), QStringLiteral("Sprzedaż nieudokumentowana za marzec 2025"));
    EXPECT_EQ(row->Value(2).toString(), QStringLiteral("nie dotyczy"));
    EXPECT_EQ(row->Value(3).toString(), QStringLiteral("brak"));
    const double expected[] = {5163.50, 1187.61, 2581.76, 206.54, 860.59};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(row->Value(4 + i).toDouble(), expected[i]) << i;
    EXPECT_EQ(row->Value(9).toString().left(10), QStringLiteral("2025-03-31"));
}

TEST_F(RetailSalesTest, CancellingOrLackingTheRightLeavesNoEntry)
{
    MarchPurchases();
    const int before = Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt();
    // The source choice closed: the split window never shows.
    Ui->QueueForm<TFChoose>([](TFChoose& choose) { choose.reject(); });
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));

    // The entry form cancelled.
    Ui->QueueForm<TFChoose>(ChooseLedger);
    Ui->QueueForm<TFDetal>([&](TFDetal& detal) {
        Compute(detal, 123.0);
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) { entry.BAnuluj->click(); });
        detal.BOK->click();
    });
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));

    // The purchase-register source without a goods-only register.
    Ui->QueueForm<TFChoose>([](TFChoose& choose) { choose.Button2->click(); });
    Ui->ExpectMessage(QStringLiteral("Firma musi mieć zdefiniowany rejestr VAT przenoszący tylko towary!"));
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));

    // Without the right the refusal comes first.
    Db().Exec(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = 'KP.Fm.Op.KsDet'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), before);
}

TEST_F(RetailSalesTest, AFlatRateCompanyReadsItsRegistersWithoutAskingAndNeedsOneForTheStructure)
{
    const TestCompany flatRate = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flatRate.Company);
    ASSERT_EQ(TAktualnaFirma::IdRodzaju, 3);
    Ui->ExpectMessage(QStringLiteral("Firma musi mieć zdefiniowany rejestr VAT do obliczania struktury zakupów!"));
    // The source is not asked: no choice form was queued, and none showed.
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));
}

TEST_F(RetailSalesTest, AMonthOf2010UsesTheRatesOfItsTime)
{
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) select IDFirmy, 2010, "
                             "KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = 2025"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2010."));
    Month(2010, 12);
    Purchase(301, QDate(2010, 12, 1), {{"n22", 100.0}, {"v22", 22.0}});
    Purchase(302, QDate(2010, 12, 2), {{"n7", 100.0}, {"v7", 7.0}});
    Purchase(303, QDate(2010, 12, 3), {{"n3", 100.0}, {"v3", 3.0}});
    Ui->QueueForm<TFChoose>(ChooseLedger);
    Ui->QueueForm<TFDetal>([&](TFDetal& detal) {
        const QString report = Compute(detal, 332.0);
        for (const QString& line :
             {QStringLiteral("  22 %     36,746988      122,00      100,00       22,00"),
              QStringLiteral("   7 %     32,228916      107,00      100,00        7,00"),
              QStringLiteral("   3 %     31,024096      103,00      100,00        3,00"),
              QStringLiteral(" Uwaga: stawki 3% i 6% uwzględniono łącznie"), QStringLiteral(" grudzień 2010")})
            EXPECT_TRUE(report.split(u'\n').contains(line)) << line.toStdString() << "\n" << report.toStdString();
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.EOpis->text(), QStringLiteral("Sprzedaż nieudokumentowana za grudzień 2010"));
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka22->GetNettoWWalucieBazowej(), 100.0);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka7->GetNettoWWalucieBazowej(), 100.0);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka3->GetNettoWWalucieBazowej(), 100.0);
            EXPECT_DOUBLE_EQ(entry.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 0.0);
            entry.BAnuluj->click();
        });
        detal.BOK->click();
    });
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));
}

TEST_F(RetailSalesTest, AQuarterlyCompanyReadsItsQuarterFromTheGoodsRegisters)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU) values (:f, 'Towary', 2, 3, 2)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    const int goods = Db().Scalar(QStringLiteral("select max(ID) from KP_REJESTR_VAT")).toInt();
    // January and March of the quarter count; a purchase of the register's month after does not,
    // nor a column-10 entry outside the register.
    Purchase(201, QDate(2025, 1, 15), {{"n23", 100.0}, {"v23", 23.0}}, false, goods);
    Purchase(202, QDate(2025, 3, 15), {{"n5", 100.0}, {"v5", 5.0}}, false, goods);
    Purchase(203, QDate(2025, 4, 1), {{"n8", 100.0}, {"v8", 8.0}}, false, goods);
    Purchase(204, QDate(2025, 2, 1), {{"n8", 100.0}, {"v8", 8.0}});
    VatSettlement(true);
    Ui->QueueForm<TFChoose>([](TFChoose& choose) { choose.Button2->click(); });
    Ui->QueueForm<TFDetal>([&](TFDetal& detal) {
        EXPECT_EQ(detal.Od, QDate(2025, 1, 1));
        EXPECT_EQ(detal.Do, QDate(2025, 3, 31));
        EXPECT_DOUBLE_EQ(detal.ZakupyNetto[0], 100.0);
        EXPECT_DOUBLE_EQ(detal.ZakupyNetto[2], 0.0);
        EXPECT_DOUBLE_EQ(detal.ZakupyVAT[3], 5.0);
        const QString report = Compute(detal, 228.0);
        EXPECT_TRUE(report.split(u'\n').contains(QStringLiteral(" 1 kw. 2025"))) << report.toStdString();
        EXPECT_DOUBLE_EQ(detal.SprzedazBrutto[0], 123.0);
        EXPECT_DOUBLE_EQ(detal.SprzedazBrutto[3], 105.0);
        detal.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKsiegowanieDetalu"));
}

TEST(RetailSalesSplit, RoundsHalfAGroszDownAndPlacesTheDifferenceOnTheFirstPositiveGroup)
{
    struct Case
    {
        const char* name;
        qint64 amount;
        std::array<qint64, kGrupyDetalu> net, vat;
        int year;
        std::array<qint64, kGrupyDetalu> gross, netSales;
    };
    const Case cases[] = {
        {"one group takes the whole amount", 100000, {10000}, {2300}, 2011, {100000}, {81301}},
        {"the same gross before 2011 at 22 %", 100000, {10000}, {2200}, 2010, {100000}, {81967}},
        {"2010 factors 1.07 and 1.03", 20000, {0, 0, 100, 100}, {0, 0, 7, 3}, 2010, {0, 0, 10190, 9810},
         {0, 0, 9523, 9524}},
        {"no purchases: nothing is distributed", 100000, {}, {}, 2025, {}, {}},
        {"a negative amount stays unplaced", -1000, {100, 100, 100}, {0, 0, 0}, 2025, {-333, -333, -333},
         {-271, -297, -308}},
        {"purchases cancelled out by corrections", 5000, {100}, {-100}, 2025, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPodzialDetalu split = PodzielSprzedazDetaliczna(c.amount, c.net, c.vat, c.year);
        EXPECT_EQ(split.Brutto, c.gross);
        EXPECT_EQ(split.Netto, c.netSales);
    }
}

} // namespace
