#include "dormo/events/KlasyfikacjeTreeFr.h"

#include <tuple>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Classifications.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int CheckRole = Qt::UserRole + 2;

// Begins a tree update: one repaint at the end, and no handler sees the nodes being made.
class TreeUpdate
{
public:
    TreeUpdate(QTreeWidget* tree, bool& loading)
        : m_tree(tree), m_loading(loading), m_was(loading)
    {
        m_tree->setUpdatesEnabled(false);
        m_loading = true;
    }
    ~TreeUpdate()
    {
        m_loading = m_was;
        m_tree->setUpdatesEnabled(true);
    }

private:
    QTreeWidget* m_tree;
    bool& m_loading;
    bool m_was;
};

} // namespace

TFrKlasyfikacjeTree::TFrKlasyfikacjeTree(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("FrKlasyfikacjeTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ProTree = new QTreeWidget(this);
    ProTree->setObjectName(QStringLiteral("ProTree"));
    ProTree->setColumnCount(1);
    ProTree->header()->hide();
    ProTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ProTree);
    stCzekaj = new QLabel(QStringLiteral("Czekaj...."), ProTree);
    stCzekaj->setObjectName(QStringLiteral("stCzekaj"));
    stCzekaj->setAlignment(Qt::AlignCenter);
    stCzekaj->hide();
    tmKlasyfikacje = new QTimer(this);
    tmKlasyfikacje->setObjectName(QStringLiteral("tmKlasyfikacje"));
    tmKlasyfikacje->setInterval(100);
    tmKlasyfikacje->setSingleShot(true);
    SetSorted(true);
    SetBackground(0xEFFFFF);
    connect(tmKlasyfikacje, &QTimer::timeout, this, &TFrKlasyfikacjeTree::tmKlasyfikacjeTimer);
    connect(ProTree, &QTreeWidget::currentItemChanged, this, &TFrKlasyfikacjeTree::ProTreeChange);
    connect(ProTree, &QTreeWidget::itemChanged, this, &TFrKlasyfikacjeTree::itemEdited);
}

TADOConnection& TFrKlasyfikacjeTree::connection() const
{
    if (WriteCommand && WriteCommand->Connection()) return *WriteCommand->Connection();
    if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->BrowseConnection;
}

void TFrKlasyfikacjeTree::SetSorted(bool sorted)
{
    ProTree->setSortingEnabled(sorted);
    if (sorted) ProTree->sortByColumn(0, Qt::AscendingOrder);
}

void TFrKlasyfikacjeTree::SetBackground(int colour)
{
    QPalette palette = ProTree->palette();
    palette.setColor(QPalette::Base, UserPreferences::ToColor(colour));
    ProTree->setPalette(palette);
}

int TFrKlasyfikacjeTree::NodeData(const QTreeWidgetItem* node)
{
    return node ? node->data(0, DataRole).toInt() : 0;
}

int TFrKlasyfikacjeTree::NodeImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, ImageRole).toInt() : -1;
}

int TFrKlasyfikacjeTree::NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

int TFrKlasyfikacjeTree::NodeCheckState(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, CheckRole).toInt() : NoCheck;
}

