#include "dormo/vatperiod/ZleDlugi.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/BadDebts.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/NumberFormat.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

enum class Typ
{
    Tekst,
    Kwota,
    Data,
    Liczba
};

struct Kolumna
{
    const char16_t* tytul;
    const char* zrodlo;
    Typ typ;
    int szerokosc;
    const char16_t* naglowek1;
    const char16_t* naglowek2;
};

const Kolumna kKolumny[] = {
    {u"Nr dokumentu", "NR_DOKUMENTU", Typ::Tekst, 92, u"Nr", u"dokumentu"},
    {u"Kontrahent", "KONTRAHENT_NAZWA", Typ::Tekst, 75, u"Kontrahent", u""},
    {u"Rejestr", "NazwaRejestru", Typ::Tekst, 45, u"Rejestr", u"VAT"},
    {u"Nr w rej.", "NR_ZAPISU_REJESTRU", Typ::Liczba, 75, u"Nr w rej.", u"VAT"},
    {u"Data dokumentu", "DATA_ZAPISU", Typ::Data, 75, u"Data", u"dokumentu "},
    {u"Data płatności", "DATA_PLATNOSCI", Typ::Data, 75, u" Data", u" płatności"},
    {u"Przeterminowanie zg. art 89a, b ust.", "DATA_UZD", Typ::Data, 85, u" Przeterminowanie", u" zg. art 89a, b ust."},
    {u"Wartość brutto", "WARTOSC", Typ::Kwota, 53, u" Wartość", u" brutto"},
    {u"Pozostało do zapłaty", "POZOSTALO", Typ::Kwota, 60, u" Pozost.", u" do zapł."},
    {u"Wyrejestr. netto", "WYR_N", Typ::Kwota, 80, u" Wyrejestr.", u" netto"},
    {u"Wyrejestr. VAT", "WYR_V", Typ::Kwota, 66, u" Wyrejestr.", u" VAT"},
    {u"Do wyrejestrow. netto", "DO_WYR_N", Typ::Kwota, 65, u" Do wyr.", u" Netto"},
    {u"Do wyrejestrow. VAT", "DO_WYR_V", Typ::Kwota, 80, u" Do wyr.", u" VAT "},
};
constexpr int kIleKolumn = int(std::size(kKolumny));

// Amounts with thousands separated, two decimals.
const QString kFormatKwot = QStringLiteral("#,##0.00");
const QString kZnacznikPoczatek = QStringLiteral("<color=clRed><u>");
const QString kZnacznikKoniec = QStringLiteral("</u></color>");

QString tekstKomorki(const QVariant& value, Typ typ)
{
    if (value.isNull()) return QString();
    switch (typ) {
    case Typ::Kwota:
        return FormatNumber(value.toDouble(), kFormatKwot);
    case Typ::Data:
        return value.toDate().toString(Qt::ISODate);
    case Typ::Liczba:
        return QString::number(value.toLongLong());
    case Typ::Tekst:
        break;
    }
    return value.toString();
}

// A cell laid out in its width: left-aligned for texts, right-aligned for numbers and dates.
QString komorka(const QString& text, int width, bool left)
{
    return left ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
}

} // namespace

