// The XML-to-tree loader with a loader of liability rows, and the values it hands over.
#include <memory>

#include <QDomNode>
#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "dormo/core/FlyTreeXMLLoad.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"
#include "support/QtPrinters.h"

namespace {

struct Row
{
    double kwota = 0.0;
    int id = 0;
    QString telefon;
    QStringList slots; // the data slots stored, in order
};

Row* rowOf(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).value<std::shared_ptr<Row>>().get();
}

// Attaches a Row to every node and stores slot 0 as an amount, 1 as an id, 2 as a phone number.
class RowLoad : public TFlyTreeXMLLoad
{
public:
    using TFlyTreeXMLLoad::TFlyTreeXMLLoad;

    int StopAtVisit = 0; // the InitNode call (from 1) that answers false
    QStringList Visited; // node names; "-" marks a node without a tree node

protected:
    bool InitNode(const QDomNode& xmlNode, QTreeWidgetItem* treeNode) override
    {
        Visited << xmlNode.nodeName() + (treeNode ? QString() : QStringLiteral("-"));
        if (treeNode)
            treeNode->setData(0, Qt::UserRole, QVariant::fromValue(std::make_shared<Row>()));
        return Visited.size() != StopAtVisit;
    }

    bool StoreData(int dataIndex, QTreeWidgetItem* treeNode, const XMLValue& value) override
    {
        Row& row = *rowOf(treeNode);
        row.slots << QString::number(dataIndex);
        if (dataIndex == 0)
            row.kwota = value.AsFloat();
        else if (dataIndex == 1)
            row.id = value.AsInteger();
        else
            row.telefon = value.AsString();
        return true;
    }
};

const QString kRows = QStringLiteral(R"(<?xml version="1.0"?>
<lista>
  <w id="1" nazwa="Anna" kwota="12.50" telefon="600100200"/>
  <w id="2" nazwa="Jan" kwota="7"/>
  <w id="3" nazwa="Ewa" kwota="0.5" telefon="600300400"/>
</lista>)");

void mapRows(RowLoad& load)
{
    load.AddColumn(0, QStringLiteral("nazwa"));
    load.Add(1, 2, QStringLiteral("telefon"));
    load.AddData(0, QStringLiteral("kwota"));
    load.AddData(1, QStringLiteral("id"));
}

QStringList columnTexts(const QTreeWidget& tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(column);
    return texts;
}

class FlyTreeXMLLoadTest : public ::testing::Test
{
protected:
    FlyTreeXMLLoadTest() { Tree.setColumnCount(2); }

    void addOldNode()
    {
        auto* old = new QTreeWidgetItem(QStringList{QStringLiteral("stary")});
        Tree.addTopLevelItem(old);
    }

    QTreeWidget Tree;
};

TEST_F(FlyTreeXMLLoadTest, RowsBecomeTopLevelNodesWithTheirColumnsAndData)
{
    RowLoad load(Tree, kRows);
    mapRows(load);
    load.Load(false);

    EXPECT_EQ(load.Visited, QStringList({"lista-", "w", "w", "w"}));
    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"Anna", "Jan", "Ewa"}));
    EXPECT_EQ(columnTexts(Tree, 1), QStringList({"600100200", "", "600300400"}));
    const Row* anna = rowOf(Tree.topLevelItem(0));
    EXPECT_EQ(anna->slots, QStringList({"2", "0", "1"})); // mapping order: the phone mapping comes first
    EXPECT_DOUBLE_EQ(anna->kwota, 12.5);
    EXPECT_EQ(anna->id, 1);
    EXPECT_EQ(anna->telefon, QStringLiteral("600100200"));
    // A row without the attribute gets no call for it.
    EXPECT_EQ(rowOf(Tree.topLevelItem(1))->slots, QStringList({"0", "1"}));
    EXPECT_TRUE(Tree.updatesEnabled());
}