void TFrKlasyfikacjeTree::SetNodeCheckState(QTreeWidgetItem* node, int state)
{
    if (!node) return;
    const bool was = m_loading;
    m_loading = true;
    node->setData(0, CheckRole, state);
    if (!m_showChecks || state == NoCheck) {
        node->setData(0, Qt::CheckStateRole, QVariant());
    } else {
        node->setCheckState(0, state == Checked ? Qt::Checked : state == Mixed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    m_loading = was;
}

void TFrKlasyfikacjeTree::SetShowCheckBoxes(bool show)
{
    m_showChecks = show;
    for (QTreeWidgetItem* node : Nodes())
        SetNodeCheckState(node, NodeCheckState(node));
}

QTreeWidgetItem* TFrKlasyfikacjeTree::Selected() const
{
    return ProTree->currentItem();
}

void TFrKlasyfikacjeTree::Select(QTreeWidgetItem* node)
{
    ProTree->setCurrentItem(node);
    if (!node) ProTreeChange();
}

QList<QTreeWidgetItem*> TFrKlasyfikacjeTree::Nodes() const
{
    QList<QTreeWidgetItem*> nodes;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        nodes << node;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < ProTree->topLevelItemCount(); ++i)
        walk(ProTree->topLevelItem(i));
    return nodes;
}

QTreeWidgetItem* TFrKlasyfikacjeTree::FindNode(int value) const
{
    for (QTreeWidgetItem* node : Nodes())
        if (NodeData(node) == value) return node;
    return nullptr;
}

void TFrKlasyfikacjeTree::drawNode(QTreeWidgetItem* node)
{
    const int image = NodeImage(node);
    const bool category = image == ActiveCategory || image == InactiveCategory;
    node->setIcon(0, QApplication::style()->standardIcon(category ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    // An inactive category and its classifications are drawn grey.
    if (image == InactiveCategory || image == InactiveClassification) {
        node->setForeground(0, QColor(127, 127, 127));
        node->setBackground(0, QColor(254, 255, 239));
    } else {
        node->setData(0, Qt::ForegroundRole, QVariant());
        node->setData(0, Qt::BackgroundRole, QVariant());
    }
}

QTreeWidgetItem* TFrKlasyfikacjeTree::addNode(QTreeWidgetItem* parent, const QString& text, int image, int data,
                                              int check)
{
    const bool was = m_loading;
    m_loading = true;
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ProTree);
    node->setText(0, text);
    node->setData(0, DataRole, data);
    node->setData(0, ImageRole, image);
    drawNode(node);
    SetNodeCheckState(node, check);
    m_loading = was;
    return node;
}

void TFrKlasyfikacjeTree::addClassifications(QTreeWidgetItem* category,
                                             const QList<std::tuple<int, int, QString>>& rows, int image, int check)
{
    // Rows may come in any order: a row waits until its parent has a node. A row whose parent is
    // gone hangs under the category, so nothing stored is hidden.
    QHash<int, QTreeWidgetItem*> made;
    QList<std::tuple<int, int, QString>> waiting = rows;
    while (!waiting.isEmpty()) {
        QList<std::tuple<int, int, QString>> later;
        for (const auto& [id, parent, name] : waiting) {
            QTreeWidgetItem* under = parent == 0 ? category : made.value(parent, nullptr);
            if (!under) {
                later << std::make_tuple(id, parent, name);
                continue;
            }
            made.insert(id, addNode(under, name.trimmed(), image, id, check));
        }
        if (later.size() == waiting.size()) {
            for (const auto& [id, parent, name] : later) {
                Q_UNUSED(parent);
                made.insert(id, addNode(category, name.trimmed(), image, id, check));
            }
            break;
        }
        waiting = later;
    }
}

void TFrKlasyfikacjeTree::ReloadTree()
{
    TreeUpdate update(ProTree, m_loading);
    ProTree->clear();
    TADOConnection& c = connection();
    const auto head = c.Query(QStringLiteral("select NAZWA, coalesce(AKTYWNA, 0) from KP_GRUPA_KLASYFIKACJI where ID = :id"),
                              {{QStringLiteral("id"), IDGrupy}});
    if (!head || head->AtEnd()) return;
    const bool active = head->Value(1).toInt() == 1;
    QTreeWidgetItem* category =
        addNode(nullptr, head->Value(0).toString().trimmed(), active ? ActiveCategory : InactiveCategory, 0, NoCheck);
    QList<std::tuple<int, int, QString>> rows;
    const auto tree = c.Query(QStringLiteral("select ID, ID_KORZENIA, NAZWA from KP_klasyfikacja where "
                                             "ID_GRUPY_KLASYFIKACJI = :id"),
                              {{QStringLiteral("id"), IDGrupy}});
    for (; tree && !tree->AtEnd(); tree->Next())
        rows << std::make_tuple(tree->Value(0).toInt(), tree->Value(1).toInt(), tree->Value(2).toString());
    addClassifications(category, rows, active ? ActiveClassification : InactiveClassification, Unchecked);
    category->setExpanded(true);
    ProTree->expandAll();
}

void TFrKlasyfikacjeTree::NewTree()
{
    {
        TreeUpdate update(ProTree, m_loading);
        ProTree->clear();
        addNode(nullptr, QStringLiteral("Nowa klasyfikacja"), ActiveCategory, 0, NoCheck);
    }
    Select(ProTree->topLevelItem(0));
}

void TFrKlasyfikacjeTree::AddClassification(const QString& name)
{
    if (name.isEmpty()) return;
    // With no node selected (the selected one was deleted) the classification goes under the
    // category.
    QTreeWidgetItem* parent = Selected() ? Selected() : ProTree->topLevelItem(0);
    if (!parent) return;
    const int id = DataM->NextMaxID(10) + 1;
    const int level = NodeLevel(parent) + 1;
    connection().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                     "values (:id, :korzen, :grupa, :parText, :poziom)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("korzen"), NodeData(parent)},
                       {QStringLiteral("grupa"), IDGrupy},
                       {QStringLiteral("parText"), name},
                       {QStringLiteral("poziom"), level}});
    // The node is made once its row is stored: a failed insert shows no classification that is
    // not there.
    const int image = NodeImage(ProTree->topLevelItem(0)) == InactiveCategory ? InactiveClassification
                                                                                : ActiveClassification;
    addNode(parent, name, image, id, Unchecked);
}

