// The flat-rate and rental registers and a VAT register's VAT due and input summed by categories
// and classifications as a clerk reaches them: "Sumowanie" of the ledger list of a flat-rate or
// rental company and the VAT register list's item by categories, the window read back node by
// node, its range checks, switches and view commands, and the printouts read back line by line.

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "CategoryRows.h"
#include "LedgerSummingFixture.h"
#include "SummingReport.h"
#include "SummingTree.h"
#include "TreeMenu.h"
#include "VatSummingFixture.h"
#include "../vatregisters/VatRegisterMenu.h"

// Named apart: the unit build puts the summing tests into one source.
namespace book_category_summing {
namespace {

using SumKK = TFZapisyKonfiguracjaSumKK;

QString cell(const QTreeWidgetItem* node, int column) { return SummingCell(node, column); }

QStringList subtree(const QTreeWidgetItem* node, int cells) { return SummingSubtree(node, cells); }

QStringList topRows(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// The row under the node (or at the top) with the text, whose text may be followed by blanks.
QTreeWidgetItem* row(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : tree->topLevelItem(i);
        if (node->text(0).trimmed() == text.trimmed())
            return node;
    }
    ADD_FAILURE() << "no row \"" << text.toStdString() << "\"";
    static QTreeWidgetItem none;
    return &none;
}

// "Drukuj" and the report the results window shows, with the orientation it was shown in.
SummingReport Print(ScriptedUi& ui, SumKK& window, bool* landscape = nullptr)
{
    SummingReport report;
    ui.QueueForm<TFWyniki>([&](TFWyniki& results) {
        report = ReadSummingReport(results);
        if (landscape)
            *landscape = results.PrintLandscape;
        results.BZamknij->click();
    });
    window.BDrukuj->click();
    EXPECT_FALSE(ResultsWindow().PrintLandscape) << "the orientation was not reset";
    return report;
}

void Sum(SumKK& window, const QDate& from, const QDate& to)
{
    window.EDataOd->setDate(from);
    window.EDataDo->setDate(to);
    window.BSumowanie->click();
}

// ---- the flat-rate and rental registers, from the ledger list

class BookSummingTest : public LedgerSummingFixture
{
protected:
    // A company keeping the record kind (2 rental, 3 flat-rate) from the year before the working
    // year, the working month entered as the user does.
    void Company(int kind, int year, int month)
    {
        EnterCompany(MakeCompany((kind == 3 ? QStringLiteral("Ryczałtowa %1") : QStringLiteral("Najem %1")).arg(year), kind)
                         .Company);
        Activity(year - 1, kind);
        Activity(year, kind);
        Month(year, month);
        // The flat rates of the working year are read as a company is entered.
        EnterCompany(TAktualnaFirma::ID);
    }

    // The category "Media" with "Prąd" and "Woda" below it.
    void Media()
    {
        AddCategory(Db(), 501, QStringLiteral("Media"));
        AddClassification(Db(), 601, 501, 0, QStringLiteral("Prąd"));
        AddClassification(Db(), 602, 501, 0, QStringLiteral("Woda"));
    }

