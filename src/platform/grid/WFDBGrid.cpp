#include "platform/grid/WFDBGrid.h"
#include "platform/grid/ColumnChoice.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/Field.h"
#include "platform/grid/CellText.h"
#include "platform/grid/ListScrollBar.h"
#include "platform/grid/NumberFormat.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

template struct QArrayDataPointer<TWFColumn>;

namespace {

QString KeyText(const QVariant& key) { return dormo::db::VariantToString(key).trimmed(); }

// The value of an integer key. An integer's key text is its digits, so two integers have the same
// text exactly when they are equal: they are compared without their texts written out.
std::optional<qlonglong> IntegerKey(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        if (!key.isNull())
            return key.toLongLong();
        break;
    default:
        break;
    }
    return std::nullopt;
}

// How many pages a jump reads forward before it starts the rows at the row it looks for.
constexpr int JumpPages = 5;

} // namespace

// ---- model -------------------------------------------------------------------------------------

TWFGridModel::TWFGridModel(TWFADODataSet* dataSet, const QList<TWFColumn>* columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(columns)
{
}

void TWFGridModel::SetCheckColumn(bool on)
{
    beginResetModel();
    m_checkColumn = on;
    endResetModel();
}

void TWFGridModel::SetDataSet(TWFADODataSet* dataSet)
{
    beginResetModel();
    m_dataSet = dataSet;
    m_rows.Clear();
    m_fieldNames.clear();
    m_more = false;
    m_startsLater = false;
    m_before = 0;
    m_total = -1;
    m_markOrder.clear();
    m_marks.clear();
    endResetModel();
}

void TWFGridModel::ColumnsChanged()
{
    beginResetModel();
    endResetModel();
}

void TWFGridModel::BeginAppendColumn()
{
    const int column = columnCount();
    beginInsertColumns({}, column, column);
}

void TWFGridModel::EndAppendColumn() { endInsertColumns(); }

void TWFGridModel::assign(dormo::grid::GridPage* page, bool startsLater)
{
    beginResetModel();
    m_rows.Clear();
    m_more = false;
    m_startsLater = startsLater;
    m_before = startsLater ? -1 : 0;
    m_total = -1;
    if (page) {
        m_fieldNames = page->ColumnNames();
        m_more = page->RowCount() >= PageSize;
        m_rows.Assign(std::move(*page));
    }
    endResetModel();
}

void TWFGridModel::Reload(const QVariantList* start)
{
    // The page is read before the view hears of it, so the view lays its rows out once; a read
    // that fails leaves no rows.
    if (!m_dataSet) {
        assign(nullptr, start != nullptr);
        return;
    }
    dormo::grid::GridPage rows;
    try {
        rows = m_dataSet->FetchPage(start, true, PageSize);
    } catch (...) {
        assign(nullptr, start != nullptr);
        throw;
    }
    assign(&rows, start != nullptr);
}

void TWFGridModel::ReloadWith(dormo::grid::GridPage page) { assign(&page, true); }

void TWFGridModel::ReloadLast()
{
    dormo::grid::GridPage rows;
    if (m_dataSet) {
        try {
            rows = m_dataSet->FetchPage(nullptr, false, PageSize, true);
        } catch (...) {
            beginResetModel();
            m_rows.Clear();
            m_more = m_startsLater = false;
            m_before = 0;
            m_total = -1;
            endResetModel();
            throw;
        }
    }
    beginResetModel();
    m_fieldNames = rows.ColumnNames();
    m_rows.Assign(std::move(rows));
    m_more = false;
    m_startsLater = m_rows.Size() >= PageSize;
    m_before = m_startsLater ? -1 : 0;
    m_total = -1;
    endResetModel();
}

int TWFGridModel::FetchBefore()
{
    if (!m_startsLater || m_rows.Empty() || !m_dataSet)
        return 0;
    const QVariantList first = SortValues(0);
    dormo::grid::GridPage rows = m_dataSet->FetchPage(&first, false, PageSize, true);
    m_startsLater = rows.RowCount() >= PageSize;
    const int n = rows.RowCount();
    if (!m_startsLater)
        m_before = 0;
    else if (m_before >= 0)
        m_before = std::max(0, m_before - n);
    if (n == 0)
        return 0;
    beginInsertRows({}, 0, n - 1);
    m_rows.Prepend(std::move(rows));
    endInsertRows();
    return n;
}

void TWFGridModel::DropFirst(int count)
{
    count = std::min(count, m_rows.Size() - 1); // the last row stays: paging goes on from it
    if (count <= 0)
        return;
    beginRemoveRows({}, 0, count - 1);
    m_rows.DropFirst(count);
    m_startsLater = true;
    if (m_before >= 0)
        m_before += count;
    endRemoveRows();
}

void TWFGridModel::DropLast(int count)
{
    count = std::min(count, m_rows.Size() - 1); // the first row stays: paging goes on from it
    if (count <= 0)
        return;
    const int first = m_rows.Size() - count;
    beginRemoveRows({}, first, m_rows.Size() - 1);
    m_rows.DropLast(count);
    m_more = true;
    endRemoveRows();
}

void TWFGridModel::CountWholeList()
{
    if (!m_dataSet)
        return;
    if (m_total < 0)
        m_total = m_dataSet->CountRows();
    if (m_before < 0) {
        if (!m_startsLater || m_rows.Empty())
            m_before = 0;
        else if (!m_more)
            m_before = std::max(0, m_total - m_rows.Size());
        else
            m_before = m_dataSet->CountRowsBefore(SortValues(0));
    }
}

int TWFGridModel::ReloadAt(int position)
{
    if (!m_dataSet)
        return -1;
    // Half a page before the position, so that the rows above the view are there too.
    const int from = std::max(0, position - PageSize / 2);
    dormo::grid::GridPage rows = m_dataSet->FetchPageAt(from, PageSize);
    beginResetModel();
    m_fieldNames = rows.ColumnNames();
    m_rows.Assign(std::move(rows));
    m_more = m_rows.Size() >= PageSize;
    m_startsLater = from > 0;
    m_before = from;
    endResetModel();
    if (m_rows.Empty())
        return -1;
    return std::min(position - from, m_rows.Size() - 1);
}

void TWFGridModel::append(dormo::grid::GridPage rows)
{
    m_more = rows.RowCount() >= PageSize;
    if (rows.RowCount() == 0)
        return;
    const int first = m_rows.Size();
    beginInsertRows({}, first, first + rows.RowCount() - 1);
    m_rows.Append(std::move(rows));
    endInsertRows();
}

int TWFGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.Size(); }

int TWFGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns->size()) + (m_checkColumn ? 1 : 0);
}

int TWFGridModel::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TWFGridModel::Value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : m_rows.Value(row, i);
}

QVariant TWFGridModel::ValueAt(int row, int column) const
{
    return m_rows.Value(row, column);
}

QVariant TWFGridModel::Key(int row) const { return Value(row, m_dataSet ? m_dataSet->KeyColumn() : QStringLiteral("ID")); }

int TWFGridModel::RowOfKey(const QVariant& key) const
{
    const QString wanted = KeyText(key);
    const std::optional<qlonglong> wantedNumber = IntegerKey(key);
    // The key's column is looked up once, not at each row.
    const int column = fieldIndex(m_dataSet ? m_dataSet->KeyColumn() : QStringLiteral("ID"));
    for (int r = 0; r < m_rows.Size(); ++r) {
        if (wantedNumber) {
            // An integer key held is compared as it is stored, without a variant made of it.
            if (const std::optional<qlonglong> number = column < 0 ? std::nullopt : m_rows.Integer(r, column)) {
                if (*number == *wantedNumber)
                    return r;
                continue;
            }
        }
        const QVariant value = column < 0 ? QVariant() : m_rows.Value(r, column);
        if (KeyText(value) == wanted)
            return r;
    }
    return -1;
}

bool TWFGridModel::RefreshRowOfKey(const QVariant& key)
{
    const int row = RowOfKey(key);
    if (row < 0 || !m_dataSet)
        return false;
    const dormo::grid::GridPage read = m_dataSet->FetchRowOfKey(key);
    if (read.RowCount() == 0)
        return false;
    // The row in the columns the rows held have, whatever order or case the engine names them in.
    QVariantList values;
    for (const QString& name : m_fieldNames) {
        const qsizetype at = read.ColumnNames().indexOf(name, 0);
        qsizetype found = at;
        for (qsizetype i = 0; found < 0 && i < read.ColumnNames().size(); ++i)
            if (read.ColumnNames()[i].compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            return false;
        values.append(read.Value(0, int(found)));
    }
    dormo::grid::GridPage page(m_fieldNames, 1);
    page.AddRow(values);
    m_rows.Replace(row, std::move(page));
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

QVariantList TWFGridModel::SortValues(int row) const
{
    QVariantList values;
    if (!m_dataSet)
        return values;
    for (const auto& k : m_dataSet->SortKeys())
        values.append(Value(row, k.column));
    return values;
}

namespace {

// A yes/no value as the lists store it; an empty text is "no". Nothing for a value that is no
// flag at all: the cell shows it as it is.
std::optional<bool> flagValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return false;
    return dormo::db::BooleanOfVariant(v);
}

// Dates and fractions as the forms show them ("31.01.2026", "6,5"); nothing for values shown
// as they are read. A text column keeps even a text that looks like a date.
std::optional<QString> displayText(const QVariant& v, dormo::db::ColumnKind kind)
{
    using dormo::db::ColumnKind;
    if (kind == ColumnKind::Text || kind == ColumnKind::Integer)
        return std::nullopt;
    if (v.typeId() == QMetaType::Double)
        return DisplayNumber(v.toDouble());
    const QDateTime moment = ReadStoredMoment(v);
    if (!moment.isValid())
        return std::nullopt;
    return kind == ColumnKind::Date ? DisplayDate(moment.date()) : DisplayDateTime(moment);
}

} // namespace

QVariant TWFGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.Size())
        return {};
    if (m_checkColumn && index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return IsMarked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    const int declared = DeclaredColumn(index.column());
    if (declared < 0 || declared >= m_columns->size())
        return {};
    const TWFColumn& column = (*m_columns)[declared];
    // A yes/no column shows a tick where the flag is set and nothing where it is not.
    const bool flag = column.Kind == dormo::db::ColumnKind::Boolean;
    if (role == Qt::DisplayRole && DisplayHook)
        if (const std::optional<QString> derived = DisplayHook(index.row(), column.FieldName))
            return *derived;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant v = Value(index.row(), column.FieldName);
        if (flag && role == Qt::DisplayRole) {
            if (const std::optional<bool> set = flagValue(v))
                return *set ? QStringLiteral("\u2713") : QString();
        }
        if (!column.Format.isEmpty() && role == Qt::DisplayRole && !v.isNull()) {
            bool number = false;
            const double value = v.toDouble(&number);
            if (number)
                return FormatNumber(value, column.Format);
        }
        if (role == Qt::DisplayRole && !v.isNull())
            if (const std::optional<QString> shown = displayText(v, column.Kind))
                return *shown;
        return v.isNull() ? QVariant(QString()) : QVariant(dormo::db::VariantToString(v));
    }
    if (flag && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (!column.Format.isEmpty() && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TWFGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_checkColumn || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    const bool want = value.toInt() == Qt::Checked;
    if (want != IsMarked(index.row()))
        ToggleMark(index.row());
    return true;
}

QVariant TWFGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (m_checkColumn && section == 0)
        return QString();
    const int declared = DeclaredColumn(section);
    if (declared < 0 || declared >= m_columns->size())
        return QString();
    const TWFColumn& column = (*m_columns)[declared];
    if (role == Qt::ToolTipRole)
        return column.Hint.isEmpty() ? QVariant() : QVariant(column.Hint);
    return column.Title;
}

