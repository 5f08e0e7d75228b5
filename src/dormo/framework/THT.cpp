#include "dormo/framework/THT.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dormo/framework/FormTools.h"
#include "dormo/framework/TextStatement.h"

namespace THT {

namespace {

const char* const kNextTag = "dormoNextTag";
constexpr int kRolaRodzaju = Qt::UserRole;
constexpr int kRolaKlucza = Qt::UserRole + 1;

bool isZero(const QTreeWidgetItem* node, int column)
{
    const QVariant value = node->data(column, RolaWartosci);
    return !value.isValid() || qRound64(value.toDouble() * 100.0) == 0;
}

} // namespace

int KolumnaZbioru(const dormo::db::RowSet& rows, const QString& name)
{
    for (int i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void AddColumns(QTreeWidget* tree, const QList<TKolumna>& columns, const QList<int>& widths)
{
    tree->clear();
    tree->setColumnCount(int(columns.size()));
    QTreeWidgetItem* header = tree->headerItem();
    for (int c = 0; c < columns.size(); ++c) {
        header->setText(c, columns[c].Naglowek);
        header->setData(c, kRolaRodzaju, columns[c].Rodzaj);
        header->setData(c, kRolaKlucza, columns[c].Klucz);
        header->setTextAlignment(c, columns[c].Rodzaj == KolumnaKwoty ? Qt::AlignRight | Qt::AlignVCenter
                                                                      : Qt::AlignLeft | Qt::AlignVCenter);
        tree->setColumnHidden(c, false);
        if (c < widths.size() && widths[c] > 0)
            tree->setColumnWidth(c, widths[c]);
    }
}

int ColumnKind(const QTreeWidget* tree, int column)
{
    return tree->headerItem()->data(column, kRolaRodzaju).toInt();
}

QString ColumnKey(const QTreeWidget* tree, int column)
{
    return tree->headerItem()->data(column, kRolaKlucza).toString();
}

void CreateTree(QTreeWidget* tree, const dormo::db::RowSet& rows, QTreeWidgetItem* parent, const TKonfiguracja& config,
                const std::function<bool(const QVariantList&)>& filter)
{
    const int id = KolumnaZbioru(rows, config.Id), parentKey = KolumnaZbioru(rows, config.Parent),
              caption = KolumnaZbioru(rows, config.Caption), print = KolumnaZbioru(rows, config.JakDrukowac);
    // Each value under the tree column of its key, never by position.
    QHash<QString, int> treeColumns;
    for (int c = 1; c < tree->columnCount(); ++c)
        treeColumns.insert(ColumnKey(tree, c), c);
    QList<QPair<int, int>> cells; // (tree column, row column)
    for (const auto& [key, value] : config.Wartosci) {
        const int column = treeColumns.value(key, -1), source = KolumnaZbioru(rows, value);
        if (column > 0 && source >= 0)
            cells.append({column, source});
    }

    // Under a given node only the rows holding an amount, and the rows above them, are made: the
    // others would go again in CleanTree.
    QList<bool> keep(qsizetype(rows.rows.size()), parent == nullptr);
    if (parent) {
        QHash<int, int> rowOf;
        for (int r = 0; r < int(rows.rows.size()); ++r)
            if (!filter || filter(rows.rows[size_t(r)]))
                rowOf.insert(id >= 0 ? rows.rows[size_t(r)].value(id).toInt() : r, r);
        for (auto it = rowOf.constBegin(); it != rowOf.constEnd(); ++it) {
            const QVariantList& row = rows.rows[size_t(it.value())];
            bool amount = false;
            for (const auto& cell : cells)
                amount = amount || qRound64(row.value(cell.second).toDouble() * 100.0) != 0;
            // The row and those above it, up to one already kept (a loop stops at the row count).
            for (int r = it.value(), steps = 0; amount && r >= 0 && !keep[r] && steps <= rowOf.size(); ++steps) {
                keep[r] = true;
                const int up = parentKey >= 0 ? rows.rows[size_t(r)].value(parentKey).toInt() : 0;
                r = up != 0 ? rowOf.value(up, -1) : -1;
            }
        }
    }

    QHash<int, QTreeWidgetItem*> made;
    QList<QPair<QTreeWidgetItem*, int>> waiting; // nodes whose parent row comes later
    QList<QTreeWidgetItem*> order;
    for (int r = 0; r < int(rows.rows.size()); ++r) {
        const QVariantList& row = rows.rows[size_t(r)];
        if ((filter && !filter(row)) || !keep[r])
            continue;
        auto* node = new QTreeWidgetItem;
        const int itemId = id >= 0 ? row.value(id).toInt() : 0;
        node->setText(0, caption >= 0 ? row.value(caption).toString() : QString());
        node->setData(0, RolaItemID, itemId);
        node->setData(0, RolaStanu, 2);
        node->setData(0, RolaPodrzedna, parent != nullptr);
        if (print >= 0)
            node->setData(0, RolaDanych, row.value(print));
        for (const auto& [column, source] : cells) {
            const double value = row.value(source).toDouble();
            node->setData(column, RolaWartosci, value);
            node->setText(column, FormatFloat(config.Format, value).trimmed());
            node->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        const int parentId = parentKey >= 0 ? row.value(parentKey).toInt() : 0;
        if (QTreeWidgetItem* above = parentId != 0 ? made.value(parentId) : nullptr)
            above->addChild(node);
        else if (parentId != 0)
            waiting.append({node, parentId});
        else
            parent ? parent->addChild(node) : tree->addTopLevelItem(node);
        if (!made.contains(itemId))
            made.insert(itemId, node);
        order.append(node);
    }
    for (const auto& [node, parentId] : waiting) {
        QTreeWidgetItem* above = made.value(parentId);
        // A parent that is the node itself or below it would make a loop: such a row hangs at the top.
        for (QTreeWidgetItem* p = above; p; p = p->parent())
            if (p == node) {
                above = nullptr;
                break;
            }
        if (above)
            above->addChild(node);
        else
            parent ? parent->addChild(node) : tree->addTopLevelItem(node);
    }
    // Tags in the order the rows came.
    int tag = tree->property(kNextTag).toInt();
    for (QTreeWidgetItem* node : order)
        node->setData(0, RolaTagu, tag++);
    tree->setProperty(kNextTag, tag);
}

QTreeWidgetItem* FindNodeByItemID(QTreeWidget* tree, int itemId, QTreeWidgetItem* start)
{
    // Among the nodes of the tree's own rows: the rows hung under a node (and theirs) are not
    // searched, so a category whose number equals a rate's never stands in its place.
    const std::function<QTreeWidgetItem*(QTreeWidgetItem*)> search = [&](QTreeWidgetItem* node) -> QTreeWidgetItem* {
        if (node->data(0, RolaPodrzedna).toBool())
            return nullptr;
        if (node->data(0, RolaItemID).isValid() && node->data(0, RolaItemID).toInt() == itemId)
            return node;
        for (int i = 0; i < node->childCount(); ++i)
            if (QTreeWidgetItem* found = search(node->child(i)))
                return found;
        return nullptr;
    };
    if (start)
        return search(start);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = search(tree->topLevelItem(i)))
            return found;
    return nullptr;
}

void CleanTree(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.append(*it);
    // Children come after their parents: going backwards removes the deepest first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        QTreeWidgetItem* node = *it;
        if (!node->data(0, RolaPodrzedna).toBool() || node->childCount() > 0)
            continue;
        bool zero = true;
        for (int c = 1; c < tree->columnCount() && zero; ++c)
            zero = isZero(node, c);
        if (zero)
            delete node;
    }
}

void UkryjKolumnyZWartosciaZero(QTreeWidget* tree, const QString& format)
{
    Q_UNUSED(format); // the cells keep their values; the format only made their texts
    for (int c = 0; c < tree->columnCount(); ++c) {
        if (ColumnKind(tree, c) != KolumnaKwoty) {
            tree->setColumnHidden(c, false);
            continue;
        }
        bool zero = true;
        for (QTreeWidgetItemIterator it(tree); *it && zero; ++it)
            zero = isZero(*it, c);
        tree->setColumnHidden(c, zero);
    }
}

QTreeWidgetItem* DodajWezel(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    const int tag = tree->property(kNextTag).toInt();
    tree->setProperty(kNextTag, tag + 1);
    node->setText(0, text);
    node->setData(0, RolaTagu, tag);
    node->setData(0, RolaStanu, 2);
    return node;
}

void ZerujTagi(QTreeWidget* tree)
{
    tree->setProperty(kNextTag, 0);
}

QTreeWidgetItem* WezelOTagu(QTreeWidget* tree, int tag)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (Tag(*it) == tag)
            return *it;
    return nullptr;
}

int Poziom(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

int Stan(const QTreeWidgetItem* node)
{
    return node->data(0, RolaStanu).toInt();
}

int Tag(const QTreeWidgetItem* node)
{
    return node->data(0, RolaTagu).toInt();
}

int ItemID(const QTreeWidgetItem* node)
{
    return node->data(0, RolaItemID).toInt();
}

void RozwinDoPoziomu(QTreeWidget* tree, int level, QTreeWidgetItem* node)
{
    const int count = node ? node->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
        if (level == -1 || Poziom(child) < level) {
            child->setExpanded(true);
            RozwinDoPoziomu(tree, level, child);
        } else {
            tree->collapseItem(child);
            for (QTreeWidgetItemIterator it(child); *it && (*it == child || Poziom(*it) > Poziom(child)); ++it)
                (*it)->setExpanded(false);
        }
    }
}

void RozwinPoziomDrzewa(QTreeWidget* tree, bool expand, int level, QTreeWidgetItem* start)
{
    if (!expand)
        return RozwinDoPoziomu(tree, 0, start);
    RozwinDoPoziomu(tree, level < 0 ? -1 : level - 1, start);
}

QList<QTreeWidgetItem*> WidoczneWezly(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> shown;
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        if (node->isHidden())
            return;
        shown.append(node);
        if (node->isExpanded())
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return shown;
}

QString GetWithColumns(QTreeWidget* tree)
{
    QStringList lines;
    for (QTreeWidgetItem* node : WidoczneWezly(tree)) {
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c)
            if (!tree->isColumnHidden(c))
                cells << node->text(c);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

int UstalIloscZnakow(const QFont& font, int pixels)
{
    const int character = std::max(1, QFontMetrics(font).horizontalAdvance(u'0'));
    return std::max(0, pixels / character);
}

QVariant TWierszZWygladem::data(int column, int role) const
{
    QVariant own = QTreeWidgetItem::data(column, role);
    if (own.isValid() || !m_look || column < 0 || column >= m_look->columns)
        return own;
    switch (role) {
    case Qt::ForegroundRole: return m_look->foreground;
    case Qt::BackgroundRole: return m_look->background;
    case Qt::FontRole: return m_look->fontColumn < 0 || m_look->fontColumn == column ? m_look->font : own;
    case Qt::TextAlignmentRole:
        return column >= m_look->alignmentFirst && column <= m_look->alignmentLast ? m_look->alignment : own;
    default: return own;
    }
}

namespace {

// Trees repeat their texts (kinds, dates, empty cells, names and numbers from one run to the
// next): each text is measured once per font and screen resolution. The program's own texts
// stay; the others are forgotten when more than kDataTexts of them gather for a font.
constexpr qsizetype kDataTexts = 20000;
struct Measured
{
    QHash<QString, int> own, data;
};

} // namespace

struct TDopasowanieKolumn::Dane
{
    QTreeWidget* tree = nullptr;
    QFont font;
    int margin = 0;
    int indicator = 0;
    int indentation = 0;
    int decoration = 0;
    int dpi = 0;
    std::vector<bool> own; // per column: it shows only the program's own texts
    QList<int> widths;
    // The rows told whose cells are all empty: the deepest one's indentation in column 0, the
    // margin in every column.
    bool emptyRows = false;
    int deepestEmpty = 0;
    // The fonts of this fit: the tree's, and those of cells that have their own (a bold name), as
    // the view draws them.
    struct FontTexts
    {
        QFontMetrics metrics;
        Measured* known;
    };
    std::map<QString, FontTexts> fonts;
    FontTexts* treeTexts = nullptr;
    // The cells' own fonts repeat (every company's name is bold): a font seen is found again by
    // comparing it, cheaper than making its key.
    QList<std::pair<QFont, FontTexts*>> seen;

    FontTexts& textsOf(const QFont& cellFont)
    {
        // Node-based maps: the fit holds references into them while it adds fonts.
        static std::map<std::pair<QString, int>, Measured> byFont;
        const QString key = cellFont.key();
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            Measured& known = byFont[{key, dpi}];
            if (known.data.size() > kDataTexts)
                known.data.clear();
            found = fonts.emplace(key, FontTexts{QFontMetrics(cellFont), &known}).first;
        }
        return found->second;
    }

    FontTexts& cellTexts(const QVariant& ownFont)
    {
        const QFont cellFont = qvariant_cast<QFont>(ownFont).resolve(font);
        for (const auto& [known, texts] : seen)
            if (known == cellFont)
                return *texts;
        FontTexts& texts = textsOf(cellFont);
        seen.append({cellFont, &texts});
        return texts;
    }
};

TDopasowanieKolumn::TDopasowanieKolumn(QTreeWidget* tree, std::initializer_list<int> ownTextColumns)
    : d(std::make_unique<Dane>())
{
    d->tree = tree;
    d->font = tree->font();
    d->margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    d->indicator = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree) + d->margin;
    d->indentation = tree->indentation();
    d->decoration = tree->rootIsDecorated() ? 1 : 0;
    const int columns = tree->columnCount();
    d->own.assign(size_t(columns), false);
    for (const int c : ownTextColumns)
        if (c >= 0 && c < columns)
            d->own[size_t(c)] = true;
    QHeaderView* header = tree->header();
    if (!header->isHidden())
        ZapamietajRozmiaryNaglowka(tree);
    for (int c = 0; c < columns; ++c)
        d->widths << (header->isHidden() ? 0 : header->sectionSizeHint(c));
    const QScreen* screen = QGuiApplication::primaryScreen();
    d->dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 0;
    d->treeTexts = &d->textsOf(d->font);
}

