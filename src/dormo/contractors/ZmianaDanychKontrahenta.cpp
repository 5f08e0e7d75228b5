#include "dormo/contractors/ZmianaDanychKontrahenta.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/contractors/ContractorPropagation.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "platform/db/ADOConnection.h"

namespace {

// The tree's columns and the list's columns shown in them, in index order.
struct ZmianaKolumna
{
    const char* caption;
    const char* column;
};
constexpr ZmianaKolumna kZmianaKolumny[] = {
    {"Nazwa pełna", "NAZWA_PELNA"},
    {"Nazwa skrócona", "NAZWA"},
    {"REGON", "REGON"},
    {"PESEL", "PESEL"},
    {"Kraj", "SYM_KRAJU"},
    {"Województwo", "Wojewodztwo"},
    {"Kod", "KOD_POCZTOWY"},
    {"Miejscowość", "MIEJSCOWOSC"},
    {"Lokal", "ULICA_LOKAL"},
    {"Kraj koresp.", "SYM_KRAJU_KOR"},
    {"Wojew. koresp.", "Wojewodztwo_KOR"},
    {"Kod koresp.", "KOD_POCZTOWY_KOR"},
    {"Miejscowość koresp.", "MIEJSCOWOSC_KOR"},
    {"Ulica i lokal koresp.", "ULICA_LOKAL_KOR"},
    {"Kontrahent UE", "KONTRAHENTUE"},
    {"Odbiorca", "ODBIORCA"},
    {"Dostawca", "DOSTAWCA"},
    {"Ewid. NIP", "PLATNIK_VAT"},
    {"WWW", "ADRES_WWW"},
    {"E-mail", "ADRES_Email"},
};
constexpr int kZmianaPierwszaFlaga = 14;
constexpr int kZmianaOstatniaFlaga = 17;

QString zmianaTakNie(const QVariant& value)
{
    return value.toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

QLineEdit* zmianaWartosc(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

QLabel* zmianaFlaga(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("NIE"), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The width of a text as the sum of its letters' widths, each measured once.
int zmianaSzerokosc(const QFontMetrics& metrics, QHash<QChar, int>& widths, const QString& text)
{
    int width = 0;
    for (const QChar c : text) {
        auto it = widths.constFind(c);
        if (it == widths.constEnd()) it = widths.insert(c, metrics.horizontalAdvance(c));
        width += it.value();
    }
    return width;
}

} // namespace

TFZmianaDanychKontrahenta::TFZmianaDanychKontrahenta(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FZmianaDanychKontrahenta"));
    setWindowTitle(QStringLiteral("Grupowa zmiana danych kontrahenta"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* strona = new QWidget(PageControl);
    strona->setObjectName(QStringLiteral("TabDane"));
    auto* lista = new QWidget(PageControl);
    lista->setObjectName(QStringLiteral("TabLista"));
    PageControl->addTab(strona, QStringLiteral("Zaznacz dane do skorygowania"));
    PageControl->addTab(lista, QStringLiteral("Lista firm, w których występuje kontrahent"));

    const auto box = [this](QWidget* parent, const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, parent);
        check->setObjectName(QString::fromLatin1(name));
        connect(check, &QCheckBox::toggled, this, &TFZmianaDanychKontrahenta::EnableOKButton);
        return check;
    };
    const auto group = [strona](const QString& title) {
        auto* g = new QGroupBox(title, strona);
        new QGridLayout(g);
        return g;
    };
    const auto row = [](QGroupBox* g, QCheckBox* check, QWidget* value) {
        auto* grid = static_cast<QGridLayout*>(g->layout());
        const int r = grid->rowCount();
        grid->addWidget(check, r, 0);
        grid->addWidget(value, r, 1);
    };

    QGroupBox* glowne = group(QStringLiteral("Dane główne"));
    cbNazwaPelna = box(glowne, "cbNazwaPelna", QStringLiteral("Nazwa pełna"));
    cbNazwa = box(glowne, "cbNazwa", QStringLiteral("Nazwa skrócona"));
    cbNIP = box(glowne, "cbNIP", QStringLiteral("NIP"));
    cbREGON = box(glowne, "cbREGON", QStringLiteral("REGON"));
    cbPESEL = box(glowne, "cbPESEL", QStringLiteral("PESEL"));
    cbUwagi = box(glowne, "cbUwagi", QStringLiteral("Uwagi"));
    ENazwaPelna = zmianaWartosc(glowne, "ENazwaPelna");
    ENazwaSkrocona = zmianaWartosc(glowne, "ENazwaSkrocona");
    ENIP = zmianaWartosc(glowne, "ENIP");
    EREGON = zmianaWartosc(glowne, "EREGON");
    EPESEL = zmianaWartosc(glowne, "EPESEL");
    EUwagi = new QPlainTextEdit(glowne);
    EUwagi->setObjectName(QStringLiteral("EUwagi"));
    EUwagi->setReadOnly(true);
    EUwagi->setEnabled(false);
    EUwagi->setMaximumHeight(48);
    row(glowne, cbNazwaPelna, ENazwaPelna);
    row(glowne, cbNazwa, ENazwaSkrocona);
    row(glowne, cbNIP, ENIP);
    row(glowne, cbREGON, EREGON);
    row(glowne, cbPESEL, EPESEL);
    row(glowne, cbUwagi, EUwagi);

    QGroupBox* adres = group(QStringLiteral("Adres"));
    cbKraj = box(adres, "cbKraj", QStringLiteral("Symbol kraju"));
    cbKod = box(adres, "cbKod", QStringLiteral("Kod pocztowy"));
    cbWojewodztwo = box(adres, "cbWojewodztwo", QStringLiteral("Województwo"));
    cbMiejscowosc = box(adres, "cbMiejscowosc", QStringLiteral("Miejscowość"));
    cbUlicaLokal = box(adres, "cbUlicaLokal", QStringLiteral("Ulica i lokal"));
    ESymbolKraju = zmianaWartosc(adres, "ESymbolKraju");
    EKodPocztowy = zmianaWartosc(adres, "EKodPocztowy");
    EWojewodztwo = zmianaWartosc(adres, "EWojewodztwo");
    EMiejscowosc = zmianaWartosc(adres, "EMiejscowosc");
    EUlicaLokal = zmianaWartosc(adres, "EUlicaLokal");
    row(adres, cbKraj, ESymbolKraju);
    row(adres, cbKod, EKodPocztowy);
    row(adres, cbWojewodztwo, EWojewodztwo);
    row(adres, cbMiejscowosc, EMiejscowosc);
    row(adres, cbUlicaLokal, EUlicaLokal);

    QGroupBox* adresKor = group(QStringLiteral("Adres do korespondencji"));
    cbKrajKor = box(adresKor, "cbKrajKor", QStringLiteral("Symbol kraju"));
    cbKodKor = box(adresKor, "cbKodKor", QStringLiteral("Kod pocztowy"));
    cbWojewodztwoKor = box(adresKor, "cbWojewodztwoKor", QStringLiteral("Województwo"));
    cbMiejscowoscKor = box(adresKor, "cbMiejscowoscKor", QStringLiteral("Miejscowość"));
    cbUlicaLokalKor = box(adresKor, "cbUlicaLokalKor", QStringLiteral("Ulica i lokal"));
    ESymbolKrajuKor = zmianaWartosc(adresKor, "ESymbolKrajuKor");
    EKodPocztowyKor = zmianaWartosc(adresKor, "EKodPocztowyKor");
    EWojewodztwoKor = zmianaWartosc(adresKor, "EWojewodztwoKor");
    EMiejscowoscKor = zmianaWartosc(adresKor, "EMiejscowoscKor");
    EUlicaLokalKor = zmianaWartosc(adresKor, "EUlicaLokalKor");
    row(adresKor, cbKrajKor, ESymbolKrajuKor);
    row(adresKor, cbKodKor, EKodPocztowyKor);
    row(adresKor, cbWojewodztwoKor, EWojewodztwoKor);
    row(adresKor, cbMiejscowoscKor, EMiejscowoscKor);
    row(adresKor, cbUlicaLokalKor, EUlicaLokalKor);

    QGroupBox* pozostale = group(QStringLiteral("Pozostałe"));
    cbOdbiorca = box(pozostale, "cbOdbiorca", QStringLiteral("Odbiorca "));
    cbDostawca = box(pozostale, "cbDostawca", QStringLiteral("Dostawca"));
    cbIncydentalny = box(pozostale, "cbIncydentalny", QStringLiteral("Incydentalny"));
    cbKontrahentUE = box(pozostale, "cbKontrahentUE", QStringLiteral("Kontrahent UE"));
    cbPlatnikVAT = box(pozostale, "cbPlatnikVAT", QStringLiteral("Podlega ew. NIP"));
    cbWWW = box(pozostale, "cbWWW", QStringLiteral("Adres www"));
    cMail = box(pozostale, "cMail", QStringLiteral("Adres e-mail"));
    cbWyroznik = box(pozostale, "cbWyroznik", QStringLiteral("Wyróżnik"));
    EOdbiorca = zmianaFlaga(pozostale, "EOdbiorca");
    EDostawca = zmianaFlaga(pozostale, "EDostawca");
    EIncydentalny = zmianaFlaga(pozostale, "EIncydentalny");
    EKontrahentUE = zmianaFlaga(pozostale, "EKontrahentUE");
    EPlatnikVAT = zmianaFlaga(pozostale, "EPlatnikVAT");
    EWWW = zmianaWartosc(pozostale, "EWWW");
    EMail = zmianaWartosc(pozostale, "EMail");
    EWyroznik = zmianaWartosc(pozostale, "EWyroznik");
    row(pozostale, cbOdbiorca, EOdbiorca);
    row(pozostale, cbDostawca, EDostawca);
    row(pozostale, cbIncydentalny, EIncydentalny);
    row(pozostale, cbKontrahentUE, EKontrahentUE);
    row(pozostale, cbPlatnikVAT, EPlatnikVAT);
    row(pozostale, cbWWW, EWWW);
    row(pozostale, cMail, EMail);
    row(pozostale, cbWyroznik, EWyroznik);

    Pola = {cbNazwaPelna,     cbNazwa,          cbNIP,         cbREGON,      cbPESEL,        cbUwagi,
            cbKraj,           cbKod,            cbWojewodztwo, cbMiejscowosc, cbUlicaLokal,  cbKrajKor,
            cbKodKor,         cbWojewodztwoKor, cbMiejscowoscKor, cbUlicaLokalKor, cbOdbiorca, cbDostawca,
            cbIncydentalny,   cbPlatnikVAT,     cbKontrahentUE, cbWWW,        cMail,          cbWyroznik};
    static_assert(std::tuple_size_v<decltype(Pola)> == pzLiczbaPol);

    btnZaznaczWszystko = new QPushButton(QStringLiteral("Zaznacz &wszystko"), strona);
    btnZaznaczWszystko->setObjectName(QStringLiteral("btnZaznaczWszystko"));
    btnUsunZaznaczone = new QPushButton(QStringLiteral("&Usuń wszystkie zaznaczenia"), strona);
    btnUsunZaznaczone->setObjectName(QStringLiteral("btnUsunZaznaczone"));
    connect(btnZaznaczWszystko, &QPushButton::clicked, this, &TFZmianaDanychKontrahenta::btnZaznaczWszystkoClick);
    connect(btnUsunZaznaczone, &QPushButton::clicked, this, &TFZmianaDanychKontrahenta::btnUsunZaznaczoneClick);

    auto* stronaLayout = new QGridLayout(strona);
    stronaLayout->addWidget(glowne, 0, 0);
    stronaLayout->addWidget(adres, 1, 0);
    stronaLayout->addWidget(adresKor, 2, 0);
    stronaLayout->addWidget(pozostale, 0, 1, 3, 1);
    auto* zaznaczenia = new QHBoxLayout;
    zaznaczenia->addWidget(btnZaznaczWszystko);
    zaznaczenia->addWidget(btnUsunZaznaczone);
    zaznaczenia->addStretch(1);
    stronaLayout->addLayout(zaznaczenia, 3, 0, 1, 2);

    FT = new QTreeWidget(lista);
    FT->setObjectName(QStringLiteral("FT"));
    FT->setColumnCount(int(std::size(kZmianaKolumny)));
    QStringList captions;
    for (const ZmianaKolumna& k : kZmianaKolumny)
        captions << QString::fromUtf8(k.caption);
    FT->setHeaderLabels(captions);
    // The e-mail column is shown right after the REGON.
    FT->header()->moveSection(19, 3);
    FT->setAllColumnsShowFocus(true);
    FT->installEventFilter(this);
    connect(FT, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int column) {
        if (column == 0 && !m_settingStates) nodeChanged(node);
    });
    (new QVBoxLayout(lista))->addWidget(FT);

    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setEnabled(false);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(BOK);
    przyciski->addWidget(BAnuluj);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(przyciski);
    setFixedSize(sizeHint().expandedTo(QSize(900, 560)));
}

TFZmianaDanychKontrahenta::~TFZmianaDanychKontrahenta() = default;

void TFZmianaDanychKontrahenta::EnableOKButton()
{
    bool any = false;
    for (const QCheckBox* box : Pola)
        any = any || box->isChecked();
    BOK->setEnabled(any);
}

void TFZmianaDanychKontrahenta::btnZaznaczWszystkoClick()
{
    ZaznaczWszystko(true);
}

void TFZmianaDanychKontrahenta::btnUsunZaznaczoneClick()
{
    ZaznaczWszystko(false);
}

void TFZmianaDanychKontrahenta::ZaznaczWszystko(bool on)
{
    for (QCheckBox* box : Pola)
        box->setChecked(on);
    EnableOKButton();
}

int TFZmianaDanychKontrahenta::Stan(const QTreeWidgetItem* node)
{
    switch (node->checkState(0)) {
    case Qt::Checked:
        return StanZaznaczony;
    case Qt::PartiallyChecked:
        return StanCzesciowy;
    default:
        return StanNiezaznaczony;
    }
}

void TFZmianaDanychKontrahenta::UstawStan(QTreeWidgetItem* node, int state)
{
    node->setCheckState(0, state == StanZaznaczony  ? Qt::Checked
                           : state == StanCzesciowy ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
}

void TFZmianaDanychKontrahenta::WczytajListe(const QString& nip)
{
    TWaitCursor wait;
    NIPCyfry = KontrahentCyfryNIP(nip);
    setWindowTitle(QStringLiteral("Grupowa zmiana danych kontrahenta o numerze NIP ") + nip);
    m_settingStates = true;
    FT->clear();
    // The nodes are made apart from the tree and handed to it at once.
    QList<QTreeWidgetItem*> groups;
    QTreeWidgetItem* group = nullptr;
    bool groupMatches = false;
    int widest = 0;
    const QFontMetrics metrics(FT->font());
    QHash<QChar, int> widths;
    dormo::db::Recordset rows = DataM->BrowseConnection->ExecProc(QStringLiteral("KP_ListaKontrahentow"),
                                                                  {NIPCyfry, TAktualnyUzytkownik::ID});
    std::vector<int> columns;
    for (const ZmianaKolumna& k : kZmianaKolumny)
        columns.push_back(rows->ColumnIndex(QString::fromLatin1(k.column)));
    const int typ = rows->ColumnIndex(QStringLiteral("TYP"));
    const int idKontrahenta = rows->ColumnIndex(QStringLiteral("ID_KONTRAHENTA"));
    const int idFirmy = rows->ColumnIndex(QStringLiteral("ID_FIRMY"));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const bool isGroup = rows->Value(typ).toInt() == 0;
        auto* node = new QTreeWidgetItem;
        if (isGroup) {
            groups << node;
            group = node;
            QVariantMap values;
            for (std::size_t i = 0; i < columns.size(); ++i)
                values.insert(QString::fromLatin1(kZmianaKolumny[i].column), rows->Value(columns[i]));
            groupMatches = DaneZgodne(values);
        } else {
            if (group)
                group->addChild(node);
            else
                groups << node;
            node->setData(0, RolaKontrahenta, rows->Value(idKontrahenta).toInt());
            node->setData(0, RolaFirmy, rows->Value(idFirmy).toInt());
        }
        // Groups show every column; records their name and the columns up to the address.
        const int shown = isGroup ? int(columns.size()) : kZmianaPierwszaFlaga;
        for (int i = 0; i < shown; ++i) {
            const QVariant value = rows->Value(columns[std::size_t(i)]);
            node->setText(i, i >= kZmianaPierwszaFlaga && i <= kZmianaOstatniaFlaga ? zmianaTakNie(value)
                                                                                   : value.toString());
        }
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        UstawStan(node, (group && groupMatches) ? StanZaznaczony : StanNiezaznaczony);
        widest = std::max(widest, zmianaSzerokosc(metrics, widths, node->text(0)));
    }
    FT->addTopLevelItems(groups);
    for (QTreeWidgetItem* node : groups)
        node->setExpanded(true);
    FT->setColumnWidth(0, widest + 60);
    m_settingStates = false;
}

bool TFZmianaDanychKontrahenta::DaneZgodne(const QVariantMap& row) const
{
    const auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
    const auto flag = [&row](const char* column, const QLabel* label) {
        return (row.value(QString::fromLatin1(column)).toInt() != 0) == (label->text() == u"TAK");
    };
    // The street of the main address, the remarks, the mark and the incidental flag do not count.
    return text("NAZWA_PELNA") == ENazwaPelna->text() && text("NAZWA") == ENazwaSkrocona->text() &&
           text("REGON") == EREGON->text() && text("PESEL") == EPESEL->text() &&
           text("SYM_KRAJU") == ESymbolKraju->text() && text("Wojewodztwo") == EWojewodztwo->text() &&
           text("KOD_POCZTOWY") == EKodPocztowy->text() && text("MIEJSCOWOSC") == EMiejscowosc->text() &&
           text("SYM_KRAJU_KOR") == ESymbolKrajuKor->text() && text("Wojewodztwo_KOR") == EWojewodztwoKor->text() &&
           text("KOD_POCZTOWY_KOR") == EKodPocztowyKor->text() && text("MIEJSCOWOSC_KOR") == EMiejscowoscKor->text() &&
           text("ULICA_LOKAL_KOR") == EUlicaLokalKor->text() && flag("KONTRAHENTUE", EKontrahentUE) &&
           flag("ODBIORCA", EOdbiorca) && flag("DOSTAWCA", EDostawca) && flag("PLATNIK_VAT", EPlatnikVAT) &&
           text("ADRES_WWW") == EWWW->text() && text("ADRES_Email") == EMail->text();
}

void TFZmianaDanychKontrahenta::UstawStanRodzica(QTreeWidgetItem* node)
{
    const bool before = m_settingStates;
    m_settingStates = true;
    if (!node->parent()) {
        const int state = Stan(node);
        {
            // One repaint for the whole group rather than a change signal per record.
            const QSignalBlocker quiet(FT->model());
            for (int i = 0; i < node->childCount(); ++i)
                UstawStan(node->child(i), state);
        }
        FT->viewport()->update();
    } else {
        QTreeWidgetItem* group = node->parent();
        bool ticked = false;
        bool unticked = false;
        for (int i = 0; i < group->childCount(); ++i) {
            const int state = Stan(group->child(i));
            ticked = ticked || state == StanZaznaczony;
            unticked = unticked || state == StanNiezaznaczony;
        }
        UstawStan(group, ticked && unticked ? StanCzesciowy : ticked ? StanZaznaczony : StanNiezaznaczony);
    }
    m_settingStates = before;
}

void TFZmianaDanychKontrahenta::nodeChanged(QTreeWidgetItem* node)
{
    // A click on a group's box may leave it partly ticked: a click ticks or clears it whole.
    if (!node->parent() && Stan(node) == StanCzesciowy) {
        m_settingStates = true;
        UstawStan(node, StanZaznaczony);
        m_settingStates = false;
    }
    UstawStanRodzica(node);
}

void TFZmianaDanychKontrahenta::FTKeyDown()
{
    QTreeWidgetItem* node = FT->currentItem();
    if (!node) return;
    m_settingStates = true;
    UstawStan(node, Stan(node) == StanZaznaczony ? StanNiezaznaczony : StanZaznaczony);
    m_settingStates = false;
    UstawStanRodzica(node);
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : FT->indexOfTopLevelItem(node);
    QTreeWidgetItem* next = parent ? parent->child(index + 1) : FT->topLevelItem(index + 1);
    if (next) {
        FT->setCurrentItem(next);
    } else {
        FT->clearSelection();
        FT->setCurrentItem(nullptr);
    }
}

bool TFZmianaDanychKontrahenta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FT && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        FTKeyDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
