#pragma once
// The filter components of the tree browsers and the records that travel between a browser, its
// components and the custom-filter dialog: the data of every tree node, the lines of a custom
// filter, a condition with the join it needs, and the holder of a browser's tree.
//
// Conditions are SQL text with ":name" placeholders; every value that comes from a user or from
// stored filters is bound through SQLInfo::Bind and travels in SQLInfo::Params, never pasted
// into the text.

#include <cstddef>
#include <memory>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariantMap>

class QAction;
class QTreeWidget;
class TFFilter;
class TFilterComponent;
// The list of a browser's filter components is compiled once, in FilterComponent.cpp, instead of in
// every browser's batch.
extern template struct QArrayDataPointer<TFilterComponent*>;
extern template struct QtPrivate::QPodArrayOps<TFilterComponent*>;
extern template void QtPrivate::QPodArrayOps<TFilterComponent*>::emplace<TFilterComponent*&>(qsizetype, TFilterComponent*&);
extern template class QList<TFilterComponent*>;
class TFilterTree;

// The names of the parameters that filter conditions bind begin with this.
inline const QString FilterParamPrefix = QStringLiteral("flt_");

// A condition for a WHERE clause (without a leading joiner), the join clauses it needs, and the
// values bound to the placeholders of both. Infos made with Fresh() share one numbering of
// placeholders, so their texts can be put together without clashes.
class SQLInfo
{
public:
    QString Condition;
    QString Join;
    QVariantMap Params;

    // Adds the value under a new placeholder name and returns the placeholder (":flt_N") to write
    // into the text.
    QString Bind(const QVariant& value);
    // An empty info that numbers its placeholders together with this one.
    SQLInfo Fresh() const;
    // Takes over the values of other, renaming any of its placeholders whose name is taken here
    // by another value; returns other's condition and join with the names it now uses.
    std::pair<QString, QString> Adopt(const SQLInfo& other);
    // Appends other's join, preceded by a blank unless it starts with one, and adopts its values.
    void AppendJoin(const SQLInfo& other);

private:
    std::shared_ptr<int> m_counter = std::make_shared<int>(0);
};

// One line of a custom filter.
struct FilterData
{
    int Log = 0;          // 0 first line, 1 "lub" (or), 2 "i" (and)
    int ComponentId = 0;  // Id of the component chosen in the line's column box
    int Operator = 0;     // operator code 0..7
    QString Value;        // the value; a date always as "yyyymmdd"
    int RecordId = 0;     // the id picked with the line's "..." button, 0 when none

    bool operator==(const FilterData&) const = default;
};

// The data attached to a node of a filter tree.
struct TFilterNodeData
{
    int Value = 0;
    TFilterComponent* Component = nullptr; // null for custom filters and the holder's nodes
    int Kind = 0;                          // 0 value, 1 header with a value, 2 header, 3 custom filter, -1 holder's node
    int Flags = 0;                         // bit 2: a node the user added
    QString Text = QStringLiteral("Własny filtr");
    std::vector<FilterData> Lines;         // the lines of a custom filter

    bool HeadsFilter() const;
};

// The flag bit of a node that the user added (a component header or a custom filter).
inline constexpr int UserNodeFlagBit = 2;

// The role of a filter tree's first column that gives a node's image: 1 for a node with
// children, 0 for one without.
inline constexpr int NodeImageRole = Qt::UserRole;

// A node of a filter tree; it owns its data and frees it with itself.
class TFilterNode : public QTreeWidgetItem
{
public:
    // A node of the component (null for none) showing caption, which is also its data's text.
    TFilterNode(TFilterComponent* component, const QString& caption, int value, int kind);
    // The data stays the node's own part, changed through any handle to the node.
    TFilterNodeData* Data() const { return &m_data; }

    // The text of the first column (its display and edit roles) is held by the node itself; every
    // other column and role is the item's as usual. The node's image (NodeImageRole of the first
    // column) is 1 while it has children and 0 without, unless it was given one.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    // Nodes come and go by the thousand (a node per classification or contractor, the whole lot
    // freed at the node's next fill): a freed node's memory is kept for the thread's next node.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

private:
    // Kept inside the node rather than apart from it: a tree of one node per contractor or
    // document makes tens of thousands of them at once, and the item's own store of a text
    // allocates twice per node.
    mutable TFilterNodeData m_data;
    QVariant m_caption;
};

// The node data of any tree item, null for an item without data.
TFilterNodeData* NodeData(const QTreeWidgetItem* node);
// The nearest ancestor (not the node itself) that heads a filter, or null.
QTreeWidgetItem* FilterHeadAbove(const QTreeWidgetItem* node);
// The items of the tree in display order, expanded or not (the absolute index of a node).
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget* tree);

// What a filter component needs of the browser that owns it.
class TFilterHost
{
public:
    virtual ~TFilterHost();
    // The holder of the browser's tree; null while the browser has none.
    virtual TFilterTree* FilterTreeHolder() = 0;
    // The registered components, sorted by caption once the browser is created.
    virtual const QList<TFilterComponent*>& FilterComponentList() const = 0;
    // Adds an item to the "Filtr automatyczny" menu under parent (its top level for null).
    virtual QAction* AddFilterMenuItem(const QString& caption, int tag, QAction* parent) = 0;