TFZleDlugi::TFZleDlugi(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FZleDlugi"));
    setWindowTitle(QStringLiteral(" Zestawienie faktur oraz kwot, o które można obniżyć podatek należny / należy "
                                  "obniżyć podatek naliczony w związku z art 89a i 89b ustawy o VAT"));
    resize(1100, 560);

    auto* layout = new QVBoxLayout(this);
    pcVAT = new QTabWidget(this);
    pcVAT->setObjectName(QStringLiteral("pcVAT"));
    const auto tab = [this](const char* name, const char* treeName, QTreeWidget*& tree) {
        auto* page = new QWidget(pcVAT);
        page->setObjectName(QString::fromLatin1(name));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        tree = new QTreeWidget(page);
        tree->setObjectName(QString::fromLatin1(treeName));
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setAlternatingRowColors(true);
        tree->setColumnCount(kIleKolumn);
        QStringList titles;
        for (const Kolumna& k : kKolumny)
            titles << QString::fromUtf16(k.tytul);
        tree->setHeaderLabels(titles);
        for (int c = 0; c < kIleKolumn; ++c)
            tree->setColumnWidth(c, kKolumny[c].szerokosc);
        tree->header()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(int(Qt::TextWordWrap)));
        pageLayout->addWidget(tree);
        return page;
    };
    tsVATNalezny = tab("tsVATNalezny", "FTVNalezny", FTVNalezny);
    tsVATNaliczony = tab("tsVATNaliczony", "FTVNaliczony", FTVNaliczony);
    pcVAT->addTab(tsVATNalezny, QStringLiteral("VAT należny"));
    pcVAT->addTab(tsVATNaliczony, QStringLiteral("VAT naliczony"));
    pcVAT->setCurrentWidget(tsVATNaliczony);
    layout->addWidget(pcVAT, 1);

    auto* bottom = new QHBoxLayout;
    reObjasnienia = new QTextEdit(this);
    reObjasnienia->setObjectName(QStringLiteral("reObjasnienia"));
    reObjasnienia->setReadOnly(true);
    reObjasnienia->setLineWrapMode(QTextEdit::NoWrap);
    reObjasnienia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reObjasnienia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reObjasnienia->setFixedHeight(110);
    bottom->addWidget(reObjasnienia, 1);

    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text, const QString& shortcut) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(shortcut, this);
        label->setObjectName(QStringLiteral("WFL") + QString::fromLatin1(name));
        row->addWidget(label);
        row->addWidget(b);
        buttons->addLayout(row);
        return std::pair{b, label};
    };
    btDrukuj = button("btDrukuj", QStringLiteral("Drukuj"), QStringLiteral("Ctrl+D")).first;
    const auto [ok, okLabel] = button("BOK", QStringLiteral("Zapisz"), QStringLiteral("F10"));
    BOK = ok;
    // Nothing here is saved.
    BOK->hide();
    okLabel->hide();
    BAnuluj = button("BAnuluj", QStringLiteral("Zamknij"), QStringLiteral("Esc")).first;
    BAnuluj->setDefault(true);
    buttons->addStretch();
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    connect(btDrukuj, &QPushButton::clicked, this, &TFZleDlugi::btDrukujClick);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    connect(print, &QShortcut::activated, this, &TFZleDlugi::btDrukujClick);
}

void TFZleDlugi::wczytajDrzewo(QTreeWidget* tree, int idFirmy, int dni, const QDate& dataOkresu, int rodzaj,
                               bool ostatnie)
{
    tree->clear();
    TADOCommand command;
    command.SetConnection(DataM->BrowseConnection);
    command.CommandType = cmdStoredProc;
    command.SetCommandText(QStringLiteral("KP_VAT_UZD_POZYCJE;1"));
    TParameters& p = *command.Parameters();
    p.CreateParameter(QStringLiteral("@pIDFirmy"), ftLargeint, pdInput, 0, idFirmy);
    TDataM::SetDateParameter(p.CreateParameter(QStringLiteral("@pDataOkresu"), ftDateTime, pdInput, 0, QVariant()),
                             TDateTime(dataOkresu));
    p.CreateParameter(QStringLiteral("@pNaleznyNaliczony"), ftInteger, pdInput, 0, rodzaj);
    p.CreateParameter(QStringLiteral("@pOkresVAT150"), ftInteger, pdInput, 0, dni);
    auto rows = command.Execute();
    QList<int> columns;
    for (const Kolumna& k : kKolumny)
        columns << (rows ? rows->ColumnIndex(QString::fromLatin1(k.zrodlo)) : -1);
    QList<QTreeWidgetItem*> items;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < kIleKolumn; ++c) {
            const QVariant value = columns[c] < 0 ? QVariant() : rows->Value(columns[c]);
            item->setText(c, tekstKomorki(value, kKolumny[c].typ));
            if (kKolumny[c].typ != Typ::Tekst) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setData(0, Qt::UserRole, rows->Value(rows->ColumnIndex(QStringLiteral("ID"))));
        items << item;
    }
    tree->addTopLevelItems(items);
    if (!ostatnie) return;
    if (auto period = command.NextRecordset(); period && !period->AtEnd()) {
        OkresOd = period->Value(period->ColumnIndex(QStringLiteral("BeginData"))).toDate();
        OkresDo = period->Value(period->ColumnIndex(QStringLiteral("EndData"))).toDate();
    }
}