    // "Sumowanie" of the ledger list and its item by categories; the step gets the window as it
    // shows (summed) and closes it.
    void Open(const std::function<void(SumKK&)>& step)
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        bool shown = false;
        Ui->QueueForm<SumKK>([&](SumKK& window) {
            shown = true;
            step(window);
            window.BAnuluj->click();
        });
        list->BSumowanie->click();
        ASSERT_TRUE(list->SumowaniaMenu->isVisible()) << "\"Sumowanie\" showed no menu";
        list->SumowaniaMenu->hide();
        list->Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1->trigger();
        EXPECT_TRUE(shown) << "no window opened";
        for (QWidget* w : OpenChildWindows())
            delete w;
    }
};

// The flat rates of 2025 with 8.5 % in slot 1 and 17 % in slot 4.
void FlatRates(TADOConnection& db)
{
    db.Exec(QStringLiteral("update KP_Stawka_Ryczaltu set Stawka1 = 8.5, Stawka4 = 17 where Rok = (select max(Rok) "
                           "from KP_Stawka_Ryczaltu where Rok <= 2025)"));
}

TEST_F(BookSummingTest, TheFlatRateRegisterShowsEachRateWithItsClassificationsAndTheSumOfRoundedTaxes)
{
    FlatRates(Db());
    Company(3, 2025, 5);
    Media();
    // "Prąd" earns at 8.5 % and at 17 %; February's revenue counts in the year only.
    Entry(1, QDate(2025, 5, 5), 1, 333.33);
    ClassifyEntry(Db(), 1, {601});
    Entry(2, QDate(2025, 5, 6), 4, 100.26);
    ClassifyEntry(Db(), 2, {601});
    Entry(3, QDate(2025, 2, 10), 1, 1000.00);
    Entry(4, QDate(2025, 6, 1), 1, 5000.00);
    Open([this](SumKK& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów"));
        EXPECT_EQ(window.TrybSumowania, 2);
        ASSERT_EQ(window.FT->topLevelItemCount(), 20);
        EXPECT_EQ(window.FT->headerItem()->text(1), QStringLiteral("01.05 - 31.05"));
        EXPECT_EQ(window.FT->headerItem()->text(2), QStringLiteral("01.01 - 31.05"));
        const QString rate85 = TStawkiRyczaltu::Stawki[0].Etykieta;
        const QString rate17 = TStawkiRyczaltu::Stawki[3].Etykieta;
        EXPECT_EQ(rate85, QStringLiteral("    8,50%"));
        // Row k of the tree stands for the slots 5, 4, 8, 6, 1, 2, 3, 7, 9.
        QTreeWidgetItem* revenue85 = window.FT->topLevelItem(4);
        QTreeWidgetItem* revenue17 = window.FT->topLevelItem(1);
        EXPECT_EQ(subtree(revenue85, 2),
                  (QStringList{QStringLiteral("Przychód opodatkowany ") + rate85 + QStringLiteral(" | 333,33 | 1 333,33"),
                               QStringLiteral("  Media | 333,33 | 333,33"), QStringLiteral("    Prąd | 333,33 | 333,33")}));
        EXPECT_EQ(subtree(revenue17, 2),
                  (QStringList{QStringLiteral("Przychód opodatkowany ") + rate17 + QStringLiteral(" | 100,26 | 100,26"),
                               QStringLiteral("  Media | 100,26 | 100,26"), QStringLiteral("    Prąd | 100,26 | 100,26")}));
        // A rate without revenue shows zeros and nothing below it.
        EXPECT_EQ(subtree(window.FT->topLevelItem(0), 2).mid(1), QStringList{});
        EXPECT_EQ(cell(window.FT->topLevelItem(0), 1), QStringLiteral("0,00"));
        EXPECT_EQ(subtree(window.FT->topLevelItem(9), 2),
                  QStringList{QStringLiteral("Przychód ogółem | 433,59 | 1 433,59")});
        // 333.33 × 8.5 % = 28.33305 and 100.26 × 17 % = 17.0442: the total is 28.33 + 17.04, not
        // the rounded 45.37725.
        EXPECT_EQ(subtree(window.FT->topLevelItem(14), 2),
                  QStringList{QStringLiteral("Podatek w stawce      ") + rate85 + QStringLiteral(" | 28,33 | 113,33")});
        EXPECT_EQ(subtree(window.FT->topLevelItem(11), 2),
                  QStringList{QStringLiteral("Podatek w stawce      ") + rate17 + QStringLiteral(" | 17,04 | 17,04")});
        EXPECT_EQ(subtree(window.FT->topLevelItem(19), 2), QStringList{QStringLiteral("Podatek ogółem | 45,37 | 130,37")});
        EXPECT_DOUBLE_EQ(window.SumaPodatku, 45.37);

        // Layout 2: the categories with a column per rate, then the year to date and back.
        ASSERT_EQ(window.FT1->columnCount(), 10);
        EXPECT_EQ(window.FT1->headerItem()->text(5), rate85);
        QTreeWidgetItem* all = window.FT1->topLevelItem(0);
        ASSERT_EQ(topRows(window.FT1), QStringList{QStringLiteral("Całość")});
        const auto column = [&](QTreeWidgetItem* node, int c) { return cell(node, c); };
        EXPECT_EQ(column(all, 5), QStringLiteral("333,33"));
        EXPECT_EQ(column(all->child(0), 2), QStringLiteral("100,26"));
        // "Woda" has no revenue and is listed all the same.
        EXPECT_EQ(subtree(all, 0), (QStringList{QStringLiteral("Całość"), QStringLiteral("  Media"),
                                                QStringLiteral("    Prąd"), QStringLiteral("    Woda")}));
        ChooseFromTreeMenu(window.FT1, window.pmMenuRyczalt01, window.NarastRyczalt->text());
        EXPECT_EQ(column(window.FT1->topLevelItem(0), 5), QStringLiteral("1 333,33"));
        EXPECT_EQ(window.NarastRyczalt->text(), QStringLiteral("Zakres od :  01.05.2025 do 31.05.2025"));
        EXPECT_EQ(window.FT1->headerItem()->text(0), QStringLiteral("Opis. Kwoty za okres od 01.01.2025 do 31.05.2025"));
        ChooseFromTreeMenu(window.FT1, window.pmMenuRyczalt01, window.NarastRyczalt->text());
        EXPECT_EQ(column(window.FT1->topLevelItem(0), 5), QStringLiteral("333,33"));

        // Printed collapsed: the twenty rows, each after an empty line.
        ChooseFromTreeMenu(window.FT, window.pmMenuRyczalt, QStringLiteral("Ukryj wszystko"));
        bool landscape = true;
        SummingReport report = Print(*Ui, window, &landscape);
        EXPECT_FALSE(landscape);
        const QString rule(80, u'=');
        ASSERT_EQ(report.lines.size(), 48);
        EXPECT_EQ(report.lines.mid(2, 5),
                  (QStringList{QStringLiteral("Sumowanie ewidencji ryczałtowej "), rule, QString(),
                               QStringLiteral("              Określenie") + QString(26, u' ') +
                                   QStringLiteral("    01.05-31.05  01.01 - 31.05"),
                               rule}));
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(report.lines[7 + 2 * r], QString()) << r;
        EXPECT_EQ(report.lines[7 + 2 * 14 + 1],
                  (QStringLiteral("Podatek w stawce      ") + rate85).leftJustified(50, u'_') +
                      QStringLiteral("28,33 ").rightJustified(15) + QStringLiteral("113,33 ").rightJustified(15));
        EXPECT_EQ(report.lines.last(), rule);

        // Layout 2 prints landscape between rules as wide as its lines.
        window.pcSumowania->setCurrentIndex(1);
        report = Print(*Ui, window, &landscape);
        EXPECT_TRUE(landscape);
        EXPECT_EQ(report.lines[3], QString(138, u'='));
        EXPECT_EQ(report.lines.last(), QString(138, u'='));
        EXPECT_EQ(report.lines[5].size(), 138);
    });
}

// Rates changed on 1 January 2021: a flat-rate range across that day, or on its other side than
// the working year, is refused and moved into the working year.
TEST_F(BookSummingTest, AFlatRateRangeAcrossTheRateChangeIsMovedIntoTheWorkingYear)
{
    const struct
    {
        int year;
        QDate from, to;
        bool refused;
    } cases[] = {
        {2021, QDate(2020, 12, 15), QDate(2021, 1, 15), true},
        {2020, QDate(2020, 12, 1), QDate(2021, 1, 31), true},
        {2023, QDate(2022, 3, 1), QDate(2022, 3, 31), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Company(3, c.year, 1);
        Activity(c.from.year(), 3);
        Entry(1, c.from, 1, 100.00);
        Open([&](SumKK& window) {
            if (c.refused)
                Ui->ExpectMessage(QStringLiteral("Ze względu na zmiany stawek podatku zryczałtowanego od 1 stycznia 2021 "
                                                 "nie można dokonać sumowania w okresie        \r\nz przełomu lat 2020 i "
                                                 "2021 lub w roku innym niż aktualnie wybrany (%1).       ")
                                      .arg(c.year));
            Sum(window, c.from, c.to);
            if (c.refused) {
                EXPECT_EQ(window.EDataOd->date(), QDate(c.year, c.from.month(), c.from.day()));
                EXPECT_EQ(window.EDataDo->date(), QDate(c.year, c.to.month(), c.to.day()));
                const QStringList shown = Ui->Messages();
                ASSERT_FALSE(shown.isEmpty());
                EXPECT_TRUE(shown.last().endsWith(QStringLiteral("(%1).       ").arg(c.year)));
                // The results of the month summed as the window showed stay.
                EXPECT_EQ(window.FT->topLevelItemCount(), 20);
            } else {
                EXPECT_EQ(cell(window.FT->topLevelItem(4), 1), QStringLiteral("100,00"));
            }
        });
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
    }
}

TEST_F(BookSummingTest, TheRentalRegisterHangsExpensesAloneUnderTheirRowAndTheLossIsNegative)
{
    Company(2, 2024, 5);
    Media();
    AddCategory(Db(), 502, QStringLiteral("Czynsz"));
    Entry(1, QDate(2024, 5, 2), 1, 400.00);
    ClassifyEntry(Db(), 1, {-502});
    Entry(2, QDate(2024, 5, 3), 2, 700.00);
    ClassifyEntry(Db(), 2, {602});
    Entry(3, QDate(2024, 3, 3), 1, 500.00);
    Open([this](SumKK& window) {
        EXPECT_EQ(window.TrybSumowania, 3);
        EXPECT_EQ(window.FT->headerItem()->text(1), QStringLiteral("01.05.2024 - 31.05.2024"));
        EXPECT_EQ(window.FT->headerItem()->text(2), QStringLiteral("01.01.2024 - 31.05.2024"));
        EXPECT_EQ(subtree(window.FT->topLevelItem(0), 2),
                  (QStringList{QStringLiteral("Przychód | 400,00 | 900,00"), QStringLiteral("  Czynsz | 400,00 | 400,00")}));
        EXPECT_EQ(subtree(window.FT->topLevelItem(1), 2),
                  (QStringList{QStringLiteral("Rozchód | 700,00 | 700,00"), QStringLiteral("  Media | 700,00 | 700,00"),
                               QStringLiteral("    Woda | 700,00 | 700,00")}));
        EXPECT_EQ(subtree(window.FT->topLevelItem(2), 2), QStringList{QStringLiteral("Dochód | -   300,00 | 200,00")});
        QTreeWidgetItem* all = window.FT1->topLevelItem(0);
        EXPECT_EQ(subtree(all, 3).first(), QStringLiteral("Całość | 400,00 | 700,00 | -   300,00"));
        ChooseFromTreeMenu(window.FT1, window.pmMenuNajem01, window.NarastNajem->text());
        EXPECT_EQ(subtree(window.FT1->topLevelItem(0), 3).first(), QStringLiteral("Całość | 900,00 | 700,00 | 200,00"));
        // Printed, layout 2 names the year to date in its head.
        window.pcSumowania->setCurrentIndex(1);
        const SummingReport yearReport = Print(*Ui, window);
        EXPECT_EQ(yearReport.lines[1], QStringLiteral("Zakres od :  01.01.2024 do 31.05.2024"));
        EXPECT_EQ(yearReport.lines[5], QStringLiteral("POZYCJA").leftJustified(30) + QStringLiteral("Przychód").rightJustified(12) +
                                           QStringLiteral("Rozchód").rightJustified(12) +
                                           QStringLiteral("Dochód").rightJustified(12));
        window.pcSumowania->setCurrentIndex(0);

        const SummingReport report = Print(*Ui, window);
        EXPECT_EQ(report.lines[2], QStringLiteral("Sumowanie ewidencji przychodu i rozchodu "));
        EXPECT_EQ(report.lines[3], QString(50, u'='));
        EXPECT_EQ(report.lines[6], QString(80, u'='));
        EXPECT_EQ(report.lines.last(), QString(80, u'='));
        EXPECT_TRUE(report.lines.contains(QStringLiteral("    Czynsz").leftJustified(50, u'_') +
                                          QStringLiteral("400,00 ").rightJustified(15) +
                                          QStringLiteral("400,00 ").rightJustified(15)));
    });
}

// ---- VAT due and input, from the VAT register list

class VatCategorySummingTest : public VatSummingFixture
{
protected:
    // A purchase of the register on the day (its deduction month the day's) at the rate with the
    // deduction kind's code (1 full, 2 proportional, 400 none).
    EntryBuilder Purchase(int id, const QString& registerName, const QDate& day, const char* rate, double net,
                          double vat, int deductionCode)
    {
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        e.InRegister(RegisterId(registerName), id, day, QDate(day.year(), day.month(), 1));
        e.Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("typ_vat"), 1)
            .Set(QStringLiteral("KodOdliczeniaVAT"), deductionCode)
            .Set(QStringLiteral("N") + QString::fromLatin1(rate), net);
        if (vat != 0)
            e.Set(QStringLiteral("V") + QString::fromLatin1(rate), vat);
        return e;
    }

    void Open(const QString& registerName, const std::function<void(SumKK&)>& step)
    {
        OpenCategorySumming(registerName, step);
    }

    // The name of the company's register of the variant.
    QString RegisterOfVariant(int variant)
    {
        return Db().Scalar(QStringLiteral("select min(NAZWA) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = :w"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("w"), variant}})
            .toString();
    }
};

