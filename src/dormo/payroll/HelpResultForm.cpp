#include "dormo/payroll/HelpResultForm.h"

#include <iconv.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ConnectionString.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"

namespace {

const QStringList kKolumny = {QStringLiteral("Opis"), QStringLiteral("Jedn."), QStringLiteral("Wartość"),
                              QStringLiteral("LP"), QStringLiteral("Uwagi")};
constexpr int kSzerokosci[] = {300, 50, 100, 100, 200};

int poziom(const QTreeWidgetItem* item)
{
    int p = 0;
    for (const QTreeWidgetItem* rodzic = item->parent(); rodzic; rodzic = rodzic->parent())
        ++p;
    return p;
}

// The items of the nodes, made apart and handed to the tree at once.
QList<QTreeWidgetItem*> elementy(const TDrzewoWynikow& wezly)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(wezly.size()));
    for (const TWezelWyniku& w : wezly) {
        auto* item = new QTreeWidgetItem(QStringList(w.Komorki.begin(), w.Komorki.end()));
        if (w.Znacznik != 0) item->setData(0, Qt::UserRole, w.Znacznik);
        if (w.Tag != 0) item->setData(0, Qt::UserRole + 1, w.Tag);
        if (!w.Dzieci.empty()) item->addChildren(elementy(w.Dzieci));
        items.append(item);
    }
    return items;
}

TDrzewoWynikow wezlyDrzewa(const QTreeWidgetItem* rodzic)
{
    TDrzewoWynikow wezly;
    for (int i = 0; i < rodzic->childCount(); ++i) {
        const QTreeWidgetItem* item = rodzic->child(i);
        TWezelWyniku& w = wezly.emplace_back();
        for (int k = 0; k < 5; ++k)
            w.Komorki[size_t(k)] = item->text(k);
        w.Znacznik = item->data(0, Qt::UserRole).toInt();
        w.Tag = item->data(0, Qt::UserRole + 1).toInt();
        w.Dzieci = wezlyDrzewa(item);
    }
    return wezly;
}

// Every item of the tree in tree order.
template <class F> void kazdyWezel(QTreeWidget* drzewo, F&& f)
{
    for (QTreeWidgetItemIterator it(drzewo); *it; ++it)
        f(*it);
}

// The level pictures in the fourth column while the button is down.
class TObrazkiPoziomow : public QStyledItemDelegate
{
public:
    TObrazkiPoziomow(TFHelpResultForm& form, bool obrazki)
        : QStyledItemDelegate(&form), m_form(form), m_obrazki(obrazki)
    {
    }
    // The unit centred, the amounts to the right.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 1)
            option->displayAlignment = Qt::AlignCenter;
        else if (index.column() == 2 || index.column() == 3)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_obrazki || index.column() != 3 || !m_form.cbPokazDodatkoweOznaczenia->isChecked()) return;
        int level = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++level;
        const QPixmap picture = m_form.IL2.value(qMin(level, int(m_form.IL2.size()) - 1));
        if (picture.isNull()) return;
        const QRect r = option.rect;
        painter->drawPixmap(r.left() + 2, r.top() + (r.height() - picture.height()) / 2, picture);
    }

private:
    TFHelpResultForm& m_form;
    bool m_obrazki; // the main tree's level pictures; the imported tree has none
};

QPixmap obrazekPoziomu(const TLevelColour& kolor)
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kolor.Colour.darker(130));
    painter.setBrush(kolor.Colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kolor.Background);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(kolor.Level + 1));
    return picture;
}

// The 256 characters of Windows-1250 by their byte, from Qt's codec or from iconv.
QHash<char16_t, char> stronaKodowa(bool zIconv)
{
    QHash<char16_t, char> strona;
    QStringDecoder qt(QByteArrayLiteral("windows-1250"));
    if (!zIconv && qt.isValid()) {
        for (int b = 0; b < 256; ++b) {
            const QString c = qt.decode(QByteArray(1, char(b)));
            if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter)
                strona.insert(c.at(0).unicode(), char(b));
        }
        return strona;
    }
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1250");
    if (cd == iconv_t(-1))
        throw Exception(
            QStringLiteral("Nie można zapisać pliku HTML: system nie zna kodowania Windows-1250."));
    for (int b = 0; b < 256; ++b) {
        char wejscie = char(b);
        char16_t wyjscie[2] = {};
        char* in = &wejscie;
        char* out = reinterpret_cast<char*>(wyjscie);
        size_t inLeft = 1, outLeft = sizeof wyjscie;
        // A byte the code page leaves unassigned is refused (EILSEQ): it maps no character.
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1) && outLeft == sizeof wyjscie - 2)
            strona.insert(wyjscie[0], char(b));
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return strona;
}

