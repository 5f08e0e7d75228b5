// The filter-component protocol: base conditions, the operator table, the date reader, and the
// bound values of conditions.
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterComponent.h"
#include "platform/vcl/FormatSettings.h"
#include "support/QtPrinters.h"
#include "FilterTestComponents.h"

namespace {

using namespace filtertest;

TEST(FilterComponentTest, BaseTextConditionNegatesForNotEqualAndLeavesNullNodes)
{
    Host host;
    auto* contractor = host.Add<Contractor>();
    SQLInfo info;
    EXPECT_EQ(contractor->BuildCondition(nullptr, 7, info), nullptr);
    EXPECT_EQ(info.Condition, QStringLiteral("ID_KONTRAHENTA = :flt_1"));
    EXPECT_EQ(info.Params.value(QStringLiteral("flt_1")), QVariant(7));

    struct Case
    {
        QString op;
        QString condition;
    };
    for (const Case& c : {Case{QStringLiteral("="), QStringLiteral("ID_KONTRAHENTA = :flt_1")},
                          Case{QStringLiteral("<>"), QStringLiteral("NOT (ID_KONTRAHENTA = :flt_1)")}}) {
        SQLInfo line;
        contractor->BuildConditionFromText(QStringLiteral(" 12 "), c.op, line);
        EXPECT_EQ(line.Condition, c.condition) << c.op.toStdString();
        EXPECT_EQ(line.Params.value(QStringLiteral("flt_1")), QVariant(12));
    }

    // The base component writes nothing and continues at the node's parent.
    TFilterComponent plain(&host);
    QTreeWidgetItem* value = plain.AddValueNode(host.All, QStringLiteral("x"), 3);
    SQLInfo none;
    EXPECT_EQ(plain.BuildCondition(value, 3, none), host.All);
    EXPECT_EQ(plain.BuildCondition(nullptr, 3, none), nullptr);
    EXPECT_TRUE(none.Condition.isEmpty());
}

TEST(FilterComponentTest, NodeFactoriesSetKindFlagsAndText)
{
    Host host;
    auto* status = host.Add<Status>();
    TFilterNode* header = status->AddFlaggedValueNode(host.All, QStringLiteral("Status"), 0);
    EXPECT_EQ(header->Data()->Kind, 2);
    EXPECT_TRUE(header->Data()->HeadsFilter());
    TFilterNode* value = status->AddValueNode(header, QStringLiteral("Otwarte"), 1);
    EXPECT_EQ(value->Data()->Kind, 0);
    EXPECT_FALSE(value->Data()->HeadsFilter());
    EXPECT_EQ(value->Data()->Component, status);
    TFilterNode* custom = TFilterComponent::AddCustomFilterNode(&host.Holder, value, QStringLiteral("Mój"), QStringLiteral("..."));
    EXPECT_EQ(custom->Data()->Kind, 3);
    EXPECT_EQ(custom->Data()->Text, QStringLiteral("Mój"));
    EXPECT_EQ(custom->text(0), QStringLiteral("..."));
    EXPECT_EQ(custom->Data()->Component, nullptr);
    EXPECT_TRUE(custom->Data()->HeadsFilter());
    EXPECT_EQ(FilterHeadAbove(custom), header);
    // Without a parent: a top-level node of the browser's tree; of the holder without a component.
    TFilterNode* top = status->AddValueNode(nullptr, QStringLiteral("top"), 9);
    EXPECT_EQ(top->treeWidget(), &host.Tree);
    EXPECT_EQ(host.Holder.AddNode(nullptr, nullptr, QStringLiteral("own"), 0, 0)->Data()->Kind, -1);
    EXPECT_EQ(host.FindFilterComponent(1), status);
    EXPECT_EQ(host.FindFilterComponent(99), nullptr);
}

// What the tree's view reads of value nodes added in one insertion: under a collapsed or an
// expanded header between two siblings, under the current node, and at the top level; and a
// caption changed afterwards, which the view must be told of.
TEST(FilterComponentTest, ValueNodesAddedAtOnceShowTheirCaptionsInOrderWhereverTheParentIs)
{
    enum Place { Collapsed, Expanded, Current, TopLevel };
    for (const Place place : {Collapsed, Expanded, Current, TopLevel}) {
        SCOPED_TRACE(int(place));
        Host host;
        auto* status = host.Add<Status>();
        status->AddValueNode(host.All, QStringLiteral("przed"), 1);
        TFilterNode* header = status->AddFlaggedValueNode(host.All, QStringLiteral("Status"), 0);
        status->AddValueNode(host.All, QStringLiteral("po"), 2);
        header->setExpanded(place == Expanded);
        if (place == Current) host.Tree.setCurrentItem(header);
        QTreeWidgetItem* parent = place == TopLevel ? nullptr : header;
        status->AddValueNodes(parent, {{QStringLiteral("Otwarte"), 1}, {QStringLiteral("Zamknięte"), 2}});

        QAbstractItemModel* model = host.Tree.model();
        QModelIndex under;
        int first = 0;
        if (place == TopLevel) {
            first = 2; // after "Zaznaczone" and "Wszystko"
        } else {
            const QModelIndex all = model->index(1, 0);
            ASSERT_EQ(model->rowCount(all), 3);
            EXPECT_EQ(model->data(model->index(0, 0, all)).toString(), QStringLiteral("przed"));
            under = model->index(1, 0, all);
            EXPECT_EQ(model->data(under).toString(), QStringLiteral("Status"));
            EXPECT_EQ(model->data(model->index(2, 0, all)).toString(), QStringLiteral("po"));
            EXPECT_EQ(header->isExpanded(), place == Expanded);
        }
        ASSERT_EQ(model->rowCount(under), first + 2);
        const QModelIndex open = model->index(first, 0, under);
        EXPECT_EQ(model->data(open).toString(), QStringLiteral("Otwarte"));
        EXPECT_EQ(model->data(open, Qt::EditRole).toString(), QStringLiteral("Otwarte"));
        EXPECT_EQ(model->data(model->index(first + 1, 0, under)).toString(), QStringLiteral("Zamknięte"));
        auto* node = static_cast<TFilterNode*>(host.Tree.itemFromIndex(open));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Data()->Value, 1);
        EXPECT_EQ(node->Data()->Component, status);
        EXPECT_EQ(node->Data()->Kind, 0);
        EXPECT_EQ(host.Tree.findItems(QStringLiteral("Zamknięte"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);

        // A new caption reaches the view, and the view hears of it once; the same caption again
        // changes nothing.
        int changes = 0;
        const QMetaObject::Connection heard = QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
            ++changes;
            EXPECT_EQ(from, open);
            EXPECT_EQ(to.row(), open.row());
        });
        node->setText(0, QStringLiteral("Otwarte teraz"));
        EXPECT_EQ(model->data(open).toString(), QStringLiteral("Otwarte teraz"));
        EXPECT_EQ(node->text(0), QStringLiteral("Otwarte teraz"));
        EXPECT_EQ(changes, 1);
        node->setText(0, QStringLiteral("Otwarte teraz"));
        EXPECT_EQ(changes, 1);
        // Other roles and columns are kept as any item keeps them.
        node->setData(0, Qt::UserRole, 5);
        EXPECT_EQ(model->data(open, Qt::UserRole), QVariant(5));
        EXPECT_EQ(changes, 2);
        QObject::disconnect(heard);
    }
}