TEST_F(VatCategorySummingTest, InputVatIsSummedByDeductionKindAndRateWithTheCorrectionsApart)
{
    WorkIn(2025, 3);
    AddCategory(Db(), 501, QStringLiteral("Biuro"));
    AddClassification(Db(), 601, 501, 0, QStringLiteral("Sprzęt"));
    const QString purchases = QStringLiteral("Zakupy");
    const QDate day(2025, 3, 10);
    Purchase(1, purchases, day, "23", 1000.00, 230.00, 1).Write(Db());
    ClassifyEntry(Db(), 1, {601});
    Purchase(2, purchases, day, "23", 200.00, 46.00, 400).Write(Db());
    Purchase(3, purchases, day, "8", 500.00, 40.00, 2).Write(Db());
    Purchase(4, purchases, day, "ZW", 100.00, 0, 400).Write(Db());
    Purchase(5, purchases, day, "NP", 50.00, 0, 1).Write(Db());
    Purchase(6, purchases, day, "23", -100.00, -23.00, 1).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
    Open(purchases, [this](SumKK& window) {
        EXPECT_EQ(window.TrybSumowania, 5);
        EXPECT_FALSE(window.pcSumowania->isTabVisible(1));
        EXPECT_TRUE(window.GVAT->isHidden());
        ASSERT_EQ(topRows(window.FT), (QStringList{QStringLiteral("NABYCIA"), QStringLiteral("KOREKTY"),
                                                   QStringLiteral("RAZEM NABYCIA I KOREKTY")}));
        QTreeWidgetItem* acquisitions = window.FT->topLevelItem(0);
        EXPECT_EQ(subtree(acquisitions, 3).first(), QStringLiteral("NABYCIA | 1 750,00 | 316,00 | 2 066,00"));
        QTreeWidgetItem* subject = row(window.FT, acquisitions, QStringLiteral("Podlegające VAT"));
        EXPECT_EQ(subtree(subject, 3).first(), QStringLiteral("Podlegające VAT | 1 700,00 | 316,00 | 2 016,00"));
        QTreeWidgetItem* full = row(window.FT, subject, QStringLiteral("Nabycia podlegające odliczeniom w całości"));
        // The rates in their order, 23 % with its category and classification.
        EXPECT_EQ(subtree(full, 3).mid(0, 5),
                  (QStringList{QStringLiteral("Nabycia podlegające odliczeniom w całości | 1 000,00 | 230,00 | 1 230,00"),
                               QStringLiteral("  23% | 1 000,00 | 230,00 | 1 230,00"),
                               QStringLiteral("    Biuro | 1 000,00 | 230,00 | 1 230,00"),
                               QStringLiteral("      Sprzęt | 1 000,00 | 230,00 | 1 230,00"),
                               QStringLiteral("  22% | 0,00 | 0,00 | 0,00")}));
        QStringList rates;
        for (int i = 0; i < full->childCount(); ++i)
            rates << full->child(i)->text(0);
        EXPECT_EQ(rates, (QStringList{QStringLiteral("23%"), QStringLiteral("22%"), QStringLiteral("12%"),
                                      QStringLiteral(" 8%"), QStringLiteral(" 7%"), QStringLiteral(" 6%"),
                                      QStringLiteral(" 5%"), QStringLiteral(" 3%"), QStringLiteral(" 0%")}));
        QTreeWidgetItem* partial = row(window.FT, subject, QStringLiteral("Nabycia podlegające odliczeniu częściowo"));
        EXPECT_EQ(subtree(row(window.FT, partial, QStringLiteral(" 8%")), 3),
                  QStringList{QStringLiteral(" 8% | 500,00 | 40,00 | 540,00")});
        QTreeWidgetItem* none = row(window.FT, subject, QStringLiteral("Nabycia bez odliczenia"));
        EXPECT_EQ(subtree(none, 3).first(), QStringLiteral("Nabycia bez odliczenia | 200,00 | 46,00 | 246,00"));
        // The exempt acquisitions are shown and counted nowhere.
        EXPECT_EQ(subtree(row(window.FT, none, QStringLiteral(" ZW")), 3),
                  QStringList{QStringLiteral(" ZW | 100,00 |  | 100,00")});
        EXPECT_EQ(subtree(row(window.FT, acquisitions, QStringLiteral("Nie podlegające VAT")), 3),
                  QStringList{QStringLiteral("Nie podlegające VAT | 50,00 | 0,00 | 50,00")});
        EXPECT_EQ(subtree(window.FT->topLevelItem(1), 3).first(), QStringLiteral("KOREKTY | -   100,00 | -   23,00 | -   123,00"));
        EXPECT_EQ(subtree(window.FT->topLevelItem(2), 3),
                  (QStringList{QStringLiteral("RAZEM NABYCIA I KOREKTY | 1 650,00 | 293,00 | 1 943,00"),
                               QStringLiteral("  Podlegające VAT | 1 600,00 | 293,00 | 1 893,00"),
                               QStringLiteral("  Nie podlegające VAT | 50,00 | 0,00 | 50,00")}));

        // "Bez kategorii" leaves the rates without the categories below them.
        ChooseFromTreeMenu(window.FT, window.pmMenuVatNaliczony, QStringLiteral("Bez kategorii"));
        EXPECT_TRUE(full->isExpanded());
        EXPECT_FALSE(full->child(0)->isExpanded());

        bool landscape = false;
        window.BSumowanie->click();
        const SummingReport report = Print(*Ui, window, &landscape);
        EXPECT_TRUE(landscape);
        EXPECT_EQ(report.caption, QStringLiteral("Rejestr VAT: Zakupy (VAT naliczony)"));
        EXPECT_EQ(report.lines[2], QStringLiteral("Rejestr VAT: Zakupy (VAT naliczony)"));
        EXPECT_EQ(report.lines[3], QString(110, u'='));
        EXPECT_EQ(report.lines[5], QStringLiteral("POZYCJA").leftJustified(60) +
                                       QStringLiteral("Wartość netto").rightJustified(15) +
                                       QStringLiteral("Wartość VAT").rightJustified(15) +
                                       QStringLiteral("Wartość brutto").rightJustified(15));
        // Padded to 50 in a field of 60.
        EXPECT_TRUE(report.lines.contains(QStringLiteral("NABYCIA").leftJustified(50, u'_') + QString(10, u' ') +
                                          QStringLiteral("1 750,00 ").rightJustified(15) +
                                          QStringLiteral("316,00 ").rightJustified(15) +
                                          QStringLiteral("2 066,00 ").rightJustified(15)))
            << report.lines.join(u'\n').toStdString();
        EXPECT_TRUE(report.bold.contains(QStringLiteral("        Nabycia podlegające odliczeniom w całości")
                                             .leftJustified(50, u'.') +
                                         QString(10, u' ') + QStringLiteral("1 000,00 ").rightJustified(15) +
                                         QStringLiteral("230,00 ").rightJustified(15) +
                                         QStringLiteral("1 230,00 ").rightJustified(15)));
    });
}

