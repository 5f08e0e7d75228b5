// The summing of the ledger by categories and classifications as a user reaches it: "Sumowanie"
// of the ledger list, its right, "Sumowanie z uwzględnieniem kategorii i klasyfikacji", and the
// window with its two layouts read back node by node; the templates of the years, the range's
// checks, the view commands and colours, and what the summing procedures count.

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ProcedureSets.h"
#include "dormo/framework/Wyniki.h"
#include "CategoryRows.h"
#include "SummingReport.h"
#include "SummingTree.h"
#include "TreeMenu.h"
#include "LedgerSummingFixture.h"

namespace {

using SumKK = TFZapisyKonfiguracjaSumKK;

// An amount cell as the user reads it.
QString cell(const QTreeWidgetItem* node, int column) { return SummingCell(node, column); }

QStringList subtree(const QTreeWidgetItem* node, int cells) { return SummingSubtree(node, cells); }

QTreeWidgetItem* top(QTreeWidget* tree, const QString& text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    ADD_FAILURE() << "no row \"" << text.toStdString() << "\"";
    static QTreeWidgetItem none;
    return &none;
}

QStringList shownTopRows(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (!tree->topLevelItem(i)->isHidden())
            texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList headers(QTreeWidget* tree)
{
    QStringList titles;
    for (int c = 0; c < tree->columnCount(); ++c)
        if (!tree->isColumnHidden(c))
            titles << tree->headerItem()->text(c);
    return titles;
}

int nodesWithData(QTreeWidget* tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (SumKK::MaDane(*it))
            ++count;
    return count;
}

void choose(QTreeWidget* tree, QMenu* expected, const QString& caption)
{
    ChooseFromTreeMenu(tree, expected, caption);
}

class CategorySummingTest : public LedgerSummingFixture
{
protected:
    // The category "Media" with "Prąd" and "Woda", and "Ciepła woda" under "Woda".
    void Media()
    {
        Category(501, QStringLiteral("Media"));
        Classification(601, 501, 0, QStringLiteral("Prąd"));
        Classification(602, 501, 0, QStringLiteral("Woda"));
        Classification(603, 501, 602, QStringLiteral("Ciepła woda"));
    }
    void Category(int id, const QString& name) { AddCategory(Db(), id, name); }
    void Classification(int id, int category, int parent, const QString& name)
    {
        AddClassification(Db(), id, category, parent, name);
    }
    // Links an entry to classifications (a negative id: the whole category).
    void Classify(int entry, const QList<int>& links) { ClassifyEntry(Db(), entry, links); }

    // The May 2025 entries: revenue, purchases and the media costs, one in April.
    void MayEntries()
    {
        Media();
        Entry(1, QDate(2025, 5, 5), 7, 10000.00);
        Entry(2, QDate(2025, 5, 6), 10, 2000.00);
        Entry(3, QDate(2025, 5, 7), 14, 300.00);
        Classify(3, {601});
        Entry(4, QDate(2025, 5, 8), 14, 200.00);
        Classify(4, {603});
        Entry(5, QDate(2025, 5, 9), 14, 100.00);
        Classify(5, {601, 602});
        Entry(6, QDate(2025, 4, 10), 14, 50.00);
        Classify(6, {601});
        Entry(7, QDate(2025, 5, 10), 14, 70.00, true);
        Classify(7, {602});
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
        EXPECT_EQ(list->Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1->text(),
                  QStringLiteral("Sumowanie z uwzględnieniem kategorii i klasyfikacji"));
        list->Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1->trigger();
        EXPECT_TRUE(shown) << "no window opened";
    }

    static void Sum(SumKK& window, const QDate& from, const QDate& to)
    {
        window.EDataOd->setDate(from);
        window.EDataDo->setDate(to);
        window.BSumowanie->click();
    }
};

TEST_F(CategorySummingTest, TheMonthIsSummedByLedgerColumnsCategoriesAndClassificationsInBothLayouts)
{
    Month(2025, 5);
    MayEntries();
    Open([](SumKK& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Sumowanie miesięczne Księgi"));
        EXPECT_EQ(window.EDataOd->date(), QDate(2025, 5, 1));
        EXPECT_EQ(window.EDataDo->date(), QDate(2025, 5, 31));
        EXPECT_TRUE(window.GVAT->isHidden());
        EXPECT_EQ(window.pcSumowania->tabText(0), QStringLiteral("Układ &1"));
        EXPECT_EQ(window.pcSumowania->tabText(1), QStringLiteral("Układ &2"));
        EXPECT_EQ(headers(window.FT), (QStringList{QStringLiteral("Kolumna i określenie"),
                                                   QStringLiteral("01.05.2025 - 31.05.2025"),
                                                   QStringLiteral("01.01.2025 - 31.05.2025")}));
        // Media has nothing in column 7: it stands under the costs only.
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral(" 7.Przychód ze sprzedaży towarów")), 2),
                  QStringList{QStringLiteral(" 7.Przychód ze sprzedaży towarów | 10 000,00 | 10 000,00")});
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral("13.Pozostałe wydatki")), 2),
                  (QStringList{QStringLiteral("13.Pozostałe wydatki | 600,00 | 650,00"),
                               QStringLiteral("  Media | 600,00 | 650,00"),
                               QStringLiteral("    Prąd | 400,00 | 450,00"),
                               QStringLiteral("    Woda | 300,00 | 300,00"),
                               QStringLiteral("      Ciepła woda | 200,00 | 200,00")}));
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral("   Razem koszty  (10-13)")), 2),
                  QStringList{QStringLiteral("   Razem koszty  (10-13) | 2 600,00 | 2 650,00")});
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral("   DOCHÓD")), 2),
                  QStringList{QStringLiteral("   DOCHÓD | 7 400,00 | 7 350,00")});
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral("   Liczba zaksięgowanych dokumentów")), 2),
                  (QStringList{QStringLiteral("   Liczba zaksięgowanych dokumentów | 5 | 6"),
                               QStringLiteral("  Media | 3 | 4"), QStringLiteral("    Prąd | 2 | 3"),
                               QStringLiteral("    Woda | 2 | 2"), QStringLiteral("      Ciepła woda | 1 | 1")}));

        // Layout 2: the same per column, the range first, then the year to date and back.
        const QStringList range{
            QStringLiteral("Całość | 10 000,00 | 0,00 | 10 000,00 | 2 000,00 | 0,00 | 0,00 | 600,00 | 600,00 | 0,00 | 0,00 | 5"),
            QStringLiteral("  Media | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 600,00 | 600,00 | 0,00 | 0,00 | 3"),
            QStringLiteral("    Prąd | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 400,00 | 400,00 | 0,00 | 0,00 | 2"),
            QStringLiteral("    Woda | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00 | 300,00 | 0,00 | 0,00 | 2"),
            QStringLiteral("      Ciepła woda | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00 | 1")};
        const QStringList yearToDate{
            QStringLiteral("Całość | 10 000,00 | 0,00 | 10 000,00 | 2 000,00 | 0,00 | 0,00 | 650,00 | 650,00 | 0,00 | 0,00 | 6"),
            QStringLiteral("  Media | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 650,00 | 650,00 | 0,00 | 0,00 | 4"),
            QStringLiteral("    Prąd | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 450,00 | 450,00 | 0,00 | 0,00 | 3"),
            QStringLiteral("    Woda | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 300,00 | 300,00 | 0,00 | 0,00 | 2"),
            QStringLiteral("      Ciepła woda | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 200,00 | 200,00 | 0,00 | 0,00 | 1")};
        ASSERT_EQ(window.FT1->topLevelItemCount(), 1);
        QTreeWidgetItem* whole = window.FT1->topLevelItem(0);
        EXPECT_EQ(subtree(whole, 11), range);
        const QString rangeCaption = QStringLiteral("Zakres od :  01.05.2025 do 31.05.2025");
        const QString yearCaption = QStringLiteral("Zakres od :  01.01.2025 do 31.05.2025");
        const struct
        {
            QStringList rows;
            QString header, nextItem;
        } clicks[] = {
            {yearToDate, QStringLiteral("Opis. Kwoty za okres od 01.01.2025 do 31.05.2025"), rangeCaption},
            {range, QStringLiteral("Opis. Kwoty za okres od 01.05.2025 do 31.05.2025"), yearCaption},
        };
        EXPECT_EQ(window.NarastKsiega->text(), yearCaption);
        EXPECT_EQ(headers(window.FT1),
                  (QStringList{QStringLiteral("Opis. Kwoty za okres od 01.05.2025 do 31.05.2025"),
                               QStringLiteral("Kolumna 7"), QStringLiteral("Kolumna 8"), QStringLiteral("Kolumna 9"),
                               QStringLiteral("Kolumna 10"), QStringLiteral("Kolumna 11"), QStringLiteral("Kolumna 12"),
                               QStringLiteral("Kolumna 13"), QStringLiteral("Kolumna 14"), QStringLiteral("Kolumna 15"),
                               QStringLiteral("Kolumna 16"), QStringLiteral("Liczba dok.")}));
        for (const auto& click : clicks) {
            choose(window.FT1, window.pmMenuKsiega01, window.NarastKsiega->text());
            EXPECT_EQ(subtree(window.FT1->topLevelItem(0), 11), click.rows);
            EXPECT_EQ(window.FT1->headerItem()->text(0), click.header);
            EXPECT_EQ(window.NarastKsiega->text(), click.nextItem);
        }

        // The buffer.
        window.rgNiezaksiegowane->click();
        window.BSumowanie->click();
        EXPECT_EQ(subtree(top(window.FT, QStringLiteral("13.Pozostałe wydatki")), 2),
                  (QStringList{QStringLiteral("13.Pozostałe wydatki | 70,00 | 70,00"),
                               QStringLiteral("  Media | 70,00 | 70,00"), QStringLiteral("    Woda | 70,00 | 70,00")}));
        EXPECT_EQ(cell(top(window.FT, QStringLiteral(" 7.Przychód ze sprzedaży towarów")), 1), QStringLiteral("0,00"));
    });
}

