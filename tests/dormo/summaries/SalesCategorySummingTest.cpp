// The summing of a VAT sales register by categories and classifications as a clerk reaches it:
// the register list's item "Sumowanie z uwzględnieniem kategorii i klasyfikacji", the window with
// its two layouts read back node by node for ranges of every era since 2004, and its printouts in
// the results window read back line by line.

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/SumowanieZapisow.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "CategoryRows.h"
#include "SummingReport.h"
#include "TreeMenu.h"
#include "VatSummingFixture.h"
#include "../vatregisters/VatRegisterMenu.h"

// Named apart: the unit build puts the summing tests into one source.
namespace sales_category_summing {
namespace {

using SumKK = TFZapisyKonfiguracjaSumKK;

QString cell(const QTreeWidgetItem* node, int column)
{
    return node->text(column).replace(QChar(0x00A0), u' ').trimmed();
}

// The node and everything below it, one line each: the name indented by the depth, then the
// net and VAT cells.
QStringList subtree(const QTreeWidgetItem* node, int depth = 0)
{
    QStringList lines{QString(depth * 2, u' ') + node->text(0) + QStringLiteral(" | ") + cell(node, 1) +
                      QStringLiteral(" | ") + cell(node, 2)};
    for (int i = 0; i < node->childCount(); ++i)
        lines << subtree(node->child(i), depth + 1);
    return lines;
}

QStringList names(const QTreeWidgetItem* node, int depth = 0)
{
    QStringList lines{QString(depth * 2, u' ') + node->text(0)};
    for (int i = 0; i < node->childCount(); ++i)
        lines << names(node->child(i), depth + 1);
    return lines;
}

QStringList topRows(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList headers(QTreeWidget* tree)
{
    QStringList titles;
    for (int c = 0; c < tree->columnCount(); ++c)
        titles << tree->headerItem()->text(c);
    return titles;
}

// A layout-2 cell by the caption of its column.
QString amount(QTreeWidget* tree, const QTreeWidgetItem* node, const QString& caption)
{
    for (int c = 1; c < tree->columnCount(); ++c)
        if (tree->headerItem()->text(c) == caption)
            return cell(node, c);
    ADD_FAILURE() << "no column \"" << caption.toStdString() << "\"";
    return QString();
}

QTreeWidgetItem* child(QTreeWidgetItem* node, const QString& text)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    ADD_FAILURE() << "no row \"" << text.toStdString() << "\" under \"" << node->text(0).toStdString() << "\"";
    static QTreeWidgetItem none;
    return &none;
}


// The rate rows of a branch with no amount: the net and, where the rate has VAT, the VAT shown
// as zero.
QStringList emptyRates(const QStringList& rates, int depth)
{
    QStringList lines;
    for (const QString& rate : rates) {
        const bool vat = rate.endsWith(u'%') && rate != QStringLiteral("0%");
        lines << QString(depth * 2, u' ') + rate + QStringLiteral(" | 0,00 | ") + (vat ? QStringLiteral("0,00") : QString());
    }
    return lines;
}

class SalesCategorySummingTest : public VatSummingFixture
{
protected:
    EntryBuilder Sale(int id, const QDate& day, const char* rate, double net, double vat = 0)
    {
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        e.InRegister(RegisterId(QStringLiteral("Sprzedaż")), id, day);
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("N") + QString::fromLatin1(rate), net);
        if (vat != 0)
            e.Set(QStringLiteral("V") + QString::fromLatin1(rate), vat);
        return e;
    }
    EntryBuilder Correction(int id, const QDate& day, const char* rate, double net, double vat = 0)
    {
        return Sale(id, day, rate, net, vat).Set(QStringLiteral("KOREKTA"), 1);
    }

