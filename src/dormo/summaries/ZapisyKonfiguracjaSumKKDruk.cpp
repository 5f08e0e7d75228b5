// "Drukuj" of the summing by categories and classifications: the tree of the active layout as a
// fixed-width text report in the results window, the rows as the tree shows them (expanded
// nodes only, the rows a view command switched off left out).

#include <algorithm>
#include <functional>
#include <utility>

#include <QAction>
#include <QColor>
#include <QDateEdit>
#include <QPalette>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"

namespace {

// printf's "%-Ns" and "%Ns": the width is a minimum, a longer text is kept whole.
QString lewo(const QString& text, int width) { return text.leftJustified(width, u' '); }
QString prawo(const QString& text, int width) { return text.rightJustified(width, u' '); }

// The text indented by the level and filled up to the width; never cut.
QString wypelniony(const QString& indent, int level, const QString& text, QChar fill, int width)
{
    const QString shown = indent.repeated(level) + text;
    return shown + QString(std::max<qsizetype>(0, width - shown.size()), fill);
}

QColor kolor(QTextEdit* memo) { return memo->palette().color(QPalette::WindowText); }

void linia(QTextEdit* memo, const QString& text, int style = 0)
{
    TFormTools::REAddLine(memo, text, kolor(memo), style);
}

// The cell of the layout-2 column with the key, empty when the layout has no such column.
QString komorka(const QTreeWidget* tree, const QTreeWidgetItem* node, const QString& key)
{
    if (key.isEmpty())
        return QString();
    for (int c = 1; c < tree->columnCount(); ++c)
        if (tree->headerItem()->data(c, Qt::UserRole).toString() == key)
            return node->text(c);
    return QString();
}

// The rows to print: those shown, except the ones a view command switched off.
QList<QTreeWidgetItem*> drukowane(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItem* node : THT::WidoczneWezly(tree))
        if (node && THT::Stan(node) != 1)
            rows << node;
    return rows;
}

constexpr int kBold = TFormTools::fsBold;
constexpr int kBoldUnderlined = TFormTools::fsBold | TFormTools::fsUnderline;

} // namespace

void TFZapisyKonfiguracjaSumKK::BDrukujClick()
{
    // The orientation a layout-2 report asks for holds for that report only.
    const auto reset = qScopeGuard([] { ResultsWindow().PrintLandscape = false; });
    switch (TrybSumowania) {
    case 0: DrukujKsiege(); break;
    case 1: DrukujSprzedaz(); break;
    case 2: DrukujRyczalt(); break;
    case 3: DrukujNajem(); break;
    case 4:
    case 5: DrukujVAT(); break;
    default: break;
    }
}

void TFZapisyKonfiguracjaSumKK::DrukujNaglowek(QTextEdit* report)
{
    const QDate doDnia = EDataDo->date();
    QDate od = EDataOd->date();
    // Layout 2 of the ledger, flat-rate or rental register shows the year to date when its switch
    // offers the range again.
    const QAction* yearToDate = TrybSumowania == 0   ? NarastKsiega
                                : TrybSumowania == 2 ? NarastRyczalt
                                : TrybSumowania == 3 ? NarastNajem
                                                     : nullptr;
    if (pcSumowania->currentIndex() == 1 && yearToDate && TagOf(yearToDate) == 0)
        od = QDate(od.year(), 1, 1);
    TFormTools::REAddLine(report, TAktualnaFirma::NazwaPelna, QColor(Qt::black), kBold);
    linia(report, QStringLiteral("Zakres od :  ") + od.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" do ") +
                      doDnia.toString(QStringLiteral("dd.MM.yyyy")));
}