// The skeleton follows the ledger template of the working year; the texts of the template up to
// 2016 follow the range.
TEST_F(CategorySummingTest, EachTemplateYearHasItsRowsAndColumns)
{
    const QStringList from2016{QStringLiteral(" 7.Przychód ze sprzedaży towarów"),
                               QStringLiteral(" 8.Pozostałe przychody"),
                               QStringLiteral(" 9.Razem przychody"),
                               QStringLiteral("10.Zakup towarow handlowych"),
                               QStringLiteral("11.Koszty uboczne zakupu"),
                               QStringLiteral("12.Koszty wynagrodzenia w gotówce"),
                               QStringLiteral("13.Pozostałe wydatki"),
                               QStringLiteral("14.Razem wydatki (12-13)"),
                               QStringLiteral("   Razem koszty  (10-13)"),
                               QStringLiteral("   DOCHÓD"),
                               QStringLiteral("15.Inne"),
                               QStringLiteral("16.Koszty działalności bad.-rozw."),
                               QStringLiteral("   Liczba zaksięgowanych dokumentów")};
    const QStringList from2026{QStringLiteral("09.Przychód ze sprzedaży towarów"),
                               QStringLiteral("10.Pozostałe przychody"),
                               QStringLiteral("11.Razem przychody"),
                               QStringLiteral("12.Zakup towarow handlowych"),
                               QStringLiteral("13.Koszty uboczne zakupu"),
                               QStringLiteral("14.Koszty wynagrodzenia w gotówce"),
                               QStringLiteral("15.Pozostałe wydatki"),
                               QStringLiteral("16.Razem wydatki (14+15)"),
                               QStringLiteral("   Razem koszty  (12+13+14+15)"),
                               QStringLiteral("   DOCHÓD"),
                               QStringLiteral("17.Inne"),
                               QStringLiteral("18.Koszty działalności bad.-rozw."),
                               QStringLiteral("   Liczba zaksięgowanych dokumentów")};
    const auto old = [](const QString& column12, bool limits) {
        QStringList rows{QStringLiteral(" 7.Przychód ze sprzedaży towarów"), QStringLiteral(" 8.Pozostałe przychody"),
                         QStringLiteral(" 9.Razem przychody"), QStringLiteral("10.Zakup towarow handlowych"),
                         QStringLiteral("11.Koszty uboczne zakupu"), column12};
        if (limits)
            rows << QStringLiteral("   Limit 0.25% sumy z kolumny 9") << QStringLiteral("   Kwota przekroczenia limitu")
                 << QStringLiteral("   Kwota niewykorzystania limitu");
        return rows << QStringLiteral("13.Koszty wynagrodzenia w gotówce") << QStringLiteral("14.Pozostałe wydatki")
                    << QStringLiteral("15.Razem wydatki (12-14)") << QStringLiteral("   Razem koszty  (10-14)")
                    << QStringLiteral("   DOCHÓD") << QStringLiteral("16.Inne")
                    << QStringLiteral("   Ilość zaksięgowanych dokumentów");
    };
    const auto columns = [](int first, int last, bool twoDigits) {
        QStringList titles;
        for (int n = first; n <= last; ++n)
            titles << QStringLiteral("Kolumna ") +
                          (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n));
        return titles;
    };
    const struct
    {
        int year, month;
        QDate from, to;
        QStringList rows, layout2;
    } cases[] = {
        {2025, 5, {}, {}, from2016, columns(7, 16, false) << QStringLiteral("Liczba dok.")},
        {2026, 1, {}, {}, from2026, columns(9, 18, true) << QStringLiteral("Liczba dok.")},
        // A working year of the template of 15 March 2007 summing a range of 2006 or across 2007.
        {2010, 3, {2006, 3, 1}, {2006, 3, 31}, old(QStringLiteral("12.Koszty reprezentacji i reklamy"), true),
         columns(7, 15, false)},
        {2010, 3, {2006, 12, 1}, {2007, 1, 31}, old(QStringLiteral("12.Koszty reklamy"), false), columns(7, 15, false)},
        // A working year of the older template sums in the template up to 2016, not in 2026's.
        {2006, 5, {}, {}, old(QStringLiteral("12.Koszty reprezentacji i reklamy"), true), columns(7, 16, false)},
    };
    for (int year : {2006, 2007, 2010})
        Activity(year, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(c.year).arg(c.month).arg(c.from.toString(Qt::ISODate)).toStdString());
        Month(c.year, c.month);
        Open([&](SumKK& window) {
            if (c.from.isValid())
                Sum(window, c.from, c.to);
            EXPECT_EQ(shownTopRows(window.FT), c.rows);
            EXPECT_EQ(headers(window.FT1).mid(1), c.layout2);
            // A row hidden is not printed either.
            for (int i = 0; i < window.FT->topLevelItemCount(); ++i) {
                QTreeWidgetItem* node = window.FT->topLevelItem(i);
                EXPECT_EQ(SumKK::Stan(node), node->isHidden() ? 1 : 2) << node->text(0).toStdString();
            }
        });
        for (QWidget* w : OpenChildWindows())
            delete w;
    }
}