    // June 2025: services at 23 % in "Usługi" (the entry linked to the category and to its
    // classification "Serwis"), goods at 8 %, an exempt sale and a correction at 23 %.
    void JuneSales(const QString& classification = QStringLiteral("Serwis"))
    {
        AddCategory(Db(), 501, QStringLiteral("Usługi"));
        AddClassification(Db(), 1102, 501, 0, classification);
        Sale(1, QDate(2025, 6, 5), "23", 1000.00, 230.00).Write(Db());
        ClassifyEntry(Db(), 1, {-501, 1102});
        Sale(2, QDate(2025, 6, 6), "8", 300.00, 24.00).Write(Db());
        Sale(3, QDate(2025, 6, 7), "ZW", 200.00).Write(Db());
        Correction(4, QDate(2025, 6, 8), "23", -100.00, -23.00).Write(Db());
        // Outside the range, in the buffer and in another register: not counted.
        Sale(5, QDate(2025, 7, 1), "23", 50.00, 11.50).Write(Db());
        EntryBuilder::Buffered(6, TAktualnaFirma::ID, QDate(2025, 6, 9))
            .InRegister(RegisterId(QStringLiteral("Sprzedaż")), 6, QDate(2025, 6, 9))
            .Set(QStringLiteral("N23"), 70.00)
            .Set(QStringLiteral("V23"), 16.10)
            .Write(Db());
        ClassifyEntry(Db(), 6, {-501});
    }

    void Open(const std::function<void(SumKK&)>& step) { OpenCategorySumming(QStringLiteral("Sprzedaż"), step); }

    static void Sum(SumKK& window, const QDate& from, const QDate& to)
    {
        window.EDataOd->setDate(from);
        window.EDataDo->setDate(to);
        window.BSumowanie->click();
    }

    // "Drukuj" and the report the results window shows, with the orientation it was shown in.
    SummingReport Print(SumKK& window, bool* landscape = nullptr)
    {
        SummingReport report;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            report = ReadSummingReport(results);
            if (landscape)
                *landscape = results.PrintLandscape;
            results.BZamknij->click();
        });
        window.BDrukuj->click();
        EXPECT_FALSE(ResultsWindow().PrintLandscape) << "the orientation was not reset";
        return report;
    }
};

const QStringList kRatesFrom2008{QStringLiteral("22%"), QStringLiteral("12%"), QStringLiteral("8%"),
                                 QStringLiteral("7%"),  QStringLiteral("6.5%"), QStringLiteral("6%"),
                                 QStringLiteral("5%"),  QStringLiteral("4%"),  QStringLiteral("3%")};

