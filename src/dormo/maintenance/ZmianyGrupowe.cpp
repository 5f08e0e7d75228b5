#include "dormo/maintenance/ZmianyGrupowe.h"

#include <map>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/maintenance/OpcjeUzupelnianiaUwag.h"
#include "dormo/maintenance/ZmianaKodowGTU.h"
#include "dormo/maintenance/ZmianaKoduKraju.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"

namespace {

constexpr int kEntriesKind = 8;
constexpr int kContractorKind = 4;
constexpr int kBillsKind = 121;
constexpr int kPayrollListsKind = 47;
constexpr int kItemsKind = 186;

const char* const kNodeTexts[TFZmianyGrupowe::OptionCount] = {
    "<u>1</u>) Pola uwag",     "<u>2</u>) Kody transakcji VAT", "<u>3</u>) Numery NIP, kody krajów",
    "<u>4</u>) Przedmiot opodatkowania VAT", "<u>5</u>) Daty", "<u>6</u>) Zapisy w księdze",
    "<u>7</u>) IOSS,OSS",      "<u>8</u>) Inne"};

const char* const kPageCaptions[TFZmianyGrupowe::OptionCount] = {
    "&1) Pola uwag",           "&2) Kody transakcji VAT", "&3) Kody krajów w numerach NIP",
    "&4) Przedmiot opodatkowania VAT", "&5) Daty", "6) Zapisy w księdze", "&7) IOSS,OSS", "&8) Inne"};

const QStringList kYesNo{QStringLiteral("Bez zmian"), QStringLiteral("Nie"), QStringLiteral("Tak")};

std::map<int, TFZmianyGrupowe::TZmianaZapisow>& entriesChanges()
{
    static std::map<int, TFZmianyGrupowe::TZmianaZapisow> changes;
    return changes;
}

// Colours written as numbers whose low byte is red, then green, then blue.
QColor bgr(unsigned value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The option tree's node texts are HTML: the digit of each node underlined, as its Alt key.
class HtmlNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString html = o.text;
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
        QTextDocument document;
        document.setDefaultFont(o.font);
        document.setHtml(html);
        painter->save();
        painter->translate(textRect.left(), textRect.top() + (textRect.height() - document.size().height()) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, o.palette.color((o.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                                     : QPalette::Text));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }
};

// The preview of the marked entries: both registers' views, each branch restricted to the
// current company and the marked keys (so each reads only those rows), an entry of an OSS or
// IOSS register from its own view. Every column has the same type in both branches (a constant,
// a null or an expression cast to the other branch's column type): SQLite merges the branches
// then, each read in key order up to the page's end, where columns of differing affinity make
// it read every marked entry of both and sort them for the page.
const QString kPreviewSql = QStringLiteral(
    "select * from ("
    "select ID, DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, KONTRAHENT_NAZWA, "
    "cast(coalesce(KONTRAHENT_KOD_KRAJU || ' ', '') || replace(coalesce(KONTRAHENT_NIP, ''), 'N:', '') as varchar) as NIP, "
    "RODZAJ_TRANSAKCJI_HANDLOWEJ as KOD_VAT, cast('PLN' as varchar(3)) as WALUTA, WARTOSC_NETTO as NETTO, WARTOSC_VAT as VAT, "
    "case when coalesce(FISKALNY, 0) = 1 then 'paragon' when coalesce(CZY_FV_DO_PAR, 0) = 1 then 'f-ra do par.' "
    "else '' end as RODZAJ, UWAGIVAT, UWAGI, PrzedmiotOpodatkowania, NieDrukujUwag, NieDrukujUwagVAT, "
    "IDDokumentuNadrzednego, coalesce(TYP_VAT, 0) as TYP_VAT, cast(null as varchar(4)) as WARIANT, "
    "cast(null as varchar(3)) as KRAJ_KONSUMPCJI, cast(null as varchar(3)) as KRAJ_ROZP_WYS, OPIS_ZDARZENIA, "
    "DATA_NALICZENIA_VAT from kp_v_rejestr_vat "
    "where id_firmy_abs = :firma and coalesce(WARIANT_WSTO, 0) = 0 and ID in (select ID from TMP_KLUCZE_ZMIAN) "
    "union all "
    "select ID, DATA_ZAPISU, NR_DOKUMENTU, NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, KONTRAHENT_NAZWA, "
    "KONTRAHENT_NIP as NIP, cast(null as varchar(500)) as KOD_VAT, SYM_WALUTY as WALUTA, WARTOSC_NETTO_WAL as NETTO, "
    "WARTOSC_VAT_WAL as VAT, null as RODZAJ, UWAGIVAT, UWAGI, cast(null as varchar(100)) as PrzedmiotOpodatkowania, "
    "cast(null as integer) as NieDrukujUwag, NieDrukujUwagVAT, IDDokumentuNadrzednego, null as TYP_VAT, "
    "cast(case WARIANT_WSTO when 1 then 'IOSS' when 2 then 'OSS' end as varchar(4)) as WARIANT, KRAJ_KONSUMPCJI, "
    "KRAJ_ROZP_WYS, OPIS_ZDARZENIA, DATA_NALICZENIA_VAT from KP_V_REJESTR_VAT_UE "
    "where id_firmy_abs = :firma and coalesce(WARIANT_WSTO, 0) > 0 and ID in (select ID from TMP_KLUCZE_ZMIAN)"
    ") A");

const QString kContractorsPreviewSql = QStringLiteral(
    "select ID_KONTRAHENTA, NAZWA, NIP, SYM_KRAJU, "
    "case when coalesce(ODBIORCA, 0) = 1 then 'TAK' else 'NIE' end as Odbiora, "
    "case when coalesce(DOSTAWCA, 0) = 1 then 'TAK' else 'NIE' end as Dostawca, "
    "case when coalesce(PLATNIK_VAT, 0) = 1 then 'TAK' else 'NIE' end as EwidencjaNIP, "
    "case when coalesce(KontrahentUE, 0) = 1 then 'TAK' else 'NIE' end as KontrahentUE, "
    "case when coalesce(KP_PLATNIK_VAT, 0) = 1 then 'TAK' else 'NIE' end as CzynnyPodatnikVAT from KONTRAHENT");

TADOConnection& browseConnection()
{
    if (!DataM || !DataM->BrowseConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->BrowseConnection;
}

TADOConnection& editConnection()
{
    if (!DataM || !DataM->EditConnection) throw EQuenta(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

QWidget* page(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* widget = new QWidget(pages);
    widget->setObjectName(QLatin1String(name));
    pages->addTab(widget, caption);
    return widget;
}

TInfoBoxFr* infoBox(QWidget* parent, const char* name)
{
    auto* box = new TInfoBoxFr(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TRadioGroupZmian::TRadioGroupZmian(QWidget* parent, const char* name, const QString& title, const QStringList& items)
    : QWidget(parent)
    , Box(new QGroupBox(title, this))
    , m_group(new QButtonGroup(this))
{
    setObjectName(QLatin1String(name));
    Box->setObjectName(QLatin1String(name) + QStringLiteral("Box"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Box);
    auto* layout = new QVBoxLayout(Box);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, Box);
        m_group->addButton(button, int(Items.size()));
        Items << button;
        layout->addWidget(button);
    }
    SetItemIndex(0);
}

int TRadioGroupZmian::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroupZmian::SetItemIndex(int index)
{
    if (index >= 0 && index < Items.size()) Items[index]->setChecked(true);
}

TFZmianyGrupowe::TFZmianyGrupowe(QWidget* owner)
    : TFFormatka(owner)
{
    build(PageZapisy);
}

TFZmianyGrupowe::TFZmianyGrupowe(QWidget* owner, const QString& selection, int page)
    : TFFormatka(owner)
    , Selection(selection)
    , Page(page)
{
    build(page);
}

void TFZmianyGrupowe::build(int startPage)
{
    Page = startPage;
    setObjectName(QStringLiteral("FZmianyGrupowe"));
    setWindowTitle(QStringLiteral("Zmiany grupowe"));
    LName->setText(QStringLiteral("Zmiany grupowe"));
    BOK->setText(QStringLiteral("Wykonaj"));
    BAnuluj->setText(QStringLiteral("Zamknij"));
    SetSizeable(true);
    auto* layout = new QVBoxLayout(Client);
    pcAll = new QTabWidget(Client);
    pcAll->setObjectName(QStringLiteral("pcAll"));
    layout->addWidget(pcAll);
    pcAll->addTab(buildEntriesPage(), QStringLiteral("Księga i rejestry"));
    pcAll->addTab(buildContractorsPage(), QStringLiteral("Kontrahenci"));
    pcAll->addTab(buildBillsPage(), QStringLiteral("Rachunki do umów"));
    pcAll->addTab(buildPayrollListsPage(), QStringLiteral("Listy płac"));
    pcAll->addTab(buildItemsPage(), QStringLiteral("Pozycje dowodów wewnętrznych"));
    HidePageTabs(pcAll);
    HidePageTabs(pcZmianyGrupowe);
    pcAll->setCurrentIndex(Page);
}

QWidget* TFZmianyGrupowe::buildEntriesPage()
{
    auto* entries = new QWidget(pcAll);
    entries->setObjectName(QStringLiteral("tbKsiegaRejestr"));
    auto* layout = new QVBoxLayout(entries);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* treeColumn = new QVBoxLayout;
    top->addLayout(treeColumn);
    lbListaOpcji = new QLabel(QStringLiteral("Lista opcji"), entries);
    lbListaOpcji->setObjectName(QStringLiteral("lbListaOpcji"));
    lbListaOpcji->setAutoFillBackground(true);
    {
        QPalette palette = lbListaOpcji->palette();
        palette.setColor(QPalette::Window, bgr(TInfoBoxFr::BrushColour));
        lbListaOpcji->setPalette(palette);
    }
    treeColumn->addWidget(lbListaOpcji);
    ftDrzewoOpcji = new QTreeWidget(entries);
    ftDrzewoOpcji->setObjectName(QStringLiteral("ftDrzewoOpcji"));
    ftDrzewoOpcji->setHeaderHidden(true);
    ftDrzewoOpcji->setRootIsDecorated(false);
    ftDrzewoOpcji->setItemDelegate(new HtmlNodeDelegate(ftDrzewoOpcji));
    ftDrzewoOpcji->setMinimumWidth(240);
    for (int tag = 0; tag < OptionCount; ++tag) {
        auto* node = new QTreeWidgetItem(ftDrzewoOpcji, QStringList{QString::fromUtf8(kNodeTexts[tag])});
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
    }
    treeColumn->addWidget(ftDrzewoOpcji, 1);

    pcZmianyGrupowe = new QTabWidget(entries);
    pcZmianyGrupowe->setObjectName(QStringLiteral("pcZmianyGrupowe"));
    top->addWidget(pcZmianyGrupowe, 1);
    const char* const pageNames[OptionCount] = {"tsUwagi", "tsKody",  "tsNIP",    "tsPrzedmiot",
                                                "tsDaty",  "tsKsiega", "tsIOSSOSS", "tsInne"};
    QList<QVBoxLayout*> pageLayouts;
    for (int tag = 0; tag < OptionCount; ++tag) {
        QWidget* option = page(pcZmianyGrupowe, pageNames[tag], OptionCaption(tag));
        auto* optionLayout = new QVBoxLayout(option);
        auto* caption = new QLabel(QString(OptionCaption(tag)).remove(u'&'), option);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        optionLayout->addWidget(caption);
        pageLayouts << optionLayout;
    }
    ibUwagi = infoBox(entries, "ibUwagi");
    pageLayouts[0]->addWidget(ibUwagi);
    UstalRodzTransHandl = new TFUstalRodzTransHandl(entries);
    pageLayouts[1]->addWidget(UstalRodzTransHandl);
    buildEntryOptions(pageLayouts);
    buildOssOptions(pageLayouts[6]);
    ibKody = infoBox(entries, "ibKody");
    pageLayouts[1]->addWidget(ibKody);
    ibNIP = infoBox(entries, "ibNIP");
    pageLayouts[2]->addWidget(ibNIP);
    ibPrzedmiot = infoBox(entries, "ibPrzedmiot");
    pageLayouts[3]->addWidget(ibPrzedmiot);
    ibDaty = infoBox(entries, "ibDaty");
    pageLayouts[4]->addWidget(ibDaty);
    ibKsiega = infoBox(entries, "ibKsiega");
    pageLayouts[5]->addWidget(ibKsiega);
    for (QVBoxLayout* optionLayout : pageLayouts)
        optionLayout->addStretch(1);

    dsZaznaczone = new TWFADODataSet(this);
    dsZaznaczone->setObjectName(QStringLiteral("dsZaznaczone"));
    dbZaznaczone = new TWFDBGrid(entries);
    dbZaznaczone->setObjectName(QStringLiteral("dbZaznaczone"));
    dbZaznaczone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const std::pair<const char*, const char*> columns[] = {
        {"NR_DOKUMENTU", "Nr dokumentu"}, {"NR_ZAPISU_KSIEGI", "Nr księgi"}, {"NR_ZAPISU_REJESTRU", "Nr VAT"},
        {"KONTRAHENT_NAZWA", "Kontrahent"}, {"NIP", "NIP"}, {"KOD_VAT", "Kod RTH"}, {"WALUTA", "Waluta"},
        {"NETTO", "Netto"}, {"VAT", "VAT"}, {"RODZAJ", "Rodzaj"}, {"UWAGI", "Uwagi KP"}, {"UWAGIVAT", "Uwagi VAT"},
        {"PrzedmiotOpodatkowania", "Przedm. opod."}, {"WARIANT", "Wariant WSTO"},
        {"KRAJ_KONSUMPCJI", "Kraj konsumpcji"}, {"KRAJ_ROZP_WYS", "Kraj rozp. wys."},
        {"OPIS_ZDARZENIA", "Opis zdarzenia"}, {"DATA_NALICZENIA_VAT", "Data VAT"}};
    for (const auto& [field, title] : columns)
        dbZaznaczone->AddCol(QString::fromUtf8(field), QString::fromUtf8(title), 100);
    for (const char* amount : {"NETTO", "VAT"})
        dbZaznaczone->SetColumnFormat(QLatin1String(amount), QStringLiteral("#,##0.00"));
    dbZaznaczone->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        dbZaznaczoneDrawColumnCell(grid, column, text, rect, canvas);
    };
    layout->addWidget(dbZaznaczone, 1);

    connect(ftDrzewoOpcji, &QTreeWidget::currentItemChanged, this, [this] { ftDrzewoOpcjiSelectedChanged(); });
    connect(ftDrzewoOpcji, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_settingState) return;
        const int tag = ftDrzewoOpcji->indexOfTopLevelItem(item);
        const bool ticked = item->checkState(0) == Qt::Checked;
        // A click has already changed the box: a refused tick puts it back.
        if (ticked && !ftDrzewoOpcjiStateChanging(tag, true)) {
            m_settingState = true;
            item->setCheckState(0, Qt::Unchecked);
            m_settingState = false;
        }
    });
    ftDrzewoOpcji->installEventFilter(this);
    return entries;
}

QWidget* TFZmianyGrupowe::buildContractorsPage()
{
    auto* contractors = new QWidget(pcAll);
    contractors->setObjectName(QStringLiteral("tbKontrahent"));
    auto* layout = new QVBoxLayout(contractors);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* countryColumn = new QVBoxLayout;
    top->addLayout(countryColumn);
    auto* countryCaption = new QLabel(QStringLiteral("Kod kraju"), contractors);
    countryColumn->addWidget(countryCaption);
    cbListaKrajowKontrahenta = new QComboBox(contractors);
    cbListaKrajowKontrahenta->setObjectName(QStringLiteral("cbListaKrajowKontrahenta"));
    countryCaption->setBuddy(cbListaKrajowKontrahenta);
    countryColumn->addWidget(cbListaKrajowKontrahenta);
    rgKodKraju = new TRadioGroupZmian(contractors, "rgKodKraju", QStringLiteral("  Kod kraju "),
                                      {QStringLiteral("pozostaw bez zmian"), QStringLiteral("wstaw"), QStringLiteral("usuń"),
                                       QStringLiteral("usuń wszystkie")});
    // Room for the longest caption the chosen code gives its items.
    rgKodKraju->setMinimumWidth(rgKodKraju->fontMetrics().horizontalAdvance(QStringLiteral("wstaw (lub zamień) na kod 'DE'")) + 60);
    countryColumn->addWidget(rgKodKraju);
    countryColumn->addStretch(1);
    rgOdbiorca = new TRadioGroupZmian(contractors, "rgOdbiorca", QStringLiteral("Odbiorca"), kYesNo);
    rgDostawca = new TRadioGroupZmian(contractors, "rgDostawca", QStringLiteral("Dostawca"), kYesNo);
    rgPodlegaNIP = new TRadioGroupZmian(contractors, "rgPodlegaNIP", QStringLiteral("Podlega ewidencji NIP"), kYesNo);
    rgKontrahentUE = new TRadioGroupZmian(contractors, "rgKontrahentUE", QStringLiteral("Kontrahent UE"), kYesNo);
    rgCzynnyVAT = new TRadioGroupZmian(contractors, "rgCzynnyVAT", QStringLiteral("Czynny podatnik VAT"), kYesNo);
    for (TRadioGroupZmian* group : {rgOdbiorca, rgDostawca, rgPodlegaNIP, rgKontrahentUE, rgCzynnyVAT})
        top->addWidget(group, 0, Qt::AlignTop);
    top->addStretch(1);

    dsKontrahenci = new TWFADODataSet(this);
    dsKontrahenci->setObjectName(QStringLiteral("dsKontrahenci"));
    dbKontrahenci = new TWFDBGrid(contractors);
    dbKontrahenci->setObjectName(QStringLiteral("dbKontrahenci"));
    dbKontrahenci->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const std::pair<const char*, const char*> columns[] = {
        {"NAZWA", "NAZWA"}, {"NIP", "NIP"}, {"SYM_KRAJU", "Symbol kraju"}, {"Odbiora", "Odbiora"},
        {"Dostawca", "Dostawca"}, {"EwidencjaNIP", "Ewidencja NIP"}, {"KontrahentUE", "Kontrahent UE"},
        {"CzynnyPodatnikVAT", "Czynny podatnik VAT"}};
    for (const auto& [field, title] : columns)
        dbKontrahenci->AddCol(QString::fromUtf8(field), QString::fromUtf8(title), 110);
    layout->addWidget(dbKontrahenci, 1);
    connect(cbListaKrajowKontrahenta, &QComboBox::currentTextChanged, this, [this] { cbListaKrajowKontrahentaChange(); });
    return contractors;
}

QString TFZmianyGrupowe::OptionCaption(int tag)
{
    return tag >= 0 && tag < OptionCount ? QString::fromUtf8(kPageCaptions[tag]) : QString();
}

void TFZmianyGrupowe::SetSelection(const QString& selection)
{
    if (selection == Selection) return;
    Selection = QString(selection).remove(u'(').remove(u')');
}

QList<int> TFZmianyGrupowe::Keys() const
{
    return Dormos::ParseIdList(Selection);
}

QTreeWidgetItem* TFZmianyGrupowe::Node(int tag) const
{
    return ftDrzewoOpcji->topLevelItem(tag);
}

bool TFZmianyGrupowe::IsTicked(int tag) const
{
    QTreeWidgetItem* node = Node(tag);
    return node && node->checkState(0) == Qt::Checked;
}

void TFZmianyGrupowe::SetTicked(int tag, bool ticked)
{
    QTreeWidgetItem* node = Node(tag);
    if (!node || IsTicked(tag) == ticked) return;
    if (ticked && !ftDrzewoOpcjiStateChanging(tag, true)) return;
    m_settingState = true;
    node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    m_settingState = false;
}

bool TFZmianyGrupowe::ftDrzewoOpcjiStateChanging(int tag, bool ticking)
{
    if (tag != 1 || !ticking || !MixedVatKinds) return true;
    return MsgBoxYesNo(QStringLiteral(
        "UWAGA!\nNie wszystkim zaznaczonym zapisom można przypisać te same kody rodzajów transakcji handlowych!\n"
        "Operację zmiany kodów transakcji handlowych zaleca się wykonać z poziomu rejestrów VAT.\nCzy kontynuować?"));
}

void TFZmianyGrupowe::ftDrzewoOpcjiSelectedChanged()
{
    QTreeWidgetItem* node = ftDrzewoOpcji->currentItem();
    if (node) pcZmianyGrupowe->setCurrentIndex(ftDrzewoOpcji->indexOfTopLevelItem(node));
}

bool TFZmianyGrupowe::FormKeyDown(QKeyEvent* event)
{
    if (Page == PageZapisy && event->type() == QEvent::KeyPress) {
        const int key = event->key();
        if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
            const int digit = key - Qt::Key_0;
            const int shown = std::min(digit - 1, OptionCount - 1);
            if (shown < 0) {
                // Alt+0: no option page and no node.
                pcZmianyGrupowe->setCurrentIndex(-1);
                ftDrzewoOpcji->setCurrentItem(nullptr);
                for (int i = 0; i < pcZmianyGrupowe->count(); ++i)
                    pcZmianyGrupowe->widget(i)->hide();
            } else {
                pcZmianyGrupowe->setCurrentIndex(shown);
                pcZmianyGrupowe->currentWidget()->show();
                ftDrzewoOpcji->setCurrentItem(Node(shown));
            }
            return true;
        }
    }
    return TFFormatka::FormKeyDown(event);
}

bool TFZmianyGrupowe::eventFilter(QObject* watched, QEvent* event)
{
    // Space in the tree toggles the selected node, through the same question as a click.
    if (watched == ftDrzewoOpcji && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && ftDrzewoOpcji->currentItem()) {
            const int tag = ftDrzewoOpcji->indexOfTopLevelItem(ftDrzewoOpcji->currentItem());
            RunHandler([&] { SetTicked(tag, !IsTicked(tag)); });
            return true;
        }
    }
    return TFFormatka::eventFilter(watched, event);
}