Qt::ItemFlags TWFGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_checkColumn && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TWFGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_more; }

void TWFGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more || m_rows.Empty() || !m_dataSet)
        return;
    const QVariantList last = SortValues(m_rows.Size() - 1);
    append(m_dataSet->FetchPage(&last, false, PageSize));
}

QStringList TWFGridModel::MarkedKeys() const { return m_markOrder; }

void TWFGridModel::SetMarkedKeys(const QStringList& keys)
{
    m_markOrder.clear();
    m_marks.clear();
    for (const QString& k : keys) {
        const QString t = k.trimmed();
        if (!t.isEmpty() && !m_marks.contains(t)) {
            m_marks.insert(t);
            m_markOrder.append(t);
        }
    }
    if (m_checkColumn && !m_rows.Empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    Q_EMIT MarksChanged();
}

bool TWFGridModel::IsMarked(int row) const { return m_marks.contains(KeyText(Key(row))); }

void TWFGridModel::ToggleMark(int row)
{
    const QString key = KeyText(Key(row));
    if (key.isEmpty())
        return;
    if (m_marks.remove(key))
        m_markOrder.removeOne(key);
    else {
        m_marks.insert(key);
        m_markOrder.append(key);
    }
    if (m_checkColumn)
        Q_EMIT dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    Q_EMIT MarksChanged();
}

// ---- cell drawing ------------------------------------------------------------------------------

namespace {

class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TWFDBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (markerColumn(index)) {
            paintMarker(painter, option, index);
            return;
        }
        const int declared = m_grid->Model()->DeclaredColumn(index.column());
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        if (!m_grid->OnDrawCell || declared < 0) {
            if (!PaintOneLineCell(painter, o)) {
                QStyle* style = o.widget ? o.widget->style() : QApplication::style();
                style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
            }
            return;
        }
        QString text = o.text;
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        m_grid->OnDrawCell(*m_grid, declared, text, option.rect, *painter);
        if (!text.isEmpty() && style)
            style->drawItemText(painter, option.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.palette, true,
                                text, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                              : QPalette::Text);
    }

    // A click anywhere in the marker cell marks or unmarks the row.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!markerColumn(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        m_grid->Model()->ToggleMark(index.row());
        return true;
    }

    // A text cut by its column shows whole in the cell's hint; a text that fits shows none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event && view && event->type() == QEvent::ToolTip && index.isValid() && !markerColumn(index)) {
            QStyleOptionViewItem o = option;
            initStyleOption(&o, index);
            if (CellTextIsCut(o)) {
                QToolTip::showText(event->globalPos(), o.text, view, option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    // The check column drawn with the user's marker picture (when the grid has its pictures).
    bool markerColumn(const QModelIndex& index) const
    {
        const int marker = TWFDBGrid::Appearance.CheckBoxID;
        return m_grid->Model()->HasCheckColumn() && index.column() == 0 && marker >= 0 &&
               marker < TWFDBGrid::Images.size();
    }

    void paintMarker(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        o.text.clear();
        if (QStyle* style = o.widget ? o.widget->style() : nullptr)
            style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        if (!m_grid->Model()->IsMarked(index.row()))
            return;
        const QPixmap& picture = TWFDBGrid::Images[TWFDBGrid::Appearance.CheckBoxID];
        const QRect place(option.rect.left() + (option.rect.width() - picture.width()) / 2,
                          option.rect.top() + (option.rect.height() - picture.height()) / 2, picture.width(),
                          picture.height());
        // On the selected row the picture stands on the list's own background: a dark marker
        // would vanish in a dark selection colour.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(place.adjusted(-1, -1, 1, 1), option.palette.color(QPalette::Base));
        painter->drawPixmap(place.topLeft(), picture);
    }

    TWFDBGrid* m_grid;
};

// The header: a column's title, and on the column the list is sorted on the user's arrow picture
// at its right edge.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(TWFDBGrid* grid)
        : QHeaderView(Qt::Horizontal, grid)
        , m_grid(grid)
    {
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = m_grid->ShownTitle(logicalIndex);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const int image = m_grid->SortArrowImage(logicalIndex);
        if (image < 0 || image >= TWFDBGrid::Images.size())
            return;
        const QPixmap& arrow = TWFDBGrid::Images[image];
        painter->drawPixmap(rect.right() - arrow.width() - 2, rect.top() + (rect.height() - arrow.height()) / 2,
                            arrow);
    }

private:
    TWFDBGrid* m_grid;
};

} // namespace