TDopasowanieKolumn::~TDopasowanieKolumn() = default;

int TDopasowanieKolumn::Szerokosc(int column, const QString& text, const QVariant& ownFont)
{
    if (text.isEmpty())
        return 0;
    Dane::FontTexts& measuring = ownFont.isValid() ? d->cellTexts(ownFont) : *d->treeTexts;
    const bool own = column >= 0 && size_t(column) < d->own.size() && d->own[size_t(column)];
    QHash<QString, int>& texts = own ? measuring.known->own : measuring.known->data;
    // A text of several lines is as wide as its widest line; it is kept whole, so a text seen
    // again is not split again.
    auto found = texts.constFind(text);
    if (found == texts.constEnd()) {
        int width = 0;
        if (text.contains(u'\n')) {
            for (const QString& line : text.split(u'\n'))
                if (!line.isEmpty())
                    width = std::max(width, measuring.metrics.horizontalAdvance(line));
        } else {
            width = measuring.metrics.horizontalAdvance(text);
        }
        found = texts.insert(text, width);
    }
    return *found;
}

void TDopasowanieKolumn::Komorka(int column, int depth, int width, bool checkBox)
{
    if (column < 0 || column >= d->widths.size())
        return;
    if (column == 0)
        width += (depth + d->decoration) * d->indentation;
    if (checkBox)
        width += d->indicator;
    d->widths[column] = std::max(d->widths[column], width + d->margin);
}