    // The registered component with that id, or null.
    TFilterComponent* FindFilterComponent(int id) const;
};

// The holder of a browser's tree.
class TFilterTree
{
public:
    explicit TFilterTree(QTreeWidget* tree);

    QTreeWidget* Tree;
    int SavedTreeId = -1;
    // Set when the last load stopped at a row of a component the browser no longer has: the
    // stored tree holds more than the view, so closing must not replace it with the view.
    bool LoadIncomplete = false;

    // The common node factory: under parent when given; else a top-level node of the
    // component's browser tree; else a top-level node of this tree with kind -1.
    TFilterNode* AddNode(TFilterComponent* component, QTreeWidgetItem* parent, const QString& caption, int value,
                         int kind);
    // Puts a node that is in no tree at the top level as AddNode does: of the tree of its
    // component's browser, else of this tree with kind -1.
    void AddTopLevelNode(TFilterNode* node);
};

// The base of every filter component.
class TFilterComponent
{
public:
    explicit TFilterComponent(TFilterHost* browser);
    virtual ~TFilterComponent();
    TFilterComponent(const TFilterComponent&) = delete;
    TFilterComponent& operator=(const TFilterComponent&) = delete;

    bool ShowInMenu = true;
    TFilterHost* Browser;
    int LookupKind = 0;
    QString Caption;
    int Id = -1;
    int ValueKind = 0;
    bool HasSubmenu = false;
    // The tree offers PickIntoTree on the component's nodes.
    bool TreeLookup = false;

    // The condition selecting the records having value; returns the node at which the browser
    // continues its walk up the tree (null for a null node). Base: nothing, the node's parent.
    virtual QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info);
    // The condition of one custom-filter line. Base: BuildCondition with the value as an integer,
    // negated for "<>".
    virtual void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info);
    // Adds the component's value nodes under headerNode. Base: nothing.
    virtual void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag);
    // Fills headerNode of a saved tree being read. kept holds, in stored order, the values of the
    // value nodes written with the tree (see KeepsValueNode) and those under which other stored
    // nodes hang. Base: FillTree, the kept values being made again by it.
    virtual void FillSavedTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag, const QList<int>& kept);
    // Whether a value node of the component is written with the tree. A component whose values
    // are too many to list at every fill keeps only those the user put in the tree. Base: false.
    virtual bool KeepsValueNode(int value) const;
    // The look-up of a component that keeps its value nodes: the user picks a value (current is
    // the value of the node the user stands on, 0 for none); its node under headerNode is
    // returned, added when it is not there yet. Null when the user cancelled or the component
    // has no look-up in the tree (TreeLookup false, the base).
    virtual QTreeWidgetItem* PickIntoTree(QTreeWidgetItem* headerNode, int current);
    // Adds submenu entries under the component's menu item. Base: nothing.
    virtual void FillMenu(QAction* menuItem);
    // Offers the choices of a value-kind-3 line through TFFilter::AddValueChoice. Base: nothing.
    virtual void FillCustomFilterValues(TFFilter& dialog, int lineIndex);
    // The "..." button of a line: returns the chosen id and its display text. Base: the
    // selection list of LookupKind, 0 when the user cancels.
    virtual int SelectValue(int currentId, QString& text);

    TFilterNode* AddValueNode(QTreeWidgetItem* parent, const QString& caption, int value);
    // Adds the value nodes under parent in one insertion, so a list of thousands (a node per
    // contractor) does not pay the tree's bookkeeping once per node.
    void AddValueNodes(QTreeWidgetItem* parent, const std::vector<std::pair<QString, int>>& values);
    // A value node of the component in no tree yet, for InsertValueNodes.
    TFilterNode* NewValueNode(const QString& caption, int value);
    // Adds nodes made by NewValueNode under parent in one insertion, as AddValueNodes does.
    void InsertValueNodes(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& nodes);
    TFilterNode* AddFlaggedValueNode(QTreeWidgetItem* parent, const QString& caption, int value);
    static TFilterNode* AddCustomFilterNode(TFilterTree* filterTree, QTreeWidgetItem* parent, const QString& name,
                                            const QString& caption);
};

// The order of a tree browser's filter components in its menu: by caption, letter case ignored;
// negative, 0 or positive.
int CompareFilterCaptions(const TFilterComponent* a, const TFilterComponent* b);

// The condition of a custom-filter line on a text expression, as every text component builds it:
// " like " (contains) and " LIKE " (begins with) match without regard to case, Polish letters
// too, with "%" and "_" in the value matching themselves; the other operators compare with the
// value as typed. The value is bound in info; an unknown operator matches nothing.
QString TextCondition(const QString& expression, const QString& operatorSql, const QString& value, SQLInfo& info);

// A date read from a text in the usual forms; 1 January 2002 when none fits.
QDate TextToDateTime(const QString& text);
