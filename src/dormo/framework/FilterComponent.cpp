#include "dormo/framework/FilterComponent.h"

#include <new>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTreeWidget>

#include "dormo/core/Data.h"
#include "platform/db/TextMatch.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatSettings.h"

template struct QArrayDataPointer<TFilterComponent*>;
template struct QtPrivate::QPodArrayOps<TFilterComponent*>;
template void QtPrivate::QPodArrayOps<TFilterComponent*>::emplace<TFilterComponent*&>(qsizetype, TFilterComponent*&);
template class QList<TFilterComponent*>;

// ---- SQLInfo ----

QString SQLInfo::Bind(const QVariant& value)
{
    QString name;
    do
        name = FilterParamPrefix + QString::number(++*m_counter);
    while (Params.contains(name));
    Params.insert(name, value);
    return u':' + name;
}

SQLInfo SQLInfo::Fresh() const
{
    SQLInfo info;
    info.m_counter = m_counter;
    return info;
}

std::pair<QString, QString> SQLInfo::Adopt(const SQLInfo& other)
{
    // Names of other that stand for another value here get new names, taken by neither side.
    QHash<QString, QString> renamed;
    for (auto it = other.Params.cbegin(); it != other.Params.cend(); ++it) {
        const auto here = Params.constFind(it.key());
        if (here == Params.cend() || (here.value() == it.value() && here.value().typeId() == it.value().typeId()))
            continue;
        QString name;
        do
            name = FilterParamPrefix + QString::number(++*m_counter);
        while (Params.contains(name) || other.Params.contains(name));
        renamed.insert(it.key(), name);
    }
    for (auto it = other.Params.cbegin(); it != other.Params.cend(); ++it)
        Params.insert(renamed.value(it.key(), it.key()), it.value());
    if (renamed.isEmpty())
        return {other.Condition, other.Join};
    // One pass over the placeholders, so a new name is never renamed again.
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z0-9_]+)"));
    auto rename = [&renamed](const QString& text) {
        QString result;
        qsizetype last = 0;
        for (auto match = placeholder.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const auto to = renamed.constFind(found.captured(1));
            if (to == renamed.cend())
                continue;
            result.append(QStringView(text).mid(last, found.capturedStart() - last));
            result.append(u':');
            result.append(to.value());
            last = found.capturedEnd();
        }
        result.append(QStringView(text).mid(last));
        return result;
    };
    return {rename(other.Condition), rename(other.Join)};
}

void SQLInfo::AppendJoin(const SQLInfo& other)
{
    const auto [condition, join] = Adopt(other);
    Q_UNUSED(condition);
    if (join.isEmpty())
        return;
    if (!join.startsWith(u' '))
        Join += u' ';
    Join += join;
}

// ---- nodes ----

bool TFilterNodeData::HeadsFilter() const
{
    return TAlgoTools::GetBit(Flags, UserNodeFlagBit);
}

namespace {
bool isCaptionRole(int column, int role)
{
    return column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole);
}
} // namespace

// The caption is given in place of the data's default text, which is then never made.
TFilterNode::TFilterNode(TFilterComponent* component, const QString& caption, int value, int kind)
    : m_data{.Value = value, .Component = component, .Kind = kind, .Text = caption}, m_caption(caption)
{
}

QVariant TFilterNode::data(int column, int role) const
{
    if (isCaptionRole(column, role)) return m_caption;
    QVariant value = QTreeWidgetItem::data(column, role);
    // Answered from the children while none was given: a tree of thousands of nodes is not told
    // of each node's image one signal at a time (each signal looks the node up among its siblings).
    if (column == 0 && role == NodeImageRole && !value.isValid()) return childCount() > 0 ? 1 : 0;
    return value;
}