void TFZmianyGrupowe::FillCountries(QComboBox* list)
{
    list->clear();
    const auto rows = browseConnection().Query(
        QStringLiteral("select SYM_KRAJU || ' : ' || NAZWA as S from KRAJE where coalesce(SYM_KRAJU, '') <> '' "
                       "order by NAZWA"));
    for (; rows && !rows->AtEnd(); rows->Next())
        list->addItem(rows->Value(0).toString());
    list->setCurrentIndex(list->findText(QStringLiteral("PL : Polska")));
}

QString TFZmianyGrupowe::CountryCode(const QComboBox* list)
{
    const QString text = list->currentText();
    return text.size() > 1 ? text.left(2) : QString();
}

void TFZmianyGrupowe::RelabelCountryItems(TRadioGroupZmian* group, const QString& code)
{
    if (code.isEmpty()) return;
    group->Items[1]->setText(QStringLiteral("wstaw (lub zamień) na kod '") + code + u'\'');
    group->Items[2]->setText(QStringLiteral("usuń kod '") + code + u'\'');
}

QString TFZmianyGrupowe::chosenCountry() const
{
    return CountryCode(cbListaKrajowKontrahenta);
}

void TFZmianyGrupowe::cbListaKrajowKontrahentaChange()
{
    RelabelCountryItems(rgKodKraju, chosenCountry());
}

