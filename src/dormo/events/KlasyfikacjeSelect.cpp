#include "dormo/events/KlasyfikacjeSelect.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Classifications.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

TFKlasyfikacjeSelect::TFKlasyfikacjeSelect(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKlasyfikacjeSelect"));
    setWindowTitle(QStringLiteral("Wybierz klasyfikacje"));
    SetSizeable(true);
    resize(420, 480);
    auto* layout = new QVBoxLayout(Client);
    FrKlasyfikacjeTree = new TFrKlasyfikacjeTree(Client);
    FrKlasyfikacjeTree->SetBackground(UserPreferences::DrzewkoTlo);
    layout->addWidget(FrKlasyfikacjeTree);
    FrKlasyfikacjeTree->ProTree->installEventFilter(this);
    connect(FrKlasyfikacjeTree, &TFrKlasyfikacjeTree::NodeChecked, this, &TFKlasyfikacjeSelect::ApplyCascade);
}

int TFKlasyfikacjeSelect::Select(const QString& linkTable, TADOCommand* command, int initial, int recordId,
                                 int categoryId)
{
    if (!command || !command->Connection()) throw Exception(QStringLiteral("Brak polecenia zapisu klasyfikacji."));
    const QString table = dormo::database::ClassificationLinkTable(linkTable);
    TFrKlasyfikacjeTree& tree = *FrKlasyfikacjeTree;
    tree.WriteCommand = command;
    tree.IDGrupy = categoryId;
    tree.SetShowCheckBoxes(true);
    tree.ReloadTree();
    const auto linked = command->Connection()->Query(
        QStringLiteral("select L.ID_KLASYFIKACJI from ") + table +
            QStringLiteral(" L join KP_klasyfikacja K on K.ID = L.ID_KLASYFIKACJI where L.ID = :record and "
                           "K.ID_GRUPY_KLASYFIKACJI = :category"),
        {{QStringLiteral("record"), recordId}, {QStringLiteral("category"), categoryId}});
    for (; linked && !linked->AtEnd(); linked->Next())
        if (QTreeWidgetItem* node = tree.FindNode(linked->Value(0).toInt()); node && TFrKlasyfikacjeTree::NodeLevel(node) > 0)
            tree.SetNodeCheckState(node, TFrKlasyfikacjeTree::Checked);
    QTreeWidgetItem* category = tree.ProTree->topLevelItem(0);
    LName->setText(category ? category->text(0) : QString());
    tree.SetNodeCheckState(category, TFrKlasyfikacjeTree::NoCheck);
    QTreeWidgetItem* start = initial != 0 ? tree.FindNode(initial) : nullptr;
    tree.Select(start ? start : category);
    if (ShowModal() != mrOk) return 2;
    QList<int> checked;
    for (QTreeWidgetItem* node : tree.Nodes())
        if (TFrKlasyfikacjeTree::NodeLevel(node) > 0 && tree.NodeCheckState(node) == TFrKlasyfikacjeTree::Checked)
            checked << TFrKlasyfikacjeTree::NodeData(node);
    dormo::database::SetRecordClassifications(*command->Connection(), table, recordId, categoryId, checked);
    return 1;
}

void TFKlasyfikacjeSelect::ApplyCascade(QTreeWidgetItem* node)
{
    Cascade(*FrKlasyfikacjeTree, node);
}

void TFKlasyfikacjeSelect::Cascade(TFrKlasyfikacjeTree& tree, QTreeWidgetItem* node)
{
    if (!node || TFrKlasyfikacjeTree::NodeLevel(node) == 0) return;
    const int state = tree.NodeCheckState(node);
    if (state == TFrKlasyfikacjeTree::Unchecked) {
        std::function<void(QTreeWidgetItem*)> clear = [&](QTreeWidgetItem* parent) {
            for (int i = 0; i < parent->childCount(); ++i) {
                tree.SetNodeCheckState(parent->child(i), TFrKlasyfikacjeTree::Unchecked);
                clear(parent->child(i));
            }
        };
        clear(node);
    } else if (state == TFrKlasyfikacjeTree::Checked) {
        for (QTreeWidgetItem* up = node->parent(); up && TFrKlasyfikacjeTree::NodeLevel(up) > 0; up = up->parent())
            tree.SetNodeCheckState(up, TFrKlasyfikacjeTree::Checked);
    }
}

void TFKlasyfikacjeSelect::ToggleSelected(bool backwards)
{
    TFrKlasyfikacjeTree& tree = *FrKlasyfikacjeTree;
    QTreeWidgetItem* node = tree.Selected();
    if (!node) return;
    if (TFrKlasyfikacjeTree::NodeLevel(node) > 0) {
        tree.SetNodeCheckState(node, tree.NodeCheckState(node) == TFrKlasyfikacjeTree::Checked
                                         ? TFrKlasyfikacjeTree::Unchecked
                                         : TFrKlasyfikacjeTree::Checked);
        ApplyCascade(node);
    }
    const QList<QTreeWidgetItem*> nodes = tree.Nodes();
    const int at = int(nodes.indexOf(node));
    const int next = backwards ? at - 1 : at + 1;
    if (next >= 0 && next < nodes.size()) tree.Select(nodes[next]);
}

bool TFKlasyfikacjeSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FrKlasyfikacjeTree->ProTree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            ToggleSelected(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            BOK->setFocus();
            return true;
        }
    }
    return TFFormatka::eventFilter(watched, event);
}

#include "moc_KlasyfikacjeSelect.cpp"