void TFrKlasyfikacjeTree::AddClassifications(const QString& names)
{
    {
        TreeUpdate update(ProTree, m_loading);
        QString text = names;
        // From the last name to the first: the last one gets the smallest id.
        while (!text.isEmpty()) {
            const int comma = int(text.lastIndexOf(u','));
            if (comma < 0) {
                AddClassification(text.trimmed());
                break;
            }
            AddClassification(text.mid(comma + 1).trimmed());
            text = text.left(comma).trimmed();
        }
    }
    if (Selected()) Selected()->setExpanded(true);
}

void TFrKlasyfikacjeTree::RenameSelected()
{
    QTreeWidgetItem* node = Selected();
    if (!node || NodeLevel(node) == 0) return;
    m_editing = node;
    m_textBeforeEdit = node->text(0);
    const bool was = m_loading;
    m_loading = true;
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_loading = was;
    ProTree->setFocus();
    ProTree->editItem(node, 0);
}

void TFrKlasyfikacjeTree::itemEdited(QTreeWidgetItem* node, int column)
{
    if (m_loading || column != 0) return;
    if (node == m_editing) {
        m_editing = nullptr;
        const bool was = m_loading;
        m_loading = true;
        node->setFlags(node->flags() & ~Qt::ItemIsEditable);
        m_loading = was;
        const QString name = node->text(0);
        if (name == m_textBeforeEdit) return;
        if (name.isEmpty()) {
            // An empty name changes nothing.
            m_loading = true;
            node->setText(0, m_textBeforeEdit);
            m_loading = was;
            return;
        }
        try {
            connection().Exec(QStringLiteral("update KP_klasyfikacja set ID_KORZENIA = :korzen, NAZWA = :parText "
                                             "where ID = :id"),
                              {{QStringLiteral("korzen"), NodeData(node->parent())},
                               {QStringLiteral("parText"), name},
                               {QStringLiteral("id"), NodeData(node)}});
        } catch (const Exception&) {
            m_loading = true;
            node->setText(0, m_textBeforeEdit);
            m_loading = was;
            throw;
        }
        return;
    }
    if (!m_showChecks) return;
    const Qt::CheckState shown = node->checkState(0);
    const int state = shown == Qt::Checked ? Checked : shown == Qt::PartiallyChecked ? Mixed : Unchecked;
    if (state == NodeCheckState(node)) return;
    node->setData(0, CheckRole, state);
    Q_EMIT NodeChecked(node);
}

void TFrKlasyfikacjeTree::DeleteSelected()
{
    QTreeWidgetItem* node = Selected();
    if (!node || NodeLevel(node) == 0) return;
    const int id = NodeData(node);
    TADOConnection& c = connection();
    // The links of the whole subtree go with it, so the question looks at all of them.
    const auto use = dormo::database::UseOfClassifications(c, dormo::database::ClassificationSubtree(c, id));
    if ((use.entries || use.events) && !MsgBoxYesNo(InUseQuestion(use.entries, use.events, false))) return;
    dormo::database::DeleteClassifications(c, {id});
    delete node;
    ProTreeChange();
}

QString TFrKlasyfikacjeTree::InUseQuestion(bool entries, bool events, bool category)
{
    return QStringLiteral("Istnieją ") + (entries ? QStringLiteral("zapisy ") : QString()) +
           (entries && events ? QStringLiteral("i ") : QString()) +
           (events ? QStringLiteral("zdarzenia gospodarcze ") : QString()) +
           (category ? QStringLiteral("przypisane do tej kategorii.") : QStringLiteral("przypisane do tej klasyfikacji.")) +
           QStringLiteral("\nJej usunięcie spowoduje zlikwidowanie powiązania.\n\nCzy na pewno chcesz usunąć ") +
           (category ? QStringLiteral("tę kategorię?") : QStringLiteral("tę klasyfikację?"));
}