void TDopasowanieKolumn::Wiersz(int depth)
{
    d->deepestEmpty = d->emptyRows ? std::max(d->deepestEmpty, depth) : depth;
    d->emptyRows = true;
}

void TDopasowanieKolumn::Ustaw()
{
    if (d->emptyRows)
        for (int c = 0; c < d->widths.size(); ++c)
            Komorka(c, d->deepestEmpty, 0);
    for (int c = 0; c < d->widths.size(); ++c)
        d->tree->setColumnWidth(c, d->widths[c]);
}

void FitColumnsToTexts(QTreeWidget* tree, std::initializer_list<int> ownTextColumns)
{
    TDopasowanieKolumn fit(tree, ownTextColumns);
    const int columns = tree->columnCount();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        for (int c = 0; c < columns; ++c) {
            const QString text = (*it)->text(c);
            const int width = text.isEmpty() ? 0 : fit.Szerokosc(c, text, (*it)->data(c, Qt::FontRole));
            fit.Komorka(c, depth, width, (*it)->data(c, Qt::CheckStateRole).isValid());
        }
    }
    fit.Ustaw();
}

namespace {

class SizeHintDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        constexpr auto measuredEachTime = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
        if ((cell.features & measuredEachTime) || index.data(Qt::SizeHintRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        auto font = std::find_if(m_known.begin(), m_known.end(), [&](const Known& k) {
            return k.style == style && k.font == cell.font;
        });
        if (font == m_known.end()) {
            m_known.push_back({style, cell.font, {}});
            font = std::prev(m_known.end());
        }
        if (font->sizes.size() > kDataTexts)
            font->sizes.clear();
        const Key key{cell.text, cell.rect.width(), int(cell.displayAlignment), int(cell.features),
                      int(cell.textElideMode)};
        auto found = font->sizes.constFind(key);
        if (found == font->sizes.constEnd())
            found = font->sizes.insert(key, QStyledItemDelegate::sizeHint(option, index));
        return *found;
    }

private:
    struct Key
    {
        QString text;
        int width, alignment, features, elide;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.width == b.width && a.alignment == b.alignment && a.features == b.features && a.elide == b.elide &&
                   a.text == b.text;
        }
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.width, k.alignment, k.features, k.elide);
        }
    };
    struct Known
    {
        const QStyle* style;
        QFont font;
        QHash<Key, QSize> sizes;
    };
    mutable std::vector<Known> m_known;
};

} // namespace

