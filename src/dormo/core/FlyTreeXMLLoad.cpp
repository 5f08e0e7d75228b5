#include "dormo/core/FlyTreeXMLLoad.h"

#include <QDomElement>
#include <QTreeWidget>
#include <QTreeWidgetItem>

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

TFlyTreeXMLLoad::TFlyTreeXMLLoad(QTreeWidget& tree, const QString& xml) : m_tree(tree)
{
    QString message;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(xml, &message, &line, &column)) {
        m_document = QDomDocument();
        m_parseError = QStringLiteral("Could not parse the XML document: %1 (line %2, column %3)")
                           .arg(message)
                           .arg(line)
                           .arg(column);
    }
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

namespace {
// Keeps the tree from repainting while it is filled, and lets it repaint on every way out.
class UpdateMode
{
public:
    explicit UpdateMode(QTreeWidget& tree) : m_tree(tree), m_enabled(tree.updatesEnabled())
    {
        m_tree.setUpdatesEnabled(false);
    }
    ~UpdateMode() { m_tree.setUpdatesEnabled(m_enabled); }
    UpdateMode(const UpdateMode&) = delete;
    UpdateMode& operator=(const UpdateMode&) = delete;

private:
    QTreeWidget& m_tree;
    bool m_enabled;
};
} // namespace

QTreeWidgetItem* TFlyTreeXMLLoad::CreateNode()
{
    return new QTreeWidgetItem();
}

void TFlyTreeXMLLoad::Load(bool append)
{
    UpdateMode updating(m_tree);
    if (!append)
        m_tree.clear();
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        throw Exception(m_parseError.isEmpty() ? QStringLiteral("Could not get root XML element")
                                               : m_parseError);
    QTreeWidgetItem* rootNode = nullptr;
    if (CreateRoot) {
        rootNode = CreateNode();
        m_tree.addTopLevelItem(rootNode);
    }
    if (loadNode(root, rootNode))
        loadChildNodes(root, rootNode);
}

bool TFlyTreeXMLLoad::loadNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode)
{
    if (!InitNode(xmlNode, treeNode))
        return false;
    if (!treeNode)
        return true;
    treeNode->setExpanded(AutoExpand);
    const QDomElement element = xmlNode.toElement();
    for (int i = 0; i < Connections.Count(); ++i) {
        const TFlyTreeXMLConnection& mapping = Connections.GetItem(i);
        if (element.isNull() || !element.hasAttribute(mapping.Attribute))
            continue;
        const QString text = element.attribute(mapping.Attribute);
        if (mapping.ColumnIndex)
            treeNode->setText(*mapping.ColumnIndex, text);
        if (mapping.DataIndex && !StoreData(*mapping.DataIndex, treeNode, XMLValue(QVariant(text))))
            return false;
    }
    return true;
}

bool TFlyTreeXMLLoad::loadChildNodes(const QDomNode& xmlNode, QTreeWidgetItem* parent)
{
    for (QDomNode child = xmlNode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        QTreeWidgetItem* node = CreateNode();
        if (parent)
            parent->addChild(node);
        else
            m_tree.addTopLevelItem(node);
        if (!loadNode(child, node) || !loadChildNodes(child, node))
            return false;
    }
    return true;
}