const char* const kStyl[][2] = {
    {"body", "font-family:Segoe UI,Arial,sans-serif;font-size:13px;color:#333;margin:24px;"},
    {"h2", "color:#00529b;border-bottom:2px solid #00529b;padding-bottom:6px;"},
    {"p.inf", "color:#666;font-size:11px;margin:4px 0 16px;"},
    {"table", "border-collapse:collapse;min-width:700px;"},
    {"th", "background:#00529b;color:#fff;padding:6px 12px;"},
    {"th.amt,td.amt", "text-align:right;font-family:monospace;white-space:nowrap;"},
    {"td", "padding:3px 12px;border-bottom:1px solid #dde;"},
    {"tr:nth-child(even)", "background:#f4f7fb;"},
    {"tr:hover", "background:#ddeeff;"},
    {".btn", "cursor:pointer;color:#00529b;font-size:11px;user-select:none;margin-right:2px;"},
    {".btn:hover", "color:#e07000;"},
    {".lf", "color:#aaa;margin-right:4px;"},
};

// Collapses a node's rows (every descendant) or opens its direct children again.
const char kSkrypt[] =
    "function tgl(id){\r\n"
    "var b=document.getElementById(\"b\"+id);\r\n"
    "var open=b.getAttribute(\"data-open\")!==\"0\";\r\n"
    "var rows=document.getElementsByClassName(\"c\"+id);\r\n"
    "for(var i=0;i<rows.length;i++){\r\n"
    "if(open){rows[i].style.display=\"none\";}\r\n"
    "else{var "
    "c=rows[i].className.trim().split(/\\s+/);if(c[c.length-1]===\"c\"+id){rows[i].style.display=\"\";}}\r\n"
    "}\r\n"
    "b.innerHTML=open?\"&#9654;\":\"&#9660;\";\r\n"
    "b.setAttribute(\"data-open\",open?\"0\":\"1\");\r\n"
    "}\r\n";

QString folderDokumentow()
{
    return Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QString();
}

// The name of the database the program works on, as a file name may start with it.
QString nazwaBazy()
{
    return QFileInfo(TConnectionString::DatabaseName()).fileName();
}

QString wFolderze(const QString& folder, const QString& nazwa)
{
    return folder.isEmpty() ? nazwa : folder + u'/' + nazwa;
}

} // namespace

// ---- loading and writing ----------------------------------------------------------------------

void WczytajDrzewoWynikow(QTreeWidget* drzewo, const TDrzewoWynikow& wezly)
{
    drzewo->clear();
    drzewo->setColumnCount(int(kKolumny.size()));
    drzewo->setHeaderLabels(kKolumny);
    for (int k = 0; k < int(kKolumny.size()); ++k)
        drzewo->setColumnWidth(k, kSzerokosci[k]);
    drzewo->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    drzewo->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    drzewo->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    drzewo->addTopLevelItems(elementy(wezly));
}

void WczytajDrzewoWynikow(QTreeWidget* drzewo, const QString& tekst)
{
    WczytajDrzewoWynikow(drzewo, tekst.isEmpty() ? TDrzewoWynikow() : WczytajTekstDrzewa(tekst));
}

QString EscapeHtml(const QString& tekst)
{
    QString wynik;
    wynik.reserve(tekst.size() + 8);
    for (QChar c : tekst) {
        if (c == u'&')
            wynik += QLatin1String("&amp;");
        else if (c == u'<')
            wynik += QLatin1String("&lt;");
        else if (c == u'>')
            wynik += QLatin1String("&gt;");
        else
            wynik += c;
    }
    return wynik;
}