// What stays of the input VAT tree by what the range holds, and the caption of the 5 %/6 % rate by
// the range's side of May 2008.
TEST_F(VatCategorySummingTest, TheInputVatTreeKeepsTheSectionsTheRangeHoldsAndNamesTheRatesOfItsTime)
{
    WorkIn(2025, 3);
    const QString purchases = QStringLiteral("Zakupy");
    Purchase(1, purchases, QDate(2025, 3, 10), "23", 1000.00, 230.00, 1).Write(Db());
    Purchase(2, purchases, QDate(2025, 4, 10), "23", -100.00, -23.00, 1).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
    Purchase(3, purchases, QDate(2008, 6, 10), "5", 100.00, 7.00, 1).Write(Db());
    Purchase(4, purchases, QDate(2008, 5, 5), "5", 100.00, 7.00, 1).Write(Db());
    Purchase(5, purchases, QDate(2008, 4, 25), "5", 100.00, 5.00, 1).Write(Db());
    // Not subject to VAT in February under two deduction kinds: both count.
    Purchase(6, purchases, QDate(2025, 2, 10), "NP", 50.00, 0, 1).Write(Db());
    Purchase(7, purchases, QDate(2025, 2, 11), "NP", 30.00, 0, 400).Write(Db());
    const struct
    {
        QDate from, to;
        QStringList tops;
        QString fiveSix;
    } cases[] = {
        {QDate(2025, 3, 1), QDate(2025, 3, 31), {QStringLiteral("NABYCIA")}, QStringLiteral(" 6%")},
        {QDate(2025, 4, 1), QDate(2025, 4, 30), {QStringLiteral("KOREKTY")}, QStringLiteral(" 6%")},
        {QDate(2025, 5, 1), QDate(2025, 5, 31), {}, QString()},
        {QDate(2025, 2, 1), QDate(2025, 2, 28), {QStringLiteral("NABYCIA")}, QStringLiteral(" 6%")},
        {QDate(2008, 4, 1), QDate(2008, 4, 30), {QStringLiteral("NABYCIA")}, QStringLiteral(" 5%")},
        {QDate(2008, 4, 20), QDate(2008, 5, 10), {QStringLiteral("NABYCIA")}, QStringLiteral(" 5% i 6%")},
        {QDate(2008, 6, 1), QDate(2008, 6, 30), {QStringLiteral("NABYCIA")}, QStringLiteral(" 6%")},
    };
    Open(purchases, [&](SumKK& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
            Sum(window, c.from, c.to);
            EXPECT_EQ(topRows(window.FT), c.tops);
            if (c.tops.isEmpty())
                continue;
            QTreeWidgetItem* full = window.FT->topLevelItem(0)->child(0)->child(0);
            EXPECT_EQ(full->child(5)->text(0), c.fiveSix);
            if (c.from == QDate(2025, 2, 1)) {
                EXPECT_EQ(subtree(window.FT->topLevelItem(0), 3).first(), QStringLiteral("NABYCIA | 80,00 | 0,00 | 80,00"));
                EXPECT_EQ(subtree(window.FT->topLevelItem(0)->child(1), 3),
                          QStringList{QStringLiteral("Nie podlegające VAT | 80,00 | 0,00 | 80,00")});
            }
            // Each 2008 range deducts one of the purchases (by its month of deduction).
            if (c.from.year() == 2008) {
                EXPECT_EQ(cell(full->child(5), 1), QStringLiteral("100,00"));
            }
        }
    });
}

