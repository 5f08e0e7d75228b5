#include "dormo/filters/WlasciwosciObiektu.h"

#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

constexpr int kCategoryRole = Qt::UserRole + 1;
// A row drawn in a colour of its own, which the painting of categories leaves as it is.
constexpr int kOwnColourRole = Qt::UserRole + 2;

std::map<int, TFrWlasciwosciObiektu::Filling>& fillings()
{
    static std::map<int, TFrWlasciwosciObiektu::Filling> registry;
    return registry;
}

std::map<int, TFrWlasciwosciObiektu::VerbHandler>& verbHandlers()
{
    static std::map<int, TFrWlasciwosciObiektu::VerbHandler> registry;
    return registry;
}

template <class Handler> Handler replaceIn(std::map<int, Handler>& registry, int key, Handler handler)
{
    Handler previous = registry.count(key) ? registry[key] : Handler();
    if (handler)
        registry[key] = std::move(handler);
    else
        registry.erase(key);
    return previous;
}

// The category captions at the top of the tree are in capitals; only a to z are raised, so
// captions are written with their Polish capitals in place.
QString upperLatin(const QString& caption)
{
    QString text = caption;
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return text;
}

QString money(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00")) + u' ';
}

QDateTime momentOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
    const QString text = value.toString();
    QDateTime moment = QDateTime::fromString(text.left(19), Qt::ISODate);
    if (!moment.isValid()) moment = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
    return moment;
}

} // namespace