void WriteHtmlRows(const QTreeWidgetItem* wezel, const QString& klasyPrzodkow, int& licznik, QString& html)
{
    const int n = ++licznik;
    const QString nr = QString::number(n);
    const QString klasy =
        klasyPrzodkow.isEmpty() ? QStringLiteral("c") + nr : klasyPrzodkow + QStringLiteral(" c") + nr;
    if (!wezel->isHidden()) {
        html += QLatin1String("<tr");
        if (!klasyPrzodkow.isEmpty()) html += QStringLiteral(" class=\"") + klasyPrzodkow + u'"';
        html += QLatin1String("><td><span style=\"display:inline-block;width:");
        html += QString::number(poziom(wezel) * 18);
        html += QLatin1String("px\"></span>");
        if (wezel->childCount() > 0) {
            html += QLatin1String("<span id=\"b");
            html += nr;
            html += QLatin1String("\" class=\"btn\" data-open=\"1\" onclick=\"tgl(");
            html += nr;
            html += QLatin1String(");\">&#9660;</span> ");
        } else {
            html += QLatin1String("<span class=\"lf\">&#8226;</span> ");
        }
        html += EscapeHtml(wezel->text(0));
        html += QLatin1String("</td>");
        const int kolumny = wezel->treeWidget() ? wezel->treeWidget()->columnCount() : wezel->columnCount();
        for (int k = 1; k < kolumny; ++k) {
            html += QLatin1String("<td class=\"amt\">");
            html += EscapeHtml(wezel->text(k));
            html += QLatin1String("</td>");
        }
        html += QLatin1String("</tr>\r\n");
    }
    for (int i = 0; i < wezel->childCount(); ++i)
        WriteHtmlRows(wezel->child(i), klasy, licznik, html);
}