void TFZapisyKonfiguracjaSumKK::DrukujKsiege()
{
    UkryteKategorie = CzyUkryteKategorie(2);
    TFWyniki& results = ResultsWindow();
    QTextEdit* memo = results.Memo;
    memo->clear();
    DrukujNaglowek(memo);
    linia(memo, QStringLiteral("Sumowanie księgi "));
    const QDate od = EDataOd->date();
    const QDate doDnia = EDataDo->date();

    if (pcSumowania->currentIndex() == 0) {
        const QString rule(80, u'=');
        linia(memo, rule);
        linia(memo, QString());
        linia(memo,
              lewo(QStringLiteral("Kol                    Określenie"), 50) +
                  prawo(od.toString(QStringLiteral("dd.MM")) + u'-' + doDnia.toString(QStringLiteral("dd.MM")), 15) +
                  prawo(QStringLiteral("01.01 - ") + doDnia.toString(QStringLiteral("dd.MM")), 15),
              kBold);
        linia(memo, rule);
        for (QTreeWidgetItem* node : drukowane(FT)) {
            const int level = Poziom(node);
            const QString text = lewo(wypelniony(QStringLiteral("    "), level, node->text(0),
                                                 level <= 1 ? u'_' : u'.', 50),
                                      50) +
                                 prawo(node->text(1), 15) + prawo(node->text(2), 15);
            if (level == 0) {
                if (UkryteKategorie) {
                    linia(memo, text);
                } else {
                    linia(memo, QString());
                    linia(memo, text, kBoldUnderlined);
                }
            } else {
                linia(memo, text, level == 1 ? kBold : 0);
            }
        }
        linia(memo, rule);
    } else {
        // The layout-2 columns in use: with the hidden column of the new template up to 2016 nine
        // ledger columns, otherwise ten.
        const bool hidden = SzkieletKsiegi() == TSzkieletKsiegi::Do2016 && WzorKPiR2008;
        const int width = hidden ? 138 : 150;
        QStringList heads;
        QList<int> cells;
        if (hidden) {
            for (int k = 7; k <= 15; ++k)
                heads << QStringLiteral("Kol. %1").arg(k);
            cells = {1, 2, 3, 4, 5, 7, 8, 9, 10};
        } else {
            const int first = SzkieletKsiegi() == TSzkieletKsiegi::Od2026 ? 9 : 7;
            for (int k = first; k < first + 10; ++k)
                heads << QStringLiteral("Kol. %1").arg(k);
            cells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        }
        const QString rule(width, u'=');
        linia(memo, rule);
        linia(memo, QString());
        QString head = lewo(QStringLiteral("POZYCJA"), 30);
        for (const QString& h : heads)
            head += prawo(h, 12);
        linia(memo, head, kBold);
        linia(memo, rule);
        for (QTreeWidgetItem* node : drukowane(FT1)) {
            const int level = Poziom(node);
            QString text = lewo(wypelniony(QStringLiteral("   "), level, node->text(0), level <= 1 ? u'_' : u'.', 30), 30);
            for (int c : cells)
                text += prawo(node->text(c), 12);
            if (level == 0) {
                linia(memo, QString());
                linia(memo, text, kBoldUnderlined);
                linia(memo, QString());
            } else {
                linia(memo, text, level == 1 ? kBold : 0);
            }
        }
        linia(memo, rule);
        results.PrintLandscape = true;
    }
    results.setWindowTitle(windowTitle());
    results.ShowResults();
}