void TFrKlasyfikacjeTree::LoadActiveCategories()
{
    {
        TreeUpdate update(ProTree, m_loading);
        ProTree->clear();
        TADOConnection& c = connection();
        QList<std::pair<int, QString>> categories;
        const auto heads = c.Query(QStringLiteral("select ID, NAZWA from KP_GRUPA_KLASYFIKACJI where coalesce(AKTYWNA, 0) = 1 "
                                                  "and ID_FIRMY = :firma order by NAZWA, ID"),
                                   {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        for (; heads && !heads->AtEnd(); heads->Next())
            categories << std::make_pair(heads->Value(0).toInt(), heads->Value(1).toString());
        for (const auto& [id, name] : categories) {
            QTreeWidgetItem* category = addNode(nullptr, name, ActiveCategory, id, Unchecked);
            QList<std::tuple<int, int, QString>> rows;
            const auto tree = c.Query(QStringLiteral("select ID, ID_KORZENIA, NAZWA from KP_klasyfikacja where "
                                                     "ID_GRUPY_KLASYFIKACJI = :grupa order by NAZWA"),
                                      {{QStringLiteral("grupa"), id}});
            for (; tree && !tree->AtEnd(); tree->Next())
                rows << std::make_tuple(tree->Value(0).toInt(), tree->Value(1).toInt(), tree->Value(2).toString());
            addClassifications(category, rows, ActiveClassification, Unchecked);
        }
        ProTree->expandAll();
    }
    SetShowCheckBoxes(true);
}

void TFrKlasyfikacjeTree::LoadForRecord(const QString& linkTable, int recordId)
{
    m_linkTable = linkTable;
    m_recordId = recordId;
    // A pending request keeps its countdown: several within 100 ms load once, the latest record.
    if (!tmKlasyfikacje->isActive()) tmKlasyfikacje->start();
}

void TFrKlasyfikacjeTree::tmKlasyfikacjeTimer()
{
    tmKlasyfikacje->stop();
    LoadRecordClassifications();
}

void TFrKlasyfikacjeTree::LoadRecordClassifications()
{
    tmKlasyfikacje->stop();
    const QString table = dormo::database::ClassificationLinkTable(m_linkTable);
    stCzekaj->show();
    {
        TreeUpdate update(ProTree, m_loading);
        ProTree->clear();
        TADOConnection& c = connection();
        const QVariantMap record{{QStringLiteral("record"), m_recordId}};
        QList<std::tuple<int, QString, bool>> categories;
        const auto heads = c.Query(
            QStringLiteral("select ID, NAZWA, coalesce(AKTYWNA, 0) from KP_GRUPA_KLASYFIKACJI where ID in (select "
                           "ID_GRUPY_KLASYFIKACJI from KP_klasyfikacja where ID in (select ID_KLASYFIKACJI from ") +
                table + QStringLiteral(" where ID = :record)) order by NAZWA, ID"),
            record);
        for (; heads && !heads->AtEnd(); heads->Next())
            categories << std::make_tuple(heads->Value(0).toInt(), heads->Value(1).toString(), heads->Value(2).toInt() == 1);
        for (const auto& [id, name, active] : categories) {
            QTreeWidgetItem* category =
                addNode(nullptr, name.trimmed(), active ? ActiveCategory : InactiveCategory, 0, NoCheck);
            QList<std::tuple<int, int, QString>> rows;
            const auto tree = c.Query(
                QStringLiteral("select ID, ID_KORZENIA, NAZWA from KP_klasyfikacja where ID_GRUPY_KLASYFIKACJI = :grupa "
                               "and ID in (select ID_KLASYFIKACJI from ") +
                    table + QStringLiteral(" where ID = :record) order by NAZWA"),
                {{QStringLiteral("grupa"), id}, {QStringLiteral("record"), m_recordId}});
            for (; tree && !tree->AtEnd(); tree->Next())
                rows << std::make_tuple(tree->Value(0).toInt(), tree->Value(1).toInt(), tree->Value(2).toString());
            addClassifications(category, rows, active ? ActiveClassification : InactiveClassification, NoCheck);
            // Inactive categories stay collapsed.
            if (active) {
                category->setExpanded(true);
                for (QTreeWidgetItem* node : Nodes())
                    if (node != category && node->childCount() > 0 && NodeImage(node) == ActiveClassification)
                        node->setExpanded(true);
            }
        }
    }
    stCzekaj->hide();
}

void TFrKlasyfikacjeTree::ProTreeChange()
{
    QTreeWidgetItem* node = Selected();
    const bool on = node && NodeLevel(node) > 0;
    if (UpdateButton) UpdateButton->setEnabled(on);
    if (DeleteButton) DeleteButton->setEnabled(on);
}

#include "moc_KlasyfikacjeTreeFr.cpp"