TFrWlasciwosciObiektu::TFrWlasciwosciObiektu(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrWlasciwosciObiektu"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->setFixedSize(1, 1);
    pgTabela = new QTreeWidget(this);
    pgTabela->setObjectName(QStringLiteral("pgTabela"));
    pgTabela->setColumnCount(2);
    pgTabela->setHeaderHidden(true);
    pgTabela->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pgTabela->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(pgTabela);
    Verbs = new QLabel(this);
    Verbs->setObjectName(QStringLiteral("Verbs"));
    Verbs->setTextFormat(Qt::RichText);
    Verbs->setWordWrap(true);
    Verbs->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Verbs->setContentsMargins(4, 2, 4, 2);
    Verbs->hide();
    layout->addWidget(Verbs);
    connect(Verbs, &QLabel::linkActivated, this, [this](const QString& link) { pgTabelaVerbClick(link.toInt()); });
    ppMenu = new QMenu(this);
    ppMenu->setObjectName(QStringLiteral("ppMenu"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(350);
    Timer->setSingleShot(false);
    connect(Timer, &QTimer::timeout, this, &TFrWlasciwosciObiektu::TimerTimer);
    connect(pgTabela, &QTreeWidget::currentItemChanged, this, [this] { SelectionMoved = true; });
    connect(pgTabela, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ppMenu->popup(pgTabela->viewport()->mapToGlobal(at)); });
    connect(ppMenu, &QMenu::triggered, this, &TFrWlasciwosciObiektu::ToggleCategory);
    connect(pgTabela, &QTreeWidget::itemExpanded, this, &TFrWlasciwosciObiektu::FillRows);
    // A new panel loads once, a moment after it is made, if it is shown by then.
    Timer->start();
}

TFrWlasciwosciObiektu* TFrWlasciwosciObiektu::DolaczDoListy(QWidget* owner, QSplitter* splitter, QToolButton* button)
{
    auto* panel = new TFrWlasciwosciObiektu(owner);
    splitter->addWidget(panel);
    panel->hide();
    button->setCheckable(true);
    button->show();
    return panel;
}

TFrWlasciwosciObiektu::Filling TFrWlasciwosciObiektu::RegisterFilling(int objectType, Filling filling)
{
    return replaceIn(fillings(), objectType, std::move(filling));
}

TFrWlasciwosciObiektu::VerbHandler TFrWlasciwosciObiektu::RegisterVerb(int verbId, VerbHandler handler)
{
    return replaceIn(verbHandlers(), verbId, std::move(handler));
}

void TFrWlasciwosciObiektu::ShowObject(int objectType, int objectId, bool force)
{
    // Only points the panel at the object: the reading is the timer's (LoadProperties).
    if (objectId == ObjectId && objectType == ObjectType && ObjectId != 0 && objectType != 0 && !force) return;
    ObjectType = objectType;
    ObjectId = objectId;
    // A reload already waiting takes the newest object.
    if (Timer->isActive()) return;
    ppMenu->clear();
    Timer->start();
    if (SelectionMoved) {
        Edit1->setFocus();
        SelectionMoved = false;
    }
}

void TFrWlasciwosciObiektu::TimerTimer()
{
    Timer->stop();
    if (isVisible()) LoadProperties();
}

void TFrWlasciwosciObiektu::LoadProperties()
{
    m_pending.clear();
    m_collected = false;
    pgTabela->clear();
    Rows.clear();
    ppMenu->clear();
    m_verbs.clear();
    showVerbs();
    TWaitCursor wait;
    // The verbs act on this object until the next load, whatever ShowObject asked for meanwhile.
    m_loadedType = ObjectType;
    m_loadedId = ObjectId;
    if (ObjectType == 36)
        ShowFinancialDocument(ObjectId, nullptr);
    else if (ObjectType == 31)
        ShowFixedAsset(ObjectId);
    else if (auto it = fillings().find(ObjectType); it != fillings().end() && it->second)
        it->second(*this, ObjectId);
    else if (ObjectType == 49)
        ShowCivilContract(ObjectId);
    else if (ObjectType == 121)
        ShowContractBill(ObjectId);
    // An entry's own category and its KSeF category are open after every load.
    CategoryExpanded.at(9) = true;
    CategoryExpanded.at(26) = true;
    for (int i = 0; i < pgTabela->topLevelItemCount(); ++i)
        collectRows(pgTabela->topLevelItem(i), Rows);
    m_collected = true;
    ApplyCategoryState();
}

void TFrWlasciwosciObiektu::collectRows(QTreeWidgetItem* row, QList<QTreeWidgetItem*>& into)
{
    into.append(row);
    for (int i = 0; i < row->childCount(); ++i)
        collectRows(row->child(i), into);
}

void TFrWlasciwosciObiektu::AddRowsOnOpen(QTreeWidgetItem* row, const QList<std::pair<int, QString>>& categories,
                                          RowsFilling fill)
{
    PendingRows pending;
    for (const auto& [categoryNo, caption] : categories) {
        if (categoryNo <= 0 || categoryNo >= CategoryCount) continue;
        pending.categories.append(categoryNo);
        addMenuItem(categoryNo, caption, CategoryExpanded.at(size_t(categoryNo)));
    }
    pending.fill = std::move(fill);
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    m_pending[row] = std::move(pending);
}

void TFrWlasciwosciObiektu::FillRows(QTreeWidgetItem* row)
{
    const auto it = m_pending.find(row);
    if (it == m_pending.end()) return;
    const RowsFilling fill = std::move(it->second.fill);
    m_pending.erase(it);
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    fill(row);
    // Made while the load still fills the tree: the load collects them with the rest.
    if (!m_collected) return;
    QList<QTreeWidgetItem*> made;
    for (int i = 0; i < row->childCount(); ++i)
        collectRows(row->child(i), made);
    const qsizetype at = Rows.indexOf(row);
    if (at < 0)
        Rows.append(made);
    else
        Rows = Rows.first(at + 1) + made + Rows.sliced(at + 1);
    applyCategoryTo(made);
}

void TFrWlasciwosciObiektu::fillOpenCategories(int onlyCategory)
{
    QList<QTreeWidgetItem*> open;
    for (const auto& [row, pending] : m_pending)
        for (const int category : pending.categories)
            if ((onlyCategory == 0 || category == onlyCategory) && CategoryExpanded.at(size_t(category))) {
                open.append(row);
                break;
            }
    for (QTreeWidgetItem* row : std::as_const(open))
        FillRows(row);
}

QString TFrWlasciwosciObiektu::GetCategoryState() const
{
    QString state;
    for (const bool expanded : CategoryExpanded)
        state += expanded ? u'1' : u'0';
    return state;
}

void TFrWlasciwosciObiektu::SetCategoryState(const QString& state)
{
    for (int i = 0; i < std::min<int>(int(state.size()), CategoryCount); ++i)
        CategoryExpanded.at(size_t(i)) = state.at(i) == u'1';
}

bool TFrWlasciwosciObiektu::ReadState(const QString& section)
{
    if (!DataM) return false;
    SetCategoryState(DataM->ReadIni(section, QStringLiteral("ExpandedState"), QStringLiteral("0")));
    return DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QStringLiteral("0")) == QLatin1String("1");
}