TEST_F(FlyTreeXMLLoadTest, CreateRootGivesTheDocumentElementANodeWithTheRowsUnderIt)
{
    RowLoad load(Tree, kRows);
    mapRows(load);
    load.CreateRoot = true;
    load.Load(false);

    ASSERT_EQ(Tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* root = Tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QString());
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("Ewa"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(load.Visited.first(), QStringLiteral("lista"));
}

TEST_F(FlyTreeXMLLoadTest, AppendKeepsTheNodesThereAndOtherwiseTheTreeIsEmptiedFirst)
{
    addOldNode();
    {
        RowLoad load(Tree, kRows);
        mapRows(load);
        load.Load(true);
    }
    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"stary", "Anna", "Jan", "Ewa"}));
    RowLoad load(Tree, kRows);
    mapRows(load);
    load.Load(false);
    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"Anna", "Jan", "Ewa"}));
}

TEST_F(FlyTreeXMLLoadTest, InitNodeAnsweringFalseForTheSecondRowEndsTheLoadThere)
{
    RowLoad load(Tree, kRows);
    mapRows(load);
    load.StopAtVisit = 3; // the document element, the first row, the second row
    load.Load(false);

    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"Anna", ""}));
    EXPECT_EQ(rowOf(Tree.topLevelItem(0))->id, 1);
    EXPECT_TRUE(rowOf(Tree.topLevelItem(1))->slots.isEmpty());
}

TEST_F(FlyTreeXMLLoadTest, NestedElementsTextAndCommentsAllGetNodes)
{
    RowLoad load(Tree, QStringLiteral("<a><b x=\"1\"><c x=\"2\"/>tekst<!--uwaga--></b></a>"));
    load.AddColumn(0, QStringLiteral("x"));
    load.AutoExpand = false;
    load.Load(false);

    EXPECT_EQ(load.Visited, QStringList({"a-", "b", "c", "#text", "#comment"}));
    ASSERT_EQ(Tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* b = Tree.topLevelItem(0);
    EXPECT_EQ(b->text(0), QStringLiteral("1"));
    EXPECT_FALSE(b->isExpanded());
    ASSERT_EQ(b->childCount(), 3);
    EXPECT_EQ(b->child(0)->text(0), QStringLiteral("2"));
    EXPECT_EQ(b->child(1)->text(0), QString());
}

TEST_F(FlyTreeXMLLoadTest, ADocumentWithoutAnElementRaisesAndLeavesTheTreeEmpty)
{
    const struct
    {
        const char* label;
        std::unique_ptr<RowLoad> load;
        QString message;
    } cases[] = {
        {"malformed", std::make_unique<RowLoad>(Tree, QStringLiteral("<lista><w id=\"1\"></lista>")),
         QStringLiteral("Could not parse the XML document: ")},
        {"empty text", std::make_unique<RowLoad>(Tree, QString()),
         QStringLiteral("Could not parse the XML document: ")},
        {"no document", std::make_unique<RowLoad>(Tree, QDomDocument()),
         QStringLiteral("Could not get root XML element")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        addOldNode();
        mapRows(*c.load);
        try {
            c.load->Load(false);
            ADD_FAILURE() << "Load did not raise";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.startsWith(c.message)) << e.Message.toStdString();
        }
        EXPECT_EQ(Tree.topLevelItemCount(), 0);
        EXPECT_TRUE(Tree.updatesEnabled());
        EXPECT_TRUE(c.load->Visited.isEmpty());
    }
}

TEST_F(FlyTreeXMLLoadTest, AnAmountThatIsNoNumberEndsTheLoadWithTheConversionError)
{
    RowLoad load(Tree,
                 QStringLiteral("<lista><w nazwa=\"Anna\" kwota=\"1\"/><w nazwa=\"Jan\" kwota=\"12,50\"/>"
                                "<w nazwa=\"Ewa\" kwota=\"3\"/></lista>"));
    mapRows(load);
    EXPECT_THROW(load.Load(false), EConvertError);
    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"Anna", "Jan"}));
    EXPECT_TRUE(Tree.updatesEnabled());
}