// Up to 2006 column 12 counts against a limit of 0,25 % of the revenue: over it or under it,
// never both.
TEST_F(CategorySummingTest, TheOldTemplateShowsTheLimitOfColumn12AndEitherTheExcessOrTheShortfall)
{
    for (int year : {2006, 2010})
        Activity(year, 1);
    Month(2010, 3);
    Entry(1, QDate(2006, 3, 1), 7, 10000.00);
    Entry(2, QDate(2006, 3, 2), 12, 30.00);
    Entry(3, QDate(2006, 4, 1), 7, 10000.00);
    Entry(4, QDate(2006, 4, 2), 12, 20.00);
    const struct
    {
        QDate from, to;
        QString limit, over, under;
    } cases[] = {
        {{2006, 3, 1}, {2006, 3, 31}, QStringLiteral("25,00 | 25,00"), QStringLiteral("5,00 | 5,00"),
         QStringLiteral("0,00 | 0,00")},
        // The year to date spends its whole limit: neither.
        {{2006, 4, 1}, {2006, 4, 30}, QStringLiteral("25,00 | 50,00"), QStringLiteral("0,00 | 0,00"),
         QStringLiteral("5,00 | 0,00")},
    };
    Open([&](SumKK& window) {
        for (const auto& c : cases) {
            Sum(window, c.from, c.to);
            const auto cells = [&](const QString& row) {
                QTreeWidgetItem* node = top(window.FT, row);
                return cell(node, 1) + QStringLiteral(" | ") + cell(node, 2);
            };
            EXPECT_EQ(cells(QStringLiteral("   Limit 0.25% sumy z kolumny 9")), c.limit);
            EXPECT_EQ(cells(QStringLiteral("   Kwota przekroczenia limitu")), c.over);
            EXPECT_EQ(cells(QStringLiteral("   Kwota niewykorzystania limitu")), c.under);
        }
    });
}