void TFrWlasciwosciObiektu::WriteState(const QString& section, bool shown) const
{
    if (!DataM) return;
    DataM->WriteIni(section, QStringLiteral("BWlasciwosciObiektu"), shown ? QStringLiteral("1") : QStringLiteral("0"));
    DataM->WriteIni(section, QStringLiteral("ExpandedState"), GetCategoryState());
}

void TFrWlasciwosciObiektu::FollowList(QAbstractButton* button, TWFDBGrid* grid, int kind)
{
    m_button = button;
    m_grid = grid;
    m_kind = kind;
    button->setCheckable(true);
    button->show();
    connect(button, &QAbstractButton::toggled, this, [this](bool shown) {
        setVisible(shown);
        FollowCurrentRow();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { FollowCurrentRow(); });
}

void TFrWlasciwosciObiektu::FollowCurrentRow()
{
    if (m_button && m_grid && m_button->isChecked()) ShowObject(m_kind, m_grid->CurrentKey().toInt(), false);
}

void TFrWlasciwosciObiektu::HideRow(QTreeWidgetItem* row)
{
    if (row) row->setHidden(true);
}

void TFrWlasciwosciObiektu::AddVerb(const QString& caption, int id)
{
    m_verbs.append({id, caption});
    showVerbs();
}

void TFrWlasciwosciObiektu::showVerbs()
{
    QStringList links;
    for (const auto& [id, caption] : std::as_const(m_verbs))
        links << QStringLiteral("<a href=\"%1\">%2</a>").arg(id).arg(caption.toHtmlEscaped());
    Verbs->setText(links.join(QStringLiteral("&nbsp;&nbsp; ")));
    Verbs->setVisible(!links.isEmpty());
}

void TFrWlasciwosciObiektu::pgTabelaVerbClick(int verbId)
{
    const auto it = verbHandlers().find(verbId);
    if (it == verbHandlers().end() || !it->second) return;
    try {
        it->second(*this, m_loadedId);
    } catch (const Exception& e) {
        if (!DataM) throw;
        DataM->ApplicationException(this, e);
    }
}

int TFrWlasciwosciObiektu::CategoryOf(const QTreeWidgetItem* row)
{
    return row ? row->data(0, kCategoryRole).toInt() : 0;
}

void TFrWlasciwosciObiektu::ApplyCategoryState()
{
    fillOpenCategories(0);
    applyCategoryTo(Rows);
}

void TFrWlasciwosciObiektu::applyCategoryTo(const QList<QTreeWidgetItem*>& rows)
{
    // A copy: a row opened here makes its waiting rows, which join Rows meanwhile.
    const QList<QTreeWidgetItem*> list = rows;
    for (QTreeWidgetItem* row : list) {
        PaintCategory(row);
        const int category = CategoryOf(row);
        if (category <= 0 || category >= CategoryCount) continue;
        row->setExpanded(CategoryExpanded.at(size_t(category)));
        if (row->isExpanded())
            for (QTreeWidgetItem* above = row->parent(); above; above = above->parent())
                above->setExpanded(true);
    }
}

QTreeWidgetItem* TFrWlasciwosciObiektu::AddTopCategory(const QString& caption)
{
    auto* row = new QTreeWidgetItem(pgTabela, {caption});
    row->setExpanded(true);
    return row;
}

QTreeWidgetItem* TFrWlasciwosciObiektu::AddCategoryRow(QTreeWidgetItem* parent, const QString& caption, int categoryNo)
{
    QTreeWidgetItem* row =
        parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(pgTabela, {upperLatin(caption)});
    BindCategory(row, categoryNo, caption);
    return row;
}

QTreeWidgetItem* TFrWlasciwosciObiektu::AddGroupRow(QTreeWidgetItem* parent, const QString& caption,
                                                    const QString& valueText, int categoryNo)
{
    auto* row = new QTreeWidgetItem(parent, {caption, valueText});
    row->setExpanded(false);
    row->setData(0, kCategoryRole, categoryNo);
    BindCategory(row, categoryNo, caption);
    return row;
}

QTreeWidgetItem* TFrWlasciwosciObiektu::AddFieldRow(QTreeWidgetItem* parent, const dormo::db::Cursor& data,
                                                    const QString& column, int formatKind, const QString& caption,
                                                    const QString& defaultText, int count, int from,
                                                    const QColor& colour, int categoryNo)
{
    const int index = data.ColumnIndex(column);
    const QString value =
        index < 0 || data.Value(index).isNull() ? defaultText : FormatField(data, column, formatKind, count, from);
    const QString shownCaption = caption.isEmpty() ? column : caption;
    auto* row = formatKind == 0 ? new QTreeWidgetItem(parent, {shownCaption})
                                : new QTreeWidgetItem(parent, {shownCaption, value});
    if (colour.isValid()) {
        row->setForeground(0, colour);
        row->setForeground(1, colour);
        row->setData(0, kOwnColourRole, true);
    } else if (value == QLatin1String("NIE")) {
        row->setForeground(1, palette().color(QPalette::Disabled, QPalette::WindowText));
    }
    BindCategory(row, categoryNo, column);
    return row;
}

QString TFrWlasciwosciObiektu::FormatField(const dormo::db::Cursor& data, const QString& column, int formatKind,
                                           int count, int from)
{
    const int index = data.ColumnIndex(column);
    if (index < 0) return {};
    const QVariant value = data.Value(index);
    switch (formatKind) {
    case 1:
        return value.toString();
    case 2:
        return value.toString().mid(std::max(from, 1) - 1, count);
    case 3:
        return momentOf(value).toString(QStringLiteral("yyyy-MM-dd"));
    case 4:
        return momentOf(value).toString(QStringLiteral("HH:mm:ss"));
    case 5:
        return momentOf(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 6:
        return FormatNumber(value.toDouble(), count == 0 ? QStringLiteral("0")
                                                         : QStringLiteral("0.") + QString(count, u'0'));
    case 7:
        return FormatDateTime(QStringLiteral("mmmm yyyy"), momentOf(value));
    case 8: {
        QString text = money(value.toDouble());
        const int currency = data.ColumnIndex(QStringLiteral("SYM_WALUTY"));
        if (currency >= 0 && data.Value(currency).toString() != QLatin1String("PLN"))
            text += u' ' + data.Value(currency).toString();
        return text;
    }
    case 9:
        return money(value.toDouble()) + QStringLiteral(" %");
    case 10:
        return value.toInt() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE");
    case 11:
        return value.toInt() != 0 ? QStringLiteral("NIE") : QStringLiteral("TAK");
    case 12:
        return value.isNull() || !value.toBool() ? QStringLiteral("NIE") : QStringLiteral("TAK");
    case 13:
        return value.isNull() || !value.toBool() ? QStringLiteral("TAK") : QStringLiteral("NIE");
    case 14:
        return FormatNumber(value.toDouble(), QStringLiteral("#,##0.0000")) + u' ';
    case 15:
        return money(value.toDouble());
    default:
        return {};
    }
}

void TFrWlasciwosciObiektu::BindCategory(QTreeWidgetItem* row, int categoryNo, const QString& menuCaption)
{
    if (categoryNo <= 0 || categoryNo >= CategoryCount) return;
    row->setExpanded(CategoryExpanded.at(size_t(categoryNo)));
    row->setData(0, kCategoryRole, categoryNo);
    addMenuItem(categoryNo, menuCaption, row->isExpanded());
}

void TFrWlasciwosciObiektu::addMenuItem(int categoryNo, const QString& caption, bool checked)
{
    for (QAction* item : ppMenu->actions())
        if (item->data().toInt() == categoryNo) return;
    QAction* item = ppMenu->addAction(caption);
    item->setCheckable(true);
    item->setChecked(checked);
    item->setData(categoryNo);
}

void TFrWlasciwosciObiektu::colourRow(QTreeWidgetItem* row, const QColor& text, const QColor& background)
{
    for (int column : {0, 1}) {
        row->setForeground(column, text);
        if (background.isValid()) row->setBackground(column, background);
    }
}

void TFrWlasciwosciObiektu::PaintCategory(QTreeWidgetItem* row)
{
    if (row->data(0, kOwnColourRole).toBool()) return;
    const int category = CategoryOf(row);
    if (category > 0 && category < CategoryCount) {
        if (CategoryExpanded.at(size_t(category)))
            colourRow(row, QColor(0x80, 0, 0), QColor(0xFF, 0xFF, 0xDD));
        else
            colourRow(row, QColor(0, 0, 0x80), QColor(0xE8, 0xFF, 0xFF));
    } else if (row->childCount() > 0 || m_pending.count(row) > 0) {
        colourRow(row, QColor(0, 0, 0x80), QColor(0xE8, 0xFF, 0xFF));
    }
}

void TFrWlasciwosciObiektu::HighlightRow(QTreeWidgetItem* row, int style, bool expandPath)
{
    if (style == 1)
        colourRow(row, Qt::red, {});
    else if (style == 2)
        colourRow(row, Qt::red, Qt::yellow);
    else if (style == 3)
        colourRow(row, Qt::black, Qt::gray);
    if (expandPath)
        for (QTreeWidgetItem* r = row; r; r = r->parent())
            r->setExpanded(true);
}

void TFrWlasciwosciObiektu::ToggleCategory(QAction* item)
{
    const int category = item->data().toInt();
    if (category <= 0 || category >= CategoryCount) return;
    CategoryExpanded.at(size_t(category)) = item->isChecked();
    if (item->isChecked()) fillOpenCategories(category);
    const QList<QTreeWidgetItem*> rows = Rows;
    for (QTreeWidgetItem* row : rows) {
        PaintCategory(row);
        if (CategoryOf(row) != category) continue;
        row->setExpanded(item->isChecked());
        if (row->isExpanded())
            for (QTreeWidgetItem* above = row->parent(); above; above = above->parent())
                above->setExpanded(true);
    }
}

void TFrWlasciwosciObiektu::ShowFixedAsset(int id)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    dormo::db::Recordset data;
    try {
        // Inner joins: an asset whose place or company row is gone shows nothing.
        data = connection->Query(
            QStringLiteral(
                "select S.ID, S.NAZWA as Nazwa, FIRMA.NAZWA_PELNA as Nazwa_PELNA, S.LICZBA_PORZADKOWA, "
                "S.NR_INWENTARZOWY, S.KOD_KST, M.NAZWA_MIEJSCA, case S.RODZAJ when 1 then 'Środek trwały' else "
                "'Wartość niematerialna lub prawna' end as RodzajST, case S.SPOSOB_AMORTYZACJI when 1 then 'Liniowa' "
                "when 2 then 'Degresywna' when 3 then 'Preferencyjna-liniowa' when 4 then 'Preferencyjna-degresywna' "
                "when 5 then 'Jednorazowa' when 6 then 'Z limitu 50 000 € - degresywna' when 7 then 'Z limitu "
                "50 000 € - liniowa' end as SposobAmortyzacji, S.WARTOSC_PRZYJECIA, S.WARTOSC_NABYCIA, "
                "S.STOPIEN_ODLICZ_VAT, S.ODPIS_SEZONOWY, S.SEZONY, S.UWAGI as Uwagi from KP_SRODEK_TRWALY S "
                "join KP_ST_MIEJSCE M on S.ID_MIEJSCA = M.ID join FIRMA on FIRMA.ID_FIRMY = S.ID_FIRMY "
                "where S.ID = :id"),
            {{QStringLiteral("id"), id}});
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("TFrWlasciwosciObiektu::ShowFixedAsset"));
        return;
    }
    if (!data || data->AtEnd()) return;
    const dormo::db::Cursor& row = *data;
    QTreeWidgetItem* top = AddTopCategory(QStringLiteral("Środek trwały"));
    top->setExpanded(true);
    AddFieldRow(top, row, QStringLiteral("Nazwa"), 1, QStringLiteral("Nazwa środka"));
    AddFieldRow(top, row, QStringLiteral("Nazwa_PELNA"), 1, QStringLiteral("Firma"));
    AddFieldRow(top, row, QStringLiteral("LICZBA_PORZADKOWA"), 1, QStringLiteral("Liczba porządkowa"));
    AddFieldRow(top, row, QStringLiteral("NR_INWENTARZOWY"), 1, QStringLiteral("Numer inwentarzowy"));
    AddFieldRow(top, row, QStringLiteral("KOD_KST"), 1, QStringLiteral("Kod środka trwałego"));
    AddFieldRow(top, row, QStringLiteral("NAZWA_MIEJSCA"), 1, QStringLiteral("Miejsce przechowywania"));
    AddFieldRow(top, row, QStringLiteral("Uwagi"), 1, QString());
    QTreeWidgetItem* accounting = AddCategoryRow(top, QStringLiteral("Informacje księgowe"), 4);
    AddFieldRow(accounting, row, QStringLiteral("RodzajST"), 1, QStringLiteral("Rodzaj środka"));
    AddFieldRow(accounting, row, QStringLiteral("SposobAmortyzacji"), 1, QStringLiteral("Strategia amortyzacji"));
    AddFieldRow(accounting, row, QStringLiteral("WARTOSC_PRZYJECIA"), 8, QStringLiteral("Wartość przyjęcia"));
    AddFieldRow(accounting, row, QStringLiteral("WARTOSC_NABYCIA"), 8, QStringLiteral("Wartość nabycia"));
    AddFieldRow(accounting, row, QStringLiteral("STOPIEN_ODLICZ_VAT"), 9, QStringLiteral("Stopień odliczenia VAT"));
    const int period = row.Value(row.ColumnIndex(QStringLiteral("ODPIS_SEZONOWY"))).toInt();
    static const QStringList periods = {QStringLiteral("Miesięczny"), QStringLiteral("Kwartalny"),
                                        QStringLiteral("Roczny")};
    new QTreeWidgetItem(accounting,
                        {QStringLiteral("Odpis "), period >= 1 && period <= 3 ? periods.at(period - 1) : QString()});
    QTreeWidgetItem* months = AddCategoryRow(accounting, QStringLiteral("Odpisy w miesiącach"), 11);
    const int seasons = row.Value(row.ColumnIndex(QStringLiteral("SEZONY"))).toInt();
    for (int month = 0; month < 12; ++month)
        new QTreeWidgetItem(months, {NazwyMiesiecy.at(month),
                                     (seasons >> month) & 1 ? QStringLiteral("TAK") : QStringLiteral("NIE")});
}