void TFZmianyGrupowe::DoShow()
{
    TFFormatka::DoShow();
    if (m_prepared) return;
    m_prepared = true;
    RunHandler([this] { PreparePage(); });
}

void TFZmianyGrupowe::PreparePage()
{
    pcAll->setCurrentIndex(Page);
    if (Page == PageKontrahenci) {
        FillCountries(cbListaKrajowKontrahenta);
        cbListaKrajowKontrahentaChange();
        dsKontrahenci->SetConnection(&browseConnection());
        dsKontrahenci->SqlSource = kContractorsPreviewSql;
        dsKontrahenci->SqlMainID = QStringLiteral("ID_KONTRAHENTA");
        dsKontrahenci->SqlOrder = QStringLiteral("NAZWA");
        openPreview();
        return;
    }
    if (Page != PageZapisy) {
        prepareSmallPage();
        return;
    }
    for (int tag = 0; tag < OptionCount; ++tag)
        Node(tag)->setData(0, Qt::UserRole, tag);
    Node(OptionCount - 1)->setHidden(true);
    const QDate codesDate = UstalRodzTransHandl->Data.Date();
    ibKody->SetMessage(
        QStringLiteral("Uwaga"),
        QStringLiteral("1,Lista kodów transakcji VAT do wyboru aktualna na dzień ") + codesDate.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral("\r\n\r\n2.Kolorem zaznaczono kody dokumentów VAT podrzędnych, które nie zostaną zmienione. Ich "
                           "zmian należy dokonywać z poziomu dokumentu głównego (w księdze)\r\n\r\n3.Wyszarzenie w kolumnie "
                           "kodów VAT oznacza, że dokument nie jest dokumentem VAT i nie będzie podlegał zmianom związanym "
                           "z tymi kodami (poza usunięciem kodów - np w przypadku błędnego ich przypisania)"));
    ibDaty->SetMessage(QStringLiteral("Uwaga"),
                       QStringLiteral("Niniejsza operacja zmienia wyłącznie datę księgowania lub datę obowiązku VAT w "
                                      "zależności od wyboru, pozostawiając wszystkie inne daty bez zmian."));
    ibUwagi->SetMessage(QStringLiteral("Uwaga"),
                        QStringLiteral("Wyświetlanie tekstu uwagi w kolumnie Uwagi KP oraz Uwagi VAT w kolorze szarym "
                                       "(tabela poniżej) oznacza ,\r\nże treść tych uwag nie jest widoczna na wydruku."));
    ibPrzedmiot->SetMessage(
        QStringLiteral("Uwaga"),
        QStringLiteral("Pole przedmiotu opodatkowania uzupełniane jest w kolejności metod wyżej wykazanych i wybranych przez "
                       "użytkownika tzn. jeśli nie uda się wypełnić tego pola pierwszą metodą, program przechodzi do "
                       "drugiej, a ostatecznie do trzeciej"));
    ibNIP->SetMessage(QStringLiteral("Uwaga"), QStringLiteral("Zmieniany jest WYŁĄCZNIE numer NIP w dokumencie. Nie jest "
                                                              "zmieniany przypisany do dokumentu kontrahent."));
    ibKsiega->SetMessage(QStringLiteral("Uwaga!"),
                         QStringLiteral("Zmienione zostaną tylko te zapisy, dla których taka zmiana jest dopuszczalna ze "
                                        "względu na kontraheta oraz \"kasowość\" firmy"));
    FillCountries(cbListaKrajow);
    cbListaKrajowChange();
    FillCountries(cbListaKrajowWSTO);
    FillEuVatRates();
    FillOssRegisters();
    EDataNaliczeniaVAT->setDate(std::max(QDate::currentDate(), EarliestDate()));
    pcIOSSOSS->setCurrentIndex(0);
    pcZmianyGrupowe->setCurrentIndex(0);
    ftDrzewoOpcji->setCurrentItem(Node(0));
    dsZaznaczone->SetConnection(&browseConnection());
    dsZaznaczone->SqlSource = kPreviewSql;
    dsZaznaczone->SqlMainID = QStringLiteral("ID");
    dsZaznaczone->SqlOrder = QStringLiteral("ID");
    dsZaznaczone->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    openPreview();
}

