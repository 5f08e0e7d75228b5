#include "dormo/bookkeeping/NavigationTree.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString UnderlineTag = QStringLiteral("<u>");
const QString EmptySection = QStringLiteral("Pusta");

QString NodeCaption(const QTreeWidgetItem* node)
{
    return node->text(0);
}

// The key of a node's caption: "&" and the letter after the first underline tag, or "Pusta".
QString PageKeyOfNode(const QString& caption)
{
    const qsizetype at = caption.indexOf(UnderlineTag);
    if (at < 0 || at + UnderlineTag.size() >= caption.size())
        return EmptySection;
    return QStringLiteral("&") + caption.at(at + UnderlineTag.size());
}

// The key of a tab's caption: the underline tag and the letter after the first "&" (its first
// letter without one).
QString NodeKeyOfPage(const QString& caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    QChar letter;
    if (at >= 0 && at + 1 < caption.size())
        letter = caption.at(at + 1);
    else if (!caption.isEmpty())
        letter = caption.at(0);
    return letter.isNull() ? UnderlineTag : UnderlineTag + letter;
}

class NavigationNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString caption = plain.text;
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QTextDocument document;
        document.setDefaultFont(plain.font);
        document.setHtml(caption);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = plain.palette;
        context.palette.setColor(QPalette::Text, plain.palette.color(plain.state & QStyle::State_Selected
                                                                         ? QPalette::HighlightedText
                                                                         : QPalette::Text));
        const QRect area = plain.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &plain, plain.widget);
        painter->save();
        painter->translate(area.left(), area.top() + (area.height() - document.size().height()) / 2);
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }
};

} // namespace

void SyncNavigationTreeWithPages(QTreeWidget* tree, QTabWidget* pages, QObject* sender)
{
    if (!tree || !pages)
        return;
    if (sender == tree) {
        QTreeWidgetItem* node = tree->currentItem();
        if (!node || !node->isSelected()) {
            const QList<QTreeWidgetItem*> selected = tree->selectedItems();
            node = selected.isEmpty() ? nullptr : selected.first();
        }
        if (!node)
            return;
        const QString key = PageKeyOfNode(NodeCaption(node));
        int empty = -1;
        for (int i = 0; i < pages->count(); ++i) {
            const QString caption = pages->tabText(i);
            if (caption.contains(key)) {
                pages->setCurrentIndex(i);
                return;
            }
            if (caption == EmptySection)
                empty = i;
        }
        if (empty >= 0)
            pages->setCurrentIndex(empty);
    } else if (sender == pages) {
        const QString key = NodeKeyOfPage(pages->tabText(pages->currentIndex()));
        // Selecting here is not the user's choice of a node: the tree's own handlers stay quiet.
        const QSignalBlocker treeQuiet(tree);
        const QSignalBlocker selectionQuiet(tree->selectionModel());
        if (QTreeWidgetItem* selected = tree->currentItem()) {
            selected->setSelected(false);
            tree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        }
        QTreeWidgetItem* top = tree->itemAt(0, 0);
        if (!top)
            top = tree->topLevelItem(0);
        if (top)
            for (QTreeWidgetItemIterator it(top); *it; ++it)
                (*it)->setSelected(NodeCaption(*it).contains(key));
        tree->viewport()->update();
    }
}

void SetNavigationSectionVisible(QChar letter, QTreeWidget* tree, QTabWidget* pages, bool visible)
{
    const QString nodeKey = UnderlineTag + letter;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (NodeCaption(*it).contains(nodeKey)) {
            (*it)->setHidden(!visible);
            break;
        }
    }
    const QString pageKey = QStringLiteral("&") + letter;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i).contains(pageKey))
            pages->setTabVisible(i, visible);
}

void PrepareNavigationTree(QTreeWidget* tree)
{
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHeaderHidden(true);
    tree->setItemDelegate(new NavigationNodeDelegate(tree));
}