namespace {

// The header's own measure of a caption (a protected member, named through a class of ours).
struct HeaderMeasure : QHeaderView
{
    static QSize Of(const QHeaderView* header, int section)
    {
        return (header->*(&HeaderMeasure::sectionSizeFromContents))(section);
    }
};

class CaptionSizes : public QObject
{
public:
    CaptionSizes(QTreeWidget* tree) : QObject(tree->header()), m_tree(tree) { tree->header()->installEventFilter(this); }

    void Keep()
    {
        QHeaderView* header = m_tree->header();
        QTreeWidgetItem* captions = m_tree->headerItem();
        const int count = m_tree->columnCount();
        // A caption with a font, an icon or a size of its own is measured by the header each time.
        for (int c = 0; c < count; ++c)
            if (captions->data(c, Qt::FontRole).isValid() || captions->data(c, Qt::DecorationRole).isValid() ||
                (!m_kept && captions->data(c, Qt::SizeHintRole).isValid())) {
                if (m_kept)
                    forget();
                return;
            }
        QStringList texts;
        for (int c = 0; c < count; ++c)
            texts << captions->text(c);
        const QString sheet = m_tree->styleSheet() + u'\n' + header->styleSheet();
        if (m_kept && texts == m_captions && header->font() == m_font && header->style() == m_style && sheet == m_sheet &&
            header->isSortIndicatorShown() == m_sortShown && header->sortIndicatorSection() == m_sortSection &&
            header->sortIndicatorOrder() == m_sortOrder)
            return;
        forget();
        QList<QSize> sizes;
        for (int c = 0; c < count; ++c)
            sizes << HeaderMeasure::Of(header, c);
        for (int c = 0; c < count; ++c)
            captions->setData(c, Qt::SizeHintRole, sizes[c]);
        m_captions = texts;
        m_font = header->font();
        m_style = header->style();
        m_sheet = sheet;
        m_sortShown = header->isSortIndicatorShown();
        m_sortSection = header->sortIndicatorSection();
        m_sortOrder = header->sortIndicatorOrder();
        m_kept = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_kept && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            forget();
        return QObject::eventFilter(watched, event);
    }

private:
    void forget()
    {
        QTreeWidgetItem* captions = m_tree->headerItem();
        for (int c = 0; c < m_tree->columnCount(); ++c)
            if (captions->data(c, Qt::SizeHintRole).isValid())
                captions->setData(c, Qt::SizeHintRole, QVariant());
        m_kept = false;
    }

