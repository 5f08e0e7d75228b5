#pragma once
// The choice of a record's classifications in one category: the category's tree with check
// boxes; ticking a node ticks its ancestors, unticking it unticks its subtree. OK writes the
// record's links in that category through the host's command.

#include "dormo/framework/Formatka.h"

class QTreeWidgetItem;
class TADOCommand;
class TFrKlasyfikacjeTree;

class TFKlasyfikacjeSelect : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKlasyfikacjeSelect(QWidget* owner = nullptr);

    TFrKlasyfikacjeTree* FrKlasyfikacjeTree;

    // 1 when the user confirmed and the links were written, 2 when cancelled. initial: the node
    // to select (0: the category node).
    int Select(const QString& linkTable, TADOCommand* command, int initial, int recordId, int categoryId);

    // The cascade of a node's new check state.
    void ApplyCascade(QTreeWidgetItem* node);
    // The same in any tree with check boxes: unticking unticks the subtree, ticking ticks the
    // ancestors below the category node.
    static void Cascade(TFrKlasyfikacjeTree& tree, QTreeWidgetItem* node);
    // Space on the selected node.
    void ToggleSelected(bool backwards);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