void TFZmianyGrupowe::openPreview()
{
    const std::pair<TWFDBGrid*, TWFADODataSet*> pages[] = {{dbZaznaczone, dsZaznaczone},
                                                           {dbKontrahenci, dsKontrahenci},
                                                           {dbPlaceUmowy, dsPlaceUmowy},
                                                           {dbListyPlac, dsListyPlac},
                                                           {dbPDW, dsPDW}};
    const auto [grid, data] = pages[Page];
    if (Page == PageKontrahenci)
        data->SqlMainFilter = QStringLiteral("ID_KONTRAHENTA") + Dormos::FillKeyTable(*data->Connection(), Keys());
    else
        Dormos::FillKeyTable(*data->Connection(), Keys());
    if (!grid->Initialized()) {
        grid->SetDataSet(data);
        grid->Init();
    } else {
        grid->RefreshIt();
    }
}

TFZmianyGrupowe::TKolory TFZmianyGrupowe::KoloryKomorki(int row, const QString& field, bool selectedInFocus) const
{
    TKolory colours;
    const TWFGridModel* model = dbZaznaczone->Model();
    if (!model || row < 0 || row >= model->rowCount()) return colours;
    const auto flag = [&](const char* column) { return model->Value(row, QLatin1String(column)).toInt() != 0; };
    const bool remark = (field == u"UWAGI" && flag("NieDrukujUwag")) || (field == u"UWAGIVAT" && flag("NieDrukujUwagVAT"));
    if (field == u"UWAGI" || field == u"UWAGIVAT")
        colours.Tekst = remark ? bgr(selectedInFocus ? 0xC0C0C0 : 0x808080) : (selectedInFocus ? QColor(Qt::white) : QColor(Qt::black));
    if (field == u"KOD_VAT") {
        if (flag("IDDokumentuNadrzednego"))
            colours.Tlo = bgr(0xAAAAFF);
        else if (!flag("TYP_VAT"))
            colours.Tlo = bgr(0xE6E6E6);
    }
    return colours;
}