void TFZapisyKonfiguracjaSumKK::DrukujSprzedaz()
{
    UkryteKategorie = CzyUkryteKategorie(1);
    TFWyniki& results = ResultsWindow();
    QTextEdit* memo = results.Memo;
    memo->clear();
    DrukujNaglowek(memo);
    linia(memo, QStringLiteral("Rejestr VAT: ") + NazwaRejestru);

    if (pcSumowania->currentIndex() == 0) {
        linia(memo, QString(50, u'='));
        linia(memo, QString());
        linia(memo,
              lewo(QStringLiteral("POZYCJA"), 50) + prawo(QStringLiteral("Wartość sprzed."), 15) +
                  prawo(QStringLiteral("Podatek należny"), 15),
              kBold);
        linia(memo, QString(80, u'='));
        for (QTreeWidgetItem* node : drukowane(FT)) {
            const int level = Poziom(node);
            const QString text =
                lewo(wypelniony(QStringLiteral("    "), level, node->text(0), level == 0 ? u'_' : u'.', 50), 50) +
                prawo(node->text(1), 15) + prawo(node->text(2), 15);
            if (level <= 1 || (level <= 3 && !UkryteKategorie)) {
                linia(memo, QString());
                linia(memo, text, kBold);
            } else {
                linia(memo, text);
            }
        }
    } else {
        // The layout of the range's start: a quarterly payer's third quarter of 2005 already
        // reports in the later one.
        const QDate od = EDataOd->date();
        int layout = 0;
        if (TAktualnaFirma::KwartalnyVAT == 0)
            layout = od < QDate(2005, 9, 1) ? 2005 : 2006;
        else if (TAktualnaFirma::KwartalnyVAT == 1)
            layout = od < QDate(2005, 7, 1) ? 2005 : 2006;
        if (layout == 0)
            return;
        const bool early = layout == 2005;
        // Each printed column and the key of the layout-2 column it shows.
        struct TKolumna
        {
            const char* naglowek;
            const char* klucz;
        };
        // The later layout prints every rate its layout 2 has, today's 23 %, 8 %, 5 % and 4 % too.
        const QList<TKolumna> first =
            early ? QList<TKolumna>{{"N22", "N22"}, {"N12", "N12"}, {"N7", "N7"},   {"N65", "N65"},    {"N5", "N5"},
                                    {"N3", "N3"},   {"N0", "Zero"}, {"0E", "ZeroExp"}, {"ZW", "NP"}}
                  : QList<TKolumna>{{"N23", "N23"}, {"N22", "N22"}, {"N12", "N12"},   {"N8", "N8"},
                                    {"N7", "N7"},   {"N65", "N65"}, {"N5", "N5"},     {"N5n", "N5n"},
                                    {"N4", "N4"},   {"N3", "N3"},   {"N0", "Zero"},   {"0E", "ZeroExp"},
                                    {"ZW", "ZW"},   {"PT", "PT"}};
        const QList<TKolumna> second =
            early ? QList<TKolumna>{{"V22", "V22"},   {"V12", "V12"},         {"V7", "V7"}, {"V65", "V65"}, {"V5", "V5"},
                                    {"V3", "V3"},     {"WDT", "0WDT"},        {"TaxFree", "TaxFree"}, {"NP", ""}}
                  : QList<TKolumna>{{"V23", "V23"}, {"V22", "V22"}, {"V12", "V12"},         {"V8", "V8"},
                                    {"V7", "V7"},   {"V65", "V65"}, {"V5", "V5"},           {"V5n", "V5n"},
                                    {"V4", "V4"},   {"V3", "V3"},   {"TaxFree", "TaxFree"}, {"WDT", "0WDT"},
                                    {"NP", "NP"}};
        const QString rule(early ? 150 : 50 + 12 * int(first.size()), u'=');
        const auto line = [](const QString& text, const QList<TKolumna>& columns, const auto& value) {
            QString out = lewo(text, 50);
            for (const TKolumna& c : columns)
                out += prawo(value(c), 12);
            return out;
        };
        const auto heading = [](const TKolumna& c) { return QString::fromLatin1(c.naglowek); };
        linia(memo, rule);
        linia(memo, QString());
        linia(memo, line(QStringLiteral("POZYCJA"), first, heading), kBold);
        linia(memo, line(QString(), second, heading), kBold);
        linia(memo, rule);
        for (QTreeWidgetItem* node : drukowane(FT1)) {
            const int level = Poziom(node);
            const auto cell = [this, node](const TKolumna& c) { return komorka(FT1, node, QString::fromLatin1(c.klucz)); };
            const QString indent = QStringLiteral("    ").repeated(level);
            const QString under = early ? indent + QChar(u'|') + QString(std::max<qsizetype>(0, 50 - indent.size() - 1), u'_')
                                        : QString(12, u' ');
            linia(memo, QString());
            linia(memo, line(indent + node->text(0), first, cell), level <= 1 ? kBold : 0);
            linia(memo, line(under, second, cell), level == 0 ? kBoldUnderlined : level == 1 ? kBold : 0);
        }
        results.PrintLandscape = true;
    }
    results.setWindowTitle(windowTitle());
    results.ShowResults();
}