    QTreeWidget* m_tree;
    bool m_kept = false;
    QStringList m_captions;
    QFont m_font;
    const QStyle* m_style = nullptr;
    QString m_sheet;
    bool m_sortShown = false;
    int m_sortSection = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace

void ZapamietajRozmiaryNaglowka(QTreeWidget* tree)
{
    const QString name = QStringLiteral("dormoCaptionSizes");
    auto* sizes = dynamic_cast<CaptionSizes*>(tree->header()->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!sizes) {
        sizes = new CaptionSizes(tree);
        sizes->setObjectName(name);
    }
    sizes->Keep();
}

QAbstractItemDelegate* DelegatZPamieciaRozmiarow(QObject* parent)
{
    return new SizeHintDelegate(parent);
}

int UstalIloscZnakow(const QTreeWidget* tree, int column)
{
    return UstalIloscZnakow(tree->font(), tree->isColumnHidden(column) ? 0 : tree->columnWidth(column));
}

QString TekstLinii(const TLinia& line)
{
    QStringList cells;
    for (const auto& [text, width] : line.Komorki) {
        if (width == 0)
            continue;
        cells << (width > 0 ? text.rightJustified(width, u' ') : text.leftJustified(-width, u' '));
    }
    return cells.join(u' ');
}

void PrintLine(QTextEdit* memo, const TLinia& line)
{
    const QColor colour = memo->palette().color(QPalette::WindowText);
    if (line.OdstepPrzed)
        TFormTools::REAddLine(memo, QString(), colour);
    TFormTools::REAddLine(memo, TekstLinii(line), colour, line.Pogrubiona ? TFormTools::fsBold : 0);
    if (line.OdstepPo)
        TFormTools::REAddLine(memo, QString(), colour);
}

} // namespace THT