void TFZmianyGrupowe::dbZaznaczoneDrawColumnCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect,
                                                 QPainter& canvas)
{
    if (column < 0 || column >= grid.Columns().size()) return;
    const QModelIndex index = grid.indexAt(rect.center());
    const bool selectedInFocus = grid.hasFocus() && grid.selectionModel() && grid.selectionModel()->isSelected(index);
    const TKolory colours = KoloryKomorki(index.row(), grid.Columns()[column].FieldName, selectedInFocus);
    if (colours.Tlo.isValid()) canvas.fillRect(rect, colours.Tlo);
    if (colours.Tekst.isValid() && !text.isEmpty()) {
        canvas.save();
        canvas.setPen(colours.Tekst);
        canvas.drawText(rect.adjusted(3, 0, -3, 0), int(Qt::AlignLeft | Qt::AlignVCenter), text);
        canvas.restore();
        text.clear();
    }
}

void TFZmianyGrupowe::RegisterEntriesChange(int tag, TZmianaZapisow change)
{
    entriesChanges()[tag] = std::move(change);
}

Dormos::TColumnCondition TFZmianyGrupowe::CompanyCondition()
{
    return Dormos::TColumnCondition(" and id_firmy_abs = :zmiany_firma", {{QStringLiteral("zmiany_firma"), TAktualnaFirma::ID}});
}

