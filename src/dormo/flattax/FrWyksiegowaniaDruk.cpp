// The statement of an object's art. 24d operations in the results window, and the explanations
// of its columns and operation names, which the pane shows under its tree as well.
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QTextEdit>
#include <QTreeWidget>

#include "dormo/core/Globals.h"
#include "dormo/flattax/FrWyksiegowania.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/THT.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/Xaml.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

// Kinds of explanation lines: an empty line, a heading, a label whose colon stands in the given
// column, and a continuation of the text above.
enum class Linia
{
    Pusta,
    Naglowek,
    Etykieta,
    Ciag,
};
struct Objasnienie
{
    Linia kind;
    int colon;
    const char* label;
    const char* text;
};
// clang-format off
const Objasnienie kObjasnienia[] = {
    {Linia::Pusta, 0, "", ""},
    {Linia::Naglowek, 0, "", "Wyjaśnienie opisów kolumny  \"OPERACJA\""},
    {Linia::Etykieta, 38, "Księgowanie kosztu", "zaksięgowana w dokumencie kwota kosztu podlegająca wymogom art. 24d ust. o pdof."},
    {Linia::Etykieta, 38, "Termin płatności", "termin, w którym zgodnie z umową nabywca ma obowiązek uregulować całość zobowiązania wynikającego z umowy sprzedaży"},
    {Linia::Etykieta, 38, "Rozliczenie płatności", "data rzeczywistej zapłaty należności za dokument lub zapłaty jej części"},
    {Linia::Etykieta, 38, "Termin art. 24d", "termin, po przekroczeniu którego podatnik, zg. z art. 24d ust. 1 lub 2 ustawy o pdof. jest zobowiązany do zmniejszenia"},
    {Linia::Ciag, 0, "", "kosztów uzyskania przychodów. Termin ten następuje w 30 dni od daty upływu terminu płatności"},
    {Linia::Ciag, 0, "", "a dla transakcji z terminem płatności dłuższym niż 60 dni, z upływem 90 dni od daty zaliczenia kwoty do kosztów"},
    {Linia::Etykieta, 37, "DW -zm. kosztów", " ujemna kwota operacji oznacza obowiązkowe zmniejszenie kwoty zaksięgowanych kosztów w wyniku czego zwiększa się dochód,"},
    {Linia::Ciag, 0, "", "co jest konsekwencją zastosowania przepisów zawartych w art. 24d ust. 1 lub ust. 2 ust. o pdof. Dodatnie kwoty"},
    {Linia::Ciag, 0, "", "oznaczają ponowne zwiększenie kosztów uzyskania przychodów po rozliczeniu zobowiązania"},
    {Linia::Etykieta, 38, "DW -zm. przychodów", "dodatnie kwoty oznaczają obowiązkowe zwiększenie przychodów zg. z art. 24d ust. 5 ust. o pdof."},
    {Linia::Ciag, 0, "", "Przychody podatkowe zwiększane są w przypadku kiedy w miesiącu dokonuje się obowiązkowego zmniejszenia kosztów"},
    {Linia::Ciag, 0, "", "uzyskania przychodów a poniesione koszty są mniejsze niż kwota obowiązkowego zmniejszenia"},
    {Linia::Etykieta, 38, "Termin wyksięgowania", "data ostatniego dnia miesiąca, w którym wystąpił \"Termin art. 24d\" i powinno nastąpić obowiązkowe zmniejszenie kosztów"},
    {Linia::Pusta, 0, "", ""},
    {Linia::Naglowek, 0, "", "Objaśnienia do zestawienia operacji"},
    {Linia::Etykieta, 38, "Typ dokumentu", "nazwa operacji"},
    {Linia::Etykieta, 38, "Numer dokumentu", "w wierszach operacji, dla których istnieje powiązany dokument, w polu znajduje się wpisany numer dokumentu,"},
    {Linia::Ciag, 0, "", "w dodatkowych wierszach informacyjnych pole pozostaje niewypełnione."},
    {Linia::Etykieta, 38, "Data operacji", "zawiera datę wykonanej lub mającej dopiero nastąpić operacji. Daty te wynikają z zaistniałych zdarzeń,"},
    {Linia::Ciag, 0, "", "jak na przykład data zaksięgowania dokumentu lub wynikają z dokumentów jak na przykład termin płatności,"},
    {Linia::Ciag, 0, "", "a także wynikają z przepisów jak na przykład data wynikająca z art. 24d ust. o pdof"},
    {Linia::Etykieta, 38, "Kwota operacji", "pole wypełniane jest kwotą operacji, tzn. zawiera kwotę zaksięgowanej operacji, w pozostałych przypadkach"},
    {Linia::Ciag, 0, "", "pole zawiera wartość zero"},
    {Linia::Etykieta, 38, "Pozostało do zapłaty", "kolumna zawiera stan rozliczenia rozrachunku dla analizowanego dokumentu przedstawione narastająco. Po pełnym"},
    {Linia::Ciag, 0, "", "rozliczeniu rozrachunku wartość w tym polu będzie równa zeru;"},
    {Linia::Etykieta, 38, "Zaległe operacje", "kwota, którą użytkownik powinien dodatkowo zaksięgować danego dnia, aby całość wyksięgowań była zgodna z przepisami."},
    {Linia::Ciag, 0, "", "Z kolumny tej można odczytać kwoty konieczne do wyksięgowania w poszczególnych miesiącach. Jeśli użytkownik poprawnie"},
    {Linia::Ciag, 0, "", "i na bieżąco prowadzi rozrachunki oraz terminowo usuwa z kosztów uzyskania przychodów kwoty określone w art 24d PDOF,"},
    {Linia::Ciag, 0, "", "w kolumnie tej powinny być tylko zera. Jeśli w kolumnie tej pojawiają się niezerowe kwoty, oznacza to,"},
    {Linia::Ciag, 0, "", "że użytkownik nie dokonał o czasie korekty kosztów z tytułu nieuregulowanych należności za nabyte towary lub usługi."},
    {Linia::Etykieta, 38, "Zmiana dochodu", "kolumna przedstawia wpływ analizowanej transakcji zakupu na dochód. Księgowanie kosztów obniża dochód, wobec tego"},
    {Linia::Ciag, 0, "", "w takim przypadku w polu pojawi się kwota ze znakiem minus, natomiast obowiązkowe  zmniejszenie kosztów uzyskania"},
    {Linia::Ciag, 0, "", "przychodów lub ewentualne zwiększenie przychodów powoduje zwiększenie dochodu, tak więc odpowiednie kwoty mają znak plus."},
    {Linia::Ciag, 0, "", "Odpowiednio - powrotne zwiększanie kosztów uzyskania przychodów po rozliczeniu rozrachunku jako"},
    {Linia::Ciag, 0, "", "zmniejszające dochód spowoduje pojawienie się w tym polu kwoty ze znakiem minus."},
    {Linia::Etykieta, 38, "Zmiana dochodu narastająco", "Wartości pojawiające się w tym polu są podsumowaniem wartości kolumny \"Zmiana dochodu\" i przedstawiają wpływ"},
    {Linia::Ciag, 0, "", "danej operacji analizowanej transakcji na dochód. Po prawidłowym rozliczeniu transakcji zakupu, w ostatnim wierszu"},
    {Linia::Ciag, 0, "", "kwota \"Pozostało do zapłaty\" winna być równa zeru, a kwota \"Zmiana dochodu narastająco\" powinna być równa wartości"},
    {Linia::Ciag, 0, "", "z pierwszego wiersza, który prezentuje zaksięgowaną memoriałowo wartość kosztu"},
    {Linia::Etykieta, 39, "Uwagi (dla rozliczeń płatności)", "W kolumnie UWAGI dla rozliczeń płatności przedstawiono sposób, w jaki obliczona jest wartość w kolumnie \"kwota"},
    {Linia::Ciag, 0, "", "operacji\": K = WR x (WK : WZ), gdzie K - to kwota w kolumnie \"Kwota operacji\", WR - wartość rozrachunku,"},
    {Linia::Ciag, 0, "", "WK - kwota kosztu w księdze, WZ - wartość zapisu (kwota podlegająca rozliczeniu z kontrahentem)"},
};
// clang-format on