void TFilterNode::setData(int column, int role, const QVariant& value)
{
    if (!isCaptionRole(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (m_caption == value)
        return;
    m_caption = value;
    emitDataChanged();
}

namespace {
// The memory of freed nodes, each block holding the next; kept up to a bound, beyond which blocks
// go back to the general allocator. Trivially destructible, so a node freed as the thread ends
// finds it still in place.
struct FreeNodeBlock
{
    FreeNodeBlock* next;
};
struct FreeNodeBlocks
{
    FreeNodeBlock* first = nullptr;
    std::size_t count = 0;
};
thread_local FreeNodeBlocks freeNodeBlocks;
constexpr std::size_t keptNodeBlocks = 32768;
} // namespace

void* TFilterNode::operator new(std::size_t size)
{
    FreeNodeBlocks& blocks = freeNodeBlocks;
    if (size != sizeof(TFilterNode) || !blocks.first)
        return ::operator new(size);
    FreeNodeBlock* block = blocks.first;
    blocks.first = block->next;
    --blocks.count;
    return block;
}

void TFilterNode::operator delete(void* memory, std::size_t size) noexcept
{
    FreeNodeBlocks& blocks = freeNodeBlocks;
    if (!memory || size != sizeof(TFilterNode) || blocks.count >= keptNodeBlocks) {
        ::operator delete(memory);
        return;
    }
    blocks.first = new (memory) FreeNodeBlock{blocks.first};
    ++blocks.count;
}

TFilterNodeData* NodeData(const QTreeWidgetItem* node)
{
    const auto* filterNode = dynamic_cast<const TFilterNode*>(node);
    return filterNode ? filterNode->Data() : nullptr;
}

QTreeWidgetItem* FilterHeadAbove(const QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* above = node ? node->parent() : nullptr; above; above = above->parent()) {
        const TFilterNodeData* data = NodeData(above);
        if (data && data->HeadsFilter())
            return above;
    }
    return nullptr;
}

namespace {
void appendWithDescendants(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& nodes)
{
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        appendWithDescendants(node->child(i), nodes);
}
} // namespace

QList<QTreeWidgetItem*> AllNodes(const QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        appendWithDescendants(tree->topLevelItem(i), nodes);
    return nodes;
}

// ---- the host and the holder ----

TFilterHost::~TFilterHost() = default;

TFilterComponent* TFilterHost::FindFilterComponent(int id) const
{
    for (TFilterComponent* component : FilterComponentList())
        if (component->Id == id)
            return component;
    return nullptr;
}

TFilterTree::TFilterTree(QTreeWidget* tree) : Tree(tree) {}

namespace {
TFilterNode* newNode(TFilterComponent* component, const QString& caption, int value, int kind)
{
    return new TFilterNode(component, caption, value, kind);
}
} // namespace

TFilterNode* TFilterTree::AddNode(TFilterComponent* component, QTreeWidgetItem* parent, const QString& caption,
                                  int value, int kind)
{
    auto* node = newNode(component, caption, value, kind);
    if (parent) {
        parent->addChild(node);
        return node;
    }
    AddTopLevelNode(node);
    return node;
}

void TFilterTree::AddTopLevelNode(TFilterNode* node)
{
    const TFilterComponent* component = node->Data()->Component;
    QTreeWidget* target = Tree;
    if (component && component->Browser && component->Browser->FilterTreeHolder())
        target = component->Browser->FilterTreeHolder()->Tree;
    else
        node->Data()->Kind = -1;
    if (target)
        target->addTopLevelItem(node);
}

// ---- components ----

namespace {
TFilterTree* holderOf(TFilterComponent& component)
{
    return component.Browser ? component.Browser->FilterTreeHolder() : nullptr;
}
} // namespace

TFilterComponent::TFilterComponent(TFilterHost* browser) : Browser(browser) {}

TFilterComponent::~TFilterComponent() = default;

QTreeWidgetItem* TFilterComponent::BuildCondition(QTreeWidgetItem* node, int /*value*/, SQLInfo& /*info*/)
{
    return node ? node->parent() : nullptr;
}

void TFilterComponent::BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info)
{
    BuildCondition(nullptr, valueText.trimmed().toInt(), info);
    if (operatorSql == QLatin1String("<>"))
        info.Condition = QStringLiteral("NOT (") + info.Condition + u')';
}

void TFilterComponent::FillTree(TFilterHost* /*browser*/, QTreeWidgetItem* /*headerNode*/, int /*tag*/) {}

void TFilterComponent::FillSavedTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag, const QList<int>& /*kept*/)
{
    FillTree(browser, headerNode, tag);
}

bool TFilterComponent::KeepsValueNode(int /*value*/) const
{
    return false;
}

QTreeWidgetItem* TFilterComponent::PickIntoTree(QTreeWidgetItem* /*headerNode*/, int /*current*/)
{
    return nullptr;
}

void TFilterComponent::FillMenu(QAction* /*menuItem*/) {}

void TFilterComponent::FillCustomFilterValues(TFFilter& /*dialog*/, int /*lineIndex*/) {}

int TFilterComponent::SelectValue(int currentId, QString& text)
{
    // The look-up kind's list as a selection dialog on the current key; edits made in it run
    // in a transaction. A cancel answers "0".
    text.clear();
    if (!DataM)
        return 0;
    return DataM->SelectFromBrowser(LookupKind, QString::number(currentId), nullptr, true).toInt();
}

TFilterNode* TFilterComponent::AddValueNode(QTreeWidgetItem* parent, const QString& caption, int value)
{
    TFilterTree fallback(nullptr);
    TFilterTree* holder = holderOf(*this);
    return (holder ? holder : &fallback)->AddNode(this, parent, caption, value, 0);
}

void TFilterComponent::AddValueNodes(QTreeWidgetItem* parent, const std::vector<std::pair<QString, int>>& values)
{
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(qsizetype(values.size()));
    for (const auto& [caption, value] : values)
        nodes.append(NewValueNode(caption, value));
    InsertValueNodes(parent, nodes);
}