TEST(FilterComponentTest, NodesMadeAfterOthersWereFreedHoldOnlyTheirOwnData)
{
    // More nodes than the memory of freed ones is kept for, freed and made again twice, with
    // nodes of the first fill still alive among them.
    Host host;
    auto* contractor = host.Add<Contractor>();
    TFilterNode* kept = contractor->AddFlaggedValueNode(host.All, QStringLiteral("Zostaje"), 0);
    contractor->AddValueNodes(kept, {{QStringLiteral("stały"), 7}});
    for (const int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        constexpr int count = 40000;
        TFilterNode* header = contractor->AddFlaggedValueNode(host.All, QStringLiteral("Kontrahenci"), 0);
        std::vector<std::pair<QString, int>> values;
        for (int i = 0; i < count; ++i)
            values.emplace_back(QString::number(round) + u'/' + QString::number(i), round * count + i);
        contractor->AddValueNodes(header, values);
        ASSERT_EQ(header->childCount(), count);
        for (int i = 0; i < count; ++i) {
            const TFilterNodeData* data = NodeData(header->child(i));
            ASSERT_NE(data, nullptr);
            ASSERT_EQ(header->child(i)->text(0), values[size_t(i)].first);
            ASSERT_EQ(data->Text, values[size_t(i)].first);
            ASSERT_EQ(data->Value, round * count + i);
            ASSERT_EQ(data->Component, contractor);
            ASSERT_EQ(data->Kind, 0);
            ASSERT_FALSE(data->HeadsFilter());
        }
        delete header;
    }
    ASSERT_EQ(kept->childCount(), 1);
    EXPECT_EQ(kept->child(0)->text(0), QStringLiteral("stały"));
    EXPECT_EQ(NodeData(kept->child(0))->Value, 7);
    EXPECT_EQ(kept->text(0), QStringLiteral("Zostaje"));
    EXPECT_TRUE(NodeData(kept)->HeadsFilter());
}