QByteArray TekstWindows1250(const QString& tekst, bool zIconv)
{
    static const QHash<char16_t, char> strona = stronaKodowa(false);
    const QHash<char16_t, char> wymuszona = zIconv ? stronaKodowa(true) : QHash<char16_t, char>();
    const QHash<char16_t, char>& s = zIconv ? wymuszona : strona;
    QByteArray bajty;
    bajty.reserve(tekst.size());
    for (char32_t c : QStringView(tekst).toUcs4()) {
        const auto it = c <= 0xFFFF ? s.constFind(char16_t(c)) : s.constEnd();
        if (it != s.constEnd())
            bajty += *it;
        else
            bajty += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return bajty;
}

const QList<TLevelColour>& KoloryPoziomowWynikow()
{
    static const QList<TLevelColour> kolory = {
        {0, QColor(0x00, 0x52, 0x9b), Qt::white}, {1, QColor(0x2e, 0x7d, 0x32), Qt::white},
        {2, QColor(0xe0, 0x70, 0x00), Qt::white}, {3, QColor(0x6a, 0x1b, 0x9a), Qt::white},
        {4, QColor(0x00, 0x83, 0x8f), Qt::white}, {5, QColor(0xad, 0x14, 0x57), Qt::white},
        {6, QColor(0x55, 0x8b, 0x2f), Qt::white}, {7, QColor(0x75, 0x75, 0x75), Qt::white},
    };
    return kolory;
}

// ---- the window -------------------------------------------------------------------------------

TFHelpResultForm::TFHelpResultForm(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FHelpResultForm"));
    setWindowTitle(QStringLiteral("Wyniki obliczeń"));
    SetSizeable(true);
    resize(900, 600);
    for (const TLevelColour& kolor : KoloryPoziomowWynikow())
        IL2.append(obrazekPoziomu(kolor));

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* przyciski = new QHBoxLayout;
    const auto przycisk = [this](const QString& tekst, const char* nazwa, const QString& klawisz) {
        auto* b = new QPushButton(tekst, Client);
        b->setObjectName(QLatin1String(nazwa));
        b->setToolTip(klawisz);
        auto* skrot = new QShortcut(QKeySequence(klawisz), this);
        connect(skrot, &QShortcut::activated, b, &QPushButton::click);
        return b;
    };
    btEksportDrzewa = przycisk(QStringLiteral("Eksport"), "btEksportDrzewa", QStringLiteral("F9"));
    btEksportHTML = przycisk(QStringLiteral("Eksport HTML"), "btEksportHTML", QStringLiteral("F7"));
    btImport = przycisk(QStringLiteral("Import"), "btImport", QStringLiteral("F8"));
    const auto przelacznik = [this](const QString& tekst, const char* nazwa) {
        auto* b = new QToolButton(Client);
        b->setObjectName(QLatin1String(nazwa));
        b->setText(tekst);
        b->setCheckable(true);
        b->setAutoRaise(true);
        return b;
    };
    cbPokazNieuzywane =
        przelacznik(QStringLiteral("Pokaż nieużywane lub zerowe składniki"), "cbPokazNieuzywane");
    cbPokazDodatkoweOznaczenia =
        przelacznik(QStringLiteral("Pokaż dodatkowe oznaczenia"), "cbPokazDodatkoweOznaczenia");
    przyciski->addWidget(cbPokazNieuzywane);
    przyciski->addWidget(cbPokazDodatkoweOznaczenia);
    przyciski->addStretch();
    przyciski->addWidget(btImport);
    przyciski->addWidget(btEksportHTML);
    przyciski->addWidget(btEksportDrzewa);
    layout->addLayout(przyciski);

    Splitter2 = new QSplitter(Qt::Horizontal, Client);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    const auto panel = [this](const char* nazwa, const char* nazwaDrzewa, QTreeWidget*& drzewo) {
        auto* p = new QWidget(Splitter2);
        p->setObjectName(QLatin1String(nazwa));
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        drzewo = new QTreeWidget(p);
        drzewo->setObjectName(QLatin1String(nazwaDrzewa));
        drzewo->setSelectionBehavior(QAbstractItemView::SelectRows);
        drzewo->setWordWrap(true);
        drzewo->setIndentation(15);
        drzewo->setUniformRowHeights(false);
        drzewo->header()->setSectionsMovable(false);
        drzewo->setContextMenuPolicy(Qt::CustomContextMenu);
        l->addWidget(drzewo);
        Splitter2->addWidget(p);
        return p;
    };
    PN1 = panel("PN1", "FTV", FTV);
    PN2 = panel("PN2", "FTV2", FTV2);
    PN2->hide();
    layout->addWidget(Splitter2, 1);
    WczytajDrzewoWynikow(FTV, TDrzewoWynikow());
    WczytajDrzewoWynikow(FTV2, TDrzewoWynikow());
    FTV->setItemDelegate(new TObrazkiPoziomow(*this, true));
    FTV2->setItemDelegate(new TObrazkiPoziomow(*this, false));

    ppMenu = new QMenu(this);
    ppMenu->setObjectName(QStringLiteral("ppMenu"));
    connect(ppMenu->addAction(QStringLiteral("Rozwiń węzeł")), &QAction::triggered, this,
            &TFHelpResultForm::RozwinWezel);
    connect(ppMenu->addAction(QStringLiteral("Zwiń wszystko")), &QAction::triggered, this,
            &TFHelpResultForm::ZwinWszystko);
    connect(ppMenu->addAction(QStringLiteral("Rozwiń całe drzewo")), &QAction::triggered, this,
            &TFHelpResultForm::RozwinCaleDrzewo);
    for (QTreeWidget* drzewo : {FTV, FTV2})
        connect(drzewo, &QWidget::customContextMenuRequested, this,
                [this, drzewo](const QPoint& at) { ppMenu->popup(drzewo->viewport()->mapToGlobal(at)); });

    // "Wstaw" only where the opener offers it.
    BOK->setText(QStringLiteral("Wstaw"));
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));

    connect(cbPokazNieuzywane, &QToolButton::toggled, this, [this](bool down) { ShowUnused(down); });
    connect(cbPokazDodatkoweOznaczenia, &QToolButton::toggled, this, [this] { FTV->viewport()->update(); });
    connect(btEksportDrzewa, &QPushButton::clicked, this,
            [this] { PressModalButton(mrOk, [this] { btEksportDrzewaClick(); }); });
    connect(btEksportHTML, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btEksportHTMLClick(); }); });
    connect(btImport, &QPushButton::clicked, this, [this] { RunHandler([this] { btImportClick(); }); });
}

