// Invoices unpaid too long: the database's list of those whose VAT due may be lowered and those
// whose input VAT must be lowered in a VAT period, and the window the main window's "Korekta
// rejestrów ze względu na art 89a ustawy o VAT" opens over them, with its printout.
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/BadDebts.h"
#include "database/procedures/Settlements.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/vatperiod/ZleDlugi.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

class BadDebtsTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterBadDebtRelief();
        LedgerBrowserFixture::SetUp();
        Sales = RegisterOf(1);
        Purchases = RegisterOf(2);
    }
    int RegisterOf(int variant)
    {
        return Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :firma and WARIANT_VAT7 = "
                                          ":wariant and coalesce(WARIANT_WSTO, 0) = 0"),
                           {{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("wariant"), variant}})
            .toInt();
    }
    // An invoice of net and VAT booked in the register, due on the day, with what was paid of it
    // settled by a financial document.
    void Invoice(int id, int registerId, const QDate& issued, const QDate& due, double net, double vat, double paid,
                 int correctedId = 0)
    {
        EntryBuilder entry = EntryBuilder::Main(id, TAktualnaFirma::ID, issued);
        entry.InRegister(registerId, id, issued)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV/%1").arg(id))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Odbiorca %1").arg(id))
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), issued)
            .Set(QStringLiteral("Data_Platnosci"), due)
            .Set(QStringLiteral("WARTOSC_NETTO"), net)
            .Set(QStringLiteral("WARTOSC_VAT"), vat)
            .Set(QStringLiteral("Wartosc"), net + vat)
            .Set(QStringLiteral("IDVAT150"), correctedId)
            .Set(QStringLiteral("nie_rozliczaj"), correctedId ? 1 : 0);
        entry.Write(Db());
        dormo::database::RecomputeEntries(Db(), {id});
        if (paid > 0) {
            Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                     "SYM_WALUTY, Numer, Opis, ID_TYPU) values (:id, :firma, '2025-03-01', :kwota, 'PLN', "
                                     ":numer, 'wpłata', 104)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("kwota"), paid},
                       {QStringLiteral("numer"), QStringLiteral("KP/%1").arg(id)}});
            dormo::database::AddSettlement(Db(), {.entryId = id, .documentId = id, .amount = paid});
        }
    }
    struct Listed
    {
        QString number, due, lapse;
        double taken_net, taken_vat, net, vat;
    };
    std::vector<Listed> List(const QDate& period, int side, int days = 0)
    {
        std::vector<Listed> rows;
        for (auto r = Db().ExecProc(QStringLiteral("KP_VAT_UZD_POZYCJE"), {TAktualnaFirma::ID, period, side, days});
             r && !r->AtEnd(); r->Next())
            rows.push_back({r->Value(r->ColumnIndex(QStringLiteral("NR_DOKUMENTU"))).toString(),
                            r->Value(r->ColumnIndex(QStringLiteral("DATA_PLATNOSCI"))).toDate().toString(Qt::ISODate),
                            r->Value(r->ColumnIndex(QStringLiteral("DATA_UZD"))).toDate().toString(Qt::ISODate),
                            r->Value(r->ColumnIndex(QStringLiteral("WYR_N"))).toDouble(),
                            r->Value(r->ColumnIndex(QStringLiteral("WYR_V"))).toDouble(),
                            r->Value(r->ColumnIndex(QStringLiteral("DO_WYR_N"))).toDouble(),
                            r->Value(r->ColumnIndex(QStringLiteral("DO_WYR_V"))).toDouble()});
        return rows;
    }
    int Sales = 0;
    int Purchases = 0;
};