// Captions of the statement's columns: first and second line of each of the 18.
const char* const kNaglowki[18][2] = {
    {"Data", "operacji"},      {"Operacja", ""},           {"Numer", "dokumentu"},        {"Kwota", "operacji"},
    {"Zapłacono", ""},         {"Zapłacono", "narast."},   {"Pozostało", "do zapłaty"},   {"Do zaksięgow.", "w koszty"},
    {"Zaksięgow.", "w koszty"}, {"Zaksięgow.", "w przych."}, {"W kosztach", "po zaks."},  {"W przych.", "po zaks."},
    {"Zaksięgow.", "narastająco"}, {"Pozostało", "do zaksięgow."}, {"Zaległe", "operacje"}, {"Zmiana", "dochodu"},
    {"Zmiana dochodu", "narastająco"}, {"Uwagi", ""},
};

// The font the statement is measured in: fixed-pitch, so characters and pixels agree.
QFont statementFont(const QFont& base)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(base.pointSize() > 0 ? base.pointSize() : 9);
    return font;
}

QString moment(const QDateTime& at)
{
    return FormatDateTime(QStringLiteral("dd mmmm yyyy hh:nn:ss"), at);
}

} // namespace

void TFrWyksiegowania::WriteExplanations(QTextEdit* memo)
{
    const QColor text = memo->palette().color(QPalette::WindowText);
    for (const Objasnienie& line : kObjasnienia) {
        switch (line.kind) {
        case Linia::Pusta: TFormTools::REAddLine(memo, QString(), text); break;
        case Linia::Naglowek:
            TFormTools::REAddLine(memo, QString::fromUtf8(line.text), Qt::black,
                                  TFormTools::fsBold | TFormTools::fsUnderline);
            break;
        case Linia::Etykieta:
            TFormTools::REAddLine(memo,
                                  QString::fromUtf8(line.label).leftJustified(line.colon, u' ') + QStringLiteral(": ") +
                                      QString::fromUtf8(line.text),
                                  text);
            break;
        case Linia::Ciag:
            TFormTools::REAddLine(memo, QString(39, u' ') + QString::fromUtf8(line.text), text);
            break;
        }
    }
}