TFHelpResultForm::~TFHelpResultForm() = default;

void TFHelpResultForm::DoShow()
{
    TFFormatka::DoShow();
    if (m_przygotowane) return;
    m_przygotowane = true;
    // Each node's picture is its level.
    kazdyWezel(FTV, [this](QTreeWidgetItem* item) {
        item->setIcon(0, IL2.value(qMin(poziom(item), int(IL2.size()) - 1)));
    });
    ShowUnused(cbPokazNieuzywane->isChecked());
}

void TFHelpResultForm::ShowUnused(bool show)
{
    kazdyWezel(FTV, [show](QTreeWidgetItem* item) {
        if (item->text(2).trimmed().isEmpty()) item->setHidden(!show);
    });
}

void TFHelpResultForm::BOKClick()
{
    m_wstawiono = true;
}

void TFHelpResultForm::RozwinWezel()
{
    QTreeWidget* drzewo = FTV->hasFocus() ? FTV : FTV2->hasFocus() ? FTV2 : FTV;
    const auto rozwin = [](auto& self, QTreeWidgetItem* item) -> void {
        item->setExpanded(true);
        for (int i = 0; i < item->childCount(); ++i)
            self(self, item->child(i));
    };
    if (QTreeWidgetItem* item = drzewo->currentItem()) rozwin(rozwin, item);
}

void TFHelpResultForm::ZwinWszystko()
{
    FTV->collapseAll();
    FTV2->collapseAll();
}

void TFHelpResultForm::RozwinCaleDrzewo()
{
    FTV->expandAll();
    ShowUnused(cbPokazNieuzywane->isChecked());
}

QString TFHelpResultForm::Zrodlo() const
{
    if (SourceName.size() > 4 && SourceName.right(4).toLower() == QLatin1String(".ftv"))
        return SourceName.chopped(4);
    return SourceName;
}

QString TFHelpResultForm::TytulEksportu() const
{
    if (PersonName.isEmpty()) return QStringLiteral("Eksport drzewa");
    return PersonName + QStringLiteral(" wynagrodzenie za okres od ") + PeriodFrom.toString(Qt::ISODate) +
           QStringLiteral(" do ") + PeriodTo.toString(Qt::ISODate) + QStringLiteral(" z listy plac nr ") +
           ListNumber;
}

QString TFHelpResultForm::NazwaPlikuHtml() const
{
    const QString nazwa = PersonName.isEmpty()
                              ? nazwaBazy() + u'_' + Zrodlo()
                              : PersonName + QStringLiteral(" - LP numer ") + ListNumber +
                                    QStringLiteral(" za ") + PeriodFrom.toString(Qt::ISODate) +
                                    QStringLiteral(" - ") + PeriodTo.toString(Qt::ISODate);
    return TAlgoTools::RemoveIllegalCharacters(nazwa + QStringLiteral(".html"));
}

QString TFHelpResultForm::NazwaPlikuPay() const
{
    return TAlgoTools::RemoveIllegalCharacters(nazwaBazy() + u'_' + SourceName + QStringLiteral(".pay"));
}