void TFrWlasciwosciObiektu::ShowFinancialDocument(int id, QTreeWidgetItem* parent)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    dormo::db::Recordset data;
    try {
        data = connection->Query(
            QStringLiteral(
                "select FIRMA.NAZWA, case upper(D.TYP_PLATNIKA) when 'K' then 'Kontrahent' when 'U' then 'Urząd' "
                "when 'P' then 'Pracownik' else 'Właściciel' end as Typ_Platnika, D.DATA, coalesce(D.KWOTA_WAL, "
                "D.KWOTA) as KWOTA, case D.ID_TYPU when 1 then 'przelew wychodzący' when 2 then 'zapłata wychodząca' "
                "when 3 then 'KW' when 4 then 'płatność wychodząca' when 101 then 'przelew przychodzący' when 102 "
                "then 'zapłata przychodząca' when 103 then 'KP' when 104 then 'płatność przychodząca' end as "
                "Typ_Platnosci, coalesce(R.LK, '') || R.NUMER_RACHUNKU as NUMER_RACHUNKU, D.NR_RACHUNKU_PLATNIKA, "
                "D.TYTULEM, D.OPIS, D.ADRES_PLATNIKA, D.NAZWA_PLATNIKA, D.NUMER, D.SYM_WALUTY, D.VAT_PP from "
                "KP_DOKUMENT_FINANSOWY D left join FIRMA on FIRMA.ID_FIRMY = D.ID_FIRMY left join RACHUNEK_FIRMY R "
                "on R.ID_RACHUNKU = D.ID_RACHUNKU where D.ID_DOKUMENTU_FINANSOWEGO = :id"),
            {{QStringLiteral("id"), id}});
    } catch (const Exception& e) {
        // A document that cannot be read shows nothing; the cause is in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("TFrWlasciwosciObiektu::ShowFinancialDocument"));
        return;
    }
    if (!data || data->AtEnd()) return;
    const dormo::db::Cursor& row = *data;
    QTreeWidgetItem* document = AddCategoryRow(parent, QStringLiteral("Dokument finansowy"), 0);
    AddFieldRow(document, row, QStringLiteral("Nazwa"), 1, QStringLiteral("Nazwa firmy"));
    AddFieldRow(document, row, QStringLiteral("Typ_Platnika"), 1, QStringLiteral("Typ płatnika"));
    AddFieldRow(document, row, QStringLiteral("NUMER"), 1, QStringLiteral("Nr dokumentu"));
    AddFieldRow(document, row, QStringLiteral("Data"), 3, QStringLiteral("Data dokumentu"));
    QTreeWidgetItem* amount = AddFieldRow(document, row, QStringLiteral("Kwota"), 8, QStringLiteral("Kwota"));
    AddFieldRow(amount, row, QStringLiteral("VAT_PP"), 8, QStringLiteral("w tym VAT PP"));
    AddFieldRow(document, row, QStringLiteral("Typ_Platnosci"), 1, QStringLiteral("Typ płatności"));
    AddFieldRow(document, row, QStringLiteral("NUMER_RACHUNKU"), 1, QStringLiteral("Nr rachunku firmy"));
    QTreeWidgetItem* party = AddCategoryRow(document, QStringLiteral("Kontrahent"), 6);
    AddFieldRow(party, row, QStringLiteral("NR_RACHUNKU_PLATNIKA"), 1, QStringLiteral("Nr rachunku płatnika"));
    AddFieldRow(party, row, QStringLiteral("Tytulem"), 1, QStringLiteral("Tytułem"));
    AddFieldRow(party, row, QStringLiteral("Opis"), 1, QStringLiteral("Opis"));
    AddFieldRow(party, row, QStringLiteral("NAZWA_PLATNIKA"), 1, QStringLiteral("Nazwa płatnika"));
    AddFieldRow(party, row, QStringLiteral("ADRES_PLATNIKA"), 1, QStringLiteral("Adres płatnika"));
}

dormo::db::Recordset TFrWlasciwosciObiektu::PanelRows(const char* sql, const QVariant& id, const char* where)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return {};
    try {
        return connection->Query(QString::fromUtf8(sql), {{QStringLiteral("id"), id}});
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(where));
        return {};
    }
}

#include "moc_WlasciwosciObiektu.cpp"