TEST_F(CategorySummingTest, SumujRefusesABackwardRangeAndARangeAcrossOrWithoutActivityData)
{
    Month(2025, 5);
    MayEntries();
    Activity(2023, 3);
    const struct
    {
        QDate from, to;
        QString message;
        bool keepsResults;
    } cases[] = {
        {{2025, 5, 31}, {2025, 5, 1}, QStringLiteral("Data początkowa musi poprzedzać datę końcową"), true},
        {{2023, 12, 1},
         {2024, 1, 31},
         QStringLiteral("W podanym okresie nastąpiła zmiana charakteru działalności. Nie można dokonać sumowania w "
                        "takim przedziale dat"),
         false},
        {{2019, 1, 1},
         {2019, 1, 31},
         QStringLiteral("Brak jest dokładnych danych odnośnie charakteru działalności w podanym okresie. Przed "
                        "dokonaniem sumowania należy uzupełnić dane w formatce firmy."),
         false},
    };
    Open([&](SumKK& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            Sum(window, QDate(2025, 5, 1), QDate(2025, 5, 31));
            ASSERT_GT(nodesWithData(window.FT), 0);
            window.BDrukuj->setFocus();
            Ui->ExpectMessage(c.message);
            Sum(window, c.from, c.to);
            EXPECT_TRUE(Ui->Messages().contains(c.message));
            if (c.keepsResults) {
                EXPECT_EQ(window.focusWidget(), window.EDataOd);
                EXPECT_EQ(cell(top(window.FT, QStringLiteral("13.Pozostałe wydatki")), 1), QStringLiteral("600,00"));
            } else {
                // The previous results are gone: no node keeps them.
                EXPECT_EQ(nodesWithData(window.FT), 0);
                EXPECT_EQ(nodesWithData(window.FT1), 0);
                EXPECT_TRUE(window.ListaWezlow.isEmpty());
            }
        }
    });
}

