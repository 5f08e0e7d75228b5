#include "dormo/framework/FilterTreeStore.h"

#include <QHash>
#include <QTreeWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FilterComponent.h"
#include "dormo/framework/FilterTreeLoadSave.h"

namespace {

constexpr int NodeCounter = 26;
constexpr int LineCounter = 27;

TADOConnection& filterStoreConnection()
{
    if (!DataM->BrowseConnection->Connected())
        DataM->BrowseConnection->Open();
    return *DataM->BrowseConnection;
}

int writeNode(int treeId, const QTreeWidgetItem* node, const TFilterNodeData* data, int rootRow, int rootValue)
{
    const int id = DataM->NextMaxID(NodeCounter) + 1;
    const bool withData = data != nullptr;
    filterStoreConnection().Exec(
        QStringLiteral("insert into KP_filtr (ID,ID_DRZEWA_FILTROW,ID_KOMPONENTU,NAZWA,TYP,WARTOSC,ID_KORZENIA,WARTOSC_AUTOKORZENIA) "
                       "values(:id, :tree, :component, :name, :kind, :value, :root, :rootValue)"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("tree"), treeId},
         {QStringLiteral("component"), withData && data->Component ? data->Component->Id : 0},
         {QStringLiteral("name"), withData ? data->Text : node->text(0)},
         {QStringLiteral("kind"), withData ? data->Kind : 0},
         {QStringLiteral("value"), withData ? data->Value : 0},
         {QStringLiteral("root"), withData ? rootRow : 0},
         {QStringLiteral("rootValue"), withData ? rootValue : 0}});
    return id;
}

void writeLine(int filterRow, const FilterData& line)
{
    const int id = DataM->NextMaxID(LineCounter) + 1;
    filterStoreConnection().Exec(QStringLiteral("insert into KP_pozycja_filtra (ID,ID_FILTRA,ID_KOMPONENTU,LOG,OPERATOR,WARTOSC,ID_REKORDU) "
                                 "values(:id, :filter, :component, :log, :operator, :value, :record)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("filter"), filterRow},
                   {QStringLiteral("component"), line.ComponentId},
                   {QStringLiteral("log"), line.Log},
                   {QStringLiteral("operator"), line.Operator},
                   {QStringLiteral("value"), line.Value},
                   {QStringLiteral("record"), line.RecordId}});
}

// The first node, in tree order within the subtree of head, with the value: the head itself,
// nodes without a component and value nodes of the head's component are looked at; the subtree
// of any other node is passed over.
QTreeWidgetItem* findGeneratedNode(QTreeWidgetItem* head, QTreeWidgetItem* node, int value)
{
    const TFilterNodeData* headData = NodeData(head);
    const TFilterNodeData* data = NodeData(node);
    const bool examined = node == head || !data || !data->Component ||
                          (headData && data->Component == headData->Component && data->Kind == 0);
    if (!examined)
        return nullptr;
    if (data && data->Value == value)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QTreeWidgetItem* found = findGeneratedNode(head, node->child(i), value))
            return found;
    return nullptr;
}

// A value node its component keeps with the tree rather than making it again at each fill.
bool keptValueNode(const TFilterNodeData* data)
{
    return data && data->Kind == 0 && data->Component && data->Component->KeepsValueNode(data->Value);
}

// Ends a transaction begun here whatever happens in between.
class TreeTransaction
{
public:
    TreeTransaction() { filterStoreConnection().BeginTrans(); }
    ~TreeTransaction()
    {
        if (!m_done)
            filterStoreConnection().RollbackTrans();
    }
    TreeTransaction(const TreeTransaction&) = delete;
    TreeTransaction& operator=(const TreeTransaction&) = delete;
    void Commit()
    {
        filterStoreConnection().CommitTrans();
        m_done = true;
    }

private:
    bool m_done = false;
};

} // namespace

void WriteFilterNodes(const TFilterTree& tree, int treeId)
{
    TWaitCursor wait;
    const QList<QTreeWidgetItem*> nodes = AllNodes(tree.Tree);
    QHash<const QTreeWidgetItem*, int> rowOf;
    for (qsizetype i = 2; i < nodes.size(); ++i) {
        const QTreeWidgetItem* node = nodes[i];
        const TFilterNodeData* data = NodeData(node);
        if (data && data->Kind != 1 && data->Kind != 2 && data->Kind != 3 && !keptValueNode(data))
            continue;
        int rootRow = 0;
        int rootValue = 0;
        if (const QTreeWidgetItem* head = FilterHeadAbove(node)) {
            rootRow = rowOf.value(head, 0);
            if (const TFilterNodeData* parentData = NodeData(node->parent()))
                rootValue = parentData->Value;
        }
        const int row = writeNode(treeId, node, data, rootRow, rootValue);
        rowOf.insert(node, row);
        if (data && data->Kind == 3)
            for (const FilterData& line : data->Lines)
                writeLine(row, line);
    }
}

