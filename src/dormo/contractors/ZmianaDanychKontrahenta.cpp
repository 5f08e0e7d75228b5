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

// The values of the first page in the order the window shows them: group (0 main data, 1 address,
// 2 correspondence address, 3 the rest), the value's place in TPoleZmiany, the box, and the
// read-only control beside it (an edit, a label with "TAK" or "NIE", or else the remarks' memo).
using ZmianaOkno = TFZmianaDanychKontrahenta;
struct ZmianaPole
{
    int group;
    int pole;
    const char* boxName;
    const char* caption;
    QCheckBox* ZmianaOkno::*box;
    const char* valueName;
    QLineEdit* ZmianaOkno::*edit;
    QLabel* ZmianaOkno::*label;
};
// clang-format off
const ZmianaPole kZmianaPola[] = {
    {0, pzNazwaPelna, "cbNazwaPelna", "Nazwa pełna", &ZmianaOkno::cbNazwaPelna, "ENazwaPelna", &ZmianaOkno::ENazwaPelna, nullptr},
    {0, pzNazwa, "cbNazwa", "Nazwa skrócona", &ZmianaOkno::cbNazwa, "ENazwaSkrocona", &ZmianaOkno::ENazwaSkrocona, nullptr},
    {0, pzNIP, "cbNIP", "NIP", &ZmianaOkno::cbNIP, "ENIP", &ZmianaOkno::ENIP, nullptr},
    {0, pzREGON, "cbREGON", "REGON", &ZmianaOkno::cbREGON, "EREGON", &ZmianaOkno::EREGON, nullptr},
    {0, pzPESEL, "cbPESEL", "PESEL", &ZmianaOkno::cbPESEL, "EPESEL", &ZmianaOkno::EPESEL, nullptr},
    {0, pzUwagi, "cbUwagi", "Uwagi", &ZmianaOkno::cbUwagi, "EUwagi", nullptr, nullptr},
    {1, pzKraj, "cbKraj", "Symbol kraju", &ZmianaOkno::cbKraj, "ESymbolKraju", &ZmianaOkno::ESymbolKraju, nullptr},
    {1, pzKod, "cbKod", "Kod pocztowy", &ZmianaOkno::cbKod, "EKodPocztowy", &ZmianaOkno::EKodPocztowy, nullptr},
    {1, pzWojewodztwo, "cbWojewodztwo", "Województwo", &ZmianaOkno::cbWojewodztwo, "EWojewodztwo", &ZmianaOkno::EWojewodztwo, nullptr},
    {1, pzMiejscowosc, "cbMiejscowosc", "Miejscowość", &ZmianaOkno::cbMiejscowosc, "EMiejscowosc", &ZmianaOkno::EMiejscowosc, nullptr},
    {1, pzUlicaLokal, "cbUlicaLokal", "Ulica i lokal", &ZmianaOkno::cbUlicaLokal, "EUlicaLokal", &ZmianaOkno::EUlicaLokal, nullptr},
    {2, pzKrajKor, "cbKrajKor", "Symbol kraju", &ZmianaOkno::cbKrajKor, "ESymbolKrajuKor", &ZmianaOkno::ESymbolKrajuKor, nullptr},
    {2, pzKodKor, "cbKodKor", "Kod pocztowy", &ZmianaOkno::cbKodKor, "EKodPocztowyKor", &ZmianaOkno::EKodPocztowyKor, nullptr},
    {2, pzWojewodztwoKor, "cbWojewodztwoKor", "Województwo", &ZmianaOkno::cbWojewodztwoKor, "EWojewodztwoKor", &ZmianaOkno::EWojewodztwoKor, nullptr},
    {2, pzMiejscowoscKor, "cbMiejscowoscKor", "Miejscowość", &ZmianaOkno::cbMiejscowoscKor, "EMiejscowoscKor", &ZmianaOkno::EMiejscowoscKor, nullptr},
    {2, pzUlicaLokalKor, "cbUlicaLokalKor", "Ulica i lokal", &ZmianaOkno::cbUlicaLokalKor, "EUlicaLokalKor", &ZmianaOkno::EUlicaLokalKor, nullptr},
    {3, pzOdbiorca, "cbOdbiorca", "Odbiorca ", &ZmianaOkno::cbOdbiorca, "EOdbiorca", nullptr, &ZmianaOkno::EOdbiorca},
    {3, pzDostawca, "cbDostawca", "Dostawca", &ZmianaOkno::cbDostawca, "EDostawca", nullptr, &ZmianaOkno::EDostawca},
    {3, pzIncydentalny, "cbIncydentalny", "Incydentalny", &ZmianaOkno::cbIncydentalny, "EIncydentalny", nullptr, &ZmianaOkno::EIncydentalny},
    {3, pzKontrahentUE, "cbKontrahentUE", "Kontrahent UE", &ZmianaOkno::cbKontrahentUE, "EKontrahentUE", nullptr, &ZmianaOkno::EKontrahentUE},
    {3, pzPlatnikVAT, "cbPlatnikVAT", "Podlega ew. NIP", &ZmianaOkno::cbPlatnikVAT, "EPlatnikVAT", nullptr, &ZmianaOkno::EPlatnikVAT},
    {3, pzWWW, "cbWWW", "Adres www", &ZmianaOkno::cbWWW, "EWWW", &ZmianaOkno::EWWW, nullptr},
    {3, pzMail, "cMail", "Adres e-mail", &ZmianaOkno::cMail, "EMail", &ZmianaOkno::EMail, nullptr},
    {3, pzWyroznik, "cbWyroznik", "Wyróżnik", &ZmianaOkno::cbWyroznik, "EWyroznik", &ZmianaOkno::EWyroznik, nullptr},
};
// clang-format on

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

    // The values in the window's groups; each box also takes its place among Pola.
    static_assert(std::tuple_size_v<decltype(Pola)> == pzLiczbaPol);
    const char* const groupTitles[] = {"Dane główne", "Adres", "Adres do korespondencji", "Pozostałe"};
    std::array<QGroupBox*, 4> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groups[g] = new QGroupBox(QString::fromUtf8(groupTitles[g]), strona);
        new QGridLayout(groups[g]);
    }
    for (const ZmianaPole& f : kZmianaPola) {
        QGroupBox* group = groups[std::size_t(f.group)];
        auto* check = new QCheckBox(QString::fromUtf8(f.caption), group);
        check->setObjectName(QString::fromLatin1(f.boxName));
        connect(check, &QCheckBox::toggled, this, &TFZmianaDanychKontrahenta::EnableOKButton);
        this->*f.box = check;
        Pola[std::size_t(f.pole)] = check;
        QWidget* value = nullptr;
        if (f.edit) {
            auto* edit = new QLineEdit(group);
            edit->setReadOnly(true);
            value = this->*f.edit = edit;
        } else if (f.label) {
            value = this->*f.label = new QLabel(QStringLiteral("NIE"), group);
        } else {
            auto* memo = new QPlainTextEdit(group);
            memo->setMaximumHeight(48);
            memo->setReadOnly(true);
            value = EUwagi = memo;
        }
        value->setObjectName(QString::fromLatin1(f.valueName));
        if (!f.label) value->setEnabled(false);
        auto* grid = static_cast<QGridLayout*>(group->layout());
        const int r = grid->rowCount();
        grid->addWidget(check, r, 0);
        grid->addWidget(value, r, 1);
    }
    btnZaznaczWszystko = new QPushButton(QStringLiteral("Zaznacz &wszystko"), strona);
    btnZaznaczWszystko->setObjectName(QStringLiteral("btnZaznaczWszystko"));
    btnUsunZaznaczone = new QPushButton(QStringLiteral("&Usuń wszystkie zaznaczenia"), strona);
    btnUsunZaznaczone->setObjectName(QStringLiteral("btnUsunZaznaczone"));
    connect(btnZaznaczWszystko, &QPushButton::clicked, this, &TFZmianaDanychKontrahenta::btnZaznaczWszystkoClick);
    connect(btnUsunZaznaczone, &QPushButton::clicked, this, &TFZmianaDanychKontrahenta::btnUsunZaznaczoneClick);

    auto* stronaLayout = new QGridLayout(strona);
    for (int g = 0; g < 3; ++g)
        stronaLayout->addWidget(groups[std::size_t(g)], g, 0);
    stronaLayout->addWidget(groups[3], 0, 1, 3, 1);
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

#include "moc_ZmianaDanychKontrahenta.cpp"