QString TFHelpResultForm::HtmlDrzewa() const
{
    QString wiersze;
    // About 300 characters a row: the page grows once, not row by row.
    int wezly = 0;
    kazdyWezel(FTV, [&wezly](QTreeWidgetItem*) { ++wezly; });
    wiersze.reserve(qsizetype(wezly) * 320);
    int licznik = 0;
    for (int i = 0; i < FTV->topLevelItemCount(); ++i)
        WriteHtmlRows(FTV->topLevelItem(i), QString(), licznik, wiersze);

    const QTreeWidgetItem* naglowek = FTV->headerItem();
    QString kolumny = QStringLiteral("<tr><th>") + EscapeHtml(naglowek->text(0)) + QStringLiteral("</th>");
    for (int k = 1; k < FTV->columnCount(); ++k)
        kolumny +=
            QStringLiteral("<th class=\"amt\">") + EscapeHtml(naglowek->text(k)) + QStringLiteral("</th>");
    kolumny += QLatin1String("</tr>\r\n");

    const QString tytul = EscapeHtml(TytulEksportu());
    const QString zrodlo = Zrodlo();
    QString html;
    html.reserve(wiersze.size() + 4096);
    html += QStringLiteral(
        "<!DOCTYPE html>\r\n<html lang=\"pl\">\r\n<head>\r\n<meta charset=\"windows-1250\">\r\n<title>");
    html += tytul;
    html += QLatin1String("</title>\r\n<style>\r\n");
    for (const auto& regula : kStyl) {
        html += QLatin1String(regula[0]);
        html += u'{';
        html += QLatin1String(regula[1]);
        html += QLatin1String("}\r\n");
    }
    html += QLatin1String("</style>\r\n<script>\r\n");
    html += QLatin1String(kSkrypt);
    html += QStringLiteral("</script>\r\n</head>\r\n<body>\r\n<h2>") + tytul + QStringLiteral("</h2>\r\n");
    if (!zrodlo.isEmpty())
        html += QStringLiteral("<p class=\"inf\">Zrodlo: ") + EscapeHtml(zrodlo) + QStringLiteral("</p>\r\n");
    html += QStringLiteral("<p class=\"inf\">Wygenerowano: ") +
            DisplayDateTime(QDateTime::currentDateTime()) + QStringLiteral("</p>\r\n<table>\r\n");
    html += kolumny;
    html += wiersze;
    html += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
    return html;
}

void TFHelpResultForm::btEksportHTMLClick()
{
    const QString html = HtmlDrzewa();
    const QString plik = UiService::Current().SaveFileName(QStringLiteral("Wybierz nazwe pliku"),
                                                           wFolderze(folderDokumentow(), NazwaPlikuHtml()),
                                                           QStringLiteral("Pliki HTML (*.html)"));
    if (plik.isEmpty()) return;
    const QByteArray bajty = TekstWindows1250(html);
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size() || !f.commit()) {
        MsgBox(QStringLiteral("Nie mozna zapisac:\n") + plik, QStringLiteral("Uwaga"), MB_ICONWARNING);
        return;
    }
    if (!OpenUrl(QUrl::fromLocalFile(plik)))
        MsgBox(QStringLiteral("Zapisano plik ") + plik +
                   QStringLiteral(", ale nie można go otworzyć w przeglądarce."),
               QStringLiteral("Uwaga"), MB_ICONWARNING);
}

void TFHelpResultForm::btEksportDrzewaClick()
{
    // Saved or cancelled, the window then closes with OK.
    const QString plik = UiService::Current().SaveFileName(QStringLiteral("Wybierz nazwę pliku"),
                                                           wFolderze(folderDokumentow(), NazwaPlikuPay()),
                                                           QStringLiteral("Pliki PAY (*.pay)"));
    if (plik.isEmpty()) return;
    const QByteArray tekst = ZapiszDrzewoWynikow(wezlyDrzewa(FTV->invisibleRootItem())).toUtf8();
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size() || !f.commit())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + plik + QStringLiteral(": ") +
                        f.errorString());
}

void TFHelpResultForm::btImportClick()
{
    const QString plik = UiService::Current().OpenFileName(QStringLiteral("Wybierz plik"), folderDokumentow(),
                                                           QStringLiteral("Pliki FTV (*.ftv)"));
    if (plik.isEmpty()) return;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można odczytać pliku ") + plik + QStringLiteral(": ") +
                        f.errorString());
    // Read whole before anything changes: a file that is no saved tree leaves the window as it was.
    const TDrzewoWynikow wezly = WczytajTekstDrzewa(QString::fromUtf8(f.readAll()));
    setWindowTitle(QFileInfo(plik).fileName());
    WczytajDrzewoWynikow(FTV2, wezly);
    for (int k = 0; k < FTV->columnCount(); ++k)
        FTV2->setColumnWidth(k, FTV->columnWidth(k));
    if (PN2->isHidden()) {
        const int szerokosc = PN1->width();
        PN2->show();
        Splitter2->setSizes({szerokosc, szerokosc});
        resize(width() + szerokosc, height());
        if (QWidget* glowne = Ctx ? Ctx->GetParentForm() : nullptr)
            move(glowne->geometry().center() - rect().center());
    }
}

#include "moc_HelpResultForm.cpp"