TFilterNode* TFilterComponent::NewValueNode(const QString& caption, int value)
{
    return newNode(this, caption, value, 0);
}

void TFilterComponent::InsertValueNodes(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& nodes)
{
    if (!parent) {
        TFilterTree fallback(nullptr);
        TFilterTree* holder = holderOf(*this);
        for (QTreeWidgetItem* node : nodes)
            (holder ? holder : &fallback)->AddTopLevelNode(static_cast<TFilterNode*>(node));
        return;
    }
    // A shown tree keeps its view's bookkeeping per inserted node: the parent is taken out while
    // its children are added and put back in its place, so the view learns of one node. It is put
    // back as a list of one: a single insertion would also reserve column storage in each of the
    // nodes below, whose first column the node holds itself.
    QTreeWidgetItem* above = parent->parent();
    if (!above || parent->isSelected() || (parent->treeWidget() && parent->treeWidget()->currentItem() == parent)) {
        parent->addChildren(nodes);
        return;
    }
    const int at = above->indexOfChild(parent);
    const bool expanded = parent->isExpanded();
    above->takeChild(at);
    parent->addChildren(nodes);
    above->insertChildren(at, {parent});
    parent->setExpanded(expanded);
}

TFilterNode* TFilterComponent::AddFlaggedValueNode(QTreeWidgetItem* parent, const QString& caption, int value)
{
    TFilterNode* node = AddValueNode(parent, caption, value);
    node->Data()->Kind = 2;
    node->Data()->Flags = TAlgoTools::SetBit(node->Data()->Flags, UserNodeFlagBit);
    return node;
}

TFilterNode* TFilterComponent::AddCustomFilterNode(TFilterTree* filterTree, QTreeWidgetItem* parent,
                                                   const QString& name, const QString& caption)
{
    TFilterTree fallback(nullptr);
    TFilterNode* node = (filterTree ? filterTree : &fallback)->AddNode(nullptr, parent, caption, 0, 3);
    node->Data()->Kind = 3;
    node->Data()->Text = name;
    node->Data()->Flags = TAlgoTools::SetBit(node->Data()->Flags, UserNodeFlagBit);
    node->setText(0, caption);
    return node;
}

// ---- text ----

QString TextCondition(const QString& expression, const QString& operatorSql, const QString& value, SQLInfo& info)
{
    using dormo::db::TextMatch;
    if (operatorSql == QLatin1String(" like "))
        return dormo::db::FoldedLike(expression, info.Bind(dormo::db::FoldedLikePattern(value, TextMatch::Contains)));
    if (operatorSql == QLatin1String(" LIKE "))
        return dormo::db::FoldedLike(expression, info.Bind(dormo::db::FoldedLikePattern(value, TextMatch::BeginsWith)));
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral(">"),
                                            QStringLiteral("<"),  QStringLiteral(">="), QStringLiteral("<=")};
    if (!comparisons.contains(operatorSql))
        return QStringLiteral("1=0");
    return expression + u' ' + operatorSql + u' ' + info.Bind(value);
}

// ---- dates ----

namespace {
QDate readDate(const QString& text, const QString& format)
{
    QDate date = QDate::fromString(text, format);
    if (date.isValid() && format.count(u'y') == 2 && !format.contains(QLatin1String("yyyy")))
        date = date.addYears(100); // a two-digit year is one of this century
    return date;
}
} // namespace

QDate TextToDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (QDate date = QDateTime::fromString(trimmed, ShortDateFormat + u' ' + LongTimeFormat).date(); date.isValid())
        return date;
    if (QDate date = QDate::fromString(trimmed, ShortDateFormat); date.isValid())
        return date;
    if (trimmed.size() == 8) {
        bool ok = true;
        const int year = trimmed.left(4).toInt(&ok);
        const int month = ok ? trimmed.mid(4, 2).toInt(&ok) : 0;
        const int day = ok ? trimmed.mid(6, 2).toInt(&ok) : 0;
        if (ok && QDate::isValid(year, month, day))
            return QDate(year, month, day);
    }
    QString separated = trimmed;
    for (QChar separator : {u'.', u'/', u'-'})
        separated.replace(separator, DateSeparator);
    const QString sep(DateSeparator);
    for (const QString& format : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd/MM/yy"),
                                  QStringLiteral("yy/MM/dd")}) {
        QString withSeparator = format;
        withSeparator.replace(u'/', sep);
        if (QDate date = readDate(separated, withSeparator); date.isValid())
            return date;
    }
    return QDate(2002, 1, 1);
}

int CompareFilterCaptions(const TFilterComponent* a, const TFilterComponent* b)
{
    return a->Caption.compare(b->Caption, Qt::CaseInsensitive);
}