namespace {

// A book's or VAT tree's printout: the head, the title, the rules around the column header, the
// rows as the tree shows them and the closing rule.
struct TUkladWydruku
{
    QTreeWidget* drzewo = nullptr;
    int regulaPrzed = 80;
    int regulaPo = 80;
    QString naglowek;
    int szerokoscNazwy = 50;
    QString wciecie;
    // The row's line from its filled name.
    std::function<QString(const QString&, const QTreeWidgetItem*)> wiersz;
    // The style of a row line by its level, and whether an empty line goes before it.
    std::function<std::pair<int, bool>(int)> styl;
};

void drukujUklad(QTextEdit* memo, const TUkladWydruku& uklad)
{
    linia(memo, QString(uklad.regulaPrzed, u'='));
    linia(memo, QString());
    linia(memo, uklad.naglowek, kBold);
    linia(memo, QString(uklad.regulaPo, u'='));
    for (QTreeWidgetItem* node : drukowane(uklad.drzewo)) {
        const int level = THT::Poziom(node);
        const QString name =
            wypelniony(uklad.wciecie, level, node->text(0), level <= 1 ? u'_' : u'.', uklad.szerokoscNazwy);
        const auto [style, gap] = uklad.styl(level);
        if (gap)
            linia(memo, QString());
        linia(memo, uklad.wiersz(name, node), style);
    }
    linia(memo, QString(uklad.regulaPo, u'='));
}

// "%-50s%15s%15s" of the name and the range's and the year's cells.
QString wierszOkresu(const QString& name, const QTreeWidgetItem* node)
{
    return lewo(name, 50) + prawo(node->text(1), 15) + prawo(node->text(2), 15);
}

QString naglowekOkresu(const QString& first, const QDate& od, const QDate& doDnia)
{
    return lewo(first, 50) + prawo(od.toString(QStringLiteral("dd.MM")) + u'-' + doDnia.toString(QStringLiteral("dd.MM")), 15) +
           prawo(QStringLiteral("01.01 - ") + doDnia.toString(QStringLiteral("dd.MM")), 15);
}

// Layout 1 of the books: a top row bold and underlined after an empty line (plain, without it,
// when the categories are hidden), its children bold.
std::function<std::pair<int, bool>(int)> stylUkladu1(bool hidden)
{
    return [hidden](int level) {
        if (level == 0)
            return hidden ? std::pair{0, false} : std::pair{kBoldUnderlined, true};
        return std::pair{level == 1 ? kBold : 0, false};
    };
}

} // namespace

QTextEdit* TFZapisyKonfiguracjaSumKK::poczatekWydruku(TFWyniki& results, const QString& title)
{
    QTextEdit* memo = results.Memo;
    memo->clear();
    DrukujNaglowek(memo);
    linia(memo, title);
    return memo;
}

void TFZapisyKonfiguracjaSumKK::DrukujRyczalt()
{
    TFWyniki& results = ResultsWindow();
    QTextEdit* memo = poczatekWydruku(results, QStringLiteral("Sumowanie ewidencji ryczałtowej "));
    TUkladWydruku uklad;
    if (pcSumowania->currentIndex() == 0) {
        uklad.drzewo = FT;
        uklad.naglowek = naglowekOkresu(QStringLiteral("              Określenie"), EDataOd->date(), EDataDo->date());
        uklad.wciecie = QStringLiteral("    ");
        uklad.wiersz = wierszOkresu;
        uklad.styl = stylUkladu1(UkryteKategorie);
    } else {
        const int columns = FT1->columnCount();
        uklad.drzewo = FT1;
        uklad.regulaPrzed = uklad.regulaPo = 12 * columns + 18;
        uklad.naglowek = lewo(QStringLiteral("POZYCJA"), 30);
        for (int c = 1; c < columns; ++c)
            uklad.naglowek += prawo(FT1->headerItem()->text(c), 12);
        uklad.szerokoscNazwy = 30;
        uklad.wciecie = QStringLiteral("   ");
        uklad.wiersz = [columns](const QString& name, const QTreeWidgetItem* node) {
            QString line = lewo(name, 30);
            for (int c = 1; c < columns; ++c)
                line += prawo(node->text(c), 12);
            return line;
        };
        uklad.styl = [](int level) { return std::pair{level <= 1 ? kBold : 0, level == 0}; };
        results.PrintLandscape = true;
    }
    drukujUklad(memo, uklad);
    results.setWindowTitle(windowTitle());
    results.ShowResults();
}