TEST_F(BadDebtsTest, ListsTheInvoicesWhoseDaysPassWithinThePeriodWithTheUnpaidShare)
{
    ASSERT_GT(Sales, 0);
    ASSERT_GT(Purchases, 0);
    const QDate issued(2024, 12, 11);
    const QDate due(2025, 1, 10);
    Invoice(5001, Sales, issued, due, 1000.0, 230.0, 0.0);     // unpaid
    Invoice(5002, Sales, issued, due, 1000.0, 230.0, 615.0);   // half paid
    Invoice(5003, Sales, issued, due, 1000.0, 230.0, 1230.0);  // paid in full
    Invoice(5004, Sales, issued, QDate(2025, 2, 1), 1000.0, 230.0, 0.0); // its 90th day is in May
    Invoice(5005, Purchases, issued, due, 2000.0, 460.0, 0.0); // a purchase unpaid
    // An earlier correction already took 400.00 and 92.00 off the unpaid invoice 5006.
    Invoice(5006, Sales, issued, QDate(2025, 1, 2), 1000.0, 230.0, 0.0);
    Invoice(5007, Sales, QDate(2025, 4, 2), QDate(2025, 4, 2), -400.0, -92.0, 0.0, 5006);

    struct Case
    {
        int side;
        QDate period;
        std::vector<QString> numbers;
        std::vector<double> toTake; // net, VAT of each row in turn
    };
    const Case cases[] = {
        {1, QDate(2025, 4, 1), {"FV/5006", "FV/5001", "FV/5002"}, {600.0, 138.0, 1000.0, 230.0, 500.0, 115.0}},
        {2, QDate(2025, 4, 15), {"FV/5005"}, {2000.0, 460.0}},
        {1, QDate(2025, 5, 1), {"FV/5004"}, {1000.0, 230.0}},
        {2, QDate(2025, 3, 1), {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Listed> rows = List(c.period, c.side);
        QStringList numbers;
        std::vector<double> amounts;
        for (const Listed& row : rows) {
            numbers << row.number;
            amounts.push_back(row.net);
            amounts.push_back(row.vat);
        }
        EXPECT_EQ(numbers, QStringList(c.numbers.begin(), c.numbers.end())) << c.side << " " << c.period.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(amounts, c.toTake) << c.side << " " << c.period.toString(Qt::ISODate).toStdString();
    }
    const std::vector<Listed> april = List(QDate(2025, 4, 1), 1);
    ASSERT_EQ(april.size(), 3u);
    EXPECT_EQ(april[0].taken_net, 400.0);
    EXPECT_EQ(april[0].taken_vat, 92.0);
    EXPECT_EQ(april[1].due, QStringLiteral("2025-01-10"));
    EXPECT_EQ(april[1].lapse, QStringLiteral("2025-04-10"));
}

TEST_F(BadDebtsTest, CountsTheDaysAndTheSellersTimeLimitOfThePeriodsLaw)
{
    EXPECT_EQ(dormo::database::DniPrzeterminowania(QDate(2019, 12, 1)), 150);
    EXPECT_EQ(dormo::database::DniPrzeterminowania(QDate(2020, 1, 1)), 90);
    // 2019: 150 days; 10 January + 150 is 9 June, 12 March + 90 would be 10 June.
    Invoice(5101, Sales, QDate(2019, 1, 2), QDate(2019, 1, 10), 100.0, 23.0, 0.0);
    Invoice(5102, Sales, QDate(2019, 3, 1), QDate(2019, 3, 12), 100.0, 23.0, 0.0);
    // Issued in 2020, due so late that its 90th day falls after three years from the end of 2020.
    Invoice(5103, Sales, QDate(2020, 6, 1), QDate(2023, 11, 5), 100.0, 23.0, 0.0);
    Invoice(5104, Purchases, QDate(2020, 6, 1), QDate(2023, 11, 5), 100.0, 23.0, 0.0);
    struct Case
    {
        int side;
        QDate period;
        int days;
        QStringList numbers;
    };
    const Case cases[] = {
        {1, QDate(2019, 6, 1), 0, {QStringLiteral("FV/5101")}},
        {1, QDate(2019, 6, 1), 90, {QStringLiteral("FV/5102")}},
        {1, QDate(2024, 2, 1), 0, {}},
        {2, QDate(2024, 2, 1), 0, {QStringLiteral("FV/5104")}},
    };
    for (const Case& c : cases) {
        QStringList numbers;
        for (const Listed& row : List(c.period, c.side, c.days))
            numbers << row.number;
        EXPECT_EQ(numbers, c.numbers) << c.period.toString(Qt::ISODate).toStdString() << " " << c.days;
    }
}

TEST_F(BadDebtsTest, TheMainWindowsCommandShowsBothListsAndPrintsTheOpenOne)
{
    Month(2025, 4);
    Invoice(5005, Purchases, QDate(2024, 12, 11), QDate(2025, 1, 10), 1000.0, 230.0, 0.0);
    QString printed;
    bool landscape = false;
    Ui->QueueForm<TFZleDlugi>([&](TFZleDlugi& window) {
        EXPECT_EQ(window.pcVAT->currentWidget(), window.tsVATNaliczony);
        EXPECT_EQ(window.pcVAT->tabText(0), QStringLiteral("VAT należny"));
        EXPECT_EQ(window.FTVNalezny->topLevelItemCount(), 0);
        ASSERT_EQ(window.FTVNaliczony->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = window.FTVNaliczony->topLevelItem(0);
        EXPECT_EQ(row->text(0), QStringLiteral("FV/5005"));
        EXPECT_EQ(row->text(6), QStringLiteral("2025-04-10"));
        EXPECT_EQ(window.FTVNaliczony->headerItem()->text(11), QStringLiteral("Do wyrejestrow. netto"));
        EXPECT_EQ(QString(row->text(11)).replace(QChar(0x00A0), u' '), QStringLiteral("1 000,00"));
        EXPECT_EQ(row->text(12), QStringLiteral("230,00"));
        const QStringList explained = window.reObjasnienia->toPlainText().split(u'\n');
        ASSERT_EQ(explained.size(), 6);
        EXPECT_EQ(explained[1], QStringLiteral("Wyjaśnienie znaczenia wybranych kolumn"));
        EXPECT_EQ(explained[2], QStringLiteral("Wyrejestr. netto        : Kwota, o którą już zmieniono wartość podstawy "
                                               "podatku VAT w związku z art 89b ustawy o VAT"));

        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            printed = results.Memo->toPlainText().replace(QChar(0x00A0), u' ');
            landscape = results.PrintLandscape;
            results.reject();
        });
        window.btDrukuj->click();

        window.pcVAT->setCurrentWidget(window.tsVATNalezny);
        Ui->QueueAnswer(QStringLiteral("Brak pozycji do wydrukowania"), IDOK);
        window.btDrukuj->click();
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mUlgaNaZleDlugi"));

    EXPECT_TRUE(landscape);
    const QStringList lines = printed.split(u'\n');
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("Zestawienie faktur i kwot o które zmieniony musi być podatek naliczony w "
                                       "rozliczeniu za okres od 2025-04-01 do 2025-04-30 na podst. art 89b ustawy o VAT"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Firma       :\t"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Wydruk sporządzono :\t"))) << lines[3].toStdString();
    // The headers of the printout and the row below them, each cell in its width.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Nr        Kontrahent"))) << lines[6].toStdString();
    EXPECT_TRUE(lines[7].contains(QStringLiteral(" zg. art 89a, b ust."))) << lines[7].toStdString();
    EXPECT_EQ(lines[1], QString(lines[4].size(), u'-'));
    EXPECT_EQ(lines[6].size(), lines[4].size());
    EXPECT_EQ(lines[8], QString(lines[4].size(), u'-'));
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("FV/5005"))) << lines[9].toStdString();
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("1 000,00   230,00"))) << lines[9].toStdString();
    EXPECT_EQ(lines[9].size(), lines[4].size());
}

} // namespace