// ---- grid --------------------------------------------------------------------------------------

TWFDBGrid::TWFDBGrid(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("DBGrid"));
    m_model = new TWFGridModel(nullptr, &m_columns, this);
    // The header first: the view's own header is dropped before the model is given to it.
    setHorizontalHeader(new GridHeader(this));
    setModel(m_model);
    m_scrollBar = new TWFListScrollBar(this);
    m_scrollBar->SetPlaceSource([this] { return TWFListScrollBar::Place{m_model->RowsBefore(), m_model->TotalRows()}; });
    setVerticalScrollBar(m_scrollBar);
    // The view reads the next page when its bar reaches the end; that link belongs to the bar it
    // made, so the new bar gets it again (the wheel moves the bar too).
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &TWFDBGrid::verticalScrollbarValueChanged);
    connect(m_scrollBar, &TWFListScrollBar::WholePositionChosen, this, &TWFDBGrid::moveToWholePosition);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TWFDBGrid::countWholeListLater);
    connect(m_model, &TWFGridModel::MarksChanged, this, &TWFDBGrid::ChangeCheckState);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move within the list; Tab goes on to the next control of the window (going from
    // cell to cell instead would keep Tab in the list: at the last cell it starts again).
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    ApplyAppearance();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TWFDBGrid::headerClicked);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TWFDBGrid::keepRowsAroundView);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (m_fitting)
            return;
        const int declared = m_model->DeclaredColumn(section);
        if (declared >= 0 && declared < m_columns.size() && size > 0) {
            m_columns[declared].Width = m_columns[declared].StoredWidth = size;
            fitToWidth();
        }
    });
}

void TWFDBGrid::ApplyAppearance()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Appearance.OddLineColor);
    colours.setColor(QPalette::AlternateBase, Appearance.EvenLineColor);
    colours.setColor(QPalette::Window, Appearance.BackColor);
    colours.setColor(QPalette::Active, QPalette::Highlight, Appearance.ActiveHighlightColor);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Appearance.InactiveHighlightColor);
    setPalette(colours);
    viewport()->update();
}

TWFDBGrid::~TWFDBGrid() = default;

void TWFDBGrid::wheelEvent(QWheelEvent* event)
{
    // Whole steps of the wheel, each moving the user's number of rows.
    m_wheelDelta += event->angleDelta().y();
    const int steps = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - steps * std::max(1, Appearance.WheelMovement));
    event->accept();
}

void TWFDBGrid::SetDataSet(TWFADODataSet* dataSet)
{
    // The one model stays (the view would otherwise take a new model and selection model apart
    // and put them together again); it starts over on the new dataset.
    m_dataSet = dataSet;
    m_model->SetDataSet(dataSet);
}

void TWFDBGrid::AddCol(const QString& fieldName, const QString& title, int width, dormo::db::ColumnKind kind)
{
    m_model->BeginAppendColumn();
    m_columns.append({fieldName, title, width, width > 0 ? width : 100, kind});
    m_model->EndAppendColumn();
    m_declared = m_columns;
    // The columns before it keep their widths.
    applyWidth(int(m_columns.size()) - 1);
}

void TWFDBGrid::ClearCols()
{
    m_columns.clear();
    m_declared.clear();
    m_model->ColumnsChanged();
}

void TWFDBGrid::SetColumnFormat(const QString& fieldName, const QString& format)
{
    for (QList<TWFColumn>* columns : {&m_columns, &m_declared})
        for (TWFColumn& column : *columns)
            if (column.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
                column.Format = format;
    m_model->ColumnsChanged();
}

void TWFDBGrid::SetColumnHint(const QString& fieldName, const QString& hint)
{
    for (QList<TWFColumn>* columns : {&m_columns, &m_declared})
        for (TWFColumn& column : *columns)
            if (column.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
                column.Hint = hint;
}

void TWFDBGrid::WidenToTitles()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const int c = m_model->ModelColumn(i);
        if (m_columns[i].Width > 0 && horizontalHeader()->sectionSizeHint(c) > m_columns[i].Width) {
            m_columns[i].Width = m_columns[i].StoredWidth = horizontalHeader()->sectionSizeHint(c);
            applyWidth(i);
        }
    }
    m_declared = m_columns;
}