Dormos::TColumnCondition TFZmianyGrupowe::CompanyOf(Dormos::TSqlText condition)
{
    return Dormos::TColumnCondition(condition, {{QStringLiteral("zmiany_firma"), TAktualnaFirma::ID}});
}

int TFZmianyGrupowe::UpdateEntries(const QString& column, const Dormos::TColumnValue& value,
                                   const Dormos::TColumnCondition& extra)
{
    return Dormos::UpdateColumnChecked(kEntriesKind, column, value, false, CompanyCondition().And(extra), Keys());
}

void TFZmianyGrupowe::CheckRightsOf(int page)
{
    const int kinds[] = {kEntriesKind, kContractorKind, kBillsKind, kPayrollListsKind, kItemsKind};
    CheckObjectOperationText(kinds[page], QStringLiteral(".Edy"), -1);
}

void TFZmianyGrupowe::checkRights()
{
    CheckRightsOf(Page);
}

void TFZmianyGrupowe::checkPageNotLocked()
{
    CheckNotLocked(Page, Keys());
}

void TFZmianyGrupowe::CheckNotLocked(int page, const QList<int>& keys)
{
    // Where each page's records keep their company and their date; contractors have no period.
    struct TOkres
    {
        const char* From;
        const char* Company;
        const char* Date;
    };
    static const TOkres periods[] = {
        {"KP_ZAPIS R where R.ID", "R.id_firmy_abs", "R.DATA_ZAPISU"},
        {nullptr, nullptr, nullptr},
        {"KP_POZYCJA_LISTY_PLAC R join KP_UMOWA U on U.ID = R.ID_NAGLOWKA where R.TYP_NAGLOWKA = 2 and R.ID", "U.ID_FIRMY",
         "R.RACHUNEK_DATA"},
        {"KP_LISTA_PLAC R where R.ID", "R.ID_FIRMY", "R.DATA_LISTY"},
        {"KP_POZYCJA_DOWODU_WEWNETRZNEGO R join KP_DOWOD_WEWNETRZNY D on D.ID = R.ID_Dowodu_Wewnetrznego where R.ID",
         "D.ID_Firmy", "D.Data"},
    };
    const TOkres& period = periods[page];
    if (!period.From || CheckAccess(QString::fromLatin1(kLiftLocksRight), false, 0)) return;
    TADOConnection& db = editConnection();
    const QString in = Dormos::FillKeyTable(db, keys);
    // The months are those of the current company's marked records: another company's are never
    // changed, so their locks do not stop the run.
    const int locked =
        db.Scalar(QStringLiteral("select count(*) from ") + QLatin1String(period.From) + in + QStringLiteral(" and ") +
                      QLatin1String(period.Company) +
                      QStringLiteral(" = :firma and exists (select 1 from KP_BLOKOWANIE_OKRESOW B where B.IDFirmy = :firma "
                                     "and B.CzyFirma = 1 and B.Data = substr(") +
                      QLatin1String(period.Date) + QStringLiteral(", 1, 7) || '-01')"),
                  {{QStringLiteral("firma"), TAktualnaFirma::ID}})
            .toInt();
    if (locked > 0) throw EQuenta(TekstOkresZablokowany);
}