TEST_F(CategorySummingTest, TheMenusShowAndHideLevelsAndTheColoursFollowTheLevel)
{
    Month(2025, 5);
    MayEntries();
    Open([](SumKK& window) {
        const auto topRowsOnly = [&window] {
            for (QTreeWidgetItemIterator it(window.FT); *it; ++it)
                if ((*it)->isExpanded())
                    return false;
            return true;
        };
        QTreeWidgetItem* costs = top(window.FT, QStringLiteral("13.Pozostałe wydatki"));
        for (const QString& caption : {QStringLiteral("Ukryj wszystko"), QStringLiteral("Tylko kolumny księgi")}) {
            choose(window.FT, window.pmMenuKsiega, QStringLiteral("Pokaż wszystko"));
            EXPECT_TRUE(costs->isExpanded() && costs->child(0)->isExpanded());
            EXPECT_FALSE(window.CzyUkryteKategorie(2));
            choose(window.FT, window.pmMenuKsiega, caption);
            EXPECT_TRUE(topRowsOnly()) << caption.toStdString();
            // A print then leaves the categories out.
            EXPECT_TRUE(window.CzyUkryteKategorie(2));
        }
        choose(window.FT, window.pmMenuKsiega, QStringLiteral("Kolumny i kategorie"));
        EXPECT_TRUE(costs->isExpanded());
        EXPECT_FALSE(costs->child(0)->isExpanded());
        choose(window.FT1, window.pmMenuKsiega01, QStringLiteral("Ukryj wszystko"));
        EXPECT_FALSE(window.FT1->topLevelItem(0)->isExpanded());

        // Level 0 in green 200, every deeper level in green 240; bold on top only.
        QTreeWidgetItem* media = costs->child(0);
        QTreeWidgetItem* water = media->child(1);
        window.cbUzyjKolorow->click();
        for (const auto& [node, colour] : {std::pair{costs, QColor(240, 200, 240)}, std::pair{media, QColor(240, 240, 240)},
                                           std::pair{water, QColor(240, 240, 240)},
                                           std::pair{window.FT1->topLevelItem(0), QColor(240, 200, 240)}}) {
            EXPECT_EQ(node->background(1).color(), colour) << node->text(0).toStdString();
            EXPECT_EQ(node->font(0).bold(), node->parent() == nullptr) << node->text(0).toStdString();
        }
        window.cbUzyjKolorow->click();
        EXPECT_EQ(costs->background(0).style(), Qt::NoBrush);
        EXPECT_EQ(media->background(0).style(), Qt::NoBrush);
    });
}