void TWFDBGrid::ColumnsChanged() { applyWidths(); }

void TWFDBGrid::applyWidths()
{
    if (m_model->HasCheckColumn())
        setColumnWidth(0, 22);
    for (int i = 0; i < m_columns.size(); ++i)
        applyWidth(i);
}

void TWFDBGrid::applyWidth(int i)
{
    const int c = m_model->ModelColumn(i);
    {
        // The column takes its own width: a column shown again comes back at the width it was
        // drawn with, which may have held the free width of the list, and that is not its own.
        const bool fitting = std::exchange(m_fitting, true);
        setColumnHidden(c, m_columns[i].Width <= 0);
        if (m_columns[i].Width > 0)
            setColumnWidth(c, m_columns[i].Width);
        m_fitting = fitting;
    }
    fitToWidth();
}

void TWFDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Called when the view or its scroll bars change size: the free width changed with them.
    fitToWidth();
}

void TWFDBGrid::fitToWidth()
{
    if (m_fitting || !m_model)
        return;
    int used = m_model->HasCheckColumn() ? columnWidth(0) : 0;
    int stretch = -1;
    int lastShown = -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        const TWFColumn& column = m_columns[i];
        if (column.Width <= 0)
            continue;
        used += column.Width;
        lastShown = i;
        const bool text = column.Kind != dormo::db::ColumnKind::Boolean && column.Format.isEmpty();
        if (text && (stretch < 0 || column.Width > m_columns[stretch].Width))
            stretch = i;
    }
    if (stretch < 0)
        stretch = lastShown;
    const int free = std::max(0, viewport()->width() - used);
    m_fitting = true;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].Width <= 0)
            continue;
        const int wanted = m_columns[i].Width + (i == stretch ? free : 0);
        const int c = m_model->ModelColumn(i);
        if (columnWidth(c) != wanted)
            setColumnWidth(c, wanted);
    }
    m_fitting = false;
}

void TWFDBGrid::SetCheckColumn(bool on)
{
    m_model->SetCheckColumn(on);
    applyWidths();
}

bool TWFDBGrid::HasCheckColumn() const { return m_model->HasCheckColumn(); }

int TWFDBGrid::SortArrowImage(int section) const
{
    const int declared = m_model->DeclaredColumn(section);
    if (!m_dataSet || declared < 0 || declared >= m_columns.size() || m_dataSet->UserSortColumn().isEmpty() ||
        m_columns[declared].FieldName.compare(m_dataSet->UserSortColumn(), Qt::CaseInsensitive) != 0)
        return -1;
    return m_dataSet->UserSortDescending() ? Appearance.DnArrowID : Appearance.UpArrowID;
}

QString TWFDBGrid::ShownTitle(int section) const
{
    const QString title = m_model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const QHeaderView* header = horizontalHeader();
    const int room = header->sectionSize(section) -
                     2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    if (metrics.horizontalAdvance(title) <= room)
        return title;
    return metrics.elidedText(title, Qt::ElideRight, std::max(0, room));
}

QString TWFDBGrid::section() const { return IniSection.isEmpty() ? objectName() : IniSection; }

void TWFDBGrid::Init(const QString& key)
{
    Load(false);
    m_model->Reload();
    m_initialized = true;
    bool ok = false;
    const qlonglong k = key.trimmed().toLongLong(&ok);
    if (ok && k != 0)
        LocateKey(key.trimmed());
    else if (HasRows())
        setCurrentIndex(m_model->index(0, m_model->ModelColumn(0)));
    reportRows();
    Q_EMIT Reloaded();
}

void TWFDBGrid::RefreshIt()
{
    if (!m_dataSet)
        return;
    const QVariant key = CurrentKey();
    const int wasRead = m_model->rowCount();
    m_model->Reload();
    m_initialized = true;
    // Stay on the current row when it is within what had been read; the rows always start at the
    // top of the order again.
    int row = key.isValid() ? m_model->RowOfKey(key) : -1;
    while (row < 0 && key.isValid() && m_model->rowCount() < wasRead && m_model->canFetchMore({})) {
        m_model->fetchMore({});
        row = m_model->RowOfKey(key);
    }
    if (row < 0 && HasRows())
        row = 0;
    if (row >= 0)
        setCurrentIndex(m_model->index(row, m_model->ModelColumn(0)));
    reportRows();
    Q_EMIT Reloaded();
}

bool TWFDBGrid::RefreshKey(const QVariant& key)
{
    return m_dataSet && m_model->RefreshRowOfKey(key);
}

void TWFDBGrid::reportRows()
{
    const int state = HasRows() ? 1 : 0;
    m_rowsState = state;
    if (state)
        Q_EMIT HaveRows();
    else
        Q_EMIT DontHaveRows();
}