bool ReadFilterNodes(TFilterHost* host, TFilterTree& tree, QTreeWidgetItem* allNode, int treeId)
{
    TWaitCursor wait;
    qDeleteAll(allNode->takeChildren());
    struct Row
    {
        int Id, Component, Value, Root, RootValue, Kind;
        QString Name;
        // A value node kept with the tree (always under its component's own node): the fill
        // of that node makes it.
        bool Kept() const { return Component != 0 && Kind == 0 && Root != 0; }
    };
    std::vector<Row> rows;
    {
        dormo::db::Recordset cursor = filterStoreConnection().Query(
            QStringLiteral("select id, id_komponentu, nazwa, wartosc, id_korzenia, wartosc_autokorzenia, typ from KP_filtr "
                           "where id_drzewa_filtrow = :tree order by id"),
            {{QStringLiteral("tree"), treeId}});
        for (; cursor && !cursor->AtEnd(); cursor->Next())
            rows.push_back({cursor->Value(0).toInt(), cursor->Value(1).toInt(), cursor->Value(3).toInt(),
                            cursor->Value(4).toInt(), cursor->Value(5).toInt(), cursor->Value(6).toInt(),
                            cursor->Value(2).toString()});
    }
    // For each header row, the values its fill must give: the kept value nodes and the value
    // nodes other rows hang under.
    QHash<int, QList<int>> keptBelow;
    for (const Row& row : rows) {
        if (row.Root == 0)
            continue;
        if (row.Kept())
            keptBelow[row.Root].append(row.Value);
        else if (row.RootValue != 0)
            keptBelow[row.Root].append(row.RootValue);
    }
    QHash<int, QTreeWidgetItem*> restored;
    for (const Row& row : rows) {
        if (row.Kept())
            continue;
        QTreeWidgetItem* parent = allNode;
        if (row.Root != 0) {
            parent = restored.value(row.Root, nullptr);
            if (parent && row.RootValue != 0)
                parent = findGeneratedNode(parent, parent, row.RootValue);
            if (!parent)
                continue; // its place in the tree is gone, and so is everything below it
        }
        QTreeWidgetItem* node = nullptr;
        if (row.Component != 0) {
            TFilterComponent* component = host ? host->FindFilterComponent(row.Component) : nullptr;
            if (!component)
                return false;
            node = component->AddFlaggedValueNode(parent, row.Name, 0);
            component->FillSavedTree(host, node, row.Value, keptBelow.value(row.Id));
        } else {
            TFilterNode* custom = TFilterComponent::AddCustomFilterNode(&tree, parent, row.Name, row.Name);
            dormo::db::Recordset lines = filterStoreConnection().Query(
                QStringLiteral("select id_komponentu, log, operator, wartosc, id_rekordu from KP_pozycja_filtra "
                               "where id_filtra = :filter order by ID"),
                {{QStringLiteral("filter"), row.Id}});
            for (; lines && !lines->AtEnd(); lines->Next())
                custom->Data()->Lines.push_back({lines->Value(1).toInt(), lines->Value(0).toInt(), lines->Value(2).toInt(),
                                                 lines->Value(3).toString(), lines->Value(4).toInt()});
            node = custom;
        }
        restored.insert(row.Id, node);
    }
    return true;
}

int SaveFilterTreeRows(TFilterTree& tree, int browserTreeNumber, int mode, int position)
{
    if (mode == ftSaveAuto && tree.LoadIncomplete)
        return tree.SavedTreeId;
    std::unique_ptr<TFFilterTreeLoadSave> dialog;
    if (mode == ftSaveNamed) {
        // The user chooses before anything is written, so no transaction waits on the dialog.
        dialog = std::make_unique<TFFilterTreeLoadSave>();
        if (!dialog->Ask(browserTreeNumber, tree.SavedTreeId, mode))
            return -1;
    }
    TreeTransaction transaction;
    int id = -1;
    if (dialog) {
        int unused = 0;
        id = dialog->Resolve(unused);
    } else {
        id = FindAutoFilterTree(browserTreeNumber, tree.SavedTreeId, mode, position);
    }
    WriteFilterNodes(tree, id);
    transaction.Commit();
    tree.SavedTreeId = id;
    return id;
}

int LoadFilterTreeRows(TFilterHost* host, TFilterTree& tree, QTreeWidgetItem* allNode, int browserTreeNumber, int mode,
                       int& position, const std::function<void()>& beforeRead)
{
    const int id = FindAutoFilterTree(browserTreeNumber, tree.SavedTreeId, mode, position);
    if (id == -1)
        return -1;
    tree.SavedTreeId = id;
    if (beforeRead)
        beforeRead();
    // Until the whole tree is read the view holds only part of what is stored.
    tree.LoadIncomplete = true;
    tree.LoadIncomplete = !ReadFilterNodes(host, tree, allNode, id);
    return id;
}