void TFrWyksiegowania::PrintStatement()
{
    m_printExplanations = false;
    TFWyniki& window = ResultsWindow();
    const QString caption = QStringLiteral("Art24D dla ") + (m_assetMode ? QString() : m_documentNumber);
    const QString details = BuildXamlMessage(
        QStringLiteral("Objaśnienia do opcji wydruku|Drukowane zestawienie zawiera wszystkie kolumny widoczne w zestawieniu "
                       "operacji księgowania, rozliczania oraz operacji wynikających z art 24d PDOF dla wybranego "
                       "dokumentu.|Objaśnienia i uwagi do kolumn ułatwiają użytkownikowi przeprowadzającemu operacje "
                       "związane z art 24d PDOF zrozumienie działania mechanizmu programu oraz łatwiejszą ocenę "
                       "poprawności działania programu.|Dołączanie objaśnień do wydruku zajmuje około 45 wierszy, co przy "
                       "ilości operacji związanych z księgowaniem i rozliczaniem dokumentu zakupu powyżej 20 może "
                       "spowodować, że wydruk nie będzie mieścił się na stronie.|Drukowanie objaśnień nie jest "
                       "obowiązkowe, w początkowym okresie może jednak stanowić istotną pomoc dla użytkownika programu, "
                       "lub dla klienta biura rachunkowego w przypadku, kiedy życzy on sobie uzyskać szczegółowe "
                       "informacje odnośnie rozliczenia danego dokumentu"),
        4);
    m_printExplanations =
        ShowTaskDialog(32, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                       QStringLiteral("Objaśnienia na dole wydruku ułatwiają analizę zestawienia. Zajmują około 45 wierszy "
                                      "wydruku, mogą więc w przypadku dużej ilości operacji (powyżej 20) nie zmieścić się "
                                      "na stronie."),
                       QStringLiteral("Pytanie"), QStringLiteral("Czy wydrukować na dole zestawienia objaśnienia kolumn?"),
                       QStringLiteral("Powiedz mi więcej"), details) == IDYES;

    // Every column of the tree, measured in the fixed-pitch font at its optimal width.
    const QFont font = statementFont(FTV->font());
    const QFontMetrics metrics(font);
    const int columns = FTV->columnCount();
    QList<int> widths;
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        int pixels = std::max(metrics.horizontalAdvance(QString::fromUtf8(kNaglowki[c][0])),
                              metrics.horizontalAdvance(QString::fromUtf8(kNaglowki[c][1])));
        for (int r = 0; r < FTV->topLevelItemCount(); ++r)
            pixels = std::max(pixels, metrics.horizontalAdvance(FTV->topLevelItem(r)->text(c).trimmed()));
        const int width = THT::UstalIloscZnakow(font, pixels + metrics.horizontalAdvance(u'0') - 1);
        widths << width;
        total += width + (c > 0 ? 1 : 0);
    }

    QTextEdit* memo = window.Memo;
    memo->clear();
    const QColor text = memo->palette().color(QPalette::WindowText);
    const auto line = [&](const QString& s) { TFormTools::REAddLine(memo, s, text); };
    line(QString(total, u'='));
    line(QStringLiteral("ZESTAWIENIE OPERACJI KSIĘGOWANIA, ROZLICZANIA ORAZ OPERACJI WYNIKAJĄCYCH Z ART. 24D USTAWY PDOF "
                        "DLA DOKUMENTU"));
    line(QString(total, u'-'));
    line(QStringLiteral("Firma       :\t") + TAktualnaFirma::NazwaPelna);
    line(m_assetMode ? QStringLiteral("Środek trw.:\t") + m_assetName : QStringLiteral("Zapis nr    :\t") + m_documentNumber);
    line(QStringLiteral("Wydruk sporządzono :\t") + moment(QDateTime::currentDateTime()));
    line(QStringLiteral("Automatyczna aktualizacja operacji związanych z art 24.PDOF :\t") +
         (TAktualnaFirma::Auto24D != 0 ? QStringLiteral("włączona") : QStringLiteral("wyłączona")));
    line(QStringLiteral("Operacje związane z art 24.PDOF atkualizowano ostatnio:\t\t") +
         (m_lastUpdate.isValid() ? moment(m_lastUpdate) : QString()));
    line(QString(total, u'='));
    for (int captionLine = 0; captionLine < 2; ++captionLine) {
        THT::TLinia captions;
        for (int c = 0; c < columns; ++c)
            captions.Komorki << qMakePair(QString::fromUtf8(kNaglowki[c][captionLine]), -widths[c]);
        THT::PrintLine(memo, captions);
    }
    line(QString(total, u'-'));
    for (int r = 0; r < FTV->topLevelItemCount(); ++r) {
        QTreeWidgetItem* node = FTV->topLevelItem(r);
        if (!node->data(0, RoleTyp).isValid() ||
            (node->data(0, Qt::CheckStateRole).isValid() && node->checkState(0) == Qt::Unchecked))
            continue;
        const int kind = node->data(0, RoleTyp).toInt();
        THT::TLinia row;
        row.Pogrubiona = kind == 1000 || kind == 1001;
        row.OdstepPo = kind == 1001;
        for (int c = 0; c < columns; ++c) {
            const bool left = c <= 2 || c == 17;
            row.Komorki << qMakePair(node->text(c).trimmed(), left ? -widths[c] : widths[c]);
        }
        THT::PrintLine(memo, row);
    }
    line(QString(total, u'='));
    if (m_printExplanations)
        WriteExplanations(memo);

    // Landscape for this statement only; the memo's size and the tree's font come back after.
    const int size = memo->font().pointSize();
    window.PrintLandscape = true;
    window.setWindowTitle(caption);
    window.Panel1->show();
    QFont small = memo->font();
    small.setPointSize(7);
    memo->setFont(small);
    window.ShowResults();
    window.PrintLandscape = false;
    QFont restored = memo->font();
    restored.setPointSize(size > 0 ? size : 9);
    memo->setFont(restored);
}