// What the procedures count: an entry once in a category however many of its classifications it
// has, a classification with the entries of those below it, a link to the whole category in the
// category only, every entry of the range in the total; the buffer by the negative company.
TEST_F(CategorySummingTest, TheProceduresCountEachEntryOnceInEveryRowItsLinksLeadTo)
{
    Media();
    Category(502, QStringLiteral("Inne"));
    const int company = TAktualnaFirma::ID;
    Entry(1, QDate(2024, 3, 5), 14, 100.00);
    Classify(1, {601, 603});
    Entry(2, QDate(2024, 3, 6), 14, 40.00);
    Classify(2, {603, 602});
    Entry(3, QDate(2024, 3, 7), 14, 7.00);
    Classify(3, {-501});
    Entry(4, QDate(2024, 3, 8), 7, 1000.00);
    EntryBuilder::Main(5, company, QDate(2024, 3, 9))
        .Set(QStringLiteral("KOLUMNA"), 12)
        .Set(QStringLiteral("wartosc1"), 3.0)
        .Set(QStringLiteral("kolumna2"), 13)
        .Set(QStringLiteral("wartosc2"), 5.0)
        .Write(Db());
    Classify(5, {601});
    EntryBuilder::Child(6, 5, company, QDate(2024, 3, 9)).Set(QStringLiteral("KOLUMNA"), 14).Set(QStringLiteral("wartosc1"), 500.0).Write(Db());
    Entry(7, QDate(2024, 2, 1), 14, 11.00); // before the range: the year to date only
    Classify(7, {601});
    Entry(8, QDate(2024, 3, 10), 14, 9.00, true);
    Classify(8, {601});

    struct Row
    {
        int id;
        QString name;
        double k9, k14, k14a, k15;
        int count, countYear;
        bool operator==(const Row&) const = default;
    };
    const auto rows = [this](const QString& procedure, int owner) {
        const std::vector<dormo::db::RowSet> sets = dormo::db::ExecProcSets(
            Db(), procedure, {owner, QDate(2024, 3, 1).toString(Qt::ISODate), QDate(2024, 3, 31).toString(Qt::ISODate), 0});
        EXPECT_EQ(sets.size(), 1u);
        QList<Row> got;
        if (sets.empty())
            return got;
        const dormo::db::RowSet& set = sets.front();
        const auto at = [&set](const QVariantList& row, const char* column) {
            const qsizetype i = set.columns.indexOf(QString::fromLatin1(column));
            EXPECT_GE(i, 0) << column;
            return i >= 0 ? row[i] : QVariant();
        };
        const bool from2016 = set.columns.contains(QStringLiteral("KATEGORIA"));
        EXPECT_EQ(set.columns.mid(set.columns.size() - 4),
                  (QStringList{from2016 ? QStringLiteral("K17") : QStringLiteral("K16"),
                               from2016 ? QStringLiteral("K17a") : QStringLiteral("K16a"), QStringLiteral("Ilosc"),
                               QStringLiteral("Ilosca")}));
        for (const QVariantList& r : set.rows) {
            const QString name = at(r, "NAZWA").toString();
            got.append({at(r, "ID_KLASYFIKACJI").toInt(),
                        name.isEmpty() ? at(r, from2016 ? "KATEGORIA" : "GRUPA_KLASYFIKACJI").toString() : name,
                        at(r, "K9").toDouble(), at(r, "K14").toDouble(), at(r, "K14a").toDouble(), at(r, "K15").toDouble(),
                        at(r, "Ilosc").toInt(), at(r, "Ilosca").toInt()});
        }
        return got;
    };
    const QList<Row> posted{
        {-502, QStringLiteral("Inne"), 0, 0, 0, 0, 0, 0},
        {-501, QStringLiteral("Media"), 0, 147, 158, 155, 4, 5},
        {0, QString(), 1000, 147, 158, 155, 5, 6},
        {601, QStringLiteral("Prąd"), 0, 100, 111, 108, 2, 3},
        {602, QStringLiteral("Woda"), 0, 140, 140, 140, 2, 2},
        {603, QStringLiteral("Ciepła woda"), 0, 140, 140, 140, 2, 2},
    };
    const QList<Row> buffer{
        {-502, QStringLiteral("Inne"), 0, 0, 0, 0, 0, 0},   {-501, QStringLiteral("Media"), 0, 9, 9, 9, 1, 1},
        {0, QString(), 0, 9, 9, 9, 1, 1},                   {601, QStringLiteral("Prąd"), 0, 9, 9, 9, 1, 1},
        {602, QStringLiteral("Woda"), 0, 0, 0, 0, 0, 0},    {603, QStringLiteral("Ciepła woda"), 0, 0, 0, 0, 0, 0},
    };
    for (const QString& procedure : {QStringLiteral("KP_SumowanieKsiegiKK"), QStringLiteral("KP_SumowanieKsiegiKK2016")}) {
        SCOPED_TRACE(procedure.toStdString());
        EXPECT_TRUE(rows(procedure, company) == posted);
        EXPECT_TRUE(rows(procedure, -company) == buffer);
    }
}

} // namespace