// The same loader whose InitNode is told it reads no XML node: its text is read as a stream.
class StreamedRowLoad : public RowLoad
{
public:
    using RowLoad::RowLoad;

protected:
    bool ReadsXmlNodes() const override { return false; }
};

// Every node of the tree in order: its depth, its columns, whether it is expanded and what its
// row was handed.
QStringList treeOf(const QTreeWidget& tree)
{
    QStringList lines;
    const auto walk = [&lines](auto&& self, const QTreeWidgetItem* node, int depth) -> void {
        const Row* row = rowOf(node);
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(depth)
                     .arg(node->text(0), node->text(1),
                          node->isExpanded() ? QStringLiteral("+") : QStringLiteral("-"),
                          row ? QStringLiteral("%1;%2;%3;%4")
                                    .arg(row->slots.join(u','))
                                    .arg(row->kwota)
                                    .arg(row->id)
                                    .arg(row->telefon)
                              : QStringLiteral("no row"));
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(walk, tree.topLevelItem(i), 0);
    return lines;
}

// Which visits had a tree node; the streamed loader hands no node to name.
QStringList visitMarks(const QStringList& visited)
{
    QStringList marks;
    for (const QString& v : visited)
        marks << (v.endsWith(u'-') ? QStringLiteral("-") : QStringLiteral("+"));
    return marks;
}

TEST_F(FlyTreeXMLLoadTest, ReadAsAStreamTheTextGivesTheTreeTheDocumentGives)
{
    const QString mixed = QStringLiteral(
        "<?xml version=\"1.0\"?><!--przed--><a x=\"0\"><b x=\"1\" id=\"7\"><c x=\"2\" kwota=\"2.25\"/>tekst<!--uwaga-->"
        "<?pi dane?><![CDATA[<surowe>]]>   <![CDATA[  ]]></b>\n  <b x=\"3\" telefon=\"600\">&amp;&lt;</b></a><!--po-->");
    const struct
    {
        const char* label;
        QString xml;
        bool createRoot;
        bool autoExpand;
        int stopAtVisit;
        bool append;
    } cases[] = {
        {"rows", kRows, false, true, 0, false},
        {"rows under a root node", kRows, true, true, 0, false},
        {"rows after the nodes there", kRows, false, true, 0, true},
        {"stopped at the second row", kRows, false, true, 3, false},
        {"stopped at the root node", kRows, true, true, 1, false},
        {"nested, text, comments, instructions, character data", mixed, false, true, 0, false},
        {"nested under a root node, not expanded", mixed, true, false, 0, false},
        {"nested, stopped inside", mixed, false, true, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QStringList trees[2];
        QStringList visits[2];
        for (int streamed = 0; streamed < 2; ++streamed) {
            Tree.clear();
            addOldNode();
            std::unique_ptr<RowLoad> load = streamed ? std::make_unique<StreamedRowLoad>(Tree, c.xml)
                                                     : std::make_unique<RowLoad>(Tree, c.xml);
            mapRows(*load);
            load->Add(1, 2, QStringLiteral("x")); // a second mapping of one column, the later one wins
            load->CreateRoot = c.createRoot;
            load->AutoExpand = c.autoExpand;
            load->StopAtVisit = c.stopAtVisit;
            load->Load(c.append);
            EXPECT_TRUE(Tree.updatesEnabled());
            trees[streamed] = treeOf(Tree);
            visits[streamed] = visitMarks(load->Visited);
        }
        EXPECT_EQ(trees[1], trees[0]);
        EXPECT_EQ(visits[1], visits[0]);
        EXPECT_FALSE(trees[0].isEmpty());
    }
}

TEST_F(FlyTreeXMLLoadTest, ReadAsAStreamAnAmountThatIsNoNumberKeepsTheRowsBeforeIt)
{
    StreamedRowLoad load(Tree, QStringLiteral("<lista><w nazwa=\"Anna\" kwota=\"1\"/><w nazwa=\"Jan\" kwota=\"12,50\"/>"
                                              "<w nazwa=\"Ewa\" kwota=\"3\"/></lista>"));
    mapRows(load);
    EXPECT_THROW(load.Load(false), EConvertError);
    EXPECT_EQ(columnTexts(Tree, 0), QStringList({"Anna", "Jan"}));
    EXPECT_TRUE(Tree.topLevelItem(0)->isExpanded());
    EXPECT_TRUE(Tree.updatesEnabled());
}

// A fault found after rows were read, even after the document element, fails the load with the
// message the document gives: none of the rows read stays, the nodes there before it do when
// appending.
TEST_F(FlyTreeXMLLoadTest, ReadAsAStreamTextThatDoesNotParseRaisesAndAddsNoNode)
{
    const QString leftOpen = QStringLiteral("<lista><w nazwa=\"Anna\"/><w nazwa=\"Jan\"></lista>");
    const struct
    {
        const char* label;
        QString xml;
        bool append;
        QStringList left;
    } cases[] = {
        {"an element left open", leftOpen, false, {}},
        {"an element left open, appending", leftOpen, true, {"stary"}},
        {"text after the document element", QStringLiteral("<lista><w nazwa=\"Anna\"/></lista>reszta"), true,
         {"stary"}},
        {"empty text", QString(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Tree.clear();
        addOldNode();
        QString messages[2];
        for (int streamed = 0; streamed < 2; ++streamed) {
            std::unique_ptr<RowLoad> load = streamed ? std::make_unique<StreamedRowLoad>(Tree, c.xml)
                                                     : std::make_unique<RowLoad>(Tree, c.xml);
            mapRows(*load);
            try {
                load->Load(c.append);
                ADD_FAILURE() << "Load did not raise";
            } catch (const Exception& e) {
                messages[streamed] = e.Message;
            }
        }
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Could not parse the XML document: ")))
            << messages[1].toStdString();
        EXPECT_EQ(messages[1], messages[0]); // the reader's own message, where it found the fault
        EXPECT_EQ(columnTexts(Tree, 0), c.left);
        EXPECT_TRUE(Tree.updatesEnabled());
    }
}

TEST(XMLValue, KeepsNullUnassignedOrTheText)
{
    const struct
    {
        const char* label;
        QVariant from;
        bool isNull;
        bool isUnassigned;
        QString text;
    } cases[] = {
        {"unassigned", QVariant(), false, true, QString()},
        {"null", QVariant::fromValue(nullptr), true, false, QString()},
        {"text", QVariant(QStringLiteral("12.50")), false, false, QStringLiteral("12.50")},
        {"number", QVariant(42), false, false, QStringLiteral("42")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const XMLValue value(c.from);
        EXPECT_EQ(value.IsNull(), c.isNull);
        EXPECT_EQ(value.IsUnassigned(), c.isUnassigned);
        EXPECT_EQ(value.AsString(), c.text);
    }
    EXPECT_TRUE(XMLValue().IsUnassigned());
}

TEST(XMLValue, NumbersReadADecimalPointUnderAPolishLocaleAndLeaveTheSeparatorsAlone)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    DecimalSeparator = u',';

    EXPECT_DOUBLE_EQ(XMLValue(QVariant(QStringLiteral("1234.56"))).AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(XMLValue(QVariant(QStringLiteral("-0.5"))).AsFloat(), -0.5);
    EXPECT_EQ(XMLValue(QVariant(QStringLiteral("-17"))).AsInteger(), -17);
    EXPECT_THROW(XMLValue(QVariant(QStringLiteral("1,5"))).AsFloat(), EConvertError);
    EXPECT_THROW(XMLValue(QVariant(QStringLiteral("abc"))).AsInteger(), EConvertError);
    EXPECT_THROW(XMLValue(QVariant(QStringLiteral("2147483648"))).AsInteger(), EConvertError);
    EXPECT_EQ(DecimalSeparator, QChar(u','));

    QLocale::setDefault(previous);
}

} // namespace
