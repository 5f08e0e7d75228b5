#pragma once
// Fills a multi-column tree from an XML document, for lists whose rows a procedure returns as
// XML. Every node under the document element becomes a tree node nested as in the document;
// chosen attributes fill chosen columns, others are handed to the subclass, which keeps them in
// the data it attaches to the node.

#include <deque>
#include <optional>

#include <QDomDocument>
#include <QString>
#include <QVariant>

class QDomNode;
class QTreeWidget;
class QTreeWidgetItem;

// A value read from an XML attribute: Null, Unassigned or a text.
class XMLValue
{
public:
    XMLValue() = default; // Unassigned
    // An invalid variant stays Unassigned, a null one Null; anything else is kept as its text.
    explicit XMLValue(const QVariant& value);
    // A text.
    explicit XMLValue(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsUnassigned() const { return m_kind == Kind::Unassigned; }

    QString AsString() const;
    // '.' is the decimal separator whatever the locale; a text that is no number raises
    // EConvertError.
    double AsFloat() const;
    int AsInteger() const;

private:
    enum class Kind
    {
        Unassigned,
        Null,
        Text,
    };
    Kind m_kind = Kind::Unassigned;
    QString m_text;
};

// One mapping: the attribute read, and the column and/or data slot it fills.
class TFlyTreeXMLConnection
{
public:
    std::optional<int> ColumnIndex;
    std::optional<int> DataIndex;
    QString Attribute;
};

// The loader's mappings, in the order they are applied.
class TFlyTreeXMLConnections
{
public:
    TFlyTreeXMLConnection& Add(int columnIndex, int dataIndex, const QString& attribute);
    TFlyTreeXMLConnection& AddColumn(int columnIndex, const QString& attribute);
    TFlyTreeXMLConnection& AddData(int dataIndex, const QString& attribute);

    TFlyTreeXMLConnection& GetItem(int index) { return m_items.at(std::size_t(index)); }
    const TFlyTreeXMLConnection& GetItem(int index) const { return m_items.at(std::size_t(index)); }
    int Count() const { return int(m_items.size()); }

private:
    TFlyTreeXMLConnection& append(std::optional<int> columnIndex, std::optional<int> dataIndex,
                                  const QString& attribute);

    std::deque<TFlyTreeXMLConnection> m_items; // a deque keeps returned references valid
};

// Made for one load: a subclass is created with the tree and the document, given its mappings,
// loaded and freed. The tree keeps its nodes and the data attached to them.
class TFlyTreeXMLLoad
{
public:
    TFlyTreeXMLLoad(QTreeWidget& tree, QDomDocument document);
    // The document as text, read by Load. Text that does not parse leaves no document: Load then
    // raises the parser's message and adds no node.
    TFlyTreeXMLLoad(QTreeWidget& tree, QString xml);
    virtual ~TFlyTreeXMLLoad();
    TFlyTreeXMLLoad(const TFlyTreeXMLLoad&) = delete;
    TFlyTreeXMLLoad& operator=(const TFlyTreeXMLLoad&) = delete;

    TFlyTreeXMLConnection& Add(int columnIndex, int dataIndex, const QString& attribute);
    TFlyTreeXMLConnection& AddColumn(int columnIndex, const QString& attribute);
    TFlyTreeXMLConnection& AddData(int dataIndex, const QString& attribute);

    // Fills the tree, after emptying it unless append is true. A hook answering false ends the
    // walk; the nodes made so far stay (an exception of a hook leaves them too). Raises "Could
    // not get root XML element" for a document without an element. The nodes are filled before
    // they are placed in the tree and placed a top-level node at a time: the tree's model and
    // view hear of each top-level branch once, not of every cell.
    void Load(bool append);

    TFlyTreeXMLConnections Connections;
    bool CreateRoot = false; // whether the document element gets a node of its own
    bool AutoExpand = true;  // the expanded state of every node filled

protected:
    // Makes each tree node before it is placed; a subclass gives its own item class (one that
    // owns the node's data, say).
    virtual QTreeWidgetItem* CreateNode();
    // Called for every XML node visited, after its tree node was made (none for the document
    // element without CreateRoot); typically attaches the node's data. False stops the load.
    virtual bool InitNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode) = 0;
    // Whether InitNode reads the XML node it is handed. The text of a loader whose InitNode does
    // not is read as a stream instead of being built into a document first (a list of thousands
    // of rows then takes a fraction of the memory and time), and its InitNode is handed a null
    // node. The tree comes out the same either way.
    virtual bool ReadsXmlNodes() const { return true; }
    // Called for each data mapping whose attribute the node has, with the node that carries the
    // data. False stops the load.
    virtual bool StoreData(int dataIndex, QTreeWidgetItem* treeNode, const XMLValue& value) = 0;
    // Called for every tree node once its mappings are applied, before the nodes under it are
    // read and while it is not yet in the tree: what is set on it then is no change the tree's
    // model reports. False stops the load.
    virtual bool NodeLoaded(QTreeWidgetItem*) { return true; }

private:
    class Placement;
    template <typename Attribute>
    bool loadNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode, Placement& placement,
                  const Attribute& attribute);
    bool loadDomNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode, Placement& placement);
    bool loadChildNodes(const QDomNode& xmlNode, QTreeWidgetItem* parent, Placement& placement);
    void loadStream(Placement& placement);

    QTreeWidget& m_tree;
    QDomDocument m_document;
    // The document as text: read by every Load of a streamed loader, by the first one otherwise.
    std::optional<QString> m_text;
};