namespace {

// "Drukuj" of the window and the report the results window shows, with its orientation.
SummingReport PrintedReport(ScriptedUi& ui, SumKK& window, bool* landscape)
{
    SummingReport report;
    ui.QueueForm<TFWyniki>([&](TFWyniki& results) {
        report = ReadSummingReport(results);
        *landscape = results.PrintLandscape;
        results.BZamknij->click();
    });
    window.BDrukuj->click();
    EXPECT_FALSE(ResultsWindow().PrintLandscape) << "the orientation was not reset";
    return report;
}

// The report's lines between its second and its last rule.
QStringList reportRows(const SummingReport& report)
{
    const qsizetype first = report.lines.indexOf(report.lines[3], 4);
    const qsizetype last = report.lines.lastIndexOf(report.lines[3]);
    return first > 0 && last > first ? report.lines.mid(first + 1, last - first - 1) : QStringList{};
}

TEST_F(CategorySummingTest, TheLedgerPrintsLayoutOneAsShownWithoutBlankLinesWhenOnlyColumnsAreShown)
{
    Month(2025, 5);
    MayEntries();
    Open([this](SumKK& window) {
        bool landscape = true;
        choose(window.FT, window.pmMenuKsiega, QStringLiteral("Tylko kolumny księgi"));
        SummingReport report = PrintedReport(*Ui, window, &landscape);
        EXPECT_FALSE(landscape);
        ASSERT_GE(report.lines.size(), 8);
        EXPECT_EQ(report.lines.mid(0, 7),
                  (QStringList{TAktualnaFirma::NazwaPelna, QStringLiteral("Zakres od :  01.05.2025 do 31.05.2025"),
                               QStringLiteral("Sumowanie księgi "), QString(80, u'='), QString(),
                               QStringLiteral("Kol                    Określenie").leftJustified(50) +
                                   QStringLiteral("01.05-31.05").rightJustified(15) +
                                   QStringLiteral("01.01 - 31.05").rightJustified(15),
                               QString(80, u'=')}));
        EXPECT_TRUE(report.bold.contains(report.lines[5]));
        QStringList rows = reportRows(report);
        ASSERT_EQ(rows.size(), window.FT->topLevelItemCount());
        EXPECT_EQ(rows.first(), QStringLiteral(" 7.Przychód ze sprzedaży towarów").leftJustified(50, u'_') +
                                    QStringLiteral("10 000,00 ").rightJustified(15).repeated(2));
        for (const QString& line : rows) {
            EXPECT_FALSE(line.isEmpty());
            EXPECT_FALSE(report.bold.contains(line)) << line.toStdString();
        }

        // With the categories shown each column stands out after a blank line, its categories
        // below it with dots.
        choose(window.FT, window.pmMenuKsiega, QStringLiteral("Pokaż wszystko"));
        report = PrintedReport(*Ui, window, &landscape);
        rows = reportRows(report);
        const qsizetype costs = rows.indexOf(QStringLiteral("13.Pozostałe wydatki").leftJustified(50, u'_') +
                                             QStringLiteral("600,00 ").rightJustified(15) +
                                             QStringLiteral("650,00 ").rightJustified(15));
        ASSERT_GT(costs, 0) << rows.join(u'\n').toStdString();
        EXPECT_EQ(rows[costs - 1], QString());
        EXPECT_TRUE(report.bold.contains(rows[costs]));
        EXPECT_EQ(rows[costs + 1], QStringLiteral("    Media").leftJustified(50, u'_') +
                                       QStringLiteral("600,00 ").rightJustified(15) +
                                       QStringLiteral("650,00 ").rightJustified(15));
        EXPECT_EQ(rows[costs + 2].left(50), QStringLiteral("        Prąd").leftJustified(50, u'.'));
    });
}

// Layout 2 prints the ledger's columns of the template in landscape: nine with the hidden column
// of the template up to 2016, else ten, numbered from 9 from 2026.
TEST_F(CategorySummingTest, TheLedgerPrintsLayoutTwoInTheColumnsOfItsTemplate)
{
    for (int year : {2006, 2007, 2010})
        Activity(year, 1);
    const auto kol = [](int first, int last) {
        QString head = QStringLiteral("POZYCJA").leftJustified(30);
        for (int k = first; k <= last; ++k)
            head += QStringLiteral("Kol. %1").arg(k).rightJustified(12);
        return head;
    };
    const struct
    {
        int year, month;
        int width;
        QString head;
    } cases[] = {
        {2025, 5, 150, kol(7, 16)},
        {2026, 1, 150, kol(9, 18)},
        {2010, 3, 138, kol(7, 15)},
        {2006, 5, 150, kol(7, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Month(c.year, c.month);
        Entry(c.year, QDate(c.year, c.month, 2), 7, 1234.50);
        Open([&](SumKK& window) {
            window.pcSumowania->setCurrentIndex(1);
            bool landscape = false;
            const SummingReport report = PrintedReport(*Ui, window, &landscape);
            EXPECT_TRUE(landscape);
            ASSERT_GE(report.lines.size(), 10);
            EXPECT_EQ(report.lines[3], QString(c.width, u'='));
            EXPECT_EQ(report.lines[5], c.head);
            const QStringList rows = reportRows(report);
            ASSERT_EQ(rows.size(), 3);
            EXPECT_EQ(rows[0], QString());
            EXPECT_EQ(rows[2], QString());
            EXPECT_EQ(rows[1].left(42), QStringLiteral("Całość").leftJustified(30, u'_') +
                                            QStringLiteral("1 234,50 ").rightJustified(12));
            EXPECT_EQ(rows[1].size(), c.width);
            EXPECT_TRUE(report.bold.contains(rows[1]));
        });
        for (QWidget* w : OpenChildWindows())
            delete w;
    }
}

} // namespace