void TFZleDlugi::Wczytaj(int idFirmy, int dni, const QDate& dataOkresu)
{
    wczytajDrzewo(FTVNalezny, idFirmy, dni, dataOkresu, 1, false);
    wczytajDrzewo(FTVNaliczony, idFirmy, dni, dataOkresu, 2, true);

    reObjasnienia->clear();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(7);
    reObjasnienia->setFont(font);
    // Plain text keeps the blanks that line the explanations up.
    QTextCursor cursor(reObjasnienia->document());
    QTextCharFormat plain;
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontUnderline(true);
    cursor.insertText(QStringLiteral("\n"), plain);
    cursor.insertText(QStringLiteral("Wyjaśnienie znaczenia wybranych kolumn"), heading);
    for (const QString& line :
         {QStringLiteral("Wyrejestr. netto        : Kwota, o którą już zmieniono wartość podstawy podatku VAT w związku "
                         "z art 89b ustawy o VAT"),
          QStringLiteral("Wyrejestr. VAT          : Kwota, o którą już zmieniono wartość podatku VAT w związku z art 89b "
                         "ustawy o VAT"),
          QStringLiteral("Do wyrejestr. netto     : Kwota, o którą należy/można zmienić wartość podstawy podatku VAT w "
                         "związku z art 89a ustawy o VAT"),
          QStringLiteral("Do wyrejestr. VAT       : Kwota, o którą należy/można zmienić wartość podatku VAT w związku z "
                         "art 89a ustawy o VAT")})
        cursor.insertText(QStringLiteral("\n") + line, plain);
}

int TFZleDlugi::ShowModal()
{
    return UiService::Current().RunModal(*this);
}

void TFZleDlugi::btDrukujClick()
{
    const bool nalezny = pcVAT->currentWidget() == tsVATNalezny;
    QTreeWidget* tree = nalezny ? FTVNalezny : FTVNaliczony;
    if (tree->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("Brak pozycji do wydrukowania"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }

    // The document numbers lose the red underline markup, in the list too.
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        QString number = item->text(0);
        number.remove(kZnacznikPoczatek).remove(kZnacznikKoniec);
        item->setText(0, number);
    }

    // Each column as wide as its longest cell or either header line.
    int widths[kIleKolumn];
    SzerokoscWydruku = 0;
    for (int c = 0; c < kIleKolumn; ++c) {
        int w = int(std::max(QString::fromUtf16(kKolumny[c].naglowek1).size(),
                             QString::fromUtf16(kKolumny[c].naglowek2).size()));
        for (int r = 0; r < tree->topLevelItemCount(); ++r)
            w = std::max(w, int(tree->topLevelItem(r)->text(c).size()));
        widths[c] = w;
        SzerokoscWydruku += w;
    }
    // One blank between the cells keeps neighbouring values apart.
    SzerokoscWydruku += kIleKolumn - 1;
    const auto linia = [&](const auto& cell) {
        QStringList cells;
        for (int c = 0; c < kIleKolumn; ++c)
            cells << cell(c);
        return cells.join(u' ');
    };

    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, windowTitle().trimmed());
    text.SetPointSize(7);
    const QString okres = QStringLiteral("od ") + OkresOd.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" do ") +
                          OkresDo.toString(QStringLiteral("yyyy-MM-dd"));
    text.Line(nalezny ? QStringLiteral("Zestawienie faktur i kwot o które zmieniony może być podatek należny w "
                                       "rozliczeniu za okres ") +
                            okres + QStringLiteral(" na podst. art 89a ustawy o VAT")
                      : QStringLiteral("Zestawienie faktur i kwot o które zmieniony musi być podatek naliczony w "
                                       "rozliczeniu za okres ") +
                            okres + QStringLiteral(" na podst. art 89b ustawy o VAT"));
    text.Rule(u'-', SzerokoscWydruku);
    text.Line(QStringLiteral("Firma       :\t") + TAktualnaFirma::NazwaPelna);
    text.Line(QStringLiteral("Wydruk sporządzono :\t") +
              FormatDateTime(QStringLiteral("dd mmmm yyyy hh:nn:ss"), QDateTime::currentDateTime()));
    text.Rule(u'=', SzerokoscWydruku);
    text.Line();
    text.Line(linia([&](int c) { return komorka(QString::fromUtf16(kKolumny[c].naglowek1), widths[c], true); }));
    text.Line(linia([&](int c) { return komorka(QString::fromUtf16(kKolumny[c].naglowek2), widths[c], true); }));
    text.Rule(u'-', SzerokoscWydruku);
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = tree->topLevelItem(r);
        if (item->isHidden()) continue;
        text.Line(linia([&](int c) { return komorka(item->text(c), widths[c], c <= 2); }));
    }
    window.PrintLandscape = true;
    text.Show();
    window.PrintLandscape = false;
}

void RegisterBadDebtRelief()
{
    RegisterWindow(QStringLiteral("TFZleDlugi"), [](QWidget* owner) {
        const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        TFZleDlugi window(owner);
        window.Wczytaj(TAktualnaFirma::ID, dormo::database::DniPrzeterminowania(month), month);
        return window.ShowModal();
    });
}

#include "moc_ZleDlugi.cpp"