void TFZmianyGrupowe::BOKClick()
{
    // "Wykonaj" keeps the dialog open for a further change.
    SetModalResult(mrNone);
    if (Page == PageZapisy) {
        if (Selection.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Nie zaznaczono żadnego zapisu do zmiany"), QStringLiteral("Informacja"),
                   MB_OK | MB_ICONINFORMATION);
            throw EQuenta();
        }
        bool any = false;
        for (int tag = 0; tag < OptionCount - 1; ++tag)
            any = any || IsTicked(tag);
        if (!any) {
            MsgBox(QStringLiteral("Nie wybrano żadnego rodzaju zmiany z listy opcji"), QStringLiteral("Informacja"),
                   MB_OK | MB_ICONINFORMATION);
            throw EQuenta();
        }
        checkRights();
        for (int tag = 0; tag < OptionCount - 1; ++tag) {
            const auto change = entriesChanges().find(tag);
            if (IsTicked(tag) && change != entriesChanges().end() && change->second.Check) change->second.Check(*this);
        }
        checkPageNotLocked();
    } else if (Page == PageKontrahenci) {
        checkRights();
        const int country = rgKodKraju->ItemIndex();
        if ((country == 1 || country == 2) && chosenCountry().isEmpty())
            throw EQuenta(cbListaKrajowKontrahenta, nullptr, QStringLiteral("Nie wskazano kodu kraju."));
        if (rgPodlegaNIP->ItemIndex() == 1 && rgCzynnyVAT->ItemIndex() == 2)
            throw EQuenta(QStringLiteral("Błędna konfiguracja zmian: jeśli kontrahent jest czynnym podatnikiem VAT, musi "
                                         "podlegać ewidencji NIP."));
    } else {
        checkRights();
        if (Page == PagePozycjeDW && rbPDW->ItemIndex() == 1 && !lbPDW->currentItem())
            throw EQuenta(lbPDW, nullptr,
                          QStringLiteral("Wybierz z listy rodzaj wyróżnika dodatkowego pozycji dowodu wewnętrznego."));
        checkPageNotLocked();
    }
    try {
        ExecuteChanges();
    } catch (...) {
        // What the earlier groups changed stays: the preview shows it.
        if (Page == PageZapisy) openPreview();
        throw;
    }
    if (Page == PageZapisy) {
        openPreview();
        for (int tag = 0; tag < OptionCount; ++tag) {
            m_settingState = true;
            Node(tag)->setCheckState(0, Qt::Unchecked);
            m_settingState = false;
        }
    }
}

void TFZmianyGrupowe::ExecuteChanges()
{
    switch (Page) {
    case PageZapisy:
        changeEntries();
        break;
    case PageKontrahenci:
        ChangeContractors();
        break;
    case PageRachunki:
        ChangeBills();
        break;
    case PageListyPlac:
        ChangePayrollLists();
        break;
    case PagePozycjeDW:
        ChangeInternalDocumentItems();
        break;
    default:
        break;
    }
}