TEST_F(VatCategorySummingTest, TheVatDueOfATwoSidedRegisterAndTheSwitchToItsInputVat)
{
    WorkIn(2008, 11);
    const QString reverse = RegisterOfVariant(5);
    ASSERT_FALSE(reverse.isEmpty()) << "the company has no register of variant 5";
    AddCategory(Db(), 501, QStringLiteral("Usługi"));
    AddClassification(Db(), 601, 501, 0, QStringLiteral("Doradztwo"));
    AddClassification(Db(), 602, 501, 601, QStringLiteral("Podatkowe"));
    const QDate day(2008, 11, 10);
    const auto due = [&](int id, int type, double net, double vat) {
        EntryBuilder e = EntryBuilder::Main(id, TAktualnaFirma::ID, day);
        e.InRegister(RegisterId(reverse), id, day, QDate(2008, 11, 1))
            .Set(QStringLiteral("typ_vat"), type)
            .Set(QStringLiteral("WARTOSC_NETTO"), net)
            .Set(QStringLiteral("WARTOSC_VAT"), vat)
            .Set(QStringLiteral("N22"), net)
            .Set(QStringLiteral("V22"), vat)
            .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
            .Write(Db());
    };
    due(1, 6, 1000.00, 220.00);
    ClassifyEntry(Db(), 1, {602});
    due(2, 5, 300.00, 66.00);
    Open(reverse, [&](SumKK& window) {
        EXPECT_FALSE(window.GVAT->isHidden());
        if (window.TrybSumowania != 4)
            window.BNalezny->click();
        ASSERT_EQ(window.TrybSumowania, 4);
        // A range ending in November 2008 has no import of goods: "Razem" is node 3.
        EXPECT_EQ(topRows(window.FT),
                  (QStringList{QStringLiteral("Wewnątrzwspólnotowe nabycie towarów"), QStringLiteral("Import usług"),
                               QStringLiteral("Dostawa towarów,dla której płatnikiem jest nabywca"),
                               QStringLiteral("Razem")}));
        EXPECT_EQ(window.WezelVAT(3)->text(0), QStringLiteral("Razem"));
        // "Podatkowe" lies under "Doradztwo": only the classifications directly under the category.
        EXPECT_EQ(subtree(window.FT->topLevelItem(1), 3),
                  (QStringList{QStringLiteral("Import usług | 1 000,00 | 220,00 | 1 220,00"),
                               QStringLiteral("  Usługi | 1 000,00 | 220,00 | 1 220,00"),
                               QStringLiteral("    Doradztwo | 1 000,00 | 220,00 | 1 220,00")}));
        EXPECT_EQ(subtree(window.FT->topLevelItem(3), 3), QStringList{QStringLiteral("Razem | 1 300,00 | 286,00 | 1 586,00")});
        bool landscape = false;
        const SummingReport report = Print(*Ui, window, &landscape);
        EXPECT_EQ(report.caption, QStringLiteral("Rejestr VAT: ") + reverse + QStringLiteral(" (VAT należny)"));
        EXPECT_TRUE(landscape);

        // "Bez kategorii" and "Ukryj wszystko" leave the same picture: the top rows only.
        const auto expandedTops = [&window] {
            int expanded = 0;
            for (int i = 0; i < window.FT->topLevelItemCount(); ++i)
                expanded += window.FT->topLevelItem(i)->isExpanded() ? 1 : 0;
            return expanded;
        };
        for (const QString& item : {QStringLiteral("Bez kategorii"), QStringLiteral("Ukryj wszystko")}) {
            ChooseFromTreeMenu(window.FT, window.pmMenuVatNalezny, QStringLiteral("Pokaż wszystko"));
            EXPECT_EQ(expandedTops(), window.FT->topLevelItemCount());
            ChooseFromTreeMenu(window.FT, window.pmMenuVatNalezny, item);
            EXPECT_EQ(expandedTops(), 0) << item.toStdString();
        }

        // "VAT naliczony" sums at once in mode 5, "VAT należny" back in mode 4.
        window.BNaliczony->click();
        EXPECT_EQ(window.TrybSumowania, 5);
        EXPECT_EQ(subtree(window.FT->topLevelItem(0), 3).first(), QStringLiteral("NABYCIA | 1 300,00 | 286,00 | 1 586,00"));
        window.BNalezny->click();
        EXPECT_EQ(window.TrybSumowania, 4);
        EXPECT_EQ(topRows(window.FT).size(), 4);
        // From December 2008 the import of goods has its row and "Razem" moves to node 4.
        Sum(window, QDate(2008, 11, 1), QDate(2008, 12, 31));
        EXPECT_EQ(window.WezelVAT(3)->text(0), QStringLiteral("Import towarów, podl. rozl. wg art.33"));
        EXPECT_EQ(window.WezelVAT(4)->text(0), QStringLiteral("Razem"));
    });
}

} // namespace
} // namespace book_category_summing