bool TWFDBGrid::HasRows() const { return m_model->rowCount() > 0; }

void TWFDBGrid::Save()
{
    if (IniFile.isEmpty() || section().isEmpty())
        return;
    TIniFile ini(IniFile);
    // "name:width" per column in the order shown, one text made in place (a grid saves at every
    // closing of its window).
    QString columns;
    const QHeaderView* header = horizontalHeader();
    const int count = header->count();
    for (int visual = 0; visual < count; ++visual) {
        const int declared = m_model->DeclaredColumn(header->logicalIndex(visual));
        if (declared < 0 || declared >= m_columns.size())
            continue;
        const TWFColumn& c = m_columns[declared];
        if (!columns.isEmpty())
            columns += u',';
        columns += c.FieldName;
        columns += u':';
        columns += QString::number(c.Width > 0 ? c.Width : -c.StoredWidth);
    }
    const QString name = section();
    ini.WriteString(name, QStringLiteral("Kolumny"), columns);
    if (m_dataSet)
        ini.WriteString(name, QStringLiteral("Sortowanie"),
                        m_dataSet->UserSortColumn().isEmpty()
                            ? QString()
                            : m_dataSet->UserSortColumn() + (m_dataSet->UserSortDescending() ? QStringLiteral(" desc") : QString()));
}

void TWFDBGrid::Load(bool defaults)
{
    QHeaderView* header = horizontalHeader();
    if (defaults || IniFile.isEmpty()) {
        m_columns = m_declared;
        for (int logical = 0; logical < header->count(); ++logical)
            header->moveSection(header->visualIndex(logical), logical);
        if (defaults && m_dataSet)
            m_dataSet->SetUserSort({}, false);
        applyWidths();
        if (defaults && m_initialized)
            RefreshIt();
        return;
    }
    // The file is read once for both keys.
    const QStringList values = TIniFile(IniFile).ReadSectionValues(section());
    const auto valueOf = [&values](const QString& key) { return TIniFile::ValueIn(values, key); };
    const QString stored = valueOf(QStringLiteral("Kolumny"));
    int visual = m_model->HasCheckColumn() ? 1 : 0;
    for (const QString& entry : stored.split(u',', Qt::SkipEmptyParts)) {
        const QString field = entry.section(u':', 0, 0);
        bool ok = false;
        const int width = entry.section(u':', 1, 1).toInt(&ok);
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].FieldName.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            if (ok && width != 0) {
                m_columns[i].Width = width > 0 ? width : -1;
                m_columns[i].StoredWidth = std::abs(width);
            }
            header->moveSection(header->visualIndex(m_model->ModelColumn(i)), visual++);
            break;
        }
    }
    const QString sort = valueOf(QStringLiteral("Sortowanie")).trimmed();
    if (m_dataSet && !sort.isEmpty()) {
        const QString column = sort.section(u' ', 0, 0);
        for (const TWFColumn& c : m_columns)
            if (c.FieldName.compare(column, Qt::CaseInsensitive) == 0)
                m_dataSet->SetUserSort(c.FieldName, sort.endsWith(QStringLiteral(" desc"), Qt::CaseInsensitive));
    }
    applyWidths();
}

void TWFDBGrid::headerClicked(int section)
{
    const int declared = m_model->DeclaredColumn(section);
    if (!m_dataSet || declared < 0 || declared >= m_columns.size())
        return;
    const QString field = m_columns[declared].FieldName;
    const bool descending = m_dataSet->UserSortColumn().compare(field, Qt::CaseInsensitive) == 0 &&
                            !m_dataSet->UserSortDescending();
    m_dataSet->SetUserSort(field, descending);
    RefreshIt();
    horizontalHeader()->viewport()->update();
}

QStringList TWFDBGrid::MarkedKeys() const { return m_model->MarkedKeys(); }

void TWFDBGrid::SetMarkedKeys(const QStringList& keys) { m_model->SetMarkedKeys(keys); }

QString TWFDBGrid::GetInClause()
{
    if (!m_dataSet)
        return {};
    const QString prefix = QStringLiteral("WFMarked");
    m_dataSet->RemoveParams(prefix);
    QStringList names;
    const QStringList keys = MarkedKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = prefix + QString::number(i);
        bool isNumber = false;
        const qlonglong n = keys[i].toLongLong(&isNumber);
        m_dataSet->SetParam(name, isNumber ? QVariant(n) : QVariant(keys[i]));
        names.append(u':' + name);
    }
    return names.join(u',');
}

int TWFDBGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

QVariant TWFDBGrid::CurrentKey() const
{
    const int row = CurrentRow();
    return row < 0 ? QVariant() : m_model->Key(row);
}

QVariant TWFDBGrid::CurrentValue(const QString& field) const { return m_model->Value(CurrentRow(), field); }