TEST_F(SalesCategorySummingTest, AMonthIsSummedByRateCategoryAndCorrectionsInBothLayouts)
{
    Month(2025, 6);
    JuneSales();
    Open([](SumKK& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Sumowanie miesięczne Rejestru VAT"));
        EXPECT_EQ(window.TrybSumowania, 1);
        EXPECT_EQ(window.EDataOd->date(), QDate(2025, 6, 1));
        EXPECT_EQ(window.EDataDo->date(), QDate(2025, 6, 30));
        EXPECT_EQ(headers(window.FT), (QStringList{QStringLiteral("Pozycja"), QStringLiteral("Wartość sprz."),
                                                   QStringLiteral("Podatek należny")}));
        ASSERT_EQ(topRows(window.FT), QStringList{QStringLiteral("Sprzedaż i korekty")});
        QStringList expected{QStringLiteral("Sprzedaż i korekty | 1 400,00 | 231,00"),
                             QStringLiteral("  SPRZEDAŻ | 1 500,00 | 254,00"),
                             QStringLiteral("    OPODATKOWANA | 1 300,00 | 254,00"),
                             QStringLiteral("      23% | 1 000,00 | 230,00"),
                             QStringLiteral("        Usługi | 1 000,00 | 230,00"),
                             QStringLiteral("          Serwis | 1 000,00 | 230,00"),
                             QStringLiteral("      22% | 0,00 | 0,00"),
                             QStringLiteral("      12% | 0,00 | 0,00"),
                             QStringLiteral("      8% | 300,00 | 24,00")};
        expected << emptyRates(kRatesFrom2008.mid(3), 3)
                 << QStringLiteral("      0% | 0,00 | ") << QStringLiteral("        Tax Free | 0,00 | ")
                 << QStringLiteral("      0E | 0,00 | ") << QStringLiteral("      0WDT | 0,00 | ")
                 << QStringLiteral("    NIEOPODATKOWANA | 200,00 | ") << QStringLiteral("      ZW | 200,00 | ")
                 << QStringLiteral("      NP | 0,00 | ") << QStringLiteral("      PT | 0,00 | ")
                 // The corrections have the rates of today: their 23 % counts in every total.
                 << QStringLiteral("  KOREKTY | -   100,00 | -   23,00") << QStringLiteral("    OPODATKOWANE | -   100,00 | -   23,00")
                 << QStringLiteral("      23% | -   100,00 | -   23,00");
        expected << emptyRates(kRatesFrom2008, 3) << QStringLiteral("      0% | 0,00 | ")
                 << QStringLiteral("        Tax Free | 0,00 | ") << QStringLiteral("      0E | 0,00 | ")
                 << QStringLiteral("      0WDT | 0,00 | ") << QStringLiteral("    NIEOPODATKOWANE | 0,00 | ")
                 << QStringLiteral("      ZW | 0,00 | ") << QStringLiteral("      NP | 0,00 | ")
                 << QStringLiteral("      PT | 0,00 | ");
        EXPECT_EQ(subtree(window.FT->topLevelItem(0)), expected);

        // Layout 2: the categories of each section as rows, a column per rate amount.
        const QStringList columns = headers(window.FT1);
        EXPECT_EQ(columns.size(), 28);
        EXPECT_EQ(columns.mid(13, 4), (QStringList{QStringLiteral("Netto 6"), QStringLiteral("VAT 6"),
                                                   QStringLiteral("Netto 5"), QStringLiteral("VAT 5")}));
        ASSERT_EQ(topRows(window.FT1), (QStringList{QStringLiteral("SPRZEDAŻ"), QStringLiteral("KOREKTY")}));
        QTreeWidgetItem* sales = window.FT1->topLevelItem(0);
        QTreeWidgetItem* corrections = window.FT1->topLevelItem(1);
        EXPECT_EQ(names(sales), (QStringList{QStringLiteral("SPRZEDAŻ"), QStringLiteral("  Usługi"),
                                             QStringLiteral("    Serwis")}));
        EXPECT_EQ(names(corrections), QStringList{QStringLiteral("KOREKTY")});
        const struct
        {
            QTreeWidgetItem* row;
            const char* column;
            const char* value;
        } cells[] = {
            {sales, "Netto 23", "1 000,00"},       {sales, "VAT 23", "230,00"},        {sales, "Netto 8", "300,00"},
            {sales, "ZW", "200,00"},               {sales, "Netto 22", "0,00"},        {child(sales, QStringLiteral("Usługi")), "Netto 23", "1 000,00"},
            {child(sales, QStringLiteral("Usługi")), "Netto 8", "0,00"},           {corrections, "Netto 23", "-   100,00"},
            {corrections, "VAT 23", "-   23,00"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(amount(window.FT1, c.row, QString::fromUtf8(c.column)), QString::fromUtf8(c.value))
                << c.row->text(0).toStdString() << " " << c.column;

        // The buffer: the entries not posted yet.
        window.rgNiezaksiegowane->click();
        window.BSumowanie->click();
        ASSERT_EQ(topRows(window.FT), QStringList{QStringLiteral("SPRZEDAŻ")});
        EXPECT_EQ(subtree(window.FT->topLevelItem(0)).mid(0, 4),
                  (QStringList{QStringLiteral("SPRZEDAŻ | 70,00 | 16,10"), QStringLiteral("  OPODATKOWANA | 70,00 | 16,10"),
                               QStringLiteral("    23% | 70,00 | 16,10"), QStringLiteral("      Usługi | 70,00 | 16,10")}));
    });
}

// The rate variant follows the range (May 2008), the branch the range holds stands on top, and a
// category of corrections only stands under the corrections of layout 2.
TEST_F(SalesCategorySummingTest, TheRangeChoosesTheRatesAndTheBranchesShown)
{
    AddCategory(Db(), 501, QStringLiteral("Zwroty"));
    Sale(1, QDate(2010, 6, 10), "5n", 100.00, 5.00).Write(Db());
    Sale(2, QDate(2010, 6, 11), "5", 200.00, 12.00).Write(Db());
    Correction(3, QDate(2008, 3, 10), "22", -50.00, -11.00).Write(Db());
    ClassifyEntry(Db(), 3, {-501});
    const struct
    {
        QDate from, to;
        QStringList top, rates, layout2;
        int columns;
    } cases[] = {
        // A branch alone stands on top, one level up.
        {{2010, 6, 1}, {2010, 6, 30}, {QStringLiteral("SPRZEDAŻ")},
         {QStringLiteral("    6% | 200,00 | 12,00"), QStringLiteral("    5% | 100,00 | 5,00")},
         {QStringLiteral("Netto 6"), QStringLiteral("VAT 6"), QStringLiteral("Netto 5"), QStringLiteral("VAT 5")}, 28},
        {{2008, 3, 1}, {2008, 3, 31}, {QStringLiteral("KOREKTY")},
         {QStringLiteral("    22% | -   50,00 | -   11,00"), QStringLiteral("      Zwroty | -   50,00 | -   11,00"),
          QStringLiteral("    5% | 0,00 | 0,00")},
         {QStringLiteral("Netto 5"), QStringLiteral("VAT 5"), QStringLiteral("Netto 4"), QStringLiteral("VAT 4")}, 26},
        // Across May 2008, without entries: both branches, each with its caption of 5 % and 6 %, no
        // amounts but the zero total.
        {{2008, 4, 1}, {2008, 6, 30}, {QStringLiteral("Sprzedaż i korekty")},
         {QStringLiteral("      5% RR i 6% RR |  | "), QStringLiteral("      5% i 6% |  | "),
          QStringLiteral("Sprzedaż i korekty | 0,00 | 0,00")},
         {QStringLiteral("Netto 5 i 6 RR"), QStringLiteral("VAT 5 i 6 RR"), QStringLiteral("Netto 4"),
          QStringLiteral("VAT 4")},
         26},
    };
    WorkIn(2010, 6);
    Open([&](SumKK& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
            Sum(window, c.from, c.to);
            EXPECT_EQ(topRows(window.FT), c.top);
            const QStringList tree = subtree(window.FT->topLevelItem(0));
            for (const QString& rate : c.rates)
                EXPECT_TRUE(tree.contains(rate)) << rate.toStdString() << "\n" << tree.join(u'\n').toStdString();
            const QStringList columns = headers(window.FT1);
            EXPECT_EQ(columns.size(), c.columns);
            EXPECT_EQ(columns.mid(13, 4), c.layout2);
            EXPECT_EQ(topRows(window.FT1), (QStringList{QStringLiteral("SPRZEDAŻ"), QStringLiteral("KOREKTY")}));
            const bool corrections = c.top.first() == QStringLiteral("KOREKTY");
            EXPECT_EQ(window.FT1->topLevelItem(0)->childCount(), 0);
            EXPECT_EQ(window.FT1->topLevelItem(1)->childCount(), corrections ? 1 : 0);
        }
    });
}

// 4 %: its VAT counts in the taxed total, its net does not. The zero-rated sales show nets only,
// the tax-free ones under "0%", all counted once in the taxed net.
TEST_F(SalesCategorySummingTest, FourPercentAndTheZeroRatedSalesCountAsTheLawCountsThem)
{
    Month(2025, 6);
    Sale(1, QDate(2025, 6, 2), "4", 100.00, 4.00).Write(Db());
    Sale(2, QDate(2025, 6, 3), "0", 50.00).Write(Db());
    Sale(3, QDate(2025, 6, 4), "0", 30.00).Set(QStringLiteral("Tax_Free"), 1).Write(Db());
    Sale(4, QDate(2025, 6, 5), "0E", 20.00).Write(Db());
    Sale(5, QDate(2025, 6, 6), "0", 40.00).Set(QStringLiteral("typ_vat"), 2).Write(Db());
    Sale(6, QDate(2025, 6, 7), "DK", 15.00).Write(Db());
    Open([](SumKK& window) {
        ASSERT_EQ(topRows(window.FT), QStringList{QStringLiteral("SPRZEDAŻ")});
        const QStringList tree = subtree(window.FT->topLevelItem(0));
        EXPECT_EQ(tree.mid(0, 2), (QStringList{QStringLiteral("SPRZEDAŻ | 155,00 | 4,00"),
                                               QStringLiteral("  OPODATKOWANA | 140,00 | 4,00")}));
        EXPECT_EQ(tree.mid(10, 7), (QStringList{QStringLiteral("    4% | 100,00 | 4,00"), QStringLiteral("    3% | 0,00 | 0,00"),
                                               QStringLiteral("    0% | 50,00 | "), QStringLiteral("      Tax Free | 30,00 | "),
                                               QStringLiteral("    0E | 20,00 | "), QStringLiteral("    0WDT | 40,00 | "),
                                               QStringLiteral("  NIEOPODATKOWANA | 15,00 | ")}));
        EXPECT_EQ(tree.last(), QStringLiteral("    PT | 15,00 | "));
        EXPECT_EQ(amount(window.FT1, window.FT1->topLevelItem(0), QStringLiteral("Tax Free")), QStringLiteral("30,00"));
        EXPECT_EQ(amount(window.FT1, window.FT1->topLevelItem(0), QStringLiteral("WDT")), QStringLiteral("40,00"));
    });
}

// A range of 2004 is summed in the rates of its time: the tax-free sales are a part of the
// export, shown under it and not counted twice.
TEST_F(SalesCategorySummingTest, ARangeBeforeSeptember2005HasTheRatesOfItsTime)
{
    WorkIn(2004, 6);
    AddCategory(Db(), 501, QStringLiteral("Towary"));
    Sale(1, QDate(2004, 6, 2), "22", 1000.00, 220.00).Write(Db());
    ClassifyEntry(Db(), 1, {-501});
    Sale(2, QDate(2004, 6, 3), "0E", 300.00).Write(Db());
    Sale(3, QDate(2004, 6, 4), "0E", 200.00).Set(QStringLiteral("Tax_Free"), 1).Write(Db());
    Sale(4, QDate(2004, 6, 5), "0", 400.00).Set(QStringLiteral("typ_vat"), 2).Write(Db());
    Sale(5, QDate(2004, 6, 6), "ZW", 50.00).Write(Db());
    Sale(6, QDate(2004, 6, 7), "NP", 60.00).Write(Db());
    Open([](SumKK& window) {
        ASSERT_EQ(topRows(window.FT), QStringList{QStringLiteral("SPRZEDAŻ")});
        QStringList expected{QStringLiteral("SPRZEDAŻ | 2 010,00 | 220,00"),
                             QStringLiteral("  OPODATKOWANA | 1 900,00 | 220,00"),
                             QStringLiteral("    22% | 1 000,00 | 220,00"), QStringLiteral("      Towary | 1 000,00 | 220,00")};
        expected << emptyRates({QStringLiteral("12%"), QStringLiteral("7%"), QStringLiteral("5%"), QStringLiteral("3%")}, 2)
                 << QStringLiteral("    0% | 0,00 | ") << QStringLiteral("    0E | 500,00 | ")
                 << QStringLiteral("      Tax Free | 200,00 | ") << QStringLiteral("    0WDT | 400,00 | ")
                 << QStringLiteral("  NIEOPODATKOWANA | 110,00 | ") << QStringLiteral("    ZW | 50,00 | ")
                 << QStringLiteral("    NW | 60,00 | ");
        EXPECT_EQ(subtree(window.FT->topLevelItem(0)), expected);
        EXPECT_EQ(headers(window.FT1),
                  (QStringList{QStringLiteral("Opis"), QStringLiteral("Netto 22"), QStringLiteral("VAT 22"),
                               QStringLiteral("Netto 12"), QStringLiteral("VAT 12"), QStringLiteral("Netto 7"),
                               QStringLiteral("VAT 7"), QStringLiteral("Netto 6.5"), QStringLiteral("VAT 6.5"),
                               QStringLiteral("Netto 5"), QStringLiteral("VAT 5"), QStringLiteral("Netto 3"),
                               QStringLiteral("VAT 3"), QStringLiteral("0"), QStringLiteral("0E"),
                               QStringLiteral("Tax Free"), QStringLiteral("WDT"), QStringLiteral("ZW")}));
        QTreeWidgetItem* goods = child(window.FT1->topLevelItem(0), QStringLiteral("Towary"));
        EXPECT_EQ(amount(window.FT1, goods, QStringLiteral("Netto 22")), QStringLiteral("1 000,00"));
        EXPECT_EQ(amount(window.FT1, window.FT1->topLevelItem(0), QStringLiteral("ZW")), QStringLiteral("50,00"));
    });
}

// The printout of layout 1: the tree as shown, a long name whole, the rows switched off by
// "Tylko stawki" left out while the tax-free row stays.
TEST_F(SalesCategorySummingTest, TheFirstLayoutPrintsTheShownRowsWithTheirLevelsStyles)
{
    Month(2025, 6);
    const QString longName(60, u'K');
    JuneSales(longName);
    AddCategory(Db(), 502, QStringLiteral("Zerowa"));
    Sale(7, QDate(2025, 6, 10), "0", 10.00).Write(Db());
    ClassifyEntry(Db(), 7, {-502});
    Open([&, this](SumKK& window) {
        ChooseFromTreeMenu(window.FT, window.pmMenuRejestr, QStringLiteral("Tylko stawki"));
        ChooseFromTreeMenu(window.FT, window.pmMenuRejestr, QStringLiteral("Pokaż wszystko"));
        bool landscape = true;
        const SummingReport report = Print(window, &landscape);
        EXPECT_FALSE(landscape);
        ASSERT_GE(report.lines.size(), 10);
        EXPECT_EQ(report.lines.mid(0, 7),
                  (QStringList{TAktualnaFirma::NazwaPelna, QStringLiteral("Zakres od :  01.06.2025 do 30.06.2025"),
                               QStringLiteral("Rejestr VAT: Sprzedaż"), QString(50, u'='), QString(),
                               QStringLiteral("POZYCJA").leftJustified(50) + QStringLiteral("Wartość sprzed.") +
                                   QStringLiteral("Podatek należny"),
                               QString(80, u'=')}));
        EXPECT_TRUE(report.bold.contains(TAktualnaFirma::NazwaPelna));
        // Level 0 filled with underscores, deeper levels with dots; the amounts right-aligned.
        EXPECT_EQ(report.lines.mid(7, 2),
                  (QStringList{QString(), QStringLiteral("Sprzedaż i korekty").leftJustified(50, u'_') +
                                              QStringLiteral("1 410,00 ").rightJustified(15) +
                                              QStringLiteral("231,00 ").rightJustified(15)}));
        EXPECT_TRUE(report.bold.contains(report.lines[8]));
        const QString category = QString(20, u' ') + longName + QStringLiteral("1 000,00 ").rightJustified(15) +
                                 QStringLiteral("230,00 ").rightJustified(15);
        EXPECT_TRUE(report.lines.contains(category)) << report.lines.join(u'\n').toStdString();
        EXPECT_FALSE(report.bold.contains(category));
        EXPECT_TRUE(report.lines.contains(QStringLiteral("                Tax Free").leftJustified(50, u'.') +
                                          QStringLiteral("0,00 ").rightJustified(15) + QString(15, u' ')));
        for (const QString& line : report.lines)
            EXPECT_FALSE(line.contains(QStringLiteral("Zerowa"))) << "a row switched off was printed";
    });
}

// The printout of layout 2: the layout of the range's start (for a quarterly payer the later one
// from July 2005), in landscape for this report only. The later layout prints today's rates too.
TEST_F(SalesCategorySummingTest, TheSecondLayoutPrintsInLandscapeInTheLayoutOfTheRangesStart)
{
    AddCategory(Db(), 501, QStringLiteral("Towary"));
    Sale(1, QDate(2005, 9, 2), "22", 1000.00, 220.00).Write(Db());
    ClassifyEntry(Db(), 1, {-501});
    Sale(2, QDate(2025, 6, 2), "23", 500.00, 115.00).Write(Db());
    ClassifyEntry(Db(), 2, {-501});
    const struct
    {
        int quarterly;
        QDate from, to;
        int width;
        QString last;
        int column; // where the category's amount stands
        QString net, vat;
    } cases[] = {
        {1, {2005, 8, 1}, {2005, 9, 30}, 218, QStringLiteral("PT"), 62, QStringLiteral("1 000,00 "), QStringLiteral("220,00 ")},
        {0, {2005, 8, 1}, {2005, 9, 30}, 150, QStringLiteral("ZW"), 50, QStringLiteral("1 000,00 "), QStringLiteral("220,00 ")},
        {0, {2005, 9, 1}, {2005, 9, 30}, 218, QStringLiteral("PT"), 62, QStringLiteral("1 000,00 "), QStringLiteral("220,00 ")},
        {0, {2025, 6, 1}, {2025, 6, 30}, 218, QStringLiteral("PT"), 50, QStringLiteral("500,00 "), QStringLiteral("115,00 ")},
    };
    // The company's VAT settlement, as its form keeps it, goes back to 2005: its first period starts then.
    Db().Exec(QStringLiteral("update HistoriaMP set kp_data_od = '2005-01-01' where id_firmy = :f and kp_data_od = "
                             "(select min(kp_data_od) from HistoriaMP where id_firmy = :g)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("g"), TAktualnaFirma::ID}});
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.quarterly).arg(c.from.toString(Qt::ISODate)).toStdString());
        WorkIn(c.from.year(), c.from.month());
        VatSettlement(c.quarterly == 1);
        ASSERT_EQ(TAktualnaFirma::KwartalnyVAT, c.quarterly);
        Open([&](SumKK& window) {
            Sum(window, c.from, c.to);
            window.pcSumowania->setCurrentIndex(1);
            bool landscape = false;
            const SummingReport report = Print(window, &landscape);
            EXPECT_TRUE(landscape);
            ASSERT_GE(report.lines.size(), 12);
            EXPECT_EQ(report.lines[3], QString(c.width, u'='));
            EXPECT_EQ(report.lines[5].left(7), QStringLiteral("POZYCJA"));
            // The heading of the earlier layout is wider than its rule, by its last column.
            EXPECT_EQ(report.lines[5].size(), c.width == 150 ? 158 : c.width);
            EXPECT_EQ(report.lines[5].split(u' ', Qt::SkipEmptyParts).last(), c.last);
            EXPECT_EQ(report.lines[7], QString(c.width, u'='));
            // Each row in two lines after an empty one, the net above its VAT.
            qsizetype row = -1;
            for (qsizetype i = 0; i < report.lines.size(); ++i)
                if (report.lines[i].startsWith(QStringLiteral("    Towary")))
                    row = i;
            ASSERT_GT(row, 8);
            EXPECT_EQ(report.lines[row - 1], QString());
            EXPECT_EQ(report.lines[row].mid(c.column, 12), c.net.rightJustified(12));
            EXPECT_EQ(report.lines[row + 1].mid(c.column, 12), c.vat.rightJustified(12));
        });
    }
}

} // namespace
} // namespace sales_category_summing