void TFZapisyKonfiguracjaSumKK::DrukujNajem()
{
    TFWyniki& results = ResultsWindow();
    QTextEdit* memo = poczatekWydruku(results, QStringLiteral("Sumowanie ewidencji przychodu i rozchodu "));
    TUkladWydruku uklad;
    if (pcSumowania->currentIndex() == 0) {
        uklad.drzewo = FT;
        uklad.regulaPrzed = 50;
        uklad.naglowek = naglowekOkresu(QStringLiteral("Kol                    Określenie"), EDataOd->date(), EDataDo->date());
        uklad.wciecie = QStringLiteral("    ");
        uklad.wiersz = wierszOkresu;
        uklad.styl = stylUkladu1(UkryteKategorie);
    } else {
        uklad.drzewo = FT1;
        uklad.naglowek = lewo(QStringLiteral("POZYCJA"), 30) + prawo(QStringLiteral("Przychód"), 12) +
                         prawo(QStringLiteral("Rozchód"), 12) + prawo(QStringLiteral("Dochód"), 12);
        uklad.szerokoscNazwy = 30;
        uklad.wciecie = QStringLiteral("   ");
        uklad.wiersz = [](const QString& name, const QTreeWidgetItem* node) {
            return lewo(name, 30) + prawo(node->text(1), 12) + prawo(node->text(2), 12) + prawo(node->text(3), 12);
        };
        uklad.styl = [](int level) {
            return level == 0 ? std::pair{kBoldUnderlined, true} : std::pair{level == 1 ? kBold : 0, false};
        };
    }
    drukujUklad(memo, uklad);
    results.setWindowTitle(windowTitle());
    results.ShowResults();
}

void TFZapisyKonfiguracjaSumKK::DrukujVAT()
{
    TFWyniki& results = ResultsWindow();
    const QString title = QStringLiteral("Rejestr VAT: ") + NazwaRejestru +
                          (TrybSumowania == 4 ? QStringLiteral(" (VAT należny)") : QStringLiteral(" (VAT naliczony)"));
    QTextEdit* memo = poczatekWydruku(results, title);
    TUkladWydruku uklad;
    uklad.drzewo = FT;
    uklad.regulaPrzed = uklad.regulaPo = 110;
    uklad.naglowek = lewo(QStringLiteral("POZYCJA"), 60) + prawo(QStringLiteral("Wartość netto"), 15) +
                     prawo(QStringLiteral("Wartość VAT"), 15) + prawo(QStringLiteral("Wartość brutto"), 15);
    uklad.wciecie = QStringLiteral("    ");
    uklad.wiersz = [](const QString& name, const QTreeWidgetItem* node) {
        return lewo(name, 60) + prawo(node->text(1), 15) + prawo(node->text(2), 15) + prawo(node->text(3), 15);
    };
    const bool input = TrybSumowania == 5;
    uklad.styl = [input](int level) {
        if (level == 0)
            return std::pair{kBoldUnderlined, true};
        return std::pair{level == 1 || (level == 2 && input) ? kBold : 0, false};
    };
    drukujUklad(memo, uklad);
    results.PrintLandscape = true;
    results.setWindowTitle(title);
    results.ShowResults();
}
