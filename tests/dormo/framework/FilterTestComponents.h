#pragma once
// A few small filter components and a browser-less host for the tests of the filter tree: the
// concrete components of the lists live with their subsystems.

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "dormo/framework/Filter.h"
#include "dormo/framework/FilterComponent.h"

namespace filtertest {

// A host with a tree of the two top-level nodes "Zaznaczone" and "Wszystko".
class Host : public TFilterHost
{
public:
    Host() : Holder(&Tree)
    {
        Marked = new QTreeWidgetItem(QStringList{QStringLiteral("Zaznaczone")});
        All = new QTreeWidgetItem(QStringList{QStringLiteral("Wszystko")});
        Tree.addTopLevelItem(Marked);
        Tree.addTopLevelItem(All);
    }
    ~Host() override { qDeleteAll(Components); }

    TFilterTree* FilterTreeHolder() override { return &Holder; }
    const QList<TFilterComponent*>& FilterComponentList() const override { return Components; }
    QAction* AddFilterMenuItem(const QString& caption, int tag, QAction* parent) override
    {
        QMenu* menu = parent ? parent->menu() : &Menu;
        if (!menu) {
            menu = new QMenu(&Menu);
            parent->setMenu(menu);
        }
        QAction* action = menu->addAction(caption);
        action->setData(tag);
        return action;
    }
    template <class C> C* Add()
    {
        auto* component = new C(this);
        Components.append(component);
        return component;
    }

    QTreeWidget Tree;
    TFilterTree Holder;
    QTreeWidgetItem* Marked;
    QTreeWidgetItem* All;
    QList<TFilterComponent*> Components;
    QMenu Menu;
};

// The parent of the component's own header node, as components return it.
inline QTreeWidgetItem* AboveHeader(QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    if (const TFilterNodeData* data = NodeData(node); data && data->HeadsFilter())
        return node->parent();
    QTreeWidgetItem* head = FilterHeadAbove(node);
    return head ? head->parent() : nullptr;
}

// A component as the list describes it: caption, id, value kind, and whether its menu offers it.
class Described : public TFilterComponent
{
public:
    Described(TFilterHost* browser, const QString& caption, int id, int valueKind, bool showInMenu)
        : TFilterComponent(browser)
    {
        Caption = caption;
        Id = id;
        ValueKind = valueKind;
        ShowInMenu = showInMenu;
    }
};

// A component over one column: a value chosen in the tree becomes "<column> = value".
class Column : public Described
{
public:
    Column(TFilterHost* browser, const QString& caption, int id, int valueKind, const QString& column)
        : Described(browser, caption, id, valueKind, true), m_column(column)
    {
    }
    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override
    {
        info.Condition = m_column + QStringLiteral(" = ") + info.Bind(value);
        return AboveHeader(node);
    }

private:
    QString m_column;
};

// Status: a fixed list (value kind 3) of open (1) and closed (2).
class Status : public Column
{
public:
    explicit Status(TFilterHost* browser) : Column(browser, QStringLiteral("Status"), 1, 3, QStringLiteral("STATUS")) {}
    void FillTree(TFilterHost*, QTreeWidgetItem* header, int) override
    {
        AddValueNode(header, QStringLiteral("Otwarte"), 1);
        AddValueNode(header, QStringLiteral("Zamknięte"), 2);
    }
    void FillCustomFilterValues(TFFilter& dialog, int line) override
    {
        dialog.AddValueChoice(line, QStringLiteral("Otwarte"), 1);
        dialog.AddValueChoice(line, QStringLiteral("Zamknięte"), 2);
    }
};

// A text column (value kind 0), offered only in custom filters. Patterns escape the wildcards.
class Name : public Described
{
public:
    explicit Name(TFilterHost* browser, int kind = 0)
        : Described(browser, kind == 5 ? QStringLiteral("Symbol") : QStringLiteral("Nazwa"), kind == 5 ? 6 : 2, kind,
                    false)
    {
    }
    void BuildConditionFromText(const QString& value, const QString& op, SQLInfo& info) override
    {
        info.Condition = TextCondition(QStringLiteral("NAZWA"), op, value, info);
    }
};

// A date column (value kind 4).
class Date : public Described
{
public:
    explicit Date(TFilterHost* browser) : Described(browser, QStringLiteral("Data"), 3, 4, false) {}
    void BuildConditionFromText(const QString& value, const QString& op, SQLInfo& info) override
    {
        info.Condition = QStringLiteral("DATA ") + op + u' ' + info.Bind(TextToDateTime(value).toString(Qt::ISODate));
    }
};

// A contractor picked from a list (value kind 2); keeps the base text condition.
class Contractor : public Column
{
public:
    explicit Contractor(TFilterHost* browser)
        : Column(browser, QStringLiteral("Kontrahent"), 4, 2, QStringLiteral("ID_KONTRAHENTA"))
    {
    }
    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override
    {
        QTreeWidgetItem* above = Column::BuildCondition(node, value, info);
        info.Join = QStringLiteral("join KONTRAHENT_T K on K.ID = ID_KONTRAHENTA");
        return above;
    }
    int SelectValue(int currentId, QString& text) override
    {
        if (Picked == 0)
            return currentId;
        text = QStringLiteral("ACME");
        return Picked;
    }
    int Picked = 42;
};

// A look-up that keeps the base choice: the remarks list (kind 115) as the selection dialog.
class RemarkLookup : public Column
{
public:
    explicit RemarkLookup(TFilterHost* browser) : Column(browser, QStringLiteral("Uwaga"), 7, 2, QStringLiteral("ID_UWAGI"))
    {
        LookupKind = 115;
    }
};

// Years from a tag kept in the header's value: the tag's year and the one before it.
class Year : public Column
{
public:
    explicit Year(TFilterHost* browser) : Column(browser, QStringLiteral("Rok"), 5, 1, QStringLiteral("ROK")) {}
    void FillTree(TFilterHost*, QTreeWidgetItem* header, int tag) override
    {
        NodeData(header)->Value = tag;
        AddValueNode(header, QString::number(tag - 1), tag - 1);
        AddValueNode(header, QString::number(tag), tag);
    }
};

} // namespace filtertest
