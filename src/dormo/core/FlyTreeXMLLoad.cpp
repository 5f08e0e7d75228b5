#include "dormo/core/FlyTreeXMLLoad.h"

#include <vector>

#include <QDomElement>
#include <QList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QXmlStreamReader>

#include "dormo/core/Scoped.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

XMLValue::XMLValue(const QVariant& value)
{
    if (!value.isValid())
        return;
    if (value.isNull()) {
        m_kind = Kind::Null;
        return;
    }
    m_kind = Kind::Text;
    m_text = value.toString();
}

QString XMLValue::AsString() const
{
    return m_text;
}

// The conversions read '.' as the decimal point under every locale and never touch the
// program's separators.
double XMLValue::AsFloat() const
{
    return dormo::db::VariantToFloat(m_kind == Kind::Text ? QVariant(m_text) : QVariant());
}

int XMLValue::AsInteger() const
{
    return dormo::db::VariantToInteger(m_kind == Kind::Text ? QVariant(m_text) : QVariant());
}

TFlyTreeXMLConnection& TFlyTreeXMLConnections::append(std::optional<int> columnIndex,
                                                      std::optional<int> dataIndex, const QString& attribute)
{
    return m_items.emplace_back(TFlyTreeXMLConnection{columnIndex, dataIndex, attribute});
}

TFlyTreeXMLConnection& TFlyTreeXMLConnections::Add(int columnIndex, int dataIndex, const QString& attribute)
{
    return append(columnIndex, dataIndex, attribute);
}

TFlyTreeXMLConnection& TFlyTreeXMLConnections::AddColumn(int columnIndex, const QString& attribute)
{
    return append(columnIndex, std::nullopt, attribute);
}

TFlyTreeXMLConnection& TFlyTreeXMLConnections::AddData(int dataIndex, const QString& attribute)
{
    return append(std::nullopt, dataIndex, attribute);
}

TFlyTreeXMLLoad::TFlyTreeXMLLoad(QTreeWidget& tree, QDomDocument document)
    : m_tree(tree), m_document(std::move(document))
{
}

TFlyTreeXMLLoad::TFlyTreeXMLLoad(QTreeWidget& tree, QString xml) : m_tree(tree), m_text(std::move(xml))
{
}

TFlyTreeXMLLoad::~TFlyTreeXMLLoad() = default;

TFlyTreeXMLConnection& TFlyTreeXMLLoad::Add(int columnIndex, int dataIndex, const QString& attribute)
{
    return Connections.Add(columnIndex, dataIndex, attribute);
}

TFlyTreeXMLConnection& TFlyTreeXMLLoad::AddColumn(int columnIndex, const QString& attribute)
{
    return Connections.AddColumn(columnIndex, attribute);
}

TFlyTreeXMLConnection& TFlyTreeXMLLoad::AddData(int dataIndex, const QString& attribute)
{
    return Connections.AddData(dataIndex, attribute);
}

// Where the nodes of one load go. A node goes under its parent at once, while that parent is
// still outside the tree; a top-level node waits, and every waiting one is placed in the tree in
// one step when the load ends, by whatever way it ends, and then expanded as the load asked
// (a node outside a tree keeps no expanded state).
class TFlyTreeXMLLoad::Placement
{
public:
    explicit Placement(QTreeWidget& tree) : m_tree(tree) {}
    ~Placement() { Finish(); }
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    void Add(QTreeWidgetItem* parent, QTreeWidgetItem* node)
    {
        if (parent)
            parent->addChild(node);
        else
            m_topLevel.append(node);
    }
    void Expand(QTreeWidgetItem* node) { m_expanded.push_back(node); }
    void Finish()
    {
        if (m_topLevel.isEmpty())
            return;
        m_tree.addTopLevelItems(m_topLevel);
        m_topLevel.clear();
        for (QTreeWidgetItem* node : m_expanded)
            node->setExpanded(true);
        m_expanded.clear();
    }
    // The nodes made so far deleted instead: the document turned out not to parse.
    void Discard()
    {
        qDeleteAll(m_topLevel);
        m_topLevel.clear();
        m_expanded.clear();
    }

private:
    QTreeWidget& m_tree;
    QList<QTreeWidgetItem*> m_topLevel;
    std::vector<QTreeWidgetItem*> m_expanded;
};

QTreeWidgetItem* TFlyTreeXMLLoad::CreateNode()
{
    return new QTreeWidgetItem();
}