bool TWFDBGrid::moveToSortValues(const QVariantList& values, const QVariant& key)
{
    if (values.isEmpty())
        return false;
    int row = m_model->RowOfKey(key);
    // A row further down than the pages read ahead would reach is not read up to: the rows start
    // at it at once.
    // Whether it is so far is all that is asked: the rows before it are walked up to that far
    // only, none of them counted (the scroll bar counts them all once the rows are shown).
    int jumpPages = JumpPages;
    const int reach = m_model->rowCount() + JumpPages * m_model->PageSize;
    if (row < 0 && m_model->canFetchMore({}) && m_dataSet->HasRowsBefore(values, reach))
        jumpPages = 0;
    for (int page = 0; row < 0 && page < jumpPages && m_model->canFetchMore({}); ++page) {
        m_model->fetchMore({});
        row = m_model->RowOfKey(key);
    }
    if (row < 0) {
        // Far down a long list: start the rows at the one wanted instead of reading all before it.
        m_model->Reload(&values);
        row = m_model->RowOfKey(key);
    }
    return selectFound(row);
}

bool TWFDBGrid::selectFound(int row)
{
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, m_model->ModelColumn(0));
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

bool TWFDBGrid::LocateKey(const QVariant& key)
{
    if (!m_dataSet)
        return false;
    const int loaded = m_model->RowOfKey(key);
    if (loaded >= 0) {
        setCurrentIndex(m_model->index(loaded, m_model->ModelColumn(0)));
        return true;
    }
    const QVariantList values = m_dataSet->SortValuesOfKey(key);
    return moveToSortValues(values, values.isEmpty() ? QVariant() : values.last());
}

bool TWFDBGrid::Locate(const QString& text)
{
    if (!m_dataSet || text.isEmpty())
        return false;
    if (m_intuitive) {
        SetSearchText(text);
        return HasRows();
    }
    // The row found and, when it lies further down than the pages read ahead would reach, the
    // page from it on come in one statement.
    if (m_model->PageSize > 1 && m_model->canFetchMore({}) && m_model->rowCount() > 0 &&
        m_dataSet->JumpsToTextInOneStatement()) {
        const int reach = m_model->rowCount() + JumpPages * m_model->PageSize;
        TWFADODataSet::TextJump jump =
            m_dataSet->JumpToText(text, m_model->Key(m_model->rowCount() - 1), reach, m_model->PageSize);
        if (jump.far && m_model->RowOfKey(jump.key) < 0) {
            // The rows now begin at the row found.
            m_model->ReloadWith(std::move(jump.rows));
            return selectFound(0);
        }
        return moveToSortValues(jump.values, jump.key);
    }
    const QVariantList values = m_dataSet->SortValuesAtOrAfter(text);
    return moveToSortValues(values, values.isEmpty() ? QVariant() : values.last());
}

void TWFDBGrid::SetIntuitiveSearch(bool on)
{
    m_intuitive = on;
    if (!on && m_dataSet && !m_dataSet->SearchText().isEmpty())
        SetSearchText({});
}

void TWFDBGrid::SetSearchText(const QString& text)
{
    if (!m_dataSet)
        return;
    QStringList columns;
    for (const TWFColumn& c : m_columns)
        if (c.Width > 0)
            columns.append(c.FieldName);
    m_dataSet->SetSearch(text, columns);
    RefreshIt();
}

void TWFDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && m_model->HasCheckColumn() && CurrentRow() >= 0) {
        m_model->ToggleMark(CurrentRow());
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (control && event->key() == Qt::Key_End && m_dataSet) {
        moveToEnd();
        return;
    }
    if (control && event->key() == Qt::Key_Home && m_dataSet) {
        moveToStart();
        return;
    }
    // Going up from the first row read: the rows before it come first.
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && m_model->StartsLater() && CurrentRow() >= 0 &&
        CurrentRow() < (key == Qt::Key_Up ? 1 : std::max(1, rowAt(viewport()->height()) - rowAt(0)))) {
        // The current row is kept by the model's persistent index as rows come in front.
        m_model->FetchBefore();
    }
    QTableView::keyPressEvent(event);
}

void TWFDBGrid::moveToEnd()
{
    // The last rows of a long list come in one backward read instead of page after page.
    if (m_model->EndsEarlier())
        m_model->ReloadLast();
    if (!HasRows())
        return;
    const QModelIndex last = m_model->index(m_model->rowCount() - 1, m_model->ModelColumn(0));
    setCurrentIndex(last);
    scrollTo(last, QAbstractItemView::PositionAtBottom);
}

void TWFDBGrid::moveToStart()
{
    if (m_model->StartsLater())
        m_model->Reload();
    if (!HasRows())
        return;
    const QModelIndex first = m_model->index(0, m_model->ModelColumn(0));
    setCurrentIndex(first);
    scrollTo(first, QAbstractItemView::PositionAtTop);
}