TEST(FilterComponentTest, OperatorTable)
{
    EXPECT_EQ(TFFilter::OperatorLabels(0),
              (QStringList{"=", "<>", "<", ">", "<=", ">=", QStringLiteral("zaczyna się"), "zawiera"}));
    EXPECT_EQ(TFFilter::OperatorLabels(1), (QStringList{"=", "<>", "<", ">", "<=", ">="}));
    EXPECT_EQ(TFFilter::OperatorLabels(2), (QStringList{"=", "<>"}));
    EXPECT_EQ(TFFilter::OperatorLabels(3), (QStringList{"=", "<>"}));
    EXPECT_EQ(TFFilter::OperatorLabels(4), (QStringList{"=", "<>", "<", ">", "<=", ">="}));
    EXPECT_EQ(TFFilter::OperatorLabels(5), (QStringList{"=", "<>", "<", ">", "<=", ">=", "jest postaci"}));

    struct Case
    {
        QString label;
        int code;
        QString sql;
    };
    for (const Case& c : {Case{"=", 0, "="}, Case{"<>", 1, "<>"}, Case{">", 2, ">"}, Case{"<", 3, "<"},
                          Case{">=", 4, ">="}, Case{"<=", 5, "<="}, Case{"zawiera", 6, " like "},
                          Case{"jest postaci", 6, " like "}, Case{QStringLiteral("zaczyna się"), 7, " LIKE "},
                          Case{"podobne do", 0, "="}}) {
        EXPECT_EQ(TFFilter::OperatorCode(c.label), c.code) << c.label.toStdString();
        EXPECT_EQ(TFFilter::OperatorSql(c.code), c.sql) << c.code;
    }
    EXPECT_EQ(TFFilter::OperatorSql(8), QString());
    EXPECT_EQ(TFFilter::OperatorSql(-1), QString());
}

TEST(FilterComponentTest, TextToDateTimeReadsTheUsualForms)
{
    ResetFormatSettings();
    struct Case
    {
        QString text;
        QDate date;
    };
    for (const Case& c : {Case{"20240131", {2024, 1, 31}}, Case{"31.01.2024", {2024, 1, 31}},
                          Case{"2024-01-31", {2024, 1, 31}}, Case{"31/01/2024", {2024, 1, 31}},
                          Case{"31-01-24", {2024, 1, 31}}, Case{"abc", {2002, 1, 1}}, Case{"", {2002, 1, 1}},
                          Case{"20241340", {2002, 1, 1}}})
        EXPECT_EQ(TextToDateTime(c.text), c.date) << c.text.toStdString();

    // Whatever the system's format, and the format is left as it was.
    ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    DateSeparator = u'/';
    EXPECT_EQ(TextToDateTime(QStringLiteral("20240131")), QDate(2024, 1, 31));
    EXPECT_EQ(TextToDateTime(QStringLiteral("2024-01-31")), QDate(2024, 1, 31));
    EXPECT_EQ(ShortDateFormat, QStringLiteral("MM/dd/yyyy"));
    ResetFormatSettings();
}

TEST(FilterComponentTest, PlaceholdersOfSeparateInfosAreRenamedWhenTheyClash)
{
    SQLInfo first;
    first.Condition = QStringLiteral("A = ") + first.Bind(1);
    SQLInfo second; // numbered on its own: its :flt_1 stands for another value
    second.Condition = QStringLiteral("B = ") + second.Bind(QStringLiteral("x")) + QStringLiteral(" or C = :flt_10");
    second.Params.insert(QStringLiteral("flt_10"), 5);
    const auto [condition, join] = first.Adopt(second);
    EXPECT_EQ(condition, QStringLiteral("B = :flt_2 or C = :flt_10"));
    EXPECT_EQ(first.Params.value(QStringLiteral("flt_1")), QVariant(1));
    EXPECT_EQ(first.Params.value(QStringLiteral("flt_2")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(first.Params.value(QStringLiteral("flt_10")), QVariant(5));
    // Infos made with Fresh share the numbering and never clash.
    SQLInfo fresh = first.Fresh();
    EXPECT_EQ(fresh.Bind(3), QStringLiteral(":flt_3"));
}

} // namespace