void TFZmianyGrupowe::changeEntries()
{
    // Each ticked group in its own transaction, in the order of the tags: a group that fails is
    // undone whole, the groups before it stay.
    int failed = 0;
    try {
        for (int tag = 0; tag < OptionCount - 1; ++tag) {
            if (!IsTicked(tag)) continue;
            const auto change = entriesChanges().find(tag);
            if (change == entriesChanges().end() || !change->second.Run) {
                ShowNotYetAvailable(OptionCaption(tag));
                ++failed;
                continue;
            }
            Stage = StageName(tag);
            bool done = false;
            editConnection().RunInTransaction([&](TADOConnection&) {
                done = change->second.Run(*this);
                return done;
            });
            if (!done) ++failed;
        }
    } catch (const EQuenta&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Wystąpił błąd podczas zmiany danych w zapisach.(") + Stage + QStringLiteral(")\n") +
                        e.Message);
    }
    if (failed > 0)
        MsgBox(QStringLiteral("Nie wszystkie zmiany wprowadzono: rodzajów zmian zakończonych błędem: %1.").arg(failed),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    else
        MsgBox(QStringLiteral("Zmiany wprowadzono poprawnie."), QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void TFZmianyGrupowe::ChangeContractors()
{
    const QList<int> keys = Keys();
    int failed = 0;
    const auto count = [&](int changed) {
        if (changed < 0) ++failed;
    };
    try {
        const QString code = chosenCountry();
        switch (rgKodKraju->ItemIndex()) {
        case 1:
            count(Dormos::UpdateColumnChecked(
                kContractorKind, QStringLiteral("SYM_KRAJU"), Dormos::TColumnValue::Bound(code), false,
                Dormos::TColumnCondition(" and ltrim(rtrim(coalesce(SYM_KRAJU, ''))) <> :kraj", {{QStringLiteral("kraj"), code}}),
                keys));
            break;
        case 2:
            count(Dormos::UpdateColumnChecked(
                kContractorKind, QStringLiteral("SYM_KRAJU"), Dormos::TColumnValue::Bound(QStringLiteral("")), false,
                Dormos::TColumnCondition(" and SYM_KRAJU = :kraj and ltrim(rtrim(coalesce(SYM_KRAJU, ''))) <> ''",
                                         {{QStringLiteral("kraj"), code}}),
                keys));
            break;
        case 3:
            count(Dormos::UpdateColumnChecked(kContractorKind, QStringLiteral("SYM_KRAJU"),
                                              Dormos::TColumnValue::Bound(QStringLiteral("")), false, {}, keys));
            break;
        default:
            break;
        }
        const std::pair<TRadioGroupZmian*, const char*> flags[] = {{rgOdbiorca, "ODBIORCA"},
                                                                   {rgDostawca, "DOSTAWCA"},
                                                                   {rgPodlegaNIP, "PLATNIK_VAT"},
                                                                   {rgKontrahentUE, "KontrahentUE"},
                                                                   {rgCzynnyVAT, "KP_PLATNIK_VAT"}};
        for (const auto& [group, column] : flags)
            if (group->ItemIndex() > 0)
                count(Dormos::UpdateColumnChecked(kContractorKind, QLatin1String(column),
                                                  Dormos::TColumnValue::Bound(group->ItemIndex() - 1), false, {}, keys));
    } catch (const Exception& e) {
        TADOConnection& db = editConnection();
        if (db.InTransaction()) db.RollbackTrans();
        throw Exception(QStringLiteral("Wystąpił błąd zmiany w kartotece kontrahentow.\n") + e.Message);
    }
    openPreview();
    if (failed == 0)
        MsgBox(QStringLiteral("Zmiany wprowadzono poprawnie."), QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    else
        MsgBox(QStringLiteral("Nie wszystkie zmiany wprowadzono: grup zmian zakończonych błędem: %1.").arg(failed),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

void RegisterGroupChanges()
{
    RegisterEntryGroupChanges();
    RegisterOssGroupChange();
    SetZmianyGrupoweRunner([](QWidget* owner, const TZmianyGrupoweWywolanie& call) {
        if (call.Page == TFZmianyGrupowe::PageZapisy) {
            TFZmianyGrupowe dialog(owner);
            dialog.SetSelection(call.Selection);
            dialog.MixedVatKinds = call.MixedVatKinds;
            dialog.UstalRodzTransHandl->Kierunek = static_cast<unsigned char>(call.Kierunek);
            dialog.UstalRodzTransHandl->Data = call.DataKodow;
            dialog.ShowModal();
            return;
        }
        TFZmianyGrupowe dialog(owner, call.Selection, call.Page);
        dialog.ShowModal();
    });
    SetSzybkaZmianaRunner([](QWidget* owner, const TSzybkaZmianaWywolanie& call) {
        switch (call.Rodzaj) {
        case TSzybkaZmiana::Uwagi: {
            TFOpcjeUzupelnianiaUwag dialog(owner);
            dialog.Selection = call.Selection;
            dialog.VatRemarks = call.VatRemarks;
            dialog.ShowModal();
            break;
        }
        case TSzybkaZmiana::KodyTransakcji: {
            TFZmianaKodowGTU dialog(owner);
            dialog.UstalRodzTransHandl->RodzajDokumentu = call.RodzajDokumentu;
            dialog.UstalRodzTransHandl->Data = call.DataKodow;
            dialog.Selection = QString(call.Selection).remove(u'(').remove(u')');
            dialog.ShowModal();
            break;
        }
        case TSzybkaZmiana::KodKraju: {
            TFZmianaKoduKraju dialog(owner);
            dialog.Selection = call.Selection;
            dialog.ShowModal();
            break;
        }
        }
    });
}

#include "moc_ZmianyGrupowe.cpp"