void TWFDBGrid::keepRowsAroundView()
{
    if (m_keepingRows || !m_dataSet || !HasRows() || !isVisible())
        return;
    m_keepingRows = true;
    const int top = std::max(0, rowAt(0));
    const int bottomRow = rowAt(viewport()->height() - 1);
    const int visible = (bottomRow < 0 ? m_model->rowCount() - 1 : bottomRow) - top + 1;
    const int margin = std::max(m_model->KeptRows / 2, m_model->PageSize);
    int anchor = top; // the row at the top of the view, as rows come and go
    // A dropped current row moves the current row to a row still held: the view must not scroll
    // to it.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    try {
        // Near the first row read, the page before it comes while a view's height of rows is
        // still above the view: a step up is then never cut short at the first row held, which
        // would make the view jump when the rows come in front.
        if (top < std::max(visible, 1) && m_model->StartsLater())
            anchor += m_model->FetchBefore();
        // Rows far from the view go once a page's worth of them is past the margin.
        if (anchor - margin >= m_model->PageSize) {
            m_model->DropFirst(anchor - margin);
            anchor = margin;
        }
        const int below = m_model->rowCount() - anchor - visible;
        if (below - margin >= m_model->PageSize)
            m_model->DropLast(below - margin);
    } catch (const Exception& e) {
        // Reached from a scroll bar's signal: reported here, as nothing above can take it.
        THandleException::Do(e, QString(), QString());
    }
    if (anchor != top) {
        // The scroll bar's range follows the rows first, or the move would be cut to the old one.
        executeDelayedItemsLayout();
        scrollTo(m_model->index(anchor, m_model->ModelColumn(0)), QAbstractItemView::PositionAtTop);
    }
    setAutoScroll(autoScrolls);
    m_keepingRows = false;
}

void TWFDBGrid::countWholeListLater()
{
    if (m_countPending || !m_dataSet)
        return;
    m_countPending = true;
    // After the page is shown: opening a list reads its first page only.
    QTimer::singleShot(0, this, [this] {
        m_countPending = false;
        // A list whose window never finished preparing it (its add was refused) has no
        // statement yet: there is nothing to count.
        if (!m_dataSet || m_dataSet->SqlSource.trimmed().isEmpty() ||
            (m_model->TotalRows() >= 0 && m_model->RowsBefore() >= 0))
            return;
        try {
            m_model->CountWholeList();
        } catch (const Exception& e) {
            // Reached from the event loop: reported here; the bar shows the rows held meanwhile.
            THandleException::Do(e, QString(), QString());
        }
        m_scrollBar->update();
    });
}

void TWFDBGrid::moveToWholePosition(int position)
{
    if (!m_dataSet || !HasRows())
        return;
    const int before = m_model->RowsBefore();
    int row = position - before;
    try {
        if (before < 0 || row < 0 || row >= m_model->rowCount())
            row = m_model->ReloadAt(position);
    } catch (const Exception& e) {
        THandleException::Do(e, QString(), QString());
        return;
    }
    if (row < 0)
        return;
    executeDelayedItemsLayout();
    // Rows may come in front while the view moves: the persistent index follows its row.
    const QPersistentModelIndex index(m_model->index(row, m_model->ModelColumn(0)));
    scrollTo(index, QAbstractItemView::PositionAtTop);
    setCurrentIndex(index);
}

// ---- tables and trees of dialogs ---------------------------------------------------------------

void SaveViewLayout(const QHeaderView& header, const QString& section)
{
    if (TWFDBGrid::IniFile.isEmpty() || section.isEmpty())
        return;
    QString columns;
    const int count = header.count();
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header.logicalIndex(visual);
        // A hidden column has no width of its own any more: it comes back at the default one.
        const int width = header.isSectionHidden(logical) ? -std::max(1, header.defaultSectionSize())
                                                          : header.sectionSize(logical);
        if (visual > 0)
            columns += u',';
        columns += QString::number(logical);
        columns += u':';
        columns += QString::number(width);
    }
    TIniFile(TWFDBGrid::IniFile).WriteString(section, QStringLiteral("Kolumny"), columns);
}

void LoadViewLayout(QHeaderView& header, const QString& section)
{
    if (TWFDBGrid::IniFile.isEmpty() || section.isEmpty())
        return;
    const QString stored = TIniFile(TWFDBGrid::IniFile).ReadString(section, QStringLiteral("Kolumny"), {});
    int visual = 0;
    for (const QString& entry : stored.split(u',', Qt::SkipEmptyParts)) {
        bool numberOk = false;
        bool widthOk = false;
        const int logical = entry.section(u':', 0, 0).toInt(&numberOk);
        const int width = entry.section(u':', 1, 1).toInt(&widthOk);
        if (!numberOk || !widthOk || width == 0 || logical < 0 || logical >= header.count())
            continue;
        header.moveSection(header.visualIndex(logical), visual++);
        header.resizeSection(logical, std::abs(width));
        header.setSectionHidden(logical, width < 0);
    }
}

// ---- column chooser ----------------------------------------------------------------------------

void ApplyColumnChoice(TWFDBGrid& grid, const QList<bool>& ticked)
{
    QList<TWFColumn>& columns = grid.Columns();
    for (int i = 0; i < columns.size() && i < ticked.size(); ++i) {
        if (ticked[i] && columns[i].Width <= 0)
            columns[i].Width = columns[i].StoredWidth;
        else if (!ticked[i] && columns[i].Width > 0) {
            columns[i].StoredWidth = columns[i].Width;
            columns[i].Width = -1;
        }
    }
    grid.ColumnsChanged();
}

#include "moc_WFDBGrid.cpp"