namespace {
QString parseError(const QString& message, qint64 line, qint64 column)
{
    return QStringLiteral("Could not parse the XML document: %1 (line %2, column %3)")
        .arg(message)
        .arg(line)
        .arg(column);
}
} // namespace

void TFlyTreeXMLLoad::Load(bool append)
{
    TBezOdswiezania updating(m_tree);
    if (!append)
        m_tree.clear();
    Placement placement(m_tree);
    if (m_text && !ReadsXmlNodes()) {
        loadStream(placement);
        return;
    }
    QString error;
    if (m_text) {
        int line = 0;
        int column = 0;
        if (!m_document.setContent(*m_text, &error, &line, &column)) {
            m_document = QDomDocument();
            error = parseError(error, line, column);
        }
        m_text.reset();
    }
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        throw Exception(error.isEmpty() ? QStringLiteral("Could not get root XML element") : error);
    QTreeWidgetItem* rootNode = nullptr;
    if (CreateRoot) {
        rootNode = CreateNode();
        placement.Add(nullptr, rootNode);
    }
    if (loadDomNode(root, rootNode, placement))
        loadChildNodes(root, rootNode, placement);
}

// The node's hooks, its expanded state and its mappings in their order; attribute gives the value
// of an attribute of the XML node, none when it has no such attribute.
template <typename Attribute>
bool TFlyTreeXMLLoad::loadNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode, Placement& placement,
                               const Attribute& attribute)
{
    if (!InitNode(xmlNode, treeNode))
        return false;
    if (!treeNode)
        return true;
    if (AutoExpand)
        placement.Expand(treeNode);
    for (int i = 0; i < Connections.Count(); ++i) {
        const TFlyTreeXMLConnection& mapping = Connections.GetItem(i);
        std::optional<QString> text = attribute(mapping.Attribute);
        if (!text)
            continue;
        if (mapping.ColumnIndex)
            treeNode->setText(*mapping.ColumnIndex, *text);
        if (mapping.DataIndex && !StoreData(*mapping.DataIndex, treeNode, XMLValue(std::move(*text))))
            return false;
    }
    return NodeLoaded(treeNode);
}

bool TFlyTreeXMLLoad::loadDomNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode, Placement& placement)
{
    const QDomElement element = xmlNode.toElement();
    return loadNode(xmlNode, treeNode, placement, [&element](const QString& name) -> std::optional<QString> {
        if (element.isNull() || !element.hasAttribute(name))
            return std::nullopt;
        return element.attribute(name);
    });
}

bool TFlyTreeXMLLoad::loadChildNodes(const QDomNode& xmlNode, QTreeWidgetItem* parent, Placement& placement)
{
    for (QDomNode child = xmlNode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        QTreeWidgetItem* node = CreateNode();
        placement.Add(parent, node);
        if (!loadDomNode(child, node, placement) || !loadChildNodes(child, node, placement))
            return false;
    }
    return true;
}

// The nodes the document would hold, in document order: under the document element every
// element, every text that is not blank, every character data section, comment, processing
// instruction and unresolved entity reference; only elements have attributes. The whole text is
// read, what follows the document element too, so that a fault anywhere in it fails the load as
// it fails the document.
void TFlyTreeXMLLoad::loadStream(Placement& placement)
{
    QXmlStreamReader reader(*m_text);
    reader.setNamespaceProcessing(false);
    const QDomNode none;
    std::vector<QTreeWidgetItem*> open; // the tree node of each open element; null above the top
    bool walking = true;                // until a hook answers false
    bool rootSeen = false;
    const auto visit = [&](bool element) {
        QTreeWidgetItem* parent = open.empty() ? nullptr : open.back();
        QTreeWidgetItem* node = nullptr;
        if (rootSeen || CreateRoot) {
            node = CreateNode();
            placement.Add(parent, node);
        }
        if (!element)
            return loadNode(none, node, placement, [](const QString&) { return std::optional<QString>(); });
        open.push_back(node);
        const QXmlStreamAttributes attributes = node ? reader.attributes() : QXmlStreamAttributes();
        return loadNode(none, node, placement, [&attributes](const QString& name) -> std::optional<QString> {
            for (const QXmlStreamAttribute& a : attributes)
                if (a.qualifiedName() == name)
                    return a.value().toString();
            return std::nullopt;
        });
    };
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (walking)
                walking = visit(true);
            rootSeen = true;
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (walking)
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (walking && depth > 0 && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                walking = visit(false);
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            if (walking && depth > 0)
                walking = visit(false);
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        placement.Discard();
        throw Exception(parseError(reader.errorString(), reader.lineNumber(), reader.columnNumber()));
    }
}
